# Sourced by the scripts: the build's ccache settings, so that a fresh clone in
# any folder reuses what an earlier build compiled.
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-time_macros,include_file_mtime,include_file_ctime}"
# PRIMEVAL_JOBS caps the build and test parallelism (several builds sharing one machine).
jobs="${PRIMEVAL_JOBS:-$(nproc 2>/dev/null || echo 4)}"

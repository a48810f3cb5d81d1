#!/usr/bin/env bash
# scripts/setup against a stand-in apt-get that reports apt's lock as held by another
# package manager: setup waits for it with a message and passes apt-get its lock timeout,
# gives up with a message once the wait is over, and fails at once on any other error.
#   setup_waits_for_apt_lock.sh <checkout>
set -uo pipefail
top="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package reads as missing.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
# Fails with apt's lock message while the count in $work/busy is above 0, or with another
# error when $work/broken exists; logs its arguments.
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$FAKE_APT/calls"
if [ -e "$FAKE_APT/broken" ]; then echo "E: Unable to locate package cmake" >&2; exit 100; fi
busy=$(cat "$FAKE_APT/busy")
if [ "$busy" -gt 0 ]; then
  echo $((busy - 1)) >"$FAKE_APT/busy"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
FAKE
chmod +x "$work/bin/"*
export FAKE_APT="$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
setup() { PATH="$work/bin:$PATH" PRIMEVAL_APT_WAIT="$1" "$top/scripts/setup" >"$work/out" 2>"$work/err"; }

# The lock is held for one try: setup says it waits, then installs.
echo 1 >"$work/busy"; : >"$work/calls"
setup 60; code=$?
[ $code -eq 0 ] || fail "setup exited $code after the lock was freed: $(cat "$work/err")"
grep -q "another package manager holds apt's lock; waiting for it (up to 60 s)" "$work/err" ||
  fail "no waiting message: $(cat "$work/err")"
grep -q "install" "$work/calls" || fail "nothing installed: $(cat "$work/calls")"
[ "$(grep -c -- "-o DPkg::Lock::Timeout=60 " "$work/calls")" -eq "$(wc -l <"$work/calls")" ] ||
  fail "apt-get called without its lock timeout: $(cat "$work/calls")"

# The lock stays held: setup gives up after its wait, naming the reason.
echo 1000 >"$work/busy"; : >"$work/calls"
setup 0; code=$?
[ $code -ne 0 ] || fail "setup succeeded while apt's lock was held"
grep -q "another package manager has held apt's lock for 0 s" "$work/err" || fail "no message: $(cat "$work/err")"
grep -q "install" "$work/calls" && fail "installed while the lock was held"

# Any other error fails at once, with apt's own message.
echo 0 >"$work/busy"; : >"$work/calls"; touch "$work/broken"
setup 60; code=$?
[ $code -ne 0 ] || fail "setup succeeded on an apt error"
grep -q "Unable to locate package" "$work/err" || fail "apt's error not shown: $(cat "$work/err")"
[ "$(wc -l <"$work/calls")" -eq 1 ] || fail "retried an error that is not the lock: $(cat "$work/calls")"

[ $failures -eq 0 ] && echo "setup waits for apt's lock: ok"
exit $((failures > 0))

# Fails unless every benchmark file checks, after its measured frames, that no error was
# logged during them (bench/ErrorWatch.h), so that no benchmark times an error path unseen.
#   cmake -DBENCH=<bench folder> -P BenchmarksWatchErrors.cmake
file(GLOB sources ${BENCH}/*.cpp)
foreach(source IN LISTS sources)
  file(READ ${source} text)
  string(FIND "${text}" "BENCHMARK(" registers)
  string(FIND "${text}" "errors.Check(state)" checks)
  if(NOT registers EQUAL -1 AND checks EQUAL -1)
    message(FATAL_ERROR "${source} registers benchmarks but never checks for errors logged while measuring "
      "(create a primeval::bench::ErrorWatch before the timed loop and call its Check after it)")
  endif()
endforeach()

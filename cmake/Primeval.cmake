# Shared build settings for every target of the project.
add_library(primeval_options INTERFACE)
target_compile_options(primeval_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# GCC 12 reports a false -Wrestrict inside <string> when optimising "text" + std::string (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(primeval_options INTERFACE -Wno-restrict)
endif()
target_include_directories(primeval_options INTERFACE ${PROJECT_SOURCE_DIR})
# Components register themselves when their library loads; keep every layer library an executable
# links even when it names none of its symbols directly (Debian links with --as-needed by default).
target_link_options(primeval_options INTERFACE "LINKER:--no-as-needed")
if(PRIMEVAL_SANITIZE)
  target_compile_options(primeval_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(primeval_options INTERFACE -fsanitize=address,undefined)
endif()

# A layer library: every .cpp under its folder, found at configure time and
# re-checked on each build, so adding a file needs no CMake edit. Layers are
# shared libraries so that every component's self-registration is linked in.
function(primeval_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} SHARED ${sources})
  target_link_libraries(${name} PUBLIC primeval_options)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  install(TARGETS ${name} LIBRARY DESTINATION lib)
endfunction()

# A test executable for one folder of tests/, each test a CTest entry.
function(primeval_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} primeval_testing GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PRIMEVAL_TEST_BINARY=$<TARGET_FILE:${name}>")
endfunction()

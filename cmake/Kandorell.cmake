# Shared build helpers: one library per source folder, tests named after their folder.

set(KD_WARNING_FLAGS -Wall -Wextra -Wpedantic)
# GCC 12 reports overlapping copies inside libstdc++'s string concatenation ("x" + string) once
# it optimises; the report is false (fixed in GCC 13) and would fail the release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KD_WARNING_FLAGS -Wno-restrict)
  # Its thread sanitizer at -O1 reports moves of a std::optional holding a std::variant
  # (json::Value) as reading uninitialised members; the report is false.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
    list(APPEND KD_WARNING_FLAGS -Wno-maybe-uninitialized)
  endif()
endif()
if(KD_WARNINGS_AS_ERRORS)
  list(APPEND KD_WARNING_FLAGS -Werror)
endif()

# kd_library(<target> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(kd_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/include)
  target_compile_options(${target} PRIVATE ${KD_WARNING_FLAGS})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  # The SDK and the platform it runs on make up the installed library (cmake/Package.cmake); the
  # sample camera is the demo's and the tests', not a host's.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(platform|core|dropdown|flow)(/|$)" AND NOT folder STREQUAL "platform/av/sample")
    set_property(GLOBAL APPEND PROPERTY KD_SDK_LIBRARIES ${target})
  endif()
endfunction()

# kd_public_headers(<subdir> <header>...): makes each header reachable as <kandorell/NAME>.
function(kd_public_headers)
  foreach(header ${ARGN})
    get_filename_component(name ${header} NAME)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    set_property(GLOBAL APPEND PROPERTY KD_PUBLIC_HEADERS ${rel})
    file(WRITE ${PROJECT_BINARY_DIR}/include/kandorell/${name}.in "#pragma once\n#include \"${rel}\"\n")
    configure_file(${PROJECT_BINARY_DIR}/include/kandorell/${name}.in
                   ${PROJECT_BINARY_DIR}/include/kandorell/${name} COPYONLY)
  endforeach()
endfunction()

# kd_test(<prefix> <target> [THREADS] SOURCES ... DEPS ...): a GoogleTest executable whose CTest
# names start with <prefix>, the source folder in dots (platform.dispatch., core., ...). A
# parameterised test is named by its suite's name generator, not by the bytes of its parameter.
# THREADS labels its tests `threads`: the code they run starts threads, the tests to run first under
# the thread sanitizer (`ctest -L threads`).
function(kd_test prefix target)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${KD_WARNING_FLAGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} kd_test_main)
  # One OpenMP thread a test: Tesseract's workers would only fight the tests running beside them,
  # and under a loaded `ctest -j` they stall for minutes.
  set(labels "")
  if(ARG_THREADS)
    set(labels LABELS threads)
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 300 ENVIRONMENT OMP_THREAD_LIMIT=1 ${labels})
endfunction()

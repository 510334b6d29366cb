include(GoogleTest)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Debian ships GoogleTest's sources; the Windows build compiles them with its own toolchain.
  include(WindowsTesting)
else()
  find_package(GTest REQUIRED)
endif()

# add_unit_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable whose cases run under CTest with the label "unit",
# the set that the sanitizer build runs again.
function(add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_windows_unit_test(${name})
    return()
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS unit
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

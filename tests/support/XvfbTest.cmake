include_guard(GLOBAL)

# add_xvfb_test(<name> FILES <test files...> TIMEOUT <seconds> [ENV <NAME=value>...])
# One CTest test, labelled "e2e", that runs the node:test <files> (beside the calling
# CMakeLists.txt) two files at a time, each test case bounded to three minutes. Its environment
# holds ENV and the paths of the X11 helpers in tests/support, which x11.mjs and root_watch.mjs
# read.
function(add_xvfb_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "FILES;ENV" ${ARGN})
  if(NOT ARG_FILES OR NOT ARG_TIMEOUT)
    message(FATAL_ERROR "add_xvfb_test(${name}): FILES and TIMEOUT are required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_xvfb_test(${name}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  list(TRANSFORM ARG_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_test(NAME ${name}
           COMMAND ${NODE_EXECUTABLE} --test --test-concurrency=2
                   --test-timeout=180000 ${ARG_FILES})
  set(environment
      "X11_CLOSE_WINDOW=$<TARGET_FILE:x11_close_window>"
      "X11_ROOT_WATCH=$<TARGET_FILE:x11_root_watch>"
      ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()

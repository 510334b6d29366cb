# cmake -D SOURCE_DIR=... -D WORK_DIR=... -D PROJECT_DIR=... -D GENERATOR=... -D CXX_COMPILER=...
#       -P check_regeneration.cmake
#
# Builds the project in PROJECT_DIR over a front-end directory of its own, then changes a file,
# adds one and removes one; after each step a plain build must embed the directory as it now is.
# A build with nothing changed must not run the generator.

set(front_end "${WORK_DIR}/front_end")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${front_end}/a.html" "one")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(build_and_expect step expected)
  run("${CMAKE_COMMAND}" --build "${build}" -j 4)
  set(build_output "${output}")
  if(NOT build_output MATCHES "embed_assets: ")
    message(FATAL_ERROR "${step}: the build did not run the generator\n${build_output}")
  endif()
  run("${build}/print_table")
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${step}: embedded\n${output}\nexpected\n${expected}")
  endif()
  message(STATUS "${step}: ok")
endfunction()

run("${CMAKE_COMMAND}" -S "${PROJECT_DIR}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=Release"
    "-DTOLVANE_SOURCE_DIR=${SOURCE_DIR}" "-DFRONT_END_DIR=${front_end}")
build_and_expect("first build" "/a.html=one\n")

file(WRITE "${front_end}/a.html" "two")
build_and_expect("file changed" "/a.html=two\n")

file(WRITE "${front_end}/sub/b.txt" "bee")
build_and_expect("file added" "/a.html=two\n/sub/b.txt=bee\n")

file(REMOVE "${front_end}/a.html")
build_and_expect("file removed" "/sub/b.txt=bee\n")

run("${CMAKE_COMMAND}" --build "${build}" -j 4)
if(output MATCHES "embed_assets: ")
  message(FATAL_ERROR "nothing changed, yet the build ran the generator\n${output}")
endif()
message(STATUS "unchanged: ok")

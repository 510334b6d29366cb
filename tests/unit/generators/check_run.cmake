# cmake -DRUN=<command|arguments...> -DOUTPUTS=<file|file...> -DEXPECT=<exit code>
#       [-DSTALE=ON] [-DWRITE_LIMIT=<blocks>] -P check_run.cmake
#
# Runs a generator with fresh output folders (holding a stale copy of each output when STALE is
# on) and checks its exit code and what it leaves: after a failed run no output and no partial
# file; after a successful one the outputs and nothing else. WRITE_LIMIT caps the size of any
# file the generator writes (in the shell's ulimit blocks), so that a write fails part way.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" run "${RUN}")
string(REPLACE "|" ";" outputs "${OUTPUTS}")

set(folders "")
foreach(output IN LISTS outputs)
  get_filename_component(folder ${output} DIRECTORY)
  list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
endforeach()
if(STALE)
  foreach(output IN LISTS outputs)
    file(WRITE ${output} "stale output of an earlier run\n")
  endforeach()
endif()

if(DEFINED WRITE_LIMIT)
  # A write past the limit fails with EFBIG once SIGXFSZ, which would end the process, is ignored.
  set(run sh -c "trap '' XFSZ && ulimit -f ${WRITE_LIMIT} && exec \"$0\" \"$@\"" ${run})
endif()
execute_process(COMMAND ${run} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)

set(problems "")
if(NOT code STREQUAL EXPECT)
  list(APPEND problems "exit code ${code}, expected ${EXPECT}")
endif()
set(left "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${folder}/*)
  list(APPEND left ${files})
endforeach()
if(EXPECT EQUAL 0)
  foreach(output IN LISTS outputs)
    if(NOT output IN_LIST left)
      list(APPEND problems "${output} was not written")
    endif()
  endforeach()
  list(REMOVE_ITEM left ${outputs})
endif()
foreach(file IN LISTS left)
  list(APPEND problems "left behind: ${file}")
endforeach()
if(problems)
  list(JOIN problems "\n  " listing)
  message(FATAL_ERROR "${run}:\n  ${listing}\nstdout: ${out}\nstderr: ${err}")
endif()
message(STATUS "exit code ${code}; stderr: ${err}")

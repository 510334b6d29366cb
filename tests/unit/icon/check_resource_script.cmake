# Compiles icons/tolvane.rc as the Windows build would, then reads the compiled resources back
# and checks what the program relies on: the icon group, the version record and the manifest.
#   cmake -DWINDRES=<windres> -DPREPROCESSOR=<C compiler> -DSCRIPT=<tolvane.rc> -DOUTPUT_DIR=<dir>
#         -P check_resource_script.cmake
cmake_minimum_required(VERSION 3.25)

cmake_path(GET SCRIPT PARENT_PATH script_dir)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
set(object ${OUTPUT_DIR}/tolvane.res.o)
set(listing ${OUTPUT_DIR}/tolvane.decompiled.rc)

# The mingw C compiler that windres would call is not needed: any C preprocessor reads a
# resource script that includes no headers.
execute_process(
  COMMAND ${WINDRES} --preprocessor=${PREPROCESSOR} --preprocessor-arg=-E
          --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
          -I ${script_dir} -O coff -i ${SCRIPT} -o ${object}
  WORKING_DIRECTORY ${script_dir}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not compile ${SCRIPT}:\n${errors}")
endif()
execute_process(
  COMMAND ${WINDRES} -J coff -O rc -i ${object} -o ${listing}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read back ${object}:\n${errors}")
endif()
file(READ ${listing} text)

set(failures "")
function(expect description pattern)
  string(REGEX MATCH "${pattern}" found "${text}")
  if(NOT found)
    set(failures "${failures}\n  missing: ${description}" PARENT_SCOPE)
  endif()
endfunction()
function(expect_count description pattern count)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  list(LENGTH found actual)
  if(NOT actual EQUAL count)
    set(failures "${failures}\n  ${description}: ${actual} instead of ${count}" PARENT_SCOPE)
  endif()
endfunction()

# Every resource in English (United States), LANG_ENGLISH 9 and SUBLANG_ENGLISH_US 1.
expect_count("language statements" "LANGUAGE [0-9]+, [0-9]+" 1)
expect("language 1033" "LANGUAGE 9, 1\n")
expect("icon group 32512" "\n32512 14 /\\* RT_GROUP_ICON \\*/")
expect("six images in the group" "Has 6 elements")
expect_count("icon images" "\n[0-9]+ 3 /\\* RT_ICON \\*/" 6)
foreach(edge 000 200 100 060 040 020)  # 256 (as 0), 128, 64, 48, 32, 16 in octal
  expect("a ${edge} (octal) pixel image of 32 bits"
         "\"\\\\${edge}\\\\${edge}\\\\000\\\\000\", 1, 32, ")
endforeach()
expect("file version 0.1.3.0" "FILEVERSION 0, 1, 3, 0")
expect("product version 0.1.3.0" "PRODUCTVERSION 0, 1, 3, 0")
expect("string table of 0409, Unicode" "BLOCK \"040904B0\"")
expect("company name" "VALUE \"CompanyName\", \"tolvane\"\n")
expect("file description" "VALUE \"FileDescription\", \"tolvane-app\"\n")
expect("product name" "VALUE \"ProductName\", \"tolvane-app\"\n")
expect("file version text" "VALUE \"FileVersion\", \"0.1.3\"\n")
expect("product version text" "VALUE \"ProductVersion\", \"0.1.3\"\n")
expect("translation" "VALUE \"Translation\", 0x409, 1200")
expect("manifest resource 1" "\n1 24 /\\* RT_MANIFEST \\*/")
expect("common controls" "name=\"\"Microsoft.Windows.Common-Controls\"\"")
expect("common controls version 6" "version=\"\"6.0.0.0\"\"")

if(failures)
  message(FATAL_ERROR "compiled resources of ${SCRIPT} (read back in ${listing}):${failures}")
endif()
message(STATUS "resource script compiled: icon group 32512 with 6 images, version 0.1.3, manifest")

include_guard(GLOBAL)

# embed_resources(<target> ICON <file.ico> ICON_GROUP <id> LANGUAGE <language id>
#                 [SCRIPT <file.rc>])
# Gives <target>, and every program that links it, the icon file as icon group <id> of the
# program's module (win32/resources.hpp), in the language <language id>. The table is generated
# at build time by tools/embed_resources and rebuilt when the icon file changes.
# On Windows the program's resources are those of the resource script <file.rc> (which must hold
# that icon group), compiled by the resource compiler into the program.
#
# The generated source adds itself to the module from a static initialiser, which nothing
# references; it is therefore handed to the final link as an object file, where a static
# library would let the linker drop it.
function(embed_resources target)
  cmake_parse_arguments(ARG "" "ICON;ICON_GROUP;LANGUAGE;SCRIPT" "" ${ARGN})
  foreach(required ICON ICON_GROUP LANGUAGE)
    if(NOT ARG_${required})
      message(FATAL_ERROR "embed_resources(${target}): ${required} is missing")
    endif()
  endforeach()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "embed_resources(${target}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_ICON BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE input)
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "embed_resources(${target}): ${input} does not exist")
  endif()

  set(resources ${target}_resources)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    if(NOT ARG_SCRIPT)
      message(FATAL_ERROR "embed_resources(${target}): SCRIPT is missing")
    endif()
    cmake_path(ABSOLUTE_PATH ARG_SCRIPT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
               OUTPUT_VARIABLE script)
    add_library(${resources} OBJECT ${script})
    # The script names its files relative to itself.
    cmake_path(GET script PARENT_PATH script_dir)
    target_include_directories(${resources} PRIVATE ${script_dir})
  else()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_resources/${target}_resources.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND embed_resources ${input} ${output} ${ARG_ICON_GROUP} ${ARG_LANGUAGE}
      DEPENDS embed_resources ${input}
      COMMENT "Embedding ${ARG_ICON} as icon group ${ARG_ICON_GROUP}"
      VERBATIM)
    add_library(${resources} OBJECT ${output})
    target_link_libraries(${resources} PRIVATE platform_win32)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${resources}>)
    target_link_libraries(${target} PRIVATE platform_win32)
  else()
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${resources}> platform_win32)
    # Programs linking <target> then find the object file built before they link.
    add_dependencies(${target} ${resources})
  endif()
endfunction()

# embed_assets(<target> DIRECTORY <dir> SYMBOL <name> [NAMESPACE <ns>])
#
# Compiles every file below <dir> into <target> as the constant
#   const shell::EmbeddedAssetTable <ns>::<name>;
# declared in the generated header "embedded/<name>.hpp", which <target> and whatever links it
# can include. Call it in the directory that defines <target>. The build regenerates the table
# when a file below <dir> changes, is added or is removed.
function(embed_assets target)
  cmake_parse_arguments(ARG "" "DIRECTORY;SYMBOL;NAMESPACE" "" ${ARGN})
  if(NOT ARG_DIRECTORY OR NOT ARG_SYMBOL)
    message(FATAL_ERROR "embed_assets(${target}): DIRECTORY and SYMBOL are required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "embed_assets(${target}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_DIRECTORY NORMALIZE OUTPUT_VARIABLE directory)
  if(NOT IS_DIRECTORY "${directory}")
    message(FATAL_ERROR "embed_assets(${target}): ${directory} is not a directory")
  endif()

  # CONFIGURE_DEPENDS globs again at every build, so an added or removed file reconfigures.
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS LIST_DIRECTORIES false "${directory}/*")
  list(SORT inputs)

  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded_assets")
  set(source "${out_dir}/${ARG_SYMBOL}.cpp")
  set(header "${out_dir}/include/embedded/${ARG_SYMBOL}.hpp")

  # A removed file leaves no input newer than the table, so the list of inputs is itself an
  # input: it is rewritten only when it changes, and then reruns the generator.
  set(input_list "${out_dir}/${ARG_SYMBOL}.inputs")
  list(JOIN inputs "\n" listing)
  if(EXISTS "${input_list}")
    file(READ "${input_list}" old_listing)
  endif()
  if(NOT EXISTS "${input_list}" OR NOT old_listing STREQUAL listing)
    file(WRITE "${input_list}" "${listing}")
  endif()

  set(namespace_args "")
  if(ARG_NAMESPACE)
    set(namespace_args --namespace "${ARG_NAMESPACE}")
  endif()
  add_custom_command(
    OUTPUT "${source}" "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}/include/embedded"
    COMMAND ${TOLVANE_GENERATOR_PREFIX}embed_assets --directory "${directory}" --symbol "${ARG_SYMBOL}" ${namespace_args}
            --source "${source}" --header "${header}" --include "embedded/${ARG_SYMBOL}.hpp"
    DEPENDS ${TOLVANE_GENERATOR_PREFIX}embed_assets ${inputs} "${input_list}"
    COMMENT "Embedding ${directory} as ${ARG_SYMBOL}"
    VERBATIM)

  target_sources(${target} PRIVATE "${source}" "${header}")
  target_include_directories(${target} PUBLIC "${out_dir}/include")
  target_link_libraries(${target} PUBLIC shell_assets)
endfunction()

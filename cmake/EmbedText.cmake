include_guard(GLOBAL)

# embed_text(<target> FILE <file> SYMBOL <name> NAMESPACE <ns> HEADER <header>)
# Adds to <target> a source, generated at build time by tools/embed_text, that defines
# `constexpr std::string_view <ns>::<name>` holding <file> byte for byte. <header> is the
# include (as the target's include path spells it) that declares
# `extern const std::string_view <name>;` in <ns>, so declaration and definition meet.
function(embed_text target)
  cmake_parse_arguments(ARG "" "FILE;SYMBOL;NAMESPACE;HEADER" "" ${ARGN})
  foreach(required FILE SYMBOL NAMESPACE HEADER)
    if(NOT ARG_${required})
      message(FATAL_ERROR "embed_text(${target}): ${required} is missing")
    endif()
  endforeach()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "embed_text(${target}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  cmake_path(ABSOLUTE_PATH ARG_FILE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE input)
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "embed_text(${target}): ${input} does not exist")
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_text/${target}/${ARG_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${TOLVANE_GENERATOR_PREFIX}embed_text ${input} ${output} ${ARG_SYMBOL} ${ARG_NAMESPACE} ${ARG_HEADER}
    DEPENDS ${TOLVANE_GENERATOR_PREFIX}embed_text ${input}
    COMMENT "Embedding ${ARG_FILE} as ${ARG_NAMESPACE}::${ARG_SYMBOL}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

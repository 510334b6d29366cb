include_guard(GLOBAL)
include(EmbedText)

# add_tolvane_app(<target> URL <address>)
# The program built for <address>: the same sources as `tolvane`, with <address> compiled in byte
# for byte (spaces, tabs and line breaks included, so start-up sees exactly what was given).
function(add_tolvane_app target)
  cmake_parse_arguments(ARG "" "URL" "" ${ARGN})
  if(NOT DEFINED ARG_URL)
    message(FATAL_ERROR "add_tolvane_app(${target}): URL is missing")
  endif()
  set(address_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_address.txt)
  file(CONFIGURE OUTPUT ${address_file} CONTENT "@ARG_URL@" @ONLY)

  add_executable(${target} ${PROJECT_SOURCE_DIR}/src/main.cpp)
  embed_text(${target}
    FILE ${address_file}
    SYMBOL target_address
    NAMESPACE tolvane
    HEADER target_address.hpp)
  target_link_libraries(${target} PRIVATE tolvane_lib shell_allocation)
endfunction()

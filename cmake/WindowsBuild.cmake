include_guard(GLOBAL)
# The cross build for 64-bit Windows (cmake/toolchains/mingw-w64-x86_64.cmake): the build-time
# generators come from a build for this machine, and ICU and Brotli from the per-machine cache
# that scripts/build-mingw-deps fills. Programs and unit tests run under Wine through CTest.

enable_language(RC)
# Windows 10's API; and <windows.h> without its min and max macros, which break the standard
# library's names.
add_compile_definitions(_WIN32_WINNT=0x0A00 NOMINMAX WIN32_LEAN_AND_MEAN)

# ---- ICU and Brotli, built once per machine outside the build tree ----
set(TOLVANE_MINGW_CACHE "$ENV{HOME}/.cache/tolvane-mingw" CACHE PATH
    "Folder holding ICU and Brotli built for mingw-w64 (scripts/build-mingw-deps)")
execute_process(
  COMMAND "${PROJECT_SOURCE_DIR}/scripts/build-mingw-deps" "${TOLVANE_MINGW_CACHE}"
  RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "ICU and Brotli for mingw-w64 could not be built (scripts/build-mingw-deps)")
endif()
file(GLOB icu_prefix LIST_DIRECTORIES true "${TOLVANE_MINGW_CACHE}/icu-*/.complete")
file(GLOB brotli_prefix LIST_DIRECTORIES true "${TOLVANE_MINGW_CACHE}/brotli-*/.complete")
list(SORT icu_prefix COMPARE NATURAL ORDER DESCENDING)
list(SORT brotli_prefix COMPARE NATURAL ORDER DESCENDING)
list(GET icu_prefix 0 icu_prefix)
list(GET brotli_prefix 0 brotli_prefix)
cmake_path(GET icu_prefix PARENT_PATH icu_prefix)
cmake_path(GET brotli_prefix PARENT_PATH brotli_prefix)
list(APPEND CMAKE_FIND_ROOT_PATH "${icu_prefix}" "${brotli_prefix}")
# Only the Windows libraries' descriptions: this machine's own would name Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${brotli_prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# ICU is linked statically: its headers must not ask for DLL imports, and its common library
# reads its data from the data library.
add_compile_definitions(U_STATIC_IMPLEMENTATION)
set(ICU_ROOT "${icu_prefix}")
# Static ICU for Windows names its archives with an "s" before them, which FindICU does not look for.
set(ICU_UC_LIBRARY_RELEASE "${icu_prefix}/lib/libsicuuc.a" CACHE FILEPATH "" FORCE)
set(ICU_DATA_LIBRARY_RELEASE "${icu_prefix}/lib/libsicudt.a" CACHE FILEPATH "" FORCE)
find_package(ICU REQUIRED COMPONENTS uc data)
set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::data)

# ---- the generators, built for this machine ----
# A build of this same tree for this machine, of the generator targets alone; their programs
# land in one folder whatever their place in tools/.
include(ExternalProject)
set(host_tools_dir "${CMAKE_BINARY_DIR}/host-tools")
set(host_tools embed_assets embed_text app_identifier)
set(host_tool_programs "")
foreach(tool IN LISTS host_tools)
  list(APPEND host_tool_programs "${host_tools_dir}/bin/${tool}")
endforeach()
list(TRANSFORM host_tools PREPEND "--target;" OUTPUT_VARIABLE host_tool_targets)
set(TOLVANE_HOST_CXX_COMPILER "g++" CACHE STRING "C++ compiler for the build-time generators")
set(TOLVANE_HOST_C_COMPILER "gcc" CACHE STRING "C compiler for the build-time generators")
ExternalProject_Add(host_tools
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${host_tools_dir}"
  CMAKE_GENERATOR "${CMAKE_GENERATOR}"
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER=${TOLVANE_HOST_C_COMPILER}
    -DCMAKE_CXX_COMPILER=${TOLVANE_HOST_CXX_COMPILER}
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${host_tools_dir}/bin
    -DTOLVANE_HOST_TOOLS_ONLY=ON
  BUILD_COMMAND "${CMAKE_COMMAND}" --build "${host_tools_dir}" ${host_tool_targets}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tool_programs}
  USES_TERMINAL_BUILD ON)
# The build rules run host_<tool> where they would run <tool>; tools/ is still built for Windows,
# for the tests of its libraries.
set(TOLVANE_GENERATOR_PREFIX host_)
foreach(tool IN LISTS host_tools)
  add_executable(host_${tool} IMPORTED GLOBAL)
  set_target_properties(host_${tool} PROPERTIES IMPORTED_LOCATION "${host_tools_dir}/bin/${tool}")
  add_dependencies(host_${tool} host_tools)
endforeach()

# ---- running Windows programs ----
find_program(WINE_EXECUTABLE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT WINE_EXECUTABLE)
  message(FATAL_ERROR "wine is needed to run the Windows tests (Debian packages wine, wine64)")
endif()
set(wine_prefix "${CMAKE_BINARY_DIR}/wine-prefix")
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/scripts/wine-run;${WINE_EXECUTABLE};${wine_prefix}")

# ---- header-only libraries from this machine ----
# JSON for Modern C++ is headers alone; its headers are copied so that the cross build's include
# path holds them and no other header of this machine.
set(json_headers "${CMAKE_BINARY_DIR}/header-only/include")
file(COPY /usr/include/nlohmann DESTINATION "${json_headers}")
set(json_config "${CMAKE_BINARY_DIR}/header-only/nlohmann_json")
file(WRITE "${json_config}/nlohmann_jsonConfig.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
  "    INTERFACE_INCLUDE_DIRECTORIES \"${json_headers}\")\n"
  "endif()\n")
file(WRITE "${json_config}/nlohmann_jsonConfigVersion.cmake"
  "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR "${json_config}" CACHE PATH "" FORCE)

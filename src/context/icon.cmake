# ---- context_icon: the default window icon, loaded from the program's icon resource ----
include(EmbedResources)
add_library(context_icon STATIC ${CMAKE_CURRENT_LIST_DIR}/default_window_icon.cpp)
target_include_directories(context_icon PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/platform)
target_compile_features(context_icon PUBLIC cxx_std_23)
target_link_libraries(context_icon PUBLIC platform_win32)
# The application icon (LANG_ENGLISH, SUBLANG_ENGLISH_US), as the Windows resource script has it.
embed_resources(context_icon ICON ${PROJECT_SOURCE_DIR}/icons/icon.ico ICON_GROUP 32512 LANGUAGE 1033
                SCRIPT ${PROJECT_SOURCE_DIR}/icons/tolvane.rc)
# ---- end of context_icon ----

# Dear ImGui 1.86 as Debian ships it (libimgui-dev): a static library and its headers, with the
# stb font packer and rasteriser it is built on, linked in statically too so that whoever links
# Dear ImGui carries its own copy.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
find_library(STB_LIBRARY NAMES libstb.a stb REQUIRED)
add_library(imgui::imgui STATIC IMPORTED)
set_target_properties(imgui::imgui PROPERTIES
    IMPORTED_LOCATION ${IMGUI_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${IMGUI_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES ${STB_LIBRARY})

if(QUILLMERE_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()

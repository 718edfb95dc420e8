if(WIN32)
    # The same Dear ImGui release as Debian ships for Linux, built from Debian's source package
    # (scripts/setup-windows fetches it) with the stb code it bundles.
    set(QUILLMERE_IMGUI_SOURCE_DIR ${CMAKE_SOURCE_DIR}/build/deps/imgui
        CACHE PATH "Dear ImGui 1.86 sources from Debian's imgui source package")
    if(NOT EXISTS ${QUILLMERE_IMGUI_SOURCE_DIR}/imgui.cpp)
        message(FATAL_ERROR "No Dear ImGui sources in ${QUILLMERE_IMGUI_SOURCE_DIR}: "
                            "run scripts/setup-windows")
    endif()
    add_library(imgui STATIC
        ${QUILLMERE_IMGUI_SOURCE_DIR}/imgui.cpp
        ${QUILLMERE_IMGUI_SOURCE_DIR}/imgui_draw.cpp
        ${QUILLMERE_IMGUI_SOURCE_DIR}/imgui_tables.cpp
        ${QUILLMERE_IMGUI_SOURCE_DIR}/imgui_widgets.cpp)
    target_include_directories(imgui SYSTEM PUBLIC ${QUILLMERE_IMGUI_SOURCE_DIR})
    target_compile_options(imgui PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/w,-w>) # not our code to mend
    # Most of Dear ImGui is never reached from a plugin's page: built small, each function in a
    # section of its own for the linker to drop, and without exceptions, as Dear ImGui throws
    # nothing. (The plugin's own code keeps -O3.)
    if(QUILLMERE_MSVC_ABI)
        target_compile_options(imgui PRIVATE -Os -ffunction-sections -fdata-sections -fno-exceptions)
    endif()
    # Dear ImGui imports nothing beyond the kernel and the C runtime: the window program gives it
    # Windows' clipboard itself (ClipboardWin32), and the settings page drawn without a screen
    # needs none.
    target_compile_definitions(imgui PRIVATE IMGUI_DISABLE_WIN32_FUNCTIONS)
    add_library(imgui::imgui ALIAS imgui)

    if(QUILLMERE_BUILD_TESTS)
        # GoogleTest from Debian's googletest sources.
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        # Windows' own threads, not a POSIX layer.
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
        add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    endif()
else()
    # Dear ImGui 1.86 as Debian ships it (libimgui-dev): a static library and its headers, with
    # the stb font packer and rasteriser it is built on, linked in statically too so that
    # whoever links Dear ImGui carries its own copy.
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
endif()

if(QUILLMERE_BUILD_WORKBENCH)
    # CLI11, header-only, from Debian's libcli11-dev. The cross-build takes the same headers
    # through a folder of its own: the host's /usr/include would bring in its C library.
    find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    add_library(cli11 INTERFACE)
    if(WIN32)
        set(CLI11_ONLY ${CMAKE_BINARY_DIR}/deps/cli11)
        file(MAKE_DIRECTORY ${CLI11_ONLY})
        file(CREATE_LINK ${CLI11_INCLUDE_DIR}/CLI ${CLI11_ONLY}/CLI SYMBOLIC)
        target_include_directories(cli11 SYSTEM INTERFACE ${CLI11_ONLY})
    else()
        target_include_directories(cli11 SYSTEM INTERFACE ${CLI11_INCLUDE_DIR})
    endif()
endif()

# The workbench's window. On Linux wherever GLFW and Xlib are found (Debian's libglfw3-dev and
# libx11-dev; Xlib finds the program's other windows): GLFW, OpenGL, and Dear ImGui's GLFW and
# OpenGL 3 backends from the sources libimgui-dev ships among its examples, with Debian's stb
# for the pictures. On Windows always: Dear ImGui's Win32 and
# OpenGL 3 backends from the same sources as Dear ImGui itself, and stb's image writer from
# Debian's libstb-dev headers, built here.
if(QUILLMERE_BUILD_WORKBENCH AND NOT WIN32)
    find_package(glfw3 QUIET)
    find_package(X11 QUIET)
endif()
set(gui_default OFF)
if(QUILLMERE_BUILD_WORKBENCH AND (WIN32 OR (glfw3_FOUND AND X11_FOUND)))
    set(gui_default ON)
endif()
option(QUILLMERE_BUILD_GUI "Build the workbench's window, quillmere-host gui" ${gui_default})
if(QUILLMERE_BUILD_GUI AND WIN32)
    set(backends ${QUILLMERE_IMGUI_SOURCE_DIR}/backends)
    add_library(imgui_backends STATIC
        ${backends}/imgui_impl_win32.cpp ${backends}/imgui_impl_opengl3.cpp
        ${CMAKE_SOURCE_DIR}/cmake/stb_image_write.cpp)
    target_link_libraries(imgui_backends PUBLIC imgui::imgui opengl32 gdi32 dwmapi user32)
    set(STB_ONLY ${CMAKE_BINARY_DIR}/deps/stb)
    file(MAKE_DIRECTORY ${STB_ONLY})
    find_path(STB_INCLUDE_DIR stb/stb_image_write.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(CREATE_LINK ${STB_INCLUDE_DIR}/stb ${STB_ONLY}/stb SYMBOLIC)
    # OpenGL's headers, Mesa's (Debian's libgl-dev), which declare Windows' entry points too.
    set(GL_ONLY ${CMAKE_BINARY_DIR}/deps/gl)
    file(MAKE_DIRECTORY ${GL_ONLY})
    find_path(GL_INCLUDE_DIR GL/gl.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(CREATE_LINK ${GL_INCLUDE_DIR}/GL ${GL_ONLY}/GL SYMBOLIC)
    file(CREATE_LINK ${GL_INCLUDE_DIR}/KHR ${GL_ONLY}/KHR SYMBOLIC)
    target_include_directories(imgui_backends SYSTEM PUBLIC ${QUILLMERE_IMGUI_SOURCE_DIR} ${backends} ${STB_ONLY} ${GL_ONLY})
    target_compile_options(imgui_backends PRIVATE -w)
elseif(QUILLMERE_BUILD_GUI)
    find_package(OpenGL REQUIRED)
    find_package(X11 REQUIRED)
    find_path(IMGUI_BACKENDS_DIR imgui_impl_glfw.cpp
              PATHS /usr/share/doc/libimgui-dev/examples/backends REQUIRED)
    add_library(imgui_backends STATIC
        ${IMGUI_BACKENDS_DIR}/imgui_impl_glfw.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
    target_link_libraries(imgui_backends PUBLIC imgui::imgui glfw OpenGL::GL ${CMAKE_DL_LIBS})
    target_include_directories(imgui_backends PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
    # Not our code to mend; its OpenGL loader indexes past an array on purpose.
    target_compile_options(imgui_backends PRIVATE -w -fno-sanitize=undefined)
endif()

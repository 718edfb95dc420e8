# The runtime of the Windows build with Microsoft's C++ ABI (cmake/msvc-x86_64.cmake): Microsoft's
# STL, its separately compiled part built as a static library, our stand-ins for what Visual
# Studio's static runtime would bring, and import libraries for the system's DLLs. Every module
# and program links them through quillmere_msvc_runtime_everywhere().

# Microsoft's STL at the tag whose headers accept clang 16: a folder holding stl/inc, or the
# git archive of that tag; empty: fetched with git and its commit checked.
set(QUILLMERE_MSVC_STL "" CACHE PATH
    "Microsoft's STL at vs-2022-17.9: its folder, or its archive (.tar.gz); empty fetches it with git")
set(msvc_stl_tag vs-2022-17.9)
set(msvc_stl_commit 900eeacbd713792e2b9d64ed198c068dc7eedd2a)
set(msvc_stl_archive_sha256 c236fb4096bb3cd9c6ce547d23012c006c37c57bfd840209df90e479142add3b)
# The tag's own update number, which a folder given by hand must carry.
set(msvc_stl_update 202310L)

if(QUILLMERE_MSVC_STL AND IS_DIRECTORY "${QUILLMERE_MSVC_STL}")
    set(msvc_stl "${QUILLMERE_MSVC_STL}")
elseif(QUILLMERE_MSVC_STL)
    if(NOT EXISTS "${QUILLMERE_MSVC_STL}")
        message(FATAL_ERROR "QUILLMERE_MSVC_STL names ${QUILLMERE_MSVC_STL}, which does not exist")
    endif()
    file(SHA256 "${QUILLMERE_MSVC_STL}" archive_sha256)
    if(NOT archive_sha256 STREQUAL msvc_stl_archive_sha256)
        message(FATAL_ERROR "${QUILLMERE_MSVC_STL} is not the STL's ${msvc_stl_tag} archive: "
                            "sha256 ${archive_sha256}, expected ${msvc_stl_archive_sha256}")
    endif()
    set(msvc_stl "${CMAKE_BINARY_DIR}/deps/msvc-stl")
    if(NOT EXISTS "${msvc_stl}/${msvc_stl_archive_sha256}")
        file(REMOVE_RECURSE "${msvc_stl}")
        file(ARCHIVE_EXTRACT INPUT "${QUILLMERE_MSVC_STL}" DESTINATION "${msvc_stl}")
        file(TOUCH "${msvc_stl}/${msvc_stl_archive_sha256}")
    endif()
else()
    set(msvc_stl "${CMAKE_BINARY_DIR}/deps/msvc-stl-git")
    find_package(Git REQUIRED)
    if(NOT EXISTS "${msvc_stl}/.git")
        execute_process(COMMAND ${GIT_EXECUTABLE} clone --depth 1 --branch ${msvc_stl_tag}
                                https://github.com/microsoft/STL "${msvc_stl}"
                        RESULT_VARIABLE clone_status)
        if(NOT clone_status EQUAL 0)
            file(REMOVE_RECURSE "${msvc_stl}")
            message(FATAL_ERROR "Microsoft's STL could not be fetched; name a copy of it, its "
                                "folder or its archive, in QUILLMERE_MSVC_STL (in the environment "
                                "for the presets and scripts, or -DQUILLMERE_MSVC_STL=...)")
        endif()
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C "${msvc_stl}" rev-parse HEAD
                    OUTPUT_VARIABLE fetched_commit OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT fetched_commit STREQUAL msvc_stl_commit)
        message(FATAL_ERROR "${msvc_stl} is at ${fetched_commit}, not ${msvc_stl_tag} (${msvc_stl_commit})")
    endif()
endif()
file(STRINGS "${msvc_stl}/stl/inc/yvals_core.h" stl_update REGEX "#define _MSVC_STL_UPDATE ")
if(NOT stl_update MATCHES " ${msvc_stl_update}$")
    message(FATAL_ERROR "${msvc_stl} is not Microsoft's STL at ${msvc_stl_tag} (${stl_update})")
endif()

# Wine's C runtime and Windows headers stand for the Windows SDK's; its DLLs give the export
# tables the import libraries are made from (tests/imports/ holds each module to Windows' own).
set(wine_include /usr/include/wine/wine)
set(wine_dlls /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
foreach(required ${wine_include}/msvcrt/corecrt.h ${wine_include}/windows/windows.h ${wine_dlls}/ucrtbase.dll)
    if(NOT EXISTS ${required})
        message(FATAL_ERROR "${required} is missing: run scripts/setup-windows")
    endif()
endforeach()

# Windows' headers are named in any case on Windows; the STL's sources name two in capitals.
set(header_cases ${CMAKE_BINARY_DIR}/msvc/header-cases)
file(MAKE_DIRECTORY ${header_cases})
foreach(header windows.h unknwn.h)
    string(SUBSTRING ${header} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${header} 1 -1 rest)
    file(CREATE_LINK ${wine_include}/windows/${header} ${header_cases}/${first}${rest} SYMBOLIC)
endforeach()

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
                OUTPUT_VARIABLE clang_resources OUTPUT_STRIP_TRAILING_WHITESPACE)
# The include order: the compiler's own headers, our stand-ins, the STL, the C runtime, Windows.
add_compile_options(-nostdinc
    "SHELL:-isystem ${clang_resources}/include"
    "SHELL:-isystem ${CMAKE_CURRENT_LIST_DIR}/include"
    "SHELL:-isystem ${header_cases}"
    "SHELL:-isystem ${msvc_stl}/stl/inc"
    "SHELL:-isystem ${wine_include}/msvcrt"
    "SHELL:-isystem ${wine_include}/windows")

# Each module's resources carry its own manifest: the linker makes none.
foreach(rule CMAKE_CXX_LINK_EXECUTABLE CMAKE_CXX_CREATE_SHARED_LIBRARY CMAKE_CXX_CREATE_SHARED_MODULE)
    string(REPLACE "/MANIFEST:EMBED" "/MANIFEST:NO" ${rule} "${${rule}}")
endforeach()

# Resources include Windows' <winver.h>.
string(APPEND CMAKE_RC_FLAGS " -I ${wine_include}/windows")

# Import libraries, one per system DLL a module may import, from the DLL's export table.
set(import_libraries ${CMAKE_BINARY_DIR}/msvc/lib)
file(MAKE_DIRECTORY ${import_libraries})
# Named from the build folder, where Ninja links, so that no debug information holds the
# folder's own path (cmake/Reproducible.cmake).
file(RELATIVE_PATH import_libraries_from_build ${CMAKE_BINARY_DIR} ${import_libraries})
add_link_options("LINKER:/libpath:${import_libraries_from_build}")
find_program(LLVM_READOBJ llvm-readobj-16 REQUIRED)
find_program(LLVM_DLLTOOL llvm-dlltool-16 REQUIRED)
foreach(dll ucrtbase kernel32 user32 gdi32 opengl32 dwmapi shell32 version imm32 advapi32 dbghelp)
    if(EXISTS ${import_libraries}/${dll}.lib)
        continue()
    endif()
    execute_process(COMMAND ${LLVM_READOBJ} --coff-exports ${wine_dlls}/${dll}.dll
                    OUTPUT_VARIABLE export_table COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "Name: [^\n]+" names "${export_table}")
    list(TRANSFORM names REPLACE "^Name: " "")
    list(JOIN names "\n" names)
    file(WRITE ${import_libraries}/${dll}.def "LIBRARY ${dll}.dll\nEXPORTS\n${names}\n")
    execute_process(COMMAND ${LLVM_DLLTOOL} -m i386:x86-64 -d ${import_libraries}/${dll}.def
                            -l ${import_libraries}/${dll}.lib COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The STL's separately compiled part, as Visual Studio's static library would bring it: each
# module carries its own, and nothing of it is imported. Left out: what serves the DLL form of
# the library, the parallel algorithms' thread pool, the stack trace and time zone database,
# the special maths, and the vector algorithms (compiled out by _USE_STD_VECTOR_ALGORITHMS=0);
# the exception_ptr's and the unsigned-short streams' parts, which nothing here uses. The wide
# locale is built through runtime/StlWideLocale.cpp.
file(GLOB stl_sources ${msvc_stl}/stl/src/*.cpp)
list(FILTER stl_sources EXCLUDE REGEX
     "/(dllmain|dllmain_satellite|locale_implib_pure|mpiostream|excptptr|mexcptptr|wiostrea|ushcerr|ushcin|ushclog|ushcout|ushiostr|wlocale|future|ppltasks|pplerror|taskscheduler|parallel_algorithms|special_math|stacktrace|tzdb|print|vector_algorithms|winapisupp|asan)\\.cpp$")
add_library(msvc_stl STATIC ${stl_sources} ${CMAKE_CURRENT_LIST_DIR}/runtime/StlWideLocale.cpp)
target_include_directories(msvc_stl PRIVATE ${msvc_stl}/stl/src)
# Built as the library's own build does (_CRTBLD); the symbolic link flag of Windows 10 1703 is
# newer than the Windows headers at hand.
target_compile_definitions(msvc_stl PRIVATE _ACRTIMP= _CRTBLD SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE=0x2)
# The standard streams are made before anything else (#pragma init_seg(compiler), then (lib)), in
# the order they are defined. Clang keeps that order within the named section it is given, but
# for these two names it moves an exported object's constructor (std::cerr's) into a section of
# its own, after the code that uses it, so the two names are given as the sections they mean
# (.CRT$XCC and .CRT$XCL, each one step later in the same order).
target_compile_definitions(msvc_stl PRIVATE "compiler=\".CRT$XCC0\"" "lib=\".CRT$XCL0\"")
target_compile_options(msvc_stl PRIVATE -w) # not our code to mend

# Our stand-ins: allocation, type_info's table, initialisation, and the compiler's helpers.
file(GLOB allocation_sources ${CMAKE_CURRENT_LIST_DIR}/runtime/allocation/*.cpp)
add_library(msvc_runtime STATIC
    ${allocation_sources}
    ${CMAKE_CURRENT_LIST_DIR}/runtime/RuntimeSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/SecurityCookie.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/StaticInit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/TypeInfo.cpp)
add_library(msvc_dll_start OBJECT ${CMAKE_CURRENT_LIST_DIR}/runtime/DllEntry.cpp)
add_library(msvc_program_start OBJECT ${CMAKE_CURRENT_LIST_DIR}/runtime/ProgramEntry.cpp)
foreach(runtime msvc_runtime msvc_dll_start msvc_program_start)
    # They define functions the C runtime's headers declare as imported.
    target_compile_definitions(${runtime} PRIVATE _ACRTIMP=)
    target_include_directories(${runtime} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/runtime)
endforeach()

# quillmere_msvc_runtime(target): a DLL or program's entry point, and the runtime it links.
function(quillmere_msvc_runtime target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE msvc_program_start)
        target_link_options(${target} PRIVATE "LINKER:/entry:mainCRTStartup")
    elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        target_link_libraries(${target} PRIVATE msvc_dll_start)
        target_link_options(${target} PRIVATE "LINKER:/entry:_DllMainCRTStartup")
    else()
        return()
    endif()
    target_link_libraries(${target} PRIVATE msvc_runtime msvc_stl ucrtbase kernel32)
endfunction()

# quillmere_msvc_runtime_everywhere(): every DLL and program of the build, from the top folder.
function(quillmere_msvc_runtime_everywhere)
    set(folders ${CMAKE_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            quillmere_msvc_runtime(${target})
        endforeach()
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
    endwhile()
endfunction()

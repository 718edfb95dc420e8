# Frameworks for `quillmere-host check` to judge, each a pluginsdk.dll in a folder of its own
# under ${LOAD_FIXTURES}: the exports the plugin imports (its reviewed import list), and variants
# with one thing changed each, as a framework built from other declarations would have them. Each
# export names one empty function: the check reads tables, never code. Built with clang and
# lld-link for Microsoft's ABI on every system; and a plugin DLL with the module's imports and an
# entry record, for the Linux build, which makes no Quillmere.dll.
find_program(FIXTURE_CC NAMES clang-16 clang-14 clang REQUIRED)
find_program(FIXTURE_LINK NAMES lld-link-16 lld-link-14 lld-link REQUIRED)
find_program(FIXTURE_DLLTOOL NAMES llvm-dlltool-16 llvm-dlltool-14 llvm-dlltool REQUIRED)
set(LOAD_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/load-fixtures)
set(fixture_sources ${CMAKE_CURRENT_LIST_DIR})
set(fixture_outputs)

set(import_list ${CMAKE_CURRENT_LIST_DIR}/../imports/Quillmere.dll.txt)
file(STRINGS ${import_list} sdk_names REGEX "^pluginsdk.dll ")
list(TRANSFORM sdk_names REPLACE "^pluginsdk.dll " "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${import_list})

# fixture_object(NAME SOURCE TARGET): SOURCE compiled for TARGET as ${LOAD_FIXTURES}/NAME.obj.
function(fixture_object name source target)
    set(object ${LOAD_FIXTURES}/${name}.obj)
    add_custom_command(OUTPUT ${object}
                       COMMAND ${FIXTURE_CC} --target=${target} -c ${fixture_sources}/${source}
                               -o ${object}
                       DEPENDS ${fixture_sources}/${source} VERBATIM)
endfunction()

# fixture_dll(DLL MACHINE INPUT... [OPTIONS OPTION...]): DLL linked from the objects, import
# libraries and .def files of ${LOAD_FIXTURES} given, with the linker's further options; no entry
# point and no default library, as the check reads tables and never runs code.
function(fixture_dll dll machine)
    cmake_parse_arguments(PARSE_ARGV 2 fixture "" "" "OPTIONS")
    set(inputs ${fixture_UNPARSED_ARGUMENTS})
    list(TRANSFORM inputs PREPEND "${LOAD_FIXTURES}/")
    set(linked ${inputs})
    list(TRANSFORM linked REPLACE "^(.+\\.def)$" "/def:\\1")
    get_filename_component(folder ${dll} DIRECTORY)
    add_custom_command(OUTPUT ${dll}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${FIXTURE_LINK} /nologo /dll /noentry /nodefaultlib
                               /machine:${machine} /out:${dll} ${linked} ${fixture_OPTIONS}
                       DEPENDS ${inputs} VERBATIM)
    set(fixture_outputs ${fixture_outputs} ${dll} PARENT_SCOPE)
endfunction()

# fixture_framework(FOLDER MACHINE OBJECT LIBRARIES EXPORT...): a pluginsdk.dll in FOLDER (OBJECT and
# LIBRARIES named in ${LOAD_FIXTURES}, LIBRARIES "" for none), whose
# exports are each "NAME" (the stub) or "NAME=OTHER.NAME" (forwarded).
function(fixture_framework folder machine object libraries)
    set(lines "LIBRARY pluginsdk.dll" "EXPORTS")
    foreach(name ${ARGN})
        if(name MATCHES "=")
            list(APPEND lines "${name}")
        else()
            list(APPEND lines "${name}=stub")
        endif()
    endforeach()
    list(JOIN lines "\n" text)
    file(GENERATE OUTPUT ${LOAD_FIXTURES}/${folder}.def CONTENT "${text}\n")
    fixture_dll(${LOAD_FIXTURES}/${folder}/pluginsdk.dll ${machine} ${folder}.def ${object}.obj
                ${libraries})
    set(fixture_outputs ${fixture_outputs} PARENT_SCOPE)
endfunction()

# fixture_import_library(BASE DLL NAME...): an import library for DLL's NAMEs, BASE.lib.
function(fixture_import_library base dll)
    list(JOIN ARGN "\n" names)
    file(GENERATE OUTPUT ${LOAD_FIXTURES}/${base}-imports.def
         CONTENT "LIBRARY ${dll}\nEXPORTS\n${names}\n")
    add_custom_command(OUTPUT ${LOAD_FIXTURES}/${base}.lib
                       COMMAND ${FIXTURE_DLLTOOL} -m i386:x86-64
                               -d ${LOAD_FIXTURES}/${base}-imports.def
                               -l ${LOAD_FIXTURES}/${base}.lib
                       DEPENDS ${LOAD_FIXTURES}/${base}-imports.def VERBATIM)
endfunction()

# replaced(OUT FROM TO): the plugin's names with one decorated name's FROM written as TO.
function(replaced out from to)
    string(REPLACE "${from}" "${to}" names "${sdk_names}")
    if(names STREQUAL sdk_names)
        message(FATAL_ERROR "no import of pluginsdk.dll holds ${from}")
    endif()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

fixture_object(stub64 stub.c x86_64-pc-windows-msvc)
fixture_object(stub32 stub.c i686-pc-windows-msvc)
fixture_object(debug64 debug_runtime.c x86_64-pc-windows-msvc)
fixture_object(plugin64 plugin.c x86_64-pc-windows-msvc)

set(float_name "_N1M1M1@Z")
fixture_framework(as-built x64 stub64 "" ${sdk_names})
# registerCvar's sixth argument, its minimum, a double.
replaced(names "${float_name}" "_N1N1M1@Z")
fixture_framework(float-made-double x64 stub64 "" ${names})
# ExecuteUnrealCommand takes its text as const std::string&.
replaced(names "?ExecuteUnrealCommand@GameWrapper@@QEAAXV?$basic_string"
               "?ExecuteUnrealCommand@GameWrapper@@QEAAXAEBV?$basic_string")
fixture_framework(text-by-reference x64 stub64 "" ${names})
# GetOnlineGame a const member.
replaced(names "?GetOnlineGame@GameWrapper@@QEAA" "?GetOnlineGame@GameWrapper@@QEBA")
fixture_framework(member-made-const x64 stub64 "" ${names})
# GetbRanked returns unsigned long, as the framework's own headers might declare it.
replaced(names "?GetbRanked@GameSettingPlaylistWrapper@@QEBAIXZ"
               "?GetbRanked@GameSettingPlaylistWrapper@@QEBAKXZ")
fixture_framework(unsigned-long x64 stub64 "" ${names})
# UniqueIDWrapper's destructor made inline by the framework's build, so not exported.
set(names ${sdk_names})
list(REMOVE_ITEM names "??1UniqueIDWrapper@@QEAA@XZ")
fixture_framework(destructor-not-exported x64 stub64 "" ${names})
# Two at once: setValue gone, and registerCvar's double.
replaced(names "${float_name}" "_N1N1M1@Z")
list(REMOVE_ITEM names "?setValue@CVarWrapper@@QEAAXH@Z")
fixture_framework(two-missing x64 stub64 "" ${names})
# setValue forwarded to a DLL beside it that has it, GetPlaylistId to that DLL, which lacks it,
# and getBoolValue to one that is not there.
set(names ${sdk_names})
set(playlist_id "?GetPlaylistId@GameSettingPlaylistWrapper@@QEBAHXZ")
list(REMOVE_ITEM names "?setValue@CVarWrapper@@QEAAXH@Z" "?getBoolValue@CVarWrapper@@QEBA_NXZ"
     ${playlist_id})
fixture_framework(forwarded x64 stub64 ""
                  ${names} "?setValue@CVarWrapper@@QEAAXH@Z=sdkcore.?setValue@CVarWrapper@@QEAAXH@Z"
                  "${playlist_id}=sdkcore.${playlist_id}"
                  "?getBoolValue@CVarWrapper@@QEBA_NXZ=elsewhere.?getBoolValue@CVarWrapper@@QEBA_NXZ")
file(GENERATE OUTPUT ${LOAD_FIXTURES}/sdkcore.def
     CONTENT "LIBRARY sdkcore.dll\nEXPORTS\n?setValue@CVarWrapper@@QEAAXH@Z=stub\n")
fixture_dll(${LOAD_FIXTURES}/forwarded/sdkcore.dll x64 sdkcore.def stub64.obj)
# A framework built against Visual Studio's debug runtime.
fixture_import_library(ucrtbased ucrtbased.dll _CrtDbgReport)
fixture_framework(debug-runtime x64 debug64 ucrtbased.lib ${sdk_names})
# A 32-bit framework: the same classes, decorated as for x86.
set(names32 ${sdk_names})
list(TRANSFORM names32 REPLACE "@@QEAA" "@@QAE")
list(TRANSFORM names32 REPLACE "@@QEBA" "@@QBE")
list(TRANSFORM names32 REPLACE "(P|A)E(A|B)" "\\1\\2")
fixture_framework(32-bit x86 stub32 "" ${names32})

# The plugin: its imports from pluginsdk.dll, each pulled in by name, and one from the system.
fixture_import_library(pluginsdk pluginsdk.dll ${sdk_names})
fixture_import_library(kernel32 kernel32.dll GetLastError)
fixture_import_library(ucrtbase ucrtbase.dll malloc)
set(pulled ${sdk_names} GetLastError malloc)
list(TRANSFORM pulled PREPEND "/include:__imp_")
fixture_dll(${LOAD_FIXTURES}/plugin/Quillmere.dll x64 plugin64.obj pluginsdk.lib kernel32.lib
            ucrtbase.lib OPTIONS ${pulled})

# A plugin that imports its last name from pluginsdk.dll by ordinal, as the framework's build
# numbers it (its exports in order of their names, from 1).
list(LENGTH sdk_names sdk_count)
list(GET sdk_names -1 last_name)
set(by_ordinal ${sdk_names})
list(REMOVE_AT by_ordinal -1)
fixture_import_library(ordinalsdk pluginsdk.dll ${by_ordinal} "${last_name} @${sdk_count} NONAME")
set(pulled ${by_ordinal} ${last_name})
list(TRANSFORM pulled PREPEND "/include:__imp_")
fixture_dll(${LOAD_FIXTURES}/ordinal-plugin/Quillmere.dll x64 plugin64.obj ordinalsdk.lib
            OPTIONS ${pulled})

# Each DLL as llvm-readobj reads it, for the PE reader's test to hold its own reading to.
find_program(FIXTURE_READOBJ NAMES llvm-readobj-16 llvm-readobj-14 llvm-readobj REQUIRED)
set(wine_dlls /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
set(LOAD_READOBJ_DLLS ${fixture_outputs})
foreach(dll kernel32 ucrtbase user32)
    if(EXISTS ${wine_dlls}/${dll}.dll)
        list(APPEND LOAD_READOBJ_DLLS ${wine_dlls}/${dll}.dll)
    endif()
endforeach()
if(WIN32)
    list(APPEND LOAD_READOBJ_DLLS $<TARGET_FILE:Quillmere> $<TARGET_FILE:pluginsdk>)
endif()
set(readobj_outputs)
foreach(dll ${LOAD_READOBJ_DLLS})
    string(MAKE_C_IDENTIFIER "${dll}" key)
    set(listing ${LOAD_FIXTURES}/readobj/${key}.txt)
    add_custom_command(OUTPUT ${listing}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${LOAD_FIXTURES}/readobj
                       COMMAND sh -c "\"$0\" --coff-exports --coff-imports \"$1\" >\"$2\""
                               ${FIXTURE_READOBJ} ${dll} ${listing}
                       DEPENDS ${dll} VERBATIM)
    list(APPEND readobj_outputs ${listing})
    string(APPEND readobj_pairs "{\"${dll}\", \"${listing}\"},\n")
endforeach()
# The pairs, for the test to include in a table.
file(GENERATE OUTPUT ${LOAD_FIXTURES}/ReadobjListings.inc CONTENT "${readobj_pairs}")

add_custom_target(load_fixtures ALL DEPENDS ${fixture_outputs} ${readobj_outputs})

# Checks a workbench program's resources with the LLVM tools: an icon, a manifest and a
# version resource; the manifest asks for UTF-8 as the code page and per-monitor DPI awareness
# (v2) and names the Windows versions it supports; the version is the project's; and the program
# is of the subsystem asked for (console or windowed).
# Usage: cmake -DOBJDUMP=llvm-objdump -DREADOBJ=llvm-readobj -DPROGRAM=...
#        -DSUBSYSTEM=console|windowed -DVERSION=... -P CheckProgramResources.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
set(subsystem_text_console "Windows CUI")
set(subsystem_text_windowed "Windows GUI")
if(NOT dump MATCHES "Subsystem[ \t]+[0-9a-f]+[ \t]+\\(${subsystem_text_${SUBSYSTEM}}\\)")
    message(FATAL_ERROR "${PROGRAM} is not a ${SUBSYSTEM} program")
endif()

# The resource directory's first level, one entry a type.
execute_process(COMMAND ${READOBJ} --coff-resources ${PROGRAM} OUTPUT_VARIABLE resources_dump
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "llvm-readobj failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "\n  Type: [A-Z_]+ \\(ID [0-9]+\\)" types "${resources_dump}")
list(TRANSFORM types REPLACE "^\n  Type: " "")
foreach(type "ICON (ID 3)" "GROUP_ICON (ID 14)" "VERSIONINFO (ID 16)" "MANIFEST (ID 24)")
    if(NOT type IN_LIST types)
        message(FATAL_ERROR "${PROGRAM} has no resource of type ${type}; it has: ${types}")
    endif()
endforeach()

# The manifest is text and the version resource UTF-16 within the program's file.
get_filename_component(name ${PROGRAM} NAME)
file(STRINGS ${PROGRAM} manifest REGEX "activeCodePage|dpiAwareness|supportedOS")
foreach(wanted ">UTF-8</activeCodePage>" ">PerMonitorV2</dpiAwareness>"
               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
    string(FIND "${manifest}" "${wanted}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${PROGRAM}'s manifest lacks ${wanted}:\n${manifest}")
    endif()
endforeach()
file(STRINGS ${PROGRAM} versions ENCODING UTF-16LE REGEX "^${VERSION}$")
if(NOT versions)
    message(FATAL_ERROR "${PROGRAM}'s version resource does not say ${VERSION}")
endif()
message(STATUS "${name}: a ${SUBSYSTEM} program with its icon, manifest and version ${VERSION}")

# Checks a workbench program's resources with the cross binutils: an icon, a manifest and a
# version resource; the manifest asks for UTF-8 as the code page and per-monitor DPI awareness
# (v2) and names the Windows versions it supports; the version is the project's; and the program
# is of the subsystem asked for (console or windowed).
# Usage: cmake -DOBJDUMP=... -DOBJCOPY=... -DPROGRAM=... -DSUBSYSTEM=console|windowed
#        -DVERSION=... -DWORK=FOLDER -P CheckProgramResources.cmake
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

# The resource directory's first level, one entry a type: icon 3, icon group 14, version 16,
# manifest 24.
string(REGEX MATCHALL "\n[0-9a-f]+   Entry: ID: 0x0000([0-9a-f][0-9a-f])" types "${dump}")
list(TRANSFORM types REPLACE ".*0x0000" "")
foreach(type 03 0e 10 18)
    if(NOT type IN_LIST types)
        message(FATAL_ERROR "${PROGRAM} has no resource of type 0x${type}; it has: ${types}")
    endif()
endforeach()

get_filename_component(name ${PROGRAM} NAME)
set(resources ${WORK}/${name}.rsrc)
execute_process(COMMAND ${OBJCOPY} -O binary -j .rsrc ${PROGRAM} ${resources}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not take the resources of ${PROGRAM}")
endif()
file(STRINGS ${resources} manifest REGEX "activeCodePage|dpiAwareness|supportedOS")
foreach(wanted ">UTF-8</activeCodePage>" ">PerMonitorV2</dpiAwareness>"
               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
    string(FIND "${manifest}" "${wanted}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${PROGRAM}'s manifest lacks ${wanted}:\n${manifest}")
    endif()
endforeach()
file(STRINGS ${resources} versions ENCODING UTF-16LE REGEX "^${VERSION}$")
if(NOT versions)
    message(FATAL_ERROR "${PROGRAM}'s version resource does not say ${VERSION}")
endif()
file(REMOVE ${resources})
message(STATUS "${name}: a ${SUBSYSTEM} program with its icon, manifest and version ${VERSION}")

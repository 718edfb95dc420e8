# Installs the build tree BUILD into PREFIX, as a person would with cmake --install: the program
# in bin/, the SDK library in lib/, the module in lib/quillmere-host/ and nothing else beside the
# program; then plays the demo with the installed program from a folder that is neither.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/quillmere-host lib/libpluginsdk.so lib/quillmere-host/Quillmere.so)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(GLOB programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
if(NOT programs STREQUAL "quillmere-host")
    message(FATAL_ERROR "bin/ holds more than the program: ${programs}")
endif()
execute_process(COMMAND ${PREFIX}/bin/quillmere-host run WORKING_DIRECTORY /
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "host freeplay on EuroStadium_Night_P")
    message(FATAL_ERROR "the installed demo: status ${status}\n${output}${errors}")
endif()
file(REMOVE_RECURSE ${PREFIX})

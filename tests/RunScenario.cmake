# Plays SCENARIO with the workbench HOST (a command, with its emulator first when cross-built)
# and compares what it prints with the file beside it: NAME.timeline (standard output, exit
# status 0), NAME.error (standard error, exit status 2: a file not understood) or NAME.unmet
# (standard error, exit status 1: an expectation not met).
get_filename_component(directory ${SCENARIO} DIRECTORY)
get_filename_component(name ${SCENARIO} NAME_WE)
execute_process(COMMAND ${HOST} run ${name}.scenario
                WORKING_DIRECTORY ${directory}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(EXISTS ${directory}/${name}.error)
    file(READ ${directory}/${name}.error expected)
    set(actual "${errors}")
    set(expected_status 2)
elseif(EXISTS ${directory}/${name}.unmet)
    file(READ ${directory}/${name}.unmet expected)
    set(actual "${errors}")
    set(expected_status 1)
else()
    file(READ ${directory}/${name}.timeline expected)
    set(actual "${output}")
    set(expected_status 0)
endif()
string(REPLACE "\r\n" "\n" actual "${actual}")
if(NOT status EQUAL expected_status OR NOT actual STREQUAL expected)
    message(FATAL_ERROR "${name}: exit status ${status} (expected ${expected_status})\n"
                        "--- printed:\n${actual}--- expected:\n${expected}\n--- errors:\n${errors}")
endif()

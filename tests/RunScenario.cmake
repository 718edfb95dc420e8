# Plays SCENARIO with the workbench HOST (a command, with its emulator first when cross-built)
# and compares what it says on standard error with the file beside it: NAME.error (exit status
# 2: a file not understood) or NAME.unmet (exit status 1: an expectation not met).
get_filename_component(directory ${SCENARIO} DIRECTORY)
get_filename_component(name ${SCENARIO} NAME_WE)
execute_process(COMMAND ${HOST} run ${name}.scenario
                WORKING_DIRECTORY ${directory}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(EXISTS ${directory}/${name}.error)
    file(READ ${directory}/${name}.error expected)
    set(expected_status 2)
else()
    file(READ ${directory}/${name}.unmet expected)
    set(expected_status 1)
endif()
string(REPLACE "\r\n" "\n" errors "${errors}")
if(NOT status EQUAL expected_status OR NOT errors STREQUAL expected)
    message(FATAL_ERROR "${name}: exit status ${status} (expected ${expected_status})\n"
                        "--- said:\n${errors}--- expected:\n${expected}")
endif()

# The exit statuses of `quillmere-host test` as a CI runner reads them, on every system: 0 when
# every file passes, 1 when one fails, 2 when one cannot be played (whatever else fails). HOST is
# the program, with its emulator first when cross-built; FILES the folder of the cases' files.
set(cases
    "0|scenarios/ranked_match_defaults.scenario"
    "1|scenarios/ranked_match_defaults.scenario,scenario_errors/unmet_expectation.scenario"
    "2|scenario_errors/bad_instruction.scenario"
    "2|scenario_errors/unmet_expectation.scenario,scenario_errors/bad_instruction.scenario")
set(failures "")
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    string(REPLACE "," ";" parts "${parts}")
    list(POP_FRONT parts expected)
    execute_process(COMMAND ${HOST} test ${parts} WORKING_DIRECTORY ${FILES}
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL expected)
        string(APPEND failures "test ${parts}: status ${status}, expected ${expected}\n${output}${errors}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()

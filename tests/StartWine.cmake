# Makes the throw-away Wine prefix and starts one Wine server that lasts the whole suite.
# A server left to stop on its own between two programs drops a program that connects in that
# moment ("recvmsg: Connection reset by peer"), so this one stays until the wine.stop test.
# Wine's own background programs start here with their output in a log, so no test's output
# pipe is held open by them. Takes -DWINE64=..., -DWINESERVER=... and -DLOGS=<folder>.
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${WINESERVER}" -p OUTPUT_FILE "${LOGS}/wineserver.log"
                ERROR_FILE "${LOGS}/wineserver.log" RESULT_VARIABLE server_status)
if(NOT server_status EQUAL 0)
    message(FATAL_ERROR "the Wine server did not start (${server_status}); see ${LOGS}/wineserver.log")
endif()
execute_process(COMMAND "${WINE64}" wineboot --init OUTPUT_FILE "${LOGS}/wineboot.log"
                ERROR_FILE "${LOGS}/wineboot.log" RESULT_VARIABLE boot_status)
if(NOT boot_status EQUAL 0)
    message(FATAL_ERROR "the Wine prefix was not made (${boot_status}); see ${LOGS}/wineboot.log")
endif()

# Checks Quillmere.dll's export and import tables with the cross binutils' objdump: it exports
# exactly the entry record, the two entry functions and the plugin base class (its members, its
# table of virtual operations and its type information), under the name Quillmere.dll, and
# imports only from the SDK, the kernel and the C runtime Windows ships.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

string(REGEX MATCH "\nName[ \t]+[0-9a-fA-F]+ ([^\n]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL "Quillmere.dll")
    message(FATAL_ERROR "export directory names \"${CMAKE_MATCH_1}\", not Quillmere.dll")
endif()

# The name table's lines, not the address table's ("[ n] +base[ n] ... Export RVA").
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^+\n][^\n]*" exports "${dump}")
list(TRANSFORM exports REPLACE "^\n\t\\[ *[0-9]+\\] " "")
list(SORT exports)
set(base "N9Brenwicke6Plugin15BrenwickePlugin")
set(expected exports getPlugin deleteMe
    _Z${base}C1Ev _Z${base}C2Ev _Z${base}C1ERKS1_ _Z${base}C2ERKS1_ _Z${base}C1EOS1_
    _Z${base}C2EOS1_ _Z${base}aSERKS1_ _Z${base}aSEOS1_ _Z${base}D1Ev _Z${base}D2Ev
    _Z${base}6onLoadEv _Z${base}8onUnloadEv _ZTV${base}E _ZTI${base}E)
list(SORT expected)
if(NOT exports STREQUAL expected)
    message(FATAL_ERROR "exports:\n  ${exports}\nexpected:\n  ${expected}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
list(TRANSFORM imports REPLACE "^DLL Name: " "")
list(TRANSFORM imports TOLOWER)
list(SORT imports)
if(NOT imports STREQUAL "kernel32.dll;msvcrt.dll;pluginsdk.dll")
    message(FATAL_ERROR "imports: ${imports} (expected kernel32.dll, msvcrt.dll, pluginsdk.dll)")
endif()

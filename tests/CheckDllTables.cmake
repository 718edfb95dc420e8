# Checks Quillmere.dll's export table with the LLVM tools: it exports exactly the entry record,
# the two entry functions and the plugin base class (its members and its table of virtual
# operations), by the names Microsoft's C++ ABI gives them, under the name Quillmere.dll. (Its
# imports are held to their own list by CheckImports.sh.)
# Usage: cmake -DOBJDUMP=llvm-objdump -DDLL=... -P CheckDllTables.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "llvm-objdump failed on ${DLL}")
endif()

string(REGEX MATCH "\n DLL name: ([^\n]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL "Quillmere.dll")
    message(FATAL_ERROR "export directory names \"${CMAKE_MATCH_1}\", not Quillmere.dll")
endif()

# The export table's named lines ("ordinal RVA name").
string(REGEX MATCH "Export Table:.*" export_table "${dump}")
string(REGEX MATCHALL "\n +[0-9]+ +0x[0-9a-f]+  [^\n]+" exports "${export_table}")
list(TRANSFORM exports REPLACE "^\n +[0-9]+ +0x[0-9a-f]+  " "")
list(SORT exports)
set(class "BrenwickePlugin@Plugin@Brenwicke@@")
set(expected exports getPlugin deleteMe
    "??0${class}QEAA@XZ" "??0${class}QEAA@AEBV012@@Z" "??0${class}QEAA@$$QEAV012@@Z"
    "??4${class}QEAAAEAV012@AEBV012@@Z" "??4${class}QEAAAEAV012@$$QEAV012@@Z"
    "??1${class}QEAA@XZ" "?onLoad@${class}UEAAXXZ" "?onUnload@${class}UEAAXXZ" "??_7${class}6B@")
list(SORT expected)
if(NOT exports STREQUAL expected)
    message(FATAL_ERROR "exports:\n  ${exports}\nexpected:\n  ${expected}")
endif()
message(STATUS "Quillmere.dll exports the entry record, its two functions and the base class")

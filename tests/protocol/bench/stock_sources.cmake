# Generates the interface compiler's stock C++ for one file and its includes into OUT, and one
# source that compiles them all, OUT/stock.cpp. Run with cmake -P; benchmarks only.
execute_process(COMMAND "${THRIFT}" --gen cpp -r -I "${ROOT}" -out "${OUT}" "${SOURCE}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "thrift --gen cpp failed on ${SOURCE}")
endif()
file(GLOB sources "${OUT}/*_types.cpp")
list(SORT sources)
set(text "// Generated for the benchmarks only.\n")
foreach(source IN LISTS sources)
  string(APPEND text "#include \"${source}\"\n")
endforeach()
file(WRITE "${OUT}/stock.cpp.tmp" "${text}")
file(COPY_FILE "${OUT}/stock.cpp.tmp" "${OUT}/stock.cpp" ONLY_IF_DIFFERENT)

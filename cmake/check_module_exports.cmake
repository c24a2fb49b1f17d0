# Fails unless the module's dynamic symbol table defines exactly the three
# entry points of an in-process server among its functions and data.
#   cmake -DNM=<nm> -DMODULE=<file> -P check_module_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(exported)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* +[TtDdBbRrWwVviu] +([^ ]+)$")
    list(APPEND exported "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT exported)
if(NOT exported STREQUAL "DllCanUnloadNow;DllGetClassObject;DllMain")
  message(FATAL_ERROR "${MODULE} exports: ${exported}")
endif()

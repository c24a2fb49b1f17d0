# Prints the default job (two pages, a fixed title and user) and compares it
# byte for byte with the golden job.
set(ENV{WINSIM_USER} "tester")
set(ENV{WINSIM_SPOOLER_DIR} "")
execute_process(COMMAND ${PSPRINT} --document "Test Document" --pages 2 -o ${OUT}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${GOLDEN} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  execute_process(COMMAND diff ${GOLDEN} ${OUT} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "the job differs from ${GOLDEN}:\n${diff}")
endif()

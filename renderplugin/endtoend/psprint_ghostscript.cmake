# Prints a job with settings that reach every kind of line and runs it with
# Ghostscript after a stub of the printer's KVOptions ProcSet; a check after
# the job runs the dictionary's handler for the page size and a feature.
# Skipped, with that message, when Ghostscript is not installed.
find_program(GS gs)
if(NOT GS)
  message("SKIP: Ghostscript (gs) is not installed; the job was not run")
  return()
endif()
set(ENV{WINSIM_USER} "J\xC3\xB6rg (test)")
set(ENV{WINSIM_SPOOLER_DIR} "")
execute_process(COMMAND ${PSPRINT} --document "Report (draft) 100%" --pages 3
  --select KVStapleMode=2Staples --select KVCollate=False -o ${OUT}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${GS} -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage ${STUB} ${OUT} ${CHECK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR output MATCHES "Error" OR errors MATCHES "Error")
  message(FATAL_ERROR "Ghostscript reports (${status}):\n${output}\n${errors}")
endif()
message("${output}")

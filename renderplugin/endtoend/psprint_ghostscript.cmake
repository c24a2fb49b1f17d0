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
# A DEVMODE whose driver part staples while the plug-in's settings do not
# (the default job's plug-in part after a stapling job's public and driver
# parts), so that the job's dictionary overwrites the driver's choice.
execute_process(COMMAND ${PSPRINT} --save-devmode ${OUT}.default.devmode -o /dev/null RESULT_VARIABLE saved)
execute_process(COMMAND ${PSPRINT} --select KVStapleMode=2Staples --select KVCollate=False
  --save-devmode ${OUT}.staples.devmode -o /dev/null RESULT_VARIABLE staples)
file(READ ${OUT}.default.devmode hex HEX)
string(FIND "${hex}" "5154564b" signature)
math(EXPR part "${signature} / 2 - 4")
execute_process(COMMAND sh -c "head -c ${part} '${OUT}.staples.devmode'; tail -c +$((${part} + 1)) '${OUT}.default.devmode'"
  OUTPUT_FILE ${OUT}.devmode RESULT_VARIABLE spliced)
if(NOT saved EQUAL 0 OR NOT staples EQUAL 0 OR NOT spliced EQUAL 0 OR signature LESS 0)
  message(FATAL_ERROR "the DEVMODEs could not be made: ${saved} ${staples} ${spliced} ${signature}")
endif()
execute_process(COMMAND ${PSPRINT} --document "Report (draft) 100%" --pages 3 --devmode ${OUT}.devmode -o ${OUT}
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

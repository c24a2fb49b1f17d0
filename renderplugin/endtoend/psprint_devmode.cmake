# A DEVMODE saved by one job prints the same job again, as an application
# that keeps its DEVMODE does; the same DEVMODE cut short in the plug-in's
# part prints with the plug-in's defaults, which overwrite the driver's
# staple choice in the job, and psprint says so.
set(ENV{WINSIM_USER} "tester")
set(ENV{WINSIM_SPOOLER_DIR} "")
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PSPRINT} --select KVStapleMode=2Staples --select KVOrientation=Land
  --save-devmode ${WORK}/job.devmode -o ${WORK}/first.ps RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${PSPRINT} --devmode ${WORK}/job.devmode -o ${WORK}/second.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --devmode failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.ps ${WORK}/second.ps RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the job printed with the saved DEVMODE differs from the first")
endif()
# The plug-in's settings staple as the driver's options do: no entry of the
# job's dictionary overwrites the driver's choice.
file(STRINGS ${WORK}/first.ps selected REGEX "^%%BeginFeature: \\*KVStapleMode 2Staples")
file(STRINGS ${WORK}/first.ps entry REGEX "^      /KVStapleMode")
if(NOT selected OR entry)
  message(FATAL_ERROR "the driver's selection is missing, or the dictionary overwrites it")
endif()

file(SIZE ${WORK}/job.devmode size)
math(EXPR cut "${size} - 1")
execute_process(COMMAND head -c ${cut} ${WORK}/job.devmode OUTPUT_FILE ${WORK}/cut.devmode)
execute_process(COMMAND ${PSPRINT} --devmode ${WORK}/cut.devmode -o ${WORK}/cut.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors MATCHES "^psprint: [^\n]*cut.devmode: its plug-in part is cut short \\(it states 5176 bytes and holds 5175\\)[;] the plug-in's settings are its defaults\n$")
  message(FATAL_ERROR "a cut DEVMODE: status ${status}, message:\n${errors}")
endif()
# The driver's choice survives; the plug-in's default overwrites it.
file(STRINGS ${WORK}/cut.ps selected REGEX "^%%BeginFeature: \\*KVStapleMode 2Staples")
file(STRINGS ${WORK}/cut.ps entry REGEX "^      /KVStapleMode")
if(NOT selected OR NOT entry)
  message(FATAL_ERROR "the cut DEVMODE: the driver's selection or the dictionary's staple entry is missing")
endif()

cmake_policy(SET CMP0007 NEW)
# What a command cannot write is said and fails (status 1), named by what
# it is: each case runs a command with standard output on the full device
# and expects its message on standard error.  A case is "arguments|the
# message", the command and its arguments separated by "^"; a message ends
# at the reason where the reason depends on how much the stream held when
# it failed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
execute_process(COMMAND ${PSPRINT} --create --printer P -o ${WORK}/added.ps RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --create --printer P: status ${status}\n${errors}")
endif()

set(full "There is not enough space on the disk. (error 112)\n")
set(cases
  "${PSPRINT}^--printer^P|psprint: the job cannot be written to standard output: ${full}"
  "${PSPRINT}^--printer^P^--list-options|psprint: the option list cannot be written to standard output: ${full}"
  "${PSPRINT}^--help|psprint: the help cannot be written to standard output: ${full}"
  "${PSPRINT}^--printer^P^--save-devmode^/dev/full^-o^${WORK}/job.ps|psprint: the DEVMODE cannot be written to /dev/full: ${full}"
  "${PSPREFS}^--help|psprefs: the help cannot be written to standard output: ${full}"
  "${PSPREFS}^--printer^P^--set^StapleMode=2Staples^--save-devmode^${WORK}/saved.devmode|psprefs: the lines of the options sent, the settings corrected and the values written cannot be written to standard output: "
  "${SPOOLCTL}|spoolctl: the spooler's printers, drivers, ports, monitors and profiles cannot be written to standard output: "
  "${SPOOLCTL}^printers^ports|spoolctl: the spooler's printers and ports cannot be written to standard output: "
  "${SPOOLCTL}^data^P^--hex|spoolctl: the data of \"P\" cannot be written to standard output: "
  "${SPOOLCTL}^--help|spoolctl: the help cannot be written to standard output: "
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 command)
  list(GET parts 1 message)
  string(REPLACE "^" ";" command "${command}")
  execute_process(COMMAND ${command} OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(FIND "${errors}" "${message}" found)
  if(NOT status EQUAL 1 OR found EQUAL -1)
    message(FATAL_ERROR "${command} > /dev/full: status ${status}, standard error:\n${errors}"
                        "expected a message with:\n${message}")
  endif()
endforeach()
# psprefs's DEVMODE went to its file all the same, as its help says of
# status 1.
if(NOT EXISTS ${WORK}/saved.devmode)
  message(FATAL_ERROR "psprefs --save-devmode ${WORK}/saved.devmode > /dev/full wrote no DEVMODE")
endif()

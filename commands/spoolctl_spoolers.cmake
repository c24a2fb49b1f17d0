cmake_policy(SET CMP0007 NEW)
# spoolctl says which spooler it reads, and refuses a spooler folder that is
# not there rather than show a fresh spooler.  A case is
# "status|standard error|a line of standard output or none|spooler folder
# or none|arguments", the arguments separated by "^".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
file(WRITE ${WORK}/a-file "")

set(cases
  "0|spoolctl: WINSIM_SPOOLER_DIR is not set: a fresh spooler of this run, not one that other programs share\n|port\tFILE:\tmonitor=Local Port||ports"
  "0|spoolctl: the spooler in ${WORK}/spooler (WINSIM_SPOOLER_DIR)\n|port\tFILE:\tmonitor=Local Port|${WORK}/spooler|ports"
  "1|spoolctl: the spooler folder ${WORK}/no-spooler (WINSIM_SPOOLER_DIR): The system cannot find the path specified. (error 3)\n||${WORK}/no-spooler|"
  "1|spoolctl: the spooler folder ${WORK}/no-spooler (WINSIM_SPOOLER_DIR): The system cannot find the path specified. (error 3)\n||${WORK}/no-spooler|data^Office"
  "1|spoolctl: the spooler folder ${WORK}/a-file (WINSIM_SPOOLER_DIR): The directory name is invalid. (error 267)\n||${WORK}/a-file|printers"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 message)
  list(GET parts 2 line)
  list(GET parts 3 spooler)
  list(GET parts 4 args)
  string(REPLACE "^" ";" args "${args}")
  if(spooler)
    set(environment WINSIM_SPOOLER_DIR=${spooler})
  else()
    set(environment --unset=WINSIM_SPOOLER_DIR)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${SPOOLCTL} ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
  set(found 0)
  if(line)
    string(FIND "\n${listing}" "\n${line}\n" found)
  elseif(NOT listing STREQUAL "")
    set(found -1)
  endif()
  if(NOT status EQUAL expected OR NOT errors STREQUAL message OR found EQUAL -1)
    message(FATAL_ERROR "spoolctl ${args} with WINSIM_SPOOLER_DIR=${spooler}: status ${status} (expected ${expected}),"
                        " standard error:\n${errors}expected:\n${message}standard output:\n${listing}")
  endif()
endforeach()
if(EXISTS ${WORK}/no-spooler)
  message(FATAL_ERROR "spoolctl made the spooler folder it was refused")
endif()

cmake_policy(SET CMP0007 NEW)
# A setting of the simulated machine that a command does not take is
# refused before the command does anything, with exit status 1, naming the
# setting, the value and what it takes; so is a Windows folder that is no
# folder.  A mistyped administrator adds no printer, and nothing is written.
# (Each setting's values are refused alike: the platform's tests hold the
# table of them.)  Takes PSPRINT, PSPREFS, SPOOLCTL and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spool)
file(WRITE ${WORK}/file "not a folder")
file(REAL_PATH ${WORK} REAL)

foreach(case IN ITEMS
    "WINSIM_ADMIN=none|WINSIM_ADMIN is \"none\": it takes 1, 0, limited or elevated"
    "WINSIM_LOCALE_PAPER=banana|WINSIM_LOCALE_PAPER is \"banana\": it takes a Windows paper code, up to 65535"
    "WINSIM_WINDOWS_DIR=${WORK}/file|the Windows folder ${REAL}/file (WINSIM_WINDOWS_DIR): The directory name is invalid. (error 267)")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 setting)
  list(GET case 1 message)
  # Each setting with psprint; the others share its check, shown by two.
  set(commands "${PSPRINT}|--create|--printer|Office|-o|${WORK}/job.ps")
  if(setting MATCHES "^WINSIM_(ADMIN=none|WINDOWS_DIR)")
    list(APPEND commands "${PSPREFS}|--create|--printer|Office|--save-devmode|${WORK}/saved.devmode"
                         "${SPOOLCTL}|printers")
  endif()
  foreach(command IN LISTS commands)
    string(REPLACE "|" ";" command "${command}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/spool ${setting} ${command}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    list(GET command 0 program)
    get_filename_component(program "${program}" NAME)
    if(NOT status EQUAL 1 OR NOT errors STREQUAL "${program}: ${message}\n" OR NOT output STREQUAL "")
      message(FATAL_ERROR "${setting} ${program}: status ${status}, said:\n${errors}${output}")
    endif()
  endforeach()
endforeach()

# Both settings refused: each on a line of its own.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR= WINSIM_MEASURE=US ${SPOOLCTL}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
string(CONCAT said "spoolctl: WINSIM_MEASURE is \"US\": it takes 0 (metric) or 1 (US)\n"
                   "spoolctl: WINSIM_SPOOLER_DIR is \"\": it takes a folder\n")
if(NOT status EQUAL 1 OR NOT errors STREQUAL said)
  message(FATAL_ERROR "two settings refused: status ${status}, said:\n${errors}")
endif()

file(GLOB written ${WORK}/spool/* ${WORK}/job.ps ${WORK}/saved.devmode)
if(written)
  message(FATAL_ERROR "refused, yet written: ${written}")
endif()

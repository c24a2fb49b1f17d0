cmake_policy(SET CMP0007 NEW)
# Stored settings that cannot be used as they are: psprefs and psprint both
# say so on standard error, in the same words, and go on with the plug-in's
# defaults.  A case is "name|how the saved DEVMODE is damaged": cut to that
# many bytes, or four bytes of the plug-in's part (at that offset in it)
# zeroed: the extended header's marker (12), the record's layout
# fingerprint (22).
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
execute_process(COMMAND ${PSPREFS} --create --printer Notes --set StapleMode=2Staples --set PunchMode=2Holes
                        --save-devmode ${WORK}/saved.devmode
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors MATCHES "^psprefs: added the printer \"Notes\" [^\n]*\n$")
  message(FATAL_ERROR "psprefs could not save the DEVMODE: status ${status}\n${errors}")
endif()
# The plug-in's part begins 4 bytes before its signature "QTVK".
file(READ ${WORK}/saved.devmode hex HEX)
string(FIND "${hex}" "5154564b" signature)
math(EXPR part "${signature} / 2 - 4")
math(EXPR odd "${signature} % 2")
if(signature LESS 0 OR odd)
  message(FATAL_ERROR "the saved DEVMODE carries no part of the plug-in")
endif()

set(cases "cut-3000|cut^3000" "cut-500|cut^500" "marker|zero^12" "fingerprint|zero^22")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 damage)
  string(REPLACE "^" ";" damage "${damage}")
  list(GET damage 0 kind)
  list(GET damage 1 number)
  set(damaged ${WORK}/${name}.devmode)
  if(kind STREQUAL "cut")
    execute_process(COMMAND head -c ${number} ${WORK}/saved.devmode OUTPUT_FILE ${damaged})
  else()
    file(COPY_FILE ${WORK}/saved.devmode ${damaged})
    math(EXPR at "${part} + ${number}")
    execute_process(COMMAND sh -c "printf '\\0\\0\\0\\0' | dd of=${damaged} bs=1 seek=${at} conv=notrunc status=none")
  endif()
  execute_process(COMMAND ${PSPREFS} --printer Notes --devmode ${damaged} --save-devmode ${WORK}/${name}.out
    RESULT_VARIABLE prefsStatus OUTPUT_QUIET ERROR_VARIABLE prefsSaid)
  execute_process(COMMAND ${PSPRINT} --printer Notes --devmode ${damaged} -o ${WORK}/${name}.ps
    RESULT_VARIABLE printStatus ERROR_VARIABLE printSaid)
  string(REGEX REPLACE "^psprefs: ${damaged}: " "" prefsNote "${prefsSaid}")
  string(REGEX REPLACE "^psprint: ${damaged}: " "" printNote "${printSaid}")
  if(NOT prefsStatus EQUAL 0 OR NOT printStatus EQUAL 0 OR prefsNote STREQUAL prefsSaid OR
     NOT prefsNote MATCHES "defaults\n$" OR NOT prefsNote STREQUAL printNote)
    message(FATAL_ERROR "${name}: psprefs status ${prefsStatus}, psprint ${printStatus}; they said\n"
                        "${prefsSaid}${printSaid}")
  endif()
endforeach()

# The DEVMODE as saved: no note.
execute_process(COMMAND ${PSPREFS} --printer Notes --devmode ${WORK}/saved.devmode --save-devmode ${WORK}/again.devmode
  RESULT_VARIABLE prefsStatus OUTPUT_QUIET ERROR_VARIABLE prefsSaid)
execute_process(COMMAND ${PSPRINT} --printer Notes --devmode ${WORK}/saved.devmode -o ${WORK}/saved.ps
  RESULT_VARIABLE printStatus ERROR_VARIABLE printSaid)
file(READ ${WORK}/saved.ps job)
if(NOT prefsStatus EQUAL 0 OR NOT printStatus EQUAL 0 OR NOT "${prefsSaid}${printSaid}" STREQUAL "" OR
   NOT job MATCHES "KVStapleMode 2Staples")
  message(FATAL_ERROR "the DEVMODE as saved: psprefs status ${prefsStatus}, psprint ${printStatus}\n"
                      "${prefsSaid}${printSaid}")
endif()

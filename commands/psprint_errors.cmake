cmake_policy(SET CMP0007 NEW)
# psprint's refusals: each case runs psprint and expects its exit status and
# a line on standard error that says what is wrong.  A case is
# "status|message|arguments|spooler folder", the arguments separated by "^";
# the spooler folder, when given, is WINSIM_SPOOLER_DIR for the case.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${WORK}/spooler ${WORK}/damaged ${WORK}/no-ppd)
file(WRITE ${WORK}/short.devmode "0123456789")
# Not a DEVMODE: 300 letters A, so dmSize reads 0x4141.
string(REPEAT "A" 300 letters)
file(WRITE ${WORK}/letters.devmode "${letters}")
file(WRITE ${WORK}/empty.ppd "")
file(WRITE ${WORK}/damaged/spooler.state "not a spooler state")
# A DEVMODE saved with the test PPD, and the PPD with one feature more.
execute_process(COMMAND ${PSPRINT} --plugin ${PLUGIN} --save-devmode ${WORK}/saved.devmode -o ${WORK}/saved.ps
  RESULT_VARIABLE status)
file(READ ${TEST_PPD} ppd)
file(WRITE ${WORK}/updated.ppd "${ppd}\n*OpenUI *KVNewFeature: PickOne\n*KVNewFeature On: \"\"\n*CloseUI: *KVNewFeature\n")
# psprint's own printer in a spooler that keeps it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/spooler
  ${PSPRINT} --plugin ${PLUGIN} --printer Office --create -o ${WORK}/office.ps RESULT_VARIABLE created)
# A printer whose driver's installed PPD is gone.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/no-ppd
  ${PSPRINT} --plugin ${PLUGIN} --printer P1 --create -o ${WORK}/p1.ps RESULT_VARIABLE createdP1)
set(installedPpd ${WORK}/no-ppd/drivers/x64/vessa_test.ppd)
file(REMOVE ${installedPpd})
if(NOT status EQUAL 0 OR NOT created EQUAL 0 OR NOT createdP1 EQUAL 0)
  message(FATAL_ERROR "psprint could not save a DEVMODE (${status}) or create a printer (${created}, ${createdP1})")
endif()

set(cases
  "2|unknown option --colour|--colour^red|"
  "2|--pages needs a value|--pages|"
  "2|--pages takes a number from 0 to 10000, not 12x|--pages^12x|"
  "2|--pages takes a number from 0 to 10000, not 10001|--pages^10001|"
  "2|--select takes FEATURE=OPTION, not KVStapleMode|--select^KVStapleMode|"
  "1|no-such.ppd: The system cannot find the file specified. (error 2)|--ppd^${WORK}/no-such.ppd|"
  "1|empty.ppd: the file is empty|--ppd^${WORK}/empty.ppd|"
  "1|psprint_errors: is a folder, not a file|--ppd^${WORK}|"
  "1|no-such.devmode: The system cannot find the file specified. (error 2)|--devmode^${WORK}/no-such.devmode|"
  "1|psprint_errors: is a folder, not a file|--devmode^${WORK}|"
  "1|short.devmode: the DEVMODE is shorter than its fixed fields|--devmode^${WORK}/short.devmode|"
  "1|letters.devmode: the DEVMODE's dmSize 16705 is larger than any DEVMODE's public part (220 bytes)\n|--devmode^${WORK}/letters.devmode|"
  "2|stray argument job.ps: psprint takes options only|job.ps|"
  "2|has no feature KVNothing (--list-options lists them)|--select^KVNothing=On|"
  "2|feature KVStapleMode has no option 3Staples|--select^KVStapleMode=3Staples|"
  "2|its options: NonStaple 1StapleLeft 1StapleRight 2Staples\n|--select^StapleMode=3Staples|"
  "2|feature KVDuplex has no option MixedSizeL|--select^Duplex=MixedSizeL|"
  "1|cannot load ${WORK}/no-such.dll: The specified module could not be found. (error 126)|--plugin^${WORK}/no-such.dll|"
  "1|no-folder/job.ps: cannot be written (no folder ${WORK}/no-folder): The system cannot find the path specified. (error 3)|-o^${WORK}/no-folder/job.ps|"
  "1|psprint_errors: is a folder, not a file|-o^${WORK}|"
  "1|no-folder/x.devmode: cannot be written (no folder|--save-devmode^${WORK}/no-folder/x.devmode|"
  "1|the spooler folder ${WORK}/no-spooler (WINSIM_SPOOLER_DIR): The system cannot find the path specified. (error 3)||${WORK}/no-spooler"
  "1|the spooler folder ${WORK}/empty.ppd (WINSIM_SPOOLER_DIR): The directory name is invalid. (error 267)||${WORK}/empty.ppd"
  "1|the spooler's state in ${WORK}/damaged cannot be read: The configuration registry database is corrupt. (error 1009)||${WORK}/damaged"
  "1|the spooler in ${WORK}/spooler has no printer \"Ofice\"|--printer^Ofice|${WORK}/spooler"
  "1|cannot add the printer P2: the PPD of the \"Windows x64\" version of TARQ PS Driver, which the printers \"P1\" take, cannot be read: ${installedPpd}: The system cannot find the file specified. (error 2)\n|--printer^P2^--create|${WORK}/no-ppd"
  "0|saved.devmode: its driver part is of another PPD: the driver's options are the PPD's defaults, the plug-in converts its settings|--ppd^${WORK}/updated.ppd^--devmode^${WORK}/saved.devmode|"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 message)
  list(GET parts 2 args)
  list(GET parts 3 spooler)
  string(REPLACE "^" ";" args "${args}")
  # No spooler folder: a spooler of the run, the setting unset (an empty
  # one is refused).
  set(setting --unset=WINSIM_SPOOLER_DIR)
  if(spooler)
    set(setting WINSIM_SPOOLER_DIR=${spooler})
  endif()
  file(REMOVE ${WORK}/job.ps)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${setting}
    ${PSPRINT} --plugin ${PLUGIN} -o ${WORK}/job.ps ${args}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(FIND "${errors}" "psprint: " prefix)
  string(FIND "${errors}" "${message}" found)
  if(NOT status EQUAL expected OR prefix EQUAL -1 OR found EQUAL -1)
    message(FATAL_ERROR "psprint ${args}: status ${status} (expected ${expected}), message:\n${errors}"
                        "expected a message with: ${message}")
  endif()
  # A refused job writes nothing; the output is checked before the job.
  if(NOT expected EQUAL 0 AND EXISTS ${WORK}/job.ps)
    message(FATAL_ERROR "psprint ${args} failed and still wrote ${WORK}/job.ps")
  endif()
endforeach()

# The printer's name with a typo lists the printers, and asked again, it is
# still not there: the typo made nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/spooler
  ${PSPRINT} --plugin ${PLUGIN} --printer Ofice -o ${WORK}/job.ps RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors MATCHES "; its printers: \"Office\" \\(--create adds it\\)")
  message(FATAL_ERROR "the printer with a typo: status ${status}, message:\n${errors}")
endif()

# A setting of the plug-in selected by psprefs's names is the PPD's option.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WINSIM_SPOOLER_DIR
  ${PSPRINT} --plugin ${PLUGIN} --select StapleMode=2Staples --select InputSlot=Tray1 --select KVDuplex=LongEdge
  --list-options RESULT_VARIABLE status OUTPUT_VARIABLE list ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT list MATCHES "\n  \\* Tray-1\n" OR NOT list MATCHES "\n  \\* 2Staples\n"
   OR NOT list MATCHES "\n  \\* LongEdge\n")
  message(FATAL_ERROR "psprint --select with the record's names: status ${status}\n${errors}\n${list}")
endif()

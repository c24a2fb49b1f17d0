# psprefs then psprint, as two processes sharing the spooler's folder: the
# stapling chosen in the document settings is in the printed job.  Then
# psprefs's refusals: bad names and values fail with status 2 and write
# nothing.
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)

execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" --set StapleMode=2Staples
                        --save-devmode ${WORK}/staples.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE sent ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT sent MATCHES "(^|\n)KVStapleMode=2Staples\n")
  message(FATAL_ERROR "psprefs: status ${status}\n${errors}\n${sent}")
endif()
execute_process(COMMAND ${PSPRINT} --printer "TARQ End To End" --devmode ${WORK}/staples.devmode
                        -o ${WORK}/staples.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
file(READ ${WORK}/staples.ps job)
if(NOT status EQUAL 0 OR NOT job MATCHES "%%BeginFeature: \\*KVStapleMode 2Staples")
  message(FATAL_ERROR "psprint --devmode: status ${status}\n${errors}\nthe job does not staple")
endif()
execute_process(COMMAND ${PSPRINT} --printer "TARQ End To End" -o ${WORK}/plain.ps RESULT_VARIABLE status)
file(READ ${WORK}/plain.ps job)
if(NOT status EQUAL 0 OR job MATCHES "2Staples")
  message(FATAL_ERROR "a job without the DEVMODE staples")
endif()

set(cases
  "2|unknown field StapleMod|--set^StapleMod=2Staples"
  "2|field StapleMode has no value 3Staples|--set^StapleMode=3Staples"
  "2|--set takes FIELD=VALUE, not StapleMode|--set^StapleMode"
  "2|unknown option --staple|--staple"
  "1|no-such.devmode: |--devmode^${WORK}/no-such.devmode"
  "2|--advanced takes ITEM=VALUE with an item of the advanced page|--advanced^mirror=1"
  "2|--advanced collate takes on or off, not yes|--advanced^collate=yes"
  "2|--advanced copies takes a number from 0 to 65535, not 3x|--advanced^copies=3x"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 message)
  list(GET parts 2 args)
  string(REPLACE "^" ";" args "${args}")
  execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" --save-devmode ${WORK}/refused.devmode ${args}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(FIND "${errors}" "psprefs: " prefix)
  string(FIND "${errors}" "${message}" found)
  if(NOT status EQUAL expected OR prefix EQUAL -1 OR found EQUAL -1 OR EXISTS ${WORK}/refused.devmode)
    message(FATAL_ERROR "psprefs ${args}: status ${status} (expected ${expected}), message:\n${errors}"
                        "expected a message with: ${message}, and no DEVMODE written")
  endif()
endforeach()
execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "--save-devmode needs a file")
  message(FATAL_ERROR "psprefs without --save-devmode: status ${status}\n${errors}")
endif()

cmake_policy(SET CMP0007 NEW)
# psprefs then psprint, as two processes sharing the spooler's folder: the
# stapling chosen in the document settings is in the printed job.  Then
# psprefs's refusals: bad names and values fail with status 2 and write
# nothing.
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)

execute_process(COMMAND ${PSPREFS} --create --printer "TARQ End To End" --set StapleMode=2Staples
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
# With '-', or another name of standard output, the DEVMODE alone goes to
# standard output, the same bytes; its report goes to standard error.
file(SHA256 ${WORK}/staples.devmode saved)
foreach(output IN ITEMS - /dev/stdout)
  execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" --set StapleMode=2Staples --save-devmode ${output}
    RESULT_VARIABLE status OUTPUT_FILE ${WORK}/staples-out.devmode ERROR_VARIABLE errors)
  file(SHA256 ${WORK}/staples-out.devmode written)
  if(NOT status EQUAL 0 OR NOT saved STREQUAL written OR NOT errors MATCHES "(^|\n)KVStapleMode=2Staples\n")
    message(FATAL_ERROR "psprefs --save-devmode ${output}: status ${status}, standard output the DEVMODE alone: "
                        "${saved} ${written}; standard error:\n${errors}")
  endif()
endforeach()
execute_process(COMMAND ${PSPRINT} --printer "TARQ End To End" -o ${WORK}/plain.ps RESULT_VARIABLE status)
file(READ ${WORK}/plain.ps job)
if(NOT status EQUAL 0 OR job MATCHES "2Staples")
  message(FATAL_ERROR "a job without the DEVMODE staples")
endif()

set(cases
  "2|unknown setting StapleMod (--help lists the settings)|--set^StapleMod=2Staples"
  "2|KVStapleMode (StapleMode) has no value 3Staples|--set^StapleMode=3Staples"
  "2|its values: NonStaple 1Staple 1StapleLeft 1StapleRight 2Staples\n|--set^KVStapleMode=3Staples"
  "2|InputSlot has no value Tray-9|--set^InputSlot=Tray-9"
  "2|--set takes SETTING=VALUE, not StapleMode|--set^StapleMode"
  "2|unknown option --staple|--staple"
  "2|stray argument staples.devmode: psprefs takes options only|staples.devmode"
  "1|no-such.devmode: |--devmode^${WORK}/no-such.devmode"
  "2|the page shows copies, collate, truetype, option-flag, n-up-flag,|--advanced^mirror=1"
  "2|--advanced takes ITEM=VALUE with an item of the advanced page (--help lists them), not copies\n|--advanced^copies"
  "2|--advanced collate takes 0 off, 1 on, not yes|--advanced^collate=yes"
  "2|--advanced copies takes 1 to 9999, not 3x|--advanced^copies=3x"
  "2|--advanced copies takes 1 to 9999, not 40000|--advanced^copies=40000"
  "2|--advanced copies takes 1 to 9999, not 0|--advanced^copies=0"
  "2|--advanced scale takes 1 to 1000, not 0|--advanced^scale=0"
  "2|--advanced icm-method takes 0 none, 1 system, 2 driver, 3 device, not 99|--advanced^icm-method=99"
  "2|--advanced ps-level takes 2 to 3, not 1|--advanced^ps-level=1"
  "2|--advanced color takes 0 monochrome, 1 color, not grey|--advanced^color=grey"
  "2|--advanced option-list takes 0 to 5, not 6|--advanced^option-list=6"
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

# Changes that are made, each as one click: what the command says on
# standard error (each asked value that a later change's rules undid, in
# the PPD's names; nothing else, and nothing when the library refused) and
# a line of its standard output.  A case is "standard error|a line of
# standard output or none|arguments".
set(cases
  "psprefs: KVDuplex=LongEdge did not stay: the correction rules made it KVDuplex=ShortEdge\n|KVDuplex=ShortEdge|--set^Duplex=LongEdge^--set^Imposition=Booklet"
  "psprefs: KVImposition=Booklet did not stay: the correction rules made it KVImposition=Simple\n|KVDuplex=LongEdge|--set^Imposition=Booklet^--set^Duplex=LongEdge"
  "psprefs: KVStapleMode=2Staples did not stay: the correction rules made it KVStapleMode=NonStaple\n|KVFoldMode=Half|--set^StapleMode=2Staples^--set^FoldMode=Half"
  "psprefs: KVDuplex=Simplex did not stay: the correction rules made it KVDuplex=ShortEdge\n|KVImposition=Booklet|--set^Duplex=LongEdge^--set^KVDuplex=Simplex^--set^KVImposition=Booklet"
  "|KVStapleMode=2Staples|--set^KVStapleMode=2Staples"
  "|corrected KVBookletSplitting=Auto|--set^FoldMode=Half"
  "||--set^Duplex=LongEdge^--set^Imposition=Booklet^--refuse"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 line)
  list(GET parts 2 args)
  string(REPLACE "^" ";" args "${args}")
  execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" --save-devmode ${WORK}/made.devmode ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
  set(found 0)
  if(line)
    string(FIND "\n${report}" "\n${line}\n" found)
  endif()
  if(NOT status EQUAL 0 OR NOT errors STREQUAL expected OR found EQUAL -1 OR NOT EXISTS ${WORK}/made.devmode)
    message(FATAL_ERROR "psprefs ${args}: status ${status}, standard error:\n${errors}"
                        "expected:\n${expected}and a line ${line} in:\n${report}")
  endif()
  file(REMOVE ${WORK}/made.devmode)
endforeach()

# Every item the page shows, set at once, reaches the DEVMODE: its public
# part's fields, and bytes of the driver's private part behind it (at 220;
# two items are bits of its byte 4).  Each row is item|value|offset|the
# bytes there; the default DEVMODE has other bytes at each.
set(items
  "copies|9999|86|0f27"
  "collate|on|100|0100"
  "truetype|substitute|98|0300"
  "option-flag|0|225|20"
  "n-up-flag|3|344|03"
  "option-choice|3|348|03"
  "ps-level|2|360|02"
  "first-switch|0|224|06"
  "second-switch|0|224|06"
  "scale|1000|84|e803"
  "icm-method|driver|188|03000000"
  "icm-intent|3|192|04000000"
  "option-list|5|356|05"
  "color|monochrome|92|0100"
  "page-order|1|352|01"
)
execute_process(COMMAND ${PSPREFS} --help OUTPUT_VARIABLE help)
string(REGEX REPLACE ".*\nItems of the advanced page(.*)\nEnvironment.*" "\\1" listed "${help}")
string(REGEX MATCHALL "\n  [^:\n]+" shown "${listed}")
list(TRANSFORM shown REPLACE "^\n  " "")
set(arguments)
set(tested)
foreach(row IN LISTS items)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 item)
  list(GET row 1 value)
  list(APPEND arguments --advanced ${item}=${value})
  list(APPEND tested ${item})
endforeach()
if(NOT shown STREQUAL tested)
  message(FATAL_ERROR "the page shows the items ${shown}; the test sets ${tested}")
endif()
execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" --save-devmode ${WORK}/default.devmode
  RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" --save-devmode ${WORK}/advanced.devmode ${arguments}
  RESULT_VARIABLE status2 ERROR_VARIABLE errors2)
if(NOT status EQUAL 0 OR NOT status2 EQUAL 0)
  message(FATAL_ERROR "psprefs --advanced: status ${status}, ${status2}\n${errors}${errors2}")
endif()
foreach(row IN LISTS items)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 item)
  list(GET row 2 offset)
  list(GET row 3 expected)
  string(LENGTH "${expected}" digits)
  math(EXPR length "${digits} / 2")
  file(READ ${WORK}/advanced.devmode set OFFSET ${offset} LIMIT ${length} HEX)
  file(READ ${WORK}/default.devmode unset OFFSET ${offset} LIMIT ${length} HEX)
  if(NOT set STREQUAL expected OR unset STREQUAL expected)
    message(FATAL_ERROR "--advanced ${item}: ${set} at ${offset} (by default ${unset}), expected ${expected}")
  endif()
endforeach()

# A spooler folder that is not there: the words psprint gives.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/no-spooler
  ${PSPREFS} --printer "TARQ End To End" --save-devmode ${WORK}/refused.devmode
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR EXISTS ${WORK}/no-spooler OR NOT errors STREQUAL
   "psprefs: the spooler folder ${WORK}/no-spooler (WINSIM_SPOOLER_DIR): The system cannot find the path specified. (error 3)\n")
  message(FATAL_ERROR "psprefs with a missing spooler folder: status ${status}\n${errors}")
endif()
execute_process(COMMAND ${PSPREFS} --printer "TARQ End To End" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "--save-devmode needs a file")
  message(FATAL_ERROR "psprefs without --save-devmode: status ${status}\n${errors}")
endif()

# A name the spooler does not have adds no printer without --create: the
# words psprint gives, listing the spooler's printers.
execute_process(COMMAND ${PSPREFS} --printer "TARQ End To Ed" --save-devmode ${WORK}/mistyped.devmode
  RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND ${PSPRINT} --printer "TARQ End To Ed" -o ${WORK}/mistyped.ps
  RESULT_VARIABLE printed ERROR_VARIABLE printErrors)
set(said "the spooler in ${WORK}/spooler has no printer \"TARQ End To Ed\"; its printers: \"TARQ End To End\" \
(--create adds it)\n")
if(NOT status EQUAL 1 OR EXISTS ${WORK}/mistyped.devmode OR NOT errors STREQUAL "psprefs: ${said}" OR
   NOT printed EQUAL 1 OR NOT printErrors STREQUAL "psprint: ${said}")
  message(FATAL_ERROR "a mistyped printer: psprefs status ${status}, psprint ${printed}\n${errors}${printErrors}")
endif()

cmake_policy(SET CMP0007 NEW)
# What psprefs and psprint print they take back: every FEATURE=OPTION of
# psprefs's lines of the options sent and of psprint --list-options is
# taken by psprefs --set and by psprint --select, all of them in one run of
# each, except the pairs marked as the job's PPD pair, not a setting, which
# psprint --select takes and psprefs --set refuses, saying so.  Both
# commands mark the same features.  A value that sends the job no PPD pair
# is kept and said on standard error, in the same line by both.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
set(mark " (the job's PPD pair, not a setting)")

execute_process(COMMAND ${PSPREFS} --create --printer Back --save-devmode ${WORK}/default.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
execute_process(COMMAND ${PSPRINT} --printer Back --list-options
  RESULT_VARIABLE listStatus OUTPUT_VARIABLE list ERROR_VARIABLE listErrors)
if(NOT status EQUAL 0 OR NOT listStatus EQUAL 0)
  message(FATAL_ERROR "psprefs: status ${status}\n${errors}psprint --list-options: status ${listStatus}\n${listErrors}")
endif()

# The pairs each command printed, the settings and the marked ones apart.
set(settings "")
set(marked "")
set(markedInReport "")
string(REGEX MATCHALL "[^\n]+" lines "${report}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ =]+=[^ ]+)(.*)$")
    set(pair ${CMAKE_MATCH_1})
    set(pairMark "${CMAKE_MATCH_2}")
    if(pairMark STREQUAL mark)
      list(APPEND marked ${pair})
      string(REGEX REPLACE "=.*" "" feature "${pair}")
      list(APPEND markedInReport ${feature})
    elseif(pairMark STREQUAL "")
      list(APPEND settings ${pair})
    else()
      message(FATAL_ERROR "psprefs printed a pair with another mark: ${line}")
    endif()
  endif()
endforeach()
set(markedInList "")
string(REGEX MATCHALL "[^\n]+" lines "${list}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ :]+)( \\([^)]*\\))?: [A-Za-z]+(, JCL)?(.*)$")
    set(feature ${CMAKE_MATCH_1})
    set(featureMark "${CMAKE_MATCH_4}")
    if(featureMark STREQUAL mark)
      list(APPEND markedInList ${feature})
    endif()
  elseif(line MATCHES "^  [* ] ([^ ]+)( \\([^)]*\\))?(.*)$")
    set(optionMark "${CMAKE_MATCH_3}")
    if(featureMark STREQUAL mark OR optionMark STREQUAL mark)
      list(APPEND marked ${feature}=${CMAKE_MATCH_1})
    else()
      list(APPEND settings ${feature}=${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
list(LENGTH settings count)
if(count LESS 400 OR NOT marked)
  message(FATAL_ERROR "only ${count} settings and the marked pairs ${marked} in\n${report}\n${list}")
endif()
foreach(feature IN LISTS markedInReport)
  list(FIND markedInList ${feature} at)
  if(at EQUAL -1)
    message(FATAL_ERROR "psprefs marks ${feature}, which psprint --list-options does not mark")
  endif()
endforeach()

# Every setting taken by both, every marked pair by psprint --select.
set(changes "")
set(selections "")
foreach(pair IN LISTS settings)
  list(APPEND changes --set ${pair})
  list(APPEND selections --select ${pair})
endforeach()
foreach(pair IN LISTS marked)
  list(APPEND selections --select ${pair})
endforeach()
execute_process(COMMAND ${PSPREFS} --printer Back ${changes} --save-devmode ${WORK}/all.devmode
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprefs --set with the ${count} settings the commands print: status ${status}\n${errors}")
endif()
execute_process(COMMAND ${PSPRINT} --printer Back ${selections} -o ${WORK}/all.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --select with every pair the commands print: status ${status}\n${errors}")
endif()
list(GET marked 0 pair)
string(REGEX REPLACE "=.*" "" feature "${pair}")
execute_process(COMMAND ${PSPREFS} --printer Back --set ${pair} --save-devmode ${WORK}/marked.devmode
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "^psprefs: ${feature} is the job's PPD feature, not a setting \\(--help")
  message(FATAL_ERROR "psprefs --set ${pair}: status ${status}\n${errors}")
endif()

# A value that sends no PPD pair: "the command|its arguments|the line".
set(cases
  "${PSPREFS}|--set^MediaType=LPaperMatted^--save-devmode^${WORK}/matted.devmode|MediaType=LPaperMatted is kept, and sends no KVMediaType to the job: the driver's KVMediaType stays as it was"
  "${PSPRINT}|--select^KVMediaType=LPaperMatted^-o^/dev/null|MediaType=LPaperMatted is kept, and sends no KVMediaType to the job: the driver's KVMediaType stays as it was"
  "${PSPREFS}|--set^KVContentPaperType=LPaperMatted^--save-devmode^${WORK}/matted.devmode|ContentPaperType=LPaperMatted is kept, and sends no KVContentPaperType to the job: the driver's KVContentPaperType stays as it was"
  "${PSPRINT}|--select^ContentPaperType=LPaperMatted^-o^/dev/null|ContentPaperType=LPaperMatted is kept, and sends no KVContentPaperType to the job: the driver's KVContentPaperType stays as it was"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 command)
  list(GET parts 1 args)
  list(GET parts 2 said)
  string(REPLACE "^" ";" args "${args}")
  get_filename_component(program ${command} NAME)
  execute_process(COMMAND ${command} --printer Back ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "${program}: ${said}\n")
    message(FATAL_ERROR "${program} ${args}: status ${status}, standard error:\n${errors}expected:\n${program}: ${said}")
  endif()
endforeach()

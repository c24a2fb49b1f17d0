cmake_policy(SET CMP0007 NEW)
# psprint --select takes every setting and value that psprefs --help lists,
# under each of their names, and means by it what psprefs --set means: the
# same settings, with the same correction rules and the same words for an
# asked value that a later one undid, and the same job: the driver's
# options follow the plug-in's settings as they do when psprefs's page
# applies them.  Every listed value's job is compared, by SHARDS tests
# (SHARD 0 to SHARDS - 1) that each take every SHARDS-th value, so that
# they run side by side; shard 0 also runs the rest.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
# Some 1,800 runs of the commands, each a moment of the job's code after the
# sanitizer's start: its leak check at the end would be a fifth of this
# test's time.  The other command tests run the same code with the check,
# and the rules' tests every value's setter.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
execute_process(COMMAND ${PSPREFS} --help OUTPUT_VARIABLE help)
string(REGEX MATCH "\nSettings for --set[^\n]*\n(  [^\n]*\n)+" listed "${help}")
string(REGEX MATCHALL "\n  [^\n]+" lines "${listed}")
set(selections "")
set(pairs 0)
set(values_by_record_name "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^\n  ([^ :]+)( \\(([^)]+)\\))?: (.*)$" matched "${line}")
  set(names ${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
  set(listed_values "${CMAKE_MATCH_4}")
  list(GET names -1 record_name)
  # "Tray-1 (Tray1)": the PPD's name, then the record's.
  string(REGEX REPLACE "[^ ]+ \\(([^)]+)\\)" "\\1" record_values "${listed_values}")
  string(REGEX REPLACE "[()]" "" values "${listed_values}")
  separate_arguments(values UNIX_COMMAND "${values}")
  separate_arguments(record_values UNIX_COMMAND "${record_values}")
  foreach(name IN LISTS names)
    foreach(value IN LISTS values)
      list(APPEND selections --select ${name}=${value})
      math(EXPR pairs "${pairs} + 1")
    endforeach()
  endforeach()
  foreach(value IN LISTS record_values)
    list(APPEND values_by_record_name ${record_name}=${value})
  endforeach()
endforeach()
if(pairs LESS 500)
  message(FATAL_ERROR "psprefs --help lists only ${pairs} pairs:\n${help}")
endif()

# One printer for the job comparisons, whose data holds psprefs's probe
# for both roads alike.
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
execute_process(COMMAND ${PSPREFS} --create --printer Jobs --save-devmode ${WORK}/jobs.devmode
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprefs --create: status ${status}\n${errors}")
endif()
# The job of psprint --select with the pairs, and of psprefs --set with them
# (one change each: in one run, or with `steps` in a run each from the
# DEVMODE the one before saved) printed with psprint --devmode, must be the
# same; the psprint --select job is `job`.
function(compare_jobs name steps)
  set(selections "")
  set(changes "")
  foreach(pair IN LISTS ARGN)
    list(APPEND selections --select ${pair})
    list(APPEND changes --set ${pair})
  endforeach()
  # The psprefs runs, "^" between a run's arguments.
  if(steps)
    set(runs ${ARGN})
    list(TRANSFORM runs PREPEND "--set^")
  else()
    list(JOIN changes "^" runs)
  endif()
  set(devmode "")
  set(step 0)
  foreach(change IN LISTS runs)
    string(REPLACE "^" ";" change "${change}")
    set(saved ${WORK}/${name}.${step}.devmode)
    execute_process(COMMAND ${PSPREFS} --printer Jobs ${devmode} ${change} --save-devmode ${saved}
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "psprefs ${devmode} ${change}: status ${status}\n${errors}")
    endif()
    set(devmode --devmode ${saved})
    math(EXPR step "${step} + 1")
  endforeach()
  execute_process(COMMAND ${PSPRINT} --printer Jobs ${devmode} -o ${WORK}/${name}.prefs.ps
    RESULT_VARIABLE prefsStatus ERROR_VARIABLE prefsErrors)
  execute_process(COMMAND ${PSPRINT} --printer Jobs ${selections} -o ${WORK}/${name}.select.ps
    RESULT_VARIABLE printStatus ERROR_VARIABLE printErrors)
  if(NOT prefsStatus EQUAL 0 OR NOT printStatus EQUAL 0)
    message(FATAL_ERROR "${ARGN}: psprint status ${prefsStatus} and ${printStatus}\n${prefsErrors}${printErrors}")
  endif()
  file(READ ${WORK}/${name}.prefs.ps prefsJob)
  file(READ ${WORK}/${name}.select.ps printJob)
  if(NOT prefsJob STREQUAL printJob)
    execute_process(COMMAND diff ${WORK}/${name}.prefs.ps ${WORK}/${name}.select.ps OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${ARGN}: psprint --select prints another job than psprefs --set, then psprint "
                        "--devmode (<):\n${difference}")
  endif()
  set(job "${printJob}" PARENT_SCOPE)
endfunction()

set(index 0)
foreach(pair IN LISTS values_by_record_name)
  math(EXPR mine "${index} % ${SHARDS}")
  math(EXPR index "${index} + 1")
  if(mine EQUAL SHARD)
    string(MAKE_C_IDENTIFIER "${pair}" name)
    compare_jobs(${name} OFF ${pair})
  endif()
endforeach()
if(NOT SHARD EQUAL 0)
  return()
endif()

# A value the PPD names otherwise is printed as the PPD names it.
foreach(case IN ITEMS "StapleMode=1Staple|KVStapleMode 1StapleLeft" "PunchMode=3Holes|KVPunchMode 3-4Holes")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 pair)
  list(GET parts 1 feature)
  string(MAKE_C_IDENTIFIER "${pair}" name)
  compare_jobs(${name} OFF ${pair})
  if(NOT job MATCHES "%%BeginFeature: \\*${feature}\r?\n")
    message(FATAL_ERROR "--select ${pair} does not print ${feature}")
  endif()
endforeach()

# Each change sees the value it replaces: one staple after a corner staple
# keeps its side; a finishing side moved to the top takes the corner of the
# side it had.  A case is "the job's finishing side|its staple|the pairs",
# "^" between the pairs; psprefs makes them in one run and in a run each.
set(cases
  "Right|1StapleRight|StapleMode=1StapleRight^StapleMode=1Staple"
  "Left|1StapleLeft|StapleMode=1StapleLeft^StapleMode=1Staple"
  "Top|1StapleRight|FinishSide=Right^StapleMode=1Staple^FinishSide=Top"
  "Top|1StapleLeft|FinishSide=Left^StapleMode=1Staple^FinishSide=Top")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 side)
  list(GET parts 1 staple)
  list(GET parts 2 pairs)
  string(REPLACE "^" ";" pairs "${pairs}")
  string(MAKE_C_IDENTIFIER "${pairs}" name)
  foreach(steps IN ITEMS OFF ON)
    compare_jobs(${name}_${steps} ${steps} ${pairs})
    if(NOT job MATCHES "%%BeginFeature: \\*KVFinishSide ${side}\r?\n" OR
       NOT job MATCHES "%%BeginFeature: \\*KVStapleMode ${staple}\r?\n")
      message(FATAL_ERROR "${pairs}: the job does not finish on the side ${side} with ${staple}")
    endif()
  endforeach()
endforeach()
unset(ENV{WINSIM_SPOOLER_DIR})

execute_process(COMMAND ${PSPRINT} ${selections} -o ${WORK}/all.ps RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR errors MATCHES "has no")
  message(FATAL_ERROR "psprint --select with the ${pairs} pairs psprefs lists: status ${status}\n${errors}")
endif()

# The plug-in's settings record of a saved DEVMODE, as psprefs saves it
# again (so that both are saved alike), in hex.
function(record devmode out)
  execute_process(COMMAND ${PSPREFS} --printer Names --devmode ${devmode} --save-devmode ${devmode}.again
    RESULT_VARIABLE status OUTPUT_QUIET)
  file(READ ${devmode}.again hex HEX)
  string(FIND "${hex}" "5154564b" signature)
  if(NOT status EQUAL 0 OR signature LESS 0)
    message(FATAL_ERROR "${devmode}: psprefs status ${status}, or no plug-in part")
  endif()
  math(EXPR record "${signature} + 36")
  string(SUBSTRING "${hex}" ${record} -1 recordHex)
  set(${out} "${recordHex}" PARENT_SCOPE)
endfunction()

# A case is "what psprefs says on standard error|the pairs", "^" between the
# pairs.
set(cases
  "|PunchMode=3Holes"
  "|StapleMode=1Staple"
  "|InputSlot=Auto"
  "|KVStapleMode=2Staples^InputSlot=Tray-1"
  "KVImposition=Booklet did not stay: the correction rules made it KVImposition=Simple\n|KVImposition=Booklet^StapleMode=1StapleLeft")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 said)
  list(GET parts 1 pairs)
  string(REPLACE "^" ";" pairs "${pairs}")
  string(MAKE_C_IDENTIFIER "${pairs}" name)
  set(printArgs "")
  set(prefsArgs "")
  foreach(pair IN LISTS pairs)
    list(APPEND printArgs --select ${pair})
    list(APPEND prefsArgs --set ${pair})
  endforeach()
  execute_process(COMMAND ${PSPRINT} --printer Names ${printArgs} --save-devmode ${WORK}/${name}.print -o /dev/null
    RESULT_VARIABLE printStatus ERROR_VARIABLE printSaid)
  execute_process(COMMAND ${PSPREFS} --printer Names ${prefsArgs} --save-devmode ${WORK}/${name}.prefs
    RESULT_VARIABLE prefsStatus OUTPUT_QUIET ERROR_VARIABLE prefsSaid)
  if(NOT printStatus EQUAL 0 OR NOT prefsStatus EQUAL 0)
    message(FATAL_ERROR "${pairs}: psprint status ${printStatus}, psprefs ${prefsStatus}\n${printSaid}${prefsSaid}")
  endif()
  set(expected "")
  if(said)
    set(expected "psprint: ${said}")
  endif()
  string(REPLACE "psprefs: " "psprint: " prefsSaidAsPsprint "${prefsSaid}")
  if(NOT printSaid STREQUAL expected OR NOT prefsSaidAsPsprint STREQUAL expected)
    message(FATAL_ERROR "${pairs}: psprint said\n${printSaid}psprefs said\n${prefsSaid}expected\n${expected}")
  endif()
  record(${WORK}/${name}.print printed)
  record(${WORK}/${name}.prefs preferred)
  if(NOT printed STREQUAL preferred)
    message(FATAL_ERROR "${pairs}: psprint --select and psprefs --set make other settings")
  endif()
endforeach()

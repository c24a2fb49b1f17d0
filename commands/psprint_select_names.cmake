cmake_policy(SET CMP0007 NEW)
# psprint --select takes every setting and value that psprefs --help lists,
# under each of their names, and means by it what psprefs --set means: the
# same settings, with the same correction rules and the same words for an
# asked value that a later one undid.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PSPREFS} --help OUTPUT_VARIABLE help)
string(REGEX MATCH "\nSettings for --set[^\n]*\n(  [^\n]*\n)+" listed "${help}")
string(REGEX MATCHALL "\n  [^\n]+" lines "${listed}")
set(selections "")
set(pairs 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^\n  ([^ :]+)( \\(([^)]+)\\))?: (.*)$" matched "${line}")
  set(names ${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
  string(REGEX REPLACE "[()]" "" values "${CMAKE_MATCH_4}")
  separate_arguments(values UNIX_COMMAND "${values}")
  foreach(name IN LISTS names)
    foreach(value IN LISTS values)
      list(APPEND selections --select ${name}=${value})
      math(EXPR pairs "${pairs} + 1")
    endforeach()
  endforeach()
endforeach()
if(pairs LESS 500)
  message(FATAL_ERROR "psprefs --help lists only ${pairs} pairs:\n${help}")
endif()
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

cmake_policy(SET CMP0007 NEW)
# psprint refuses a saved DEVMODE and a job that go to one place, however
# the place is named, before it writes anything: status 2, a message that
# names both options, nothing on standard output, no file made and a file
# that was there unchanged.  A case is "--save-devmode's value|-o's
# value|the place's words", run in WORK; a DEVMODE and a job that go to the
# null device, which keeps nothing, are two places.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder)
file(WRITE ${WORK}/kept "kept")
file(CREATE_LINK kept ${WORK}/link SYMBOLIC)
file(CREATE_LINK new ${WORK}/dangling SYMBOLIC)
file(GLOB before LIST_DIRECTORIES true ${WORK}/*)

set(standardOutput ", standard output")
set(cases
  "-|-|${standardOutput}"
  "/dev/stdout|-|${standardOutput}"
  "-|/dev/stdout|${standardOutput}"
  "new|new|"
  "./new|${WORK}/folder/../new|"
  "dangling|new|"
  "kept|kept|"
  "link|kept|"
  "${WORK}/kept|./link|"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 saved)
  list(GET parts 1 output)
  list(GET parts 2 place)
  execute_process(COMMAND ${PSPRINT} --save-devmode ${saved} -o ${output} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE written ERROR_VARIABLE errors)
  string(CONCAT said "psprint: --save-devmode ${saved} and -o ${output} go to one place${place}: the DEVMODE and "
                     "the job each need their own\nusage: psprint ")
  string(FIND "${errors}" "${said}" at)
  file(GLOB after LIST_DIRECTORIES true ${WORK}/*)
  file(READ ${WORK}/kept kept)
  if(NOT status EQUAL 2 OR NOT at EQUAL 0 OR NOT written STREQUAL "" OR NOT after STREQUAL before
     OR NOT kept STREQUAL "kept")
    message(FATAL_ERROR "psprint --save-devmode ${saved} -o ${output}: status ${status}, standard error:\n"
                        "${errors}expected it to begin with:\n${said}\nstandard output ${written}\n"
                        "files ${after} (before ${before}); kept holds ${kept}")
  endif()
endforeach()

# Two places: the DEVMODE in a file, the job on standard output; both to the
# null device.
execute_process(COMMAND ${PSPRINT} --save-devmode saved.devmode WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE job ERROR_VARIABLE errors)
file(SIZE ${WORK}/saved.devmode size)
if(NOT status EQUAL 0 OR NOT job MATCHES "^%!PS-Adobe" OR size LESS 220)
  message(FATAL_ERROR "psprint --save-devmode saved.devmode: status ${status}\n${errors}DEVMODE of ${size} bytes")
endif()
execute_process(COMMAND ${PSPRINT} --save-devmode /dev/null -o /dev/null RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --save-devmode /dev/null -o /dev/null: status ${status}\n${errors}")
endif()

# With --list-options, the DEVMODE saved is the one listed: a later list
# from it has the same current options.
execute_process(COMMAND ${PSPRINT} --select PageSize=A3 --list-options --save-devmode listed.devmode -o listed.txt
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
execute_process(COMMAND ${PSPRINT} --devmode listed.devmode --list-options WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE again OUTPUT_VARIABLE relisted ERROR_VARIABLE errors2)
file(READ ${WORK}/listed.txt listed)
if(NOT status EQUAL 0 OR NOT again EQUAL 0 OR NOT listed MATCHES "\n  \\* A3 " OR NOT relisted STREQUAL listed)
  message(FATAL_ERROR "psprint --list-options --save-devmode: status ${status}, then ${again}\n${errors}${errors2}"
                      "listed:\n${listed}\nfrom the saved DEVMODE:\n${relisted}")
endif()

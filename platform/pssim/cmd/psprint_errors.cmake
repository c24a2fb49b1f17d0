# psprint's refusals: each case runs psprint and expects a failure status and
# a message that says what is wrong.  A case is "status|message|arguments",
# the arguments separated by "^".
set(ENV{WINSIM_SPOOLER_DIR} "")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/short.devmode "0123456789")

set(cases
  "2|unknown option --colour|--colour^red"
  "2|--pages needs a value|--pages"
  "2|--pages takes a number from 0 to 10000, not 12x|--pages^12x"
  "2|--pages takes a number from 0 to 10000, not 10001|--pages^10001"
  "2|--select takes FEATURE=OPTION, not KVStapleMode|--select^KVStapleMode"
  "1|no-such.ppd|--ppd^${WORK}/no-such.ppd"
  "1|no-such.devmode: cannot be read|--devmode^${WORK}/no-such.devmode"
  "1|short.devmode: the DEVMODE is shorter than its fixed fields|--devmode^${WORK}/short.devmode"
  "1|has no feature KVNothing|--select^KVNothing=On"
  "1|feature KVStapleMode has no option 3Staples|--select^KVStapleMode=3Staples"
  "1|cannot load|--plugin^${WORK}/no-such.dll"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 message)
  list(GET parts 2 args)
  string(REPLACE "^" ";" args "${args}")
  execute_process(COMMAND ${PSPRINT} --plugin ${PLUGIN} -o ${WORK}/job.ps ${args}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(FIND "${errors}" "psprint: " prefix)
  string(FIND "${errors}" "${message}" found)
  if(NOT status EQUAL expected OR prefix EQUAL -1 OR found EQUAL -1)
    message(FATAL_ERROR "psprint ${args}: status ${status} (expected ${expected}), message:\n${errors}"
                        "expected a message with: ${message}")
  endif()
endforeach()

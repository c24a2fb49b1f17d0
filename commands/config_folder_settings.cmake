cmake_policy(SET CMP0007 NEW)
# The user's configuration folder is the concern only of a program that
# keeps profile values there: the commands start however HOME,
# XDG_CONFIG_HOME and WINSIM_CONFIG_DIR spell it, while quillan refuses,
# with 2 before its first page, a folder a Windows path cannot carry or that
# is no folder, saying which setting chooses another.  An empty
# XDG_CONFIG_HOME is none.  A profile value quillan cannot write is said
# once, and the wizard still finishes.  Takes PSPRINT, PSPREFS, SPOOLCTL,
# QUILLAN, INF (the driver disk's), SCRIPT (a road to Finish) and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spool ${WORK}/Windows/System32 ${WORK}/home)
file(WRITE ${WORK}/file "not a folder")
file(REAL_PATH ${WORK} REAL)

# The machine of every run, whatever the test was started with.
set(machine --unset=WINSIM_CONFIG_DIR --unset=XDG_CONFIG_HOME HOME=${WORK}/home WINSIM_NETWORK=none
            WINSIM_WINDOWS_DIR=${WORK}/Windows WINSIM_SPOOLER_DIR=${WORK}/spool)
set(other " (set WINSIM_CONFIG_DIR to choose another folder)")
set(colon "cannot be a Windows path: Windows takes no \":\" in a name")
set(no_folder "The directory name is invalid. (error 267)")
# SETTINGS|WHAT QUILLAN SAYS, the settings apart by ",".
foreach(case IN ITEMS
    "HOME=${WORK}/a:b|HOME: the folder ${REAL}/a:b/.config ${colon}${other}"
    "XDG_CONFIG_HOME=,HOME=${WORK}/a:b|HOME: the folder ${REAL}/a:b/.config ${colon}${other}"
    "XDG_CONFIG_HOME=${WORK}/c:|XDG_CONFIG_HOME: the folder ${REAL}/c: ${colon}${other}"
    "XDG_CONFIG_HOME=${WORK}/file|the configuration folder ${REAL}/file (XDG_CONFIG_HOME): ${no_folder}${other}"
    "WINSIM_CONFIG_DIR=${WORK}/file|the configuration folder ${REAL}/file (WINSIM_CONFIG_DIR): ${no_folder}"
    "WINSIM_CONFIG_DIR=${WORK}/c:,HOME=${WORK}/a:b|WINSIM_CONFIG_DIR: the folder ${REAL}/c: ${colon}"
    "WINSIM_CONFIG_DIR=|WINSIM_CONFIG_DIR is \"\": it takes a folder")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 settings)
  list(GET case 1 message)
  string(REPLACE "," ";" settings "${settings}")
  # spoolctl with each spelling; psprint and psprefs share its check, shown
  # by the first and the file.
  set(commands "${SPOOLCTL}|printers")
  if(settings MATCHES "^(HOME=[^;]*a:b|WINSIM_CONFIG_DIR=.*/file)$")
    list(APPEND commands "${PSPRINT}|--create|--printer|Office|-o|${WORK}/job.ps"
                         "${PSPREFS}|--create|--printer|Office|--save-devmode|${WORK}/saved.devmode")
  endif()
  foreach(command IN LISTS commands)
    string(REPLACE "|" ";" command "${command}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${machine} ${settings} ${command}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    list(GET command 0 program)
    get_filename_component(program "${program}" NAME)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${settings} ${program}: status ${status}, said:\n${errors}${output}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${machine} ${settings} ${QUILLAN} ${INF}
    INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 2 OR NOT errors STREQUAL "quillan: ${message}\n" OR NOT output STREQUAL "")
    message(FATAL_ERROR "${settings} quillan: status ${status}, not 2, said:\n${errors}${output}\n"
                        "--- not: quillan: ${message}")
  endif()
endforeach()

# A profile file that cannot be written (a folder under its name, which an
# administrator cannot write either): said once, naming the file and why;
# the wizard finishes all the same.
file(MAKE_DIRECTORY ${WORK}/config/KOVEN/Quillan.ini)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${machine} WINSIM_CONFIG_DIR=${WORK}/config
                        ${QUILLAN} --script ${SCRIPT} ${INF}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(CONCAT said "profile values cannot be written to ${REAL}/config/KOVEN/Quillan.ini: Access is denied. "
                   "(error 5); they are not kept\n")
if(NOT status EQUAL 0 OR NOT errors STREQUAL said)
  message(FATAL_ERROR "an unwritable profile: status ${status}, not 0, said:\n${errors}\n--- not:\n${said}")
endif()

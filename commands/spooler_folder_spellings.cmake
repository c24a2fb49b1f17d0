cmake_policy(SET CMP0007 NEW)
# One spooler folder however WINSIM_SPOOLER_DIR spells it: relative, with a
# closing "/", with "." or ".." inside, through links.  Each spelling
# installs the driver and prints; a printer added under one spelling prints
# under the others, the same job, and the commands name the folder as one
# absolute path, the one the links lead to.  A folder name a Windows path
# cannot carry, or too long, is refused before anything is written.  A
# spooler folder copied elsewhere keeps driver records of the old folder:
# the message names what is missing, never an empty file name.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/relative ${WORK}/slash ${WORK}/dot ${WORK}/shared)
# The commands name folders as the system resolves them.
file(REAL_PATH ${WORK} REAL)

# Runs a command in ${here} (${WORK} unless set) with that spelling; its
# status must be `expected`.
function(run spelling expected)
  if(NOT here)
    set(here ${WORK})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${spelling} ${ARGN}
    WORKING_DIRECTORY ${here} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling} ${ARGN} in ${here}: status ${status} (not ${expected})\n${errors}")
  endif()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

foreach(spelling IN ITEMS relative ${WORK}/slash/ ${WORK}/./dot ${WORK}/shared/../dot/./)
  string(MAKE_C_IDENTIFIER "${spelling}" name)
  run(${spelling} 0 ${PSPRINT} --create --printer Office -o ${WORK}/${name}.ps)
  run(${spelling} 0 ${PSPREFS} --create --printer Hall --set StapleMode=2Staples --save-devmode ${WORK}/${name}.devmode)
  run(${spelling} 0 ${PSPRINT} --printer Hall --devmode ${WORK}/${name}.devmode -o ${WORK}/${name}-hall.ps)
  file(READ ${WORK}/${name}-hall.ps job)
  if(NOT job MATCHES "%%BeginFeature: \\*KVStapleMode 2Staples")
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling}: the job does not staple")
  endif()
endforeach()

# Added under the absolute spelling, printed under the others.
run(${WORK}/shared 0 ${PSPRINT} --create --printer Office -o ${WORK}/absolute.ps)
if(NOT errors MATCHES "to the spooler in ${REAL}/shared, installing")
  message(FATAL_ERROR "psprint names the spooler folder otherwise:\n${errors}")
endif()
file(READ ${WORK}/absolute.ps absolute)
foreach(spelling IN ITEMS shared shared/ ./shared/. ${WORK}/relative/../shared ${WORK}//shared//)
  string(MAKE_C_IDENTIFIER "${spelling}" name)
  run(${spelling} 0 ${PSPRINT} --printer Office -o ${WORK}/again-${name}.ps)
  file(READ ${WORK}/again-${name}.ps again)
  if(NOT again STREQUAL absolute)
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling} prints another job than ${WORK}/shared")
  endif()
  run(${spelling} 0 ${SPOOLCTL} printers)
  if(NOT errors STREQUAL "spoolctl: the spooler in ${REAL}/shared (WINSIM_SPOOLER_DIR)\n")
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling}: spoolctl names the folder otherwise:\n${errors}")
  endif()
endforeach()
run(shared/ 1 ${PSPRINT} --printer Ofice -o ${WORK}/mistyped.ps)
if(NOT errors MATCHES "^psprint: the spooler in ${REAL}/shared has no printer \"Ofice\"")
  message(FATAL_ERROR "a mistyped printer under a relative spelling:\n${errors}")
endif()

# Through links: a linked folder; a current folder reached through a link,
# where a relative name starts from the folder itself and the shell's $PWD
# spells it with the link; a link and then "..", which goes up from where
# the link leads (up/../shared is elsewhere/shared, not ${WORK}/shared).
file(CREATE_LINK shared ${WORK}/shared-link SYMBOLIC)
file(CREATE_LINK ${WORK} ${WORK}/linked SYMBOLIC)
file(MAKE_DIRECTORY ${WORK}/elsewhere/sub ${WORK}/elsewhere/shared)
file(CREATE_LINK elsewhere/sub ${WORK}/up SYMBOLIC)
foreach(spelling IN ITEMS ${WORK}/shared-link/ linked/shared-link/../shared)
  string(MAKE_C_IDENTIFIER "${spelling}" name)
  run(${spelling} 0 ${PSPRINT} --printer Office -o ${WORK}/linked-${name}.ps)
  file(READ ${WORK}/linked-${name}.ps again)
  if(NOT again STREQUAL absolute)
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling} prints another job than ${WORK}/shared")
  endif()
endforeach()
set(here ${WORK}/linked)
file(MAKE_DIRECTORY ${WORK}/via-link ${WORK}/via-pwd)
run(via-link 0 ${PSPRINT} --create --printer Office -o ${WORK}/via-link.ps)
run(${WORK}/linked/via-link 0 ${PSPREFS} --printer Office --save-devmode ${WORK}/via-link.devmode)
run(${WORK}/linked/via-pwd 0 ${PSPREFS} --create --printer Hall --save-devmode ${WORK}/via-pwd.devmode)
run(via-pwd 0 ${PSPRINT} --printer Hall -o ${WORK}/via-pwd.ps)
unset(here)
run(${WORK}/elsewhere/shared 0 ${PSPRINT} --create --printer Hall -o ${WORK}/elsewhere.ps)
run(up/../shared 0 ${PSPRINT} --printer Hall -o ${WORK}/up.ps)
run(up/../shared 0 ${SPOOLCTL} printers)
if(NOT errors STREQUAL "spoolctl: the spooler in ${REAL}/elsewhere/shared (WINSIM_SPOOLER_DIR)\n")
  message(FATAL_ERROR "WINSIM_SPOOLER_DIR=up/../shared: spoolctl names the folder otherwise:\n${errors}")
endif()

# Names a Windows path cannot carry, and a name too long for the paths the
# system makes in the folder: refused, naming the setting, the folder and
# why, before anything is written (the backslash would put the driver's
# files into back/slash/drivers, s\..\elsewhere into elsewhere/drivers).
# The folders are made with mkdir: CMake's own calls take a backslash for
# a separator.
string(REPEAT x 140 long)
set(made)
foreach(case IN ITEMS "back\\slash|\\" "s\\..\\elsewhere|\\" "a:b|:" "what?|?" "${long}|")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 folder)
  list(GET case 1 character)
  execute_process(COMMAND mkdir -p "${WORK}/refused/${folder}" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND made "${WORK}/refused/${folder}")
  if(character STREQUAL "")
    string(LENGTH "${REAL}/refused/${folder}" length)
    set(why "is too long: ${length} characters as a Windows path, at most 164")
  else()
    set(why "cannot be a Windows path: Windows takes no \"${character}\" in a name")
  endif()
  # Each name with psprint; the others share its check, shown by one.
  set(commands "${PSPRINT}|--create|--printer|Office|-o|${WORK}/refused.ps")
  if(folder STREQUAL "back\\slash")
    list(APPEND commands "${PSPREFS}|--create|--printer|Office|--save-devmode|${WORK}/refused.devmode"
                         "${SPOOLCTL}|printers")
  endif()
  foreach(command IN LISTS commands)
    string(REPLACE "|" ";" command "${command}")
    run("refused/${folder}" 1 ${command})
    list(GET command 0 program)
    get_filename_component(program "${program}" NAME)
    if(NOT errors STREQUAL "${program}: WINSIM_SPOOLER_DIR: the folder ${REAL}/refused/${folder} ${why}\n")
      message(FATAL_ERROR "WINSIM_SPOOLER_DIR=refused/${folder}: ${program} said:\n${errors}")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE written LIST_DIRECTORIES true "${WORK}/refused/*")
list(SORT written)
list(SORT made)
if(NOT written STREQUAL made OR EXISTS ${WORK}/refused.ps OR EXISTS ${WORK}/refused.devmode)
  message(FATAL_ERROR "refused spooler folders, yet written:\n${written}")
endif()

# The folder copied elsewhere: its driver records name the old folder.
file(COPY ${WORK}/shared/ DESTINATION ${WORK}/copied)
foreach(command IN ITEMS "${PSPRINT};-o;${WORK}/copied.ps" "${PSPREFS};--save-devmode;${WORK}/copied.devmode")
  run(copied 1 ${command} --printer Office)
  if(NOT errors MATCHES "^ps[a-z]+: the data file of the printer's driver \"TARQ PS Driver\" is not in the spooler's driver folder\n$")
    message(FATAL_ERROR "${command} on a copied spooler folder:\n${errors}")
  endif()
endforeach()

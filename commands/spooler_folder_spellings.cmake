cmake_policy(SET CMP0007 NEW)
# One spooler folder however WINSIM_SPOOLER_DIR spells it: relative, with a
# closing "/", with "." or ".." inside.  Each spelling installs the driver
# and prints; a printer added under one spelling prints under the others,
# the same job, and the commands name the folder as one absolute path.  A
# spooler folder copied elsewhere keeps driver records of the old folder:
# the message names what is missing, never an empty file name.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/relative ${WORK}/slash ${WORK}/dot ${WORK}/shared)

# Runs a command in ${WORK} with that spelling; its status must be `expected`.
function(run spelling expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${spelling} ${ARGN}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling} ${ARGN}: status ${status} (not ${expected})\n${errors}")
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
if(NOT errors MATCHES "to the spooler in ${WORK}/shared, installing")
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
  if(NOT errors STREQUAL "spoolctl: the spooler in ${WORK}/shared (WINSIM_SPOOLER_DIR)\n")
    message(FATAL_ERROR "WINSIM_SPOOLER_DIR=${spelling}: spoolctl names the folder otherwise:\n${errors}")
  endif()
endforeach()
run(shared/ 1 ${PSPRINT} --printer Ofice -o ${WORK}/mistyped.ps)
if(NOT errors MATCHES "^psprint: the spooler in ${WORK}/shared has no printer \"Ofice\"")
  message(FATAL_ERROR "a mistyped printer under a relative spelling:\n${errors}")
endif()

# The folder copied elsewhere: its driver records name the old folder.
file(COPY ${WORK}/shared/ DESTINATION ${WORK}/copied)
foreach(command IN ITEMS "${PSPRINT};-o;${WORK}/copied.ps" "${PSPREFS};--save-devmode;${WORK}/copied.devmode")
  run(copied 1 ${command} --printer Office)
  if(NOT errors MATCHES "^ps[a-z]+: the data file of the printer's driver \"TARQ PS Driver\" is not in the spooler's driver folder\n$")
    message(FATAL_ERROR "${command} on a copied spooler folder:\n${errors}")
  endif()
endforeach()

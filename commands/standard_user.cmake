cmake_policy(SET CMP0007 NEW)
# What a user without an administrator's token may do with the commands:
# print, and choose document settings, on a printer an administrator added
# (psprefs stores the plug-in's probe in the printer's data, which the
# printer's own rights let every user write); adding a printer with
# --create, which installs the driver, is refused with the system's
# "Access is denied" and adds nothing, for a user who is no administrator
# and for one whose token is filtered.
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)

execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_ADMIN=1 ${PSPRINT} --printer Office --create -o ${WORK}/added.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "an administrator's psprint --create: status ${status}\n${errors}")
endif()
execute_process(COMMAND ${SPOOLCTL} drivers ports printers OUTPUT_VARIABLE installed)
file(GLOB_RECURSE files RELATIVE ${WORK}/spooler ${WORK}/spooler/drivers/*)

foreach(user IN ITEMS 0 limited)
  foreach(command IN ITEMS PSPRINT PSPREFS)
    get_filename_component(name ${${command}} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_ADMIN=${user}
      ${${command}} --printer Hall --create --save-devmode ${WORK}/hall.devmode
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    execute_process(COMMAND ${SPOOLCTL} drivers ports printers OUTPUT_VARIABLE after)
    file(GLOB_RECURSE files_after RELATIVE ${WORK}/spooler ${WORK}/spooler/drivers/*)
    set(said "${name}: cannot add the printer Hall: installing a driver and adding a printer take an \
administrator's rights (WINSIM_ADMIN=1, or elevated), which this user has not: Access is denied. (error 5)\n")
    if(NOT status EQUAL 1 OR NOT errors STREQUAL said OR NOT after STREQUAL installed
       OR NOT files_after STREQUAL files OR EXISTS ${WORK}/hall.devmode)
      message(FATAL_ERROR "WINSIM_ADMIN=${user} ${name} --create: status ${status}, standard error:\n${errors}"
                          "expected:\n${said}the spooler holds:\n${after}its driver files: ${files_after}")
    endif()
  endforeach()
endforeach()

# On the administrator's printer a user without the rights chooses
# settings, which the plug-in probes and stores, and prints them.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_ADMIN=0
  ${PSPREFS} --printer Office --set StapleMode=2Staples --save-devmode ${WORK}/staples.devmode
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "WINSIM_ADMIN=0 psprefs on an installed printer: status ${status}\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_ADMIN=0
  ${PSPRINT} --printer Office --devmode ${WORK}/staples.devmode -o ${WORK}/staples.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
file(READ ${WORK}/staples.ps job)
if(NOT status EQUAL 0 OR NOT job MATCHES "%%BeginFeature: \\*KVStapleMode 2Staples")
  message(FATAL_ERROR "WINSIM_ADMIN=0 psprint on an installed printer: status ${status}\n${errors}")
endif()

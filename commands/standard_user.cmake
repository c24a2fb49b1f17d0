cmake_policy(SET CMP0007 NEW)
# What a user without an administrator's token may do with the commands:
# print, and choose document settings, on a printer an administrator added,
# whose data the user may not change (psprefs saves the settings, leaves
# the printer's data as it was without the plug-in's probe, and says so);
# adding a printer with --create, which installs the driver, is refused
# with the system's "Access is denied" and adds nothing, for a user who is
# no administrator and for one whose token is filtered.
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
# settings, and prints them.
execute_process(COMMAND ${SPOOLCTL} data Office OUTPUT_VARIABLE data)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_ADMIN=0
  ${PSPREFS} --printer Office --set StapleMode=2Staples --save-devmode ${WORK}/staples.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
execute_process(COMMAND ${SPOOLCTL} data Office OUTPUT_VARIABLE data_after)
set(said "psprefs: the settings are saved, and the printer's data is left as it was: this user may not manage \
the printer \"Office\" (managing a printer takes an administrator's rights: WINSIM_ADMIN=1, or elevated), so the \
plug-in's probe of the driver (PScriptOffsets, PScriptValues) is not stored\n")
if(NOT status EQUAL 0 OR NOT errors STREQUAL said OR NOT data_after STREQUAL data OR report MATCHES "wrote"
   OR NOT EXISTS ${WORK}/staples.devmode)
  message(FATAL_ERROR "WINSIM_ADMIN=0 psprefs on an installed printer: status ${status}, standard output:\n"
                      "${report}standard error:\n${errors}expected:\n${said}the printer's data before:\n${data}"
                      "after:\n${data_after}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_ADMIN=0
  ${PSPRINT} --printer Office --devmode ${WORK}/staples.devmode -o ${WORK}/staples.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
file(READ ${WORK}/staples.ps job)
if(NOT status EQUAL 0 OR NOT job MATCHES "%%BeginFeature: \\*KVStapleMode 2Staples")
  message(FATAL_ERROR "WINSIM_ADMIN=0 psprint on an installed printer: status ${status}\n${errors}")
endif()

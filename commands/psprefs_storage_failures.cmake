cmake_policy(SET CMP0007 NEW)
# What psprefs cannot store is said on standard error and fails (status 1):
# the probe of the driver that the plug-in stores in the printer's data
# when its page closes, on a spooler whose printer-data writes fail as on a
# full disk (DISK_FULL, preloaded into psprefs, makes SetPrinterDataW fail
# with ERROR_DISK_FULL), and the DEVMODE on a full device.
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
if(NOT EXISTS ${DISK_FULL})
  message(FATAL_ERROR "${DISK_FULL} is not built: cmake --build with the target psprefs_disk_full")
endif()
# The preloaded module comes before the sanitizer's runtime, which then
# must not insist on being first.
set(preloaded ${CMAKE_COMMAND} -E env LD_PRELOAD=${DISK_FULL}
    "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")

# A printer that has not been probed yet: printing adds it.
execute_process(COMMAND ${PSPRINT} --printer Full --create -o ${WORK}/job.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --create: status ${status}\n${errors}")
endif()

# The probe is made and not stored: said with the spooler's reason, status
# 1; the DEVMODE with the settings asked is written all the same.
execute_process(COMMAND ${preloaded} ${PSPREFS} --create --printer Full --advanced copies=7 --save-devmode ${WORK}/full.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
set(said "psprefs: the printer's data does not hold the probe of the driver that the plug-in made when the page \
closed \\(PScriptOffsets, PScriptValues\\): the spooler did not store it: PScriptOffsets \\([0-9]+ bytes\\), \
PScriptValues \\([0-9]+ bytes\\): There is not enough space on the disk\\. \\(error 112\\)\n$")
if(EXISTS ${WORK}/full.devmode)
  file(READ ${WORK}/full.devmode copies OFFSET 86 LIMIT 2 HEX)
endif()
if(NOT status EQUAL 1 OR NOT errors MATCHES "^${said}" OR report MATCHES "wrote PScript" OR NOT copies STREQUAL "0700")
  message(FATAL_ERROR "psprefs on a full disk: status ${status}, standard error:\n${errors}expected:\n${said}"
                      "standard output:\n${report}")
endif()

# Once the spooler stores again, the next page's probe is stored.
execute_process(COMMAND ${PSPREFS} --printer Full --save-devmode ${WORK}/stored.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT report MATCHES "\nwrote PScriptOffsets, [0-9]+ bytes\n")
  message(FATAL_ERROR "psprefs after the full disk: status ${status}\n${errors}\n${report}")
endif()

# The DEVMODE on a full device, into a folder that is not there, and to a
# full standard output.
set(full "There is not enough space on the disk. (error 112)")
foreach(case IN ITEMS "/dev/full|/dev/full: ${full}"
                      "${WORK}/no-folder/out.devmode|${WORK}/no-folder/out.devmode: The system cannot find the path specified. (error 3)"
                      "-|standard output: ${full}")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 target)
  list(GET case 1 said)
  execute_process(COMMAND ${PSPREFS} --printer Full --save-devmode ${target} OUTPUT_FILE /dev/full
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 1 OR NOT errors STREQUAL "psprefs: the DEVMODE cannot be written to ${said}\n")
    message(FATAL_ERROR "psprefs --save-devmode ${target}: status ${status}\n${errors}")
  endif()
endforeach()

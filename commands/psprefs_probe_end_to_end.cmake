# The probe end to end, as separate processes sharing the spooler's folder:
# psprefs closes its page after an accepted Apply and the plug-in probes
# the driver's private DEVMODE part into the printer's data (spoolctl lists
# it); then the application turns the page to landscape, and psprint with
# that DEVMODE has the render plug-in write the driver's orientation byte
# at the probed offset, so that the driver's own code selects Land.  On a
# printer without probe results the driver's byte stays Port.  The job
# passes Ghostscript (with a stub of the printer's KVOptions ProcSet).
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)

execute_process(COMMAND ${PSPREFS} --create --printer Probed --set StapleMode=2Staples --advanced copies=2
                        --save-devmode ${WORK}/portrait.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT report MATCHES "\nwrote PScriptOffsets, [0-9]+ bytes\nwrote PScriptValues, [0-9]+ bytes\n$")
  message(FATAL_ERROR "psprefs: status ${status}\n${errors}\n${report}")
endif()
execute_process(COMMAND ${SPOOLCTL} data Probed RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0
   OR NOT listing MATCHES "\nvalue\tPrinterDriverData\\\\PScriptOffsets\tREG_BINARY\t[0-9]+ bytes\t[0-9A-F]+\\\\x00InputSlot\\\\x00"
   OR NOT listing MATCHES "KVOrientation_Land\\\\x00"
   OR NOT listing MATCHES "(^|\n)value\tPrinterDriverData\\\\InitDriverVersion\tREG_DWORD\t4 bytes\t1536 \\(0x00000600\\)\n")
  message(FATAL_ERROR "spoolctl data Probed: status ${status}\n${listing}")
endif()
execute_process(COMMAND ${SPOOLCTL} data Probed --hex RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0 OR NOT listing MATCHES "InitDriverVersion\tREG_DWORD\t4 bytes\t00 06 00 00\n")
  message(FATAL_ERROR "spoolctl data Probed --hex: status ${status}\n${listing}")
endif()
execute_process(COMMAND ${SPOOLCTL} data Nobody RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors MATCHES "spoolctl: the data of \"Nobody\" cannot be read: The printer name is invalid. \\(error 1801\\)")
  message(FATAL_ERROR "spoolctl data Nobody: status ${status}\n${errors}")
endif()

# The application's landscape: dmOrientation (offset 76) := DMORIENT_LANDSCAPE.
file(COPY_FILE ${WORK}/portrait.devmode ${WORK}/landscape.devmode)
execute_process(COMMAND sh -c "printf '\\002\\000' | dd of=${WORK}/landscape.devmode bs=1 seek=76 conv=notrunc status=none"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the DEVMODE could not be turned to landscape")
endif()

function(print printer job)
  execute_process(COMMAND ${PSPRINT} --printer ${printer} ${ARGN} --devmode ${WORK}/landscape.devmode -o ${job}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "psprint --printer ${printer}: status ${status}\n${errors}")
  endif()
endfunction()
print(Probed ${WORK}/probed.ps)
file(READ ${WORK}/probed.ps job)
if(NOT job MATCHES "%%BeginFeature: \\*KVOrientation Land\n" OR NOT job MATCHES "%%BeginFeature: \\*KVStapleMode 2Staples\n")
  message(FATAL_ERROR "the driver's code of the probed printer does not follow the landscape DEVMODE")
endif()
print(Unprobed ${WORK}/unprobed.ps --create)
file(READ ${WORK}/unprobed.ps job)
if(NOT job MATCHES "%%BeginFeature: \\*KVOrientation Port\n")
  message(FATAL_ERROR "without probe results the driver's orientation byte changed")
endif()

find_program(GS gs)
if(NOT GS)
  message("SKIP: Ghostscript (gs) is not installed; the job was not run")
  return()
endif()
execute_process(COMMAND ${GS} -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage ${STUB} ${WORK}/probed.ps
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR output MATCHES "Error" OR errors MATCHES "Error")
  message(FATAL_ERROR "Ghostscript reports (${status}):\n${output}\n${errors}")
endif()

# The printer's data written by one build is read by the other, as on a
# 64-bit Windows where 32-bit and 64-bit programs share the spooler: each
# build's psprefs probes where the driver keeps each option when its page
# closes; both builds write the same probe maps, the other build's spoolctl
# lists them, and the other build's psprint, printing a landscape DEVMODE,
# writes the driver's orientation byte at the probed offset.  The printer
# is the 64-bit system's, added by the 64-bit psprint; the 32-bit psprint,
# adding a printer beside it, installs the driver's 32-bit version, which
# the 32-bit commands load for it.
# Takes BIN64 and BIN32 (the commands' folders), WOW64 (the words that
# start a 32-bit command on a 64-bit system), PPD and WORK.
file(REMOVE_RECURSE ${WORK})
set(commands_x64 ${BIN64})
set(commands_x86 ${WOW64} ${BIN32})
set(other_x64 x86)
set(other_x86 x64)

function(run build command)
  list(GET commands_${build} -1 folder)
  list(REMOVE_AT commands_${build} -1)
  execute_process(COMMAND ${commands_${build}} ${folder}/${command} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${build} ${command} ${ARGN}: status ${status}\n${errors}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

foreach(writer IN ITEMS x64 x86)
  set(reader ${other_${writer}})
  set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler_${writer})
  file(MAKE_DIRECTORY ${WORK}/spooler_${writer})
  run(x64 psprint --create --printer Probed --ppd ${PPD} -o ${WORK}/added_${writer}.ps)
  run(x86 psprint --create --printer "Beside It" --ppd ${PPD} -o ${WORK}/added_${writer}.ps)
  run(${writer} psprefs --printer Probed --save-devmode ${WORK}/portrait_${writer}.devmode)
  if(NOT output MATCHES "\nwrote PScriptOffsets, [0-9]+ bytes\nwrote PScriptValues, [0-9]+ bytes\n$")
    message(FATAL_ERROR "${writer} psprefs did not probe:\n${output}")
  endif()
  run(${reader} spoolctl data Probed --hex)
  set(listing_${writer}_by_${reader} "${output}")
  if(NOT output MATCHES "\tPrinterDriverData\\\\PScriptOffsets\tREG_BINARY\t"
     OR NOT output MATCHES "\tPrinterDriverData\\\\PScriptValues\tREG_BINARY\t")
    message(FATAL_ERROR "${reader} spoolctl does not list the probe maps of ${writer} psprefs:\n${output}")
  endif()

  # The application's landscape: dmOrientation (offset 76) := DMORIENT_LANDSCAPE.
  set(landscape ${WORK}/landscape_${writer}.devmode)
  file(COPY_FILE ${WORK}/portrait_${writer}.devmode ${landscape})
  execute_process(COMMAND sh -c "printf '\\002\\000' | dd of=${landscape} bs=1 seek=76 conv=notrunc status=none"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the DEVMODE could not be turned to landscape")
  endif()
  run(${reader} psprint --printer Probed --devmode ${landscape} -o ${WORK}/probed_${writer}_${reader}.ps)
  file(READ ${WORK}/probed_${writer}_${reader}.ps job)
  if(NOT job MATCHES "%%BeginFeature: \\*KVOrientation Land\n")
    message(FATAL_ERROR "${reader} psprint does not follow the probe maps of ${writer} psprefs")
  endif()
endforeach()

# The same maps, byte for byte, whichever build probed.
if(NOT listing_x64_by_x86 STREQUAL listing_x86_by_x64)
  message(FATAL_ERROR "the printer data differ between the builds:\n"
                      "64-bit psprefs:\n${listing_x64_by_x86}\n32-bit psprefs:\n${listing_x86_by_x64}")
endif()

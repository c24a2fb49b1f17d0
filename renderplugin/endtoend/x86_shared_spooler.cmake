# The 32-bit commands on a 64-bit system share its spooler with the 64-bit
# ones, as 32-bit programs under WOW64 do: they install their own files
# only as the driver's "Windows NT x86" version, add a printer only beside
# the system's "Windows x64" version of the same driver and PPD, and say
# which command can where they cannot; both builds then work on the same
# printers; a 64-bit command on a 32-bit system adds none.
# Takes BIN64 and BIN32 (the commands' folders), WOW64 (the words that
# start a 32-bit command on a 64-bit system), PPD and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
set(ENV{WINSIM_USER} tester)

# Runs the command of the build; its status must be `expected`, and with
# MATCH its standard error must match.
function(run build expected)
  cmake_parse_arguments(R "" "MATCH" "COMMAND" ${ARGN})
  set(folder_x64 ${BIN64})
  set(folder_x86 ${BIN32})
  set(runner_x86 ${WOW64})
  execute_process(COMMAND ${runner_${build}} ${folder_${build}}/${R_COMMAND}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected OR (R_MATCH AND NOT errors MATCHES "${R_MATCH}"))
    message(FATAL_ERROR "${build} ${R_COMMAND}: status ${status} (not ${expected})\n${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_spooler regex)
  run(x64 0 COMMAND spoolctl drivers printers)
  if(NOT output MATCHES "${regex}")
    message(FATAL_ERROR "the spooler holds, not matching ${regex}:\n${output}")
  endif()
endfunction()

# A fresh spooler: the 32-bit psprefs adds nothing, and says who can.
run(x86 1 COMMAND psprefs --create --printer Office --save-devmode ${WORK}/office.devmode
  MATCH "psprefs: cannot add the printer Office: a printer of this 64-bit system takes the \"Windows x64\" version of TARQ PS Driver, which is not installed, and this 32-bit psprefs has the files of its \"Windows NT x86\" version; add the printer with the 64-bit psprefs \\(${BIN64}\\)\n$")
expect_spooler("^$")

# The 64-bit psprefs adds it; the 32-bit commands find no version of the
# driver they can load.
run(x64 0 COMMAND psprefs --create --printer Office --save-devmode ${WORK}/office.devmode)
run(x86 1 COMMAND psprint --printer Office -o ${WORK}/office.ps
  MATCH "psprint: the printer's driver has no \"Windows NT x86\" version installed, which this 32-bit psprint loads: use the 64-bit psprint \\(${BIN64}\\)\n$")

# Beside it, a printer of another PPD is refused, one of the same PPD
# installs the 32-bit version.
file(READ ${PPD} text)
file(WRITE ${WORK}/other.ppd "${text}*% another PPD\n")
run(x86 1 COMMAND psprint --create --printer Hall --ppd ${WORK}/other.ppd -o ${WORK}/hall.ps
  MATCH "psprint: cannot add the printer Hall: the \"Windows x64\" version of TARQ PS Driver, which the printers \"Office\" take, has another PPD \\([^)]*/drivers/x64/vessa_test.ppd\\); add the printer with the 64-bit psprint \\(${BIN64}\\)\n$")
run(x86 0 COMMAND psprefs --create --printer Hall --save-devmode ${WORK}/hall.devmode)
expect_spooler("^driver\tTARQ PS Driver\tWindows x64\t[^\n]*\\\\x64\\\\PS5UI.DLL[^\n]*\ndriver\tTARQ PS Driver\tWindows NT x86\t[^\n]*\\\\W32X86\\\\PS5UI.DLL[^\n]*\nprinter\tOffice\t[^\n]*\nprinter\tHall\t")

# Both builds work on both printers: staples set by the 32-bit psprefs are
# printed by the 64-bit psprint and the other way round.
foreach(printer IN ITEMS Office Hall)
  run(x86 0 COMMAND psprefs --printer ${printer} --set StapleMode=2Staples --save-devmode ${WORK}/x86.devmode)
  run(x64 0 COMMAND psprint --printer ${printer} --devmode ${WORK}/x86.devmode -o ${WORK}/x64.ps)
  run(x64 0 COMMAND psprefs --printer ${printer} --set PunchMode=2Holes --save-devmode ${WORK}/x64.devmode)
  run(x86 0 COMMAND psprint --printer ${printer} --devmode ${WORK}/x64.devmode -o ${WORK}/x86.ps)
  file(READ ${WORK}/x64.ps x64_job)
  file(READ ${WORK}/x86.ps x86_job)
  if(NOT x64_job MATCHES "%%BeginFeature: \\*KVStapleMode 2Staples" OR
     NOT x86_job MATCHES "%%BeginFeature: \\*KVPunchMode 2Holes")
    message(FATAL_ERROR "the other build's settings are not printed on ${printer}")
  endif()
endforeach()

# A 64-bit command on a 32-bit system, which Windows never runs, adds no
# printer.
file(REMOVE_RECURSE ${WORK}/spooler)
file(MAKE_DIRECTORY ${WORK}/spooler)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_WORD_SIZE=32 ${BIN64}/psprint --create --printer Office
                        -o ${WORK}/office.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
string(CONCAT expected "psprint: cannot add the printer Office: a 32-bit system runs no 64-bit program; "
                       "add the printer with the 32-bit psprint (${BIN32})\n")
if(NOT status EQUAL 1 OR NOT errors STREQUAL expected)
  message(FATAL_ERROR "the 64-bit psprint on a 32-bit system: status ${status}\n${errors}")
endif()
expect_spooler("^$")

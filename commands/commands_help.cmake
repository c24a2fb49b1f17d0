cmake_policy(SET CMP0007 NEW)
# Every command's --help exits 0 and says what it takes, psprefs's with the
# items of the page it builds, whatever the system: with no temporary
# folder to use (TMPDIR names none) and without WINSIM_SPOOLER_DIR.  Takes
# BIN (the commands' folder); for 32-bit commands SYSTEM, the words that
# start each on the system the test names.

# Each command and what its help must hold (a regular expression).
set(expected_psprint "--select FEATURE=OPTION.*Exit status: 0")
string(CONCAT expected_psprefs "\n  KVStapleMode \\(StapleMode\\): NonStaple .*\n  copies: 1 to 9999 \\[1\\]; sets dmCopies\n"
                               ".*\n  ps-level: 2 to 3 \\[3\\]; sets the driver's private byte 140.*Exit status: 0")
set(expected_spoolctl "usage: spoolctl")
set(expected_quillan "WINSIM_SPOOLER_DIR")
foreach(command IN ITEMS psprint psprefs spoolctl quillan)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WINSIM_SPOOLER_DIR TMPDIR=/nonexistent
                          ${SYSTEM} ${BIN}/${command} --help
    RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT help MATCHES "${expected_${command}}" OR help MATCHES "could not be built")
    message(FATAL_ERROR "${SYSTEM} ${command} --help: status ${status}\n${errors}${help}")
  endif()
endforeach()

cmake_policy(SET CMP0007 NEW)
# Every command's --help exits 0 and says what it takes, psprefs's with the
# items of the page it builds, whatever the system: with no temporary
# folder to use (TMPDIR names none) and without WINSIM_SPOOLER_DIR.  Takes
# BIN (the commands' folder); with X86 the commands are 32-bit ones run on
# a 32-bit system, under EMULATOR where it is given, else under setarch
# i686 (skipped where neither can be); with WOW64 they are run as 32-bit
# programs on this 64-bit system: as they are, or under EMULATOR, which
# shows them a 32-bit one unless WINSIM_WORD_SIZE says the system's.
set(wrapper)
if(WOW64 AND EMULATOR)
  set(wrapper ${EMULATOR})
  set(ENV{WINSIM_WORD_SIZE} 64)
elseif(X86)
  include(${CMAKE_CURRENT_LIST_DIR}/x86_system.cmake)
  if(NOT x86_system)
    return()
  endif()
  set(wrapper ${x86_system})
endif()

# Each command and what its help must hold (a regular expression).
set(expected_psprint "--select FEATURE=OPTION.*Exit status: 0")
string(CONCAT expected_psprefs "\n  KVStapleMode \\(StapleMode\\): NonStaple .*\n  copies: 1 to 9999 \\[1\\]; sets dmCopies\n"
                               ".*\n  ps-level: 2 to 3 \\[3\\]; sets the driver's private byte 140.*Exit status: 0")
set(expected_spoolctl "usage: spoolctl")
set(expected_quillan "WINSIM_SPOOLER_DIR")
foreach(command IN ITEMS psprint psprefs spoolctl quillan)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WINSIM_SPOOLER_DIR TMPDIR=/nonexistent
                          ${wrapper} ${BIN}/${command} --help
    RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT help MATCHES "${expected_${command}}" OR help MATCHES "could not be built")
    message(FATAL_ERROR "${wrapper} ${command} --help: status ${status}\n${errors}${help}")
  endif()
endforeach()

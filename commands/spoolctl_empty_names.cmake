cmake_policy(SET CMP0007 NEW)
# A state whose printer lists 32 million empty port names (64 MiB of " -")
# is refused as damaged (1009) within 512 MB of memory, by the 64-bit and
# the 32-bit spoolctl alike, where such names took 32 times their text and
# the 32-bit spoolctl stopped on a failed allocation.  A 32-bit spoolctl is
# started by the words of WOW64.  The memory is bounded by the emulator's
# address space for a 32-bit program under EMULATOR, else with BOUND by
# prlimit (a sanitized program reserves far more address space than it
# uses, and runs unbounded).
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(bound 536870912)

file(WRITE ${WORK}/start "winsim-spooler 1\nprinter 0041 - 0 0")
file(WRITE ${WORK}/end "\nend\n")
execute_process(COMMAND yes " -" COMMAND tr -d "\n" COMMAND head -c 67108864 OUTPUT_FILE ${WORK}/ports)
execute_process(COMMAND cat ${WORK}/start ${WORK}/ports ${WORK}/end OUTPUT_FILE ${WORK}/spooler/spooler.state)
file(REMOVE ${WORK}/ports)
file(SIZE ${WORK}/spooler/spooler.state size)
if(NOT size GREATER 67108864)
  message(FATAL_ERROR "the state was not made: ${size} bytes")
endif()

set(run ${WOW64})
if(EMULATOR)
  set(run ${CMAKE_COMMAND} -E env QEMU_RESERVED_VA=${bound} ${WOW64})
elseif(BOUND)
  set(run prlimit --as=${bound} ${WOW64})
endif()
execute_process(COMMAND ${run} ${SPOOLCTL} printers RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${WORK})
set(said "spoolctl: the spooler's state cannot be read: The configuration registry database is corrupt. (error 1009)\n")
string(FIND "${errors}" "\n${said}" at REVERSE)
string(LENGTH "${errors}" length)
string(LENGTH "\n${said}" ending)
math(EXPR end "${at} + ${ending}")
if(NOT status EQUAL 1 OR at EQUAL -1 OR NOT end EQUAL length OR NOT listing STREQUAL "")
  message(FATAL_ERROR "spoolctl printers on 64 MiB of empty port names: status ${status}, standard error:\n"
                      "${errors}expected at its end:\n${said}standard output:\n${listing}")
endif()

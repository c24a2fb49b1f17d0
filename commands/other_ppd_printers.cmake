cmake_policy(SET CMP0007 NEW)
# Adding a printer with another PPD leaves the printers already there
# alone: the driver's version they take is not installed anew with the
# other PPD; the add is refused with a message naming that PPD and those
# printers, and they print the paper they did.  A PPD of the same bytes
# elsewhere adds the printer.  Takes PSPRINT and PSPREFS (each a command,
# the words that start a 32-bit one first), ENVIRONMENT (the driver's
# version the commands install), PPD and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(READ ${PPD} text)
string(REPLACE "*DefaultPageSize: A4" "*DefaultPageSize: A3" a3 "${text}")
file(WRITE ${WORK}/a3.ppd "${a3}")
file(WRITE ${WORK}/same.ppd "${text}")

function(run expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "${ARGN}: status ${status} (not ${expected})\n${errors}")
  endif()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect_paper job paper)
  file(READ ${job} text)
  if(NOT text MATCHES "%%BeginFeature: \\*PageSize ${paper}\r?\n")
    message(FATAL_ERROR "${job} does not print on ${paper}")
  endif()
endfunction()

run(0 ${PSPRINT} --create --printer P1 -o ${WORK}/p1.ps)
expect_paper(${WORK}/p1.ps A4)
run(0 ${PSPREFS} --create --printer P2 --ppd ${WORK}/same.ppd --save-devmode ${WORK}/p2.devmode)

string(CONCAT refused "cannot add the printer P3: the \"${ENVIRONMENT}\" version of TARQ PS Driver, which the "
                      "printers \"P1\", \"P2\" take, has another PPD \\([^)]*/same\\.ppd\\)\n$")
run(1 ${PSPRINT} --create --printer P3 --ppd ${WORK}/a3.ppd -o ${WORK}/p3.ps)
if(NOT errors MATCHES "^psprint: ${refused}")
  message(FATAL_ERROR "psprint with another PPD:\n${errors}")
endif()
run(1 ${PSPREFS} --create --printer P3 --ppd ${WORK}/a3.ppd --save-devmode ${WORK}/p3.devmode)
if(NOT errors MATCHES "^psprefs: ${refused}")
  message(FATAL_ERROR "psprefs with another PPD:\n${errors}")
endif()
run(1 ${PSPRINT} --printer P3 -o ${WORK}/p3.ps)

foreach(printer IN ITEMS P1 P2)
  run(0 ${PSPRINT} --printer ${printer} -o ${WORK}/${printer}-after.ps)
  expect_paper(${WORK}/${printer}-after.ps A4)
endforeach()

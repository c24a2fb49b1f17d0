# spoolctl lists a spooler that psprint created a printer in, and refuses
# what it cannot list.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/spooler
  ${PSPRINT} --plugin ${PLUGIN} --printer Office --create -o ${WORK}/office.ps RESULT_VARIABLE created)
if(NOT created EQUAL 0)
  message(FATAL_ERROR "psprint could not create a printer (${created})")
endif()

function(spoolctl expected_status expected_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINSIM_SPOOLER_DIR=${WORK}/spooler ${SPOOLCTL} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR NOT "${out}${err}" MATCHES "${expected_output}")
    message(FATAL_ERROR "spoolctl ${ARGN}: status ${status}, expected ${expected_status}; output:\n${out}${err}\n"
                        "expected to match: ${expected_output}")
  endif()
endfunction()

spoolctl(0 "^Office\n  driver: TARQ PS Driver\n  ports: FILE:\n  attributes: 0x[0-9A-F]+\n$" printers)
spoolctl(0 "^$" data Office)
spoolctl(1 "spoolctl: the data of \"Nobody\": .*error 1801" data Nobody)
spoolctl(2 "usage: spoolctl printers" data)
spoolctl(2 "usage: spoolctl printers" data Office --text)

cmake_policy(SET CMP0007 NEW)
# A printer added where the spooler's state is at its limit: the spooler
# takes the printer and its driver's version, and refuses the plug-in's
# layout description (ERROR_REGISTRY_QUOTA_LIMIT, 613).  psprint --create
# says so with the system's text and fails (status 1), printing nothing;
# psprefs on the printer then says why the spooler did not store its probe.
# The limit is lowered for a command by a module preloaded into it
# (STATE_LIMIT, reading VESSA_TEST_STATE_LIMIT).
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
if(NOT EXISTS ${STATE_LIMIT})
  message(FATAL_ERROR "${STATE_LIMIT} is not built: cmake --build with the target spooler_state_limit")
endif()

execute_process(COMMAND ${PSPRINT} --create --printer First -o ${WORK}/first.ps
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --create First: status ${status}\n${errors}")
endif()
# Room for a printer and its driver's version, not for the description
# (7 KB, twice that as text).
file(SIZE ${WORK}/spooler/spooler.state size)
math(EXPR limit "${size} + 4096")
# The preloaded module comes before the sanitizer's runtime, which then
# must not insist on being first.
set(at_limit ${CMAKE_COMMAND} -E env LD_PRELOAD=${STATE_LIMIT} VESSA_TEST_STATE_LIMIT=${limit}
    "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
set(quota "The system has reached the maximum size allowed for the system part of the registry\\. Additional \
storage requests will be ignored\\. \\(error 613\\)")

execute_process(COMMAND ${at_limit} ${PSPRINT} --create --printer Second -o ${WORK}/second.ps
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(said "^psprint: the printer \"Second\" is added, but the spooler refused its driver's data: \
CoreDataDescription\\.[0-9A-F]+ \\([0-9]+ bytes\\): ${quota}\n$")
if(NOT status EQUAL 1 OR NOT errors MATCHES "${said}" OR EXISTS ${WORK}/second.ps)
  message(FATAL_ERROR "psprint --create at the limit: status ${status}, standard error:\n${errors}expected:\n${said}")
endif()
execute_process(COMMAND ${SPOOLCTL} data Second RESULT_VARIABLE status OUTPUT_VARIABLE data ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT data MATCHES "InitDriverVersion" OR data MATCHES "CoreDataDescription")
  message(FATAL_ERROR "spoolctl data Second: status ${status}\n${data}${errors}")
endif()

execute_process(COMMAND ${at_limit} ${PSPREFS} --printer Second --save-devmode ${WORK}/second.devmode
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
set(said "psprefs: the printer's data does not hold the probe of the driver that the plug-in made when the page \
closed \\(PScriptOffsets, PScriptValues\\): the spooler did not store it: [^\n]*PScriptValues \\([0-9]+ bytes\\): \
${quota}\n$")
if(NOT status EQUAL 1 OR NOT errors MATCHES "${said}")
  message(FATAL_ERROR "psprefs at the limit: status ${status}, standard error:\n${errors}expected:\n${said}")
endif()

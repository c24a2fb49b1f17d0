cmake_policy(SET CMP0007 NEW)
# psprint and psprefs write nothing over a file they read, however either is
# named: status 2, a message naming both options, before anything is
# written or installed: the files keep their bytes, no job or DEVMODE is
# made and the spooler's folder stays empty although --create is given.  A
# case is "the command|its arguments|the message's start", "^" between the
# arguments; each runs in WORK, whose my.devmode, my.ppd and plugin.dll
# stand for the inputs (their content is never read).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
foreach(input IN ITEMS my.devmode my.ppd plugin.dll)
  file(WRITE ${WORK}/${input} "the bytes of ${input}")
endforeach()
file(CREATE_LINK my.devmode ${WORK}/devmode-link SYMBOLIC)
file(CREATE_LINK ${WORK}/my.ppd ${WORK}/ppd-hard-link)
file(CREATE_LINK plugin.dll ${WORK}/plugin-link SYMBOLIC)
file(GLOB before LIST_DIRECTORIES true ${WORK}/*)

set(printer --create^--printer^P)
set(cases
  "${PSPRINT}|${printer}^--devmode^my.devmode^-o^my.devmode|-o my.devmode and --devmode my.devmode are one file: the job would be written over the stored DEVMODE psprint reads"
  "${PSPRINT}|${printer}^--ppd^my.ppd^-o^./my.ppd|-o ./my.ppd and --ppd my.ppd are one file: the job would be written over the PPD psprint reads"
  "${PSPRINT}|--ppd^my.ppd^--list-options^-o^ppd-hard-link|-o ppd-hard-link and --ppd my.ppd are one file: the option list would be written over the PPD psprint reads"
  "${PSPRINT}|${printer}^--plugin^${WORK}/plugin.dll^-o^plugin-link|-o plugin-link and --plugin ${WORK}/plugin.dll are one file: the job would be written over the plug-in psprint reads"
  "${PSPRINT}|${printer}^--devmode^devmode-link^--save-devmode^my.devmode^-o^job.ps|--save-devmode my.devmode and --devmode devmode-link are one file: the DEVMODE would be written over the stored DEVMODE psprint reads"
  "${PSPREFS}|${printer}^--devmode^my.devmode^--save-devmode^devmode-link|--save-devmode devmode-link and --devmode my.devmode are one file: the DEVMODE would be written over the stored DEVMODE psprefs reads"
  "${PSPREFS}|${printer}^--ppd^my.ppd^--save-devmode^${WORK}/spooler/../my.ppd|--save-devmode ${WORK}/spooler/../my.ppd and --ppd my.ppd are one file: the DEVMODE would be written over the PPD psprefs reads"
  "${PSPREFS}|${printer}^--plugin^plugin.dll^--save-devmode^plugin-link|--save-devmode plugin-link and --plugin plugin.dll are one file: the DEVMODE would be written over the plug-in psprefs reads"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 command)
  list(GET parts 1 args)
  list(GET parts 2 said)
  string(REPLACE "^" ";" args "${args}")
  get_filename_component(program ${command} NAME)
  execute_process(COMMAND ${command} ${args} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE written ERROR_VARIABLE errors)
  string(FIND "${errors}" "${program}: ${said}\nusage: ${program} " at)
  file(GLOB after LIST_DIRECTORIES true ${WORK}/*)
  file(GLOB installed LIST_DIRECTORIES true ${WORK}/spooler/*)
  set(changed "")
  foreach(input IN ITEMS my.devmode my.ppd plugin.dll)
    file(READ ${WORK}/${input} bytes)
    if(NOT bytes STREQUAL "the bytes of ${input}")
      list(APPEND changed ${input})
    endif()
  endforeach()
  if(NOT status EQUAL 2 OR NOT at EQUAL 0 OR NOT written STREQUAL "" OR NOT after STREQUAL before
     OR installed OR changed)
    message(FATAL_ERROR "${program} ${args}: status ${status}, standard error:\n${errors}expected it to begin "
                        "with:\n${program}: ${said}\nstandard output ${written}\nfiles ${after} (before ${before}); "
                        "in the spooler ${installed}; changed: ${changed}")
  endif()
endforeach()

# Nor over a file the run reads without being told, nor over any file the
# spooler keeps in its folder: with the printer P of the commands in the
# spooler of KEPT, each case is refused as above, the spooler's files keep
# their bytes (none is added) and P is still listed; so are the default
# PPD and the driver's files beside the commands, which are restored if a
# case writes over them.  A case is "the command's name|its command line|
# the message's start", "^" between the arguments.
set(KEPT ${WORK}/kept)
file(MAKE_DIRECTORY ${KEPT})
file(REAL_PATH ${KEPT} KEPT)
set(ENV{WINSIM_SPOOLER_DIR} ${KEPT})
execute_process(COMMAND ${PSPRINT} --create --printer P -o ${WORK}/first.ps RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "psprint --create --printer P: status ${status}\n${errors}")
endif()
file(CREATE_LINK ${KEPT} ${WORK}/kept-link SYMBOLIC)
file(CREATE_LINK ${KEPT}/spooler.state ${WORK}/state-hard-link)
get_filename_component(bin ${PSPRINT} DIRECTORY)
set(drivers ${KEPT}/drivers/x64)
set(state ${KEPT}/spooler.state)
set(folder "a file in ${KEPT}, the spooler's folder (WINSIM_SPOOLER_DIR), whose files the spooler keeps")
set(driver "a file of the driver \"TARQ PS Driver\" of the printer \"P\"")

# The spooler's files with their bytes.
function(snapshot variable)
  file(GLOB_RECURSE files LIST_DIRECTORIES true ${KEPT}/*)
  set(hashes "")
  foreach(file IN LISTS files)
    if(IS_DIRECTORY ${file})
      list(APPEND hashes "${file}")
    else()
      file(SHA256 ${file} hash)
      list(APPEND hashes "${file} ${hash}")
    endif()
  endforeach()
  set(${variable} "${hashes}" PARENT_SCOPE)
endfunction()
snapshot(before)
set(outside ${TEST_PPD} ${bin}/vessa.dll)
foreach(file IN LISTS outside)
  get_filename_component(name ${file} NAME)
  file(COPY_FILE ${file} ${WORK}/${name}.kept)
endforeach()

set(cases
  "psprint|${PSPRINT}^--printer^P^-o^${state}|-o ${state} is ${folder}: the job would be written there"
  "psprint|${PSPRINT}^--printer^P^-o^kept-link/spooler.state|-o kept-link/spooler.state is ${state}, ${folder}: the job would be written there"
  "psprint|${PSPRINT}^--printer^P^-o^state-hard-link|-o state-hard-link is another name of ${state}, ${folder}: the job would be written there"
  "psprint|sh^-c^exec 5<kept/spooler.state && exec \"$0\" --printer P -o /proc/self/fd/5^${PSPRINT}|-o /proc/self/fd/5 is ${state}, ${folder}: the job would be written there"
  "psprint|${PSPRINT}^--printer^P^--list-options^-o^${state}|-o ${state} is ${folder}: the option list would be written there"
  "psprint|${PSPRINT}^--printer^P^-o^${KEPT}/new.ps|-o ${KEPT}/new.ps is ${folder}: the job would be written there"
  "psprefs|${PSPREFS}^--printer^P^--save-devmode^${state}|--save-devmode ${state} is ${folder}: the DEVMODE would be written there"
  "psprint|${PSPRINT}^--printer^P^-o^kept-link/drivers/x64/vessa_ps.dll|-o kept-link/drivers/x64/vessa_ps.dll is ${drivers}/vessa_ps.dll, ${driver}, which psprint reads: the job would be written over it"
  "psprint|${PSPRINT}^--printer^P^--list-options^-o^${drivers}/vessa_test.ppd|-o ${drivers}/vessa_test.ppd is ${driver}, which psprint reads: the option list would be written over it"
  "psprint|${PSPRINT}^--printer^P^--save-devmode^${drivers}/vessaoem.ini^-o^job.ps|--save-devmode ${drivers}/vessaoem.ini is ${driver}, which psprint reads: the DEVMODE would be written over it"
  "psprefs|${PSPREFS}^--printer^P^--save-devmode^${drivers}/vessa_ui.dll|--save-devmode ${drivers}/vessa_ui.dll is ${driver}, which psprefs reads: the DEVMODE would be written over it"
  "psprint|${CMAKE_COMMAND}^-E^env^--unset=WINSIM_SPOOLER_DIR^${PSPRINT}^-o^${TEST_PPD}|-o ${TEST_PPD} is the PPD taken when --ppd names none, which psprint reads: the job would be written over it"
  "psprefs|${PSPREFS}^--create^--printer^New^--save-devmode^${bin}/vessa.dll|--save-devmode ${bin}/vessa.dll is a file of the driver beside psprefs, which psprefs reads: the DEVMODE would be written over it"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 program)
  list(GET parts 1 args)
  list(GET parts 2 said)
  string(REPLACE "^" ";" args "${args}")
  execute_process(COMMAND ${args} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE written ERROR_VARIABLE errors)
  string(FIND "${errors}" "${program}: ${said}\nusage: ${program} " at)
  snapshot(after)
  set(restored "")
  foreach(file IN LISTS outside)
    get_filename_component(name ${file} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${file} ${WORK}/${name}.kept RESULT_VARIABLE differs)
    if(differs)
      file(COPY_FILE ${WORK}/${name}.kept ${file})
      list(APPEND restored ${file})
    endif()
  endforeach()
  if(NOT status EQUAL 2 OR NOT at EQUAL 0 OR NOT written STREQUAL "" OR NOT after STREQUAL before OR restored)
    message(FATAL_ERROR "${args}: status ${status}, standard error:\n${errors}expected it to begin with:\n"
                        "${program}: ${said}\nstandard output ${written}\nthe files of the spooler and beside "
                        "the commands, then ${after}\nbefore ${before}\nwritten over: ${restored}")
  endif()
endforeach()
execute_process(COMMAND ${SPOOLCTL} printers RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT listed MATCHES "^printer\tP\t")
  message(FATAL_ERROR "spoolctl printers: status ${status}\n${listed}${errors}")
endif()

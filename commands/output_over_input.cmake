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

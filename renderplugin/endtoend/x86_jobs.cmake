# The 32-bit and the 64-bit builds print the same jobs, byte for byte, as a
# 32-bit application on a 64-bit Windows prints through the 64-bit driver:
# with the default settings, and with each DEVMODE of the table, saved by
# either build's psprefs (the same bytes) and printed through either
# build's psprint.  No line differs by design.  The printer is the 64-bit
# system's, added by the 64-bit psprint; the 32-bit psprint, adding a
# printer beside it, installs the driver's 32-bit version, which the 32-bit
# commands load for it.
# Takes PSPRINT64, PSPREFS64, BIN32 (the 32-bit commands' folder), WOW64
# (the words that start a 32-bit command on a 64-bit system), PPD and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{WINSIM_USER} tester)
set(psprint_x64 ${PSPRINT64})
set(psprint_x86 ${WOW64} ${BIN32}/psprint)
set(psprefs_x64 ${PSPREFS64})
set(psprefs_x86 ${WOW64} ${BIN32}/psprefs)
set(printer "TARQ Test Printer")

# A spooler of its own with the printer in it.
function(add_printer spooler)
  file(MAKE_DIRECTORY ${spooler})
  set(ENV{WINSIM_SPOOLER_DIR} ${spooler})
  foreach(build IN ITEMS x64 x86)
    set(name ${printer})
    if(build STREQUAL x86)
      set(name "Beside It")
    endif()
    execute_process(COMMAND ${psprint_${build}} --create --printer ${name} --ppd ${PPD} -o ${spooler}-added.ps
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the ${build} psprint did not add ${name}: status ${status}\n${errors}")
    endif()
  endforeach()
endfunction()

function(print build spooler job)
  set(ENV{WINSIM_SPOOLER_DIR} ${spooler})
  execute_process(COMMAND ${psprint_${build}} --printer ${printer} --ppd ${PPD} ${ARGN} -o ${job}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${build} psprint ${ARGN}: status ${status}\n${errors}")
  endif()
endfunction()

function(expect_same first second)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    execute_process(COMMAND diff -a ${first} ${second} OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${second} differs from ${first}:\n${difference}")
  endif()
endfunction()

add_printer(${WORK}/spooler_default)
print(x64 ${WORK}/spooler_default ${WORK}/default_x64.ps)
print(x86 ${WORK}/spooler_default ${WORK}/default_x86.ps)
expect_same(${WORK}/default_x64.ps ${WORK}/default_x86.ps)

# name|psprefs arguments, ^ between them.
set(cases
  "staples|--set^StapleMode=2Staples"
  "booklet_a3|--set^Imposition=Booklet^--set^PageSize=A3"
  "nup_landscape|--set^Imposition=Nup^--set^Orientation=Land^--set^Duplex=LongEdge"
  "punch_fold_tray|--set^PunchMode=2Holes^--set^FoldMode=Half^--set^InputSlot=Tray2^--set^JogMode=BetweenSets"
  "cover_resolution|--set^FrontCover=Tray1^--set^Resolution=300x600dpi^--set^OutputTray=Top"
  "copies_scale_duplex|--advanced^copies=3^--advanced^collate=off^--advanced^scale=5^--set^Duplex=ShortEdge")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 arguments)
  string(REPLACE "^" ";" arguments "${arguments}")
  foreach(saver IN ITEMS x64 x86)
    set(devmode ${WORK}/${name}_${saver}.devmode)
    set(spooler ${WORK}/spooler_${name}_${saver})
    add_printer(${spooler})
    execute_process(COMMAND ${psprefs_${saver}} --printer ${printer} ${arguments}
                            --save-devmode ${devmode}
      RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${saver} psprefs ${arguments}: status ${status}\n${errors}\n${report}")
    endif()
    foreach(printing IN ITEMS x64 x86)
      print(${printing} ${spooler} ${WORK}/${name}_${saver}_${printing}.ps --devmode ${devmode})
      expect_same(${WORK}/${name}_x64_x64.ps ${WORK}/${name}_${saver}_${printing}.ps)
    endforeach()
  endforeach()
  expect_same(${WORK}/${name}_x64.devmode ${WORK}/${name}_x86.devmode)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/default_x64.ps ${WORK}/${name}_x64_x64.ps
    RESULT_VARIABLE differs)
  if(differs EQUAL 0)
    message(FATAL_ERROR "the case ${name} prints the default job")
  endif()
endforeach()

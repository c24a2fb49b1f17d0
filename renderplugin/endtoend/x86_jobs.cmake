# The 32-bit and the 64-bit builds print the same jobs, byte for byte, as a
# 32-bit application on a 64-bit Windows prints through the 64-bit driver:
# with the default settings, and with each DEVMODE of the table, saved by
# either build's psprefs (the same bytes) and printed through either
# build's psprint.  No line differs by design.
# Takes PSPRINT64, PSPREFS64, BIN32 (the 32-bit commands' folder), EMULATOR
# (empty where the kernel runs 32-bit programs), PPD and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{WINSIM_USER} tester)
get_filename_component(bin64 ${PSPRINT64} DIRECTORY)
set(psprint_x64 ${PSPRINT64} --plugin ${bin64}/vessa_ps.dll)
set(psprint_x86 ${EMULATOR} ${BIN32}/psprint --plugin ${BIN32}/vessa_ps.dll)
set(psprefs_x64 ${PSPREFS64})
set(psprefs_x86 ${EMULATOR} ${BIN32}/psprefs)

# Each job in a spooler of its own.
function(print build job)
  set(ENV{WINSIM_SPOOLER_DIR} "")
  execute_process(COMMAND ${psprint_${build}} --ppd ${PPD} ${ARGN} -o ${job}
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

print(x64 ${WORK}/default_x64.ps)
print(x86 ${WORK}/default_x86.ps)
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
    file(MAKE_DIRECTORY ${WORK}/spooler_${name}_${saver})
    set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler_${name}_${saver})
    execute_process(COMMAND ${psprefs_${saver}} --create --printer "TARQ Test Printer" --ppd ${PPD} ${arguments}
                            --save-devmode ${devmode}
      RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${saver} psprefs ${arguments}: status ${status}\n${errors}\n${report}")
    endif()
    foreach(printer IN ITEMS x64 x86)
      print(${printer} ${WORK}/${name}_${saver}_${printer}.ps --devmode ${devmode})
      expect_same(${WORK}/${name}_x64_x64.ps ${WORK}/${name}_${saver}_${printer}.ps)
    endforeach()
  endforeach()
  expect_same(${WORK}/${name}_x64.devmode ${WORK}/${name}_x86.devmode)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/default_x64.ps ${WORK}/${name}_x64_x64.ps
    RESULT_VARIABLE differs)
  if(differs EQUAL 0)
    message(FATAL_ERROR "the case ${name} prints the default job")
  endif()
endforeach()

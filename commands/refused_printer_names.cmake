cmake_policy(SET CMP0007 NEW)
# A printer name the spooler does not take is refused by psprint --create
# and psprefs --create before anything is installed: status 1 with the
# spooler's reason, and the spooler's folder stays empty, spoolctl listing
# no driver.  The names: a backslash, a comma, and one character over the
# spooler's 220.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
string(REPEAT "n" 221 long)
foreach(name IN ITEMS "a\\b" "a,b" "${long}")
  foreach(command IN ITEMS "${PSPRINT};-o" "${PSPREFS};--save-devmode")
    list(GET command 0 program)
    list(GET command 1 output)
    execute_process(COMMAND ${program} --create --printer ${name} ${output} ${WORK}/out
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    execute_process(COMMAND ${SPOOLCTL} drivers OUTPUT_VARIABLE drivers ERROR_QUIET)
    file(GLOB_RECURSE made LIST_DIRECTORIES true ${WORK}/*)
    get_filename_component(program ${program} NAME)
    set(said "${program}: cannot add the printer \"${name}\": The printer name is invalid. (error 1801)\n")
    if(NOT status EQUAL 1 OR NOT errors STREQUAL said OR drivers OR NOT made STREQUAL "${WORK}/spooler")
      message(FATAL_ERROR "${program} --create --printer ${name}: status ${status}, standard error:\n${errors}"
                          "expected:\n${said}drivers: ${drivers}\nfiles: ${made}")
    endif()
  endforeach()
endforeach()

# PPDs nobody here wrote: the ones Ghostscript's package ships.  psprint
# prints a job for each, which Ghostscript then runs to its end.
file(GLOB ppds /usr/share/ghostscript/*/lib/*.ppd)
find_program(GS gs)
if(NOT ppds OR NOT GS)
  message("SKIP: Ghostscript or its PPDs are not installed")
  return()
endif()
file(MAKE_DIRECTORY ${WORK})
foreach(ppd IN LISTS ppds)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WINSIM_SPOOLER_DIR
    ${PSPRINT} --plugin ${PLUGIN} --ppd ${ppd} --pages 2 -o ${WORK}/job.ps
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(status EQUAL 0)
    execute_process(COMMAND ${GS} -q -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER ${WORK}/job.ps
      RESULT_VARIABLE gsStatus OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT gsStatus EQUAL 0)
      message(FATAL_ERROR "Ghostscript refused the job for ${ppd}:\n${output}")
    endif()
  else()
    message(FATAL_ERROR "psprint --ppd ${ppd}: status ${status}, message:\n${errors}")
  endif()
endforeach()

# For the commands' tests of the 32-bit build: x86_system is what runs a
# 32-bit command on a 32-bit system, EMULATOR where the test is given one,
# else setarch i686; where neither can, it is empty and the test, having
# said SKIP, returns.
set(x86_system)
if(EMULATOR)
  set(x86_system ${EMULATOR})
else()
  execute_process(COMMAND setarch i686 true RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
  if(refused EQUAL 0)
    set(x86_system setarch i686)
  else()
    message("SKIP: neither the emulator nor setarch i686 gives a 32-bit system here")
  endif()
endif()

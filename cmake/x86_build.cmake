# The 32-bit build: a second tree of this project, configured with -m32 and
# VESSA_X86_FLAVOUR, that builds the 32-bit quillan (with the 64-bit quillan
# of this tree assembled into it), both plug-ins, the settings library's
# stand-in, psprint, psprefs and spoolctl, and the tests of the layers the
# plug-ins are made of; this tree's ctest runs those tests and the exchanges
# between the two builds.  Where the toolchain cannot build 32-bit programs,
# or nothing here can run them, the build says so and goes on without it.
include(CheckCXXSourceCompiles)
include(CheckCXXSourceRuns)
include(ExternalProject)

function(vessa_add_x86_build)
  if(NOT VESSA_X86_BUILD)
    message(STATUS "32-bit build: not made (VESSA_X86_BUILD is OFF)")
    return()
  endif()
  if(NOT TARGET quillan)
    message(STATUS "32-bit build: not made, there is no 64-bit quillan to carry yet")
    return()
  endif()
  set(CMAKE_REQUIRED_FLAGS -m32)
  set(CMAKE_REQUIRED_LINK_OPTIONS -m32)
  set(CMAKE_REQUIRED_QUIET ON)
  set(probe "#include <string>\nint main() { return static_cast<int>(std::string().size()); }")
  check_cxx_source_compiles("${probe}" VESSA_TOOLCHAIN_BUILDS_X86)
  if(NOT VESSA_TOOLCHAIN_BUILDS_X86)
    message(WARNING "32-bit build: not made, the C++ toolchain cannot build 32-bit programs "
                    "(tools/install-deps installs g++-multilib)")
    return()
  endif()
  foreach(package IN ITEMS pugixml GTest)
    if(NOT EXISTS /usr/lib/i386-linux-gnu/cmake/${package})
      message(WARNING "32-bit build: not made, there is no 32-bit ${package} "
                      "(tools/install-deps installs it from Debian's i386 architecture)")
      return()
    endif()
  endforeach()
  # A kernel without 32-bit emulation runs the 32-bit tests under qemu-i386.
  check_cxx_source_runs("${probe}" VESSA_KERNEL_RUNS_X86)
  set(emulator)
  if(NOT VESSA_KERNEL_RUNS_X86)
    find_program(VESSA_QEMU_I386 qemu-i386)
    if(NOT VESSA_QEMU_I386)
      message(WARNING "32-bit build: not made, this kernel runs no 32-bit programs "
                      "and there is no qemu-i386 (tools/install-deps installs qemu-user)")
      return()
    endif()
    set(emulator ${VESSA_QEMU_I386})
  endif()
  # How every test starts a 32-bit program, chosen here alone: on a 64-bit
  # system (WOW64) and on a 32-bit one, each a command's first words.  The
  # word size is said on both paths.  Under the emulator, which shows a
  # program an i686 machine, the setting alone makes the system a 64-bit
  # one; natively the kernel runs a 32-bit program as it is, and setarch
  # i686 shows it a 32-bit machine where the kernel permits it (where not,
  # x86_system is empty: the tests on a 32-bit system skip or are not run).
  set(x86_system)
  if(emulator)
    set(wow64 env WINSIM_WORD_SIZE=64 ${emulator})
    set(x86_system env WINSIM_WORD_SIZE=32 ${emulator})
  else()
    set(wow64 env WINSIM_WORD_SIZE=64)
    execute_process(COMMAND setarch i686 true RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
    if(refused EQUAL 0)
      set(x86_system env WINSIM_WORD_SIZE=32 setarch i686)
    endif()
  endif()
  # The 32-bit test programs run on a 32-bit system, so that the printers
  # they add take drivers of their own word size; under WOW64 where there
  # is none.
  set(test_runner ${x86_system})
  if(NOT x86_system)
    set(test_runner ${wow64})
    message(STATUS "32-bit build: its tests run under WOW64 (setarch i686 refused); those that need a "
                   "32-bit system skip")
  endif()
  # The shell scripts and the 32-bit tree take each as one argument, split
  # into words.
  string(JOIN " " wow64_words ${wow64})
  string(JOIN " " x86_system_words ${x86_system})
  string(JOIN " " test_runner_words ${test_runner})

  # The same build type and flags for it; no sanitizers there.
  set(x86_dir ${PROJECT_BINARY_DIR}/x86)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  ExternalProject_Add(x86_tree
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${x86_dir}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS
      -DVESSA_X86_FLAVOUR=ON
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DCMAKE_C_FLAGS=-m32
      -DCMAKE_CXX_FLAGS=-m32
      -DCMAKE_ASM_FLAGS=-m32
      -DCMAKE_LIBRARY_ARCHITECTURE=i386-linux-gnu
      "-DCMAKE_CXX_FLAGS_${build_type}=${CMAKE_CXX_FLAGS_${build_type}}"
      -DQUILLAN_X64_PROGRAM=$<TARGET_FILE:quillan>
      -DVESSA_X64_BIN_DIR=${PROJECT_BINARY_DIR}/bin
      -DVESSA_X86_EMULATOR=${emulator}
      "-DVESSA_X86_TEST_RUNNER=${test_runner_words}"
    INSTALL_COMMAND ""
    DEPENDS quillan
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)

  # The 32-bit tree's test list, once that tree is configured.
  set(x86_tests ${PROJECT_BINARY_DIR}/x86_tests_include.cmake)
  file(WRITE ${x86_tests}
    "if(EXISTS \"${x86_dir}/x86_tests.cmake\")\n"
    "  include(\"${x86_dir}/x86_tests.cmake\")\n"
    "else()\n"
    "  add_test(x86_tests_NOT_BUILT x86_tests_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${x86_tests})

  # The 32-bit quillan's roads under WOW64, where it starts the 64-bit build
  # it carries, and on a 32-bit system (not tried natively where setarch is
  # not permitted).
  add_test(NAME quillan_x86.RoadsUnderWow64AndOnA32BitSystem
    COMMAND ${PROJECT_SOURCE_DIR}/setup/launcher/program/quillan_x86_test.sh ${x86_dir}/bin/quillan
            ${PROJECT_SOURCE_DIR}/testdata/quillan/road_new_driver.txt
            ${PROJECT_BINARY_DIR}/setup/wizard/driver_disk/vessa.inf ${x86_dir}/setup/wizard/driver_disk/vessa.inf
            ${PROJECT_BINARY_DIR}/quillan_x86_test
            ${PROJECT_SOURCE_DIR}/testdata/quillan/road_whole_connection.txt $<TARGET_FILE:spoolctl>
            "${wow64_words}" "${x86_system_words}")
  # Stopped under WOW64 (Ctrl-C or Ctrl-Break to its process group, SIGQUIT,
  # SIGTERM or SIGHUP to it alone) while the 64-bit build shows the wizard, it leaves no QL*.TMP
  # and no program running.
  add_test(NAME quillan_x86.StoppedUnderWow64ItLeavesNoProgramBehind
    COMMAND ${PROJECT_SOURCE_DIR}/setup/launcher/program/quillan_x86_stop_test.sh ${x86_dir}/bin/quillan
            ${PROJECT_BINARY_DIR}/setup/wizard/driver_disk/vessa.inf ${PROJECT_BINARY_DIR}/quillan_x86_stop_test
            "${wow64_words}")
  # Each kind of user meets its manifest, under WOW64 with the rights the
  # 32-bit quillan hands the 64-bit one, and on a 32-bit system.
  add_test(NAME quillan_x86.EachKindOfUserMeetsItsManifest
    COMMAND ${PROJECT_SOURCE_DIR}/setup/wizard/program/users_test.sh ${x86_dir}/bin/quillan
            ${PROJECT_SOURCE_DIR}/testdata/quillan/road_new_driver.txt
            ${PROJECT_BINARY_DIR}/setup/wizard/driver_disk/vessa.inf $<TARGET_FILE:spoolctl>
            ${PROJECT_BINARY_DIR}/quillan_x86_users_test --32-bit-system ${x86_dir}/setup/wizard/driver_disk/vessa.inf
            "${wow64_words}" "${x86_system_words}")
  # The printers it installs print: on a 32-bit system from the 32-bit
  # tree's driver disk, through the 32-bit commands, and under WOW64 from
  # this tree's, through the 64-bit ones (skipped, 77, where neither the
  # emulator nor setarch i686 gives a 32-bit system).
  add_test(NAME quillan_x86.InstalledPrintersPrintOnA32BitSystemAndUnderWow64
    COMMAND ${PROJECT_SOURCE_DIR}/setup/launcher/program/quillan_x86_print_test.sh ${x86_dir}/bin/quillan
            ${PROJECT_SOURCE_DIR}/testdata/quillan/road_new_driver.txt ${PROJECT_BINARY_DIR}/quillan_x86_print_test
            ${x86_dir}/bin ${x86_dir}/setup/wizard/driver_disk/vessa.inf
            $<TARGET_FILE_DIR:psprint> ${PROJECT_BINARY_DIR}/setup/wizard/driver_disk/vessa.inf "${wow64_words}"
            "${x86_system_words}")
  set_tests_properties(quillan_x86.InstalledPrintersPrintOnA32BitSystemAndUnderWow64 PROPERTIES SKIP_RETURN_CODE 77)
  # The exchanges between the builds: jobs, DEVMODEs and printer data.
  set(test_ppd ${PROJECT_SOURCE_DIR}/testdata/vessa_test.ppd)
  add_test(NAME x86.JobsAreTheSameInBothBuilds
    COMMAND ${CMAKE_COMMAND} -DPSPRINT64=$<TARGET_FILE:psprint> -DPSPREFS64=$<TARGET_FILE:psprefs>
            -DBIN32=${x86_dir}/bin "-DWOW64=${wow64}" -DPPD=${test_ppd} -DWORK=${PROJECT_BINARY_DIR}/x86_jobs
            -P ${PROJECT_SOURCE_DIR}/renderplugin/endtoend/x86_jobs.cmake)
  # An application's paper, tray and copies in a stored DEVMODE reach the
  # job through the 32-bit commands too.
  add_test(NAME x86.PrintsThePaperTrayAndCopiesOfTheDevmode
    COMMAND ${CMAKE_COMMAND} "-DPSPREFS=${wow64};${x86_dir}/bin/psprefs"
            "-DPSPRINT=${wow64};${x86_dir}/bin/psprint" -DPSPRINT64=$<TARGET_FILE:psprint>
            -DPPD=${PROJECT_SOURCE_DIR}/testdata/vessa_test.ppd -DWORK=${PROJECT_BINARY_DIR}/x86_devmode_job
            -P ${PROJECT_SOURCE_DIR}/commands/devmode_job_end_to_end.cmake)
  set_tests_properties(x86.PrintsThePaperTrayAndCopiesOfTheDevmode PROPERTIES SKIP_REGULAR_EXPRESSION
                       "SKIP: Ghostscript")
  add_test(NAME x86.PrinterDataWrittenByOneBuildIsReadByTheOther
    COMMAND ${CMAKE_COMMAND} -DBIN64=${PROJECT_BINARY_DIR}/bin -DBIN32=${x86_dir}/bin "-DWOW64=${wow64}"
            -DPPD=${test_ppd} -DWORK=${PROJECT_BINARY_DIR}/x86_printer_data
            -P ${PROJECT_SOURCE_DIR}/renderplugin/endtoend/x86_printer_data.cmake)
  add_test(NAME x86.The32BitCommandsShareA64BitSystemsSpooler
    COMMAND ${CMAKE_COMMAND} -DBIN64=${PROJECT_BINARY_DIR}/bin -DBIN32=${x86_dir}/bin "-DWOW64=${wow64}"
            -DPPD=${test_ppd} -DWORK=${PROJECT_BINARY_DIR}/x86_shared_spooler
            -P ${PROJECT_SOURCE_DIR}/renderplugin/endtoend/x86_shared_spooler.cmake)
  add_test(NAME x86.AnotherPpdLeavesThePrintersThereAlone
    COMMAND ${CMAKE_COMMAND} "-DPSPRINT=${x86_system};${x86_dir}/bin/psprint"
            "-DPSPREFS=${x86_system};${x86_dir}/bin/psprefs" "-DENVIRONMENT=Windows NT x86" -DPPD=${test_ppd}
            -DWORK=${PROJECT_BINARY_DIR}/x86_other_ppd_printers
            -P ${PROJECT_SOURCE_DIR}/commands/other_ppd_printers.cmake)
  # The commands' help on a 32-bit system and under WOW64.
  foreach(system IN ITEMS "x86_system|OnA32BitSystem" "wow64|UnderWow64")
    string(REPLACE "|" ";" system "${system}")
    list(GET system 0 start)
    list(GET system 1 where)
    add_test(NAME x86.HelpExitsZeroAndListsItsItems${where}
      COMMAND ${CMAKE_COMMAND} -DBIN=${x86_dir}/bin "-DSYSTEM=${${start}}"
              -P ${PROJECT_SOURCE_DIR}/commands/commands_help.cmake)
  endforeach()
  # The 32-bit commands stopped at any stage of a run on a 32-bit system,
  # one run of each at each stage.
  add_test(NAME x86.StoppedAtAnyMomentTheCommandsLeaveNothing
    COMMAND bash ${PROJECT_SOURCE_DIR}/commands/stopped_commands_test.sh ${x86_dir}/bin/psprint
            ${x86_dir}/bin/psprefs ${PROJECT_BINARY_DIR}/x86_stopped_commands 1 "${x86_system_words}")
  # Where there is no 32-bit system, the tests that need one alone are not
  # run (the 32-bit test programs skip those of their tests themselves).
  if(NOT x86_system)
    set_tests_properties(x86.AnotherPpdLeavesThePrintersThereAlone x86.HelpExitsZeroAndListsItsItemsOnA32BitSystem
                         x86.StoppedAtAnyMomentTheCommandsLeaveNothing PROPERTIES DISABLED ON)
  endif()
  # The 32-bit spoolctl refuses a state of empty names within 512 MB too.
  add_test(NAME x86.SpoolctlRefusesAStateOfEmptyNamesInBoundedMemory
    COMMAND ${CMAKE_COMMAND} -DSPOOLCTL=${x86_dir}/bin/spoolctl "-DWOW64=${wow64}" -DEMULATOR=${emulator} -DBOUND=ON
            -DWORK=${PROJECT_BINARY_DIR}/x86_spoolctl_empty_names
            -P ${PROJECT_SOURCE_DIR}/commands/spoolctl_empty_names.cmake)
  foreach(module IN ITEMS vessa_ui vessa_ps)
    add_test(NAME x86.${module}.ExportsOnlyItsEntryPoints
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=${x86_dir}/bin/${module}.dll
              -P ${PROJECT_SOURCE_DIR}/renderplugin/module/check_exports.cmake)
  endforeach()

  # How the README's 32-bit commands run here (tools/readme/).
  if(emulator)
    set(VESSA_X86_SYSTEM emulator ${emulator} PARENT_SCOPE)
  elseif(test_runner)
    set(VESSA_X86_SYSTEM native PARENT_SCOPE)
  else()
    set(VESSA_X86_SYSTEM wow64-only PARENT_SCOPE)
  endif()
endfunction()

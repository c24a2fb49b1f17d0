# The 32-bit quillan: a second tree of this project, configured with -m32
# and VESSA_X86_FLAVOUR, that builds only the 32-bit program, with the
# 64-bit quillan of this tree assembled into it.  Where the toolchain cannot
# build 32-bit programs the build says so and goes on without it.
include(CheckCXXSourceCompiles)
include(ExternalProject)

function(vessa_add_x86_build)
  if(NOT VESSA_X86_BUILD)
    message(STATUS "32-bit quillan: not built (VESSA_X86_BUILD is OFF)")
    return()
  endif()
  if(NOT TARGET quillan)
    message(STATUS "32-bit quillan: not built, there is no 64-bit quillan to carry yet")
    return()
  endif()
  set(CMAKE_REQUIRED_FLAGS -m32)
  set(CMAKE_REQUIRED_LINK_OPTIONS -m32)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#include <string>\nint main() { return static_cast<int>(std::string().size()); }"
    VESSA_TOOLCHAIN_BUILDS_X86)
  if(NOT VESSA_TOOLCHAIN_BUILDS_X86)
    message(WARNING "32-bit quillan: not built, the C++ toolchain cannot build 32-bit programs "
                    "(tools/install-deps installs g++-multilib)")
    return()
  endif()
  if(NOT EXISTS /usr/lib/i386-linux-gnu/cmake/pugixml/pugixml-config.cmake)
    message(WARNING "32-bit quillan: not built, there is no 32-bit pugixml "
                    "(tools/install-deps installs libpugixml-dev:i386)")
    return()
  endif()

  # The same build type and flags for it; no sanitizers and no tests there.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  ExternalProject_Add(quillan_x86_tree
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/x86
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
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target quillan_x86
    INSTALL_COMMAND ""
    DEPENDS quillan
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)

  add_test(NAME quillan_x86.StartsTheCarriedBuildUnderWow64
    COMMAND ${PROJECT_SOURCE_DIR}/setup/launcher/program/quillan_x86_test.sh ${PROJECT_BINARY_DIR}/x86/bin/quillan
            ${PROJECT_SOURCE_DIR}/testdata/quillan/road_new_driver.txt
            ${PROJECT_BINARY_DIR}/setup/wizard/driver_disk/vessa.inf ${PROJECT_BINARY_DIR}/quillan_x86_test
            ${PROJECT_SOURCE_DIR}/testdata/quillan/road_whole_connection.txt $<TARGET_FILE:spoolctl>)
endfunction()

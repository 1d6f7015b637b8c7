# Shared build helpers.

# Library code: no exceptions, hidden symbols.
function(wenx_library_options target)
  target_compile_options(${target} PRIVATE -fno-exceptions -fvisibility=hidden -fvisibility-inlines-hidden)
endfunction()

# A deliverable: a shared library named exactly as the system names it, exporting only the
# symbols of its linker version script.
function(wenx_add_deliverable name mapfile)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LINK_DEPENDS ${mapfile})
  wenx_library_options(${name})
  target_link_options(${name} PRIVATE "-Wl,--version-script=${mapfile}")
  # clang links its sanitizer runtimes into programs only: an instrumented library's calls into
  # them are bound by the program that loads it, so only the other builds can ask for every
  # symbol to be bound at link time.
  if(NOT WENX_CLANG_INSTRUMENTED)
    target_link_options(${name} PRIVATE "-Wl,--no-undefined")
  endif()
endfunction()

# Test code is compiled without optimisation: the code under test keeps its build type's flags, and
# the suite's own bodies (assertions, tables, fixtures) gain nothing from the optimiser, which takes
# more than half of each test file's compile time, and two thirds of it under the sanitizers.
function(wenx_test_code_options target)
  target_compile_options(${target} PRIVATE -O0 -Winvalid-pch)
  wenx_test_double_options(${target})
endfunction()

# Test code and the suite's stand-in modules: left out of the fuzzer's coverage, which only feeds its
# search, and out of clang's check of each call through a pointer against the callee's own type:
# the stand-ins for plug-ins and callbacks declare their records under names of their own, which
# that check would take for a different type.
function(wenx_test_double_options target)
  if(WENX_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(WENX_CLANG_INSTRUMENTED AND NOT WENX_TSAN)
    target_compile_options(${target} PRIVATE -fno-sanitize=function)
  endif()
endfunction()

# Parsing the test framework's headers is a second of every test file's compile, so they are parsed
# once into one precompiled header that every test program and support library reuses. The compiler
# takes it only where flags and command-line definitions match (-Winvalid-pch says when not), so
# support libraries get the test programs' definitions too.
function(wenx_test_pch_target out)
  if(NOT TARGET wenx_test_pch)
    add_library(wenx_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
    target_link_libraries(wenx_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_compile_definitions(wenx_test_pch PRIVATE WENX_BINARY_DIR="${CMAKE_BINARY_DIR}"
      WENX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" WINPLAT_HOST_SIDE)
    wenx_test_code_options(wenx_test_pch)
    target_precompile_headers(wenx_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    # A precompiled header serves only code built with the same position-independence flag, and
    # test programs (position-independent executables) and their static support libraries would
    # otherwise ask for two different ones: all of them take the compiler's default.
    set_target_properties(wenx_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
  set(${out} wenx_test_pch PARENT_SCOPE)
endfunction()

# Every *_test.cpp in DIR becomes one GoogleTest binary named <prefix>_<file>, registered with CTest
# test by test (or whole, with WENX_WHOLE_TEST_PROGRAMS).
# Other .cpp files in DIR are test support linked into each binary of the folder.
function(wenx_add_test_dir prefix dir)
  wenx_test_pch_target(pch)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(support ${all})
  if(tests)
    list(REMOVE_ITEM support ${tests})
  endif()
  if(support)
    add_library(${prefix}_testsupport STATIC ${support})
    target_link_libraries(${prefix}_testsupport PUBLIC ${ARGN} GTest::gtest GTest::gmock)
    wenx_test_code_options(${prefix}_testsupport)
    target_compile_definitions(${prefix}_testsupport PRIVATE WENX_BINARY_DIR="${CMAKE_BINARY_DIR}"
      WENX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(${prefix}_testsupport PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_precompile_headers(${prefix}_testsupport REUSE_FROM ${pch})
    set(supportlib ${prefix}_testsupport)
  endif()
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    set(exe ${prefix}_${base})
    add_executable(${exe} ${t})
    target_link_libraries(${exe} PRIVATE ${supportlib} ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE WENX_BINARY_DIR="${CMAKE_BINARY_DIR}"
      WENX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    wenx_test_code_options(${exe})
    set_target_properties(${exe} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_precompile_headers(${exe} REUSE_FROM ${pch})
    if(WENX_WHOLE_TEST_PROGRAMS)
      # One process for the program's tests: an instrumented process costs a great deal to start
      # and to end (the sanitizers' set-up, the leak check at exit), and many fixtures load the
      # drivers and build their tables once a process.
      add_test(NAME ${exe} COMMAND ${exe})
      set_tests_properties(${exe} PROPERTIES ENVIRONMENT "WENX_BINARY_DIR=${CMAKE_BINARY_DIR}")
    else()
      gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "WENX_BINARY_DIR=${CMAKE_BINARY_DIR}")
    endif()
  endforeach()
endfunction()

# ---- The boundary between driver code and the stand-in's own controls ----
# Driver code sees only the Win32 surface (<windows.h>, <winspool.h>, <winddi.h>). The stand-in's
# own headers (winplat/host.h, winplat/ddi_host.h, winplat/spooler_host.h, winplat/resource_carrier.h,
# winplat/dialog_template_host.h, temp_machine.h) refuse to compile unless WINPLAT_HOST_SIDE is
# defined, and that is defined for every target built from the stand-in itself, host/, bench/, fuzz/ or any tests/ folder.

# The one exception: the source file that defines a driver module's resource directory, with the
# stand-in names and the header it may use. Each entry is "<file relative to the source
# root>:<name>,<name>...".
set(WENX_RESOURCE_CARRIERS
  "statusdata/status_resources.cpp:WinplatResources,WinplatVersionResource,WINPLAT_RESOURCE,WINPLAT_RESOURCE_DIRECTORY,WINPLAT_RESOURCE_MAGIC,WINPLAT_VERSION_RESOURCE,winplat/resource_carrier.h")

function(wenx_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subdirs})
    wenx_collect_targets(${s} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Run once, after every folder has added its targets, so that new tests, fakes and tools get the
# define without asking for it.
function(wenx_mark_host_side)
  wenx_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(hostSide "^${CMAKE_SOURCE_DIR}/(platform|host|bench|fuzz)/|/tests/")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    foreach(s ${sources})
      if(NOT IS_ABSOLUTE ${s})
        set(s ${dir}/${s})
      endif()
      if(s MATCHES "${hostSide}")
        target_compile_definitions(${t} PRIVATE WINPLAT_HOST_SIDE)
        break()
      endif()
    endforeach()
  endforeach()
  foreach(entry ${WENX_RESOURCE_CARRIERS})
    string(REGEX REPLACE ":.*" "" file ${entry})
    # The property belongs to the folder whose targets compile the file.
    string(REGEX REPLACE "^([^/]+)/.*" "\\1" top ${file})
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${CMAKE_SOURCE_DIR}/${top}
      APPEND PROPERTY COMPILE_DEFINITIONS WINPLAT_RESOURCE_CARRIER)
  endforeach()
endfunction()

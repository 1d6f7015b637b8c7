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
  target_link_options(${name} PRIVATE "-Wl,--version-script=${mapfile}" "-Wl,--no-undefined")
endfunction()

# Every *_test.cpp in DIR becomes one GoogleTest binary named <prefix>_<file>, registered with CTest.
# Other .cpp files in DIR are test support linked into each binary of the folder.
function(wenx_add_test_dir prefix dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(support ${all})
  if(tests)
    list(REMOVE_ITEM support ${tests})
  endif()
  if(support)
    add_library(${prefix}_testsupport STATIC ${support})
    target_link_libraries(${prefix}_testsupport PUBLIC ${ARGN} GTest::gtest GTest::gmock)
    set(supportlib ${prefix}_testsupport)
  endif()
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    set(exe ${prefix}_${base})
    add_executable(${exe} ${t})
    target_link_libraries(${exe} PRIVATE ${supportlib} ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE WENX_BINARY_DIR="${CMAKE_BINARY_DIR}"
      WENX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "WENX_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endforeach()
endfunction()

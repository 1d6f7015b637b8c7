# Tests of the boundary between driver code and the stand-in's own controls (see Wenx.cmake).
set(boundaryData ${CMAKE_SOURCE_DIR}/platform/tests/data/boundary)
string(REPLACE ";" "|" allowJoined "${WENX_RESOURCE_CARRIERS}")

# The project's driver sources, checked again in every test run.
add_test(NAME DriverBoundary.DriverSourcesNameNoStandInControls
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} "-DALLOW=${allowJoined}"
          -P ${CMAKE_SOURCE_DIR}/cmake/check_driver_names.cmake)

# The check against a small tree, with the project's own exception list: each offending driver
# source is named; tests, build files, export maps, the Win32-side headers and the listed names of
# the listed file are not.
add_test(NAME DriverBoundary.CheckNamesEachOffendingDriverSource
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${boundaryData}/tree "-DALLOW=${allowJoined}"
          -P ${CMAKE_SOURCE_DIR}/cmake/check_driver_names.cmake)
set_tests_properties(DriverBoundary.CheckNamesEachOffendingDriverSource PROPERTIES
  PASS_REGULAR_EXPRESSION
  "gr64/hooks.cpp: void Hook\\(\\) { WinplatSetClock\\(0\\); }\n  gr64/hooks.cpp: #ifdef WINPLAT_HOST_SIDE\n  ui64/dialog.cpp: #include \"winplat/user_host.h\"\n  ui64/sheet.h: [^\n]*winplat_testing[^\n]*\n  exclude/carrier.cpp: #include \"winplat/resource_carrier.h\"\n  statusdata/status_resources.cpp: void Clock\\(\\) { WinplatSetClock\\(1\\); }\n  statusdata/status_text.cpp: extern"
  FAIL_REGULAR_EXPRESSION "tests/hooks_test|CMakeLists|exports.map|kVersion|gEntries|export\\.h|status_resources.cpp: #include|status_resources.cpp: extern")

# Each host-only header refuses a driver build and compiles on the host side.
set(compileOnly ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_SOURCE_DIR}/platform/include
    -I${CMAKE_SOURCE_DIR}/platform/testing -x c++)
foreach(header winplat/host.h winplat/host_changes.h winplat/codepage_host.h winplat/ddi_host.h winplat/gdi_host.h winplat/spooler_host.h winplat/user_host.h winplat/script_host.h winplat/resource_carrier.h temp_machine.h)
  string(REGEX REPLACE "[/.]" "_" id ${header})
  add_test(NAME DriverBoundary.RefusedInDriverCode.${id}
    COMMAND ${compileOnly} -include ${header} /dev/null)
  set_tests_properties(DriverBoundary.RefusedInDriverCode.${id} PROPERTIES
    PASS_REGULAR_EXPRESSION "driver code must not include it")
  add_test(NAME DriverBoundary.CompilesOnTheHostSide.${id}
    COMMAND ${compileOnly} -DWINPLAT_HOST_SIDE -include ${header} /dev/null)
endforeach()

# What driver code includes carries nothing of the stand-in's module format.
add_test(NAME DriverBoundary.Win32HeadersCarryNoModuleFormat
  COMMAND ${compileOnly} ${boundaryData}/windows_surface.cpp)

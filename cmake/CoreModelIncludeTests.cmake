# Tests of the include direction between common/core and common/model (check_core_model_includes).

# The project's sources, checked again in every test run.
add_test(NAME CoreModelIncludes.OnlyThroughTheInterfaceHeaders
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_core_model_includes.cmake)

# The check against a small tree: each crossing include is named, in either direction and any
# spelling (quotes, angle brackets, a path relative to the including file), and so is a header of
# another folder that hands a core header on, and an interface header that includes a header of
# its own folder; the interface headers, a header elsewhere that includes only the interface
# header, includes within one side and tests are not.
add_test(NAME CoreModelIncludes.CheckNamesEachCrossing
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/platform/tests/data/boundary/core_model
          -P ${CMAKE_SOURCE_DIR}/cmake/check_core_model_includes.cmake)
set_tests_properties(CoreModelIncludes.CheckNamesEachCrossing PROPERTIES
  PASS_REGULAR_EXPRESSION
  "common/core/context_services.h: #include \"core/settings_store.h\" \\(an interface header[^\n]*\n *common/core/store.cpp: #include \"model/model_query.h\"[^\n]*\n *common/model/paper.cpp: #include \"store/sizes.h\" reaches \"core/driver_context.h\"[^\n]*\n *common/model/query.cpp: #  include \"core/driver_context.h\"[^\n]*\n *common/model/scratch.h: #include <core/settings_store.h>[^\n]*\n *common/model/scratch.h: #include \"../core/driver_context.h\""
  FAIL_REGULAR_EXPRESSION "include \"model/model_services.h|include \"core/context_services.h|include \"db/db.h|store/texts.h|model_blob|store_test")

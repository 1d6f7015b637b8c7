# Tests of the rooms' include order (check_room_includes): each room of ui64/ and common/ includes
# only the rooms to its right, as the table in cmake/room_table.cmake lists them.

# On, the project's own sources are held to the order, at configure time and in every test run.
# Off (for a tree in the middle of a move), the tree's check is registered but not run (ctest lists
# it as disabled); the check of the small tree runs either way.
option(WENX_ROOM_INCLUDES "Hold the project's sources to the rooms' include order" ON)
if(WENX_ROOM_INCLUDES)
  include(${CMAKE_CURRENT_LIST_DIR}/check_room_includes.cmake)
endif()

# The project's sources.
add_test(NAME RoomIncludes.EachRoomIncludesOnlyRoomsToItsRight
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_room_includes.cmake)
if(NOT WENX_ROOM_INCLUDES)
  set_tests_properties(RoomIncludes.EachRoomIncludesOnlyRoomsToItsRight PROPERTIES DISABLED TRUE)
endif()

# The check against a small tree with one bad include for each room that has a room to its left:
# each is named with its file, line and edge, whatever its spelling (a top file's bare name, a
# path relative to the file, angle brackets, spaces after the hash, a header of a room that has no
# files yet), and the edges are counted. A folder without a row (extra/ in common/ and in ui64/) is
# named, and so are its include of a room and an include of it. Includes of a room to the right, of
# the file's own room, between the core and the model (one floor) or of another top folder's
# rooms, system headers, comments and tests are not named (none of the tree's bad includes stands
# on a file's first line).
add_test(NAME RoomIncludes.CheckNamesEachBadInclude
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/platform/tests/data/boundary/rooms
          -P ${CMAKE_SOURCE_DIR}/cmake/check_room_includes.cmake)
set(_roomsBad
  "ui64/base/guards.cpp:5: #include \"printer/printer_data.h\"[^\n]*\\(ui64/base -> ui64/printer\\)"
  "ui64/dialogs/presets.cpp:3: #include \"install/setup.h\"[^\n]*\\(ui64/dialogs -> ui64/install\\)"
  "ui64/extra/notes.cpp:2: #include \"install/setup.h\"[^\n]*\\(ui64/extra -> ui64/install\\)"
  "ui64/install/setup.cpp:2: #include \"context.h\"[^\n]*\\(ui64/install -> ui64\\)"
  "ui64/lists/preset_files.cpp:2: #include <sheets/pages.h>[^\n]*\\(ui64/lists -> ui64/sheets\\)"
  "ui64/printer/printer_data.cpp:3: #  include \"lists/preset_files.h\"[^\n]*\\(ui64/printer -> ui64/lists\\)"
  "ui64/sheets/pages.cpp:2: #include \"../dialogs/presets.h\"[^\n]*\\(ui64/sheets -> ui64/dialogs\\)"
  "common/api/lists.cpp:2: #include \"store/files.h\"[^\n]*\\(common/api -> common/store\\)"
  "common/core/records.cpp:2: #include \"store/files.h\"[^\n]*\\(common/core -> common/store\\)"
  "common/db/db.h:3: #include \"core/records.h\"[^\n]*\\(common/db -> common/core\\)"
  "common/extra/notes.h:3: #include \"store/files.h\"[^\n]*\\(common/extra -> common/store\\)"
  "common/model/query.cpp:2: #include \"api/lists.h\"[^\n]*\\(common/model -> common/api\\)"
  "common/store/files.cpp:2: #include \"settings/devmode_merge.h\"[^\n]*\\(common/store -> common/settings\\)"
  "common/text/wide.h:2: #include \"db/db.h\"[^\n]*\\(common/text -> common/db\\)"
  "common/text/wide.h:3: #include \"extra/notes.h\"[^\n]*\\(common/text -> common/extra\\)"
  "Includes per edge[^\n]*[ \n]*ui64/base -> ui64/printer: 1\n")
string(JOIN "[ \n]*" _roomsBad ${_roomsBad})
string(PREPEND _roomsBad "has no row in cmake/room_table.cmake:[ \n]*ui64/extra \\(1 file\\)[ \n]*"
  "common/extra \\(1 file\\)\n.*")
set_tests_properties(RoomIncludes.CheckNamesEachBadInclude PROPERTIES
  PASS_REGULAR_EXPRESSION "${_roomsBad}"
  FAIL_REGULAR_EXPRESSION ":1: |// allowed|no room|not judged|tests/|exports\\.cpp|comment names|system header|: 2\n")
unset(_roomsBad)

# Tests of the rooms' call order (check_room_calls): each object of a room of common/ uses only
# symbols of the rooms its row of cmake/room_table.cmake names, read from the objects with nm.
# The objects are those of the libraries as built, so the check runs in every build of the tree
# (the normal one and the instrumented one), after the build and in every test run.

# The library's objects: the shared ones and each build's own (the sources compiled once per
# deliverable).
set(_roomCallObjects "")
foreach(_library wenxcommon_base wenxcommon wenxcommon_gr wenxcommon_ui)
  list(APPEND _roomCallObjects "$<JOIN:$<TARGET_OBJECTS:${_library}>,|>")
endforeach()
string(JOIN "|" _roomCallObjects ${_roomCallObjects})
add_test(NAME RoomCalls.EachRoomCallsOnlyRoomsToItsRight
  COMMAND ${CMAKE_COMMAND} "-DOBJECTS=${_roomCallObjects}" -DNM=${CMAKE_NM}
          -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_room_calls.cmake)
unset(_roomCallObjects)

# The check against a small tree compiled here: a call up the order declared by hand, data of the
# core the model's gate does not declare, a model function the core's gate names only in a comment
# and a call from api/ into the store are each named with object, symbol and edge, and the edges
# are counted; a folder without a row (extra/) is named, and so are its call into the store and
# the settings' call into it; calls down the order, within a room, through a gate's declarations,
# to a file's own static or inline functions are not.
set(_roomCallsTree ${CMAKE_SOURCE_DIR}/platform/tests/data/boundary/calls)
add_library(room_calls_fixture OBJECT
  ${_roomCallsTree}/common/api/lists.cpp ${_roomCallsTree}/common/core/records.cpp
  ${_roomCallsTree}/common/db/rows.cpp ${_roomCallsTree}/common/extra/notes.cpp
  ${_roomCallsTree}/common/model/query.cpp
  ${_roomCallsTree}/common/settings/merge.cpp ${_roomCallsTree}/common/store/files.cpp)
add_test(NAME RoomCalls.CheckNamesEachCallUpTheOrder
  COMMAND ${CMAKE_COMMAND} "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:room_calls_fixture>,|>" -DNM=${CMAKE_NM}
          -DSOURCE_ROOT=${_roomCallsTree} -P ${CMAKE_SOURCE_DIR}/cmake/check_room_calls.cmake)
set(_roomCallsBad
  "common/api/lists.cpp.o: StoReadFixture\\(\\) \\(common/api -> common/store\\)"
  "common/core/records.cpp.o: ModelHiddenFixture\\(\\) \\(common/core -> common/model, not in common/model/model_services.h\\)"
  "common/extra/notes.cpp.o: StoReadFixture\\(\\) \\(common/extra -> common/store\\)"
  "common/model/query.cpp.o: kCoreRowsFixture \\(common/model -> common/core, not in common/core/context_services.h\\)"
  "common/settings/merge.cpp.o: ExtraNotesFixture\\(\\) \\(common/settings -> common/extra\\)"
  "common/store/files.cpp.o: CfgMergeFixture\\(\\) \\(common/store -> common/settings\\)"
  "Uses per edge[^\n]*[ \n]*common/api -> common/store: 1\n")
string(JOIN "[^\n]*[ \n]*" _roomCallsBad ${_roomCallsBad})
string(PREPEND _roomCallsBad "has no row in cmake/room_table.cmake:[ \n]*common/extra \\(1 object\\)\n.*")
set_tests_properties(RoomCalls.CheckNamesEachCallUpTheOrder PROPERTIES
  PASS_REGULAR_EXPRESSION "${_roomCallsBad}"
  FAIL_REGULAR_EXPRESSION "StoReadFixture\\(\\) \\(common/settings|kDbRowsFixture|ModelAskedFixture|CfgContextFixture|StoInlineFixture|CountFixture|: 2\n")
unset(_roomCallsBad)
unset(_roomCallsTree)

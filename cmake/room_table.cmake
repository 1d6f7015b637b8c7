# The rooms of the tree and what each may reach, read by the include check
# (check_room_includes.cmake) and the calls check over the libraries' objects
# (check_room_calls.cmake), so that both hold the one order.
#
# A row is "room : rooms it may reach". Each row names only rooms to its right in its folder's
# order, so no two rooms reach each other; the one exception is a floor of two rooms that name each
# other and meet only through an interface header each way (room_gates below).
#   ui64:   ui64 (top files) -> install -> dialogs -> sheets -> lists -> printer -> base
#   common: settings -> store -> api -> {model, core} -> db -> text
set(room_table
  "ui64            : ui64/install ui64/dialogs ui64/sheets ui64/lists ui64/printer ui64/base"
  "ui64/install    : ui64/dialogs ui64/sheets ui64/lists ui64/printer ui64/base"
  "ui64/dialogs    : ui64/sheets ui64/lists ui64/printer ui64/base"
  "ui64/sheets     : ui64/lists ui64/printer ui64/base"
  "ui64/lists      : ui64/printer ui64/base"
  "ui64/printer    : ui64/base"
  "ui64/base       :"
  "common/settings : common/store common/api common/model common/core common/db common/text"
  "common/store    : common/api common/model common/core common/db common/text"
  "common/api      : common/model common/core common/db common/text"
  "common/model    : common/core common/db common/text"
  "common/core     : common/model common/db common/text"
  "common/db       : common/text"
  "common/text     :"
)

# The floor of two rooms: "room -> room : the header that declares what the first may use of the
# second". The calls check allows between them only what that header declares; the includes
# between them are held by check_core_model_includes.cmake, which allows only that header.
set(room_gates
  "common/model -> common/core  : common/core/context_services.h"
  "common/core  -> common/model : common/model/model_services.h"
)

# The table read by `check` (the calling check's name, for its messages) into `rooms` (in table
# order) and allowed_<room> (the rooms each may reach). A malformed row, a room with two rows or a
# row that names a room without one fails.
macro(room_table_read check)
  set(rooms "")
  foreach(_row IN LISTS room_table)
    if(NOT _row MATCHES "^ *([^ :]+) *:(.*)$")
      message(FATAL_ERROR "${check}: the table row \"${_row}\" is not \"room : rooms\"")
    endif()
    set(_room "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" _allowed)
    string(REGEX REPLACE " +" ";" _allowed "${_allowed}")
    if(_room IN_LIST rooms)
      message(FATAL_ERROR "${check}: the room ${_room} has two rows")
    endif()
    list(APPEND rooms "${_room}")
    set(allowed_${_room} "${_allowed}")
  endforeach()
  foreach(_room IN LISTS rooms)
    foreach(_other IN LISTS allowed_${_room})
      if(NOT _other IN_LIST rooms)
        message(FATAL_ERROR "${check}: the row of ${_room} names ${_other}, which has no row")
      endif()
    endforeach()
  endforeach()
endmacro()

# One finding on the edge `from` -> `to`: the edge joins `edges` (each once, in the order found)
# and count_<from>_<to> grows by one.
macro(room_edge_count from to)
  if(NOT "${from} -> ${to}" IN_LIST edges)
    list(APPEND edges "${from} -> ${to}")
    set(count_${from}_${to} 0)
  endif()
  math(EXPR count_${from}_${to} "${count_${from}_${to}} + 1")
endmacro()

# The lines "  from -> to: count" of every edge into `out`.
macro(room_edge_summary out)
  set(${out} "")
  foreach(_edge IN LISTS edges)
    string(REPLACE " -> " ";" _pair "${_edge}")
    list(GET _pair 0 _from)
    list(GET _pair 1 _to)
    string(APPEND ${out} "  ${_edge}: ${count_${_from}_${_to}}\n")
  endforeach()
endmacro()

# The message naming each folder without a row: `thing` is what the folder holds ("file" or
# "object"), `use` what such a folder may not do ("include" or "call"). Reads `unrowed` and the
# `unrowed_count_<folder>` counts the check set.
macro(room_unrowed_text out thing use)
  set(${out} "")
  if(unrowed)
    foreach(folder IN LISTS unrowed)
      set(unit "${thing}s")
      if(unrowed_count_${folder} EQUAL 1)
        set(unit "${thing}")
      endif()
      string(APPEND ${out} "  ${folder} (${unrowed_count_${folder}} ${unit})\n")
    endforeach()
    string(PREPEND ${out} "A folder holds ${thing}s but has no row in cmake/room_table.cmake:\n")
    string(APPEND ${out} "Give each its row in its place in the order, and its line in docs/architecture.md's "
      "list of rooms; until then it may ${use} none of the other rooms, and none may ${use} it.\n")
  endif()
endmacro()

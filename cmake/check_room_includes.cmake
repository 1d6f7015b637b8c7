# Fails when a file of a room includes a header of a room that its row of cmake/room_table.cmake
# does not name, and names each such include by file, line and edge ("ui64/sheets -> ui64/dialogs").
#   cmake -DSOURCE_ROOT=<tree> -P check_room_includes.cmake
# Also included at configure time with SOURCE_ROOT set, while WENX_ROOM_INCLUDES is on
# (cmake/RoomIncludeTests.cmake).
#
# A room is a folder of the tree. A file belongs to the room with the longest row that holds it;
# the row of a top folder ("ui64") holds only that folder's own files (its top files). A folder of
# a top folder (ui64/, common/) that no row holds is named as such, and the check fails: until it
# has its row, it counts as a room that may include no other, and no room may include it, so each
# include either way is named too. A room may always include its own headers; of the other rooms
# of its top folder (ui64, common) it may include only those its row names. Headers outside every
# room (the platform, the system, a top file of common/) are not judged here. The core and the
# model, one floor, name each other in the table: they include each other only through their
# interface headers, which check_core_model_includes.cmake holds to.
# Tests (any file under a tests/ folder) are not judged, and a folder that holds only tests needs
# no row. A room without files yet (a folder not made) has nothing to check.
#
# An include is judged by the file it names, found as the compiler finds it: a quoted name beside
# the including file first, then under the top folders of the table (the file's own first: ui64/
# and common/ are both include roots); "../dialogs/x.h" is the dialogs header it reaches. A header
# that is not there is judged by its spelling under the file's own top folder when it names a
# folder ("dialogs/gone.h"); a bare name that is nowhere (a system header) is not judged.

# The rooms, each with the rooms it may include: cmake/room_table.cmake, the table the calls check
# (check_room_calls.cmake) holds the libraries' objects to as well.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in script mode, in the table's macros too
include(${CMAKE_CURRENT_LIST_DIR}/room_table.cmake)

function(_ri_check)
  if(NOT SOURCE_ROOT)
    message(FATAL_ERROR "check_room_includes: SOURCE_ROOT is not set")
  endif()
  get_filename_component(root "${SOURCE_ROOT}" ABSOLUTE)
  set(include_regex "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\"<>]*)[\">]")

  # The table into rooms, each room's allowed list in allowed_<room>, and the top folders.
  room_table_read(check_room_includes)
  set(tops "")
  foreach(room IN LISTS rooms)
    string(REGEX REPLACE "/.*" "" top "${room}")
    list(APPEND tops "${top}")
  endforeach()
  list(REMOVE_DUPLICATES tops)

  set(found "")
  set(edges "")
  set(unrowed "")
  foreach(top IN LISTS tops)
    set(patterns "")
    foreach(ext cpp cc c h hpp inc)
      list(APPEND patterns "${root}/${top}/*.${ext}")
    endforeach()
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" ${patterns})
    list(SORT files)
    # The include roots as the file's folder sees them: its own top folder first.
    set(search "${top}" ${tops})
    list(REMOVE_DUPLICATES search)
    foreach(rel IN LISTS files)
      if(rel MATCHES "(^|/)tests/")
        continue()
      endif()
      _ri_room_of("${rel}" from)
      if(NOT from)
        continue()
      endif()
      if(from_unrowed)
        _ri_count_unrowed("${from}")
      endif()
      file(STRINGS "${root}/${rel}" lines REGEX "${include_regex}")
      get_filename_component(dir "${root}/${rel}" DIRECTORY)
      set(content "")
      set(searched_from 0)
      foreach(line IN LISTS lines)
        string(REGEX MATCH "${include_regex}" unused "${line}")
        set(quote "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        # Where the compiler finds it, as a path under the tree.
        set(target "")
        if(quote STREQUAL "\"" AND EXISTS "${dir}/${header}" AND NOT IS_DIRECTORY "${dir}/${header}")
          get_filename_component(target "${dir}/${header}" ABSOLUTE)
          file(RELATIVE_PATH target "${root}" "${target}")
        else()
          foreach(base IN LISTS search)
            if(EXISTS "${root}/${base}/${header}" AND NOT IS_DIRECTORY "${root}/${base}/${header}")
              get_filename_component(target "${root}/${base}/${header}" ABSOLUTE)
              file(RELATIVE_PATH target "${root}" "${target}")
              break()
            endif()
          endforeach()
          # A header that is not there counts only when its spelling names a room's folder.
          if(NOT target AND header MATCHES "^[^./][^/]*/")
            set(target "${top}/${header}")
          endif()
        endif()
        if(NOT target OR target MATCHES "^\\.\\./|(^|/)tests/")
          continue()
        endif()
        _ri_room_of("${target}" to)
        if(NOT to OR to STREQUAL from)
          continue()
        endif()
        string(REGEX REPLACE "/.*" "" to_top "${to}")
        if(NOT to_top STREQUAL top OR to IN_LIST allowed_${from})
          continue()
        endif()
        # The line number: where this line stands in the file, after the last one named.
        if(NOT content)
          file(READ "${root}/${rel}" content)
          set(content "\n${content}")
        endif()
        string(SUBSTRING "${content}" ${searched_from} -1 rest)
        string(FIND "${rest}" "\n${line}" at)
        set(number "?")
        if(at GREATER_EQUAL 0)
          math(EXPR at "${searched_from} + ${at}")
          string(SUBSTRING "${content}" 0 ${at} before)
          string(LENGTH "${before}" all)
          string(REPLACE "\n" "" before "${before}")
          string(LENGTH "${before}" rest_length)
          math(EXPR number "${all} - ${rest_length} + 1")
          math(EXPR searched_from "${at} + 1")
        endif()
        string(STRIP "${line}" shown)
        string(APPEND found "  ${rel}:${number}: ${shown} (${from} -> ${to})\n")
        room_edge_count("${from}" "${to}")
      endforeach()
    endforeach()
  endforeach()

  room_unrowed_text(unrowed_text "file" "include")
  if(found)
    room_edge_summary(summary)
    message(FATAL_ERROR "${unrowed_text}A room includes a room that its row in cmake/room_table.cmake does not name:\n"
      "${found}Includes per edge (room -> room it may not include):\n${summary}"
      "Each room may include only the rooms to its right in its folder's order (docs/architecture.md): "
      "move what both need into the room on the right, or have the right-hand room declare a table "
      "that the left-hand room fills at load.")
  elseif(unrowed_text)
    message(FATAL_ERROR "${unrowed_text}")
  endif()
endfunction()

# The room of a file (a path under the tree): the longest row that holds it, a top folder's row
# holding only that folder's own files. A file of a folder of a top folder that no row holds is of
# that folder ("common/extra"), and <out_var>_unrowed is set; empty for a file outside every room.
function(_ri_room_of path out_var)
  set(best "")
  foreach(room IN LISTS rooms)
    string(LENGTH "${room}" length)
    string(LENGTH "${best}" best_length)
    if(length GREATER best_length AND path MATCHES "^${room}/")
      if(room IN_LIST tops AND NOT path MATCHES "^${room}/[^/]+$")
        continue()
      endif()
      set(best "${room}")
    endif()
  endforeach()
  set(unrowed FALSE)
  if(NOT best AND path MATCHES "^([^/]+)/([^/]+)/")
    set(folder "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_1 IN_LIST tops AND IS_DIRECTORY "${root}/${folder}")
      set(best "${folder}")
      set(unrowed TRUE)
    endif()
  endif()
  set(${out_var} "${best}" PARENT_SCOPE)
  set(${out_var}_unrowed ${unrowed} PARENT_SCOPE)
endfunction()

# One more file of a folder without a row: the folder joins `unrowed` (in the order found).
macro(_ri_count_unrowed folder)
  if(NOT "${folder}" IN_LIST unrowed)
    list(APPEND unrowed "${folder}")
    set(unrowed_count_${folder} 0)
  endif()
  math(EXPR unrowed_count_${folder} "${unrowed_count_${folder}} + 1")
endmacro()

_ri_check()

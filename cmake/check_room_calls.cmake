# Fails when an object of a room of common/ uses a function or data defined in a room its row of
# cmake/room_table.cmake does not name, and names each such use by object, symbol and edge
# ("common/core -> common/settings"). The include check (check_room_includes.cmake) sees what a
# file includes; this one sees what the linker joins, so a declaration written in the lower room's
# own header, or repeated by hand, cannot hide a call up the order.
#   cmake -DOBJECTS=<object|object|...> -DNM=<nm> -DSOURCE_ROOT=<tree> -P check_room_calls.cmake
#
# An object belongs to the room of its source file under common/: the build lays out a library's
# objects as its sources (".../wenxcommon.dir/core/x.cpp.o" is common/core/x.cpp), and the room is
# the longest row that holds that file. A folder of common/ that no row holds is named as such, and
# the check fails: until it has its row, it counts as a room that may call no other, and no room
# may call it, so each use either way is named too. An object whose source is no file of a folder
# of common/ (a top file, a test) is not judged. A symbol is defined where an object defines it
# strongly (code, data, read-only data); weak definitions (inline functions, templates) and symbols no
# object defines (the platform, the system, the printer interface) are not judged. Between the two
# rooms of one floor (room_gates) only what the gate header declares may be used: any name of a
# declaration outside its comments.

cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in script mode
cmake_policy(SET CMP0007 NEW)  # nm's lines as a list, empty ones kept
include(${CMAKE_CURRENT_LIST_DIR}/room_table.cmake)

function(_rc_check)
  if(NOT OBJECTS OR NOT NM OR NOT SOURCE_ROOT)
    message(FATAL_ERROR "check_room_calls: OBJECTS, NM and SOURCE_ROOT must be set")
  endif()
  string(REPLACE "|" ";" objects "${OBJECTS}")
  get_filename_component(root "${SOURCE_ROOT}" ABSOLUTE)

  # The table: the allowed rooms of each room.
  room_table_read(check_room_calls)
  # The gates: the names each gate header declares, outside its comments.
  foreach(row IN LISTS room_gates)
    if(NOT row MATCHES "^ *([^ ]+) *-> *([^ :]+) *: *([^ ]+) *$")
      message(FATAL_ERROR "check_room_calls: the gate row \"${row}\" is not \"room -> room : header\"")
    endif()
    set(gate_from "${CMAKE_MATCH_1}")
    set(gate_to "${CMAKE_MATCH_2}")
    set(header "${CMAKE_MATCH_3}")
    set(names "")
    if(EXISTS "${SOURCE_ROOT}/${header}")
      file(READ "${SOURCE_ROOT}/${header}" text)
      string(REGEX REPLACE "//[^\n]*" "" text "${text}")
      string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" names "${text}")
      list(REMOVE_DUPLICATES names)
    endif()
    set(gate_${gate_from}_${gate_to} "${header}")
    set(gate_names_${gate_from}_${gate_to} "${names}")
  endforeach()

  # Each object's room, by its source file.
  set(judged "")
  set(unrowed "")
  foreach(object IN LISTS objects)
    _rc_room_of("${object}" room unrowed_folder)
    if(NOT room)
      continue()
    endif()
    list(APPEND judged "${object}")
    string(MD5 key "${object}")
    set(room_${key} "${room}")
    if(unrowed_folder)
      if(NOT room IN_LIST unrowed)
        list(APPEND unrowed "${room}")
        set(unrowed_count_${room} 0)
      endif()
      math(EXPR unrowed_count_${room} "${unrowed_count_${room}} + 1")
    endif()
  endforeach()
  if(NOT judged)
    message(FATAL_ERROR "check_room_calls: none of the objects lies in a folder of common/")
  endif()

  # The symbols of every object, mangled (they key the table) and demangled (they are shown); nm
  # lists both in the same order.
  execute_process(COMMAND ${NM} -A ${judged} OUTPUT_VARIABLE raw RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "check_room_calls: ${NM} failed: ${err}")
  endif()
  execute_process(COMMAND ${NM} -A -C ${judged} OUTPUT_VARIABLE shown RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "check_room_calls: ${NM} -C failed: ${err}")
  endif()
  string(REPLACE ";" "\\;" raw "${raw}")
  string(REPLACE ";" "\\;" shown "${shown}")
  string(REPLACE "\n" ";" raw "${raw}")
  string(REPLACE "\n" ";" shown "${shown}")
  list(LENGTH raw count)
  list(LENGTH shown shown_count)
  if(NOT count EQUAL shown_count)
    message(FATAL_ERROR "check_room_calls: ${NM} listed the symbols twice differently")
  endif()

  # Definitions first: a symbol's room. Then each use of a symbol another room defines, once for
  # the object's name (the builds of one source for several libraries use the same symbols).
  set(line_regex "^(.*\\.o):[0-9a-fA-F ]* ([A-Za-z]) ([^ ]+)$")
  set(uses "")
  foreach(line IN LISTS raw)
    if(line MATCHES "${line_regex}")
      set(object "${CMAKE_MATCH_1}")
      set(kind "${CMAKE_MATCH_2}")
      set(symbol "${CMAKE_MATCH_3}")
      if(kind MATCHES "^[TDBR]$")
        string(MD5 key "${object}")
        set("def_${symbol}" "${room_${key}}")
      endif()
    endif()
  endforeach()
  set(found "")
  set(edges "")
  foreach(line demangled IN ZIP_LISTS raw shown)
    if(NOT line MATCHES "${line_regex}")
      continue()
    endif()
    set(object "${CMAKE_MATCH_1}")
    set(kind "${CMAKE_MATCH_2}")
    set(symbol "${CMAKE_MATCH_3}")
    if(NOT kind STREQUAL "U")
      continue()
    endif()
    if(NOT DEFINED "def_${symbol}")
      continue()
    endif()
    set(to "${def_${symbol}}")
    string(MD5 key "${object}")
    set(from "${room_${key}}")
    string(REGEX REPLACE "^.*\\.o:[0-9a-fA-F ]* U " "" demangled "${demangled}")
    if(to STREQUAL from)
      continue()
    endif()
    if(to IN_LIST allowed_${from})
      if(NOT DEFINED gate_${from}_${to})
        continue()
      endif()
      # One floor: only what the gate declares.
      string(REGEX REPLACE "\\(.*" "" name "${demangled}")
      string(REGEX REPLACE "^.*::" "" name "${name}")
      if(name IN_LIST gate_names_${from}_${to})
        continue()
      endif()
    endif()
    get_filename_component(name "${object}" NAME)
    set(note "${from} -> ${to}")
    if(DEFINED gate_${from}_${to})
      string(APPEND note ", not in ${gate_${from}_${to}}")
    endif()
    string(MD5 key "${from}/${name} ${symbol}")
    if(DEFINED seen_${key})
      continue()
    endif()
    set(seen_${key} 1)
    string(APPEND found "  ${from}/${name}: ${demangled} (${note})\n")
    room_edge_count("${from}" "${to}")
  endforeach()

  room_unrowed_text(unrowed_text "object" "call")
  if(found)
    room_edge_summary(summary)
    message(FATAL_ERROR "${unrowed_text}An object uses a symbol of a room that its row in cmake/room_table.cmake does not name:\n"
      "${found}Uses per edge (room -> room it may not call):\n${summary}"
      "Each room may call only the rooms to its right: move the code into the room that owns what "
      "it uses, or have the lower room hold an entry that the upper room installs at load.")
  elseif(unrowed_text)
    message(FATAL_ERROR "${unrowed_text}")
  endif()
endfunction()

# The room of an object (empty when it is not judged) and whether that room is a folder of common/
# without a row. The object's path after its target's folder ("<target>.dir/") is its source's
# path, relative to the folder that lists it; the longest tail of it that is a file under
# SOURCE_ROOT/common is its source.
function(_rc_room_of object out_room out_unrowed)
  set(${out_room} "" PARENT_SCOPE)
  set(${out_unrowed} FALSE PARENT_SCOPE)
  if(NOT object MATCHES "\\.dir/(.+)\\.(o|obj)$")
    return()
  endif()
  # The generators may spell the source's folder with "./" steps.
  set(source "/${CMAKE_MATCH_1}")
  string(REPLACE "/./" "/" source "${source}")
  string(SUBSTRING "${source}" 1 -1 source)
  while(NOT EXISTS "${root}/common/${source}" OR IS_DIRECTORY "${root}/common/${source}")
    if(NOT source MATCHES "^[^/]*/(.+)$")
      return()
    endif()
    set(source "${CMAKE_MATCH_1}")
  endwhile()
  set(path "common/${source}")
  if(path MATCHES "(^|/)tests/" OR NOT path MATCHES "^common/([^/]+)/")
    return()
  endif()
  set(folder "common/${CMAKE_MATCH_1}")
  set(best "")
  foreach(room IN LISTS rooms)
    string(LENGTH "${room}" length)
    string(LENGTH "${best}" best_length)
    if(length GREATER best_length AND path MATCHES "^${room}/")
      set(best "${room}")
    endif()
  endforeach()
  if(best)
    set(${out_room} "${best}" PARENT_SCOPE)
  else()
    set(${out_room} "${folder}" PARENT_SCOPE)
    set(${out_unrowed} TRUE PARENT_SCOPE)
  endif()
endfunction()

_rc_check()

# Fails when a file of common/core reaches a header of common/model, or a file of common/model a
# header of common/core, other than through the one interface header of that direction:
# model/model_services.h (what the core asks of the model) and core/context_services.h (what the
# model reads and sets in the core). docs/architecture.md says why each direction exists.
# - A file's own includes are checked, and so are the headers of other folders of common/ (store/,
#   db/ ...) it includes, followed as far as they go: a header elsewhere that includes a core
#   header hands that header to every model file that includes it.
# - An include is judged by the file it names, however spelled ("core/x.h", <core/x.h>, or
#   "../core/x.h" beside the including file).
# - The interface headers themselves include no header of either folder, so that each stays the
#   narrow list of what the other side calls rather than a gateway to its folder.
#   cmake -DSOURCE_ROOT=<tree> -P check_core_model_includes.cmake
# Also included at configure time with SOURCE_ROOT set.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in script mode
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "check_core_model_includes: SOURCE_ROOT is not set")
endif()
get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
set(common "${SOURCE_ROOT}/common")
set(include_regex "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\"<>]*)[\">]")

# The header of common/ that `header`, included by a file of folder `dir`, names, in the "core/x.h"
# form with any "." or ".." folded away, or empty when it names none. A header is looked for under
# common/ first (the include path), then beside the including file, as the compiler does; so
# "../core/x.h" from a model file is the core header it reaches, whatever its spelling.
function(_cm_resolve dir header out_var)
  set(found "")
  if(EXISTS "${common}/${header}" AND NOT IS_DIRECTORY "${common}/${header}")
    file(RELATIVE_PATH found "${common}" "${common}/${header}")
  elseif(EXISTS "${dir}/${header}" AND NOT IS_DIRECTORY "${dir}/${header}")
    file(RELATIVE_PATH found "${common}" "${dir}/${header}")
  endif()
  if(found MATCHES "^\\.\\./")  # outside common/
    set(found "")
  endif()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The headers of common/ that a file includes ("core/x.h" form), each once.
function(_cm_includes path out_var)
  file(STRINGS "${path}" lines REGEX "${include_regex}")
  get_filename_component(dir "${path}" DIRECTORY)
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${include_regex}" unused "${line}")
    _cm_resolve("${dir}" "${CMAKE_MATCH_1}" header)
    if(header)
      list(APPEND found "${header}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The core and model headers that a header outside both folders reaches, through headers outside
# both folders only. Remembered per header; a header being walked counts as reaching nothing.
function(_cm_reach header out_var)
  get_property(known GLOBAL PROPERTY "_cm_reach_${header}" SET)
  if(known)
    get_property(reached GLOBAL PROPERTY "_cm_reach_${header}")
    set(${out_var} "${reached}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "_cm_reach_${header}" "")
  _cm_includes("${common}/${header}" included)
  set(reached "")
  foreach(next IN LISTS included)
    if(next MATCHES "^(core|model)/")
      list(APPEND reached "${next}")
    else()
      _cm_reach("${next}" further)
      list(APPEND reached ${further})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set_property(GLOBAL PROPERTY "_cm_reach_${header}" "${reached}")
  set(${out_var} "${reached}" PARENT_SCOPE)
endfunction()

set(gates "model/model_services.h" "core/context_services.h")
set(crossings "")
foreach(pair "core:model:model/model_services.h" "model:core:core/context_services.h")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(GET pair 2 gate)
  set(patterns "")
  foreach(ext cpp cc c h hpp inc)
    list(APPEND patterns ${common}/${from}/*.${ext})
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${common} ${patterns})
  foreach(rel ${files})
    if(rel MATCHES "(^|/)tests/")
      continue()
    endif()
    # An interface header may reach neither folder; any other file only the other side's gate.
    if(rel IN_LIST gates)
      set(refused "^(core|model)/")
      set(allowed "")
    else()
      set(refused "^${to}/")
      set(allowed "${gate}")
    endif()
    file(STRINGS ${common}/${rel} lines REGEX "${include_regex}")
    get_filename_component(dir "${common}/${rel}" DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${include_regex}" unused "${line}")
      # A header that is not there is judged by its spelling; one that is, by where it lies.
      set(header "${CMAKE_MATCH_1}")
      _cm_resolve("${dir}" "${header}" resolved)
      if(resolved)
        set(header "${resolved}")
      endif()
      string(STRIP "${line}" shown)
      if(header MATCHES "${refused}" AND NOT header STREQUAL allowed)
        if(rel IN_LIST gates)
          string(APPEND crossings "  common/${rel}: ${shown} (an interface header includes no header of either folder)\n")
        else()
          string(APPEND crossings "  common/${rel}: ${shown} (only \"${gate}\" may be included)\n")
        endif()
      elseif(NOT header MATCHES "^(core|model)/" AND resolved)
        _cm_reach("${header}" reached)
        foreach(far IN LISTS reached)
          if(far MATCHES "${refused}" AND NOT far STREQUAL allowed)
            string(APPEND crossings "  common/${rel}: ${shown} reaches \"${far}\" (only \"${gate}\" may be reached)\n")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()
if(crossings)
  message(FATAL_ERROR "An include crosses between common/core and common/model outside their interface headers:\n"
    "${crossings}Declare what the other side needs in the interface header, or move it to the side that owns it.")
endif()

# Fails when a file of common/core includes a header of common/model, or a file of common/model a
# header of common/core, other than through the one interface header of that direction:
# model/model_services.h (what the core asks of the model) and core/context_services.h (what the
# model reads and sets in the core). docs/architecture.md says why each direction exists.
#   cmake -DSOURCE_ROOT=<tree> -P check_core_model_includes.cmake
# Also included at configure time with SOURCE_ROOT set.
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "check_core_model_includes: SOURCE_ROOT is not set")
endif()
get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
set(crossings "")
foreach(pair "core:model:model/model_services.h" "model:core:core/context_services.h")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(GET pair 2 gate)
  set(patterns "")
  foreach(ext cpp cc c h hpp inc)
    list(APPEND patterns ${SOURCE_ROOT}/common/${from}/*.${ext})
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_ROOT} ${patterns})
  foreach(rel ${files})
    if(rel MATCHES "(^|/)tests/")
      continue()
    endif()
    file(STRINGS ${SOURCE_ROOT}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\"<>]*/)?${to}/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[\"<][^\">]*[\">]" header "${line}")
      if(NOT header STREQUAL "\"${gate}\"")
        string(STRIP "${line}" shown)
        string(APPEND crossings "  ${rel}: ${shown} (only \"${gate}\" may be included)\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(crossings)
  message(FATAL_ERROR "An include crosses between common/core and common/model outside their interface headers:\n"
    "${crossings}Declare what the other side needs in the interface header, or move it to the side that owns it.")
endif()

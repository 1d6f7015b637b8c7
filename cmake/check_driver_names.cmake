# Fails when a driver source names the stand-in's own controls (`Winplat...`, `winplat_...`,
# `WINPLAT_...`) or includes one of its headers other than the few Win32-side ones driver code
# includes (`winplat/export.h`, `winplat/mscms.h`, `winplat/errors.h`): driver code must read as it
# would on Windows. Sources under tests/ are not driver code (nor are CMakeLists.txt and linker
# export maps, which are not sources). Each entry of ALLOW ("<file>:<name>,<name>") lets one file
# use the names (or header paths) it lists.
#   cmake -DSOURCE_ROOT=<tree> [-DALLOW=<entries>] -P check_driver_names.cmake
# Also included at configure time with SOURCE_ROOT and ALLOW set.
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "check_driver_names: SOURCE_ROOT is not set")
endif()
string(REPLACE "|" ";" ALLOW "${ALLOW}")
get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
set(offences "")
set(standIn "Winplat|winplat_|WINPLAT_|winplat/")
set(win32SideHeaders "winplat/export\\.h" "winplat/mscms\\.h" "winplat/errors\\.h")
foreach(folder common gr64 ui64 exclude statusdata)
  set(patterns "")
  foreach(ext cpp cc c h hpp inc)
    list(APPEND patterns ${SOURCE_ROOT}/${folder}/*.${ext})
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_ROOT} ${patterns})
  foreach(rel ${files})
    if(rel MATCHES "(^|/)tests/")
      continue()
    endif()
    set(allowed "")
    foreach(entry ${ALLOW})
      string(REGEX REPLACE ":.*" "" allowFile "${entry}")
      if(allowFile STREQUAL rel)
        string(REGEX REPLACE "^[^:]*:" "" names "${entry}")
        string(REPLACE "," ";" allowed "${names}")
      endif()
    endforeach()
    file(STRINGS ${SOURCE_ROOT}/${rel} lines REGEX "${standIn}")
    foreach(line IN LISTS lines)
      set(rest "${line}")
      foreach(name ${allowed} ${win32SideHeaders})
        # Again until nothing changes: a match takes the character after the name, which may be
        # the one before the name's next use.
        set(before "")
        while(NOT before STREQUAL rest)
          set(before "${rest}")
          string(REGEX REPLACE "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)" "\\1 \\2" rest "${rest}")
        endwhile()
      endforeach()
      if(rest MATCHES "${standIn}")
        string(STRIP "${line}" shown)
        string(APPEND offences "  ${rel}: ${shown}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "Driver code names the stand-in's own controls, which a Windows build would not have:\n"
    "${offences}Use the Win32 surface; host-side code belongs in host/ or a tests/ folder.")
endif()

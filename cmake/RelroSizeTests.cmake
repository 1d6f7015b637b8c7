# Each deliverable's load-time fixed-up data stays small: the loader relocates and copies all of
# .data.rel.ro in every process, so the large tables are kept as read-only data instead.
set(_relro_limit 65536)
# clang's AddressSanitizer describes each instrumented global to its runtime in a relocated table,
# which more than triples the section; the limit there still catches a table that grows.
if(WENX_CLANG_INSTRUMENTED AND NOT WENX_TSAN)
  set(_relro_limit 262144)
endif()
foreach(target TV52D400 TV52D430 TV52D440 wenxprint)
  add_test(NAME RelroSize.${target}
    COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DBINARY=$<TARGET_FILE:${target}>
            -DLIMIT=${_relro_limit} -P ${CMAKE_SOURCE_DIR}/cmake/check_relro_size.cmake)
endforeach()
# The check reads the section at all: with a limit of one byte it must refuse the binary.
add_test(NAME RelroSize.RefusesABinaryOverItsLimit
  COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DBINARY=$<TARGET_FILE:TV52D400> -DLIMIT=1
          -P ${CMAKE_SOURCE_DIR}/cmake/check_relro_size.cmake)
set_tests_properties(RelroSize.RefusesABinaryOverItsLimit PROPERTIES
  PASS_REGULAR_EXPRESSION "TV52D400.so: .data.rel.ro is [0-9]+ bytes, over the limit of 1")

# Each driver library carries the installer of the settings library's entries, run when it is
# loaded (InstalledEntries.EveryEntryIsSetAtLoad checks that the installer sets every entry).
foreach(target TV52D400 TV52D430 TV52D440)
  add_test(NAME InstalledEntries.InstalledBy.${target}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DBINARY=$<TARGET_FILE:${target}>
            -P ${CMAKE_SOURCE_DIR}/cmake/check_installs_entries.cmake)
endforeach()

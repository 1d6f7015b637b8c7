# Fails when a binary's .data.rel.ro (data that the loader fixes up and copies into every process
# that loads it) exceeds LIMIT bytes. Large constant tables belong in .rodata: rows of narrow
# fields, texts by pool offset, other rows by index.
#   cmake -DREADELF=<readelf> -DBINARY=<file> -DLIMIT=<bytes> -P check_relro_size.cmake
if(NOT BINARY OR NOT LIMIT)
  message(FATAL_ERROR "check_relro_size: BINARY and LIMIT must be set")
endif()
if(NOT READELF)
  set(READELF readelf)
endif()
execute_process(COMMAND ${READELF} -SW ${BINARY} OUTPUT_VARIABLE sections RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check_relro_size: ${READELF} could not read ${BINARY}")
endif()
# Section lines: "  [Nr] Name Type Address Off Size ...". Every section named .data.rel.ro or
# .data.rel.ro.<something> counts.
string(REPLACE "\n" ";" lines "${sections}")
set(total 0)
set(found FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "\\] +\\.data\\.rel\\.ro[.a-z_]* +[A-Z_]+ +[0-9a-f]+ +[0-9a-f]+ +([0-9a-f]+) ")
    math(EXPR total "${total} + 0x${CMAKE_MATCH_1}")
    set(found TRUE)
  endif()
endforeach()
get_filename_component(name ${BINARY} NAME)
if(total GREATER LIMIT)
  message(FATAL_ERROR "${name}: .data.rel.ro is ${total} bytes, over the limit of ${LIMIT}")
endif()
message(STATUS "${name}: .data.rel.ro is ${total} bytes (limit ${LIMIT}, section present: ${found})")

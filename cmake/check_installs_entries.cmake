# Fails unless a driver library carries the installer of the settings library's entries
# (CfgInstallSettingsEntries, run by common/settings/context_builder.cpp when the library is
# loaded). Without it, every call the core, the model and the store make through those entries
# would answer as an empty store.
#   cmake -DNM=<nm> -DBINARY=<file> -P check_installs_entries.cmake
if(NOT BINARY)
  message(FATAL_ERROR "check_installs_entries: BINARY must be set")
endif()
if(NOT NM)
  set(NM nm)
endif()
execute_process(COMMAND ${NM} -C ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check_installs_entries: ${NM} could not read ${BINARY}: ${err}")
endif()
get_filename_component(name ${BINARY} NAME)
if(NOT "\n${symbols}" MATCHES "\n[0-9a-fA-F]+ [Tt] CfgInstallSettingsEntries\\(\\)\n")
  message(FATAL_ERROR "${name} does not define CfgInstallSettingsEntries: the settings library's "
    "entries are not installed when it is loaded")
endif()
message(STATUS "${name} defines CfgInstallSettingsEntries")

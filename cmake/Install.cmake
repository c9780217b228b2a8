# cmake --install: what another CMPI object manager takes. The delivered plug-ins go into
# <prefix>/lib/cmpi/ and the project's shared libraries they load into <prefix>/lib/, each found
# through its $ORIGIN; the registration files (registration/cim-classes.mof and
# registration/providerbase.mof, then each plug-in's .reg, .mof and .pegasus.mof) into
# <prefix>/share/orn/registration/. The test install_tree installs into a scratch prefix and
# checks the result (cmake/InstallTest.cmake).
set(ORN_PLUGIN_DIR lib/cmpi)
set(ORN_LIBRARY_DIR lib)
set(ORN_REGISTRATION_DIR share/orn/registration)

get_property(ORN_DELIVERED_PLUGINS GLOBAL PROPERTY ORN_DELIVERED_PLUGINS)
if(ORN_DELIVERED_PLUGINS)
  set_target_properties(${ORN_DELIVERED_PLUGINS} PROPERTIES INSTALL_RPATH "\$ORIGIN/..")
  install(TARGETS ${ORN_DELIVERED_PLUGINS} LIBRARY DESTINATION ${ORN_PLUGIN_DIR})
  set(plugin_files "")
  set(registration_files ${ORN_SOURCE_ROOT}/registration/cim-classes.mof ${ORN_SOURCE_ROOT}/registration/providerbase.mof)
  foreach(p IN LISTS ORN_DELIVERED_PLUGINS)
    list(APPEND plugin_files "$<TARGET_FILE:${p}>")
    list(APPEND registration_files ${ORN_SOURCE_ROOT}/registration/${p}.reg ${ORN_SOURCE_ROOT}/registration/${p}.mof
         ${ORN_SOURCE_ROOT}/registration/${p}.pegasus.mof)
  endforeach()
  install(FILES ${registration_files} DESTINATION ${ORN_REGISTRATION_DIR})
  # The libraries of this build the plug-ins need, directly or not (system libraries stay out),
  # with $ORIGIN in place of the build's run path.
  install(CODE "
    file(GET_RUNTIME_DEPENDENCIES LIBRARIES ${plugin_files}
         RESOLVED_DEPENDENCIES_VAR deps UNRESOLVED_DEPENDENCIES_VAR missing
         DIRECTORIES \"${CMAKE_BINARY_DIR}/lib\"
         POST_INCLUDE_REGEXES \"^${CMAKE_BINARY_DIR}/lib/\" POST_EXCLUDE_REGEXES \".*\")
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORN_LIBRARY_DIR}\")
    foreach(lib IN LISTS deps)
      file(INSTALL \"\${lib}\" DESTINATION \"\${dest}\" FOLLOW_SYMLINK_CHAIN)
      get_filename_component(name \"\${lib}\" NAME)
      file(RPATH_SET FILE \"\${dest}/\${name}\" NEW_RPATH \"\\\$ORIGIN\")
    endforeach()
  ")

  string(REPLACE ";" "," plugin_names "${ORN_DELIVERED_PLUGINS}")
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPLUGINS=${plugin_names}
                   -P ${ORN_SOURCE_ROOT}/cmake/InstallTest.cmake)
  set_tests_properties(install_tree PROPERTIES LABELS unit)
endif()

# cmake --install puts under a prefix what an object manager takes and what an outside consumer
# builds against:
# - the delivered plug-ins in <prefix>/lib/cmpi/, and the registration files
#   (registration/cim-classes.mof and registration/providerbase.mof, then each plug-in's .reg, .mof
#   and .pegasus.mof) in <prefix>/share/orn/registration/;
# - the exported libraries (orn_exported_library: sasadapter, sataadapter, pciadapter) in
#   <prefix>/lib/, their public headers in <prefix>/include/ with every project header those
#   include, each under the name it is included by;
# - the project's shared libraries that the plug-ins and the exported libraries load, in
#   <prefix>/lib/; every installed library finds the next through its $ORIGIN.
# The test install_tree checks the tree (cmake/InstallTest.cmake); install_consumers builds and
# runs outside programs against it (cmake/InstallConsumerTest.cmake); install_check shows that the
# check of what an installed file loads refuses another install (cmake/InstallCheckTest.cmake).
set(ORN_PLUGIN_DIR lib/cmpi)
set(ORN_LIBRARY_DIR lib)
set(ORN_INCLUDE_DIR include)
set(ORN_REGISTRATION_DIR share/orn/registration)

# orn_include_roots(<target> <out-var>): the project's include directories that the target's
# sources are compiled with, its own and those its link libraries pass on, directly or not.
function(orn_include_roots target out)
  set(roots "")
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    # The target's own build properties; of the rest only what they pass on.
    set(properties INTERFACE_INCLUDE_DIRECTORIES INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL target)
      set(properties INCLUDE_DIRECTORIES LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(values ${t} ${property})
      foreach(v IN LISTS values)
        if(v MATCHES "^\\$<|^::@" OR NOT v)
          continue()
        elseif(property MATCHES "INCLUDE_DIRECTORIES$")
          cmake_path(NORMAL_PATH v)
          string(REGEX REPLACE "/$" "" v "${v}")
          list(APPEND roots ${v})
        else()
          list(APPEND queue ${v})
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES roots)
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

# orn_header_closure(<target> <names-var> <sources-var>): adds the target's public headers
# (ORN_PUBLIC_HEADERS) and every project header they include, directly or not, to two matching
# lists: the name each is included by and its file; a name already there is not added again, and
# one there for another file is an error. An #include "..." is looked for beside the including
# header first, then in the include roots, as the compiler does; one found in neither is an
# error, for the installed headers would not compile.
function(orn_header_closure target names_out sources_out)
  orn_include_roots(${target} roots)
  get_target_property(headers ${target} ORN_PUBLIC_HEADERS)
  set(queue_names "")
  set(queue_sources "")
  foreach(h IN LISTS headers)
    # A public header is named from the innermost include root holding it.
    set(name "")
    foreach(r IN LISTS roots)
      cmake_path(IS_PREFIX r "${h}" NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH h BASE_DIRECTORY "${r}" OUTPUT_VARIABLE candidate)
        string(LENGTH "${candidate}" length)
        if(NOT name OR length LESS best)
          set(name "${candidate}")
          set(best ${length})
        endif()
      endif()
    endforeach()
    if(NOT name)
      message(FATAL_ERROR "${target}: public header ${h} lies in none of its include directories: ${roots}")
    endif()
    list(APPEND queue_names "${name}")
    list(APPEND queue_sources "${h}")
  endforeach()

  set(names ${${names_out}})
  set(sources ${${sources_out}})
  while(queue_names)
    list(POP_FRONT queue_names name)
    list(POP_FRONT queue_sources source)
    list(FIND names "${name}" at)
    if(at GREATER -1)
      list(GET sources ${at} other)
      if(NOT other STREQUAL source)
        message(FATAL_ERROR "${target}: include/${name} would be both ${other} and ${source}")
      endif()
      continue()
    endif()
    list(APPEND names "${name}")
    list(APPEND sources "${source}")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    cmake_path(GET source PARENT_PATH source_dir)
    cmake_path(GET name PARENT_PATH name_dir)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      set(found "")
      if(EXISTS "${source_dir}/${included}")
        cmake_path(APPEND source_dir "${included}" OUTPUT_VARIABLE found)
        cmake_path(APPEND name_dir "${included}" OUTPUT_VARIABLE found_name)
      else()
        foreach(r IN LISTS roots)
          if(EXISTS "${r}/${included}")
            cmake_path(APPEND r "${included}" OUTPUT_VARIABLE found)
            set(found_name "${included}")
            break()
          endif()
        endforeach()
      endif()
      if(NOT found)
        message(FATAL_ERROR "${target}: ${source} includes \"${included}\", which is in none of its include "
                            "directories: ${roots}")
      endif()
      cmake_path(NORMAL_PATH found)
      cmake_path(NORMAL_PATH found_name)
      if(found_name MATCHES "^\\.\\./")
        message(FATAL_ERROR "${target}: ${source} includes \"${included}\" from above its include directory")
      endif()
      list(APPEND queue_names "${found_name}")
      list(APPEND queue_sources "${found}")
    endforeach()
  endwhile()
  set(${names_out} ${names} PARENT_SCOPE)
  set(${sources_out} ${sources} PARENT_SCOPE)
endfunction()

get_property(ORN_DELIVERED_PLUGINS GLOBAL PROPERTY ORN_DELIVERED_PLUGINS)
get_property(ORN_EXPORTED_LIBRARIES GLOBAL PROPERTY ORN_EXPORTED_LIBRARIES)
# The plug-ins and the exported libraries: the project libraries they load go into lib/ too.
set(loading_files "")

if(ORN_DELIVERED_PLUGINS)
  set_target_properties(${ORN_DELIVERED_PLUGINS} PROPERTIES INSTALL_RPATH "\$ORIGIN/..")
  install(TARGETS ${ORN_DELIVERED_PLUGINS} LIBRARY DESTINATION ${ORN_PLUGIN_DIR})
  set(registration_files ${ORN_SOURCE_ROOT}/registration/cim-classes.mof ${ORN_SOURCE_ROOT}/registration/providerbase.mof)
  foreach(p IN LISTS ORN_DELIVERED_PLUGINS)
    list(APPEND loading_files "$<TARGET_FILE:${p}>")
    list(APPEND registration_files ${ORN_SOURCE_ROOT}/registration/${p}.reg ${ORN_SOURCE_ROOT}/registration/${p}.mof
         ${ORN_SOURCE_ROOT}/registration/${p}.pegasus.mof)
  endforeach()
  install(FILES ${registration_files} DESTINATION ${ORN_REGISTRATION_DIR})
endif()

set(ORN_INSTALLED_HEADERS "")
if(ORN_EXPORTED_LIBRARIES)
  set_target_properties(${ORN_EXPORTED_LIBRARIES} PROPERTIES INSTALL_RPATH "\$ORIGIN")
  install(TARGETS ${ORN_EXPORTED_LIBRARIES} LIBRARY DESTINATION ${ORN_LIBRARY_DIR})
  set(header_sources "")
  foreach(l IN LISTS ORN_EXPORTED_LIBRARIES)
    list(APPEND loading_files "$<TARGET_FILE:${l}>")
    orn_header_closure(${l} ORN_INSTALLED_HEADERS header_sources)
  endforeach()
  foreach(name source IN ZIP_LISTS ORN_INSTALLED_HEADERS header_sources)
    cmake_path(GET name PARENT_PATH dir)
    install(FILES "${source}" DESTINATION ${ORN_INCLUDE_DIR}/${dir})
  endforeach()
endif()

if(loading_files)
  # The libraries of this build that the plug-ins and the exported libraries need, directly or not
  # (system libraries stay out), with $ORIGIN in place of the build's run path.
  install(CODE "
    file(GET_RUNTIME_DEPENDENCIES LIBRARIES ${loading_files}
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
endif()

string(REPLACE ";" "," plugin_names "${ORN_DELIVERED_PLUGINS}")
string(REPLACE ";" "," exported_names "${ORN_EXPORTED_LIBRARIES}")
string(REPLACE ";" "," headers "${ORN_INSTALLED_HEADERS}")
if(ORN_DELIVERED_PLUGINS OR ORN_EXPORTED_LIBRARIES)
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPLUGINS=${plugin_names}
                   -DEXPORTED=${exported_names} -DHEADERS=${headers} -P ${ORN_SOURCE_ROOT}/cmake/InstallTest.cmake)
  set_tests_properties(install_tree PROPERTIES LABELS unit)
endif()

list(JOIN ORN_SANITIZER_LINK " " sanitizer)
if(TARGET sasadapter)
  add_test(NAME install_check
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCC=${CMAKE_C_COMPILER}
                   "-DSANITIZER_LINK=${sanitizer}" -P ${ORN_SOURCE_ROOT}/cmake/InstallCheckTest.cmake)
  set_tests_properties(install_check PROPERTIES LABELS unit)
endif()

if(TARGET sasadapter AND TARGET sataadapter AND TARGET orncim)
  add_test(NAME install_consumers
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${ORN_SOURCE_ROOT}
                   -DCC=${CMAKE_C_COMPILER} -DCXX=${CMAKE_CXX_COMPILER} "-DSANITIZER_LINK=${sanitizer}"
                   -DORNCIM=$<TARGET_FILE:orncim> -DHEADERS=${headers}
                   -P ${ORN_SOURCE_ROOT}/cmake/InstallConsumerTest.cmake)
  set_tests_properties(install_consumers PROPERTIES LABELS unit)
endif()

# cmake -DBUILD_DIR=<build> -DPLUGINS=<a,b,...> -P InstallTest.cmake
# Installs the build into a scratch prefix and checks what another object manager takes there:
# each plug-in in lib/cmpi/ with every library it loads found inside the prefix (none missing, none
# from the build), and the registration files in share/orn/registration/.
set(prefix "${BUILD_DIR}/install-tree-test")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(failures "")
macro(expect_file path)
  if(NOT EXISTS "${prefix}/${path}")
    string(APPEND failures "missing ${path}\n")
  endif()
endmacro()

expect_file(share/orn/registration/cim-classes.mof)
expect_file(share/orn/registration/providerbase.mof)
string(REPLACE "," ";" plugins "${PLUGINS}")
foreach(p IN LISTS plugins)
  expect_file(share/orn/registration/${p}.reg)
  expect_file(share/orn/registration/${p}.mof)
  expect_file(share/orn/registration/${p}.pegasus.mof)
  set(lib "${prefix}/lib/cmpi/lib${p}.so")
  if(NOT EXISTS "${lib}")
    string(APPEND failures "missing lib/cmpi/lib${p}.so\n")
    continue()
  endif()
  # What the dynamic loader finds for it, with nothing but the plug-in's own run path to go by.
  execute_process(COMMAND ldd "${lib}" OUTPUT_VARIABLE resolved ERROR_VARIABLE lddErr RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND failures "ldd lib${p}.so failed: ${lddErr}\n")
  endif()
  string(FIND "${resolved}" "not found" notFound)
  string(FIND "${resolved}" "${BUILD_DIR}/lib" fromBuild)
  if(NOT notFound EQUAL -1 OR NOT fromBuild EQUAL -1)
    string(APPEND failures "lib${p}.so loads from outside the install tree:\n${resolved}\n")
  endif()
endforeach()

file(GLOB installed RELATIVE "${prefix}" "${prefix}/lib/cmpi/*.so")
list(LENGTH installed count)
list(LENGTH plugins expected)
if(NOT count EQUAL expected)
  string(APPEND failures "lib/cmpi holds ${installed}, not only the plug-ins ${PLUGINS}\n")
endif()

file(REMOVE_RECURSE "${prefix}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

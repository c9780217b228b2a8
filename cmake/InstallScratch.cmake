# What the install tests (cmake -P scripts) share: a scratch install of the build and the dynamic
# loader's view of what was installed.

# orn_scratch_install(<build-dir> <prefix>): cmake --install the build into a fresh <prefix>.
function(orn_scratch_install build prefix)
  file(REMOVE_RECURSE "${prefix}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
  endif()
endfunction()

# orn_check_loads_inside(<file> <build-dir> <failures-var>): every library the file loads is found
# with nothing but its own run paths to go by, and none from the build's lib/; what is not goes
# into <failures-var>.
function(orn_check_loads_inside file build failures_var)
  cmake_path(GET file FILENAME name)
  execute_process(COMMAND ldd "${file}" OUTPUT_VARIABLE resolved ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND ${failures_var} "ldd ${name} failed: ${err}\n")
  endif()
  string(FIND "${resolved}" "not found" notFound)
  string(FIND "${resolved}" "${build}/lib/" fromBuild)
  if(NOT notFound EQUAL -1 OR NOT fromBuild EQUAL -1)
    string(APPEND ${failures_var} "${name} loads from outside the install tree:\n${resolved}\n")
  endif()
  set(${failures_var} "${${failures_var}}" PARENT_SCOPE)
endfunction()

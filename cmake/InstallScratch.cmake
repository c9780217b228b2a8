# What the install tests (cmake -P scripts) share: a scratch install of the build and the dynamic
# loader's view of what was installed.
cmake_policy(VERSION 3.25)

# orn_scratch_install(<build-dir> <prefix>): cmake --install the build into a fresh <prefix>.
function(orn_scratch_install build prefix)
  file(REMOVE_RECURSE "${prefix}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
  endif()
endfunction()

# What an outside program runs with: none of this run's LD_LIBRARY_PATH, which would take the
# loader to other libraries than the install tree's (before every run path).
set(ORN_OUTSIDE_ENV "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH)

# orn_check_loads_inside(<file> <prefix> <build-dir> <failures-var>): with ORN_OUTSIDE_ENV, every
# library the file loads is found, and every project library among them (a library of the name of
# one the build makes) resolves below <prefix>, not from the build, another install or a system
# directory; what does not goes into <failures-var>.
function(orn_check_loads_inside file prefix build failures_var)
  cmake_path(GET file FILENAME name)
  file(GLOB_RECURSE built LIST_DIRECTORIES false "${build}/lib/*.so" "${build}/lib/*.so.*")
  set(project_names "")
  foreach(b IN LISTS built)
    cmake_path(GET b FILENAME n)
    list(APPEND project_names "${n}")
  endforeach()
  execute_process(COMMAND ${ORN_OUTSIDE_ENV} ldd "${file}" OUTPUT_VARIABLE resolved ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND ${failures_var} "ldd ${name} failed: ${err}\n")
  endif()
  set(outside "")
  string(REPLACE "\n" ";" lines "${resolved}")
  foreach(line IN LISTS lines)
    if(line MATCHES "not found")
      string(APPEND outside "${line}\n")
    elseif(line MATCHES "^[ \t]*([^ \t]+) => ([^ \t]+)")
      set(lib "${CMAKE_MATCH_1}")
      set(path "${CMAKE_MATCH_2}")
      cmake_path(IS_PREFIX prefix "${path}" NORMALIZE below)
      if(lib IN_LIST project_names AND NOT below)
        string(APPEND outside "${line}\n")
      endif()
    endif()
  endforeach()
  if(outside)
    string(APPEND ${failures_var} "${name} loads from outside the install tree ${prefix}:\n${outside}")
  endif()
  set(${failures_var} "${${failures_var}}" PARENT_SCOPE)
endfunction()

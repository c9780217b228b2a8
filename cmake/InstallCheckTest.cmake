# cmake -DBUILD_DIR=<build> -DCC=<c compiler> "-DSANITIZER_LINK=<flags...>" -P InstallCheckTest.cmake
# The install check itself (orn_check_loads_inside): a program that loads the SAS library from the
# prefix passes, also when the run's LD_LIBRARY_PATH names another install; one that loads it
# from another install of the same libraries (an older prefix, a system directory) is refused.
include(${CMAKE_CURRENT_LIST_DIR}/InstallScratch.cmake)
set(work "${BUILD_DIR}/install-check-test")
set(prefix "${work}/prefix")
set(other "${work}/other")
file(REMOVE_RECURSE "${work}")
orn_scratch_install("${BUILD_DIR}" "${prefix}")
file(COPY "${prefix}/lib" DESTINATION "${other}")
separate_arguments(sanitizer UNIX_COMMAND "${SANITIZER_LINK}")

# probe(<name> <library dir>): a C program linked with the SAS library of that directory.
file(WRITE "${work}/probe.c" "int ORNPhyslocInit(void);\nint main(void) { return ORNPhyslocInit(); }\n")
function(probe name dir)
  execute_process(COMMAND "${CC}" "${work}/probe.c" -o "${work}/${name}" -L${dir} -Wl,-rpath,${dir}
                          -Wl,--no-as-needed -lsasadapter ${sanitizer}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the probe does not link against ${dir} (${rc}):\n${out}")
  endif()
endfunction()
probe(inside "${prefix}/lib")
probe(outside "${other}/lib")

set(problems "")
set(ENV{LD_LIBRARY_PATH} "${other}/lib")
set(failures "")
orn_check_loads_inside("${work}/inside" "${prefix}" "${BUILD_DIR}" failures)
if(failures)
  string(APPEND problems "a program loading the prefix's libraries is refused while LD_LIBRARY_PATH names "
                         "another install:\n${failures}\n")
endif()
unset(ENV{LD_LIBRARY_PATH})
set(failures "")
orn_check_loads_inside("${work}/outside" "${prefix}" "${BUILD_DIR}" failures)
if(NOT failures MATCHES "libsasadapter\\.so => ${other}/lib/")
  string(APPEND problems "a program loading the SAS library of another install passes:\n${failures}\n")
endif()

if(problems)
  message(FATAL_ERROR "${problems}(the trees are left in ${work})")
endif()
file(REMOVE_RECURSE "${work}")

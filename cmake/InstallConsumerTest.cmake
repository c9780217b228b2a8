# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DCC=<c compiler> -DCXX=<c++ compiler>
#       "-DSANITIZER_LINK=<flags...>" -DORNCIM=<orncim> -DHEADERS=<a,b,...> -P InstallConsumerTest.cmake
# An outside consumer of the exported libraries: installs the build into a scratch prefix, compiles
# each installed header alone, builds the SAS library's C consumer and the SATA list's C++
# consumer (hba/sas/tests/consumer.c, hba/sata/tests/consumer.cpp) against the prefix alone, and
# runs them on the built-in server with no LD_LIBRARY_PATH. A sanitizer build's libraries need its runtime in the program
# too, hence SANITIZER_LINK.
include(${CMAKE_CURRENT_LIST_DIR}/InstallScratch.cmake)
set(work "${BUILD_DIR}/install-consumers-test")
set(prefix "${work}/prefix")
set(root "${work}/root")
file(REMOVE_RECURSE "${work}")
orn_scratch_install("${BUILD_DIR}" "${prefix}")
separate_arguments(sanitizer UNIX_COMMAND "${SANITIZER_LINK}")

set(failures "")
# compile(<what> <command...>): runs a compiler; a failure goes into failures with its output.
function(compile what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    string(APPEND failures "${what} does not build against the install tree (${rc}):\n${command}\n${out}\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Every installed header compiles alone, with the installed ones as the only project headers.
string(REPLACE "," ";" headers "${HEADERS}")
foreach(h IN LISTS headers)
  string(MAKE_C_IDENTIFIER "${h}" unit)
  file(WRITE "${work}/${unit}.cpp" "#include \"${h}\"\n")
  compile("include/${h} alone" "${CXX}" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I${prefix}/include
          "${work}/${unit}.cpp")
endforeach()

set(link -L${prefix}/lib -Wl,-rpath,${prefix}/lib ${sanitizer})
# In a sanitizer build they carry the runtime's defaults, as every program of the build does.
set(defaults "")
if(sanitizer)
  set(defaults "${SOURCE_DIR}/cmake/SanitizerDefaults.c")
endif()
compile("hba/sas/tests/consumer.c" "${CC}" -std=c11 -Wall -Wextra -Werror -pedantic -I${prefix}/include
        "${SOURCE_DIR}/hba/sas/tests/consumer.c" ${defaults} -o "${work}/sas_consumer" ${link} -lsasadapter)
compile("hba/sata/tests/consumer.cpp" "${CXX}" -std=c++20 -Wall -Wextra -Werror -I${prefix}/include
        "${SOURCE_DIR}/hba/sata/tests/consumer.cpp" ${defaults} -o "${work}/sata_consumer" ${link} -lsataadapter)

# The built-in server, installed into a scratch host root the consumers read through ORN_ROOT.
execute_process(COMMAND "${ORNCIM}" --root "${root}" --machine "${SOURCE_DIR}/sim/default.json" echo installed
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orncim cannot install sim/default.json into ${root} (${rc}): ${err}")
endif()
set(ENV{ORN_ROOT} "${root}")
set(ENV{ORN_LOG} "${root}/orn.log")

# run(<program> <expected lines...>): the program, built above, loads its project libraries from
# the prefix alone, and run as an outside program (no LD_LIBRARY_PATH) exits 0 and prints each
# line.
function(run program)
  if(NOT EXISTS "${work}/${program}")
    return()
  endif()
  orn_check_loads_inside("${work}/${program}" "${prefix}" "${BUILD_DIR}" failures)
  execute_process(COMMAND ${ORN_OUTSIDE_ENV} "${work}/${program}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "${program} ended with ${rc}:\n${out}${err}\n")
  endif()
  foreach(line IN LISTS ARGN)
    string(FIND "${out}" "${line}\n" at)
    if(at EQUAL -1)
      string(APPEND failures "${program} does not print \"${line}\" in:\n${out}\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

run(sas_consumer "hba 0 type 9 \"Slot 3\" condition 3 firmware 16.0.11.0" "freed")
run(sata_consumer "result 0 count 2"
    "controller 0 device 0xa1d2 type 1 \"C620 Series Chipset Family SSATA Controller [AHCI mode]\""
    "controller 1 device 0xa182 type 1 \"C620 Series Chipset Family SATA Controller [AHCI mode]\"")

if(failures)
  message(FATAL_ERROR "${failures}(the tree is left in ${work})")
endif()
file(REMOVE_RECURSE "${work}")

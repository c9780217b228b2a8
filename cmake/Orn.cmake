# Shared build helpers.

# Precompiled headers (GCC): GoogleTest, GoogleMock, nlohmann-json and the standard headers the
# tests use are parsed once, by orn_test_pch, and every orn_test target reuses them (a test's own
# includes then cost nothing). ORN_PCH=OFF builds without.
option(ORN_PCH "Precompile the heavy headers of the tests (GCC)" ON)
set(ORN_TEST_DEFINITIONS ORN_SOURCE_ROOT="${ORN_SOURCE_ROOT}" ORN_BINARY_ROOT="${CMAKE_BINARY_DIR}"
    ORN_SHARED_DIR="${ORN_SHARED_DIR}")
# A test's own code is compiled with -Og: it drives what it tests (the libraries and plug-ins keep
# the build's optimization), and -O2 on its GoogleTest and JSON templates took twice the time.
set(ORN_TEST_OPTIONS -Og)
if(ORN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The header is made with the executables' flags (-fPIE): GCC takes it only where they match.
  add_library(orn_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/TestHeaders.cpp)
  set_target_properties(orn_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(orn_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_compile_definitions(orn_test_pch PRIVATE ${ORN_TEST_DEFINITIONS})
  target_compile_options(orn_test_pch PRIVATE ${ORN_TEST_OPTIONS})
  target_link_libraries(orn_test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json Threads::Threads)
  set(headers gtest/gtest.h gmock/gmock.h nlohmann/json.hpp algorithm atomic chrono filesystem fstream
      functional map memory mutex optional set sstream string thread vector)
  list(TRANSFORM headers REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
  target_precompile_headers(orn_test_pch PRIVATE ${headers})
  # ccache takes a precompiled header only when told to.
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
          ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()

# Every executable of a sanitizer build carries the runtime's defaults it needs
# (cmake/SanitizerDefaults.c): orn_sanitizer_defaults_everywhere(), called once every module is
# read, links them into each executable target of the tree.
if(ORN_SANITIZE OR ORN_FUZZ OR ORN_TSAN)
  add_library(orn_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.c)
endif()
function(orn_sanitizer_defaults_everywhere)
  if(NOT TARGET orn_sanitizer_defaults)
    return()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${t} PRIVATE orn_sanitizer_defaults)
      endif()
    endforeach()
  endwhile()
endfunction()

# orn_test(<name> [E2E] SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable registered with CTest. Tests run with ORN_ROOT pointing at a
# per-test scratch directory chosen by the test itself (see HostPath.h), so they may run in parallel.
# E2E marks a test that loads plug-ins into cimom: it gets the CTest label "e2e" (others "unit")
# and joins the orn_e2e target, which scripts/test.sh also builds with cimom on the CMPI
# standard's headers; such a test adds the plug-ins it loads to its dependencies.
function(orn_test name)
  cmake_parse_arguments(T "E2E" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE ${ORN_TEST_DEFINITIONS})
  target_compile_options(${name} PRIVATE ${ORN_TEST_OPTIONS})
  if(TARGET orn_test_pch)
    target_precompile_headers(${name} REUSE_FROM orn_test_pch)
  endif()
  set(label unit)
  if(T_E2E)
    set(label e2e)
    set_property(GLOBAL APPEND PROPERTY ORN_E2E_TESTS ${name})
  endif()
  # LABELS before ENVIRONMENT: the discovered tests get the ENVIRONMENT list split into its items,
  # which would take the label for another item's value.
  # NO_PRETTY_VALUES: a parameterized test is named by its table's name generator alone, not with
  # the printed parameter (raw bytes and addresses for a struct), so a name from one build's log
  # reruns in another.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${label}
                                  ENVIRONMENT "ORN_SOURCE_ROOT=${ORN_SOURCE_ROOT};ORN_BINARY_ROOT=${CMAKE_BINARY_DIR}")
  orn_check_labels_later()
endfunction()

# orn_check_labels(): every test of the current directory carries its tier's label ("unit" or
# "e2e"), so `ctest -L` runs each tier whole; a test added with add_test needs
# set_tests_properties(<test> PROPERTIES LABELS unit). orn_check_labels_later() checks the current
# directory once it is read to its end (orn_test and orn_plugin ask for it).
function(orn_check_labels)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t IN LISTS tests)
    get_test_property(${t} LABELS labels)
    if(NOT labels)
      message(FATAL_ERROR "test ${t} in ${CMAKE_CURRENT_SOURCE_DIR} has no label: "
                          "set_tests_properties(${t} PROPERTIES LABELS unit)")
    endif()
  endforeach()
endfunction()
function(orn_check_labels_later)
  get_property(asked DIRECTORY PROPERTY ORN_LABELS_CHECKED)
  if(NOT asked)
    set_property(DIRECTORY PROPERTY ORN_LABELS_CHECKED ON)
    cmake_language(DEFER CALL orn_check_labels)
  endif()
endfunction()

# The maker and the suite's version (the software identity's kSuiteVersion), as the provider-module
# registration names them.
set(ORN_VENDOR "Veltron Company")
file(STRINGS ${ORN_SOURCE_ROOT}/providers/server/ORN_ORNSoftwareIdentity.h ORN_SUITE_VERSION
     REGEX "kSuiteVersion = \"[^\"]*\"")
string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" ORN_SUITE_VERSION "${ORN_SUITE_VERSION}")

# orn_plugin(<name> [PROVIDER <provider name> [LEAVE_OUT <classes...>] [NAMESPACE <namespace> <classes...>]]
#            SOURCES <files...> LIBS <targets...>)
# A CMPI provider plug-in: hidden visibility, exporting only the four _Generic_Create_*MI entry points.
# With PROVIDER, registration/<name>.reg and registration/<name>.pegasus.mof (the same in the
# PG_ProviderModule form) are generated from registration/<name>.mof and the row (provider name,
# location <name>) by tools/gen-registration.py into the build's registration/, and the test
# <name>_registration_current fails while a checked-in file differs from them.
# LEAVE_OUT names classes of the .mof the plug-in does not serve (a superclass declared for its
# own classes); they get no registration. NAMESPACE registers the classes after the namespace in
# it instead of root/vtq (a plug-in that also serves the hypervisor's classes in root/cimv2).
function(orn_plugin name)
  cmake_parse_arguments(P "" "PROVIDER" "SOURCES;LIBS;LEAVE_OUT;NAMESPACE" ${ARGN})
  if(P_PROVIDER)
    orn_registration(${name} ${P_PROVIDER} LEAVE_OUT ${P_LEAVE_OUT} NAMESPACE ${P_NAMESPACE})
  elseif(P_LEAVE_OUT OR P_NAMESPACE)
    message(FATAL_ERROR "orn_plugin(${name}): LEAVE_OUT or NAMESPACE without PROVIDER")
  endif()
  add_library(${name} SHARED ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(P_PROVIDER)
    # A deliverable: cmake --install puts it in <prefix>/lib/cmpi/ (cmake/Install.cmake).
    set_property(GLOBAL APPEND PROPERTY ORN_DELIVERED_PLUGINS ${name})
  endif()
  set_target_properties(${name} PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE "-Wl,--version-script=${ORN_SOURCE_ROOT}/cmake/plugin.map")
  if(ORN_MOLD)
    # The map names all four entry points; a plug-in exports those of its kinds (ld says nothing).
    target_link_options(${name} PRIVATE "-Wl,--undefined-version")
  endif()
  orn_no_undefined(${name})
  orn_check_labels_later()
endfunction()

# orn_exported_library(<target> HEADERS <files...>): a library no deliverable links, exported for a
# consumer outside the suite. cmake --install puts it in <prefix>/lib/ with the project libraries
# it loads, and its public headers, with every project header they include, in <prefix>/include/
# under the names they are included by (cmake/Install.cmake).
function(orn_exported_library target)
  cmake_parse_arguments(E "" "" "HEADERS" ${ARGN})
  if(NOT E_HEADERS)
    message(FATAL_ERROR "orn_exported_library(${target}): no HEADERS")
  endif()
  list(TRANSFORM E_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(TARGET ${target} PROPERTY ORN_PUBLIC_HEADERS ${E_HEADERS})
  set_property(GLOBAL APPEND PROPERTY ORN_EXPORTED_LIBRARIES ${target})
endfunction()

# orn_registration(<plugin> <provider name> [LEAVE_OUT <classes...>] [NAMESPACE <namespace> <classes...>]):
# see orn_plugin's PROVIDER.
function(orn_registration plugin provider)
  cmake_parse_arguments(R "" "" "LEAVE_OUT;NAMESPACE" ${ARGN})
  set(mof ${ORN_SOURCE_ROOT}/registration/${plugin}.mof)
  set(reg ${CMAKE_BINARY_DIR}/registration/${plugin}.reg)
  set(pegasus ${CMAKE_BINARY_DIR}/registration/${plugin}.pegasus.mof)
  set(tool ${ORN_SOURCE_ROOT}/tools/gen-registration.py)
  set(row --provider ${provider} --location ${plugin} --vendor ${ORN_VENDOR} --version ${ORN_SUITE_VERSION})
  foreach(cls ${R_LEAVE_OUT})
    list(APPEND row --leave-out ${cls})
  endforeach()
  if(R_NAMESPACE)
    list(POP_FRONT R_NAMESPACE ns)
    if(NOT R_NAMESPACE)
      message(FATAL_ERROR "orn_plugin(${plugin}): NAMESPACE ${ns} names no class")
    endif()
    foreach(cls ${R_NAMESPACE})
      list(APPEND row --class-namespace ${cls} ${ns})
    endforeach()
  endif()
  add_custom_command(OUTPUT ${reg} ${pegasus}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/registration
                     COMMAND ${Python3_EXECUTABLE} ${tool} ${row} --pegasus ${pegasus} ${mof} ${reg}
                     DEPENDS ${mof} ${tool} ${ORN_SOURCE_ROOT}/tools/gen-cim-classes.py
                             ${ORN_SOURCE_ROOT}/providers/server/ORN_ORNSoftwareIdentity.h
                     COMMENT "Generating registration/${plugin}.reg and ${plugin}.pegasus.mof" VERBATIM)
  add_custom_target(${plugin}_registration ALL DEPENDS ${reg} ${pegasus})
  add_test(NAME ${plugin}_registration_current
           COMMAND ${Python3_EXECUTABLE} ${tool} --check ${row}
                   --pegasus ${ORN_SOURCE_ROOT}/registration/${plugin}.pegasus.mof
                   ${mof} ${ORN_SOURCE_ROOT}/registration/${plugin}.reg)
  set_tests_properties(${plugin}_registration_current PROPERTIES LABELS unit)
endfunction()

# orn_no_undefined(<target>): a shared library must resolve every symbol at link time. The clang
# fuzz build leaves the sanitizer runtime to the executable, so there the check is skipped.
function(orn_no_undefined target)
  if(NOT ORN_FUZZ)
    target_link_options(${target} PRIVATE "-Wl,--no-undefined")
  endif()
endfunction()

# orn_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target named fuzz_<name>; its seed corpus is fuzz/<name>/corpus.
function(orn_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${F_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})  # fuzz/ScratchRoot.h
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(orn_fuzzers fuzz_${name})
endfunction()

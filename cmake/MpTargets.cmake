# Helpers that keep one library target per source folder. Sources are picked
# up by glob (re-checked at build time), so adding a file to a folder needs no
# edit here.

# mp_unity_batches(<target> [BATCH <files>] [SEPARATE <file> ...])
# Compiles the target's sources in batches of BATCH (MP_UNITY_BATCH_SIZE) files, one
# compiler run per batch: the Qt and GoogleTest headers, which cost more than
# most of our files, are parsed once per batch instead of once per file. A
# new file joins a batch by itself. Names local to a file (anonymous
# namespaces, statics, file-scope using-directives) meet the other files of
# its batch; a file whose local names clash with another file of its folder
# is listed under SEPARATE (file names relative to the target's folder) and
# compiled on its own.
function(mp_unity_batches target)
  cmake_parse_arguments(ARG "" "FOLDER;BATCH" "SEPARATE" ${ARGN})
  if(NOT MP_UNITY_BUILD)
    return()
  endif()
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${MP_UNITY_BATCH_SIZE})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  # GCC warns when a class with external linkage (a TEST_F test) derives from
  # a fixture in an anonymous namespace of an included file, which every file
  # of a batch is; in a source file of its own the same code is fine.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(_file ${ARG_SEPARATE})
    set(_path "${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/${_file}")
    if(NOT EXISTS "${_path}")
      message(AUTHOR_WARNING "${target}: ${ARG_FOLDER}/${_file} is listed as separate but does not exist")
    endif()
    set_source_files_properties("${_path}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# The calculation core holds no Qt meta-objects (a library of free functions
# over plain records), so its targets and their tests skip the moc step.
function(mp_no_moc target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# mp_widgets_library(<target> <dependency> ...)
# Marks a library that uses Qt Widgets, itself or through one of its
# dependencies (MP_WIDGETS): those libraries share the precompiled header
# mp_pch_widgets, made with Qt Widgets' macros. The other libraries outside
# the core, and an OPTIMISED one with windows, share mp_pch_qtcore; the
# core's libraries spend their time in the optimiser, not in headers, and
# take none.
function(mp_widgets_library target)
  set(_widgets OFF)
  foreach(_dep ${ARGN})
    if(_dep STREQUAL "Qt6::Widgets")
      set(_widgets ON)
    elseif(TARGET ${_dep} AND _dep MATCHES "^mp_")
      get_target_property(_dep_widgets ${_dep} MP_WIDGETS)
      if(_dep_widgets)
        set(_widgets ON)
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES MP_WIDGETS ${_widgets})
endfunction()

# mp_folder_library(<target> <folder> [DEPS ...] [PRIVATE_DEPS ...] [SEPARATE ...] [OPTIMISED])
# The folder's sources are compiled in batches (see mp_unity_batches).
#
# In the sanitizer build the libraries with windows compile at -O0, with
# both sanitizers as everywhere: their code builds, lays out and drives
# widgets, the pixel work they start runs in the core (-O1), and the
# optimiser took a third of their compile time for a few per cent of the
# window tests' run time. OPTIMISED keeps -O1 for such a library whose own
# pixel loops run in the tests.
function(mp_folder_library target folder)
  cmake_parse_arguments(ARG "OPTIMISED" "" "DEPS;PRIVATE_DEPS;SEPARATE" ${ARGN})
  file(GLOB _cpp CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  file(GLOB _other CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/${folder}/*.h"
    "${CMAKE_SOURCE_DIR}/${folder}/*.qrc")
  if(_cpp)
    add_library(${target} STATIC ${_cpp} ${_other})
    # The moc step must run again when a header joins or leaves the folder:
    # its stamp only watches the files it saw last time, so an existing build
    # directory would keep the old list of moc files and the new class's
    # meta-object code would be missing at link time. The globs above run
    # again at build time when the folder changes; a changed list removes
    # the stamp here.
    string(SHA1 _headers "${_other}")
    set(_seen "${CMAKE_CURRENT_BINARY_DIR}/${target}_headers.sha1")
    if(EXISTS "${_seen}")
      file(READ "${_seen}" _before)
    else()
      set(_before "")
    endif()
    if(NOT _before STREQUAL _headers)
      file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
      file(WRITE "${_seen}" "${_headers}")
    endif()
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    mp_unity_batches(${target} FOLDER ${folder} SEPARATE ${ARG_SEPARATE})
    mp_widgets_library(${target} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    get_target_property(_widgets ${target} MP_WIDGETS)
    if(_widgets AND NOT ARG_OPTIMISED)
      if(MP_SANITIZE)
        target_compile_options(${target} PRIVATE -O0)
      endif()
      mp_use_pch(${target} mp_pch_widgets)
    elseif(NOT folder MATCHES "^core/")
      mp_use_pch(${target} mp_pch_qtcore)
    endif()
    if(folder MATCHES "^core/")
      mp_no_moc(${target})
    endif()
  else()
    # Headers only so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    mp_widgets_library(${target} ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY MP_ALL_LIBRARIES ${target})
endfunction()

# The sanitizers watch the program's libraries; the test code itself is
# compiled without them (it still links the sanitizer runtime), which halves
# the time the test sources take to compile.
function(mp_uninstrumented_test_code target)
  if(MP_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()

# The window tests' own code only drives widgets and compares small
# pictures, so in the sanitizer build it is not optimised either: that saves
# a quarter of its compile time, while the code under test still runs
# optimised from the libraries. The core's tests stay optimised, because
# their reference forms (every pixel on its own) run in the test code and
# would cost more run time than the optimiser costs compile time.
function(mp_unoptimised_test_code target)
  if(MP_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# mp_pch_donor(<name> [LIBS <targets> ...] [OPTIONS <flags> ...] HEADERS <header> ...)
# A target that compiles nothing but one precompiled header of the heavy
# system headers (the standard library, GoogleTest, Qt) that many targets
# parse again in every batch; those targets take it over with
# mp_use_pch(<target> <name>). GCC uses a precompiled header only when the
# macros it was made with are defined alike where it is used, so the donor
# links only the Qt modules every taker has (their QT_*_LIB macros), and it
# is compiled with the takers' optimisation and sanitizer options. Where a
# taker does not match, GCC says so (-Winvalid-pch) and parses the headers
# as before. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns them off.
function(mp_pch_donor name)
  cmake_parse_arguments(ARG "" "" "LIBS;OPTIONS;HEADERS" ${ARGN})
  set(_src "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${_src}" CONTENT "// Compiles the precompiled header of ${name}.\n")
  add_library(${name} OBJECT "${_src}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

function(mp_use_pch target donor)
  if(TARGET ${donor})
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()

# mp_folder_tests(<folder> [DEPS ...] [GUI] [MAIN <library>] [SEPARATE ...] [COST <seconds>] [SHARDS <n>]
#                 [UNOPTIMISED])
# One GoogleTest executable per source folder: tests/<folder>/*.cpp,
# compiled in batches (see mp_unity_batches). MAIN names the library with
# main() when it is not one of the two shared ones. COST is the executable's
# usual run time: CTest starts the longest first, so that on a fresh build
# folder (no timings recorded yet) a long suite does not start last. SHARDS
# splits a long executable into that many CTest entries, each running every
# n-th of its tests (GoogleTest's own sharding), so that no entry comes near
# the time-out on a slow machine and the entries spread over the cores.
# UNOPTIMISED compiles a core folder's test code without the optimiser, as
# the window tests' (see mp_unoptimised_test_code): for the folders whose
# tests spend their time in the libraries, not in reference loops of their
# own, that halves the compile time and leaves the run time as it was.
function(mp_folder_tests folder)
  cmake_parse_arguments(ARG "GUI;NO_LEAK_CHECK;UNOPTIMISED" "MAIN;COST;SHARDS" "DEPS;SEPARATE" ${ARGN})
  string(REPLACE "/" "_" _name "${folder}")
  set(target "test_${_name}")
  file(GLOB _srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${target} ${_srcs})
  if(ARG_MAIN)
    target_link_libraries(${target} PRIVATE ${ARG_MAIN})
  elseif(ARG_GUI)
    target_link_libraries(${target} PRIVATE mp_test_main_gui)
  else()
    target_link_libraries(${target} PRIVATE mp_test_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    MP_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  mp_uninstrumented_test_code(${target})
  if(ARG_GUI OR ARG_MAIN OR ARG_UNOPTIMISED)
    mp_unoptimised_test_code(${target})
  endif()
  # The precompiled header of the test executables alike (see tests/).
  if(ARG_MAIN STREQUAL "mp_test_main_app")
    mp_use_pch(${target} mp_pch_test_app)
  elseif(ARG_GUI OR ARG_MAIN)
    mp_use_pch(${target} mp_pch_test_gui)
  elseif(ARG_UNOPTIMISED)
    mp_use_pch(${target} mp_pch_test_core_unoptimised)
  else()
    mp_use_pch(${target} mp_pch_test_core)
  endif()
  # Test files are small and share the heavy GoogleTest and Qt headers, so
  # their batches are larger: with the headers precompiled, what a batch
  # still repeats is the code of the templates every test file instantiates
  # (GoogleTest's assertions, Qt's containers), and 24 files a batch compile
  # a fifth faster than 16 while no batch takes much over 30 s.
  mp_unity_batches(${target} FOLDER tests/${folder} BATCH ${MP_TEST_UNITY_BATCH_SIZE} SEPARATE ${ARG_SEPARATE})
  if(folder MATCHES "^core/")
    mp_no_moc(${target})
  endif()
  # The test mains set QT_QPA_PLATFORM and HOME themselves.
  set(_env "QT_QPA_PLATFORM=offscreen")
  if(ARG_NO_LEAK_CHECK)
    # The OpenCL driver keeps worker threads that the leak checker cannot
    # stop at exit; the address and undefined-behaviour checks stay on.
    set(_env "ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1")
  endif()
  # One CTest entry per executable: starting a sanitizer-instrumented Qt
  # process costs more than most single tests, so a process per test made
  # the suite several times slower. The executables run their tests in
  # order in one process; CTest runs the executables side by side. Every
  # test process gets a fresh HOME, so the OpenCL driver's kernel cache
  # would start empty and each process would compile the device program
  # again: all of them share one cache folder in the build tree.
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "${_env}"
      ENVIRONMENT_MODIFICATION "POCL_CACHE_DIR=set:${MP_TEST_POCL_CACHE_DIR}")
    if(ARG_COST)
      set_tests_properties(${target} PROPERTIES COST ${ARG_COST})
    endif()
    return()
  endif()
  math(EXPR _last "${ARG_SHARDS} - 1")
  foreach(_shard RANGE ${_last})
    math(EXPR _number "${_shard} + 1")
    set(_name "${target}_${_number}of${ARG_SHARDS}")
    add_test(NAME ${_name} COMMAND ${target})
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${_shard}"
      ENVIRONMENT_MODIFICATION "POCL_CACHE_DIR=set:${MP_TEST_POCL_CACHE_DIR}")
    if(ARG_COST)
      math(EXPR _cost "${ARG_COST} / ${ARG_SHARDS}")
      set_tests_properties(${_name} PROPERTIES COST ${_cost})
    endif()
  endforeach()
endfunction()

# mp_bench(<name> <source> [DEPS ...])
function(mp_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

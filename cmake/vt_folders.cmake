# One library per source folder and one test program per test folder. Sources are found per
# folder, so adding a file edits no list.

# The tier folders from the bottom up (docs/architecture.md); features and main/ come after.
# The service folders of tier 4 in their sub-tiers' order (4a net, app, state, actors; 4b
# ui/framework, resources; 4c startup): each includes and links only those before it
# (tools/checks/check_tiers.py), so that each is a library of its own.
set(VT_SERVICE_FOLDERS net app state actors ui/framework resources startup)
set(VT_TIER_FOLDERS
    base
    engine protocol
    core
    ui/toolkit
    ${VT_SERVICE_FOLDERS})

# vt_library(NAME [DEPS target...] [PRIVATE_DEPS target...])
# Builds the sources below the calling folder into the library vt_NAME: static in the optimised
# builds, shared under the sanitizers (VT_SHARED_LIBRARIES), so that each folder's code is linked
# once and not into every test program.
function(vt_library name)
  cmake_parse_arguments(arg "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(target vt_${name})
  if(NOT sources)
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${arg_DEPS})
  else()
    if(VT_SHARED_LIBRARIES)
      add_library(${target} SHARED ${sources} ${headers})
    else()
      add_library(${target} STATIC ${sources} ${headers})
    endif()
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${arg_DEPS} PRIVATE ${arg_PRIVATE_DEPS})
    target_compile_options(${target} PRIVATE ${VT_WARNINGS})
    vt_use_pch(${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY VT_LIBRARIES ${target})
endfunction()

# vt_executable(NAME SOURCES... DEPS target... [TESTS]), TESTS for a program of gtest's tests.
function(vt_executable name)
  cmake_parse_arguments(arg "TESTS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_DEPS})
  target_compile_options(${name} PRIVATE ${VT_WARNINGS})
  if(arg_TESTS)
    vt_use_pch(${name} TESTS)
    # A test program's own code is built under AddressSanitizer alone: the client's libraries
    # that it drives keep every check of UndefinedBehaviorSanitizer, and the tests' sources,
    # mostly the assertion macros' expansions, compile a fifth faster without its checks.
    if(VT_SANITIZE MATCHES "undefined")
      target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
    endif()
  else()
    vt_use_pch(${name})
  endif()
endfunction()

# Sub-folders of a test folder that carry a ctest label of their own and a program of their own.
set(VT_TEST_LABELS threads journey sweep faults)

# Each unit test runs in a process of its own, so that ctest names and runs it alone. A sanitizer
# program takes some 0.45 s to start and to check its leaks at exit, three times what most unit
# tests take to run: a whole run spent about 1,300 processor seconds of its 3,300 on that. With
# this option each unit test program runs in VT_UNIT_TEST_SHARDS processes instead (gtest's
# sharding), as CI does; a failed shard names its failed tests, and a repeat repeats the shard.
option(VT_GROUP_UNIT_TESTS "Run each unit test program's tests in a few processes, not one a test"
       OFF)
set(VT_UNIT_TEST_SHARDS 4)

# vt_tests(NAME DEPS target... [SHARDS LABEL COUNT [ALONE FILTER]])
# Builds the tests below the calling folder into vt_NAME_tests (label NAME), a program per label
# folder, a benchmark program from bench/ and one fuzz target per file in fuzz/ (under the fuzz
# preset). Otherwise every fuzz target becomes a test that replays its corpus folder,
# FILE_corpus/, all of a folder's in one program.
# Each test runs in a process of its own, unless SHARDS says that the program of label folder
# LABEL runs its tests in COUNT processes (`PROGRAM.shard_I_of_COUNT`, gtest's sharding): for tests
# that share a costly set-up and leave it as they found it. Those matching the gtest FILTER of
# ALONE still run one to a process.
function(vt_tests name)
  cmake_parse_arguments(arg "" "" "DEPS;SHARDS;ALONE" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(plain "")
  foreach(file IN LISTS all)
    file(RELATIVE_PATH rel "${dir}" "${file}")
    if(NOT rel MATCHES "^(bench|fuzz|threads|journey|sweep|faults)/")
      list(APPEND plain "${file}")
    endif()
  endforeach()
  if(plain AND VT_BUILD_TESTS)
    set(unit_shards "")
    if(VT_GROUP_UNIT_TESTS)
      set(unit_shards ${VT_UNIT_TEST_SHARDS})
    endif()
    _vt_test_program(vt_${name}_tests "${name}" "${plain}" "${arg_DEPS}" "${unit_shards}" "")
  endif()
  foreach(label IN LISTS VT_TEST_LABELS)
    file(GLOB_RECURSE labelled CONFIGURE_DEPENDS "${dir}/${label}/*.cpp")
    if(labelled AND VT_BUILD_TESTS)
      set(shards "")
      if(arg_SHARDS)
        list(GET arg_SHARDS 0 sharded)
        if(sharded STREQUAL label)
          list(GET arg_SHARDS 1 shards)
        endif()
      endif()
      _vt_test_program(vt_${name}_${label}_tests "${name};${label}" "${labelled}" "${arg_DEPS}"
                       "${shards}" "${arg_ALONE}")
    endif()
  endforeach()

  file(GLOB benches CONFIGURE_DEPENDS "${dir}/bench/*.cpp")
  if(benches AND VT_BUILD_BENCHMARKS)
    # A benchmark program has its own main and prints one `name value` line per figure.
    vt_executable(vt_${name}_bench SOURCES ${benches} DEPS ${arg_DEPS} benchmark::benchmark)
    set_property(GLOBAL APPEND PROPERTY VT_BENCHMARKS vt_${name}_bench)
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS "${dir}/fuzz/*.cpp")
  if(fuzzers AND VT_BUILD_FUZZERS)
    foreach(fuzzer IN LISTS fuzzers)
      get_filename_component(stem "${fuzzer}" NAME_WE)
      vt_executable(fuzz_${name}_${stem} SOURCES "${fuzzer}" DEPS ${arg_DEPS})
      target_link_options(fuzz_${name}_${stem} PRIVATE -fsanitize=fuzzer)
    endforeach()
  elseif(fuzzers AND VT_BUILD_TESTS)
    _vt_replay_program(${name} "${fuzzers}" "${arg_DEPS}")
  endif()
endfunction()

# One corpus replay program per test folder, replay_NAME, holds all of the folder's fuzz targets,
# since each program links the folder's libraries whole under the sanitizers. A small source per
# target renames its entry point, a generated table names the entries, and the test
# replay.NAME.STEM runs `replay_NAME STEM FOLDER/fuzz/STEM_corpus`.
function(_vt_replay_program name fuzzers deps)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/replay")
  set(sources "")
  set(declarations "")
  set(entries "")
  foreach(fuzzer IN LISTS fuzzers)
    get_filename_component(stem "${fuzzer}" NAME_WE)
    set(entry "VtReplay_${stem}")
    # Named below tests/, so that the text is the same in every checkout and the cache hits.
    file(RELATIVE_PATH included "${CMAKE_SOURCE_DIR}/tests" "${fuzzer}")
    file(CONFIGURE OUTPUT "${out}/${stem}.cpp"
         CONTENT "#define LLVMFuzzerTestOneInput ${entry}\n#include \"${included}\"\n")
    list(APPEND sources "${out}/${stem}.cpp")
    string(APPEND declarations "extern \"C\" int ${entry}(const uint8_t* data, size_t size);\n")
    string(APPEND entries "      {\"${stem}\", &${entry}},\n")
    add_test(NAME replay.${name}.${stem}
             COMMAND replay_${name} ${stem} "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${stem}_corpus")
    set_tests_properties(replay.${name}.${stem} PROPERTIES LABELS "${name};fuzz")
  endforeach()
  string(CONCAT table "#include \"support/fuzz_replay.h\"\n\n${declarations}\n"
         "namespace vt::testing {\n\n"
         "std::span<const FuzzTarget> FuzzTargets() {\n"
         "  static const FuzzTarget targets[] = {\n${entries}  };\n"
         "  return targets;\n}\n\n}  // namespace vt::testing\n")
  file(CONFIGURE OUTPUT "${out}/targets.cpp" CONTENT "${table}")
  vt_executable(replay_${name} SOURCES ${sources} "${out}/targets.cpp" DEPS ${deps} vt_fuzz_replay)
  vt_test_labels(replay_${name} "${name};fuzz")
endfunction()

# vt_test_labels(TARGET LABELS)
# Tells `./test -L LABEL` that the tests of these labels run TARGET, so that it builds TARGET.
# The test folders' programs say it by themselves; a test that runs another program says it here.
function(vt_test_labels target labels)
  string(REPLACE ";" "," labels "${labels}")
  set_property(GLOBAL APPEND PROPERTY VT_TEST_PROGRAMS "${target} ${labels}")
endfunction()

# vt_thread_tests(TARGET REGEX)
# The tests of the label folder program TARGET (made by vt_tests in the calling folder) whose
# names match REGEX carry the label `threads` as well: ThreadSanitizer's tree builds and runs
# them with the threads folders' tests. For a journey that brings the client's own threads
# together (its HTTP and socket workers, the task pool, the asset loader, the scripted peer's).
function(vt_thread_tests target regex)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(labels ${target} VT_TEST_LABELS)
  vt_test_labels(${target} threads)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_threads.cmake")
  file(WRITE "${script}"
       "foreach(test IN LISTS ${target}_TESTS)\n"
       "  if(test MATCHES [[${regex}]])\n"
       "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels};threads\")\n"
       "  endif()\n"
       "endforeach()\n")
  # After the discovery's and the labels' scripts, which vt_tests added before.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# vt_uses_content(TARGET)
# TARGET reads the packed content when it runs: building it packs the content first. Only its
# link waits for the content (vt_finish_content), not its compiles, which would otherwise wait
# for every library, the component descriptions and the packer.
function(vt_uses_content target)
  set_property(GLOBAL APPEND PROPERTY VT_CONTENT_USERS ${target})
endfunction()

# Makes the link of each program named by vt_uses_content depend on a file that is written once,
# after the first packing, and never changes after: the programs are linked after the content is
# packed, a build of any of them packs changed content again, and a packing does not link them
# again (ninja sees the file unchanged).
function(vt_finish_content)
  get_property(users GLOBAL PROPERTY VT_CONTENT_USERS)
  if(NOT TARGET vt_content OR NOT users)
    return()
  endif()
  get_target_property(packer_dir vt_packer BINARY_DIR)
  set(stamp "${packer_dir}/content.stamp")
  set(ready "${CMAKE_BINARY_DIR}/content.ready")
  add_custom_command(
    OUTPUT "${ready}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${stamp}" "${ready}"
    DEPENDS "${stamp}"
    VERBATIM)
  add_custom_target(vt_content_ready DEPENDS "${ready}")
  list(REMOVE_DUPLICATES users)
  foreach(target IN LISTS users)
    if(TARGET ${target})
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ready}")
    endif()
  endforeach()
endfunction()

# Writes the list of test programs and their labels (test_programs.txt in the build folder, one
# `TARGET LABEL,LABEL` a line), and makes each program that reads the packed content, from its
# own definitions or through the client's installs, link only once the content is packed.
# The target vt_thread_programs builds the programs of the label `threads` alone: the `tsan`
# build preset builds only it, since that tree runs only those tests.
function(vt_finish_tests)
  get_property(programs GLOBAL PROPERTY VT_TEST_PROGRAMS)
  set(text "")
  add_custom_target(vt_thread_programs)
  foreach(entry IN LISTS programs)
    string(APPEND text "${entry}\n")
    string(REGEX REPLACE " .*" "" target "${entry}")
    if(entry MATCHES " (.*,)?threads(,|$)" AND TARGET ${target})
      add_dependencies(vt_thread_programs ${target})
    endif()
    if(NOT TARGET vt_content OR NOT TARGET ${target})
      continue()
    endif()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(definitions MATCHES "VT_BUILTIN_DIR" OR libraries MATCHES "(^|;)vt_(main_client|journey)(;|$)"
       OR target STREQUAL "vtq-client")
      vt_uses_content(${target})
    endif()
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/test_programs.txt.new" "${text}")
  file(COPY_FILE "${CMAKE_BINARY_DIR}/test_programs.txt.new" "${CMAKE_BINARY_DIR}/test_programs.txt"
       ONLY_IF_DIFFERENT)
  file(REMOVE "${CMAKE_BINARY_DIR}/test_programs.txt.new")
endfunction()

# The order a parallel ctest starts tests in: the highest COST first. ctest keeps each test's
# last time in Testing/Temporary/CTestCostData.txt and orders by that once it has one; a new tree
# has none, and would start the tests as they are listed, the long look sweeps and journeys
# last, where they alone make the run's end. So a label gives its tests a first estimate of their
# seconds, and VT_SLOW_TESTS names the tests far above their label's (`NAME=SECONDS`, as
# measured in a whole run on eight cores; a parameterised test's NAME leaves out the parameter
# that ctest's name shows after it). A NAME without a test's name is every test of that suite
# (`DungeonCityJourney`), and a program's name every shard of it (`vt_net_tests`); a later entry
# wins over an earlier one. Left at 0, a sharded unit program of half a minute a shard started
# last and alone made the run's end.
set(VT_SLOW_TESTS
    "DungeonCityJourney=35"
    "ChallengeFightJourney=33"
    "ArenaJourney=33"
    "FunctionTableJourney=31"
    "SweepJourney=29"
    "WorldMapJourney=27"
    "IncrementalAndFull/BundleFaults.KilledAtEachStepOfABundleUpdateItStartsOnOneVersion/full=37"
    "UpdateFaults.KilledAtEachStepOfAConfigurationUpdateItStartsOnOneVersion=37"
    "ScreenSweepTest.EveryContentScreenOpensTakesItsTapsAndCloses=50"
    "IncrementalAndFull/BundleFaults.KilledAtEachStepOfABundleUpdateItStartsOnOneVersion/incremental=30"
    "GrottoJourney.FightALayerThroughTheEditorAndTheBattleThenClaimAQuest=30"
    "vt_net_tests=20")
function(_vt_test_cost out labels)
  set(cost 0)
  if(labels MATCHES "(^|;)sweep(;|$)")
    set(cost 60)
  elseif(labels MATCHES "(^|;)(journey|faults)(;|$)")
    set(cost 15)
  endif()
  set(${out} ${cost} PARENT_SCOPE)
endfunction()

# SHARDS: how many processes run the program's tests, or empty for one a test; ALONE: the gtest
# filter of its tests that still run one to a process.
function(_vt_test_program target labels sources deps shards alone)
  vt_executable(${target} SOURCES ${sources} DEPS ${deps} vt_test_support TESTS)
  if(shards)
    # A shard fails with its program's list of the tests that failed in it; a repeated run
    # repeats only the shards that failed.
    string(REPLACE ";" ":" alone_filter "${alone}")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      set(test "${target}.shard_${index}_of_${shards}")
      if(alone)
        add_test(NAME ${test} COMMAND ${target} "--gtest_filter=-${alone_filter}")
      else()
        add_test(NAME ${test} COMMAND ${target})
      endif()
      _vt_test_cost(cost "${labels}")
      foreach(slow IN LISTS VT_SLOW_TESTS)
        if(slow MATCHES "^${target}=(.*)$")
          set(cost ${CMAKE_MATCH_1})
        endif()
      endforeach()
      set_tests_properties(${test} PROPERTIES
        LABELS "${labels}" TIMEOUT 900 COST ${cost}
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endif()
  if(shards AND NOT alone)
    vt_test_labels(${target} "${labels}")
    return()
  endif()
  set(filter "")
  if(shards)
    set(filter TEST_FILTER "${alone_filter}")
  endif()
  # The listing runs when ctest starts, on a machine that may be busy with the whole run: a
  # sanitizer program can take far longer than the default 5 s to list its tests there.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${filter}
                       TEST_LIST ${target}_TESTS PROPERTIES TIMEOUT 300)
  # Labels are set after discovery: a list passed through the discovery script loses its
  # separators, which leaves a test of a label folder without its labels.
  # A journey or fault test runs the whole client, frame by frame, against the scripted peer's
  # threads, yet uses less than one processor: each frame pauses, and the peer's threads mostly
  # wait (8.3 user and 1.3 system seconds over 16.6 s, at a load of 25). ctest counts it as one,
  # as it does every test; counted as two, an eight-core run held only four journeys at once and
  # left half its processors idle through them.
  set(processors 1)
  _vt_test_cost(cost "${labels}")
  vt_test_labels(${target} "${labels}")
  set_property(TARGET ${target} PROPERTY VT_TEST_LABELS "${labels}")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake")
  file(WRITE "${script}"
       "foreach(test IN LISTS ${target}_TESTS)\n"
       "  set(cost ${cost})\n"
       "  foreach(slow IN ITEMS ${VT_SLOW_TESTS})\n"
       "    string(REPLACE \"=\" \";\" slow \"\${slow}\")\n"
       "    list(GET slow 0 name)\n"
       "    string(FIND \"\${test} \" \"\${name} \" at)\n"
       "    string(FIND \"\${test}\" \"\${name}.\" suiteAt)\n"
       "    if(at EQUAL 0 OR suiteAt EQUAL 0)\n"
       "      list(GET slow 1 cost)\n"
       "    endif()\n"
       "  endforeach()\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\" PROCESSORS ${processors}\n"
       "                      COST \${cost})\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

include(vt_features)

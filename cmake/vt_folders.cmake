# One library per source folder and one test program per test folder. Sources are found per
# folder, so adding a file edits no list.

# The tier folders from the bottom up (docs/architecture.md); features and main/ come after.
set(VT_TIER_FOLDERS
    base
    engine protocol
    core
    ui/toolkit
    app net resources actors ui/framework state startup)

# vt_library(NAME [DEPS target...] [PRIVATE_DEPS target...])
# Builds the sources below the calling folder into the library vt_NAME.
function(vt_library name)
  cmake_parse_arguments(arg "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(target vt_${name})
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${arg_DEPS} PRIVATE ${arg_PRIVATE_DEPS})
    target_compile_options(${target} PRIVATE ${VT_WARNINGS})
    vt_use_pch(${target})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${arg_DEPS})
  endif()
endfunction()

# vt_executable(NAME SOURCES... DEPS target...)
function(vt_executable name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_DEPS})
  target_compile_options(${name} PRIVATE ${VT_WARNINGS})
  vt_use_pch(${name})
endfunction()

# Sub-folders of a test folder that carry a ctest label of their own and a program of their own.
set(VT_TEST_LABELS threads journey sweep faults)

# vt_tests(NAME DEPS target...)
# Builds the tests below the calling folder into vt_NAME_tests (label NAME), a program per label
# folder, a benchmark program from bench/ and one fuzz target per file in fuzz/ (under the fuzz
# preset). Otherwise every fuzz target becomes a test that replays its corpus folder,
# FILE_corpus/, all of a folder's in one program.
function(vt_tests name)
  cmake_parse_arguments(arg "" "" "DEPS" ${ARGN})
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
    _vt_test_program(vt_${name}_tests "${name}" "${plain}" "${arg_DEPS}")
  endif()
  foreach(label IN LISTS VT_TEST_LABELS)
    file(GLOB_RECURSE labelled CONFIGURE_DEPENDS "${dir}/${label}/*.cpp")
    if(labelled AND VT_BUILD_TESTS)
      _vt_test_program(vt_${name}_${label}_tests "${name};${label}" "${labelled}" "${arg_DEPS}")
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
endfunction()

function(_vt_test_program target labels sources deps)
  vt_executable(${target} SOURCES ${sources} DEPS ${deps} vt_test_support)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_LIST ${target}_TESTS
                       PROPERTIES TIMEOUT 300)
  # Labels are set after discovery: a list passed through the discovery script loses its
  # separators, which leaves a test of a label folder without its labels.
  # A journey or fault test runs the whole client, frame by frame, against the scripted peer's
  # threads: ctest counts it as two processors, so that a parallel run cannot starve it.
  set(processors 1)
  if(labels MATCHES "(^|;)(journey|faults)(;|$)")
    set(processors 2)
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake")
  file(WRITE "${script}"
       "foreach(test IN LISTS ${target}_TESTS)\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\" PROCESSORS ${processors})\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

include(vt_features)

# Compiler flags, the linker, ccache and the shared precompiled header.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The client is built with clang (see CMakePresets.json)")
endif()

# Flags every translation unit and the precompiled header share. Integers wrap by design.
# Debug information is compressed in the objects too: a sanitizer tree is a third the size.
set(VT_CXX_FLAGS "-fwrapv -fno-omit-frame-pointer -gz=zlib")
# Under the sanitizers each folder's code is linked once, into a shared library that the test
# programs load, instead of into every program (see vt_library in vt_folders.cmake). The
# optimised builds stay static.
if(VT_SANITIZE)
  set(_vt_shared_default ON)
else()
  set(_vt_shared_default OFF)
endif()
option(VT_SHARED_LIBRARIES "Build each folder's library as a shared library"
       ${_vt_shared_default})
if(VT_SHARED_LIBRARIES)
  # Every translation unit is position-independent, the programs' too: the precompiled header
  # must be built with the same setting as each source that uses it.
  string(APPEND VT_CXX_FLAGS " -fPIC")
  # A program is not linked again when only a library below it changed: the loader binds it to
  # the new library at start. Its own sources or a changed list of libraries still relink it.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()
if(VT_SANITIZE)
  string(APPEND VT_CXX_FLAGS " -fsanitize=${VT_SANITIZE} -fno-sanitize-recover=undefined")
  if(VT_SANITIZE MATCHES "undefined")
    # Wrapping is intended (-fwrapv); keep the checks that find real faults.
    string(APPEND VT_CXX_FLAGS " -fno-sanitize=signed-integer-overflow")
  endif()
  # Test programs link at a fixed address: position-independent, each carried a hundred
  # megabytes of relocations.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fsanitize=${VT_SANITIZE} -no-pie")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fsanitize=${VT_SANITIZE}")
  # A report names functions, files and lines only where the runtime finds a symbolizer; it looks
  # on PATH alone, where the compiler's own version is not. Every program is handed the one
  # beside the compiler as a default option (vt_finish_sanitizers), so that a program started by
  # hand (a fuzz target, the real-window scripts) names them as well as one that ctest starts.
  # The options in ASAN_OPTIONS, UBSAN_OPTIONS or TSAN_OPTIONS still come after these.
  get_filename_component(_vt_compiler_dir "${CMAKE_CXX_COMPILER}" REALPATH)
  get_filename_component(_vt_compiler_dir "${_vt_compiler_dir}" DIRECTORY)
  find_program(VT_SYMBOLIZER llvm-symbolizer HINTS "${_vt_compiler_dir}" NO_DEFAULT_PATH)
  if(VT_SYMBOLIZER)
    set(_vt_symbolizer_option "external_symbolizer_path=${VT_SYMBOLIZER}")
    string(CONCAT _vt_sanitizer_defaults
           "// Written by the build (cmake/vt_toolchain.cmake): the sanitizers' default options.\n"
           "#define VT_DEFAULT_OPTIONS(name) \\\n"
           "  extern \"C\" __attribute__((visibility(\"default\"), used)) const char* name() { \\\n"
           "    return \"${_vt_symbolizer_option}\"; \\\n"
           "  }\n"
           "VT_DEFAULT_OPTIONS(__asan_default_options)\n"
           "VT_DEFAULT_OPTIONS(__ubsan_default_options)\n"
           "VT_DEFAULT_OPTIONS(__tsan_default_options)\n")
    set(VT_SANITIZER_DEFAULTS "${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp")
    file(CONFIGURE OUTPUT "${VT_SANITIZER_DEFAULTS}" CONTENT "${_vt_sanitizer_defaults}" @ONLY)
  else()
    message(WARNING "No llvm-symbolizer beside ${CMAKE_CXX_COMPILER}: sanitizer reports will "
                    "name no functions unless one is on PATH (tools/setup/install-deps)")
  endif()
endif()
if(VT_BUILD_FUZZERS)
  # Every library is instrumented for coverage; only the fuzz programs link the fuzzer's main.
  string(APPEND VT_CXX_FLAGS " -fsanitize=fuzzer-no-link")
endif()
string(APPEND CMAKE_CXX_FLAGS " ${VT_CXX_FLAGS}")
# A sanitizer report needs files and lines, not variables: the sanitizer trees keep line tables
# only, which compiles a tenth faster. A debugger wants the whole of it.
option(VT_FULL_DEBUG_INFO "Full debug information in the sanitizer builds (for a debugger)" OFF)
if(VT_SANITIZE AND NOT VT_FULL_DEBUG_INFO)
  set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only")
  set(CMAKE_C_FLAGS_DEBUG "-gline-tables-only")
endif()
# Paths inside the checkout are written relative, so two checkouts share one compiler cache. The
# precompiled header holds no file of the checkout, so it is built without this flag and shared.
set(VT_PREFIX_MAP "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
string(APPEND CMAKE_C_FLAGS " -fwrapv")
add_compile_options(${VT_PREFIX_MAP})

set(VT_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)

find_program(VT_MOLD mold)
if(VT_MOLD)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=mold")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fuse-ld=mold")
endif()
# Debug information of the linked programs is compressed: some sixty test programs of half a
# gigabyte each otherwise fill a disk.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--compress-debug-sections=zlib")

# Libraries are thin archives that name their objects instead of copying them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

find_program(VT_CCACHE ccache)
if(VT_CCACHE)
  set(VT_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${VT_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VT_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${VT_LAUNCHER})
endif()

# The precompiled headers hold standard and third-party headers only: vt_pch.h for the client,
# and the same with the test framework for the tests. Each is built once per text, flag set and
# compiler, at a fixed path outside the checkout, so every checkout and the compiler cache see
# the same file. Templates are instantiated once in the header, not again in every source.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _vt_config)
set(_vt_pch_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_vt_config}} -std=c++20")
separate_arguments(_vt_pch_args UNIX_COMMAND "${_vt_pch_flags}")
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_vt_cache_root "$ENV{XDG_CACHE_HOME}")
else()
  set(_vt_cache_root "$ENV{HOME}/.cache")
endif()
# Two builds may make the same header at once: each writes a file of its own, then renames it.
string(SHA256 _vt_build_tag "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_vt_build_tag}" 0 12 _vt_build_tag)

# _vt_shared_pch(TARGET TEXT [FLAG...]) makes the custom target TARGET build the header TEXT,
# with the flags given besides those of every source, and sets VT_PCH_FILE_TARGET to the
# compiled file's path.
function(_vt_shared_pch target text)
  set(extra ${ARGN})
  # "copy" marks headers compiled from the cache's own copy (below), never from a checkout.
  string(SHA256 hash
         "copy|${text}|${_vt_pch_flags}|${extra}|${CMAKE_CXX_COMPILER}|${CMAKE_CXX_COMPILER_VERSION}")
  string(SUBSTRING "${hash}" 0 16 hash)
  set(file "${_vt_cache_root}/vtq/pch/${hash}.pch")
  # The header is compiled from a copy beside its output: the file is named by the same hash, so
  # it never changes once written, and no checkout's path or file time reaches the compiled
  # header.
  set(source "${_vt_cache_root}/vtq/pch/${hash}.h")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "${text}")
  endif()
  add_custom_command(
    OUTPUT "${file}"
    COMMAND ${CMAKE_CXX_COMPILER} ${_vt_pch_args} ${extra} -x c++-header -Xclang -fno-pch-timestamp
            -fpch-instantiate-templates "${source}" -o "${file}.${_vt_build_tag}.tmp"
    COMMAND ${CMAKE_COMMAND} -E rename "${file}.${_vt_build_tag}.tmp" "${file}"
    DEPENDS "${source}"
    COMMENT "Precompiling the shared header ${target}"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${file}")
  set(VT_PCH_FILE_${target} "${file}" PARENT_SCOPE)
endfunction()

file(READ "${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch.h" _vt_pch_text)
file(READ "${CMAKE_SOURCE_DIR}/cmake/pch/vt_test_pch.h" _vt_test_pch_text)
_vt_shared_pch(vt_pch "${_vt_pch_text}")
# The test framework's own package hands its users this definition; a source without it (a
# fixture library that does not link the framework) may still use the header.
_vt_shared_pch(vt_test_pch "${_vt_pch_text}${_vt_test_pch_text}" -DGTEST_HAS_PTHREAD=1)

# With VT_PROJECT_PCH, a second header is compiled on top of each shared one in the build tree:
# the client's own headers that most sources include (cmake/pch/vt_project_pch.h). It takes a
# quarter off a whole build, for one that starts with nothing in the compiler cache, such as
# CI's. It is off by default: it holds the checkout's own paths, so its users no longer share
# the compiler cache with other checkouts, and a source that forgets an include it needs still
# compiles under it; the builds without it find that.
option(VT_PROJECT_PCH "Precompile the client's most used headers too (for a build from nothing)"
       OFF)
if(VT_PROJECT_PCH)
  set(_vt_project_pch_header "${CMAKE_SOURCE_DIR}/cmake/pch/vt_project_pch.h")
  # _vt_project_pch(TARGET ON_TOP_OF [FLAG...]) builds the project header over the shared header
  # of target ON_TOP_OF, with the flags given besides those of every source.
  function(_vt_project_pch target base)
    set(file "${CMAKE_BINARY_DIR}/pch/${target}.pch")
    add_custom_command(
      OUTPUT "${file}"
      COMMAND ${CMAKE_CXX_COMPILER} ${_vt_pch_args} ${ARGN} ${VT_PREFIX_MAP} ${VT_WARNINGS}
              "-I${CMAKE_SOURCE_DIR}/src" -include-pch "${VT_PCH_FILE_${base}}" -x c++-header
              -Xclang -fno-pch-timestamp -fpch-instantiate-templates -MD -MF "${file}.d"
              "${_vt_project_pch_header}" -o "${file}"
      DEPENDS "${_vt_project_pch_header}" "${VT_PCH_FILE_${base}}"
      DEPFILE "${file}.d"
      COMMENT "Precompiling the client's headers ${target}"
      VERBATIM)
    add_custom_target(${target} DEPENDS "${file}")
    add_dependencies(${target} ${base})
    set(VT_PCH_FILE_${target} "${file}" PARENT_SCOPE)
  endfunction()
  _vt_project_pch(vt_project_pch vt_pch)
  _vt_project_pch(vt_project_test_pch vt_test_pch -DGTEST_HAS_PTHREAD=1)
endif()

# vt_use_pch(TARGET [TESTS]): TESTS gives a target that links the test framework the header
# that holds it. Others never see the framework's names (its `testing` would clash with ours).
function(vt_use_pch target)
  set(pch vt_pch)
  if("TESTS" IN_LIST ARGN)
    set(pch vt_test_pch)
  endif()
  if(VT_PROJECT_PCH)
    if(pch STREQUAL "vt_pch")
      set(pch vt_project_pch)
    else()
      set(pch vt_project_test_pch)
    endif()
  endif()
  add_dependencies(${target} ${pch})
  target_compile_options(${target} PRIVATE
                         "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include-pch ${VT_PCH_FILE_${pch}}>")
endfunction()

# Links the sanitizers' default options (above) into every program of the tree, once all are
# defined. The runtimes read them from the program itself, not from the libraries it loads.
function(vt_finish_sanitizers)
  if(NOT VT_SANITIZER_DEFAULTS)
    return()
  endif()
  add_library(vt_sanitizer_defaults OBJECT "${VT_SANITIZER_DEFAULTS}")
  set(folders "${CMAKE_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE vt_sanitizer_defaults)
      endif()
    endforeach()
  endwhile()
endfunction()

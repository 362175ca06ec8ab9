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
endif()
if(VT_BUILD_FUZZERS)
  # Every library is instrumented for coverage; only the fuzz programs link the fuzzer's main.
  string(APPEND VT_CXX_FLAGS " -fsanitize=fuzzer-no-link")
endif()
string(APPEND CMAKE_CXX_FLAGS " ${VT_CXX_FLAGS}")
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

# The precompiled header holds standard and third-party headers only. It is built once per
# text, flag set and compiler, at a fixed path outside the checkout, so every checkout and the
# compiler cache see the same file.
set(VT_PCH_HEADER "${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch.h")
file(READ "${VT_PCH_HEADER}" _vt_pch_text)
string(TOUPPER "${CMAKE_BUILD_TYPE}" _vt_config)
set(_vt_pch_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_vt_config}} -std=c++20")
# "copy" marks headers compiled from the cache's own copy (below), never from a checkout.
string(SHA256 _vt_pch_hash
       "copy|${_vt_pch_text}|${_vt_pch_flags}|${CMAKE_CXX_COMPILER}|${CMAKE_CXX_COMPILER_VERSION}")
string(SUBSTRING "${_vt_pch_hash}" 0 16 _vt_pch_hash)
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_vt_cache_root "$ENV{XDG_CACHE_HOME}")
else()
  set(_vt_cache_root "$ENV{HOME}/.cache")
endif()
set(VT_PCH_FILE "${_vt_cache_root}/vtq/pch/${_vt_pch_hash}.pch")
# The header is compiled from a copy beside its output: the file is named by the same hash, so
# it never changes once written, and no checkout's path or file time reaches the compiled header.
set(_vt_pch_source "${_vt_cache_root}/vtq/pch/${_vt_pch_hash}.h")
if(NOT EXISTS "${_vt_pch_source}")
  file(WRITE "${_vt_pch_source}" "${_vt_pch_text}")
endif()
separate_arguments(_vt_pch_args UNIX_COMMAND "${_vt_pch_flags}")
# Two builds may make the same header at once: each writes a file of its own, then renames it.
string(SHA256 _vt_build_tag "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_vt_build_tag}" 0 12 _vt_build_tag)
add_custom_command(
  OUTPUT "${VT_PCH_FILE}"
  COMMAND ${CMAKE_CXX_COMPILER} ${_vt_pch_args} -x c++-header -Xclang -fno-pch-timestamp
          "${_vt_pch_source}" -o "${VT_PCH_FILE}.${_vt_build_tag}.tmp"
  COMMAND ${CMAKE_COMMAND} -E rename "${VT_PCH_FILE}.${_vt_build_tag}.tmp" "${VT_PCH_FILE}"
  DEPENDS "${_vt_pch_source}"
  COMMENT "Precompiling the shared header"
  VERBATIM)
add_custom_target(vt_pch DEPENDS "${VT_PCH_FILE}")

function(vt_use_pch target)
  add_dependencies(${target} vt_pch)
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include-pch ${VT_PCH_FILE}>")
endfunction()

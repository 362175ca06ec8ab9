# Third-party libraries, all from Debian 12 (tools/setup/debian-packages.txt). Each is linked only
# by the folder that wraps it.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)

pkg_check_modules(VT_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(VT_SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(VT_SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(VT_GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(VT_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(VT_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(VT_ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(VT_ZSTD REQUIRED IMPORTED_TARGET libzstd)
pkg_check_modules(VT_THRIFT REQUIRED IMPORTED_TARGET thrift)
pkg_check_modules(VT_YAML REQUIRED IMPORTED_TARGET yaml-cpp)
pkg_check_modules(VT_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The debug overlay's immediate-mode interface; its glyphs are rasterised through FreeType.
pkg_check_modules(VT_IMGUI REQUIRED IMPORTED_TARGET imgui)

find_program(VT_THRIFT_COMPILER thrift REQUIRED)
find_program(VT_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

if(VT_BUILD_TESTS OR VT_BUILD_BENCHMARKS)
  find_package(GTest REQUIRED)
endif()
if(VT_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# pkg-config hands SDL2's users `-pthread` and feature macros as compile flags, which the shared
# precompiled header was built without (clang then refuses the header or the redefinition). The
# headers need neither, and threads are linked through Threads::Threads, so only the include
# folders and libraries of the imported targets are kept.
foreach(_vt_target PkgConfig::VT_SDL2 PkgConfig::VT_SDL2_MIXER PkgConfig::VT_SDL2_IMAGE)
  set_target_properties(${_vt_target} PROPERTIES INTERFACE_COMPILE_OPTIONS "")
endforeach()

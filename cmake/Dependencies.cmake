# Every third-party library comes from a Debian package (scripts/deps.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(Boost REQUIRED)
# Debian's libbox2d-dev ships the package configuration (target box2d::box2d).
find_package(box2d CONFIG REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESv1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(GLESv2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Only the polygon tessellator of GLU is used; it needs no GL context.
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
# The host's HTTP and HTTPS requests, and the movies it plays.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# libmpcdec ships neither a CMake package nor a pkg-config file.
find_path(MPCDEC_INCLUDE_DIR mpc/mpcdec.h REQUIRED)
find_library(MPCDEC_LIBRARY mpcdec REQUIRED)
add_library(MPCDEC::MPCDEC UNKNOWN IMPORTED)
set_target_properties(MPCDEC::MPCDEC PROPERTIES IMPORTED_LOCATION ${MPCDEC_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${MPCDEC_INCLUDE_DIR})

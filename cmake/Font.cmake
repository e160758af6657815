# The 8x8 screen font in code page 437 order, generated at build time from the
# console fonts of Debian's console-data package (cp865 for nearly every glyph,
# cp850 for the three places where code page 865 differs from 437).
# Sets FONT_SOURCE to the generated C++ file.

set(BRINDLEWICK_CONSOLE_FONTS "/usr/share/consolefonts" CACHE PATH
    "Directory holding console-data's PSF fonts")
foreach(font cp865-8x8 cp850-8x8)
  if(NOT EXISTS "${BRINDLEWICK_CONSOLE_FONTS}/${font}.psf.gz")
    message(FATAL_ERROR
      "The screen font needs ${BRINDLEWICK_CONSOLE_FONTS}/${font}.psf.gz from the Debian "
      "package console-data: install it with 'sudo apt-get install console-data'.")
  endif()
endforeach()

find_program(GZIP_PROGRAM gzip REQUIRED)

# The font tool runs on the build machine. A cross build's compiler makes
# programs for the target, so there the tool is configured and built apart,
# with the build machine's own compiler.
if(CMAKE_CROSSCOMPILING)
  find_program(BRINDLEWICK_BUILD_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED
    DOC "The build machine's C++ compiler, for the build-time tools")
  include(ExternalProject)
  set(TOOLS_BUILD_DIR "${CMAKE_BINARY_DIR}/build-tools")
  set(MAKE_FONT "${TOOLS_BUILD_DIR}/make_font")
  ExternalProject_Add(build_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}/tools"
    BINARY_DIR "${TOOLS_BUILD_DIR}"
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${BRINDLEWICK_BUILD_CXX} -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS "${MAKE_FONT}")
  set(MAKE_FONT_DEPENDS build_tools)
else()
  add_executable(make_font tools/make_font.cpp)
  set(MAKE_FONT make_font)
  set(MAKE_FONT_DEPENDS make_font)
endif()

set(FONT_WORK_DIR "${CMAKE_BINARY_DIR}/generated")
set(FONT_SOURCE "${FONT_WORK_DIR}/font8x8.cpp")
foreach(font cp865-8x8 cp850-8x8)
  add_custom_command(
    OUTPUT "${FONT_WORK_DIR}/${font}.psf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${FONT_WORK_DIR}"
    COMMAND sh -c "'${GZIP_PROGRAM}' -dc '${BRINDLEWICK_CONSOLE_FONTS}/${font}.psf.gz' > '${FONT_WORK_DIR}/${font}.psf'"
    DEPENDS "${BRINDLEWICK_CONSOLE_FONTS}/${font}.psf.gz"
    COMMENT "Decompressing ${font}.psf.gz"
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT "${FONT_SOURCE}"
  COMMAND ${MAKE_FONT} "${FONT_WORK_DIR}/cp865-8x8.psf" "${FONT_WORK_DIR}/cp850-8x8.psf" "${FONT_SOURCE}"
  DEPENDS ${MAKE_FONT_DEPENDS} "${MAKE_FONT}" "${FONT_WORK_DIR}/cp865-8x8.psf" "${FONT_WORK_DIR}/cp850-8x8.psf"
  COMMENT "Generating the 8x8 code page 437 font"
  VERBATIM)

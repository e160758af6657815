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

add_executable(make_font tools/make_font.cpp)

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
  COMMAND make_font "${FONT_WORK_DIR}/cp865-8x8.psf" "${FONT_WORK_DIR}/cp850-8x8.psf" "${FONT_SOURCE}"
  DEPENDS make_font "${FONT_WORK_DIR}/cp865-8x8.psf" "${FONT_WORK_DIR}/cp850-8x8.psf"
  COMMENT "Generating the 8x8 code page 437 font"
  VERBATIM)

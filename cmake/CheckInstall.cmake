# Installs the build into a fresh prefix and checks that the program, its
# desktop entry and its icon land where a desktop looks for them. The entry is
# checked with desktop-file-validate when that is installed.
#
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty directory> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()

set(desktop "${PREFIX}/share/applications/brindlewick.desktop")
foreach(wanted "${PREFIX}/bin/brindlewick" "${desktop}"
               "${PREFIX}/share/icons/hicolor/64x64/apps/brindlewick.png")
  if(NOT EXISTS "${wanted}")
    message(FATAL_ERROR "not installed: ${wanted}")
  endif()
endforeach()

file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=brindlewick" OR NOT icon_line STREQUAL "Icon=brindlewick")
  message(FATAL_ERROR "the desktop entry does not start brindlewick with its icon: ${exec_line} ${icon_line}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE valid
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  # Hints are advice; errors and warnings fail.
  if(NOT valid EQUAL 0 OR said MATCHES "error:|warning:")
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
  message(STATUS "desktop-file-validate: no errors or warnings ${said}")
else()
  message(STATUS "desktop-file-validate is not installed: the entry was not validated")
endif()
file(REMOVE_RECURSE "${PREFIX}")

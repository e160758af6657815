# Installs the build into a fresh prefix and checks that everything lands
# where a desktop looks for it: the stripped program in games/, the desktop
# entry starting it by its absolute path, the icons at every size, the
# AppStream metadata, the manual page, the copyright and changelog. The
# prefix may hold a space: the entry's Exec then quotes the path. The entry
# is checked with desktop-file-validate and the metadata with appstreamcli
# when they are installed (tools/setup-deps.sh installs both).
#
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty directory> -DVERSION=<x.y.z> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")
installed_files(wanted "${PREFIX}")
foreach(path IN LISTS wanted)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

set(program "${PREFIX}/games/brindlewick")
set(desktop "${PREFIX}/share/applications/brindlewick.desktop")
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
set(exec_wanted "Exec=${program}")
if(program MATCHES " ")
  set(exec_wanted "Exec=\"${program}\"")
endif()
if(NOT exec_line STREQUAL exec_wanted OR NOT icon_line STREQUAL "Icon=brindlewick")
  message(FATAL_ERROR "the desktop entry does not start ${program} with its icon: ${exec_line} ${icon_line}")
endif()

check_installed_program("${program}" "${VERSION}")
check_installed_metadata("${desktop}" "${PREFIX}/share/metainfo/brindlewick.metainfo.xml")
file(REMOVE_RECURSE "${PREFIX}")

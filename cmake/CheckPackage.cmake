# Builds the Debian package with the package target and checks it as a user
# would meet it: its file list, its control fields, lintian, and the files
# themselves unpacked into a scratch root (the program runs there and says
# its version; the desktop entry and the AppStream metadata validate).
#
# cmake -DBUILD_DIR=<build> -DSCRATCH=<directory> -DVERSION=<x.y.z> -P CheckPackage.cmake
include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${code}\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

run("${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target package)
run(dpkg --print-architecture)
string(STRIP "${run_out}" arch)
set(deb "${BUILD_DIR}/brindlewick_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  message(FATAL_ERROR "the package target made no ${deb}")
endif()

# The file list: exactly the installed files, owned by root.
run(dpkg-deb -c "${deb}")
string(REPLACE "\n" ";" entries "${run_out}")
set(listed)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^-[^ ]+ +([^ ]+) +[0-9]+ +[^ ]+ +[^ ]+ +\\./(.*)$")
    if(NOT CMAKE_MATCH_1 STREQUAL "root/root")
      message(FATAL_ERROR "not owned by root: ${entry}")
    endif()
    list(APPEND listed "/${CMAKE_MATCH_2}")
  endif()
endforeach()
installed_files(wanted "/usr")
list(SORT listed)
list(SORT wanted)
if(NOT listed STREQUAL wanted)
  message(FATAL_ERROR "the package holds\n  ${listed}\nnot\n  ${wanted}")
endif()
message(STATUS "dpkg-deb -c:\n${run_out}")

# The control fields: dependencies found from the binary, libdecor's plugin recommended.
run(dpkg-deb -f "${deb}" Package Version Architecture Depends Recommends Section)
set(control "${run_out}")
foreach(field "Package: brindlewick" "Version: ${VERSION}" "Architecture: ${arch}"
              "Recommends: libdecor-0-plugin-1-cairo" "Section: games")
  string(FIND "${control}" "${field}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the control fields lack '${field}':\n${control}")
  endif()
endforeach()
if(NOT control MATCHES "Depends: [^\n]*libsdl2-2\\.0-0[^\n]*" OR NOT control MATCHES "Depends: [^\n]*libc6")
  message(FATAL_ERROR "the dependencies were not found from the binary:\n${control}")
endif()
message(STATUS "dpkg-deb -f:\n${control}")

# lintian: no errors (warnings are printed for a person to judge).
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND "${LINTIAN}" --tag-display-limit 0 "${deb}"
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
message(STATUS "lintian:\n${said}")
if(said MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian reports errors")
endif()

# Unpacked into a scratch root, as dpkg would install it.
set(root "${SCRATCH}/root")
run(dpkg -x "${deb}" "${root}")
foreach(size 16 22 24 32 48 64 128 256)
  run(file -b "${root}/usr/share/icons/hicolor/${size}x${size}/apps/brindlewick.png")
  if(NOT run_out MATCHES "^PNG image data, ${size} x ${size},")
    message(FATAL_ERROR "the ${size} icon is ${run_out}")
  endif()
endforeach()
set(desktop "${root}/usr/share/applications/brindlewick.desktop")
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
if(NOT exec_line STREQUAL "Exec=/usr/games/brindlewick")
  message(FATAL_ERROR "the packaged desktop entry starts ${exec_line}")
endif()
check_installed_program("${root}/usr/games/brindlewick" "${VERSION}")
check_installed_metadata("${desktop}" "${root}/usr/share/metainfo/brindlewick.metainfo.xml")
file(REMOVE_RECURSE "${SCRATCH}")

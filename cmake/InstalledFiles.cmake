# What an install of Brindlewick holds, and the checks that the install test
# (CheckInstall.cmake) and the package test (tests/package) make on it.

# The files under root (a prefix, or a package's /usr) an install must hold.
function(installed_files out root)
  set(files
    "${root}/games/brindlewick"
    "${root}/share/applications/brindlewick.desktop"
    "${root}/share/metainfo/brindlewick.metainfo.xml"
    "${root}/share/man/man6/brindlewick.6.gz"
    "${root}/share/doc/brindlewick/copyright"
    "${root}/share/doc/brindlewick/changelog.gz")
  foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND files "${root}/share/icons/hicolor/${size}x${size}/apps/brindlewick.png")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The program carries no debug information or symbols and names no
# environment variable of its own (BRINDLEWICK_...: test instrumentation
# lives in the tests' and benches' own builds), says its version without a
# display, and refuses a word it does not know with exit code 2.
function(check_installed_program program version)
  execute_process(COMMAND file -b "${program}" OUTPUT_VARIABLE kind)
  if(NOT kind MATCHES ", stripped" OR kind MATCHES "debug_info")
    message(FATAL_ERROR "the installed program is not stripped: ${kind}")
  endif()
  file(STRINGS "${program}" own_variables REGEX "BRINDLEWICK_")
  if(own_variables)
    message(FATAL_ERROR "the installed program names ${own_variables}")
  endif()
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "${program}" --version
                  RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE complained)
  if(NOT code EQUAL 0 OR NOT said STREQUAL "brindlewick ${version}\n" OR NOT complained STREQUAL "")
    message(FATAL_ERROR "${program} --version: exit ${code}, '${said}' '${complained}'")
  endif()
  execute_process(COMMAND "${program}" --no-such-option
                  RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE complained)
  if(NOT code EQUAL 2 OR NOT complained MATCHES "unknown option '--no-such-option'")
    message(FATAL_ERROR "${program} --no-such-option: exit ${code}, '${complained}'")
  endif()
endfunction()

# The desktop entry passes desktop-file-validate with no error or warning
# (hints are advice); the AppStream metadata passes appstreamcli with at
# most its one known warning: the id "brindlewick" is not reverse-DNS. It
# is kept as the desktop entry's name and the window's class and app id,
# which must match it, until the project has a domain of its own.
function(check_installed_metadata desktop metainfo)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE valid
                    OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT valid EQUAL 0 OR said MATCHES "error:|warning:")
      message(FATAL_ERROR "desktop-file-validate: ${said}")
    endif()
    message(STATUS "desktop-file-validate: no errors or warnings ${said}")
  else()
    message(STATUS "desktop-file-validate is not installed: the entry was not validated")
  endif()
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic "${metainfo}"
                    OUTPUT_VARIABLE said ERROR_VARIABLE said)
    string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" issues "${said}")
    foreach(issue IN LISTS issues)
      string(STRIP "${issue}" issue)
      if(NOT issue MATCHES "^W: brindlewick:[0-9]+: cid-desktopapp-is-not-rdns brindlewick$")
        message(FATAL_ERROR "appstreamcli validate: ${said}")
      endif()
    endforeach()
    message(STATUS "appstreamcli validate: ${said}")
  else()
    message(STATUS "appstreamcli is not installed: the metadata was not validated")
  endif()
endfunction()

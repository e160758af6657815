# The install layout and the Debian package made from it.
#
# The program goes to <prefix>/games, where Debian keeps games (/usr/games is
# on its users' PATH). The installed desktop entry starts it by its absolute
# path, written at install time for the prefix actually used, so the menu
# entry works whether or not that directory is on PATH (~/.local/games is
# not). Every install strips the binary.
#
#   cmake --install build/release --prefix ~/.local          the files below
#   cmake --build --preset release --target package          build/release/brindlewick_<version>_<arch>.deb
include(GNUInstallDirs)

set(BRINDLEWICK_INSTALL_GAMESDIR "games" CACHE STRING
    "Directory for the program under the install prefix")
set(BRINDLEWICK_ICON_SIZES 16 22 24 32 48 64 128 256)

set(package_data "${PROJECT_SOURCE_DIR}/data")
set(package_made "${PROJECT_BINARY_DIR}/package")

# The manual page and the changelog carry the version; Debian wants both
# compressed, without a name or time stamp inside.
configure_file("${package_data}/brindlewick.6" "${package_made}/brindlewick.6" @ONLY)
configure_file("${package_data}/package/changelog" "${package_made}/changelog" @ONLY)
configure_file("${package_data}/brindlewick.metainfo.xml" "${package_made}/brindlewick.metainfo.xml" @ONLY)
set(package_zipped)
foreach(name brindlewick.6 changelog)
  add_custom_command(OUTPUT "${package_made}/${name}.gz"
    COMMAND "${CMAKE_COMMAND}" -DIN=${package_made}/${name} -DOUT=${package_made}/${name}.gz
            -P "${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake"
    DEPENDS "${package_made}/${name}" "${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake"
    VERBATIM)
  list(APPEND package_zipped "${package_made}/${name}.gz")
endforeach()
add_custom_target(brindlewick_package_files ALL DEPENDS ${package_zipped})

# Debugging is done in the build tree; what is installed is stripped.
install(CODE "
  if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
    set(CMAKE_INSTALL_DO_STRIP 1)
  endif()")
# Relocations resolved at start, so the tables can then be read-only.
target_link_options(brindlewick PRIVATE -Wl,-z,relro,-z,now)
install(TARGETS brindlewick RUNTIME DESTINATION "${BRINDLEWICK_INSTALL_GAMESDIR}")

# The desktop entry, its Exec the installed program's absolute path.
install(CODE "
  set(desktop_source \"${package_data}/brindlewick.desktop\")
  set(desktop_made \"${package_made}/install/brindlewick.desktop\")
  set(program_dir \"${BRINDLEWICK_INSTALL_GAMESDIR}\")
  set(applications_dir \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(CODE [[
  set(program "${program_dir}/brindlewick")
  if(NOT IS_ABSOLUTE "${program}")
    set(program "${CMAKE_INSTALL_PREFIX}/${program}")
  endif()
  # A path with characters the entry's Exec key reserves goes in quotes, with
  # \ " ` $ escaped inside them, and every backslash escaped again as the
  # value is a string; a % is doubled.
  string(REPLACE "%" "%%" program "${program}")
  if(program MATCHES "[^-A-Za-z0-9_./+%]")
    string(REPLACE "\\" "\\\\\\\\" program "${program}")
    string(REPLACE "\"" "\\\\\"" program "${program}")
    string(REPLACE "`" "\\\\`" program "${program}")
    string(REPLACE "$" "\\\\$" program "${program}")
    set(program "\"${program}\"")
  endif()
  file(READ "${desktop_source}" entry)
  string(REPLACE "\nExec=brindlewick\n" "\nExec=${program}\n" installed "${entry}")
  if(installed STREQUAL entry)
    message(FATAL_ERROR "${desktop_source} has no line Exec=brindlewick to make absolute")
  endif()
  file(WRITE "${desktop_made}" "${installed}")
  if(NOT IS_ABSOLUTE "${applications_dir}")
    set(applications_dir "${CMAKE_INSTALL_PREFIX}/${applications_dir}")
  endif()
  file(INSTALL DESTINATION "${applications_dir}" TYPE FILE FILES "${desktop_made}")
]])

# The icons: the program's pointing hand, drawn from the running program by
# the scenario test IconsAreTheProgramsPointingHand (data/icons, and the
# 64-pixel one as data/brindlewick.png).
foreach(size IN LISTS BRINDLEWICK_ICON_SIZES)
  if(size EQUAL 64)
    set(icon "${package_data}/brindlewick.png")
  else()
    set(icon "${package_data}/icons/brindlewick_${size}.png")
  endif()
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME brindlewick.png)
endforeach()

install(FILES "${package_made}/brindlewick.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${package_made}/brindlewick.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${package_data}/package/copyright" "${package_made}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# ---- The Debian package (CPack's DEB generator; needs dpkg-dev and file)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "The Brindlewick developers <maintainers@users.noreply.c-seed-1bb823c2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven graphics demo from the DOS days")
# Lines under 80 columns, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Brindlewick shows the four-colour 320 x 200 screen of an old PC running a"
  "small demo and its modal dialog toolkit: a menu, a software-drawn mouse"
  "cursor with three shapes, a message box, a Yes/No box, a choice box and a"
  "file selector that lists the folders of this computer as DOS drives with"
  "8.3 names. The picture stays exact to the pixel at any window size.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Title bars on Wayland compositors that draw none themselves.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The web build (emscripten): the program on the web host as brindlewick.js and
# brindlewick.wasm, linked into the site folder (build/web/site), where
# cmake/web_site.cmake adds the page, its loader, the web app manifest, the
# icons, the service worker and the compressed copies. The folder holds the
# deployable site and nothing else; the target brindlewick_site makes it.
#
# The program busy-polls and waits in plain calls, so ASYNCIFY turns each wait
# into a return to the browser and back. Its end is an exception thrown
# across such waits, which needs -fexceptions everywhere (set in the top-level
# list); wasm exceptions do not combine with ASYNCIFY in this emscripten.
#
# Debian's emscripten ships its system libraries prebuilt, in a frozen cache
# under /usr/share/emscripten/cache: the first build compiles none of them,
# and a user who cannot write there builds just as well. Its JavaScript
# optimizer needs the acorn module from /usr/share/nodejs, which a Node.js
# from elsewhere does not search; the preset sets NODE_PATH for that.

# The web preset compiles with -O2 and links with -O3. Measured against -Os
# throughout, the wasm is smaller (65 KB gzipped against 70) and the program's
# start-up before its first frame several times quicker: at -Os, libc++'s
# vector fills and copies stay byte loops through calls that are not inlined,
# over the emulated machine's megabyte of memory and the canvas's megabytes.
# Linking at -Os also takes emscripten's libc built for size, whose memset
# and memcpy go a byte at a time; -O3 takes the word-wide ones, for a wasm
# of the same gzipped size (and a first frame some 5 ms sooner).

# The built-in C: drive's names, compiled in from the list under data/.
set(WEB_DRIVE_C_LIST "${PROJECT_SOURCE_DIR}/data/web_drive_c.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${WEB_DRIVE_C_LIST}")
file(STRINGS "${WEB_DRIVE_C_LIST}" web_drive_lines ENCODING UTF-8)
set(WEB_DRIVE_C_ENTRIES "")
foreach(line IN LISTS web_drive_lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "\\" "\\\\" line "${line}")
  string(REPLACE "\"" "\\\"" line "${line}")
  string(APPEND WEB_DRIVE_C_ENTRIES "    \"${line}\",\n")
endforeach()
configure_file(cmake/web_drive_c.h.in "${CMAKE_BINARY_DIR}/generated/host/web/web_drive_c.h" @ONLY)

file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS src/host/web/*.cpp)
add_library(brindlewick_host_web STATIC ${WEB_HOST_SOURCES} ${HOST_SHARED_SOURCES})
target_include_directories(brindlewick_host_web PUBLIC src PRIVATE "${CMAKE_BINARY_DIR}/generated")

set(WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(WEB_PAGE_SCRIPT "${PROJECT_SOURCE_DIR}/src/host/web/page.js")
add_executable(brindlewick src/app/web_main.cpp)
target_link_libraries(brindlewick PRIVATE brindlewick_program brindlewick_platform brindlewick_host_web)
set_target_properties(brindlewick PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${WEB_SITE_DIR}"
  LINK_DEPENDS "${WEB_PAGE_SCRIPT}")
# The page's loader (loader.js) fetches and compiles the wasm itself, while
# brindlewick.js downloads, and hands it over through instantiateWasm.
target_link_options(brindlewick PRIVATE
  "SHELL:--js-library ${WEB_PAGE_SCRIPT}"
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['web_wait']"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  # The program's allocations are few and small: emscripten's small
  # allocator does them as well, in a third of dlmalloc's code.
  -sMALLOC=emmalloc
  # The web host answers the program's directory calls from its own tree of
  # names (src/host/web/syscalls.cpp): no JavaScript file system.
  -sFILESYSTEM=0)

find_program(PYTHON3 python3 REQUIRED)
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
if(NOT BROTLI)
  set(BROTLI "")
  message(STATUS "brotli not found: the web site gets gzip copies only")
endif()
set(web_site_sources
  "${PROJECT_SOURCE_DIR}/src/host/web/index.html"
  "${PROJECT_SOURCE_DIR}/src/host/web/loader.js"
  "${PROJECT_SOURCE_DIR}/src/host/web/sw.js"
  "${PROJECT_SOURCE_DIR}/src/host/web/brindlewick.webmanifest"
  "${PROJECT_SOURCE_DIR}/data/brindlewick.png"
  "${PROJECT_SOURCE_DIR}/tools/make_icons.py"
  "${PROJECT_SOURCE_DIR}/cmake/web_site.cmake")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/site.stamp"
  COMMAND ${CMAKE_COMMAND}
    "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src/host/web"
    "-DSITE_DIR=${WEB_SITE_DIR}"
    "-DICON=${PROJECT_SOURCE_DIR}/data/brindlewick.png"
    "-DMAKE_ICONS=${PROJECT_SOURCE_DIR}/tools/make_icons.py"
    "-DPYTHON=${PYTHON3}" "-DGZIP=${GZIP}" "-DBROTLI=${BROTLI}"
    -P "${PROJECT_SOURCE_DIR}/cmake/web_site.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/site.stamp"
  DEPENDS brindlewick ${web_site_sources}
  COMMENT "Putting the web site together in ${WEB_SITE_DIR}"
  VERBATIM)
add_custom_target(brindlewick_site ALL DEPENDS "${CMAKE_BINARY_DIR}/site.stamp")

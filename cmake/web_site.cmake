# Puts the deployable web site together in SITE_DIR, run by the web build
# (cmake -P) once brindlewick.js and brindlewick.wasm are linked into it:
#   - the page with its loader inside, and the web app manifest, from
#     SOURCE_DIR;
#   - the icons: the program's hand (ICON) at 512, 192 and 64 pixels, scaled
#     by tools/make_icons.py with square blocks as the page shows pixels;
#   - the service worker, from its template, with the list of the site's
#     files and a version made of their content's hash, so that a new build
#     is a new worker (which the browser takes on the next visit) with a
#     cache of its own;
#   - a gzip copy (and a brotli one where BROTLI is set) beside each text and
#     wasm file, for servers that send those as they are.
# Anything else in SITE_DIR (left by an earlier build) is removed: the folder
# holds the site and nothing more.
#
# Variables: SOURCE_DIR (src/host/web), SITE_DIR, ICON, MAKE_ICONS, PYTHON,
# GZIP, BROTLI (may be empty).

cmake_minimum_required(VERSION 3.20)

foreach(required SOURCE_DIR SITE_DIR ICON MAKE_ICONS PYTHON GZIP)
  if(NOT ${required})
    message(FATAL_ERROR "web_site.cmake: ${required} is not set")
  endif()
endforeach()

configure_file("${SOURCE_DIR}/brindlewick.webmanifest" "${SITE_DIR}/brindlewick.webmanifest" COPYONLY)

# The loader goes into the page itself: it then runs as soon as the page is
# parsed, with no request of its own to wait for.
file(READ "${SOURCE_DIR}/index.html" page)
file(READ "${SOURCE_DIR}/loader.js" loader)
set(loader_tag "<script src=\"loader.js\"></script>")
string(FIND "${page}" "${loader_tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "index.html has no ${loader_tag}")
endif()
string(REPLACE "${loader_tag}" "<script>\n${loader}</script>" page "${page}")
file(WRITE "${SITE_DIR}/index.html.new" "${page}")
# Rewritten only when it changed, so that an unchanged page keeps its time.
file(COPY_FILE "${SITE_DIR}/index.html.new" "${SITE_DIR}/index.html" ONLY_IF_DIFFERENT)
file(REMOVE "${SITE_DIR}/index.html.new")

set(icons icon-512.png icon-192.png favicon.png)
execute_process(
  COMMAND "${PYTHON}" "${MAKE_ICONS}" "${ICON}"
    "512:${SITE_DIR}/icon-512.png" "192:${SITE_DIR}/icon-192.png" "64:${SITE_DIR}/favicon.png"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Making the icons failed")
endif()

# In the order the page needs them; the worker caches them all.
set(site_files index.html brindlewick.js brindlewick.wasm brindlewick.webmanifest
  ${icons})
set(hashes "")
foreach(file IN LISTS site_files)
  if(NOT EXISTS "${SITE_DIR}/${file}")
    message(FATAL_ERROR "The site lacks ${file}")
  endif()
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 BUILD_HASH "${hashes}")
string(SUBSTRING "${BUILD_HASH}" 0 16 BUILD_HASH)
list(JOIN site_files " " SITE_FILES)
configure_file("${SOURCE_DIR}/sw.js" "${SITE_DIR}/sw.js" @ONLY)
list(APPEND site_files sw.js)

set(kept ${site_files})
foreach(file IN LISTS site_files)
  if(file MATCHES "\\.png$")
    continue()  # already compressed
  endif()
  execute_process(COMMAND "${GZIP}" -9 -n -c "${SITE_DIR}/${file}"
    OUTPUT_FILE "${SITE_DIR}/${file}.gz" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
  list(APPEND kept "${file}.gz")
  if(BROTLI)
    execute_process(COMMAND "${BROTLI}" -q 11 -f -o "${SITE_DIR}/${file}.br" "${SITE_DIR}/${file}"
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "brotli ${file} failed")
    endif()
    list(APPEND kept "${file}.br")
  endif()
endforeach()

file(GLOB present RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
foreach(file IN LISTS present)
  if(NOT file IN_LIST kept)
    file(REMOVE_RECURSE "${SITE_DIR}/${file}")
  endif()
endforeach()
message(STATUS "Web site in ${SITE_DIR}, version ${BUILD_HASH}")

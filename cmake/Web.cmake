# The web build (emscripten): the program on the web host as brindlewick.js and
# brindlewick.wasm, next to the page that runs it, index.html, all in the build
# folder's root.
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

set(WEB_PAGE_SCRIPT "${PROJECT_SOURCE_DIR}/src/host/web/page.js")
add_executable(brindlewick src/app/main.cpp)
target_link_libraries(brindlewick PRIVATE brindlewick_program brindlewick_platform brindlewick_host_web)
set_target_properties(brindlewick PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}"
  LINK_DEPENDS "${WEB_PAGE_SCRIPT}")
target_link_options(brindlewick PRIVATE
  "SHELL:--js-library ${WEB_PAGE_SCRIPT}"
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['web_wait']"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  "-sEXPORTED_RUNTIME_METHODS=['ccall']")

add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/src/host/web/index.html"
    "${CMAKE_BINARY_DIR}/index.html"
  DEPENDS "${PROJECT_SOURCE_DIR}/src/host/web/index.html"
  COMMENT "Copying the page"
  VERBATIM)
add_custom_target(brindlewick_page ALL DEPENDS "${CMAKE_BINARY_DIR}/index.html")
add_dependencies(brindlewick brindlewick_page)

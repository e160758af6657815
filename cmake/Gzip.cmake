# Compresses one file as Debian wants it: best compression, no name or time
# stamp inside, so the same input always gives the same bytes.
#
# cmake -DIN=<file> -DOUT=<file.gz> -P Gzip.cmake
execute_process(COMMAND gzip -9 -n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "gzip ${IN} failed (${zipped})")
endif()

# Makes the zip for Windows users: the program's .exe, the command-line
# tool's resistor-code.exe, their README and the licence,
# the two texts as Notepad opens them everywhere (UTF-8 with a byte order
# mark, so the Cyrillic is read right, and CRLF line ends).
#
#   cmake -DPROGRAM=... -DTOOL=... -DREADME=... -DLICENSE=... -DPROJECT_VERSION=...
#         -DSTAGE=folder -DZIP=file.zip -P make_zip.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY_FILE ${PROGRAM} ${STAGE}/resistor-decoder.exe)
file(COPY_FILE ${TOOL} ${STAGE}/resistor-code.exe)

string(ASCII 239 187 191 byte_order_mark)
function(write_for_notepad source target)
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${target} "${byte_order_mark}${text}")
endfunction()
write_for_notepad(${README} ${STAGE}/README.txt)
write_for_notepad(${LICENSE} ${STAGE}/LICENSE.txt)

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip resistor-decoder.exe resistor-code.exe README.txt LICENSE.txt
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Making ${ZIP} failed")
endif()

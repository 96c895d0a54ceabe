# The Windows program as a teacher downloads it: one zip holding korvel-qr.exe and the
# encoder QRCodeWin32.dll side by side, with the Chinese instructions. Unpacked anywhere,
# it runs as it is; nothing is installed.
set(KORVEL_DIST_DIR ${PROJECT_SOURCE_DIR}/dist CACHE PATH "Where the Windows build puts its zip")
set(KORVEL_WINDOWS_ZIP ${KORVEL_DIST_DIR}/korvel-qr-windows-x64.zip)

# The instructions are kept as they ship (UTF-8 with a byte order mark, CR LF line ends,
# see .gitattributes), so Notepad shows them on any Windows.
set(zip_instructions ${CMAKE_CURRENT_LIST_DIR}/windows-zip/使用说明.txt)
set(zip_stage ${CMAKE_BINARY_DIR}/windows-zip)

# The zip's programs carry no debug information: the build folder keeps it. The archiver
# reads the instructions' Chinese name only in a UTF-8 locale, and then marks the names in
# the zip as UTF-8, which Windows' own unpacking honours.
add_custom_command(
  OUTPUT ${KORVEL_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage} ${KORVEL_DIST_DIR}
  COMMAND ${CMAKE_STRIP} --strip-debug -o ${zip_stage}/korvel-qr.exe $<TARGET_FILE:korvel-qr>
  COMMAND ${CMAKE_STRIP} --strip-debug -o ${zip_stage}/QRCodeWin32.dll $<TARGET_FILE:QRCodeWin32>
  COMMAND ${CMAKE_COMMAND} -E copy ${zip_instructions} ${zip_stage}/
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KORVEL_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage} ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
          ${CMAKE_COMMAND} -E tar cf ${KORVEL_WINDOWS_ZIP} --format=zip korvel-qr.exe QRCodeWin32.dll 使用说明.txt
  DEPENDS korvel-qr QRCodeWin32 ${zip_instructions}
  COMMENT "Packing ${KORVEL_WINDOWS_ZIP}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${KORVEL_WINDOWS_ZIP})

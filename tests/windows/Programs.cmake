# The Windows test programs and their sources (relative to tests/). Files of the Linux
# programs that are left out test what only Linux has (POSIX rights, fork-based death
# tests, /proc, our stand-ins for the Windows services) or need the Linux-only decoders and
# libqrencode; their Windows counterparts live under tests/windows/.
korvel_windows_test(core SOURCES
  core/AsciiCaseTest.cpp core/BytesOperationsTest.cpp core/FileNameTest.cpp
  core/TextOperationsTest.cpp core/TextSearchTest.cpp core/WriteBytesToFileTest.cpp
  windows/core/Win32FatalReportTest.cpp)

# The bitmap buffer, the symbol finder and the image maker with the real encoder; the
# Linux image maker tests read the images back with Linux decoders.
korvel_windows_test(qr SOURCES
  qr/BitmapPixelsTest.cpp qr/CopyRegionTest.cpp qr/FindSymbolOriginTest.cpp qr/RealEncoderCases.cpp
  windows/qr/Win32RealEncoderTest.cpp
  windows/qr/Win32PictureFolderEndTest.cpp
  LIBRARIES korvel_qr)

# The threads test once more with Wine's heap checks, which fill freed blocks and say so
# of every free of a pointer read from one: the encoder's per-thread state must not free
# anything as a helper thread ends (on Windows such a free ends the process).
add_test(NAME windows_encoder_threads_end_with_the_heap_whole
         COMMAND ${wine_run} --test-program $<TARGET_FILE:test_qr>
                 --gtest_filter=Win32RealEncoder.ThreadsMakingCodesAtOnceGetTheirOwnImages)
set_tests_properties(windows_encoder_threads_end_with_the_heap_whole PROPERTIES
  ENVIRONMENT KORVEL_WINEDEBUG=warn+heap FAIL_REGULAR_EXPRESSION ":heap:" FIXTURES_REQUIRED wine TIMEOUT 300)

# Our own symbol builder; the comparison with libqrencode and the table read back by the
# decoders need Linux packages.
korvel_windows_test(encoder SOURCES
  encoder/OwnSymbolTest.cpp encoder/SymbolCases.cpp encoder/SymbolPictures.cpp encoder/SymbolPlacement.cpp
  LIBRARIES korvel_qr_symbol korvel_encoder_picture)

# The Windows platform itself: code page 936, files, the private folder, the program file
# and the VARIANT conversions of the automation calls.
korvel_windows_test(platform SOURCES
  windows/platform/Win32CodePageTest.cpp windows/platform/Win32FilesTest.cpp windows/platform/Win32OpenedFolderTest.cpp
  windows/platform/Win32PrivateFolderTest.cpp windows/platform/Win32VariantBridgeTest.cpp)

# Binding by name to the real system libraries and to the encoder beside the program.
korvel_windows_test(binding SOURCES
  windows/binding/Win32BindingTest.cpp)
# A library named like the system's WinHTTP, in a folder of its own beside the test
# programs, for the test that plants it beside a copy of test_binding.
enable_language(C)
add_library(planted_winhttp SHARED ${tests_dir}/windows/binding/fixtures/PlantedWinhttp.c)
set_target_properties(planted_winhttp PROPERTIES PREFIX "" OUTPUT_NAME Winhttp
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/planted)
add_dependencies(test_binding planted_winhttp)

# The version resource of the program and its encoder, as Explorer shows it.
korvel_windows_test(version SOURCES windows/version/Win32FileVersionTest.cpp LIBRARIES version)
add_dependencies(test_version korvel-qr)
target_compile_definitions(test_version PRIVATE KORVEL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  KORVEL_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  KORVEL_VERSION_TEXT=L"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")

# The request routine against a recording WinHTTP registered in place of the real one, and
# the text conversions. The charset step and the regex object run in test_automation.
korvel_windows_test(http SOURCES
  http/HttpRequestCallsTest.cpp http/RecordingWinHttp.cpp http/RequestErrorsTest.cpp http/TextConversionsTest.cpp
  LIBRARIES korvel_http)
# The request routine through the real WinHTTP against the loopback servers over Winsock:
# the same tables as on Linux, and what only Windows shows. The https server runs on the
# Linux side (tls_server_start).
korvel_windows_test(http_winhttp SOURCES
  http/HttpRequestLoopbackTest.cpp http/FaultsOverLoopbackTest.cpp http/CharsetStepOverLoopbackTest.cpp
  windows/http/Win32WinHttpLoopbackTest.cpp
  LIBRARIES korvel_http)

# The automation layer over COM (IDispatch, type information), and the regex object and
# the charset step that use the system's classes through it.
korvel_windows_test(automation SOURCES
  windows/automation/Win32ComAutomationTest.cpp windows/http/Win32CharsetStepTest.cpp http/RegexObjectTest.cpp
  LIBRARIES korvel_http)

# The Win32 window driven inside the test program, on an X display: its layout, the user's
# edits and keys, the preview, and both workflows through it (the registration against
# the loopback server). The export's file names, and where a registration's redirects may
# lead, are checked as on Linux, and so is the closed window's guard.
korvel_windows_test(app WINDOWS SOURCES
  app/PersonalExportFileNameTest.cpp app/RegistrationExchangeTest.cpp app/ImportRegistrationServer.cpp
  app/ClosableWindowTest.cpp
  windows/app/Win32WindowFixture.cpp windows/app/Win32WindowLayoutTest.cpp
  windows/app/Win32WindowEventsTest.cpp windows/app/Win32WindowWorkflowTest.cpp windows/app/Win32SessionEndTest.cpp
  windows/app/Win32MessageBoxFlagsTest.cpp
  windows/app/Win32MenuTest.cpp
  LIBRARIES korvel_win32_window)
if(TARGET test_app)
  # The icon and the manifest, as the program has them.
  target_sources(test_app PRIVATE ${KORVEL_WINDOW_RESOURCES})
endif()

# The printable sheet: its layout in numbers and its results on the Windows file system.
# Its PDF is read back by the Linux tools: sheet_from_windows_write has this program write
# the initial roster's sheet, and sheet_from_windows_read_back runs the Linux build's
# test_sheet on it (KORVEL_LINUX_BUILD, the Linux build folder that `make test` made first).
korvel_windows_test(sheet SOURCES
  sheet/SheetLayoutTest.cpp sheet/PrintSheetTest.cpp sheet/SheetRosters.cpp windows/sheet/Win32SheetForLinuxTest.cpp
  windows/sheet/Win32SheetInUseTest.cpp
  LIBRARIES korvel_sheet)
set(KORVEL_LINUX_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH "The Linux build folder whose test_sheet reads the Windows sheet back")
set(sheet_exchange ${CMAKE_BINARY_DIR}/sheet-exchange)
string(REPLACE "/" "\\" sheet_exchange_windows "Z:${sheet_exchange}")
add_test(NAME sheet_from_windows_write COMMAND test_sheet --gtest_filter=Win32SheetForLinux.*)
set_tests_properties(sheet_from_windows_write PROPERTIES FIXTURES_REQUIRED wine FIXTURES_SETUP sheet_from_windows
                     ENVIRONMENT "KORVEL_SHEET_EXCHANGE=${sheet_exchange_windows}" TIMEOUT 120)
add_test(NAME sheet_from_windows_read_back COMMAND ${KORVEL_LINUX_BUILD}/bin/test_sheet --gtest_filter=SheetFromWindows.*)
set_tests_properties(sheet_from_windows_read_back PROPERTIES FIXTURES_REQUIRED sheet_from_windows
                     ENVIRONMENT "KORVEL_SHEET_EXCHANGE=${sheet_exchange}" TIMEOUT 120)

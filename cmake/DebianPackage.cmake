# The Debian package of the installed program (make package): the program and its encoder
# library side by side in /usr/libexec/korvel-qr, the launcher /usr/bin/korvel-qr, the
# desktop entry and the icons. dpkg-shlibdeps finds the libraries the two files link
# (Qt 6, libcurl, ICU); what is only looked up at run time is named here: the
# window system plugins, the Chinese font and the toolkit's Chinese texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel-qr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvel")
set(CPACK_PACKAGE_CONTACT "Korvel QR <korvel-qr@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "QR codes for the Korvel phone application from a pasted roster")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Paste a roster (serial number, name, ID) and register it with the application's\n\
server for an import code, or write one personal QR code image per row.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

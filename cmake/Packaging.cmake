# Installation (the three programs, the menu entry and its icon) and the Debian package built by CPack.
include(GNUInstallDirs)

install(TARGETS fx4-editor fx4-sim fx4ctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fx4-editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fx4-editor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fx4-editor-128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME fx4-editor.png)

set(CPACK_PACKAGE_NAME "fx4-editor")
set(CPACK_PACKAGE_VENDOR "FX4 Editor project")
set(CPACK_PACKAGE_CONTACT "FX4 Editor project <fx4-editor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the FX4 four-channel sing-along effects processor")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds the unit on a serial line (or a serial-to-Ethernet converter), reads its state, edits every\n"
    "parameter with equaliser plots, manages presets and whole-unit backups. Ships fx4-sim, a simulated\n"
    "unit, and fx4ctl, a command-line tool.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
# Shared-library dependencies come from dpkg-shlibdeps; the platform plugin and a CJK font are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)

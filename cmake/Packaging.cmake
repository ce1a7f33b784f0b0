# Installation (the three programs, their manual pages, fx4ctl's shell completion, the menu entry, its
# icon and software-centre entry, the copyright file and changelog) and the Debian package built by CPack.
include(GNUInstallDirs)

# Who makes the package and where it lives. The project has no domain of its own yet: these stand on
# the reserved example.org until it has, and are the only place to change (the software-centre id
# in packaging/fx4-editor.metainfo.xml.in follows the same domain).
set(FX4_PACKAGE_MAINTAINER "FX4 Editor developers <developers@fx4editor.example.org>")
set(FX4_HOMEPAGE "https://fx4editor.example.org/")

# The release is the top entry of the Debian changelog: its version must be the project's, and its
# date is the release date of the software-centre entry and the date of the manual pages.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog _fx4_changelog_head LIMIT_COUNT 1)
if(NOT _fx4_changelog_head MATCHES "^fx4-editor \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog: the first line is not a Debian changelog entry of fx4-editor")
endif()
set(FX4_RELEASE_VERSION ${CMAKE_MATCH_1})
if(NOT FX4_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the top entry is ${FX4_RELEASE_VERSION} but the project is "
                      "${PROJECT_VERSION}; add an entry for ${PROJECT_VERSION}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog _fx4_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" _fx4_changelog_date "${_fx4_changelog_trailer}")
execute_process(COMMAND date -u -d "${_fx4_changelog_date}" +%Y-%m-%d
                OUTPUT_VARIABLE FX4_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _fx4_date_rc)
execute_process(COMMAND date -u -d "${_fx4_changelog_date}" +%s
                OUTPUT_VARIABLE FX4_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _fx4_date_rc EQUAL 0)
  message(FATAL_ERROR "packaging/changelog: cannot read the date '${_fx4_changelog_date}' of the top entry")
endif()

find_program(FX4_GZIP gzip REQUIRED)
set(FX4_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# gzip -9n: no name or time stamp inside, so the same input gives the same bytes.
function(fx4_gzip_command out in)
  add_custom_command(OUTPUT ${out} COMMAND ${FX4_GZIP} -9n -c ${in} > ${out} DEPENDS ${in} VERBATIM)
endfunction()

install(TARGETS fx4-editor fx4-sim fx4ctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fx4-editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fx4-editor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fx4-editor-128.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME fx4-editor.png)

# Software-centre entry.
configure_file(${PROJECT_SOURCE_DIR}/packaging/fx4-editor.metainfo.xml.in
               ${FX4_PACKAGING_OUT}/org.example.fx4editor.metainfo.xml @ONLY)
install(FILES ${FX4_PACKAGING_OUT}/org.example.fx4editor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# bash completion, loaded on demand by bash-completion under the command's name.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/fx4ctl.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME fx4ctl)

# Copyright file and changelog where Debian keeps them.
fx4_gzip_command(${FX4_PACKAGING_OUT}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(fx4-changelog ALL DEPENDS ${FX4_PACKAGING_OUT}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${FX4_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fx4-editor)

# Manual pages: help2man turns each program's --help into a page, with the sections help cannot
# give from packaging/man/PROGRAM.h2m; fx4ctl's description, options, commands and exit codes come
# from its own help, every command's included (packaging/man/fx4ctl-sections.sh). Built with the
# programs, so a new option is in the page of the next build. Not in sanitizer builds, whose programs
# are not the ones to run at build time.
find_program(FX4_HELP2MAN help2man)
if(FX4_HELP2MAN AND FX4_SANITIZE STREQUAL "")
  set(FX4_MAN_DIR ${CMAKE_BINARY_DIR}/man)
  file(MAKE_DIRECTORY ${FX4_MAN_DIR})
  set(_fx4_pages)
  foreach(program fx4-editor fx4-sim fx4ctl)
    set(includes --include=${PROJECT_SOURCE_DIR}/packaging/man/${program}.h2m)
    set(depends ${program} ${PROJECT_SOURCE_DIR}/packaging/man/${program}.h2m)
    if(program STREQUAL "fx4ctl")
      add_custom_command(
        OUTPUT ${FX4_MAN_DIR}/fx4ctl-sections.h2m
        COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/man/fx4ctl-sections.sh $<TARGET_FILE:fx4ctl>
                > ${FX4_MAN_DIR}/fx4ctl-sections.h2m
        DEPENDS fx4ctl ${PROJECT_SOURCE_DIR}/packaging/man/fx4ctl-sections.sh VERBATIM)
      list(APPEND includes --include=${FX4_MAN_DIR}/fx4ctl-sections.h2m)
      list(APPEND depends ${FX4_MAN_DIR}/fx4ctl-sections.h2m)
    endif()
    # The editor is a GUI program: its --help runs without a display on the off-screen platform.
    add_custom_command(
      OUTPUT ${FX4_MAN_DIR}/${program}.1
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=${FX4_RELEASE_EPOCH}
              ${FX4_HELP2MAN} --no-info --section=1 "--manual=User Commands"
              "--source=FX4 Editor ${PROJECT_VERSION}" --version-string=${PROJECT_VERSION}
              ${includes} --output=${FX4_MAN_DIR}/${program}.1 $<TARGET_FILE:${program}>
      DEPENDS ${depends} VERBATIM)
    fx4_gzip_command(${FX4_MAN_DIR}/${program}.1.gz ${FX4_MAN_DIR}/${program}.1)
    list(APPEND _fx4_pages ${FX4_MAN_DIR}/${program}.1.gz)
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${_fx4_pages})
  install(FILES ${_fx4_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(NOT FX4_HELP2MAN)
  message(STATUS "help2man not found: the manual pages are not built (scripts/install-deps.sh installs it)")
endif()

set(CPACK_PACKAGE_NAME "fx4-editor")
set(CPACK_PACKAGE_VENDOR "FX4 Editor developers")
set(CPACK_PACKAGE_CONTACT "${FX4_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FX4_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FX4_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the FX4 four-channel sing-along effects processor")
# One string with its line breaks (a CMake list would reach the control file with semicolons).
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
# Shared-library dependencies come from dpkg-shlibdeps; the platform plugin and a CJK font are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei | fonts-noto-cjk")
# Qt's own translations put the standard dialogs (files, message-box buttons) in the editor's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

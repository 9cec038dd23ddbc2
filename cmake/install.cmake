# Installs Kestrin1 as a desktop application and describes its Debian package.

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/install_windows.cmake)
  return()
endif()

include(GNUInstallDirs)

set(KESTRIN1_APP_ID io.github.kestrin1.Kestrin1)
# The program reads correct.png and false.png from its working folder, or else from this folder
# beside its bin/; the desktop entry starts it in this folder. The entry's paths are fixed when the tree is configured, so a different
# prefix is set with CMAKE_INSTALL_PREFIX, not with cmake --install --prefix.
set(KESTRIN1_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/kestrin1)

install(TARGETS kestrin1 kestrin1-sheets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/correct.png ${PROJECT_SOURCE_DIR}/assets/false.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrin1)

foreach(size IN ITEMS 256 128 64 48 32 16)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/kestrin1-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kestrin1.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/kestrin1.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/assets/kestrin1.desktop.in
               ${PROJECT_BINARY_DIR}/${KESTRIN1_APP_ID}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${KESTRIN1_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The teacher's program has an entry of its own.
set(KESTRIN1_SHEETS_APP_ID io.github.kestrin1.Kestrin1Sheets)
configure_file(${PROJECT_SOURCE_DIR}/assets/kestrin1-sheets.desktop.in
               ${PROJECT_BINARY_DIR}/${KESTRIN1_SHEETS_APP_ID}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${KESTRIN1_SHEETS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/${KESTRIN1_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian looks for the licence under this name.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The manual page names the installed folders, so it is written for this prefix. It and the
# Debian changelog are compressed as Debian wants them: gzip -9 without a name or time stamp.
configure_file(${PROJECT_SOURCE_DIR}/assets/kestrin1.1.in ${PROJECT_BINARY_DIR}/doc/kestrin1.1
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/assets/kestrin1-sheets.1.in
               ${PROJECT_BINARY_DIR}/doc/kestrin1-sheets.1 @ONLY)
find_program(KESTRIN1_GZIP gzip REQUIRED)
set(kestrin1_compressed)
foreach(page IN ITEMS ${PROJECT_BINARY_DIR}/doc/kestrin1.1 ${PROJECT_BINARY_DIR}/doc/kestrin1-sheets.1
                      ${PROJECT_SOURCE_DIR}/assets/changelog.Debian)
  get_filename_component(name ${page} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/doc/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${PROJECT_BINARY_DIR}/doc/compressed/${name}
    COMMAND ${KESTRIN1_GZIP} -9nf ${PROJECT_BINARY_DIR}/doc/compressed/${name}
    DEPENDS ${page} VERBATIM)
  list(APPEND kestrin1_compressed ${compressed})
endforeach()
add_custom_target(kestrin1_compressed_docs ALL DEPENDS ${kestrin1_compressed})
install(FILES ${PROJECT_BINARY_DIR}/doc/compressed/kestrin1.1.gz
              ${PROJECT_BINARY_DIR}/doc/compressed/kestrin1-sheets.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The package is made from this source itself, a native package, whose changelog Debian names
# changelog.gz.
install(FILES ${PROJECT_BINARY_DIR}/doc/compressed/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.gz)

if(PROJECT_IS_TOP_LEVEL)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME kestrin1)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "the Kestrin1 developers")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
  # Debian shows the long description as written, so it is wrapped here.
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
         "Kestrin1 gives a pupil working alone one random triangle exercise after\n"
         "another: Pythagorean theorem, similar right triangles, trigonometric ratios,\n"
         "oblique triangles and the law of sines. Each triangle is drawn to scale with\n"
         "some values given; the pupil types the missing ones and checks them, and an\n"
         "evaluation table keeps the score.\n"
         "kestrin1-sheets writes the same exercises as PDF worksheets for a teacher,\n"
         "with figures to true scale, lettered forms rebuilt from a set code and an\n"
         "answer key.")
  # The package installs where the tree was configured to install, so the desktop entry's
  # absolute paths hold inside the package too.
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_STRIP_FILES ON)

  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kestrin1 developers <kestrin1@example.org>")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt loads its platform plugins at run time, and the program MPFR on first use
  # (runtime/trigonometry.cpp), so dpkg-shlibdeps cannot see them; the version is the one
  # MPFR's symbols file gives for the functions it resolves. The window prefers Liberation Sans,
  # whose widths fit its layout.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libmpfr6 (>= 3.1.3), fonts-liberation2")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  include(CPack)
endif()

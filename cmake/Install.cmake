# Where an installed Quvelin puts its files, and its Debian package.
#
# Installed, the programs stand in bin/, the reader in libexec/quvelin/, the
# demo databases (fangyan.mdb among them, the default database) in
# share/quvelin/; the programs find both from their own folder. In the build
# tree everything stands together in <build>/bin/ as before.

include(GNUInstallDirs)
set(QUVELIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quvelin)

foreach(program quvelin quvelin-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(TARGETS quvelin-reader RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quvelin)

# The demo data the build makes beside the programs.
foreach(file fangyan.mdb putonghua.mdb putonghua.xlsx putonghua.csv)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/quvelin OPTIONAL)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/share/copyright ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/data/UNICODE-LICENSE.txt ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${QUVELIN_DOC_DIR})

# Desktop integration.
install(FILES ${PROJECT_SOURCE_DIR}/share/quvelin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/share/org.quvelin.quvelin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/share/mime/quvelin.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/share/icons/quvelin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/share/icons/hicolor/${size}x${size}/apps/quvelin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/share/man/quvelin.1 ${PROJECT_SOURCE_DIR}/share/man/quvelin-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 OPTIONAL)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quvelin)
set(CPACK_PACKAGE_VENDOR "The Quvelin developers")
set(CPACK_PACKAGE_CONTACT "The Quvelin developers <dev@quvelin.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "homophone syllabaries (同音字汇) from dialect survey data")
set(CPACK_PACKAGE_DESCRIPTION
    "Quvelin turns a field linguist's table of character readings into a homophone syllabary: it reads Access, Excel, OpenDocument and CSV files, lists the inventories of initials, finals and tones, sorts every entry by the orders the user arranges and writes the sorted list and the vertical table, in a window or from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-sil-charis, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-hanazono")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quvelin.org/")
include(CPack)

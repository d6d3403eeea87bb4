# What `make install` puts where (PREFIX and DESTDIR as usual), and the
# Debian package `make package` builds from the same rules with CPack.

install(TARGETS tiplux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tiplux-lot)
  install(TARGETS tiplux-lot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The shipped files the program copies into a user's data folder: help,
# manual, read-me and the seven data files the build made.
install(FILES data/TIPLUX.HLP data/TIPLUX.DOC data/LIESMICH
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tiplux)
# Named one by one: a pattern over the build's data folder also takes
# the empty folders CMake keeps there into the installation.
set(TIPLUX_SHIPPED_DATA_FILES)
foreach(name SAMSTAG AUSWAHL MITTW_A MITTW_B OESTERR SCHWEIZ PERSON0)
  list(APPEND TIPLUX_SHIPPED_DATA_FILES ${CMAKE_BINARY_DIR}/data/${name}.LOT)
endforeach()
install(FILES ${TIPLUX_SHIPPED_DATA_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tiplux)

install(FILES man/tiplux.1 man/tiplux-lot.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME DATEN.md)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tiplux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the TIPLUX developers")
set(CPACK_PACKAGE_CONTACT "the TIPLUX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lottozahlen-Auswertung 6 aus 49 und 6 aus 45 im Terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "TIPLUX 5.01 hält die Ziehungen von sechs Lotterien und wertet Tipps gegen die\n"
    "ganze Geschichte aus (Gewinnübersicht, Statistiken, Tippsuchen). Dazu das\n"
    "Datenwerkzeug tiplux-lot.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies follow from the libraries the programs link (ncursesw,
# the C and C++ runtime), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package carries the programs without their debugging information, as
# Debian's packages do (a twelfth of the size).
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)

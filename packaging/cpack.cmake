# Desktop entry, icon and the Debian package. Included from the top CMakeLists.txt.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/xianlu.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/xianlu.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "xianlu")
set(CPACK_PACKAGE_VENDOR "xianlu")
set(CPACK_PACKAGE_CONTACT "xianlu maintainers <maintainers@xianlu.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "仙路 — a text-driven life of a cultivator, one year at a time")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The game finds its assets at <exe_dir>/../share/xianlu/assets, so the prefix is /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_NAME "xianlu")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Listed by hand rather than with dpkg-shlibdeps: the font is not a linked library, and the
# list stays the same on every build machine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libpugixml1v5, libfmt9, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Create a cultivator in one of five save slots and live the life one year at a time:\n friends, a marriage, treasures, merchants, beasts and duels on a grid, until old age,\n defeat or ascension ends it. Plays in a window, in a terminal (--text) or by script.")
include(CPack)

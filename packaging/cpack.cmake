# Desktop entry, AppStream metadata, icons, the documentation and the Debian package. Included from
# the top CMakeLists.txt; tools/package builds it from the "package" preset.
set(XIANLU_APP_ID io.github.xianlu.Xianlu)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${XIANLU_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${XIANLU_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${XIANLU_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
  RENAME xianlu)

if(NOT EMSCRIPTEN)
  # The icon at the usual hicolor sizes, drawn from the SVG (librsvg's rsvg-convert).
  find_program(RSVG_CONVERT rsvg-convert)
  if(RSVG_CONVERT)
    set(icons)
    foreach(px 48 64 128 256 512)
      set(png ${CMAKE_BINARY_DIR}/icons/${px}/${XIANLU_APP_ID}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${px}
        COMMAND ${RSVG_CONVERT} -w ${px} -h ${px} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/${XIANLU_APP_ID}.svg
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${XIANLU_APP_ID}.svg VERBATIM)
      list(APPEND icons ${png})
      install(FILES ${png} DESTINATION share/icons/hicolor/${px}x${px}/apps)
    endforeach()
    add_custom_target(xianlu_icons ALL DEPENDS ${icons})
  endif()

  # The package's changelog from NEWS.md, whose newest entry must be this version.
  set(XIANLU_DEB_REVISION 1)
  set(XIANLU_MAINTAINER "xianlu maintainers <maintainers@xianlu.example.org>")
  set(changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/debian_changelog ${CMAKE_SOURCE_DIR}/NEWS.md
            ${PROJECT_VERSION}-${XIANLU_DEB_REVISION} ${XIANLU_MAINTAINER} ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md ${CMAKE_SOURCE_DIR}/tools/debian_changelog VERBATIM)
  add_custom_target(xianlu_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # The manual page, written from --help by help2man.
  find_program(HELP2MAN help2man)
  find_program(GZIP gzip)
  if(HELP2MAN AND GZIP)
    set(man ${CMAKE_BINARY_DIR}/xianlu.6)
    add_custom_command(OUTPUT ${man}.gz
      COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --section=6 --name=the\ life\ of\ a\ cultivator,\ one\ year\ at\ a\ time
              --output=${man} $<TARGET_FILE:xianlu>
      COMMAND ${GZIP} -9nf ${man}
      DEPENDS xianlu VERBATIM)
    add_custom_target(xianlu_manual ALL DEPENDS ${man}.gz)
    install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "xianlu")
set(CPACK_PACKAGE_VENDOR "xianlu")
set(CPACK_PACKAGE_CONTACT "${XIANLU_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "life of a cultivator in a Chinese fantasy world, year by year")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The game finds its assets at <exe_dir>/../share/xianlu/assets, so the prefix is /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_NAME "xianlu")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${XIANLU_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The binary stripped, its symbols in the -dbgsym package beside it (CPack strips it while it splits
# the symbols out, so it is not stripped at install).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# dpkg-shlibdeps computes what the binary links (SDL2_image >= 2.6, for IMG_LoadSizedSVG_RW, among
# them); added by hand: the font it reads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Create a cultivator in one of five save slots and live the life one year at a\ntime: friends, a marriage, treasures, merchants, beasts and duels on a grid,\nuntil old age, defeat or ascension ends it. Plays in a window, in a terminal\n(--text) or by script.")
include(CPack)

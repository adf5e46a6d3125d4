# `cmake --install` lays the game out as a desktop package:
#   bin/tailhop
#   share/tailhop/{i18n,art}             the data (found as ../share/tailhop)
#   share/applications/tailhop.desktop   the menu entry
#   share/icons/hicolor/*/apps/tailhop   the icon, rendered from the app icon SVG
#   share/metainfo/...metainfo.xml       AppStream
#   share/tailhop/screenshots/*.png      its screenshots, as published
#   share/man/man6/tailhop.6.gz          the man page
# and CPack turns the same into a .deb whose library dependencies are
# computed by dpkg-shlibdeps.
include(GNUInstallDirs)

# This version's release, for the changelog and the AppStream metainfo.
set(TAILHOP_RELEASE_DATE 2026-12-25)
set(TAILHOP_RELEASE_DATE_RFC2822 "Fri, 25 Dec 2026 00:00:00 +0000")
# Where each release's screenshots are published for software centres,
# which take pictures by web address only. The package carries the very
# files (share/tailhop/screenshots, made by the game at install time):
# publishing a release means copying them there.
set(TAILHOP_SCREENSHOT_URL "https://tailhop.games/screenshots/${PROJECT_VERSION}"
    CACHE STRING "Where the release's screenshots are published")

# Debian keeps games in /usr/games (scripts/package.sh asks for it); a plain
# install uses bin/. The data is found as ../share/tailhop from either.
set(TAILHOP_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the binary is installed")
install(TARGETS tailhop RUNTIME DESTINATION ${TAILHOP_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog
    VERBATIM)
add_custom_target(tailhop_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tailhop)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tailhop.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(TAILHOP_APP_ICON ${CMAKE_SOURCE_DIR}/assets/art/ui/app_icon.svg)
install(FILES ${TAILHOP_APP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME tailhop.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    set(icon_outputs)
    foreach(size 16 24 32 48 64 128 256 512)
        set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tailhop.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
                    --output=${png} ${TAILHOP_APP_ICON}
            DEPENDS ${TAILHOP_APP_ICON}
            VERBATIM)
        list(APPEND icon_outputs ${png})
        install(FILES ${png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(tailhop_icons ALL DEPENDS ${icon_outputs})
endif()

configure_file(${CMAKE_SOURCE_DIR}/packaging/tailhop.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/io.tailhop.tailhop.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/io.tailhop.tailhop.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The metainfo's screenshots, taken by the game itself, seeded: the menu
# after a first run and a run with its score, in English. Made when
# installing, so a build does not play the game at every link.
install(CODE "
    set(shots \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tailhop/screenshots\")
    set(scratch \"${CMAKE_BINARY_DIR}/screenshots-data\")
    file(REMOVE_RECURSE \"\${scratch}\")
    file(MAKE_DIRECTORY \"\${shots}\")
    foreach(shot \"menu;--runs;1;--landings-per-run;3\" \"run;--runs;2;--landings-per-run;30;--frames;2400\")
        list(POP_FRONT shot name)
        execute_process(
            COMMAND \${CMAKE_COMMAND} -E env XDG_CACHE_HOME=\${scratch}/cache
                    \"$<TARGET_FILE:tailhop>\" --headless --autoplay --seed 7 --lang en \${shot}
                    --data-dir \${scratch}/\${name} --screenshot \${shots}/\${name}.png
            RESULT_VARIABLE failed OUTPUT_QUIET)
        if(failed)
            message(FATAL_ERROR \"the \${name} screenshot could not be taken: \${failed}\")
        endif()
        message(STATUS \"Installing: \${shots}/\${name}.png\")
    endforeach()
    file(REMOVE_RECURSE \"\${scratch}\")
")

# The man page is written by hand (packaging/tailhop.6.in): how to play, the
# keys, the files and the environment, with the testing options apart.
set(man ${CMAKE_BINARY_DIR}/tailhop.6)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tailhop.6.in ${man} @ONLY)
add_custom_command(
    OUTPUT ${man}.gz
    COMMAND gzip -9nkf ${man}
    DEPENDS ${man}
    VERBATIM)
add_custom_target(tailhop_man ALL DEPENDS ${man}.gz)
install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tailhop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "tailhop developers <dev@tailhop.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger arcade game: sling a cat from pole to pole")
# CPack puts the summary first and indents this as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Drag to aim a slingshot, watch the dotted arc and release: the cat flies to
the next pole. Perfect landings, collapsing poles, diamonds, power-ups, a
shop of 42 cats, a daily reward, achievements and a leaderboard, all offline.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts are drawn in Quicksand, with DejaVu Sans as the fallback.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand | fonts-dejavu-core")
include(CPack)

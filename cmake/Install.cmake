# What `cmake --install` (and `make install`) puts where, the `programs` target, and the Debian
# package made of the install tree by CPack (`make package`). Included after the program folders,
# whose targets it names.
#
#   bin/                                   plinkerpad, keyprobe
#   share/plinkerpad/                      Profiles/Profiles.dat, readme.txt, manual/: what the first
#                                          start copies into a new data folder
#   share/applications/                    a desktop entry for each program
#   share/icons/hicolor/<n>x<n>/apps/      the program icon, 16 to 256 pixels, and scalable/
#   share/metainfo/                        the AppStream description
#   share/man/man1/                        the manual pages
#   share/doc/plinkerpad/                  README.md (with docs/panel.png), wayland.md, copyright
#                                          (the MIT licence, in Debian's format), changelog.gz
#
# `make install` and `make package` build the programs alone (scripts/build --programs): installing
# does not depend on the whole build, tests and benchmarks included.

set(PLINKERPAD_APP_ID "org.plinkerpad.Plinkerpad")
set(PLINKERPAD_KEYPROBE_ID "org.plinkerpad.Keyprobe")
set(PLINKERPAD_ICON_SIZES 16 24 32 48 64 128 256)
set(data "${PROJECT_SOURCE_DIR}/data")
set(generated "${PROJECT_BINARY_DIR}/install-files")
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Who answers for the package (its Maintainer field and changelog); a distribution sets its own.
set(PLINKERPAD_MAINTAINER "Plinkerpad developers <plinkerpad@example.org>" CACHE STRING
    "Name and mail address of the package's maintainer")

# The programs alone, without the tests and benchmarks: what `scripts/run-plinkerpad` builds.
add_custom_target(programs)
add_dependencies(programs plinkerpad man_pages)
add_dependencies(programs keyprobe)
install(TARGETS keyprobe)

# The shipped data; icons/ is compiled into the program and installed below.
install(DIRECTORY "${data}/Profiles" "${data}/manual" DESTINATION "${CMAKE_INSTALL_DATADIR}/plinkerpad")
install(FILES "${data}/readme.txt" DESTINATION "${CMAKE_INSTALL_DATADIR}/plinkerpad")

install(FILES "${data}/applications/${PLINKERPAD_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size ${PLINKERPAD_ICON_SIZES})
    install(FILES "${data}/icons/plinkerpad-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME plinkerpad.png)
endforeach()
install(FILES "${data}/icons/plinkerpad.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

set(PLINKERPAD_METAINFO_PROVIDES "")
string(APPEND PLINKERPAD_METAINFO_PROVIDES "\n    <binary>keyprobe</binary>")
configure_file("${data}/metainfo/${PLINKERPAD_APP_ID}.metainfo.xml.in"
               "${generated}/${PLINKERPAD_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${generated}/${PLINKERPAD_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Manual pages, compressed as Debian keeps them (gzip -n: no name or time stamp, the same bytes each build).
set(man_pages plinkerpad)
list(APPEND man_pages keyprobe)
install(FILES "${data}/applications/${PLINKERPAD_KEYPROBE_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
find_program(GZIP_EXE gzip REQUIRED)
set(man_outputs "")
foreach(page ${man_pages})
    configure_file("${data}/man/${page}.1" "${generated}/${page}.1" @ONLY)
    add_custom_command(OUTPUT "${generated}/${page}.1.gz"
                       COMMAND "${GZIP_EXE}" -9 -n -f -k "${generated}/${page}.1"
                       DEPENDS "${generated}/${page}.1" VERBATIM)
    list(APPEND man_outputs "${generated}/${page}.1.gz")
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})
install(FILES ${man_outputs} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The licence in Debian's machine-readable format, and the changelog (a native package's: changelog.gz).
configure_file("${data}/debian/changelog.in" "${generated}/changelog" @ONLY)
add_custom_command(OUTPUT "${generated}/changelog.gz"
                   COMMAND "${GZIP_EXE}" -9 -n -f -k "${generated}/changelog"
                   DEPENDS "${generated}/changelog" VERBATIM)
add_custom_target(changelog ALL DEPENDS "${generated}/changelog.gz")
add_dependencies(programs changelog)
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/docs/wayland.md"
              "${data}/debian/copyright" "${generated}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/docs/panel.png" DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs") # README's picture

# The Debian package: `make package` in the build folder writes plinkerpad_<version>_<arch>.deb there.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "plinkerpad")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${PLINKERPAD_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLINKERPAD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "floating panel of buttons that type texts and keys into other windows")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plinkerpad puts mouse clicks in the place of keystrokes: a small floating
panel of up to 250 labelled buttons in ten profiles. A click on a button types
its text, keys and commands into the window you were working in. Profiles can
switch by the title of the window in front.")
string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "\nKeyprobe shows the codes of the keys you type.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries the programs link (Qt, Xlib, XTest, XInput ...) come from dpkg-shlibdeps; the xcb
# platform plugin ships in libqt6gui6, one of them. /APP.OPEN and the Info window's links open files
# and addresses through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")
# Without dpkg-shlibdeps (dpkg-dev) or file CPack would write a package without dependencies, which
# installs but cannot start: packaging stops with an error instead (cmake/PackageCheck.cmake), and so
# it does for programs built without the distribution's hardening flags (but for the sanitizer build).
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PackageCheck.cmake")
set(CPACK_PLINKERPAD_HARDENED "${plinkerpad_buildflags}")
set(CPACK_PLINKERPAD_SANITIZED "${PLINKERPAD_SANITIZE}")
include(CPack)

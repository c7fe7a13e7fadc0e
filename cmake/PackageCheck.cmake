# Run by CPack before it makes the Debian package (CPACK_PROJECT_CONFIG_FILE of cmake/Install.cmake).
# The package's dependencies come from dpkg-shlibdeps, which needs file; without either CPack would
# only warn and write a package that installs but cannot start.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(plinkerpad_dpkg_shlibdeps dpkg-shlibdeps)
    find_program(plinkerpad_file file)
    if(NOT plinkerpad_dpkg_shlibdeps OR NOT plinkerpad_file)
        message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (Debian package dpkg-dev) and file to "
                            "find its dependencies: bash scripts/setup-deps build package installs them.")
    endif()
    # The sanitizer build (a build for the tests, hardened in its own way) is packaged by its tests too.
    if(NOT CPACK_PLINKERPAD_HARDENED AND NOT CPACK_PLINKERPAD_SANITIZED)
        message(FATAL_ERROR "The programs were built without the hardening flags of dpkg-buildflags: "
                            "configure the build again with dpkg-dev installed (PLINKERPAD_BUILDFLAGS).")
    endif()
endif()

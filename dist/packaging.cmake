# The Debian package: `make package` (cpack -G DEB) builds
# orvanta_<version>_<arch>.deb with its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "The Orvanta developers")
set(CPACK_PACKAGE_CONTACT "The Orvanta developers <dev@orvanta.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for 555 timer circuits")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanta computes the frequency, period or pulse width and duty cycle of\n\
three 555/7555 timer circuits (two astable, one monostable) beside a\n\
schematic of the chosen circuit, and follows a potentiometer slider live.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the window system's platform plugin
# and the font the layout was measured with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The Debian package (`cpack` in the release build, or `make package`), and
# `uninstall` for what `cmake --install` wrote.

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
        -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
    COMMENT "Removing the files the last install wrote"
    VERBATIM)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelva)
set(CPACK_PACKAGE_VENDOR "The Quelva developers")
set(CPACK_PACKAGE_CONTACT "The Quelva developers <developers@quelva.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pick, compose, copy and paste RGB colors")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install rules attach the resource block again after stripping.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so the library scan cannot see them: FreeType for text
# beyond the glyphs built in, fontconfig when the built-in face lacks a
# character, libdbus when a pick asks the desktop portal.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfreetype6 (>= 2.2.1), libfontconfig1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdbus-1-3")
# The summary above is the synopsis; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quelva is a small, fast color picker for X11 and Wayland desktops. One
window of fixed size holds three channel sliders, three text fields that
show the channels as Float, Hex or Integer, a preview and thirteen color
wells. Colors move by drag and drop between the wells, the preview and
other programs, are picked from any pixel of the screen, and are copied
and pasted as text; the wells are kept from one run to the next.")

include(CPack)

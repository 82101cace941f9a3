# Installing and packaging: `cmake --install` puts the game where a desktop looks for it (the
# program in bin/, its assets in share/zarnic-bike/, a menu entry and icons in share/applications
# and share/icons), and CPack makes a Debian package of the same (scripts/package).

include(GNUInstallDirs)

# The installed program finds its assets from its own folder, wherever the prefix is.
file(RELATIVE_PATH ZB_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zarnic-bike/assets)
target_compile_definitions(platform PRIVATE ZB_INSTALLED_ASSETS="${ZB_INSTALLED_ASSETS}")

install(TARGETS zarnic-bike RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarnic-bike/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zarnic-bike.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/zarnic-bike-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zarnic-bike.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnic-bike)
set(CPACK_PACKAGE_VENDOR "Kavro Games")
set(CPACK_PACKAGE_CONTACT "Kavro Games <games@kavrogames.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view motorbike racing game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Buy bikes in a garage of five with coins, unlock the levels one by one and race over obstacle "
       "tracks: throttle, brake, lean back and lean forward, by keyboard, gamepad or mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries from the program's own links (dpkg-shlibdeps); the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

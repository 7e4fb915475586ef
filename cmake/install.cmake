# Installing like a desktop game: the program, its assets and pages under share/sirenhound, the
# desktop entry, icons, AppStream metainfo, the manual page, the licence and notices; and the
# Debian package made of them (cpack -G DEB).
include(GNUInstallDirs)

set(SIRENHOUND_APP_ID org.sirenhound.Sirenhound)
set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
string(TIMESTAMP SIRENHOUND_RELEASE_DATE "%Y-%m-%d" UTC)

# The game draws its own icons and writes its manual page from its command-line definitions.
set(icon_sizes 16 24 32 48 64 128 256 512)
set(made ${desktop_dir}/sirenhound.6)
set(icon_commands)
foreach(size ${icon_sizes})
  list(APPEND made ${desktop_dir}/icons/${size}.png)
  list(APPEND icon_commands COMMAND sirenhound --write-icon ${size} ${desktop_dir}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${made}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons
  COMMAND sirenhound --write-manual ${desktop_dir}/sirenhound.6
  ${icon_commands}
  DEPENDS sirenhound
  COMMENT "Drawing the icons and writing the manual page")
add_custom_target(sirenhound_desktop_files ALL DEPENDS ${made})

configure_file(dist/sirenhound.desktop.in ${desktop_dir}/${SIRENHOUND_APP_ID}.desktop @ONLY)
configure_file(dist/sirenhound.metainfo.xml.in ${desktop_dir}/${SIRENHOUND_APP_ID}.metainfo.xml @ONLY)
# The pages: the shipped ones and the about page, which carries the version.
file(GLOB shipped_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pages/*)
foreach(page ${shipped_pages})
  get_filename_component(name ${page} NAME)
  configure_file(${page} ${desktop_dir}/pages/${name} COPYONLY)
endforeach()
configure_file(dist/about.html.in ${desktop_dir}/pages/about.html @ONLY)

install(TARGETS sirenhound RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sirenhound)
install(DIRECTORY ${desktop_dir}/pages/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sirenhound/pages)
install(FILES ${desktop_dir}/${SIRENHOUND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${SIRENHOUND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${icon_sizes})
  install(FILES ${desktop_dir}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SIRENHOUND_APP_ID}.png)
endforeach()
install(FILES ${desktop_dir}/sirenhound.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE NOTICES.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: its library dependencies computed by dpkg-shlibdeps from what the program
# links; the font and the GL driver it opens at run time added by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sirenhound)
set(CPACK_PACKAGE_VENDOR "The Sirenhound developers")
set(CPACK_PACKAGE_CONTACT "The Sirenhound developers <developers@sirenhound.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgles2, libgl1-mesa-dri | libgl1")
include(CPack)

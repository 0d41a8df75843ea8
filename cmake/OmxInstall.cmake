# Installing: the player keeps the layout of build/bin/ under lib/ombrix/
# (the host finds its cells in the folders beside its own file, and every
# program and cell finds the runtime through a search path relative to
# itself), and bin/Ombrix is a link to it; then the desktop's files: a
# desktop entry, the icon in the hicolor sizes and the AppStream metainfo.
# "cmake --install build --prefix DIR" installs it, "cpack -G DEB" (in the
# build folder) packs it.
set(OMX_INSTALL_DIR lib/ombrix)
set(OMX_APP_ID io.github.ombrix.Ombrix)

# What the player needs and nothing else: "cmake --build build --target player"
# skips the tests, benchmarks, fuzz targets and developer tools.
set(OMX_PLAYER_TARGETS Ombrix OmxReg omxruntime DovideLumidor OmxLyricsNet DovideSonell OmxCodecs FlacFormatPlugin
  OpusFormatPlugin CellMarlet)
add_custom_target(player)
add_dependencies(player ${OMX_PLAYER_TARGETS})

# Installed files search where the built ones do: the layout is the same.
# The built ones search only there as well, like the installed ones: no
# absolute build folder, and no empty entry, which would make the loader
# look for every library in the current folder first.
foreach(target IN LISTS OMX_PLAYER_TARGETS)
  get_target_property(rpath ${target} BUILD_RPATH)
  if(rpath)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}" BUILD_WITH_INSTALL_RPATH TRUE)
  endif()
endforeach()

install(TARGETS Ombrix OmxReg RUNTIME DESTINATION ${OMX_INSTALL_DIR})
install(TARGETS omxruntime LIBRARY DESTINATION ${OMX_INSTALL_DIR}/lib)
install(TARGETS DovideLumidor OmxLyricsNet LIBRARY DESTINATION ${OMX_INSTALL_DIR}/Lumidor)
install(TARGETS DovideSonell OmxCodecs FlacFormatPlugin OpusFormatPlugin LIBRARY DESTINATION ${OMX_INSTALL_DIR}/Sonell)
install(TARGETS CellMarlet LIBRARY DESTINATION ${OMX_INSTALL_DIR}/Marlet)

# The host reads its own file's real path, so started through the link it
# still finds the cells beside lib/ombrix/Ombrix.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${OMX_INSTALL_DIR}/Ombrix ${CMAKE_BINARY_DIR}/packaging/Ombrix SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/Ombrix DESTINATION bin)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${OMX_APP_ID}.desktop DESTINATION share/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${OMX_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${OMX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${OMX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# Where Debian keeps every package's terms.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/ombrix)

# The icon sizes OmxSkinArt draws, read from its header so the two agree.
file(STRINGS ${PROJECT_SOURCE_DIR}/tools/skinart/AppIconArt.h sizesLine REGEX "kAppIconSizes {")
string(REGEX REPLACE ".*{(.*)}.*" "\\1" sizes "${sizesLine}")
string(REPLACE "," ";" sizes "${sizes}")
foreach(size IN LISTS sizes)
  string(STRIP ${size} size)
  install(FILES ${OMX_SKIN_DIR}/icons/ombrix-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME ombrix.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrix)
set(CPACK_PACKAGE_VENDOR "The Ombrix developers")
set(CPACK_PACKAGE_CONTACT "The Ombrix developers <ombrix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Skinned desktop audio player")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The Depends line comes from the libraries the programs and cells link,
# as dpkg-shlibdeps (dpkg-dev) finds them, and Qt's platform plug-ins, which
# Qt loads at run time and no library links: X's in qt6-qpa-plugins,
# Wayland's (for sessions without an X server) in qt6-wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
include(CPack)

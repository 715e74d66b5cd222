# The Debian package: `cpack -G DEB` in the build folder writes
# brindlepax_<version>_<arch>.deb. It depends on the runtime packages that
# scripts/install-deps lists and recommends its administrators' tools.

# The words of one list (NAME=( ... )) of scripts/install-deps, comments
# left out.
function(bp_install_deps_list name out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/install-deps lines)
  set(inside FALSE)
  set(words)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${name}=\\(")
      set(inside TRUE)
    elseif(inside AND line MATCHES "^\\)")
      break()
    elseif(inside)
      string(REGEX REPLACE "#.*" "" line "${line}")
      separate_arguments(names UNIX_COMMAND "${line}")
      list(APPEND words ${names})
    endif()
  endforeach()
  if(NOT words)
    message(FATAL_ERROR "scripts/install-deps has no list ${name}")
  endif()
  list(JOIN words ", " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

bp_install_deps_list(runtime BP_RUNTIME_PACKAGES)
bp_install_deps_list(admin BP_ADMIN_PACKAGES)

# Files under /etc are the site's: an upgrade keeps the site's changes.
set(BP_DEB_CONTROL ${CMAKE_BINARY_DIR}/deb-control)
file(MAKE_DIRECTORY ${BP_DEB_CONTROL})
file(WRITE ${BP_DEB_CONTROL}/conffiles
  "/etc/brindlepax/brindlepax.ini\n/etc/brindlepax/halvane.ini.example\n/etc/default/brindlepax-mapserver\n")

set(CPACK_PACKAGE_NAME brindlepax)
set(CPACK_PACKAGE_VENDOR "Brindlepax")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hospital desktop suite: terminal client, map editor, map server, scanner")
set(CPACK_PACKAGE_DESCRIPTION
  "halvanex, the Wyse-50/TeleVideo-950 terminal client of the ward system's\n"
  "host, with its map editor lvedit, the map server mapserver (a systemd\n"
  "service), the document scanner lumagrab and the companion programs\n"
  "fennick, cobblecue, tarnwick, tivorant, halvanes and halvanet.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Brindlepax administrators <root@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${BP_RUNTIME_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${BP_ADMIN_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/dist/debian/postinst
  ${CMAKE_SOURCE_DIR}/dist/debian/prerm
  ${CMAKE_SOURCE_DIR}/dist/debian/postrm
  ${BP_DEB_CONTROL}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

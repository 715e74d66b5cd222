# Where an installed suite keeps its files:
#   PREFIX/bin                         the programs
#   PREFIX/lib/brindlepax              libgrumlet.so
#   PREFIX/share/applications, icons   the desktop entries and their icons
#   PREFIX/lib/systemd/system          brindlepax-mapserver.service
#   PREFIX/share/doc/brindlepax        the README
#   /etc/brindlepax, /etc/default      the site configuration examples, for
#                                      the prefixes /usr and /usr/local (any
#                                      other prefix: PREFIX/etc/...)
# The site folders follow the prefix that is given at install time
# (cmake --install build --prefix DIR, or the package's /usr), so they are
# worked out then, not when the build is configured.

set(BP_DIST ${CMAKE_SOURCE_DIR}/dist)
set(BP_LIBDIR lib/brindlepax)

# Installs the programs among names that this build configures.
function(bp_install_programs)
  foreach(name IN LISTS ARGN)
    if(TARGET ${name})
      install(TARGETS ${name} RUNTIME DESTINATION bin)
    endif()
  endforeach()
endfunction()

# Installs a shared library of the suite into its private folder.
function(bp_install_library name)
  if(TARGET ${name})
    install(TARGETS ${name} LIBRARY DESTINATION ${BP_LIBDIR})
  endif()
endfunction()

function(bp_install_desktop_files)
  foreach(entry brindlepax lvedit lumagrab)
    install(FILES ${BP_DIST}/applications/${entry}.desktop DESTINATION share/applications)
    install(FILES ${BP_DIST}/icons/${entry}.svg DESTINATION share/icons/hicolor/scalable/apps)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/brindlepax)
endfunction()

# The service unit names the installed mapserver, and the site examples go
# to the system's /etc: both depend on the prefix of the install run.
function(bp_install_site_files)
  install(CODE "
    set(bp_dist \"${BP_DIST}\")
    set(bp_stage \"${CMAKE_BINARY_DIR}/install-stage\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallSiteFiles.cmake\")
  ")
endfunction()

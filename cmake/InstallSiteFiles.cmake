# Runs at install time (see bp_install_site_files): installs the mapserver
# unit for this run's prefix and the site configuration examples.
# In: bp_dist (the dist/ folder), bp_stage (a scratch folder of the build).

if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(bp_etc /etc)
else()
  set(bp_etc "${CMAKE_INSTALL_PREFIX}/etc")
endif()

# One scratch file per prefix, so that two install runs never share one.
string(MD5 bp_key "${CMAKE_INSTALL_PREFIX}")
set(BP_MAPSERVER "${CMAKE_INSTALL_PREFIX}/bin/mapserver")
configure_file("${bp_dist}/systemd/brindlepax-mapserver.service.in"
               "${bp_stage}/${bp_key}/brindlepax-mapserver.service" @ONLY)

file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/system" TYPE FILE
     FILES "${bp_stage}/${bp_key}/brindlepax-mapserver.service")
file(INSTALL DESTINATION "${bp_etc}/brindlepax" TYPE FILE
     FILES "${bp_dist}/etc/brindlepax.ini" "${bp_dist}/etc/halvane.ini.example")
file(INSTALL DESTINATION "${bp_etc}/default" TYPE FILE
     FILES "${bp_dist}/etc/brindlepax-mapserver")

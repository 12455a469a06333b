# Read by cpack while it builds a package: a Debian package keeps the game's programs in /usr/games.
# The install step runs in a scope of its own, so the folder travels in the environment.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(ENV{JAPCROSS_PROGRAM_DIR} "games")
  # Each package's description begins with its own synopsis (CPACK_COMPONENT_*_DESCRIPTION); the
  # project's one summary would stand before both.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
endif()

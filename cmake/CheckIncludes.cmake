# Fails when a file of DIR breaks one of the layout's include rules, named by RULE:
#   no-qt            the model (DIR and the folders below it) includes no Qt header.
# Run as a script (cmake -DDIR=... -DRULE=... -P) at build time, or include()d at configure time.
if(RULE STREQUAL "no-qt")
  file(GLOB_RECURSE sources "${DIR}/*.cpp" "${DIR}/*.h")
  set(header "(Q[A-Za-z]|qt)")
  set(rule_text "The model must not include Qt")
else()
  message(FATAL_ERROR "CheckIncludes: unknown rule '${RULE}'")
endif()
foreach(source IN LISTS sources)
  file(STRINGS "${source}" found REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${header}")
  if(found)
    message(FATAL_ERROR "${rule_text}: ${source}: ${found}")
  endif()
endforeach()

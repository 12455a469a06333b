# Fails when a file of DIR breaks one of the layout's include rules, named by RULE:
#   no-qt            the model (DIR and the folders below it) includes no Qt header;
#   dialogs-one-way  no dialog includes the main window's header: a dialog gets what it needs from
#                    the window that opens it.
# Run as a script (cmake -DDIR=... -DRULE=... -P) at build time, or include()d at configure time.
if(RULE STREQUAL "no-qt")
  file(GLOB_RECURSE sources "${DIR}/*.cpp" "${DIR}/*.h")
  set(header "(Q[A-Za-z]|qt)")
  set(rule_text "The model must not include Qt")
elseif(RULE STREQUAL "dialogs-one-way")
  file(GLOB sources "${DIR}/*.cpp" "${DIR}/*.h")
  set(header "CrossMainForm\\.h")
  set(rule_text "A dialog must not include the main window")
else()
  message(FATAL_ERROR "CheckIncludes: unknown rule '${RULE}'")
endif()
foreach(source IN LISTS sources)
  file(STRINGS "${source}" found REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${header}")
  if(found)
    message(FATAL_ERROR "${rule_text}: ${source}: ${found}")
  endif()
endforeach()

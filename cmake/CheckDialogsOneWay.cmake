# Fails when a file of DIR includes the main window's header: the dialogs get what they need from the
# window that opens them and know no window class.
file(GLOB sources "${DIR}/*.cpp" "${DIR}/*.h")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" window_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]CrossMainForm\\.h")
  if(window_includes)
    message(FATAL_ERROR "A dialog must not include the main window: ${source}: ${window_includes}")
  endif()
endforeach()

# Fails when a file of DIR or of a folder below it includes a Qt header.
file(GLOB_RECURSE sources "${DIR}/*.cpp" "${DIR}/*.h")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt)")
  if(qt_includes)
    message(FATAL_ERROR "The model must not include Qt: ${source}: ${qt_includes}")
  endif()
endforeach()

# velmo_include_root(<var> <name> <folder>...): makes
# ${CMAKE_BINARY_DIR}/roots/<name>/ holding one link per game folder named and
# sets <var> to it. A target whose only include root that is reaches those
# folders ("config/AssetNames.h") and no other: a game module cannot include a
# module it does not link, and the board model cannot include anything at all.
function(velmo_include_root var name)
  set(root ${CMAKE_BINARY_DIR}/roots/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/game/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# Installs the build into a temporary prefix, moves the prefix, and runs the
# installed primeval for a few frames from another folder. The installed content
# gets a scene the source tree does not have, so the run shows that primeval
# found its content relative to itself.
#   cmake -DBUILD=<build tree> -DWORK=<scratch folder> -P InstalledAndMoved.cmake
# The build tree's own binaries search only folders relative to themselves: no absolute
# path (the tree could not move) and no empty entry (the loader would search the working folder).
foreach(binary app/primeval engine/libengine.so game/libgame.so)
  file(READ_ELF ${BUILD}/${binary} RUNPATH runpath)
  string(REPLACE ":" ";" entries "${runpath}")
  list(LENGTH entries n)
  if(n EQUAL 0)
    message(FATAL_ERROR "${binary} has no run path")
  endif()
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^\\$ORIGIN")
      message(FATAL_ERROR "${binary} has the run path entry '${entry}' in '${runpath}'")
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/first
  RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()
foreach(path bin/primeval lib/libengine.so lib/libgame.so share/primeval/content/ProjectSettings.json
    share/primeval/content/Scenes/GameScene.json)
  if(NOT EXISTS ${WORK}/first/${path})
    message(FATAL_ERROR "the install has no ${path}")
  endif()
endforeach()
file(RENAME ${WORK}/first ${WORK}/moved)
set(content ${WORK}/moved/share/primeval/content)
file(COPY_FILE ${content}/Scenes/GameScene.json ${content}/Scenes/OnlyInstalled.json)
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${WORK}/moved/bin/primeval --scene OnlyInstalled --frames 10 --data ${WORK}/data
  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the moved install's primeval failed (${code})")
endif()
if(NOT out MATCHES "scene +OnlyInstalled" OR NOT out MATCHES " 0 errors")
  message(FATAL_ERROR "the moved install's primeval did not run the installed content cleanly")
endif()
file(REMOVE_RECURSE ${WORK})

# Installs the build into a fresh prefix and checks what lands there: the program, its data folder
# with the manuals and the icon, the menu entry, and nothing else in the data folder.
# -DBUILD=<build dir> -DSOURCE=<source dir> -DPREFIX=<scratch prefix> -DVERSION=<x.y.z>
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE failed
                OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(f bin/marlix share/marlix/MarlixManual_${VERSION}.pdf share/marlix/MarlixManual.doc
          share/marlix/MarlixIcon.png share/marlix/DefaultSettings.ini share/marlix/TinyIllustrativeFile.txt
          share/applications/marlix.desktop share/icons/hicolor/scalable/apps/marlix.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX}/share/marlix LIST_DIRECTORIES false ${PREFIX}/share/marlix/*)
file(GLOB_RECURSE ours RELATIVE ${SOURCE}/data LIST_DIRECTORIES false ${SOURCE}/data/*)
list(APPEND ours MarlixManual_${VERSION}.pdf MarlixManual.doc)
list(REMOVE_ITEM installed ${ours})
if(installed)
  message(SEND_ERROR "installed but not part of the data folder: ${installed}")
endif()
file(REMOVE_RECURSE ${PREFIX})

# Draws the images again into WORK_DIR and checks that they equal the build's
# byte for byte: the images depend only on the atlas and the fonts. Builds with
# tests are built on the sample atlas, so the build must have drawn them as such.
#
#   cmake -DARTWORK=<tool> -DRESOURCES=<dir> -DWORK_DIR=<dir> -DIMAGES=<splash;about;icon> -P CheckArtwork.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(again ${WORK_DIR}/splash.png ${WORK_DIR}/about.png ${WORK_DIR}/icon.png)
list(GET again 0 splash)
list(GET again 1 about)
list(GET again 2 icon)
execute_process(COMMAND ${ARTWORK} --resources-dir ${RESOURCES} --splash ${splash} --about ${about} --icon ${icon}
                        --sample-atlas
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "artwork failed")
endif()
foreach(built drawn IN ZIP_LISTS IMAGES again)
  file(SHA256 ${built} built_hash)
  file(SHA256 ${drawn} drawn_hash)
  if(NOT built_hash STREQUAL drawn_hash)
    message(SEND_ERROR "${built}: drawn again it gives other bytes (${drawn})")
  endif()
endforeach()

# An atlas of one's own must open with the build's key. A wrong key or a file
# that is not encrypted would otherwise show only far into the build, as the
# drawing-file tool's failures on the resources' copy: check it while
# configuring, and again whenever the file changes.
#
# The checker is built from the reader's own keying code and the generated key
# pieces, against SQLCipher alone; the key never appears on a command line.
if(NOT TAMBERIN_ATLAS_FILE)
  return()
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAMBERIN_ATLAS_FILE})

set(_checker ${CMAKE_BINARY_DIR}/CMakeFiles/CheckAtlasKey)
try_compile(_checker_built
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CheckAtlasKey.cpp ${PROJECT_SOURCE_DIR}/data/AtlasKey.cpp
          ${PROJECT_SOURCE_DIR}/data/DbKey.cpp
  NO_CACHE
  CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR};${TAMBERIN_GENERATED_DIR}"
  COMPILE_DEFINITIONS -DSQLITE_HAS_CODEC
  LINK_LIBRARIES PkgConfig::SQLCIPHER
  CXX_STANDARD 17
  OUTPUT_VARIABLE _checker_output
  COPY_FILE ${_checker})
if(NOT _checker_built)
  message(FATAL_ERROR "Cannot build the check of the atlas key:\n${_checker_output}")
endif()

execute_process(COMMAND ${_checker} ${TAMBERIN_ATLAS_FILE}
  RESULT_VARIABLE _key_failed
  OUTPUT_VARIABLE _key_problem
  ERROR_VARIABLE _key_problem
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(_key_failed)
  message(FATAL_ERROR
    "TAMBERIN_ATLAS_FILE: ${TAMBERIN_ATLAS_FILE} does not open with the key TAMBERIN_DB_KEY "
    "(${_key_problem}). The atlas must be a SpatiaLite database encrypted with SQLCipher under "
    "that key; the README's section \"An atlas of your own\" tells how to encrypt a plain one.")
endif()

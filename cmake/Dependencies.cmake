# Every third-party library comes from Debian packages (tools/setup.sh).
find_package(PkgConfig REQUIRED)

# SQLCipher gives the page codec (sqlite3_key). It must come before anything that
# brings the system SQLite, so that SpatiaLite and PROJ bind to it as well.
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(SPATIALITE REQUIRED IMPORTED_TARGET spatialite)
add_library(tamberin_sqlite INTERFACE)
target_include_directories(tamberin_sqlite BEFORE INTERFACE ${SQLCIPHER_INCLUDE_DIRS})
target_compile_definitions(tamberin_sqlite INTERFACE SQLITE_HAS_CODEC)
target_link_libraries(tamberin_sqlite INTERFACE PkgConfig::SQLCIPHER PkgConfig::SPATIALITE)

find_package(GEOS 3.11 CONFIG REQUIRED)
find_package(PROJ CONFIG REQUIRED)
list(APPEND CMAKE_MODULE_PATH /usr/share/cmake/geographiclib)
find_package(GeographicLib REQUIRED)
add_library(tamberin_geographiclib INTERFACE)
target_include_directories(tamberin_geographiclib INTERFACE ${GeographicLib_INCLUDE_DIRS})
target_link_libraries(tamberin_geographiclib INTERFACE ${GeographicLib_LIBRARIES})
find_package(ICU REQUIRED COMPONENTS uc i18n)

# wxWidgets: the data model needs only wxBase (wxString); windows need gl and core.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
add_library(tamberin_wxbase INTERFACE)
target_include_directories(tamberin_wxbase SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tamberin_wxbase INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tamberin_wxbase INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tamberin_wxbase INTERFACE ${wxWidgets_LIBRARIES})

find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl core base)
add_library(tamberin_wxgui INTERFACE)
target_include_directories(tamberin_wxgui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tamberin_wxgui INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tamberin_wxgui INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tamberin_wxgui INTERFACE ${wxWidgets_LIBRARIES})

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX EGL)
pkg_check_modules(FTGL REQUIRED IMPORTED_TARGET ftgl)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)

if(TAMBERIN_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

find_program(XVFB_RUN xvfb-run)

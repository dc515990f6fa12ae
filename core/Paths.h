#pragma once

// Paths of the resources, set once at start-up (empty until then).

#include <string>

#include <wx/string.h>

extern std::string DATA_DIRECTORY_RELATIVE;
extern std::string HELP_FILENAME_RELATIVE;
extern std::string BIBLIOGRAPHY_FILENAME_RELATIVE;
extern std::string LICENCE_FILENAME_RELATIVE;
extern std::string FT_FONT_FILENAMES[6];

// The application icon and the about-box image, under the resources directory.
std::string GET_ORVANTIS_TAMBERIN_ICON_FILE();
std::string GET_ORVANTIS_ABOUT_FILE();

// The resources directory: $TAMBERIN_RESOURCES_DIR when set (tests and runs from
// the build tree), else the platform's, as the toolkit's standard paths report it.
std::string findResourcesDirectory();

// The one conversion between the toolkit's file names and the bytes of a
// path, both ways, so that a file is named the same when read and written
// (a home directory with non-ASCII letters included).
std::string toFileNameBytes(wxString const& name);
wxString fromFileNameBytes(std::string const& bytes);

// Sets every path global from a resources directory.
void setResourcesDirectory(std::string const& resources);

/*
 * Resource paths live in globals that setResourcesDirectory fills from one directory, and
 * findResourcesDirectory chooses that directory from an environment variable or the toolkit's
 * standard paths. The icon and about-box paths sit in file-local strings that only the two getters
 * read. Every path stays empty until setResourcesDirectory runs.
 */
#include "core/Paths.h"

#include <cstdlib>

#include <wx/stdpaths.h>

std::string DATA_DIRECTORY_RELATIVE;
std::string HELP_FILENAME_RELATIVE;
std::string BIBLIOGRAPHY_FILENAME_RELATIVE;
std::string LICENCE_FILENAME_RELATIVE;
std::string FT_FONT_FILENAMES[6];

namespace {
std::string iconFile;
std::string aboutFile;
}  // namespace

std::string GET_ORVANTIS_TAMBERIN_ICON_FILE() {
    return iconFile;
}

std::string GET_ORVANTIS_ABOUT_FILE() {
    return aboutFile;
}

std::string findResourcesDirectory() {
    const char* overridden = std::getenv("TAMBERIN_RESOURCES_DIR");
    // An empty variable counts as unset and falls through to the standard paths.
    if (overridden && *overridden) {
        return overridden;
    }
    return toFileNameBytes(wxStandardPaths::Get().GetResourcesDir());
}

std::string toFileNameBytes(wxString const& name) {
    wxScopedCharBuffer bytes = name.fn_str();
    // A null buffer gives an empty string instead of constructing a std::string from null.
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString fromFileNameBytes(std::string const& bytes) {
    return wxString(bytes.c_str(), *wxConvFileName);
}

void setResourcesDirectory(std::string const& resources) {
    DATA_DIRECTORY_RELATIVE = resources + "/data";
    HELP_FILENAME_RELATIVE = resources + "/doc/user_guide.pdf";
    BIBLIOGRAPHY_FILENAME_RELATIVE = resources + "/doc/bibliography.pdf";
    LICENCE_FILENAME_RELATIVE = resources + "/doc/licence.pdf";
    iconFile = resources + "/icons/tamberin.png";
    aboutFile = resources + "/doc/about.png";
    static const char* const FONT_FILES[6] = {"/tnr.f", "/tnri.f", "/tnrb.f", "/tnrbi.f", "/a.f", "/ab.f"};
    // The font paths are built on DATA_DIRECTORY_RELATIVE, which has to be assigned above before
    // this loop.
    for (int i = 0; i < 6; ++i) {
        FT_FONT_FILENAMES[i] = DATA_DIRECTORY_RELATIVE + FONT_FILES[i];
    }
}

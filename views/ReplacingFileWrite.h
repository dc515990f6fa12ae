#pragma once

#include <functional>
#include <string>

class TextOrvantisWriter;

// Writes text records to path + ".new", checks that the file on disk holds
// every byte written, then renames it over path. False, with the old file
// kept and the temporary one removed, when any step fails; the caller says
// what was not saved.
bool writeReplacing(std::string const& path, std::function<void(TextOrvantisWriter&)> const& write);

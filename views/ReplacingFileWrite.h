#pragma once

#include <functional>
#include <string>

class TextOrvantisWriter;

// Replaces the file at path with the text records that write gives, so that
// the file at path is always a complete one: the old or the new.
//
// The records go to a temporary file of this write's own in path's folder,
// "<path>.new-" and 16 random hex digits (path's name cut short, where a
// UTF-8 character starts, when the whole would pass the folder's longest
// file name), made with exclusive creation (no existing file and no link at
// that name is followed or reused). It is
// written, flushed to disk (fsync) and checked to hold every byte, then
// renamed over path. Two writers at once each publish a complete file; the
// last rename wins. The new file gets the mode of any new file under the
// user's umask (0666 masked), as a save always gave.
//
// Failure policy: false, with the old file kept and the temporary one
// removed, when any step fails; nothing is logged here, the caller says what
// was not saved.
bool writeReplacing(std::string const& path, std::function<void(TextOrvantisWriter&)> const& write);

#pragma once

// Turns custom views and bookmarks into the values of a view file and back,
// through an OrvantisWriter / OrvantisReader. One object serves one file of
// one format version: 2 (text encoding, the current one) or below 2 (binary,
// read only); the version changes only the tail of the bookmark record. The
// records, in the order they are written:
//
//   custom view   year, name, holder switch, custom switch, zoom, optional
//                 area, list of bookmarks, list of labels, list of labelled
//                 views (ascending id)
//   labelled view area, zoom, 16 layer switches, font size mode, bookmark
//                 labels version, labelled, labelling, list of (key, name)
//   displayed name label id, upp, font size mode, font size, base font size,
//                 dimension, list of positions
//   label         id, class char, face, colour, layer, optional custom
//                 displayed name, optional replacement label, class tail
//   bookmark      id, name, year, optional view name, location, then symbol
//                 and arrow (version 1) or symbol, arrow, size and colour
//
// Reading rebuilds the objects against the running program's data: labels
// find their territory, city, sea part or bookmark by the stored id in the
// view's century; bookmarks and custom labels get new ids ("s" + n,
// "custom_" + n) and every reference inside the file follows them.
//
// Failure policy. Files are outside input. A record is read whole and checked
// (years 0 to 2000 in whole centuries, zooms and areas within the map's
// limits, font sizes, bookmark symbol sizes within the bookmark dialog's
// range, nesting of replacement labels, and every value check of the reader)
// before anything of it is created: a damaged record adds nothing, writes one
// "ERROR: " line, and leaves reader.hasFailed() true. A colour component of a
// bookmark or label outside 0..1 is clamped, with a "WARNING: " line; the
// record is kept.
// A reference to nothing in the century (an unknown territory, city, sea
// part or bookmark) is not damage: that label is left out, as before.

#include <iosfwd>
#include <map>
#include <string>

class CustomSites;
class DisplayedName;
class GenericView;
class Label;
class LabelizedView;
class OrvantisReader;
class OrvantisWriter;
class OverlayViewManager;
class PhysicalData;
class PoliticalData;
class Site;

class OrvantisIO {
public:
    // The format of the files this program writes.
    static const int CURRENT_VERSION = 2;
    // Deepest chain of replacement labels a file may hold; the data gives a
    // label one replacement, so this only stops a hostile file.
    static const int MAX_REPLACEMENT_DEPTH = 32;

    // Custom-view files carry no header: the extension of the file dialogs
    // and their filter, with an "All files" entry beside it.
    static const char* const CUSTOM_VIEW_FILE_EXTENSION;  // ".tcv"
    static const char* const CUSTOM_VIEW_FILE_WILDCARD;

    explicit OrvantisIO(int version) : version(version) {}

    // The format of a custom-view file from its first bytes, the stream left
    // where it was: 2 for the text encoding (a year line "i..."), 1 for the
    // binary one (a 32-bit year of a century), -1 for anything else.
    static int customViewFileVersion(std::istream& stream);

    void writeGenericView(OrvantisWriter& writer, GenericView const& view) const;
    void writeLabelizedView(OrvantisWriter& writer, LabelizedView const& view) const;
    void writeDisplayedName(OrvantisWriter& writer, DisplayedName const& name) const;
    void writeLabel(OrvantisWriter& writer, Label const& label) const;
    void writeSite(OrvantisWriter& writer, Site const& site) const;
    // Every bookmark that belongs to no custom view, century by century.
    void writeGeneralCustomSites(OrvantisWriter& writer, CustomSites const& sites) const;

    // Reads one custom view and hands it, with its bookmarks and labelled
    // views, to the manager. Returns null when the view was added or was
    // damaged (then reader.hasFailed() is true and nothing was added), else
    // the custom view that already holds the name (then nothing was added).
    GenericView* readGenericView(OverlayViewManager& manager, PhysicalData const& physical,
                                 PoliticalData const& political, CustomSites& sites, OrvantisReader& reader);

    // Label id -> label; stored id -> id given on reading.
    typedef std::map<std::string, Label*> LabelTable;
    typedef std::map<std::string, std::string> IdTable;

    // Reads one label record with its nested records. Returns the label
    // (owned by the caller), or null when it designates nothing in the view's
    // century or the record was damaged (reader.hasFailed()).
    Label* readLabel(PhysicalData const& physical, PoliticalData const& political, CustomSites& sites,
                     OrvantisReader& reader, LabelTable& labels, IdTable& siteIds, IdTable& labelIds,
                     GenericView& view);
    // Reads one displayed name for label (owned by the caller); null after
    // consuming the record when label is null or the record was damaged.
    DisplayedName* readDisplayedName(OrvantisReader& reader, Label const* label);
    // Reads one bookmark record and adds it to the store in customView (null:
    // a general bookmark); storedId receives the id in the record. Returns
    // the new bookmark (owned by the store), or null for a damaged record.
    Site* readSite(std::string* customView, CustomSites& sites, OrvantisReader& reader, std::string& storedId);
    // Reads bookmark records to the end of the input, adding the sound ones;
    // stops at a structural fault. Returns the number of records dropped.
    int readGeneralCustomSites(OrvantisReader& reader, CustomSites& sites);

    int version;
};

/*
 * Tests the information panel and its parts in four groups. The number formatters and InfoPane's
 * per-layer label colour and font tables come first. YearLabel's text is checked against a real
 * translation catalogue written into a temporary directory. An InfoPane fixture builds territories
 * and names by hand, then checks the description's paragraphs and their styles, observer order,
 * that the text cannot be selected, and two independent dependency check boxes. Finally
 * InfoPaneController's selection and centring are checked on a copy of the atlas model. The global
 * Name table is swapped for the fixture's own and restored in TearDown, and the shared model's
 * selection and dependency mode are reset there too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <geos/geom/Envelope.h>
#include <geos/geom/Geometry.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include "core/NumberTexts.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/ShortName.h"
#include "panels/DependenciesModeCheckBox.h"
#include "panels/InfoPaneController.h"
#include "panels/InfoPane.h"
#include "panels/NonSelectableRichTextCtrl.h"
#include "panels/SelectionTexts.h"
#include "panels/YearLabel.h"
#include "render/MapModel.h"
#include "tests/app/AspectRecorder.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

// Separators go every three digits from the right of the integer part only. Text without an
// integer part, or with fewer than four digits there, comes back unchanged; in "12.3.4" only "12"
// stands before the first dot.
TEST(SelectionNumbersTest, ThousandsSeparatorsGroupTheIntegerPartFromTheRight) {
    struct Case {
        char const* text;
        char const* expected;
    } const cases[] = {
        {"1234567.891", "1'234'567.891"}, {"1234", "1'234"}, {"123", "123"}, {"123456", "123'456"},
        {".5", ".5"}, {"", ""}, {"12.3.4", "12.3.4"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(wxString(c.expected), addThousandsSeparators(c.text, "'")) << c.text;
    }
}

// Areas are converted to km², rounded to three significant digits, then grouped. So 1234567.8 km²
// gives 1'230'000, 99.96 carries up to 100, and 0.3 gives 0. A zero, negative, NaN or infinite
// area gives empty text.
TEST(SelectionNumbersTest, AreaTextsRoundToThreeDigitsAndShowNothingWithoutAPositiveArea) {
    double const km2 = 1000000.0;
    struct Case {
        double squareMetres;
        char const* expected;
    } const cases[] = {
        {1234567.8 * km2, "1'230'000"},
        {543.21 * km2, "543"},
        {99.96 * km2, "100"},
        {0.3 * km2, "0"},
        {0, ""},
        {-1, ""},  // no areal geometry
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.expected, approximateAreaValue(c.squareMetres)) << c.squareMetres;
    }
    // Zero rounds to zero, while a negative value gives NaN, which approximateAreaValue turns into
    // empty text.
    EXPECT_EQ(0.0, roundToSignificantDigits(0, 3));
    EXPECT_TRUE(std::isnan(roundToSignificantDigits(-1, 3)));
}

TEST(LabelStylesTest, TablesFollowTheMapLabelStylesAndClampOutsideLayers) {
    struct Case {
        LabelsLayer layer;
        unsigned char red, green, blue;
        wxFontFamily family;
        bool italic, bold;
    } const cases[] = {
        {LABELS_PROVINCES, 102, 102, 102, wxFONTFAMILY_ROMAN, true, false},
        {LABELS_DIOCESES, 252, 4, 2, wxFONTFAMILY_ROMAN, true, true},
        {LABELS_SCOUNTRIES, 0, 0, 0, wxFONTFAMILY_DEFAULT, false, true},
        {LABELS_HCOUNTRIES, 76, 76, 76, wxFONTFAMILY_ROMAN, true, true},  // 0.3 cut, not rounded
        {LABELS_PEOPLES, 76, 76, 76, wxFONTFAMILY_DEFAULT, false, false},
        {LABELS_SCITIES, 0, 0, 255, wxFONTFAMILY_DEFAULT, false, false},
        {LABELS_SUPRANATIONALS, 127, 0, 98, wxFONTFAMILY_DEFAULT, false, true},
        {LABELS_SEAS, 99, 105, 146, wxFONTFAMILY_ROMAN, false, false},
    };
    for (Case const& c : cases) {
        wxColour const& colour = InfoPane::GET_LABEL_WX_COLOR(c.layer);
        EXPECT_EQ(c.red, colour.Red()) << c.layer;
        EXPECT_EQ(c.green, colour.Green()) << c.layer;
        EXPECT_EQ(c.blue, colour.Blue()) << c.layer;
        EXPECT_EQ(wxALPHA_OPAQUE, colour.Alpha()) << c.layer;
        wxFont const& font = InfoPane::GET_LABEL_WX_FONT(c.layer);
        ASSERT_TRUE(font.IsOk()) << c.layer;
        // The toolkit resolves the default family to one of its own: only roman is asked for.
        EXPECT_EQ(c.family == wxFONTFAMILY_ROMAN, font.GetFamily() == wxFONTFAMILY_ROMAN) << c.layer;
        EXPECT_EQ(c.italic, font.GetStyle() == wxFONTSTYLE_ITALIC) << c.layer;
        EXPECT_EQ(c.bold, font.GetWeight() == wxFONTWEIGHT_BOLD) << c.layer;
    }
    // Calling initWxLabels again leaves the tables unchanged.
    wxColour before = InfoPane::GET_LABEL_WX_COLOR(LABELS_SCITIES);
    InfoPane::initWxLabels();
    EXPECT_EQ(before, InfoPane::GET_LABEL_WX_COLOR(LABELS_SCITIES));
    // Layers outside the table are compared by address. Layer 99 gets the LABELS_HIOCESES entry
    // and layer -3 the LABELS_PROVINCES one.
    EXPECT_EQ(&InfoPane::GET_LABEL_WX_COLOR(LABELS_HIOCESES), &InfoPane::GET_LABEL_WX_COLOR(LabelsLayer(99)));
    EXPECT_EQ(&InfoPane::GET_LABEL_WX_FONT(LABELS_PROVINCES), &InfoPane::GET_LABEL_WX_FONT(LabelsLayer(-3)));
}

// A message catalogue file with the given translations (header entry first).
std::string messageCatalogue(std::vector<std::pair<std::string, std::string>> entries) {
    // The empty original is the catalogue's header entry, which declares UTF-8 text. It sorts
    // before every other original.
    entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
    // Entries are kept sorted by original text.
    std::sort(entries.begin(), entries.end());
    // Writes a 32-bit word in the machine's byte order.
    auto word = [](std::string& out, uint32_t value) { out.append(reinterpret_cast<char const*>(&value), 4); };
    uint32_t count = uint32_t(entries.size());
    // The header is seven words (28 bytes), and each table entry holds two words, a length and an
    // offset. With the header entry and two translations (count 3), translations start at 28 + 24
    // = 52 and the string pool at 76.
    uint32_t originals = 28, translations = originals + 8 * count, strings = translations + 8 * count;
    std::string head, table, pool;
    // Pass 0 lays out the originals and pass 1 the translations. Each string is NUL-terminated in
    // the pool, and its recorded length leaves the NUL out.
    for (int part = 0; part < 2; ++part) {
        for (auto const& entry : entries) {
            std::string const& text = part == 0 ? entry.first : entry.second;
            word(table, uint32_t(text.size()));
            word(table, strings + uint32_t(pool.size()));
            pool += text;
            pool += '\0';
        }
    }
    // The two zero words stand where the header records no hash table.
    for (uint32_t value : {0x950412deu, 0u, count, originals, translations, 0u, strings}) {
        word(head, value);
    }
    return head + table + pool;
}

TEST(YearLabelTest, WordsAreJoinedNeverUsedAsAFormat) {
    // Year 0 is shown as year 1.
    EXPECT_EQ("Year 1 AD", YearLabel::textForYear(0));
    EXPECT_EQ("Year 100 AD", YearLabel::textForYear(100));
    EXPECT_EQ("Year 2000 AD", YearLabel::textForYear(2000));

    // A translation holding a format directive is shown as it is.
    TempDirectory dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir.file("de"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    dir.write("de/yeartest.mo", messageCatalogue({{"Year", "Jahr %s"}, {"AD", "n. Chr. %d"}}));
    // The test assumes no translations are installed, since it replaces them and later resets them
    // to none. wxTranslations::Set takes ownership of the object it is given.
    ASSERT_EQ(nullptr, wxTranslations::Get()) << "the test programs run untranslated";
    auto* translations = new wxTranslations();
    wxTranslations::Set(translations);
    // The loader looks under this prefix in the language's subdirectory, where de/yeartest.mo was
    // written.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(dir.path));
    translations->SetLanguage("de");
    bool loaded = translations->AddCatalog("yeartest");
    wxString text = YearLabel::textForYear(1300);
    // Translations are removed before any ASSERT can end the test, so a failure cannot leave
    // German installed for later tests.
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(wxString::FromUTF8("Jahr %s 1300 n. Chr. %d"), text);
}

}  // namespace

namespace {

// The information pane in a shown frame over the small atlas's model, with
// territories of 1300 built by hand for the description: the state Ostmark with
// a diocese and a province that the state Westmark holds.
class InfoPaneTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, atlas);
        REQUIRE_OPENED_ATLAS(*atlas);
        // setNames repoints the global table at this fixture's vector, so the atlas's table is
        // saved here and restored in TearDown.
        savedNames = Name::names;
        savedNamesCount = Name::namesCount;
        // At most fourteen texts are added by these tests, well under 64, so no reallocation moves
        // the table behind the names.
        texts.reserve(64);  // names and variants point into the table
        // Index 0 holds a default text, so the first real name starts at index 1.
        texts.resize(1);

        // The model is shared across tests, so any selection left by another test is cleared.
        model().selectedTerritory = nullptr;
        model().selectedCity = nullptr;
        frame = new wxFrame(nullptr, wxID_ANY, "info pane", wxDefaultPosition, wxSize(300, 600));
        pane = new InfoPane(frame, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE, model(), colours,
                            dependencies);
        frame->Show();

        ownerTerritory = state(owner, "Ostmark");
        holderTerritory = state(holder, "Westmark");
        diocese = new DioceseTerritory(1300, owner, 1, *ownerTerritory, false);
        diocese->addName(2, name("Nordbistum", "Bistum Nordbistum"));
        // The province belongs to Ostmark, lies in the diocese, and is held by Westmark.
        province = new ProvinceTerritory(1300, owner, 1, *ownerTerritory, diocese, holderTerritory, nullptr, nullptr);
        province->addName(2, name("Suedgau", "Gau Suedgau"));
        // After the last name() call, longs.back() is Suedgau's long name, so the variant Suedland
        // is attached to it. The table has grown, so it is registered again.
        texts.push_back(NameText());
        texts.back().setText("Suedland", 2, "Suedland", "suedland");
        Name::setNames(texts.data(), int(texts.size()));
        longs.back()->addVariant(&texts.back());
    }

    void TearDown() override {
        // Guards the case where SetUp stopped before the atlas model was available.
        if (atlas != nullptr && atlas->model) {
            model().selectedTerritory = nullptr;
            model().selectedCity = nullptr;
            model().dependenciesMode = false;
        }
        if (frame != nullptr) {
            frame->Destroy();
            // Runs the deferred deletion of the frame and pane while the fixture's names are still
            // installed.
            wxTheApp->ProcessIdle();
        }
        Name::setNames(savedNames, savedNamesCount);
    }

    MapModel& model() { return *atlas->model; }

    LongName* name(std::string const& shortText, std::string const& longText) {
        texts.push_back(NameText());
        // The same text serves for every form of a NameText.
        texts.back().setText(shortText, 2, shortText, shortText);
        texts.push_back(NameText());
        texts.back().setText(longText, 2, longText, longText);
        // Registers the table again on every call, since its size and possibly its address have
        // changed.
        Name::setNames(texts.data(), int(texts.size()));
        int shortIndex = int(texts.size()) - 2;
        shorts.emplace_back(new ShortName(shortIndex, 2));
        // The long name keeps its short one, which the description prints in parentheses, as in
        // "Reich Ostmark (Ostmark)".
        longs.emplace_back(new LongName(shortIndex + 1, 2, shorts.back().get()));
        return longs.back().get();
    }

    // A state of the year, the entity's main territory; unnamed when the text is empty.
    DefinedEntityTerritory* state(PoliticalEntity& entity, std::string const& shortText, int year = 1300) {
        auto* territory = new DefinedEntityTerritory(year, entity, -2);
        if (!shortText.empty()) {
            territory->addName(2, name(shortText, "Reich " + shortText));
        }
        return territory;
    }

    void select(PoliticalTerritory const* t) {
        model().selectedTerritory = t;
        // Notifies as the map would after a selection, which is what makes the pane rebuild.
        model().notify(&MapModel::MAP_SELECTION_CHANGED);
    }

    wxString text() const { return pane->infoText->GetValue(); }

    // The description's paragraphs; the closing empty one is left out.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        // '\0' as the escape character means no escaping, so every newline splits.
        for (wxString const& line : wxSplit(text(), '\n', '\0')) {
            result.push_back(line.utf8_string());
        }
        while (!result.empty() && result.back().empty()) {
            result.pop_back();
        }
        return result;
    }

    // The style of the first character of paragraph i.
    wxRichTextAttr lineStyle(size_t i) const {
        // A paragraph starts after the earlier paragraphs' characters plus one newline each. For
        // "ab" and "cde", paragraph 2 starts at 2 + 1 + 3 + 1 = 7.
        long position = 0;
        wxArrayString all = wxSplit(text(), '\n', '\0');
        for (size_t k = 0; k < i; ++k) {
            position += long(all[k].length()) + 1;
        }
        wxRichTextAttr attr;
        pane->infoText->GetStyle(position, attr);
        return attr;
    }

    // Only colour, style and weight are compared; the family depends on the toolkit.
    void expectLayerStyle(size_t line, LabelsLayer layer) const {
        wxRichTextAttr attr = lineStyle(line);
        wxFont const& font = InfoPane::GET_LABEL_WX_FONT(layer);
        EXPECT_EQ(InfoPane::GET_LABEL_WX_COLOR(layer), attr.GetTextColour()) << "line " << line;
        EXPECT_EQ(font.GetStyle(), attr.GetFontStyle()) << "line " << line;
        EXPECT_EQ(font.GetWeight(), attr.GetFontWeight()) << "line " << line;
    }

    NameText* savedNames = nullptr;
    int savedNamesCount = 0;
    std::vector<NameText> texts;
    std::vector<std::unique_ptr<ShortName>> shorts;
    std::vector<std::unique_ptr<LongName>> longs;
    PoliticalEntity owner{9001}, holder{9002};
    DefinedEntityTerritory* ownerTerritory = nullptr;   // owned by owner
    DefinedEntityTerritory* holderTerritory = nullptr;  // owned by holder
    DioceseTerritory* diocese = nullptr;                // owned by ownerTerritory
    ProvinceTerritory* province = nullptr;              // owned by ownerTerritory

    // Both are left empty for these tests.
    std::map<int, OrvantisRGBColor> colours;
    std::vector<std::pair<int, int>> dependencies;
    wxFrame* frame = nullptr;
    InfoPane* pane = nullptr;  // owned by the frame
};

TEST_F(InfoPaneTest, HeldProvinceShowsItsLinesInTheMapLabelStyles) {
    EXPECT_TRUE(text().empty());  // nothing selected
    select(province);
    // The lines are: the kind, then the name and its variants in the province style, the diocese,
    // the holding state, and the owner.
    std::vector<std::string> expected = {
        "2nd level division",
        "Gau Suedgau (Suedgau)",
        "variants: Suedland",
        "Bistum Nordbistum (Nordbistum)",
        "Reich Westmark (Westmark)",
        "Depends on Reich Ostmark (Ostmark)",
    };
    EXPECT_EQ(expected, lines());
    expectLayerStyle(1, LABELS_PROVINCES);
    expectLayerStyle(2, LABELS_PROVINCES);
    expectLayerStyle(3, LABELS_DIOCESES);
    expectLayerStyle(4, LABELS_HCOUNTRIES);
    expectLayerStyle(5, LABELS_SCOUNTRIES);
    // Only the first paragraph, the kind, is checked for centring.
    EXPECT_EQ(wxTEXT_ALIGNMENT_CENTRE, lineStyle(0).GetAlignment());
    // Without an areal geometry the area line is left out, never "nan".
    EXPECT_EQ(wxNOT_FOUND, text().Find("Approx. area"));
    EXPECT_EQ(wxNOT_FOUND, text().Find("nan"));

    // A year change alone keeps the description; a resize rebuilds the same text.
    wxString before = text();
    // The selection is changed silently. Text that stays the same after the year notice shows the
    // year change did not rebuild the description.
    model().selectedTerritory = ownerTerritory;
    model().notify(&MapModel::MAP_YEAR_CHANGED);
    EXPECT_EQ(before, text());
    // Restored before the resize, so the rebuild it causes describes the province again.
    model().selectedTerritory = province;
    frame->SetSize(wxSize(320, 640));
    // Delivers the size events so the pane reacts before the text is read.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(before, text());
    select(nullptr);
    EXPECT_TRUE(text().empty());
}

TEST_F(InfoPaneTest, MissingDataLeavesLinesOutAndHolderPartsDescribeTheirState) {
    PoliticalEntity elsewhere(9003), unnamed(9004);
    // A holder whose state lies in another century, an owner without a name.
    DefinedEntityTerritory* earlier = state(elsewhere, "Altmark", 1200);
    auto* heldFromEarlier = new ProvinceTerritory(1300, owner, 2, *ownerTerritory, nullptr, earlier, nullptr, nullptr);
    heldFromEarlier->addName(2, name("Ostgau", "Gau Ostgau"));
    DefinedEntityTerritory* unnamedTerritory = state(unnamed, "");
    auto* nameless = new ProvinceTerritory(1300, unnamed, 1, *unnamedTerritory, nullptr, nullptr, nullptr, nullptr);
    std::string const null = NULL_NAME_TEXT.utf8_string();

    struct Case {
        char const* what;
        PoliticalTerritory const* selection;
        std::vector<std::string> expected;
        LabelsLayer nameLayer;
    } const cases[] = {
        {"holder without a territory in the century", heldFromEarlier,
         {"2nd level division", "Gau Ostgau (Ostgau)", "Depends on Reich Ostmark (Ostmark)"}, LABELS_PROVINCES},
        {"province and owner without names", nameless, {"2nd level division", null, null}, LABELS_PROVINCES},
        {"the holder part of a dependent state", holderTerritory->getHoldedTerritory(),
         {"Dependent state", "Reich Westmark (Westmark)", "Depends on Reich Ostmark (Ostmark)"}, LABELS_HCOUNTRIES},
        {"the dependent state itself", holderTerritory,
         {"Dependent state", "Reich Westmark (Westmark)", "Depends on Reich Ostmark (Ostmark)"}, LABELS_HCOUNTRIES},
        {"a diocese", diocese, {"1st level division", "Bistum Nordbistum (Nordbistum)", "Reich Ostmark (Ostmark)"},
         LABELS_DIOCESES},
        {"a sovereign state", ownerTerritory, {"Sovereign state", "Reich Ostmark (Ostmark)"}, LABELS_SCOUNTRIES},
    };
    for (Case const& c : cases) {
        select(c.selection);
        EXPECT_EQ(c.expected, lines()) << c.what;
        expectLayerStyle(1, c.nameLayer);
        EXPECT_EQ(wxNOT_FOUND, text().Find("nan")) << c.what;
    }
}

TEST_F(InfoPaneTest, PaneRegistersInOrderAndKeepsTheDescriptionHeight) {
    std::vector<Observer*> registered(model().getObservers().begin(), model().getObservers().end());
    // A missing observer gets the index registered.size(), which the last check rules out.
    auto at = [&](Observer* o) { return std::find(registered.begin(), registered.end(), o) - registered.begin(); };
    EXPECT_LT(at(pane->yearLabel), at(pane));
    EXPECT_LT(at(pane), at(pane->dependenciesBox));
    EXPECT_LT(at(pane->dependenciesBox), long(registered.size()));

    int year = model().year;
    // Year 0 is shown as year 1; the model's year is restored and announced afterwards.
    model().year = 0;
    model().notify(&MapModel::MAP_YEAR_CHANGED);
    EXPECT_EQ("Year 1 AD", pane->yearLabel->GetLabel());
    model().year = year;
    model().notify(&MapModel::MAP_YEAR_CHANGED);

    // Even in a taller frame the description keeps its 120-pixel height.
    frame->SetSize(wxSize(300, 900));
    wxTheApp->ProcessPendingEvents();
    pane->Layout();
    EXPECT_EQ(120, pane->infoText->GetSize().GetHeight());
    EXPECT_FALSE(pane->infoText->IsEditable());
    EXPECT_EQ(ORVANTIS_INFO_DEPENDENCIES_CHECK_BOX_ID, pane->dependenciesBox->GetId());
    EXPECT_EQ("Show dependent territories with dashed colored borders", pane->dependenciesBox->GetToolTipText());
}

TEST_F(InfoPaneTest, DragOverTheDescriptionSelectsNothing) {
    select(province);
    NonSelectableRichTextCtrl& box = *pane->infoText;
    long caret = box.GetCaretPosition();
    // Events go straight to the control as the toolkit would deliver them, with m_leftDown marking
    // the held button.
    auto send = [&](wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.SetEventObject(&box);
        box.ProcessWindowEvent(event);
    };
    // Press, drag and release are sent in that order. The drag must neither select text nor move
    // the caret.
    send(wxEVT_LEFT_DOWN, 4, 4, true);
    send(wxEVT_MOTION, 120, 40, true);
    send(wxEVT_LEFT_UP, 120, 40, false);
    EXPECT_FALSE(box.HasSelection());
    EXPECT_EQ(caret, box.GetCaretPosition());
}

// A click as the toolkit makes it: the mark toggles, then the click event.
void click(wxCheckBox& box) {
    // The mark flips before the event is sent, so the handler reads the new value, as with a real
    // click.
    box.SetValue(!box.GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(box.GetValue() ? 1 : 0);
    box.ProcessWindowEvent(event);
}

TEST_F(InfoPaneTest, TwoDependencySwitchesEachFollowOnlyTheirOwnModel) {
    // The editor's model is a copy, so the two boxes observe different models.
    MapModel editor(model());
    editor.dependenciesMode = true;
    auto* editorBox = new DependenciesModeCheckBox(frame, 20029, editor);
    EXPECT_TRUE(editorBox->GetValue());  // built while the mode is on
    DependenciesModeCheckBox& mainBox = *pane->dependenciesBox;
    EXPECT_FALSE(mainBox.GetValue());
    AspectRecorder mainAspects(model());
    AspectRecorder editorAspects(editor);

    // The editor's box changes only the editor's flag and notifies only its model.
    click(*editorBox);
    EXPECT_FALSE(editor.dependenciesMode);
    EXPECT_EQ(1, editorAspects.count(MapModel::MAP_DEPENDENCIES_MODE_CHANGED));
    EXPECT_TRUE(mainAspects.seen.empty());
    EXPECT_FALSE(model().dependenciesMode);

    click(mainBox);
    click(mainBox);  // back to the first value, one notification per click
    EXPECT_FALSE(model().dependenciesMode);
    EXPECT_EQ(2, mainAspects.count(MapModel::MAP_DEPENDENCIES_MODE_CHANGED));
    // The main box's clicks never reach the editor's box.
    EXPECT_FALSE(editorBox->GetValue());

    // A change made elsewhere moves the mark without a second notification.
    mainAspects.clear();
    model().dependenciesMode = true;
    model().notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    EXPECT_TRUE(mainBox.GetValue());
    // The box only follows the notification, so the one recorded aspect is this one.
    EXPECT_EQ(1u, mainAspects.seen.size());
    EXPECT_FALSE(editorBox->GetValue());

    // Other aspects leave the mark alone, even when the flag was written silently.
    model().dependenciesMode = false;
    for (ChangedAspect const* aspect : {&MapModel::MAP_SELECTION_CHANGED, &MapModel::MAP_YEAR_CHANGED,
                                        &MapModel::MAP_VIEW_ZOOM_CHANGED}) {
        model().notify(aspect);
    }
    EXPECT_TRUE(mainBox.GetValue());
    // The editor's box observes the local editor model, so it is destroyed before that model goes
    // out of scope.
    editorBox->Destroy();
}

}  // namespace

namespace {

// The states of a year on the atlas: with provinces of their own, and dependent.
class StateCollector : public PoliticalDataVisitor {
public:
    void visitProvinceTerritory(ProvinceTerritory const&) override {}
    void visitDioceseTerritory(DioceseTerritory const&) override {}
    // Entity territories are sorted by whether they are sovereign. Every other kind of visit is
    // ignored.
    void visitEntityTerritory(DefinedEntityTerritory const& t) override {
        (t.getEntityType() == ENTITY_TYPE_SOVEREIGN ? sovereign : dependent).push_back(&t);
    }
    void visitPeopleTerritory(PeopleTerritory const&) override {}
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    std::vector<DefinedEntityTerritory const*> sovereign, dependent;
};

class InfoPaneControllerTest : public SmallAtlasTest {};

TEST_F(InfoPaneControllerTest, SelectsExactlyThenCentresTheViewOnTheState) {
    ASSERT_NE(nullptr, atlas);
    REQUIRE_OPENED_ATLAS(*atlas);
    // The copy has no other observers, so the recorded aspects come only from the controller.
    MapModel model(*atlas->model);  // a copy: the shared model keeps its view
    StateCollector states;
    model.political.visitPoliticalTerritories(model.year, states, 1);
    ASSERT_FALSE(states.sovereign.empty());
    InfoPaneController controller(model);
    AspectRecorder aspects(model);

    DefinedEntityTerritory const* state = states.sovereign.front();
    // Plain selection notifies the selection once and leaves the view alone.
    controller.select(state);
    EXPECT_EQ(state, model.selectedTerritory);
    EXPECT_EQ(1, aspects.count(MapModel::MAP_SELECTION_CHANGED));
    EXPECT_EQ(0, aspects.count(MapModel::MAP_VIEW_ZOOM_CHANGED));

    // Another state: selected with its geometry, then the view is centred on it.
    ASSERT_GE(states.sovereign.size(), 2u) << "the atlas needs two states in its year";
    DefinedEntityTerritory const* other = states.sovereign[1];
    aspects.clear();
    // selectAndZoomOn also moves the view, announced by one zoom notification.
    controller.selectAndZoomOn(other);
    EXPECT_EQ(other, model.selectedTerritory);
    ASSERT_NE(nullptr, other->getGeometry());
    EXPECT_EQ(1, aspects.count(MapModel::MAP_VIEW_ZOOM_CHANGED));
    geos::geom::Envelope const* box = other->getGeometry()->getEnvelopeInternal();
    // The view's centre is its corner plus half its size. It must lie within 1% of the width and
    // height from the centre of the state's bounding box.
    double cx = model.ctx.x + model.ctx.width / 2, cy = model.ctx.y + model.ctx.height / 2;
    EXPECT_NEAR((box->getMinX() + box->getMaxX()) / 2, cx, model.ctx.width / 100);
    EXPECT_NEAR((box->getMinY() + box->getMaxY()) / 2, cy, model.ctx.height / 100);
    model.selectedTerritory = nullptr;
}

}  // namespace

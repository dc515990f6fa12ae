/*
 * Exercises the label and bookmark dialogs without GL. It covers MapNameDialog's list of proposals
 * from nearby labels, taking a proposal by double-click, and presets set with setLabelData and
 * setSiteData and read back through the getters. It also covers the colour conversion behind the
 * site dialog's picker and ModalMapToolDialogs, which runs a dialog modally and writes its result
 * into a data struct only on OK. ProposedLabel is a minimal Label whose font size depends on the
 * zoom, so a taken proposal shows which zoom the dialog used. Within a ModalAnswer's scope, its
 * callback receives each modal dialog, fills it in and returns the id the dialog ends with.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/ModalMapToolDialogs.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/FakeColourPicker.h"
#include "dialogs/MapNameDialog.h"
#include "dialogs/SiteDialog.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/GlTestSupport.h"
#include "views/Label.h"

namespace {

// A label with a text, a long form and variants, at a font size that grows
// as the zoom comes closer (so the dialog's zoom shows in a taken proposal).
class ProposedLabel : public Label {
public:
    // The base label gets FT_ARIAL_BOLD, colour (1, 0.5, 0) and layer 0, which the tests expect
    // back as the font and colour of a taken proposal.
    ProposedLabel(std::string text, std::string longText, std::vector<std::string> variants)
        : Label("p", FT_ARIAL_BOLD, OrvantisRGBColor(1.0f, 0.5f, 0.0f), LabelsLayer(0)),
          text(std::move(text)), longText(std::move(longText)), variants(std::move(variants)) {}
    // 1000 / upp gives 20 at the dialog zoom 50 and 10 at zoom 100.
    int getFontSize(double upp) const override { return int(1000.0 / upp); }
    geos::geom::Geometry const* getLabelizedGeometry() const override { return nullptr; }
    std::string const& getText(double) const override { return text; }
    std::string const& getLongText() const override { return longText; }
    std::string getLabelTypeDescription() const override { return "city"; }
    int getFeatureDistance(double, FontSizeMode) const override { return 0; }
    OrvantisLayer labelizedLayer() const override { return OrvantisLayer(0); }
    PoliticalObject const* getLabelizedObject() const override { return nullptr; }
    char getClassCharIdentifier() const override { return 'c'; }
    void writeCustom(std::ostream&) const override {}
    void writeCustom(OrvantisWriter&) const override {}
    int getNumVariants() const override { return int(variants.size()); }
    std::string const& getVariantText(int i) const override { return variants[i]; }

    std::string text;
    std::string longText;
    std::vector<std::string> variants;
};

std::vector<std::string> items(wxListBox const& list) {
    std::vector<std::string> result;
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        // utf8_str keeps non-ASCII names intact for comparison with std::string.
        result.push_back(std::string(list.GetString(i).utf8_str()));
    }
    return result;
}

template <typename Control>
Control& control(wxWindow const& dialog, int id) {
    // dynamic_cast gives null both for a missing id and for a window of another class, and either
    // one throws.
    auto* found = dynamic_cast<Control*>(dialog.FindWindow(id));
    if (!found) {
        throw std::runtime_error("no control " + std::to_string(id));
    }
    return *found;
}

void doubleClickProposals(MapNameDialog& dialog) {
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID);
    // The event carries the list as its object and goes to the dialog's own handler, where a
    // double-click on the list would arrive.
    event.SetEventObject(dialog.FindWindow(ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID));
    dialog.GetEventHandler()->ProcessEvent(event);
}

class LabelAndBookmarkDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the dialogs";
            GTEST_SKIP() << "no display for the dialogs";
        }
    }
};

TEST_F(LabelAndBookmarkDialogsTest, ProposalsListTextLongFormAndVariantsOnOneLineEach) {
    // Each line after the first carries the type description and a long-form or variant tag; the
    // first line has the type alone.
    std::string const longForm = " (city, " + LONG_FORM_TEXT + ")";
    std::string const variant = " (city, " + VARIANT_TEXT + ")";
    struct Case {
        char const* what;
        ProposedLabel label;
        std::vector<std::string> expected;
    };
    // A missing long form is left out, a long form equal to the text is not repeated, and line
    // feeds show as spaces.
    Case cases[] = {
        {"no long form", {"Ulm", "", {"Ulma"}}, {"Ulm (city)", "Ulma" + variant}},
        {"long form equal to the text", {"Ulm", "Ulm", {}}, {"Ulm (city)"}},
        {"long form and two variants",
         {"Ulm", "Freie Stadt Ulm", {"Ulma", "Hulma"}},
         {"Ulm (city)", "Freie Stadt Ulm" + longForm, "Ulma" + variant, "Hulma" + variant}},
        {"line feeds", {"Neu\nUlm", "", {}}, {"Neu Ulm (city)"}},
    };
    for (Case& c : cases) {
        // A new dialog for each case, so each list holds only that case's label.
        MapNameDialog dialog(nullptr, 10.0);
        dialog.setPropositions({&c.label});
        auto& list = control<wxListBox>(dialog, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID);
        EXPECT_EQ(items(list), c.expected) << c.what;
        // Nothing is preselected, so the preset text stays until the user picks a proposal.
        EXPECT_EQ(list.GetSelection(), wxNOT_FOUND) << c.what;
    }
}

TEST_F(LabelAndBookmarkDialogsTest, DoubleClickTakesTheSelectedProposalAndNothingWithoutSelection) {
    // This label lists four lines (text, long form, two variants), so index 3 is Hulma.
    ProposedLabel label("Neu\nUlm", "Freie Stadt", {"Ulma", "Hulma"});
    MapNameDialog dialog(nullptr, 50.0);
    dialog.setPropositions({&label});
    dialog.setLabelData("mine", FT_TIMES, 12, BLACK_COLOR);

    // With nothing selected, a double-click keeps the preset text, font and size.
    doubleClickProposals(dialog);
    EXPECT_EQ(dialog.getText(), "mine") << "nothing selected";
    EXPECT_EQ(dialog.getFontType(), FT_TIMES);
    EXPECT_EQ(dialog.getFontSize(), 12);

    auto& list = control<wxListBox>(dialog, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID);
    list.SetSelection(3);
    doubleClickProposals(dialog);
    EXPECT_EQ(dialog.getText(), "Hulma");
    EXPECT_EQ(dialog.getFontType(), FT_ARIAL_BOLD);
    EXPECT_EQ(dialog.getFontSize(), 20) << "the size at the dialog's zoom";
    OrvantisRGBColor colour = dialog.getFontColour();
    EXPECT_EQ(colour.red, 1.0f);
    // 0.5 comes back as 127 / 255: 0.5 x 255 = 127.5 truncates to 127, as in the colour test
    // below.
    EXPECT_EQ(colour.green, 127 / 255.0f);
    EXPECT_EQ(colour.blue, 0.0f);

    list.SetSelection(0);
    doubleClickProposals(dialog);
    // The first line gives the label's raw text, not the list's form with spaces.
    EXPECT_EQ(dialog.getText(), "Neu\nUlm") << "the raw text, line feeds kept";
    EXPECT_EQ(items(list).size(), 4u) << "the list stays";
}

TEST_F(LabelAndBookmarkDialogsTest, PresetsShowAndReadBack) {
    MapNameDialog labelDialog(nullptr, 1.0);
    EXPECT_EQ(labelDialog.GetTitle(), "Create custom label");
    // The font box shows the display text for the font type.
    labelDialog.setLabelData("a\nb", FT_TIMES_BOLD_ITALIC, 30, OrvantisRGBColor(0.0f, 1.0f, 0.5f));
    EXPECT_EQ(control<wxComboBox>(labelDialog, ORVANTIS_NAME_DIALOG_FONT_ID).GetValue(),
              wxString::FromUTF8(TIMES_BOLD_ITALIC_TEXT.c_str()));
    EXPECT_EQ(labelDialog.getFontType(), FT_TIMES_BOLD_ITALIC);
    EXPECT_EQ(labelDialog.getText(), "a\nb");
    EXPECT_EQ(labelDialog.getFontSize(), 30);

    SiteDialog siteDialog(nullptr, "Modify bookmark");
    EXPECT_EQ(siteDialog.GetTitle(), "Modify bookmark");
    EXPECT_EQ(control<wxComboBox>(siteDialog, ORVANTIS_SITE_DIALOG_SYMBOL_ID).GetCount(), 5u);
    siteDialog.setSiteData("Furt", SYMBOL_CROSS, 4, CUSTOM_SITE_COLOR);
    EXPECT_EQ(siteDialog.getText(), "Furt");
    EXPECT_EQ(siteDialog.getSymbol(), SYMBOL_CROSS);
    EXPECT_EQ(siteDialog.getSize(), 4);
    siteDialog.setSiteData("", SYMBOL_CROSS, 99, CUSTOM_SITE_COLOR);
    EXPECT_EQ(siteDialog.getSize(), 30) << "the spin control's range";
}

// The picker is tested through its setter: the system colour dialog cannot be filled in by a test.
TEST_F(LabelAndBookmarkDialogsTest, ColoursAreTruncatedAndTheSwatchFollows) {
    struct Case {
        float component;
        int byte;
    };
    float const infinity = std::numeric_limits<float>::infinity();
    // Beyond 0..1 the low 8 bits are kept; a product beyond int's range (a
    // damaged file's colour) counts as int's nearest end, NaN as 0.
    for (Case c : {Case{1.0f, 255}, Case{0.5f, 127}, Case{0.0f, 0}, Case{0.999f, 254}, Case{1.5f, 126},
                   Case{1e30f, 255}, Case{3e38f, 255}, Case{infinity, 255}, Case{-1e30f, 0}, Case{-infinity, 0},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        // For example, 0.999 x 255 = 254.7 truncates to 254, and 1.5 x 255 = 382.5 truncates to
        // 382, whose low 8 bits are 382 - 256 = 126.
        EXPECT_EQ(toWxColour(OrvantisRGBColor(c.component, 0, 0)).Red(), c.byte) << c.component;
    }
    SiteDialog dialog(nullptr, "x");
    auto& picker = control<FakeColourPicker>(dialog, ORVANTIS_SITE_DIALOG_COLOR_ID);
    EXPECT_EQ(picker.currentColor, *wxBLACK) << "as laid out";
    dialog.setSiteData("", SYMBOL_CIRCLE, 4, OrvantisRGBColor(0.5f, 1.0f, 0.25f));
    // 0.25 x 255 = 63.75 truncates to 63 and reads back as 63 / 255.
    EXPECT_EQ(dialog.getColor().red, 127 / 255.0f);
    EXPECT_EQ(dialog.getColor().green, 1.0f);
    EXPECT_EQ(dialog.getColor().blue, 63 / 255.0f);
    wxImage swatch = picker.getSwatch().ConvertToImage();
    ASSERT_EQ(swatch.GetWidth(), FakeColourPicker::SWATCH_SIDE);
    ASSERT_EQ(swatch.GetHeight(), FakeColourPicker::SWATCH_SIDE);
    // Two corners and an inner point check that the whole swatch is filled with the colour.
    for (wxPoint p : {wxPoint(0, 0), wxPoint(29, 29), wxPoint(15, 3)}) {
        EXPECT_EQ(swatch.GetRed(p.x, p.y), 127);
        EXPECT_EQ(swatch.GetGreen(p.x, p.y), 255);
        EXPECT_EQ(swatch.GetBlue(p.x, p.y), 63);
    }
}

TEST_F(LabelAndBookmarkDialogsTest, TheToolDialogsReturnWhatOkLeavesAndNothingOnCancel) {
    ModalMapToolDialogs dialogs;
    SiteDialogData site = {"preset", SYMBOL_BORDERED_CIRCLE, 4, CUSTOM_SITE_COLOR};
    {
        // The callback types into the field before cancelling, so an unchanged site shows that
        // Cancel discards edits.
        ModalAnswer cancel([](wxDialog& dialog) {
            control<wxTextCtrl>(dialog, ORVANTIS_SITE_DIALOG_TEXT_ID).SetValue("typed");
            return wxID_CANCEL;
        });
        EXPECT_FALSE(dialogs.editSite("Create bookmark", site));
        // Exactly one modal dialog ran, with the requested title.
        EXPECT_EQ(cancel.titles, std::vector<std::string>{"Create bookmark"});
    }
    EXPECT_EQ(site.text, "preset") << "Cancel sends nothing";
    {
        ModalAnswer ok([](wxDialog& dialog) {
            // The dialog opens with the preset text, so editSite fills it from the struct before
            // it is shown.
            EXPECT_EQ(control<wxTextCtrl>(dialog, ORVANTIS_SITE_DIALOG_TEXT_ID).GetValue(), "preset");
            control<wxTextCtrl>(dialog, ORVANTIS_SITE_DIALOG_TEXT_ID).SetValue("Hafen");
            control<wxComboBox>(dialog, ORVANTIS_SITE_DIALOG_SYMBOL_ID).SetSelection(SYMBOL_TRIANGLE);
            control<wxSpinCtrl>(dialog, ORVANTIS_SITE_DIALOG_SIZE_ID).SetValue(9);
            return wxID_OK;
        });
        EXPECT_TRUE(dialogs.editSite("Create bookmark", site));
    }
    EXPECT_EQ(site.text, "Hafen");
    EXPECT_EQ(site.symbol, SYMBOL_TRIANGLE);
    EXPECT_EQ(site.size, 9);
    // The colour is compared after a round trip through toWxColour, since it comes back truncated
    // to 8 bits.
    EXPECT_EQ(site.colour.red, toOrvantisColor(toWxColour(CUSTOM_SITE_COLOR)).red);

    ProposedLabel near("Ulm", "", {"Ulma"});
    // At zoom 100, ProposedLabel's size is 1000 / 100 = 10, which a taken proposal carries into
    // the struct.
    LabelDialogData label = {"", FT_TIMES, 12, BLACK_COLOR};
    {
        ModalAnswer cancel([](wxDialog&) { return wxID_CANCEL; });
        EXPECT_FALSE(dialogs.editCustomLabel(100.0, {&near}, label));
    }
    EXPECT_EQ(label.text, "");
    {
        ModalAnswer ok([](wxDialog& dialog) {
            auto& list = control<wxListBox>(dialog, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID);
            // Two lines: Ulm with its type, then the variant Ulma at index 1.
            EXPECT_EQ(list.GetCount(), 2u);
            list.SetSelection(1);
            // The callback gets a wxDialog; the cast hands doubleClickProposals the MapNameDialog
            // it takes.
            doubleClickProposals(static_cast<MapNameDialog&>(dialog));
            return wxID_OK;
        });
        EXPECT_TRUE(dialogs.editCustomLabel(100.0, {&near}, label));
        EXPECT_EQ(ok.titles, std::vector<std::string>{"Create custom label"});
    }
    EXPECT_EQ(label.text, "Ulma");
    EXPECT_EQ(label.font, FT_ARIAL_BOLD);
    EXPECT_EQ(label.size, 10);
}

}  // namespace

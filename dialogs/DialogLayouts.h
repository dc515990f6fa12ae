#pragma once

// The control trees of the names-list window, the custom-view manager, the
// custom-label dialog and the bookmark dialog, and the window ids through which
// the window classes find their controls afterwards (FindWindow on the window).
// The ids are the contract between a layout and its window class.
//
// Every layout creates its controls as children of parent, arranges them in a
// vertical top sizer and returns it. With set_sizer the sizer is installed on
// parent (which then owns it) and, with call_fit as well, parent is sized to its
// minimum; otherwise the caller owns the returned sizer. The layouts check
// nothing: a list or tree they expect to find under parent by id is skipped
// when it is missing.

class wxSizer;
class wxWindow;

extern const int ID_TEXT;  // every static text but the names-list "Search:" label
extern const int ORVANTIS_NAME_DIALOG_TEXT_ID;
extern const int ORVANTIS_NAME_DIALOG_FONT_ID;
extern const int ORVANTIS_NAME_DIALOG_SIZE_ID;
extern const int ORVANTIS_NAME_DIALOG_COLOR_ID;
extern const int ID_LINE;  // every static line
extern const int ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID;
extern const int ORVANTIS_VIEW_CREATION_TITLE_ID;
extern const int ORVANTIS_VIEW_CREATION_CONTROLMAP_ID;
extern const int ORVANTIS_VIEW_CREATION_IMGWIDTH_ID;
extern const int ORVANTIS_VIEW_CREATION_IMGHEIGHT_ID;
extern const int ORVANTIS_VIEW_CREATION_ZOOMLVL_ID;
extern const int ORVANTIS_VIEW_CREATION_PREVIEWMAP_ID;
extern const int ORVANTIS_NAMES_LIST_TREE_ID;
extern const int ORVANTIS_NAMES_LIST_SEARCH_TXT_ID;
extern const int ORVANTIS_NAMES_LIST_SEARCHTXT_ID;
extern const int ORVANTIS_NAMES_LIST_CLOSE_ID;
extern const int ORVANTIS_MANAGE_VIEW_LIST_ID;
extern const int ID_MANAGE_VIEW_PRINT_BUTTON;
extern const int ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON;
extern const int ID_MANAGE_VIEW_EXPORT_BUTTON;
extern const int ID_MANAGE_VIEW_IMPORT_BUTTON;
extern const int ID_MANAGE_VIEW_CLOSE_BUTTON;
extern const int ORVANTIS_VIEW_CREATION_IMPORT_SETTINGS_ID;
extern const int ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID;
extern const int ORVANTIS_VIEW_CREATION_LABELS_LIST_ID;
extern const int ORVANTIS_VIEW_CREATION_DEPENDENCIES_CHECK_BOX_ID;
extern const int ORVANTIS_VIEW_CREATION_FONT_SIZE_RADIO_BOX_ID;
extern const int ORVANTIS_SITE_DIALOG_TEXT_ID;
extern const int ORVANTIS_SITE_DIALOG_SYMBOL_ID;
extern const int ORVANTIS_SITE_DIALOG_SIZE_ID;
extern const int ORVANTIS_SITE_DIALOG_COLOR_ID;

// parent already holds the names tree (ORVANTIS_NAMES_LIST_TREE_ID).
wxSizer* namesListDialog(wxWindow* parent, bool call_fit, bool set_sizer);
// parent already holds the custom-views list (ORVANTIS_MANAGE_VIEW_LIST_ID).
wxSizer* manageViewDialog(wxWindow* parent, bool call_fit, bool set_sizer);
wxSizer* mapNameDialog(wxWindow* parent, bool call_fit, bool set_sizer);
wxSizer* siteCreationDialog(wxWindow* parent, bool call_fit, bool set_sizer);

#pragma once

// The control trees of the names-list window, the custom-view manager, the
// custom-view creation window, the custom-label dialog and the bookmark
// dialog, and the window ids through which the window classes find their
// controls afterwards (FindWindow on the window).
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

// One series from 20000; the gaps belong to windows that are not built.
const int ID_TEXT = 20000;  // every static text but the names-list "Search:" label
const int ORVANTIS_NAME_DIALOG_TEXT_ID = 20001;
const int ORVANTIS_NAME_DIALOG_FONT_ID = 20002;
const int ORVANTIS_NAME_DIALOG_SIZE_ID = 20003;
const int ORVANTIS_NAME_DIALOG_COLOR_ID = 20004;
const int ID_LINE = 20005;  // every static line
const int ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID = 20006;
const int ORVANTIS_VIEW_CREATION_TITLE_ID = 20007;
const int ORVANTIS_VIEW_CREATION_CONTROLMAP_ID = 20008;
const int ORVANTIS_VIEW_CREATION_IMGWIDTH_ID = 20009;
const int ORVANTIS_VIEW_CREATION_IMGHEIGHT_ID = 20010;
const int ORVANTIS_VIEW_CREATION_ZOOMLVL_ID = 20011;
const int ORVANTIS_VIEW_CREATION_PREVIEWMAP_ID = 20013;
const int ORVANTIS_NAMES_LIST_TREE_ID = 20014;
const int ORVANTIS_NAMES_LIST_SEARCH_TXT_ID = 20015;
const int ORVANTIS_NAMES_LIST_SEARCHTXT_ID = 20016;
const int ORVANTIS_NAMES_LIST_CLOSE_ID = 20017;
const int ORVANTIS_MANAGE_VIEW_LIST_ID = 20020;
const int ID_MANAGE_VIEW_PRINT_BUTTON = 20021;
const int ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON = 20022;
const int ID_MANAGE_VIEW_EXPORT_BUTTON = 20023;
const int ID_MANAGE_VIEW_IMPORT_BUTTON = 20024;
const int ID_MANAGE_VIEW_CLOSE_BUTTON = 20025;
const int ORVANTIS_VIEW_CREATION_IMPORT_SETTINGS_ID = 20026;
const int ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID = 20027;
const int ORVANTIS_VIEW_CREATION_LABELS_LIST_ID = 20028;
const int ORVANTIS_VIEW_CREATION_DEPENDENCIES_CHECK_BOX_ID = 20029;
const int ORVANTIS_VIEW_CREATION_FONT_SIZE_RADIO_BOX_ID = 20030;
const int ORVANTIS_SITE_DIALOG_TEXT_ID = 20045;
const int ORVANTIS_SITE_DIALOG_SYMBOL_ID = 20046;
const int ORVANTIS_SITE_DIALOG_SIZE_ID = 20047;
const int ORVANTIS_SITE_DIALOG_COLOR_ID = 20048;

// parent already holds the names tree (ORVANTIS_NAMES_LIST_TREE_ID).
wxSizer* namesListDialog(wxWindow* parent, bool call_fit, bool set_sizer);
// parent already holds the custom-views list (ORVANTIS_MANAGE_VIEW_LIST_ID).
wxSizer* manageViewDialog(wxWindow* parent, bool call_fit, bool set_sizer);
wxSizer* mapNameDialog(wxWindow* parent, bool call_fit, bool set_sizer);
wxSizer* siteCreationDialog(wxWindow* parent, bool call_fit, bool set_sizer);
// parent's parent is the ViewCreationFrame whose hooks build the custom windows;
// without one, or when a hook builds nothing, those items are skipped.
wxSizer* viewCreationSimpleDialog(wxWindow* parent, bool call_fit, bool set_sizer);

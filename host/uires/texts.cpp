// The naming rule that turns the symbolic names of pages, controls and values into English.
//
// A name reads as text in four steps:
// 1. Its prefix goes. Pages: "WXD_IDD_" (and "DIALOG_" after it). Controls ("WXD_IDC_", and the
//    value names of radio buttons, "IDC_"): the area word after the prefix and every word up to and
//    including the first kind word (STATIC, STATUS, CHOICE, BUTTON, GROUP, EDIT, SPIN, BMP, RADIO,
//    COMBO, COMMBO, LIST, SCROLLBAR). Values ("IDS_"): the setting word after the prefix, when
//    more words follow. Settings: the lower-case "xdm", "wdm" or "dm".
// 2. What is left splits into words at "_" and where a lower-case letter meets an upper-case one;
//    the last word of a control name loses the digits that only tell twins apart (PAPERSIZE2).
// 3. A word of the word table becomes its phrase (NUP "N-up", PAPERSIZE "paper size"); letters
//    ending in a number part from it ("THICK2" "thick 2"); another word with a digit, or of one
//    letter, keeps its capitals ("A3"); every other word is lower case.
// 4. The words join with blanks and the text starts with a capital.
// Names the rule cannot make readable have a whole text in the table of names below.
#include "texts.h"

#include "db/drawing_tables.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace uires {
namespace {

struct Word {
  std::string_view word;  // upper case
  std::u16string_view phrase;
};

// The word table: abbreviations, run-together words and the words whose case is not lower.
constexpr Word kWords[] = {
    {"A4FIT", u"fit to A4"},
    {"ADDRESSLIST", u"address list"},
    {"ALIGN", u"alignment"},
    {"APPLICATIONSORT", u"application sort"},
    {"ATPASSWORD", u"authentication password"},
    {"AUTOCOR", u"auto correction"},
    {"BACKCOVER", u"back cover"},
    {"BACKRANGE", u"back range"},
    {"BG", u"background"},
    {"BMP", u"picture"},
    {"CAD", u"CAD"},
    {"CHARBLACK", u"black text"},
    {"CHARSTAMP", u"text stamp"},
    {"CHAPTERLIST", u"chapter list"},
    {"CMM", u"colour matching"},
    {"CMMADDPROFILE", u"add colour profile"},
    {"CMMMODPROFILE", u"change colour profile"},
    {"CMYK", u"CMYK"},
    {"COLOR", u"colour"},
    {"COLORBALANCE", u"colour balance"},
    {"COLORBALANCEB", u"blue balance"},
    {"COLORBALANCEDOWN", u"colour balance down"},
    {"COLORBALANCEG", u"green balance"},
    {"COLORBALANCER", u"red balance"},
    {"COLORBALANCEUP", u"colour balance up"},
    {"COLORREVISION", u"colour correction"},
    {"COMMBO", u"list"},
    {"CONFIRMATION", u"confirmation"},
    {"CRG", u"cartridge"},
    {"CVRMARK", u"cover and slip sheets"},
    {"DEFAULT", u"defaults"},
    {"DEL", u"delete"},
    {"DEL2", u"delete"},
    {"DELL", u"delete"},
    {"DELLALL", u"delete all"},
    {"DEVICEFONT", u"printer fonts"},
    {"DISKLIMIT", u"disk limit"},
    {"DOC", u"document"},
    {"DPRINT", u"print on both sides"},
    {"DTP", u"DTP"},
    {"ECOMODE", u"eco mode"},
    {"EDGECORNER", u"edge and corner"},
    {"EMFSPOOL", u"EMF spooling"},
    {"ENHANCEBOLD", u"enhance bold"},
    {"FACERANGE", u"front range"},
    {"FONTSTYLE", u"font style"},
    {"FREESIZE", u"custom size"},
    {"FUNC", u"functions"},
    {"GLAYMODE", u"grey mode"},
    {"GRAY", u"grey"},
    {"HF", u"header and footer"},
    {"HFSTRING", u"header and footer text"},
    {"ICM", u"ICM"},
    {"ICMMODE", u"ICM mode"},
    {"ICMPROGRAM", u"ICM program"},
    {"ICONLIST", u"presets"},
    {"ID", u"ID"},
    {"ILLEGALCOPY", u"copy protection"},
    {"IMAGEOVERLAY", u"image overlay"},
    {"IMAGESTAMP", u"picture stamp"},
    {"INCREASEBOLD", u"bolder text"},
    {"INKSAVE", u"ink save"},
    {"JAMBACKUPOFF", u"no jam recovery"},
    {"JOBSEPARATOR", u"job separator"},
    {"KONLY", u"black only"},
    {"LAND", u"landscape"},
    {"LANDSCAPE", u"landscape"},
    {"LCT", u"large-capacity tray"},
    {"LCTTRAY", u"large-capacity tray"},
    {"LENGTHRANGE", u"length range"},
    {"LONGFAN", u"long fan fold"},
    {"LTHEAD", u"letterhead"},
    {"MANUALTRAY", u"manual feed"},
    {"MARGE", u"merge"},
    {"MARKPAPER", u"slip sheets"},
    {"MASKPATTERN", u"mask pattern"},
    {"MEDIATYPE", u"media type"},
    {"MENTE", u"maintenance"},
    {"MIDDLETHICK", u"medium thick"},
    {"MIDFILES", u"intermediate files"},
    {"MISC", u"other"},
    {"MM", u"millimetres"},
    {"INCH", u"inches"},
    {"MOD", u"change"},
    {"MS", u"MS"},
    {"PQC", u"quality"},
    {"CHAR", u"text"},
    {"SP", u"SP"},
    {"TAVEN", u"TAVEN"},
    {"MOVEBACK", u"move up"},
    {"MOVENEXT", u"move down"},
    {"MULTITRAY", u"multi-purpose tray"},
    {"NOPRINT", u"no printing"},
    {"NTRAY5", u"tray 5"},
    {"NUP", u"N-up"},
    {"OEM", u"OEM"},
    {"OK", u"OK"},
    {"OPTIONRAM", u"optional memory"},
    {"ORIGINALPAGE", u"original page"},
    {"PAPERMEDIA", u"paper and media"},
    {"PAPERSIZE", u"paper size"},
    {"PDF", u"PDF"},
    {"PIN", u"PIN"},
    {"PORT", u"portrait"},
    {"PORTLAIT", u"portrait"},
    {"POS", u"position"},
    {"PRESETHELP", u"preset help"},
    {"PRESETNAME", u"preset name"},
    {"PRESETSAVE", u"save preset..."},
    {"PRINDED", u"printed"},
    {"PRINTAREA", u"print area"},
    {"PRINTERSIDE", u"printer side"},
    {"PRINTERSTAMP", u"printer stamp"},
    {"PRINTMODE", u"print mode"},
    {"PRINTOUT", u"printout"},
    {"PRINTPOST", u"finishing"},
    {"PRINTQUALITY", u"print quality"},
    {"PRINTSIZE", u"output size"},
    {"PRINTTYPE", u"job type"},
    {"PRNDATA", u"print data"},
    {"PRNPANEL", u"printer panel"},
    {"PRNSIDE", u"printer side"},
    {"PRNSAVE", u"store on printer"},
    {"QPOREFER", u"open overlay"},
    {"QPOSAVE", u"save overlay"},
    {"QSTOPENSAVE", u"user settings"},
    {"RAM", u"memory"},
    {"RAMTYPE", u"memory type"},
    {"RANG", u"range"},
    {"REVERSECOVER", u"inside cover"},
    {"RGB", u"RGB"},
    {"SAME2", u"same"},
    {"SEPARATIONSHEET", u"separator sheet"},
    {"SEPARATIONSHEETCYCLE", u"separator sheet cycle"},
    {"SHOWTYPE", u"show as"},
    {"SKIPFEED", u"skip blank pages"},
    {"SMASTER", u"master"},
    {"SOURCETRAY", u"paper source"},
    {"SPRINT", u"print on one side"},
    {"STR", u"text"},
    {"TB", u"top and bottom"},
    {"TELLINE", u"telephone line"},
    {"TELNO", u"telephone number"},
    {"TONERSAVE", u"toner save"},
    {"TOTALRAM", u"total memory"},
    {"TRACINGPAPER", u"tracing paper"},
    {"TRAYLOCK", u"tray lock"},
    {"TRAYN", u"trays"},
    {"TTF", u"TrueType fonts"},
    {"TTFMOD", u"TrueType font substitution"},
    {"TWOCOLOR", u"two colours"},
    {"USERCODE", u"user code"},
    {"USERID", u"user ID"},
    {"USERID2", u"user ID"},
    {"WENX", u"WENX"},
    {"WIDTHRANGE", u"width range"},
    {"2PLANEPRINT", u"two-sided print"},
    {"2IN1", u"2 in 1"},
    {"4IN1", u"4 in 1"},
    {"9IN1", u"9 in 1"},
    {"16IN1", u"16 in 1"},
    {"1BINSHIFT", u"shift tray"},
    {"1BINSHIFTTRAY", u"shift tray"},
    {"BANKTRAY", u"paper feeder"},
    {"MASSTRAY", u"large-capacity tray"},
    {"PUNCHUNIT", u"punch unit"},
};

// Whole names whose rule text does not read well.
struct NameText {
  std::string_view name;
  std::u16string_view text;
};
constexpr NameText kNames[] = {
    {"WXD_IDD_PRESET", u"Presets"},
    {"WXD_IDD_EDIT", u"Layout"},
    {"WXD_IDD_FINISH", u"Finishing"},
    {"WXD_IDD_OTHERS", u"Other"},
    {"WXD_IDD_DIALOG_INIT", u"Initial settings"},
    {"WXD_IDD_DIALOG_OPTION", u"Options"},
    {"WXD_IDD_TTF", u"Fonts"},
    {"WXD_IDD_ADVANCED", u"Advanced"},
    {"WXD_IDD_UTILITY", u"Utilities"},
    {"WXD_IDD_DLG_STATUS", u"Please wait"},
    {"WXD_FILEOPEN", u"Open"},
    {"WXD_FILEREFER", u"Browse"},
    {"WXD_FILESAVE", u"Save as"},
    {"WXD_QSTOPENSAVE", u"User settings"},
    {"WXD_QPOSAVE", u"Save overlay"},
    {"WXD_QPOREFER", u"Open overlay"},
    {"WXD_IDC_PRESET_ICONLIST", u"Presets"},
    {"WXD_IDC_PRESET_BUTTON_CHANGE", u"Change..."},
    {"WXD_IDC_PRESET_BUTTON_INIT", u"Initial settings..."},
    // Buttons that act at once, without a window of their own: their text says what they do.
    {"WXD_IDC_PRESET_BUTTON_UTILITY", u"Check notification support"},
    {"WXD_IDC_INIT_BUTTON_USERCODE", u"Use this language for user codes"},
    {"WXD_IDC_PRESET_BUTTON_VERSION", u"About..."},
    {"WXD_IDC_BASIC_BUTTON_VERSION", u"About..."},
    {"WXD_IDC_PRESET_BUTTON_PRINTTYPE", u"Settings..."},
    {"WXD_IDC_BASIC_BUTTON_PRINT_TYPE", u"Settings..."},
    // The preset buttons of the pages open the maintenance dialog.
    {"WXD_IDC_PRESET_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_BASIC_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_EDIT_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_FINISH_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_CVRMARK_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_OTHERS_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_MASTERPRINT_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_MASTERPRINT2_BUTTON_MAINTENANCE", u"Manage presets..."},
    {"WXD_IDC_USERCODE_CHOICE_SERVER", u"Use the server's logging settings"},
    {"WXD_IDC_USERCODE_CHOICE_USERCODE", u"Use a user code"},
    {"WXD_IDC_EDIT_CHOICE_ILLEGALCOPY_PROTECT", u"Copy protection"},
    {"WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT", u"Copy protection"},
    {"WXD_IDC_BASIC_BUTTON_EXTENSIONS", u"Extensions..."},
    {"WXD_IDC_BASIC_BUTTON_COVER", u"Settings..."},
    {"WXD_IDC_BASIC_BUTTON_MARKPAPER", u"Settings..."},
    {"WXD_IDC_STATUS_MESSAGE", u"Asking the printer for its settings..."},
    {"WXD_IDC_PRINTQUALITY_HELP", u"Choose the kind of document you print."},
    {"WXD_IDC_PRINTQUALITY_HELP_PRINT_BALANCE", u"Choose between quality and speed."},
    {"WXD_IDC_CVRMARK_PRESETNAME", u"Preset name:"},
    {"WXD_IDC_BASIC_STATIC_PRINT_TYPE", u"Job type:"},  // the job type list, as on the presets page
    // The labels of the statics that name the choice a picture list shows.
    {"WXD_IDC_EDIT_STATIC_NUP_TERM", u"Page order:"},
    {"WXD_IDC_EDIT_STATIC_DUPLEX_TERM", u"Binding:"},
    {"WXD_IDC_FINISH_STATIC_STAPLE_TERM", u"Staples:"},
    {"WXD_IDC_FINISH_STATIC_PUNCH_TERM", u"Punch holes:"},
    {"WXD_IDC_FINISH_STATIC_Z_FOLD_TERM", u"Z fold:"},
    {"WXD_IDC_PRINTQUALITY_STATIC_MEDIATYPE_TYPE", u"Media group:"},
    {"WXD_IDC_INIT_STATIC_OPTIONRAM_SUB", u"Optional memory slot:"},
    {"WXD_IDC_OPTION_STATIC_OPTIONRAM_SUB", u"Optional memory slot:"},
    // The hints under the job type's fields: how long an entry may be (the setting's storage).
    {"WXD_IDC_PRINTTYPE_STATIC_USERID_HELP", u"Up to 8 characters."},
    {"WXD_IDC_PRINTTYPE_STATIC_PASSWORD_HELP", u"Up to 8 characters."},
    {"WXD_IDC_PRINTTYPE_STATIC_PASSWORD_HELP2", u"Up to 8 characters."},
    {"WXD_IDC_PRINTTYPE_STATIC_OWNER_HELP", u"Up to 16 characters."},
    {"WXD_IDC_PRINTTYPE_STATIC_DOCUMENT_HELP", u"Document name:"},  // the label of the document's edit
    {"WXD_IDC_PRINTTYPE_STATIC_BORDER", u"Shared print data:"},     // the label of the list after it
    {"WXD_IDC_LIMITATION_STATUS_STATIC_LIST", u"Locked settings:"},  // the label of the status list
    {"WXD_IDC_STAMP_CHAR_CHOICE_PAGE", u"First page only"},          // an on/off switch of the stamp
    {"WXD_IDC_PRINTTYPE_STATIC_FILE_HELP", u"Up to 16 characters."},
    {"WXD_IDC_ADVANCED_STATIC_NETWORK_KEY_HELP", u"Up to 32 letters and digits."},
    // The dialogs of the user-code page's Change button: asked, typed, confirmed.
    {"WXD_IDC_USERCODE_CHANGE_STATIC_CONFIRMATION", u"Change the printer's user code?"},
    {"WXD_IDC_USERCODE_INPUT_STATIC_INPUT", u"Type the new user code."},
    {"WXD_IDC_USERCODE_INPUT_STATIC_MAX", u"Up to 8 digits."},
    {"WXD_IDC_USERCODE_CONFIRMATION_STATIC_CONFIRMATION", u"Is this user code right?"},
    {"WXD_IDC_ADVANCED_CHOICE_LIMITATION_SETTING", u"Setting locks\u2026"},  // a button that opens them
    {"WXD_IDC_AUTHENTICATION_STATIC_USER_HELP", u"Up to 128 letters and digits."},
    // The heading and column titles of the chapter lists.
    {"WXD_IDC_CVRMARK_STATIC_STATUS", u"Chapters:"},
    {"WXD_IDC_CVRMARK_STATIC_NUMBER", u"No."},
    {"WXD_IDC_CVRMARK_STATIC_PAGE", u"Page"},
    {"WXD_IDC_CVRMARK_STATIC_KIND", u"Kind"},
    {"WXD_IDC_CVRMARK_STATIC_TRAY", u"Tray"},
    {"WXD_IDC_CVRMARK_STATIC_PRINT", u"Print"},
    {"WXD_IDC_CHAPTER_STATIC_NUMBER", u"No."},
    {"WXD_IDC_CHAPTER_STATIC_PAGE", u"Page"},
    {"WXD_IDC_CHAPTER_STATIC_KIND", u"Kind"},
    {"WXD_IDC_CHAPTER_STATIC_TRAY", u"Tray"},
    {"WXD_IDC_CHAPTER_STATIC_PRINT", u"Print"},
    {"WXD_IDC_CHAPTER_STATIC_ORDER1", u"Step 1, pages:"},  // beside the pages that start chapters
    {"WXD_IDC_CHAPTER_STATIC_ORDER2", u"Step 2:"},
    {"WXD_IDC_CHAPTER_STATIC_TRAYN", u"Other pages from:"},  // beside the job's own tray
    {"WXD_IDC_CHAPTER_STATIC_ORDER3", u"Step 3:"},
    {"WXD_IDC_CHAPTER_STATIC_ORDER4", u"Step 4:"},
    {"WXD_IDC_CHAPTER_STATIC_CHAPTER", u"Chapters:"},
    // What those statics and the picture lists' entries say.
    {"IDS_EDIT_NUP_2HLR", u"Left to right"},
    {"IDS_EDIT_NUP_2HRL", u"Right to left"},
    {"IDS_EDIT_NUP_2VTB", u"Top to bottom"},
    {"IDS_EDIT_NUP_4HTBLR", u"Across, left to right"},
    {"IDS_EDIT_NUP_4HTBRL", u"Across, right to left"},
    {"IDS_EDIT_NUP_4VTBLR", u"Down, left to right"},
    {"IDS_EDIT_NUP_4VTBRL", u"Down, right to left"},
    {"IDS_EDIT_NUP_9HTBLR", u"Across, left to right"},
    {"IDS_EDIT_NUP_9HTBRL", u"Across, right to left"},
    {"IDS_EDIT_NUP_9VTBLR", u"Down, left to right"},
    {"IDS_EDIT_NUP_9VTBRL", u"Down, right to left"},
    {"IDS_EDIT_NUP_16HTBLR", u"Across, left to right"},
    {"IDS_EDIT_NUP_16HTBRL", u"Across, right to left"},
    {"IDS_EDIT_NUP_16VTBLR", u"Down, left to right"},
    {"IDS_EDIT_NUP_16VTBRL", u"Down, right to left"},
    {"IDS_EDIT_DUPLEX_LEFT", u"Bound on the left"},
    {"IDS_EDIT_DUPLEX_RIGHT", u"Bound on the right"},
    {"IDS_EDIT_DUPLEX_TOP", u"Bound at the top"},
    {"IDS_EDIT_BOOKLET_CLEFT", u"Booklet, opens to the left"},
    {"IDS_EDIT_BOOKLET_CRIGHT", u"Booklet, opens to the right"},
    {"IDS_EDIT_BOOKLET_CTOP", u"Booklet, opens upwards"},
    {"IDS_EDIT_BOOKLET_FLEFT", u"Folded booklet, opens to the left"},
    {"IDS_EDIT_BOOKLET_FRIGHT", u"Folded booklet, opens to the right"},
    {"IDS_EDIT_BOOKLET_FTOP", u"Folded booklet, opens upwards"},
    {"IDS_STAPLE_1L", u"One, top left"},
    {"IDS_STAPLE_1R", u"One, top right"},
    {"IDS_STAPLE_1SL", u"One slanted, top left"},
    {"IDS_STAPLE_1SR", u"One slanted, top right"},
    {"IDS_STAPLE_2L", u"Two on the left"},
    {"IDS_STAPLE_2R", u"Two on the right"},
    {"IDS_STAPLE_2T", u"Two at the top"},
    {"IDS_STAPLE_2M", u"Two in the middle"},
    {"IDS_PUNCH_L", u"On the left"},
    {"IDS_PUNCH_R", u"On the right"},
    {"IDS_PUNCH_T", u"At the top"},
    {"IDS_Z_FOLD_R", u"Fold on the right"},
    {"IDS_Z_FOLD_L", u"Fold on the left"},
    {"IDS_Z_FOLD_B", u"Fold at the bottom"},
    {"WXD_IDC_COVER_STATIC_TRAYC", u"Cover tray:"},
    {"WXD_IDC_COVER_STATIC_TRAYN", u"Other pages from:"},  // beside the tray the rest of the job takes
    // What the radio buttons of the cover dialogs choose: whether the cover is printed on.
    {"WXD_IDC_COVER_GROUP_PRINTTYPE", u"Printing on the cover"},
    {"WXD_IDC_BACKCOVER_GROUP_PRINTTYPE", u"Printing on the back cover"},
    {"WXD_IDC_REVERSECOVER_GROUP_PRINTTYPE", u"Printing on the inside cover"},
    {"WXD_IDC_MARK_GROUP_PRINTTYPE", u"Printing on the slip sheet"},
    {"WXD_IDC_MARK_STATIC_TRAYM", u"Slip sheet tray:"},
    {"WXD_IDD_DIALOG_MARK", u"Slip sheets"},
    // The thick paper the media lists offer (its stored value reads back as this one).
    {"IDS_MEDIATYPE_THICK1_HALF", u"Thick"},
    // Values whose names are abbreviations: positions, formats, directions, trays, papers.
    {"IDS_HF_POS_BC", u"Bottom centre"},
    {"IDS_HF_POS_BI", u"Bottom edge, inside"},
    {"IDS_HF_POS_BL", u"Bottom left"},
    {"IDS_HF_POS_BO", u"Bottom edge, outside"},
    {"IDS_HF_POS_BR", u"Bottom right"},
    {"IDS_HF_POS_CI", u"Centre, inside"},
    {"IDS_HF_POS_CO", u"Centre, outside"},
    {"IDS_HF_POS_LI", u"Left edge, inside"},
    {"IDS_HF_POS_LO", u"Left edge, outside"},
    {"IDS_HF_POS_RI", u"Right edge, inside"},
    {"IDS_HF_POS_RO", u"Right edge, outside"},
    {"IDS_HF_POS_TC", u"Top centre"},
    {"IDS_HF_POS_TI", u"Top edge, inside"},
    {"IDS_HF_POS_TL", u"Top left"},
    {"IDS_HF_POS_TO", u"Top edge, outside"},
    {"IDS_HF_POS_TR", u"Top right"},
    {"IDS_STAMP_POS_BC", u"Bottom centre"},
    {"IDS_STAMP_POS_BC_TILE", u"Bottom centre, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_BC_TILE", u"Bottom centre, tiled"},
    {"IDS_STAMP_POS_BL", u"Bottom left"},
    {"IDS_STAMP_POS_BL_TILE", u"Bottom left, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_BL_TILE", u"Bottom left, tiled"},
    {"IDS_STAMP_POS_BR", u"Bottom right"},
    {"IDS_STAMP_POS_BR_TILE", u"Bottom right, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_BR_TILE", u"Bottom right, tiled"},
    {"IDS_STAMP_POS_TC", u"Top centre"},
    {"IDS_STAMP_POS_TC_TILE", u"Top centre, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_TC_TILE", u"Top centre, tiled"},
    {"IDS_STAMP_POS_TL", u"Top left"},
    {"IDS_STAMP_POS_TL_TILE", u"Top left, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_TL_TILE", u"Top left, tiled"},
    {"IDS_STAMP_POS_TR", u"Top right"},
    {"IDS_STAMP_POS_TR_TILE", u"Top right, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_TR_TILE", u"Top right, tiled"},
    {"IDS_STAMP_POS_CENTER", u"Centre"},
    {"IDS_STAMP_POS_CENTER_TILE", u"Centre, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_POS_CENTER_TILE", u"Centre, tiled"},
    {"IDS_ILLEGALCOPY_PROTECT_COLOR_BLACK", u"Black"},
    {"IDS_ILLEGALCOPY_PROTECT_COLOR_CYAN", u"Cyan"},
    {"IDS_ILLEGALCOPY_PROTECT_COLOR_MAGENTA", u"Magenta"},
    {"IDS_ILLEGALCOPY_PROTECT_COLOR_YELLOW", u"Yellow"},
    {"IDS_STAMP_COLOR_BLACK", u"Black"},
    {"IDS_STAMP_COLOR_BLUE", u"Blue"},
    {"IDS_STAMP_COLOR_CYAN", u"Cyan"},
    {"IDS_STAMP_COLOR_GREEN", u"Green"},
    {"IDS_STAMP_COLOR_MAGENTA", u"Magenta"},
    {"IDS_STAMP_COLOR_RED", u"Red"},
    {"IDS_STAMP_COLOR_YELLOW", u"Yellow"},
    {"IDS_STAMP_FONTSTYLE_BOLD", u"Bold"},
    {"IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_BOLD", u"Bold"},
    {"IDS_STAMP_FONTSTYLE_BOLDITALIC", u"Bold italic"},
    {"IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_BOLDITALIC", u"Bold italic"},
    {"IDS_STAMP_FONTSTYLE_ITALIC", u"Italic"},
    {"IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_ITALIC", u"Italic"},
    {"IDS_STAMP_FONTSTYLE_NORMAL", u"Regular"},
    {"IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_NORMAL", u"Regular"},
    {"IDS_STAMP_EFFECT_CIRCLE", u"In a circle"},
    {"IDS_STAMP_EFFECT_OFF", u"None"},
    {"IDS_CHAPTER_PRINT_OFF", u"Off"},
    {"IDS_STAMP_EFFECT_OUTLINE", u"Outlined"},
    {"IDS_STAMP_EFFECT_RECT", u"In a box"},
    {"IDS_HF_DATE_FORM_DMY_SLASH", u"31/12/2026"},
    {"IDS_HF_DATE_FORM_DMY_DOT", u"31.12.2026"},
    {"IDS_HF_DATE_FORM_MDY_SLASH", u"12/31/2026"},
    {"IDS_HF_DATE_FORM_MDY_DOT", u"12.31.2026"},
    {"IDS_HF_DATE_FORM_YMD_DOT", u"2026.12.31"},
    {"IDS_HF_DATE_FORM_YMD_CHAR", u"2026 Dec 31"},
    {"IDS_HF_DATE_FORM_DMYHM_SLASH", u"31/12/2026 23:59"},
    {"IDS_HF_DATE_FORM_DMYHM_DOT", u"31.12.2026 23:59"},
    {"IDS_HF_DATE_FORM_MDYHM_SLASH", u"12/31/2026 23:59"},
    {"IDS_HF_DATE_FORM_MDYHM_DOT", u"12.31.2026 23:59"},
    {"IDS_HF_DATE_FORM_YMDHM_DOT", u"2026.12.31 23:59"},
    {"IDS_HF_DATE_FORM_YMDHM_CHAR", u"2026 Dec 31 23:59"},
    {"IDS_HF_PAGE_FORM_NUMONLY", u"1, 2, 3"},
    {"IDS_HF_PAGE_FORM_HYPHEN", u"- 1 -, - 2 -"},
    {"IDS_HF_PAGE_FORM_CHAR", u"Page 1, Page 2"},
    {"IDS_HF_PAGE_FORM_ALPHABET", u"A, B, C"},
    {"IDS_HF_PAGE_FORM_ALPHABETDOT", u"A., B., C."},
    {"IDS_HF_STR_FORM_DEFSTR", u"Standard text"},
    {"IDS_HF_STR_FORM_FILE", u"Document name"},
    {"IDS_HF_STR_FORM_STRING", u"Text typed here"},
    {"IDS_HF_STR_FORM_USER", u"User name"},
    {"IDS_MARGIN_SHIFT_LEFT", u"To the left"},
    {"IDS_MARGIN_SHIFT_RIGHT", u"To the right"},
    {"IDS_MARGIN_SHIFT_TOP", u"Up"},
    {"IDS_MARGIN_SHIFT_BOTTOM", u"Down"},
    {"IDS_MARGIN_SHIFT_LB", u"Left and down"},
    {"IDS_MARGIN_SHIFT_LT", u"Left and up"},
    {"IDS_MARGIN_SHIFT_RB", u"Right and down"},
    {"IDS_MARGIN_SHIFT_RT", u"Right and up"},
    {"IDS_MARGIN_POS_LEFT", u"Left edge"},
    {"IDS_MARGIN_POS_RIGHT", u"Right edge"},
    {"IDS_MARGIN_POS_TOP", u"Top edge"},
    {"IDS_MARGIN_POS_BOTTOM", u"Bottom edge"},
    {"IDS_FOLDING_RADIO_FOLD_NONE", u"No folding"},
    {"IDS_OUTPUT_1BINTRAY", u"One-bin tray"},
    {"IDS_OUTPUT_FINISHERLOWERSHIFT", u"Finisher lower shift tray"},
    {"IDS_OUTPUT_FINISHERUPPERSHIFT", u"Finisher upper shift tray"},
    {"IDS_OUTPUT_FINISHERSHIFT", u"Finisher shift tray"},
    {"IDS_OUTPUT_FINISHERSHIFT2", u"Finisher shift tray 2"},
    {"IDS_OUTPUT_FINISHERSHIFT_CF", u"Finisher shift tray (cover feeder)"},
    {"IDS_OUTPUT_FINISHERPROOF", u"Finisher proof tray"},
    {"IDS_OUTPUT_FINISHERPROOF2", u"Finisher proof tray 2"},
    {"IDS_OUTPUT_FINISHERPROOF3", u"Finisher proof tray 3"},
    {"IDS_OUTPUT_OUTSIDEBIN", u"Outside tray"},
    {"IDS_PAPERSIZE_A3WIDE", u"A3 wide"},
    {"IDS_PAPERSIZE_B3_364_515", u"B3 (364 x 515 mm)"},
    {"IDS_PAPERSIZE_DBL_POSTCARD", u"Double postcard"},
    {"IDS_PAPERSIZE_DLT", u"Ledger"},
    {"IDS_PAPERSIZE_HLT", u"Statement"},
    {"IDS_OUTPUT_UPPER1", u"Upper tray 1"},
    {"IDS_OUTPUT_UPPER2", u"Upper tray 2"},
    {"IDS_OUTPUT_UPPER3", u"Upper tray 3"},
    {"IDS_OUTPUT_UPPER4", u"Upper tray 4"},
    {"IDS_OUTPUT_UPPER5", u"Upper tray 5"},
    {"IDS_OUTPUT_UPPER6", u"Upper tray 6"},
    {"IDS_OUTPUT_UPPER7", u"Upper tray 7"},
    {"IDS_OUTPUT_UPPER8", u"Upper tray 8"},
    {"IDS_OUTPUT_UPPER9", u"Upper tray 9"},
    {"IDS_USER_QUALITY_STD_QUALITY", u"Standard, quality first"},
    {"IDS_USER_QUALITY_STD_SPEED", u"Standard, speed first"},
    {"IDS_USER_QUALITY_STD_HIGH_SPEED", u"Standard, highest speed"},
    {"IDS_USER_QUALITY_CAD_QUALITY", u"CAD, quality first"},
    {"IDS_USER_QUALITY_CAD_SPEED", u"CAD, speed first"},
    {"IDS_USER_QUALITY_CAD_HIGH_SPEED", u"CAD, highest speed"},
    {"IDS_USER_QUALITY_DTP_QUALITY", u"DTP, quality first"},
    {"IDS_USER_QUALITY_DTP_SPEED", u"DTP, speed first"},
    {"IDS_USER_QUALITY_DTP_HIGH_SPEED", u"DTP, highest speed"},
    {"IDS_USER_QUALITY_PHOTO_QUALITY", u"Photo, quality first"},
    {"IDS_USER_QUALITY_PHOTO_SPEED", u"Photo, speed first"},
    {"IDS_USER_QUALITY_PHOTO_HIGH_SPEED", u"Photo, highest speed"},
    {"IDS_OPTION_FIN_PEMBRA", u"Pembra finisher"},
    {"IDS_OPTION_FIN_LURRINDO", u"Lurrindo finisher"},
    {"IDS_OPTION_RAM32", u"32 MB"},
    {"IDS_OPTION_RAM96", u"96 MB"},
    {"IDS_OPTION_RAM128", u"128 MB"},
    {"IDS_OPTION_RAM256", u"256 MB"},
    {"IDS_OPTION_RAM384", u"384 MB"},
    {"IDS_OPTION_RAM768", u"768 MB"},
    {"IDS_OPTION_RAM1024", u"1024 MB"},
};

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::vector<std::string> SplitWords(std::string_view s) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '_') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    if (!word.empty() && std::isupper(static_cast<unsigned char>(c)) &&
        std::islower(static_cast<unsigned char>(word.back()))) {
      words.push_back(word);
      word.clear();
    }
    word.push_back(c);
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const Word* FindWord(const std::string& upper) {
  for (const Word& w : kWords) {
    if (w.word == upper) return &w;
  }
  return nullptr;
}

bool IsKindWord(const std::string& w) {
  static constexpr std::string_view kKinds[] = {"STATIC", "STATUS", "CHOICE", "BUTTON", "GROUP",  "EDIT", "SPIN",
                                                "BMP",    "RADIO",  "COMBO",  "COMMBO", "LIST",   "SCROLLBAR"};
  return std::find(std::begin(kKinds), std::end(kKinds), w) != std::end(kKinds);
}

// Words whose number is part of the name: TRAY1 reads "tray 1".
bool IsNumberedWord(const std::string& letters) {
  return letters == "TRAY" || letters == "ORDER" || letters == "KEY" || letters == "FREESIZE";
}

std::u16string Phrase(const std::vector<std::string>& words) {
  std::u16string out;
  for (const std::string& raw : words) {
    const std::string upper = Upper(raw);
    std::u16string piece;
    size_t digits = upper.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(upper[digits - 1]))) --digits;
    if (const Word* w = FindWord(upper)) {
      piece = std::u16string(w->phrase);
    } else if (digits >= 2 && digits < upper.size() &&
               std::all_of(upper.begin(), upper.begin() + long(digits), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
      const Word* w = FindWord(upper.substr(0, digits));
      piece = (w != nullptr ? std::u16string(w->phrase) : Widen(Lower(upper.substr(0, digits)))) + u" " +
              Widen(upper.substr(digits));
    } else if (upper.size() == 1 || std::any_of(raw.begin(), raw.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      piece = Widen(upper);
    } else {
      for (char c : raw) piece.push_back(char16_t(std::tolower(static_cast<unsigned char>(c))));
    }
    if (!out.empty()) out.push_back(u' ');
    out += piece;
  }
  if (!out.empty() && out[0] >= u'a' && out[0] <= u'z') out[0] = char16_t(out[0] - u'a' + u'A');
  return out;
}

std::vector<std::string> ControlWords(std::vector<std::string> words, bool keepNumbers) {
  // words[0] is the area word.
  size_t drop = 1;
  for (size_t i = 1; i < words.size(); ++i) {
    if (IsKindWord(words[i])) {
      drop = i + 1;
      break;
    }
  }
  if (drop >= words.size()) drop = words.size() - 1;
  words.erase(words.begin(), words.begin() + long(drop));
  // PAPERSIZE2 is the second control of the paper size, TRAY1 the first tray.
  for (std::string& word : words) {
    if (keepNumbers) break;
    if (FindWord(word) != nullptr) continue;
    size_t end = word.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(word[end - 1]))) --end;
    const bool letters = end >= 3 && std::all_of(word.begin(), word.begin() + long(end), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c));
    });
    if (letters && end < word.size() && !IsNumberedWord(word.substr(0, end))) word = word.substr(0, end);
  }
  return words;
}

std::u16string NameToText(std::string_view name, bool isValue) {
  for (const NameText& n : kNames) {
    if (n.name == name) return std::u16string(n.text);
  }
  std::string_view rest = name;
  if (StartsWith(rest, "WXD_")) rest.remove_prefix(4);
  if (StartsWith(rest, "IDD_")) {
    rest.remove_prefix(4);
    if (StartsWith(rest, "DIALOG_")) rest.remove_prefix(7);
    // A twin of a dialog (ROTATION3, VERSION2) has the caption of the first.
    std::vector<std::string> words = SplitWords(rest);
    if (!words.empty()) {
      std::string& last = words.back();
      size_t end = last.size();
      while (end > 0 && std::isdigit(static_cast<unsigned char>(last[end - 1]))) --end;
      if (end >= 3 && end < last.size() && FindWord(last) == nullptr && !IsNumberedWord(last.substr(0, end)))
        last.resize(end);
    }
    return Phrase(words);
  }
  if (StartsWith(rest, "IDC_")) {
    rest.remove_prefix(4);
    std::vector<std::string> words = SplitWords(rest);
    if (words.size() < 2) return Phrase(words);
    return Phrase(ControlWords(words, isValue));
  }
  if (StartsWith(rest, "IDS_")) {
    rest.remove_prefix(4);
    std::vector<std::string> words = SplitWords(rest);
    if (words.size() > 1) words.erase(words.begin());
    return Phrase(words);
  }
  for (std::string_view p : {"xdm", "wdm", "dm"}) {
    if (StartsWith(rest, p) && rest.size() > p.size() && std::isupper(static_cast<unsigned char>(rest[p.size()]))) {
      rest.remove_prefix(p.size());
      break;
    }
  }
  return Phrase(SplitWords(rest));
}

// The standard items of the file dialogs, by item id.
struct IdText {
  WORD id;
  std::u16string_view text;
};
constexpr IdText kFileDialogItems[] = {
    {1088, u""},  // the current folder, which the dialog writes
    {1089, u"Files of type:"},
    {1090, u"File name:"},
    {1091, u"Drives:"},
    {1037, u"Network..."},
    {5001, u"New"},
    {5002, u"Read"},
    {5003, u"Delete"},
};

// The closing buttons read by the last word of their names.
constexpr NameText kClosingWords[] = {{"OK", u"OK"},     {"CANCEL", u"Cancel"}, {"HELP", u"Help"},
                                      {"CLOSE", u"Close"}, {"YES", u"Yes"},       {"NO", u"No"}};

// The value-name row of the value a radio button stands for: its list's name number and its item id.
const char* RadioValueName(const ControlRecord& c) {
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      if (t->rows[i].nameNumber == c.nameNumber && t->rows[i].valueId == c.controlId) return t->rows[i].name;
    }
  }
  return nullptr;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::u16string TextOfName(std::string_view name) { return NameToText(name, false); }

std::u16string PageCaption(const PageRecord& page) { return TextOfName(page.name != nullptr ? page.name : ""); }

std::u16string ValueText(const char* name) { return NameToText(name != nullptr ? name : "", true); }

// The chapter lists draw number, page, kind, tray and print columns. Page 1044's list has its own
// label beside it, so the old heading above the titles stays wordless there.
constexpr ColumnTitles kColumnTitles[] = {
    {1042, 2813, 20742, {20743, 20744, 20745, 20747, 20748}, {20746, 0}},
    {1044, 2800, 0, {21461, 21462, 21463, 21465, 21466}, {21460, 21464}},
};

const ColumnTitles* FindColumnTitles(WORD pageId, WORD listId) {
  for (const ColumnTitles& t : kColumnTitles)
    if (t.pageId == pageId && t.listId == listId) return &t;
  return nullptr;
}

bool IsWordlessMark(WORD pageId, WORD controlId) {
  for (const ColumnTitles& t : kColumnTitles)
    if (t.pageId == pageId && controlId != 0 && (t.blanks[0] == controlId || t.blanks[1] == controlId)) return true;
  return false;
}

namespace {
// Statics whose names read as a hint or a line but that stand before a field with no label of its
// own: they label it (the job type's document edit and shared-data list).
bool LabelsAField(std::string_view name) {
  return name == "WXD_IDC_PRINTTYPE_STATIC_DOCUMENT_HELP" || name == "WXD_IDC_PRINTTYPE_STATIC_BORDER";
}

}  // namespace

bool IsHintText(const ControlRecord& c) {
  if (c.kind != 1 || c.setting != nullptr) return false;
  const NameEntry* entry = CfgFindNameEntryByNumber(c.nameNumber);
  std::string_view name = entry != nullptr && entry->name != nullptr ? entry->name : "";
  if (name.find("_STATIC_") == std::string_view::npos || LabelsAField(name)) return false;
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);  // HELP2
  return EndsWith(name, "_HELP");
}

bool IsSeparatorLine(const ControlRecord& c) {
  if (c.kind != 1 || c.setting != nullptr) return false;
  const NameEntry* entry = CfgFindNameEntryByNumber(c.nameNumber);
  const std::string_view name = entry != nullptr && entry->name != nullptr ? entry->name : "";
  if (LabelsAField(name)) return false;
  return EndsWith(name, "_SEPARATE_LINE") || EndsWith(name, "_STATIC_BORDER");
}

namespace {
std::u16string TextOfItem(const PageRecord& page, WORD index);

bool IsTrayInformationId(WORD controlId) {
  for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0; ++row)
    if (row->controlId == controlId) return true;
  return false;
}
}  // namespace

int TrayLabelRepeated(const PageRecord& page, WORD index) {
  const ControlRecord& c = page.controls[index];
  if (c.kind != 1 || c.setting != nullptr || IsTrayInformationId(c.controlId)) return -1;
  const std::u16string text = TextOfItem(page, index);
  if (text.empty()) return -1;
  for (WORD j = 0; j < page.controlCount; ++j) {
    const ControlRecord& tray = page.controls[j];
    if (tray.kind == 1 && IsTrayInformationId(tray.controlId) && TextOfItem(page, j) == text) return j;
  }
  return -1;
}

std::u16string ControlText(const PageRecord& page, WORD index) {
  return TrayLabelRepeated(page, index) >= 0 ? std::u16string() : TextOfItem(page, index);
}

namespace {
std::u16string TextOfItem(const PageRecord& page, WORD index) {
  const ControlRecord& c = page.controls[index];
  const NameEntry* entry = CfgFindNameEntryByNumber(c.nameNumber);
  const std::string_view name = entry != nullptr && entry->name != nullptr ? entry->name : "";
  if (StartsWith(name, "WXD_ITEM_") || page.kindBits >= 0x100) {  // the file dialogs
    for (const IdText& item : kFileDialogItems) {
      if (item.id == c.controlId) return std::u16string(item.text);
    }
  }
  if (c.controlId <= 9 && !StartsWith(name, "WXD_IDC_")) {
    for (const NameText& w : kClosingWords) {
      if (EndsWith(name, w.name) && (name.size() == w.name.size() || name[name.size() - w.name.size() - 1] == '_'))
        return std::u16string(w.text);
    }
  }
  if (IsSeparatorLine(c) || IsWordlessMark(page.pageId, c.controlId)) return u"";
  switch (c.kind) {
    case 1: {
      // A static bound to a setting shows the setting's value, and a status text is written by
      // its page: both start empty.
      if (c.setting != nullptr || (name.find("_STATUS_", 8) != std::string_view::npos && name.find("_STATIC_") == std::string_view::npos))
        return u"";
      for (const NameText& n : kNames) {
        if (n.name == name) return std::u16string(n.text);
      }
      std::u16string text = TextOfName(name);
      if (IsHintText(c)) return text;  // a line of its own under a field, not a label
      if (name.find("_STATIC_") != std::string_view::npos && !text.empty() && text.back() != u':' &&
          text.back() != u'.' && text.back() != u')')
        text.push_back(u':');
      return text;
    }
    case 21:
      for (const NameText& n : kNames) {
        if (n.name == name) return std::u16string(n.text);  // a text written by hand comes first
      }
      if (const size_t at = name.find("_BUTTON_"); at != std::string_view::npos) {
        // The button of a choice on the same page ("..._BUTTON_X" beside "..._CHOICE_X") sets
        // that choice up: it sits beside it and reads so.
        const std::string choice = "_CHOICE_" + std::string(name.substr(at + 8));
        for (WORD i = 0; i < page.controlCount; ++i) {
          const NameEntry* other = CfgFindNameEntryByNumber(page.controls[i].nameNumber);
          if (i == index || other == nullptr || other->name == nullptr) continue;
          std::string_view twin = other->name;
          while (!twin.empty() && twin.back() >= '0' && twin.back() <= '9') twin.remove_suffix(1);  // COVER2
          if (EndsWith(twin, choice)) return u"Settings...";
        }
      }
      return TextOfName(name);
    case 4:
    case 22:
    case 24:
      for (const NameText& n : kNames) {
        if (n.name == name) return std::u16string(n.text);
      }
      return TextOfName(name);
    case 41: {
      // A radio button stands for the value whose code is its item id.
      const char* value = RadioValueName(c);
      return value != nullptr ? NameToText(value, true) : u"";
    }
    default:
      return u"";  // lists, edits, spinners, scroll bars and pictures show values, not a text
  }
}
}  // namespace

}  // namespace uires

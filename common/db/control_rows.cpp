// Generated once from the page and name tables; maintained as source from here on.
//
// The control rows of every page, page after page in page order. How the rows were derived:
//
// 1. Rows and order. The UI names 557-1893 are walked in number order. A radio list
//    (WXD_RADIOLIST_n) gives one row per button, one for each value name of the group that
//    carries the list's name number; every other name gives one row. The rows are dealt to the
//    pages in page order, each page taking exactly its control count.
// 2. Element number: the row's name number; every button of a radio list carries the list's.
// 3. Linked setting: the setting the UI name table gives for the name, nothing else (the two status
//    texts of page 1003 take the paper size 8 and the output size 46 there, our own rows). Controls
//    that are bound to another setting at run time are rebound by their feature module.
// 4. Control id, first source that applies: a radio button takes the value id of its value
//    name; a name ending in _OK, _CANCEL, _YES, _NO, _CLOSE or _HELP takes 1, 2, 6, 7, 8 or 9;
//    WXD_ITEM_dddd and WXD_ITEM_ddddk take the four digits dddd (the standard controls of the
//    old-style file dialogs; the fifth digit only tells repeated names apart); an id the
//    driver's design fixes for the control, by name or by page and role; otherwise
//    20000 + element number, an id of our own that no designed id can equal.
// 5. Kind: the kind the design fixes (among them the owner-drawn lists 2384 and 2385, kind 47, and
//    the picture lists of page 1003, the N-up layout 2085 and the duplex binding 2087, kind 47:
//    their values are pictures, and the orientation refresh and the picture-row table name them);
//    the four summary edits are multi-line edits (61); the paper-source list view 2166 takes
//    kControlKindListView (120), a kind of ours that the engine's kind table has no row for. Any
//    other row takes its kind from the first type word among the words of its name after
//    WXD_IDC_, where the leading word is no type word when it repeats the page's own name word
//    (the word after WXD_IDD_, or after WXD_IDD_DIALOG_: EDIT on page 1003) or when another type
//    word follows it (WXD_IDC_EDIT_BUTTON_ICMMODE_ADD is a button): STATIC 1; GROUP 4; BMP,
//    SAMPLE, PREVIEW, ILLUSTRATION 2; BUTTON 21; CHOICE or COMMBO 22 when the setting has only
//    the values 0 and 1, is a bit item, is absent or is a one-byte on/off switch without a value
//    list (the N-up border line 93, print preview 601, image overlay 1159, the user-code switches
//    10001 and 10002), else 48; EDIT 63 for a numeric setting,
//    else 61; SPIN 23; SCROLLBAR 84 for the six colour sliders of page 1038, else 82; ICONLIST
//    50; LIST, SELECT, ADDRESSLIST 47; WXD_IDC_HIDDEN_FUNC 49. A name left without a type word
//    (WXD_IDC_EDIT_STATUS_PAPERSIZE) is a static text, 1, a kind of ours. A name ending in
//    _PREVIEW is a picture, 2, whatever word comes before (the copy-guard dialog's page
//    previews, which its painter draws the pattern over). Radio buttons are 41,
//    closing buttons 1, and the file-dialog standard controls take the kind of their standard
//    class (edit 61, list box 42, combo 43, button 21, static 1).
// 6. Extra blocks: only those the design describes (control_blocks.cpp).
// 7. Flags: 0x80000000 on the rows whose setting is a length shown in display units (96-99,
//    340, 341, 916, 917).
// 8. Lock setting and lock message 10204: on rows that are not static texts and not on page 4031,
//    when their setting is one a lock covers (13, 54, 56, 91, 92, 58, 94, 209, 152, 38, 39, 15).
// 9. Partner: a spinner's partner is the edit with the same suffix on its page; a preset icon
//    list's partner is the basic page's preview (2039), which paints each tile's picture; the command of
//    the custom-size orientation radios is 205. Help, tip and restriction message ids are 0,
//    except a restriction string of our own on the three restricted-entry combos of page 1001.
//
// The trailing comment of a row says "ours" for every field that a rule gave rather than the
// design (an id of our own, a kind from the name table above, our restriction string).
#include "db/control_rows.h"
#include "db/packed_rows.h"
#include "db/setting_item_table.h"

namespace {
constexpr WORD kOurRestriction = 65000;  // ours: a placeholder string so that refusals can be reached

// Only the packed form below is kept in the library: the linked setting becomes a row index, the
// extra block an index into a short list of blocks.
// {name number, id, kind, alias, help, tip, restriction, partner, command, reserved, model node,
//  setting, previous procedure, extra block, flags, state, reserved, window, run-time flags,
//  lock message, lock setting}
//
// The linked setting and the extra block are told apart from nullptr by how they were written
// rather than by comparing an address with null (not a constant expression in every build); the
// run-time pointers can only be written as nullptr.
struct SettingRef {
  WORD row = 0;  // 1 + row of the item table, 0 = none
  constexpr SettingRef(std::nullptr_t) {}
  constexpr SettingRef(const cfgdb::SettingItemRow* item) : row(cfgpack::Fit<WORD>(item - cfgdb::kSettingItems + 1)) {}
};
struct BlockRef {
  const void* block = nullptr;
  bool present = false;
  constexpr BlockRef(std::nullptr_t) {}
  constexpr BlockRef(const void* written) : block(written), present(true) {}
};
struct ControlRow {
  WORD nameNumber, controlId, kind, aliasId, helpId, tipTextId, restrictionMessageId;
  SHORT partner, command;
  WORD reserved;
  std::nullptr_t modelNode;
  SettingRef setting;
  std::nullptr_t previousProc;
  BlockRef extraBlock;
  DWORD behaviourFlags;
  WORD state, reserved2;
  std::nullptr_t window;
  DWORD runtimeFlags;
  WORD lockMessageId, lockSettingId;
};

struct Source {
  static consteval auto Rows() {
    return std::to_array<ControlRow>({
    // page 1001 WXD_IDD_PRESET: 42 controls
    {557, 2001, 50, 0, 0, 0, 0, 2039, 0, 0, nullptr, &cfgdb::kSettingItems[36], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_ICONLIST; ours: partner
    {558, 20558, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_GROUP_COPIES; ours: id, kind
    {559, 2003, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_CHANGE
    {560, 20560, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_MEDIATYPE; ours: id, kind
    {561, 20561, 48, 0, 0, 0, kOurRestriction, 0, 0, 0, nullptr, &cfgdb::kSettingItems[53], nullptr, &kRestrictedEntries.type, 0x0, 0, 0, nullptr, 0, 10204, 10420},  // WXD_IDC_PRESET_CHOICE_MEDIATYPE; ours: id, kind, restriction
    {562, 20562, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_SOURCETRAY; ours: id, kind
    {563, 2007, 48, 0, 0, 0, kOurRestriction, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, &kRestrictedEntries.type, 0x0, 0, 0, nullptr, 0, 10204, 10419},  // WXD_IDC_PRESET_CHOICE_SOURCETRAY; ours: kind, restriction
    {564, 20564, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_OUTPUT; ours: id, kind
    {565, 2011, 48, 0, 0, 0, kOurRestriction, 0, 0, 0, nullptr, &cfgdb::kSettingItems[52], nullptr, &kRestrictedEntries.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_CHOICE_OUTPUT; ours: kind, restriction
    {566, 20566, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_INIT; ours: id, kind
    {567, 3010, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_UTILITY
    {568, 20568, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_VERSION; ours: id, kind
    {569, 20569, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_PAPERSIZE; ours: id, kind
    {570, 2017, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[7], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_CHOICE_PAPERSIZE; ours: kind
    {571, 20571, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_SCALE; ours: id, kind
    {572, 20572, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_EDIT_SCALE; ours: id, kind
    {573, 20573, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_PRINTSIZE; ours: id, kind
    {574, 2023, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[45], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_CHOICE_PRINTSIZE; ours: kind
    {575, 20575, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_GROUP_ORIENTATION; ours: id, kind
    {576, 2026, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[6], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_1 IDC_PRESET_RADIO_PORTRAIT
    {576, 2027, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[6], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_1 IDC_PRESET_RADIO_LANDSCAPE
    {577, 20577, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BMP_ORIENTATION; ours: id, kind
    {578, 20578, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_COPIES; ours: id, kind
    {579, 20579, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[11], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_EDIT_COPIES; ours: id, kind
    {580, 20580, 23, 0, 0, 0, 0, 20579, 0, 0, nullptr, &cfgdb::kSettingItems[11], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_SPIN_COPIES; ours: id, kind
    {581, 20581, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_PRINTTYPE; ours: id, kind
    {582, 2032, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[208], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10424},  // WXD_IDC_PRESET_CHOICE_PRINTTYPE; ours: kind
    {583, 20583, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_PRINTTYPE; ours: id, kind
    {584, 2034, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_DEFAULT
    {585, 20585, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_COLOR; ours: id, kind
    {586, 20586, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[14], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10426},  // WXD_IDC_PRESET_CHOICE_COLOR; ours: id, kind
    {587, 20587, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_SCALE_V; ours: id, kind
    {588, 20588, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[89], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_EDIT_SCALE_V; ours: id, kind
    {589, 20589, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_SCALE_H; ours: id, kind
    {590, 20590, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_EDIT_SCALE_H; ours: id, kind
    {591, 20591, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_STATIC_PRESETNAME; ours: id, kind
    {592, 2408, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_EDIT_PRESETNAME; ours: kind
    {593, 2002, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BUTTON_MAINTENANCE
    {594, 20594, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BMP_COLOR; ours: id, kind
    {595, 20595, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BMP_PAPERSIZE; ours: id, kind
    {596, 20596, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BMP_PRINTSIZE; ours: id, kind
    {597, 20597, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_BMP_ARROW_SCALE; ours: id, kind
    // page 1002 WXD_IDD_BASIC: 54 controls
    {598, 2036, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[36], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_PRESETNAME
    {599, 2037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_MAINTENANCE
    {600, 2038, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_PRESETSAVE; ours: kind
    {601, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, kStampPreviewBlock, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW
    {602, 20602, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PRINT_TYPE; ours: id, kind
    {603, 2041, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[208], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10424},  // WXD_IDC_BASIC_CHOICE_PRINT_TYPE; ours: kind
    {604, 20604, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_PRINT_TYPE; ours: id, kind
    {605, 20605, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_COLOR; ours: id, kind
    {606, 20606, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[14], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10426},  // WXD_IDC_BASIC_CHOICE_COLOR; ours: id, kind
    {607, 20607, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_COLOR; ours: id, kind
    {608, 20608, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PAPERSIZE; ours: id, kind
    {609, 2017, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[7], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRESET_CHOICE_PAPERSIZE2; ours: kind
    {610, 20610, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_PAPERSIZE; ours: id, kind
    {611, 20611, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_ARROW_SCALE; ours: id, kind
    {612, 20612, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_SCALE; ours: id, kind
    {613, 20613, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_EDIT_SCALE; ours: id, kind
    {614, 20614, 23, 0, 0, 0, 0, 20613, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_SPIN_SCALE; ours: id, kind
    {615, 20615, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PRINTSIZE; ours: id, kind
    {616, 2053, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[45], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_PRINTSIZE; ours: kind
    {617, 20617, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_PRINTSIZE; ours: id, kind
    {618, 20618, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[54], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_SCALE; ours: id, kind
    {619, 20619, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[86], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_SCALE_TYPE; ours: id, kind
    {620, 2067, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1543], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_PRINTER
    {621, 20621, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_EXTENSIONS; ours: id, kind
    {622, 20622, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_EXTENSIONS; ours: id, kind
    {623, 20623, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[64], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_COVER; ours: id, kind
    {624, 20624, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_COVER; ours: id, kind
    {625, 20625, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[63], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_MARKPAPER; ours: id, kind
    {626, 20626, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_MARKPAPER; ours: id, kind
    {627, 20627, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_VERSION; ours: id, kind
    {628, 20628, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_GROUP_ORIENTATION; ours: id, kind
    {629, 2026, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[6], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_2 IDC_PRESET_RADIO_PORTRAIT
    {629, 2027, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[6], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_2 IDC_PRESET_RADIO_LANDSCAPE
    {630, 20630, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_GROUP_COPIES; ours: id, kind
    {631, 20631, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_ORIENTATION; ours: id, kind
    {632, 20632, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_COPIES; ours: id, kind
    {633, 20633, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[11], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_EDIT_COPIES; ours: id, kind
    {634, 20634, 23, 0, 0, 0, 0, 20633, 0, 0, nullptr, &cfgdb::kSettingItems[11], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_SPIN_COPIES; ours: id, kind
    {635, 20635, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[87], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_CENTERING; ours: id, kind
    {636, 20636, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_MEDIATYPE; ours: id, kind
    {637, 2064, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[53], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10420},  // WXD_IDC_BASIC_CHOICE_MEDIATYPE; ours: kind
    {638, 20638, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_SOURCETRAY; ours: id, kind
    {639, 2007, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10419},  // WXD_IDC_PRESET_CHOICE_SOURCETRAY2; ours: kind
    {640, 20640, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_OUTPUT; ours: id, kind
    {641, 2066, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[52], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_OUTPUT; ours: kind
    {642, 20642, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BUTTON_DEFAULT; ours: id, kind
    {643, 20643, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_INPUT; ours: id, kind
    {644, 20644, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_BMP_OUTPUT; ours: id, kind
    {645, 20645, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_SCALE_V; ours: id, kind
    {646, 20646, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_SCALE_H; ours: id, kind
    {647, 20647, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[89], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_EDIT_SCALE_V; ours: id, kind
    {648, 20648, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_EDIT_SCALE_H; ours: id, kind
    {649, 2388, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[924], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_EDIT_NAME
    {650, 20650, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PRESETNAME; ours: id, kind
    // page 1003 WXD_IDD_EDIT: 45 controls
    {651, 2078, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[36], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_CHOICE_PRESETNAME
    {652, 2079, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_MAINTENANCE
    {653, 2080, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_PRESETSAVE; ours: kind
    {654, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW2
    {655, 2093, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_DEFAULT
    {656, 20656, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_MARGIN_POSITION; ours: id, kind
    {657, 20657, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[95], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_EDIT_MARGIN; ours: id, kind
    {658, 20658, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_SHIFT_Y; ours: id, kind
    {659, 20659, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[96], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_EDIT_SHIFT_Y; ours: id, kind, setting
    {660, 20660, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_NUP_TERM; ours: id, kind
    {661, 20661, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_DUPLEX_TERM; ours: id, kind
    {662, 20662, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[66], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_MARGIN; ours: id, kind
    {663, 20663, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_MARGIN_FACE; ours: id, kind
    {664, 20664, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[97], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_EDIT_MARGIN_FACE; ours: id, kind
    {665, 20665, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_MARGIN_BACK; ours: id, kind
    {666, 20666, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[98], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_EDIT_MARGIN_BACK; ours: id, kind
    {667, 20667, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_BUTTON_MARGIN; ours: id, kind
    {668, 20668, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_PAPERSIZE; ours: id, kind
    {669, 20669, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[7], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATUS_PAPERSIZE; ours: id, kind, setting
    {670, 20670, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BMP_ARROW_SCALE; ours: id, kind
    {671, 20671, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_PRINTSIZE; ours: id, kind
    {672, 20672, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[45], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATUS_PRINTSIZE; ours: id, kind, setting
    {673, 20673, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[55], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10421},  // WXD_IDC_EDIT_CHOICE_NUP; ours: id, kind
    {674, 20674, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_CHOICE_REPEAT; ours: id, kind
    {675, 20675, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[953], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_NUP; ours: id, kind
    {676, 2083, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[90], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10421},  // WXD_IDC_EDIT_CHOICE_NUP_KIND; ours: kind
    {677, 20677, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[92], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_CHOICE_NUP_LINE; ours: id, kind
    {678, 2085, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[91], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10421},  // WXD_IDC_EDIT_CHOICE_NUP_TYPE
    {679, 20679, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[91], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10421},  // WXD_IDC_EDIT_CHOICE_NUP_TYPE_LAND; ours: id, kind
    {680, 20680, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[57], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10423},  // WXD_IDC_EDIT_CHOICE_DUPLEX; ours: id, kind
    {681, 20681, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[954], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_DUPLEX; ours: id, kind
    {682, 2087, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[93], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10423},  // WXD_IDC_EDIT_CHOICE_DUPLEX_TYPE
    {683, 20683, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[93], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10423},  // WXD_IDC_EDIT_CHOICE_DUPLEX_TYPE_LAND; ours: id, kind
    {684, 2088, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[59], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_CHOICE_STAMP
    {685, 2089, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[117], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_CHOICE_STAMP_TYPE
    {686, 2090, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_STAMP
    {687, 2406, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_STAMP_DEL
    {688, 2407, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_OVERLAY
    {689, 2091, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_CHARSTAMP
    {690, 2092, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_IMAGESTAMP
    {691, 2974, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BMP_ILLEGALCOPY_PROTECT; ours: kind
    {692, 2928, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[78], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_CHOICE_ILLEGALCOPY_PROTECT; ours: kind
    {693, 2929, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_ILLEGALCOPY_PROTECT; ours: kind
    {694, 2389, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[924], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_EDIT_NAME
    {695, 20695, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_STATIC_PRESETNAME; ours: id, kind
    // page 1004 WXD_IDD_FINISH: 30 controls
    {696, 2095, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[36], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_PRESETNAME
    {697, 2096, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_BUTTON_MAINTENANCE
    {698, 2097, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_BUTTON_PRESETSAVE; ours: kind
    {699, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW3
    {700, 2107, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_BUTTON_DEFAULT; ours: kind
    {701, 20701, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_STAPLE_TERM; ours: id, kind
    {702, 20702, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_PUNCH_TERM; ours: id, kind
    {703, 20703, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_Z_FOLD_TERM; ours: id, kind
    {704, 20704, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[60], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_SORT; ours: id, kind
    {705, 20705, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[387], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_SEPARATIONSHEET; ours: id, kind, setting
    {706, 20706, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_SEPARATIONSHEETCYCLE; ours: id, kind
    {707, 20707, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[410], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_EDIT_SEPARATIONSHEETCYCLE; ours: id, kind, setting
    {708, 20708, 23, 0, 0, 0, 0, 20707, 0, 0, nullptr, &cfgdb::kSettingItems[410], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_SPIN_SEPARATIONSHEETCYCLE; ours: id, kind, setting
    {709, 20709, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[62], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_STAPLE; ours: id, kind
    {710, 20710, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[956], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_STAPLE; ours: id, kind
    {711, 2100, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[120], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_STAPLE_TYPE
    {712, 20712, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[120], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_STAPLE_TYPE_LAND; ours: id, kind
    {713, 20713, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[61], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_PUNCH; ours: id, kind
    {714, 20714, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[955], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_PUNCH; ours: id, kind
    {715, 2102, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[119], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_PUNCH_TYPE
    {716, 20716, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[119], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_PUNCH_TYPE_LAND; ours: id, kind
    {717, 20717, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[77], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_Z_FOLD; ours: id, kind
    {718, 20718, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1096], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_Z_FOLD; ours: id, kind
    {719, 2895, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[510], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_Z_FOLD_TYPE
    {720, 20720, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_SEPARATE_LINE; ours: id, kind
    {721, 20721, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[70], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_PRINTERSTAMP; ours: id, kind, setting
    {722, 20722, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[542], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_CHOICE_FOLDING; ours: id, kind, setting
    {723, 20723, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_BUTTON_FOLDING; ours: id, kind
    {724, 2390, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[924], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_EDIT_NAME
    {725, 20725, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FINISH_STATIC_PRESETNAME; ours: id, kind
    // page 1042 WXD_IDD_CVRMARK: 26 controls
    {726, 20726, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_PRESETNAME; ours: id, kind
    {727, 2713, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[36], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_CHOICE_PRESETNAME
    {728, 2733, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[924], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_EDIT_NAME
    {729, 2714, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_MAINTENANCE
    {730, 2715, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_PRESETSAVE; ours: kind
    {731, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW9
    {732, 2071, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[64], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_COVER2; ours: kind
    {733, 20733, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_COVER; ours: id, kind
    {734, 20734, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[65], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_CHOICE_BACKCOVER; ours: id, kind
    {735, 20735, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_BACKCOVER; ours: id, kind
    {736, 20736, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[69], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_CHOICE_REVERSECOVER; ours: id, kind
    {737, 20737, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_REVERSECOVER; ours: id, kind
    {738, 2726, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[68], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_CHOICE_CHAPTER
    {739, 20739, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_CHAPTER; ours: id, kind
    {740, 2073, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[63], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_CHOICE_MARKPAPER2; ours: kind
    {741, 20741, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_MARKPAPER; ours: id, kind
    {742, 20742, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_STATUS; ours: id, kind
    {743, 20743, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_NUMBER; ours: id, kind
    {744, 20744, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_PAGE; ours: id, kind
    {745, 20745, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_KIND; ours: id, kind
    {746, 20746, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_COLON; ours: id, kind
    {747, 20747, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_TRAY; ours: id, kind
    {748, 20748, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_STATIC_PRINT; ours: id, kind
    {749, 2813, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_CHOICE_CHAPTERLIST
    {750, 20750, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BMP_TRAY; ours: id, kind
    {751, 20751, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CVRMARK_BUTTON_DEFAULT; ours: id, kind
    // page 1005 WXD_IDD_OTHERS: 20 controls
    {752, 2109, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[36], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_PRESETNAME
    {753, 2114, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_BUTTON_MAINTENANCE
    {754, 2115, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_BUTTON_PRESETSAVE; ours: kind
    {755, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW4
    {756, 20756, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_BUTTON_DEFAULT; ours: id, kind
    {757, 20757, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[196], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_INDEX_ROTATION; ours: id, kind
    {758, 20758, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[194], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_INDEX; ours: id, kind
    {759, 20759, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[182], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_DIRECTION; ours: id, kind
    {760, 20760, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[183], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_ORDER; ours: id, kind
    {761, 20761, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[191], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_APPLICATIONSORT; ours: id, kind
    {762, 20762, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[190], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_JAMBACKUPOFF; ours: id, kind, setting
    {763, 20763, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[197], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_FACE_UP; ours: id, kind, setting
    {764, 2478, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[192], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_EMFSPOOL; ours: kind
    {765, 20765, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[186], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_REVERSAL; ours: id, kind
    {766, 20766, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[388], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_SPACE; ours: id, kind
    {767, 20767, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_BUTTON_SAVE_RESTORE; ours: id, kind
    {768, 20768, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_STATIC_EMULATION; ours: id, kind
    {769, 20769, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[200], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_CHOICE_EMULATION; ours: id, kind
    {770, 2391, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[924], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_EDIT_NAME
    {771, 20771, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_STATIC_PRESETNAME; ours: id, kind
    // page 1006 WXD_IDD_PRINTQUALITY: 39 controls
    {772, 20772, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_GROUP_PRINTMODE; ours: id, kind
    {773, 20773, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_STANDARD; ours: id, kind
    {774, 20774, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_PHOTO; ours: id, kind
    {775, 20775, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_TONERSAVE; ours: id, kind
    {776, 20776, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_DTP; ours: id, kind
    {777, 20777, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_CAD; ours: id, kind
    {778, 20778, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_POP; ours: id, kind
    {779, 2122, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_STANDARD
    {779, 2126, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_PHOTO
    {779, 2977, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_PHOTO_SP
    {779, 2481, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_TONERSAVE
    {779, 2127, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_DTP
    {779, 2128, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_CAD
    {779, 2565, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_SPEED
    {779, 2883, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[176], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_3 IDC_PRINTQUALITY_RADIO_TWOCOLOR
    {780, 20780, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_GROUP_PRINT_BALANCE; ours: id, kind
    {781, 20781, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_PRINT_BALANCE; ours: id, kind
    {782, 20782, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_STATIC_MEDIATYPE; ours: id, kind
    {783, 20783, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_STATIC_MEDIATYPE_TYPE; ours: id, kind
    {784, 3169, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_33 IDC_PRINTQUALITY_RADIO_PRINT_BALANCE_FINE
    {784, 3170, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_33 IDC_PRINTQUALITY_RADIO_PRINT_BALANCE_NORMAL
    {784, 3171, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_33 IDC_PRINTQUALITY_RADIO_PRINT_BALANCE_FAST
    {785, 20785, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_HELP; ours: id, kind
    {786, 20786, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_HELP_PRINT_BALANCE; ours: id, kind
    {787, 20787, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_GROUP_BALANCE; ours: id, kind
    {788, 2131, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[177], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_4 IDC_PRINTQUALITY_RADIO_FINE
    {788, 2132, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[177], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_4 IDC_PRINTQUALITY_RADIO_FAST
    {788, 3197, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[177], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_4 IDC_PRINTQUALITY_RADIO_HIGH_SPEED
    {789, 20789, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[67], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_TONERSAVE_MODE; ours: id, kind
    {790, 20790, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_INKSAVE_MODE; ours: id, kind
    {791, 20791, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_STATIC_DENSITY; ours: id, kind
    {792, 20792, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_DENSITY; ours: id, kind
    {793, 2133, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[175], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_USER
    {794, 2136, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BUTTON_USER
    {795, 20795, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BUTTON_DEFAULT; ours: id, kind
    {796, 20796, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BMP_SPEED; ours: id, kind
    {797, 2134, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[178], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_USER_TYPE
    {798, 20798, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_BUTTON_STATUS; ours: id, kind
    {799, 20799, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[199], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_TONERSAVE; ours: id, kind
    // page 1010 WXD_IDD_DIALOG_INIT: 49 controls
    {800, 20800, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_PRINTAREA; ours: id, kind
    {801, 20801, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_GROUP_SHOWTYPE; ours: id, kind
    {802, 2152, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[172], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_CHOICE_PRINTAREA; ours: kind
    {803, 20803, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[393], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_CHOICE_NEAR_STANDARD_SIZE; ours: id, kind, setting
    {804, 2570, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_USERCODE; ours: kind
    {805, 20805, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_AUTHENTICATION; ours: id, kind
    {806, 20806, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_ROTATION; ours: id, kind
    {807, 20807, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_COMMAND; ours: id, kind
    {808, 20808, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_SORT; ours: id, kind
    {809, 20809, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_PRINTPOST; ours: id, kind
    {810, 20810, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_MULTITRAY_ORIENTATION; ours: id, kind
    {811, 20811, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_PAPER_POS; ours: id, kind
    {812, 20812, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BMP_A4FIT; ours: id, kind
    {813, 2877, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_CHOICE_A4FIT; ours: kind
    {814, 20814, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_ACTION; ours: id, kind
    {815, 20815, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_FREESIZE; ours: id, kind
    {816, 2159, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_GROUP_OPTION; ours: kind
    {817, 20817, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BMP_PRINTER; ours: id, kind
    {818, 20818, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BMP_EXTENSIONS; ours: id, kind
    {819, 20819, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_EXTENSIONS; ours: id, kind
    {820, 2160, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_OPTION; ours: kind
    {821, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_INIT_OK
    {822, 20822, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_MIDFILES; ours: id, kind
    {823, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_INIT_CANCEL
    {824, 20824, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BUTTON_DEFAULT; ours: id, kind
    {825, 20825, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_RAMTYPE; ours: id, kind
    {826, 20826, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_TOTALRAM; ours: id, kind
    {827, 20827, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_OPTIONRAM; ours: id, kind
    {828, 20828, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_OPTIONRAM_TYPE; ours: id, kind
    {829, 20829, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_OPTIONRAM_SUB; ours: id, kind
    {830, 2538, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_TRAY4; ours: kind
    {831, 2539, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_LCTTRAY; ours: kind
    {832, 2540, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_MANUALTRAY; ours: kind
    {833, 20833, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BMP_SHOWTYPE_PRESET; ours: id, kind
    {834, 20834, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_BMP_SHOWTYPE_TAB; ours: id, kind
    {835, 2514, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[35], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_12 IDC_INIT_RADIO_SHOWTYPE_PRESET
    {835, 2515, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[35], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_12 IDC_INIT_RADIO_SHOWTYPE_TAB
    {836, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_INIT_HELP
    {837, 2112, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OTHERS_BUTTON_VERSION; ours: kind
    {838, 2410, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_TRAY1; ours: kind
    {839, 2411, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_MULTITRAY; ours: kind
    {840, 2770, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_TRAY5; ours: kind
    {841, 20841, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_NTRAY5; ours: id, kind
    {842, 2412, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_TRAY2; ours: kind
    {843, 2413, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_TRAY3; ours: kind
    {844, 20844, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_USERID; ours: id, kind
    {845, 2241, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[201], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_USERID; ours: kind
    {846, 20846, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[201], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_USERID_PROOF; ours: id, kind, setting
    {847, 20847, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INIT_STATIC_BORDER; ours: id, kind
    // page 1011 WXD_IDD_DIALOG_OPTION: 27 controls
    {848, 20848, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BMP_PRINTER; ours: id, kind
    {849, 20849, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BMP_EXTENSIONS; ours: id, kind
    {850, 20850, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BUTTON_EXTENSIONS; ours: id, kind
    {851, 20851, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_OPTION; ours: id, kind
    {852, 2164, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1545], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_CHOICE_OPTION
    {853, 20853, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_TOTALRAM; ours: id, kind
    {854, 20854, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1568], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_CHOICE_TOTALRAM; ours: id, kind
    {855, 20855, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_OPTIONRAM; ours: id, kind
    {856, 20856, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_OPTIONRAM_TYPE; ours: id, kind
    {857, 20857, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_OPTIONRAM_SUB; ours: id, kind
    {858, 20858, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_SOURCE; ours: id, kind
    {859, 2166, kControlKindListView, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1546], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_CHOICE_SOURCE; ours: kind (list view)
    {860, 20860, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_PAPERSIZE; ours: id, kind
    {861, 2168, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1547], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_CHOICE_PAPERSIZE
    {862, 20862, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_STATIC_PAPERMEDIA; ours: id, kind
    {863, 2170, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1548], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_CHOICE_PAPERMEDIA
    {864, 20864, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_GROUP_ORIENTATION; ours: id, kind
    {865, 20865, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BMP_PORTLAIT; ours: id, kind
    {866, 2173, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1549], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_5 IDC_OPTION_RADIO_PORTRAIT
    {866, 2175, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1549], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_5 IDC_OPTION_RADIO_LANDSCAPE
    {867, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_OPTION_OK
    {868, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_OPTION_CANCEL
    {869, 20869, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BMP_LANDSCAPE; ours: id, kind
    {870, 2176, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BUTTON_DEFAULT
    {871, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_OPTION_HELP
    {872, 20872, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_BUTTON_VERSION; ours: id, kind
    {873, 2551, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1552], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OPTION_CHOICE_TRAYLOCK
    // page 1009 WXD_IDD_TTF: 10 controls
    {874, 20874, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_STATIC_LIST; ours: id, kind
    {875, 20875, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_STATIC_DEVICE; ours: id, kind
    {876, 2383, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_SELECT_TTF; ours: kind
    {877, 2385, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_CHOICE_TTF
    {878, 20878, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_STATIC_TTF; ours: id, kind
    {879, 2384, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_CHOICE_DEVICEFONT
    {880, 2386, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_BUTTON_DEFAULT; ours: kind
    {881, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_TTF_OK
    {882, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_TTF_CANCEL
    {883, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_TTF_HELP
    // page 1008 WXD_IDD_USER_CODE: 5 controls
    {884, 20884, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1557], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_CHOICE_SERVER; ours: id, kind
    {885, 20885, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1558], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_CHOICE_USERCODE; ours: id, kind
    {886, 20886, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_STATIC_USERCODE; ours: id, kind
    {887, 20887, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[202], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_EDIT_USERCODE; ours: id, kind
    {888, 20888, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_BUTTON_CHANGE; ours: id, kind
    // page 1015 WXD_IDD_DIALOG_PRINTPOST: 23 controls
    {889, 20889, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_BMP_PRINTER; ours: id, kind
    {890, 20890, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY1; ours: id, kind
    {891, 2193, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1452], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME1; ours: kind
    {892, 20892, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY2; ours: id, kind
    {893, 2195, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1453], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME2; ours: kind
    {894, 20894, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY3; ours: id, kind
    {895, 2197, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1454], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME3; ours: kind
    {896, 20896, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY4; ours: id, kind
    {897, 2199, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1455], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME4; ours: kind
    {898, 20898, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY5; ours: id, kind
    {899, 2201, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1456], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME5; ours: kind
    {900, 20900, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY6; ours: id, kind
    {901, 2203, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1457], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME6; ours: kind
    {902, 20902, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY7; ours: id, kind
    {903, 2205, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1458], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME7; ours: kind
    {904, 20904, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY8; ours: id, kind
    {905, 2207, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1459], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME8; ours: kind
    {906, 20906, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_STATIC_TRAY9; ours: id, kind
    {907, 2209, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1460], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_EDIT_TRAYNAME9; ours: kind
    {908, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PRINTPOST_OK
    {909, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PRINTPOST_CANCEL
    {910, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PRINTPOST_HELP
    {911, 20911, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTPOST_BUTTON_DEFAULT; ours: id, kind
    // page 1007 WXD_IDD_MAINTENANCE: 14 controls
    {912, 2139, 50, 0, 0, 0, 0, 2039, 0, 0, nullptr, &cfgdb::kSettingItems[1544], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_ICONLIST; ours: partner
    {913, 20913, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_STATIC_STATUS; ours: id, kind
    {914, 2141, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_BUTTON_REFRESH
    {915, 2140, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_BUTTON_PRESET_DELETE
    {916, 2705, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_BUTTON_PRESET_SAVE
    {917, 20917, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_STATIC_PRESETNAME; ours: id, kind
    {918, 2145, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[924], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_EDIT_PRESETNAME
    {919, 2142, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_BUTTON_PRESET_LOAD
    {920, 8, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_MAINTENANCE_CLOSE
    {921, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_MAINTENANCE_HELP
    {922, 2143, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_BUTTON_MOVEBACK
    {923, 2144, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_BUTTON_MOVENEXT
    {924, 2148, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kSummary_maint.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_STATUS
    {925, 2146, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[925], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MAINTENANCE_EDIT_HELP
    // page 1012 WXD_IDD_DIALOG_ROTATION: 8 controls
    {926, 20926, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION_STATIC_PORTRAIT; ours: id, kind
    {927, 20927, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION_STATIC_LANDSCAPE; ours: id, kind
    {928, 20928, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION_BMP_ILLUSTRATION1; ours: id, kind
    {929, 20929, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION_BMP_ILLUSTRATION2; ours: id, kind
    {930, 20930, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION_CHOICE_DIRECTION; ours: id, kind
    {931, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION_OK
    {932, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION_CANCEL
    {933, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION_HELP
    // page 1013 WXD_IDD_DIALOG_UNIT: 6 controls
    {934, 20934, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UNIT_GROUP_UNIT; ours: id, kind
    {935, 2182, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[170], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_6 IDC_UNIT_RADIO_MM
    {935, 2183, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[170], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_6 IDC_UNIT_RADIO_INCH
    {936, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_UNIT_OK
    {937, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_UNIT_CANCEL
    {938, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_UNIT_HELP
    // page 1014 WXD_IDD_DIALOG_SORT: 11 controls
    {939, 20939, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SORT_GROUP_SORT; ours: id, kind
    {940, 2184, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[118], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_7 IDC_SORT_RADIO_STANDARD
    {940, 2186, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[118], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_7 IDC_SORT_RADIO_ROTATION
    {940, 2185, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[118], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_7 IDC_SORT_RADIO_SHIFT
    {941, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SORT_OK
    {942, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SORT_CANCEL
    {943, 20943, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SORT_BMP_STANDARD; ours: id, kind
    {944, 20944, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SORT_BMP_ROTATION; ours: id, kind
    {945, 20945, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SORT_BMP_SHIFT; ours: id, kind
    {946, 20946, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SORT_BUTTON_DEFAULT; ours: id, kind
    {947, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SORT_HELP
    // page 1016 WXD_IDD_DIALOG_ACTION: 14 controls
    {948, 20948, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[214], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_MERGE; ours: id, kind
    {949, 20949, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[211], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_PROOF; ours: id, kind
    {950, 20950, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[212], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_STORED; ours: id, kind
    {951, 20951, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_STORE_FILE; ours: id, kind
    {952, 20952, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[216], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_OVERLAY; ours: id, kind
    {953, 20953, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[217], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_HOLD; ours: id, kind
    {954, 20954, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[218], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_SAVE; ours: id, kind
    {955, 20955, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[219], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_PRINT_AND_SAVE; ours: id, kind
    {956, 20956, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[215], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_REMOTE; ours: id, kind
    {957, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ACTION_OK
    {958, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ACTION_CANCEL
    {959, 20959, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_BUTTON_DEFAULT; ours: id, kind
    {960, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ACTION_HELP
    {961, 20961, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[210], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ACTION_CHOICE_SECURITY; ours: id, kind
    // page 1017 WXD_IDD_DIALOG_FREESIZE: 40 controls
    {962, 20962, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_SOURCETRAY; ours: id, kind
    {963, 2217, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[917], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_CHOICE_SOURCETRAY
    {964, 20964, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_GROUP_ORIENTATION; ours: id, kind
    {965, 20965, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BMP_PORTLAIT; ours: id, kind
    {966, 20966, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BMP_LANDSCAPE; ours: id, kind
    {967, 20967, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BMP_PORTRAIT_ROLL1; ours: id, kind
    {968, 20968, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BMP_LANDSCAPE_ROLL1; ours: id, kind
    {969, 20969, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BMP_LANDSCAPE_ROLL2; ours: id, kind
    {970, 20970, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BMP_PORTRAIT_ROLL2; ours: id, kind
    {971, 2679, 41, 0, 0, 0, 0, 0, 205, 0, nullptr, &cfgdb::kSettingItems[918], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_18 IDC_FREESIZE_RADIO_PORTRAIT
    {971, 2680, 41, 0, 0, 0, 0, 0, 205, 0, nullptr, &cfgdb::kSettingItems[918], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_18 IDC_FREESIZE_RADIO_LANDSCAPE
    {972, 3069, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_26 IDC_FREESIZE_RADIO_PORTRAIT_ROLL1
    {972, 3070, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_26 IDC_FREESIZE_RADIO_LANDSCAPE_ROLL1
    {973, 3072, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_27 IDC_FREESIZE_RADIO_LANDSCAPE_ROLL2
    {973, 3071, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_27 IDC_FREESIZE_RADIO_PORTRAIT_ROLL2
    {974, 20974, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_LENGTH; ours: id, kind
    {975, 2220, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[916], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_LENGTH_MM
    {976, 2221, 23, 0, 0, 0, 0, 2220, 0, 0, nullptr, &cfgdb::kSettingItems[916], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_SPIN_LENGTH_MM
    {977, 20977, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_WIDTH; ours: id, kind
    {978, 2224, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[915], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_WIDTH_MM
    {979, 2225, 23, 0, 0, 0, 0, 2224, 0, 0, nullptr, &cfgdb::kSettingItems[915], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_SPIN_WIDTH_MM
    {980, 2227, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BUTTON_DEFAULT
    {981, 20981, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_ENTRY; ours: id, kind
    {982, 2364, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_CHOICE_ENTRY
    {983, 20983, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_NAME; ours: id, kind
    {984, 2365, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[914], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_NAME
    {985, 20985, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_BUTTON_UNIT; ours: id, kind
    {986, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FREESIZE_OK
    {987, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FREESIZE_CANCEL
    {988, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FREESIZE_HELP
    {989, 2392, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[916], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_LENGTH_INCH
    {990, 2393, 23, 0, 0, 0, 0, 2392, 0, 0, nullptr, &cfgdb::kSettingItems[916], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_SPIN_LENGTH_INCH
    {991, 2400, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[916], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_LENGTH_MISC
    {992, 2401, 23, 0, 0, 0, 0, 2400, 0, 0, nullptr, &cfgdb::kSettingItems[916], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_SPIN_LENGTH_MISC
    {993, 2394, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[915], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_WIDTH_INCH
    {994, 2395, 23, 0, 0, 0, 0, 2394, 0, 0, nullptr, &cfgdb::kSettingItems[915], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_SPIN_WIDTH_INCH
    {995, 2398, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_EDIT_WIDTH_MISC
    {996, 2399, 23, 0, 0, 0, 0, 2398, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_SPIN_WIDTH_MISC
    {997, 20997, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_LENGTHRANGE; ours: id, kind
    {998, 20998, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREESIZE_STATIC_WIDTHRANGE; ours: id, kind
    // page 1018 WXD_IDD_DIALOG_SCALE: 13 controls
    {999, 20999, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_GROUP_SCALE; ours: id, kind
    {1000, 21000, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_BMP_LENGTH; ours: id, kind
    {1001, 21001, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_STATIC_LENGTH; ours: id, kind
    {1002, 21002, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[89], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_EDIT_LENGTH; ours: id, kind
    {1003, 21003, 23, 0, 0, 0, 0, 21002, 0, 0, nullptr, &cfgdb::kSettingItems[89], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_SPIN_LENGTH; ours: id, kind
    {1004, 21004, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_BMP_WIDTH; ours: id, kind
    {1005, 21005, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_STATIC_WIDTH; ours: id, kind
    {1006, 21006, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_EDIT_WIDTH; ours: id, kind
    {1007, 21007, 23, 0, 0, 0, 0, 21006, 0, 0, nullptr, &cfgdb::kSettingItems[88], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_SPIN_WIDTH; ours: id, kind
    {1008, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SCALE_OK
    {1009, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SCALE_CANCEL
    {1010, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SCALE_HELP
    {1011, 21011, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SCALE_BMP_ILLUSTRATION; ours: id, kind
    // page 1019 WXD_IDD_DIALOG_PRINTTYPE: 27 controls
    {1012, 21012, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_NAME; ours: id, kind
    {1013, 21013, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_USER_ID; ours: id, kind
    {1014, 2241, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[201], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_USERID2; ours: kind
    {1015, 21015, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_USERID_HELP; ours: id, kind
    {1016, 2243, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[204], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_NAME; ours: kind
    {1017, 21017, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_PASSWORD; ours: id, kind
    {1018, 2245, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[206], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_PASSWORD; ours: kind
    {1019, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PRINTTYPE_OK
    {1020, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PRINTTYPE_CANCEL
    {1021, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PRINTTYPE_HELP
    {1022, 21022, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_BUTTON_DEFAULT; ours: id, kind
    {1023, 2533, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[207], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_PASSWORD_STORED; ours: kind
    {1024, 3060, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[207], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_PASSWORD_SAVE; ours: kind
    {1025, 3108, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[207], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_PASSWORD_PRINT_AND_SAVE; ours: kind
    {1026, 21026, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_PASSWORD_HELP2; ours: id, kind
    {1027, 21027, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_OWNER_HELP; ours: id, kind
    {1028, 21028, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_DOCUMENT_HELP; ours: id, kind
    {1029, 21029, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_FILE_HELP; ours: id, kind
    {1030, 21030, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_PASSWORD_HELP; ours: id, kind
    {1031, 21031, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_BORDER; ours: id, kind
    {1032, 21032, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[606], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_CHOICE_SHARED_PRNDATA; ours: id, kind
    {1033, 2532, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[205], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_DOCUMENT; ours: kind
    {1034, 3058, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[205], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_NAME_HOLD; ours: kind
    {1035, 3059, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[205], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_NAME_SAVE; ours: kind
    {1036, 3107, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[205], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_NAME_PRINT_AND_SAVE; ours: kind
    {1037, 21037, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_STATIC_OWNER; ours: id, kind
    {1038, 2423, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[203], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTTYPE_EDIT_OWNER; ours: kind
    // page 1020 WXD_IDD_DIALOG_STATUS: 3 controls
    {1039, 21039, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STATUS_STATIC_LIST; ours: id, kind
    {1040, 2248, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kSummary_status.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STATUS_LIST
    {1041, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STATUS_OK
    // page 1021 WXD_IDD_DIALOG_USER_PQC: 36 controls
    {1042, 21042, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_GROUP_SETTING; ours: id, kind
    {1043, 21043, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_NAME; ours: id, kind
    {1044, 2281, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[926], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_NAME; ours: kind
    {1045, 21045, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_MODE; ours: id, kind
    {1046, 21046, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_MODE2; ours: id, kind
    {1047, 21047, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_MODE2_MEDIATYPE; ours: id, kind
    {1048, 2632, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1553], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_MODE; ours: kind
    {1049, 2633, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[127], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_13 IDC_USER_QUALITY_RADIO_ALL
    {1049, 2634, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[127], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_13 IDC_USER_QUALITY_RADIO_OBJECT
    {1050, 2635, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_14 IDC_USER_QUALITY_RADIO_TEXT
    {1050, 2636, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_14 IDC_USER_QUALITY_RADIO_LINE
    {1050, 2637, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_14 IDC_USER_QUALITY_RADIO_PHOTO
    {1051, 21051, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_ICMMODE; ours: id, kind
    {1052, 2256, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[132], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_ICMMODE; ours: kind
    {1053, 21053, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_GLAYMODE; ours: id, kind
    {1054, 2260, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[133], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE; ours: kind
    {1055, 21055, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_SMOOTHING; ours: id, kind
    {1056, 2820, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[162], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION; ours: kind
    {1057, 21057, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[129], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM; ours: id, kind
    {1058, 21058, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_STATIC_TYPE; ours: id, kind
    {1059, 21059, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[130], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_CHOICE_TYPE; ours: id, kind
    {1060, 21060, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_STATIC_INTENT; ours: id, kind
    {1061, 2574, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[131], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_CHOICE_INTENT; ours: kind
    {1062, 21062, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[134], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_CHARBLACK; ours: id, kind
    {1063, 21063, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_ENHANCEBOLD; ours: id, kind
    {1064, 21064, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[163], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_INCREASEBOLD; ours: id, kind
    {1065, 21065, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[135], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_AUTOCOR; ours: id, kind
    {1066, 21066, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_RESOLUTION; ours: id, kind
    {1067, 21067, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[151], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 10204, 10425},  // WXD_IDC_USER_QUALITY_CHOICE_RESOLUTION; ours: id, kind
    {1068, 21068, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_MEDIATYPE; ours: id, kind
    {1069, 21069, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_IMAGE; ours: id, kind
    {1070, 21070, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[180], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_IMAGE; ours: id, kind
    {1071, 21071, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_DITHERING; ours: id, kind
    {1072, 2258, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[136], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_DITHERING; ours: kind
    {1073, 21073, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_BUTTON_DEFAULT; ours: id, kind
    {1074, 21074, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[180], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_IMAGE600; ours: id, kind
    // page 1038 WXD_IDD_DIALOG_USER_BALANCE: 25 controls
    {1075, 2633, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[127], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_15 IDC_USER_QUALITY_RADIO_ALL
    {1075, 2634, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[127], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_15 IDC_USER_QUALITY_RADIO_OBJECT
    {1076, 2635, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_16 IDC_USER_QUALITY_RADIO_TEXT
    {1076, 2636, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_16 IDC_USER_QUALITY_RADIO_LINE
    {1076, 2637, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_16 IDC_USER_QUALITY_RADIO_PHOTO
    {1077, 2249, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, kSampleBlock, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SAMPLE; ours: kind
    {1078, 21078, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_BRIGHTNESS; ours: id, kind
    {1079, 2263, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[137], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS; ours: kind
    {1080, 2264, 84, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[137], nullptr, &kSliderScroll[0].type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SCROLLBAR_BRIGHTNESS; ours: kind
    {1081, 21081, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_CONTRAST; ours: id, kind
    {1082, 2266, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[138], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_CONTRAST; ours: kind
    {1083, 2267, 84, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[138], nullptr, &kSliderScroll[1].type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SCROLLBAR_CONTRAST; ours: kind
    {1084, 21084, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_SATURATION; ours: id, kind
    {1085, 2269, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[139], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_SATURATION; ours: kind
    {1086, 2270, 84, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[139], nullptr, &kSliderScroll[2].type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SCROLLBAR_SATURATION; ours: kind
    {1087, 21087, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_COLORBALANCE; ours: id, kind
    {1088, 2272, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[140], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_COLORBALANCER; ours: kind
    {1089, 2273, 84, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[140], nullptr, &kSliderScroll[3].type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCER; ours: kind
    {1090, 2274, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[141], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_COLORBALANCEG; ours: kind
    {1091, 2275, 84, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[141], nullptr, &kSliderScroll[4].type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCEG; ours: kind
    {1092, 2276, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[142], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_EDIT_COLORBALANCEB; ours: kind
    {1093, 2277, 84, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[142], nullptr, &kSliderScroll[5].type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCEB; ours: kind
    {1094, 21094, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kRepeatStepDown.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_BUTTON_COLORBALANCEDOWN; ours: id, kind
    {1095, 21095, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kRepeatStepUp.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_BUTTON_COLORBALANCEUP; ours: id, kind
    {1096, 21096, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_BALANCE_BUTTON_DEFAULT; ours: id, kind
    // page 4010 WXD_IDD_DIALOG_USER_ICMMODE: 17 controls
    {1097, 2633, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[127], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_21 IDC_USER_QUALITY_RADIO_ALL
    {1097, 2634, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[127], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_21 IDC_USER_QUALITY_RADIO_OBJECT
    {1098, 2635, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_22 IDC_USER_QUALITY_RADIO_TEXT
    {1098, 2636, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_22 IDC_USER_QUALITY_RADIO_LINE
    {1098, 2637, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[128], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_22 IDC_USER_QUALITY_RADIO_PHOTO
    {1099, 21099, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_STATIC_ICMMODE2; ours: id, kind
    {1100, 2256, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[132], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_ICMMODE2; ours: kind
    {1101, 21101, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_ICMMODE_ADD; ours: id, kind
    {1102, 21102, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_ICMMODE_DELL; ours: id, kind
    {1103, 21103, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EDIT_BUTTON_ICMMODE_MOD; ours: id, kind
    {1104, 21104, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[195], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_PRINTERSIDE; ours: id, kind
    {1105, 21105, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[129], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM2; ours: id, kind
    {1106, 21106, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_STATIC_TYPE2; ours: id, kind
    {1107, 21107, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[130], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_CHOICE_TYPE2; ours: id, kind
    {1108, 21108, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_STATIC_INTENT2; ours: id, kind
    {1109, 2574, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[131], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_CHOICE_INTENT2; ours: kind
    {1110, 21110, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_QUALITY_ICMMODE_DEFAULT; ours: id, kind
    // page 4011 WXD_IDD_CMMADDPROFILE: 8 controls
    {1111, 21111, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_STATIC_NAME; ours: id, kind
    {1112, 2823, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1555], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_EDIT_NAME; ours: kind
    {1113, 21113, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_STATIC_FILE; ours: id, kind
    {1114, 2825, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1556], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_EDIT_FILE; ours: kind
    {1115, 2826, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_BUTTON_REFERENCE; ours: kind
    {1116, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_CMMADDPROFILE_OK
    {1117, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_CMMADDPROFILE_CANCEL
    {1118, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_CMMADDPROFILE_HELP
    // page 4012 WXD_IDD_CMMMODPROFILE: 8 controls
    {1119, 21119, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_STATIC_NAME2; ours: id, kind
    {1120, 2823, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1555], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_EDIT_NAME2; ours: kind
    {1121, 21121, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_STATIC_FILE2; ours: id, kind
    {1122, 2825, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1556], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_EDIT_FILE2; ours: kind
    {1123, 2826, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CMM_BUTTON_REFERENCE2; ours: kind
    {1124, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_CMMMODPROFILE_OK
    {1125, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_CMMMODPROFILE_CANCEL
    {1126, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_CMMMODPROFILE_HELP
    // page 4004 WXD_IDD_DIALOG_USER_TTF: 13 controls
    {1127, 2284, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[179], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_8 IDC_USER_TTF_RADIO_BEST
    {1127, 2285, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[179], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_8 IDC_USER_TTF_RADIO_BITMAP
    {1127, 2286, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[179], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_8 IDC_USER_TTF_RADIO_TABLE
    {1128, 21128, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_TTF_STATIC_DEVICE; ours: id, kind
    {1129, 2385, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_CHOICE_TTF2
    {1130, 21130, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_TTF_STATIC_LIST; ours: id, kind
    {1131, 2291, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_TTF_SELECT_TTF; ours: kind
    {1132, 21132, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_TTF_STATIC_TTF; ours: id, kind
    {1133, 2384, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_TTF_CHOICE_DEVICEFONT2
    {1134, 21134, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_TTF_BUTTON_DEFAULT; ours: id, kind
    {1135, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USER_TTF_OK
    {1136, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USER_TTF_CANCEL
    {1137, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USER_TTF_HELP
    // page 1029 WXD_IDD_DIALOG_USER_OTHERS: 15 controls
    {1138, 21138, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[173], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_IMAGE; ours: id, kind
    {1139, 21139, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[174], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_APPLICATION; ours: id, kind
    {1140, 21140, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_BUTTON_DEFAULT; ours: id, kind
    {1141, 21141, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_GROUP_CMYK; ours: id, kind
    {1142, 21142, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[143], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_C; ours: id, kind
    {1143, 21143, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[145], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_Y; ours: id, kind
    {1144, 21144, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[144], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_M; ours: id, kind
    {1145, 21145, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[146], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_K; ours: id, kind
    {1146, 21146, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_TONERSAVE_MODE; ours: id, kind
    {1147, 21147, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_TONERSAVE; ours: id, kind
    {1148, 21148, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_LINE168; ours: id, kind
    {1149, 21149, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[166], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_CHOICE_TTF; ours: id, kind
    {1150, 21150, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USER_OTHERS_BUTTON_TTFMOD; ours: id, kind
    {1151, 21151, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[164], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_OUTPUT_RESOLUTION_MODE; ours: id, kind
    {1152, 21152, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[443], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PRINTQUALITY_CHOICE_OUTPUT_RESOLUTION; ours: id, kind
    // page 1022 WXD_IDD_DIALOG_STAMP_CHAR: 33 controls
    {1153, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW5
    {1154, 21154, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_POSITION; ours: id, kind
    {1155, 21155, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[938], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_POSITION; ours: id, kind
    {1156, 21156, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[939], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_TILING; ours: id, kind
    {1157, 21157, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[934], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_OPAQUE; ours: id, kind
    {1158, 21158, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[940], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_PAGE; ours: id, kind
    {1159, 21159, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1097], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_ORIGINALPAGE; ours: id, kind
    {1160, 2878, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_2PLANEPRINT; ours: kind
    {1161, 21161, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_NAME; ours: id, kind
    {1162, 2310, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[930], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_EDIT_NAME; ours: kind
    {1163, 21163, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_CHAR; ours: id, kind
    {1164, 2312, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[928], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_EDIT_CHAR; ours: kind
    {1165, 21165, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_FONT; ours: id, kind
    {1166, 2314, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[932], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_FONT; ours: kind
    {1167, 21167, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_FONTSTYLE; ours: id, kind
    {1168, 21168, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[950], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_FONTSTYLE; ours: id, kind
    {1169, 21169, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_EFFECT; ours: id, kind
    {1170, 21170, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[937], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_EFFECT; ours: id, kind
    {1171, 21171, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_COLOR; ours: id, kind
    {1172, 21172, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[946], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_CHOICE_COLOR; ours: id, kind
    {1173, 21173, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_DENSITY; ours: id, kind
    {1174, 21174, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[936], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_EDIT_DENSITY; ours: id, kind
    {1175, 21175, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[936], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_SCROLLBAR_DENSITY; ours: id, kind
    {1176, 21176, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_SIZE; ours: id, kind
    {1177, 21177, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[945], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_EDIT_SIZE; ours: id, kind
    {1178, 21178, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[945], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_SCROLLBAR_SIZE; ours: id, kind
    {1179, 21179, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_STATIC_ANGLE; ours: id, kind
    {1180, 21180, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[943], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_EDIT_ANGLE; ours: id, kind
    {1181, 21181, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[943], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_SCROLLBAR_ANGLE; ours: id, kind
    {1182, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STAMP_CHAR_OK
    {1183, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STAMP_CHAR_CANCEL
    {1184, 2330, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_CHAR_BUTTON_DEFAULT; ours: kind
    {1185, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STAMP_CHAR_HELP
    // page 1023 WXD_IDD_DIALOG_STAMP_IMAGE: 20 controls
    {1186, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW6
    {1187, 21187, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_STATIC_POSITION; ours: id, kind
    {1188, 21188, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[938], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_CHOICE_POSITION; ours: id, kind
    {1189, 21189, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[939], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_CHOICE_TILING; ours: id, kind
    {1190, 21190, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[934], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_CHOICE_OPAQUE; ours: id, kind
    {1191, 21191, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[940], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_CHOICE_PAGE; ours: id, kind
    {1192, 21192, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1097], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_CHOICE_ORIGINALPAGE; ours: id, kind
    {1193, 2879, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_CHOICE_2PLANEPRINT; ours: kind
    {1194, 21194, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_STATIC_NAME; ours: id, kind
    {1195, 2339, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[931], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_EDIT_NAME; ours: kind
    {1196, 21196, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_STATIC_FILE; ours: id, kind
    {1197, 2341, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[929], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_EDIT_FILE; ours: kind
    {1198, 21198, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_STATIC_SIZE; ours: id, kind
    {1199, 21199, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[951], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_EDIT_SIZE; ours: id, kind
    {1200, 21200, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[951], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_SCROLLBAR_SIZE; ours: id, kind
    {1201, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STAMP_IMAGE_OK
    {1202, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STAMP_IMAGE_CANCEL
    {1203, 2347, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_BUTTON_DEFAULT; ours: kind
    {1204, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_STAMP_IMAGE_HELP
    {1205, 21205, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STAMP_IMAGE_BUTTON_REFERENCE; ours: id, kind
    // page 1024 WXD_IDD_DIALOG_MARGIN: 68 controls
    {1206, 21206, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_POSITION; ours: id, kind
    {1207, 21207, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_GROUP_TITLE; ours: id, kind
    {1208, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW7
    {1209, 21209, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_FONT; ours: id, kind
    {1210, 2647, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[987], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_FONT; ours: kind
    {1211, 21211, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_SIZE; ours: id, kind
    {1212, 21212, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[115], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_EDIT_SIZE; ours: id, kind
    {1213, 21213, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[115], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_SCROLLBAR_SIZE; ours: id, kind
    {1214, 21214, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[102], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_ORIGINALPAGE; ours: id, kind
    {1215, 21215, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[99], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_DATE; ours: id, kind
    {1216, 21216, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_DATE_POS; ours: id, kind
    {1217, 21217, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[107], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_DATE_POS; ours: id, kind
    {1218, 21218, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_DATE_FORM; ours: id, kind
    {1219, 21219, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[108], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_DATE_FORM; ours: id, kind
    {1220, 21220, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[100], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_PAGE; ours: id, kind
    {1221, 21221, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_PAGE_POS; ours: id, kind
    {1222, 21222, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[109], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_PAGE_POS; ours: id, kind
    {1223, 21223, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_PAGE_FORM; ours: id, kind
    {1224, 21224, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[110], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_PAGE_FORM; ours: id, kind
    {1225, 21225, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[101], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_STR; ours: id, kind
    {1226, 21226, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_STR_POS; ours: id, kind
    {1227, 21227, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[111], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_STR_POS; ours: id, kind
    {1228, 21228, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_STATIC_STR_FORM; ours: id, kind
    {1229, 21229, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[112], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HF_CHOICE_STR_FORM; ours: id, kind
    {1230, 3181, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_GROUP_EDGECORNER; ours: id by role, kind
    {1231, 3182, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_CHOICE_EDGE_CORNER; ours: id by role, kind
    {1232, 3183, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_BMP_EDGECORNER; ours: id by role, kind
    {1233, 3184, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_CHOICE_EDGECORNER; ours: id by role, kind
    {1234, 3185, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_CHOICE_COMMBO_EDGECORNER; ours: id by role, kind
    {1235, 3186, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_CHOICE_CROPS; ours: id by role, kind
    {1236, 3187, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_CHOICE_CROPS_FIRST_PAGE; ours: id by role, kind
    {1237, 21237, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_GROUP_SIMPLEX_MARGIN; ours: id, kind
    {1238, 21238, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_BMP_SIMPLEX; ours: id, kind
    {1239, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_MARGIN_OK
    {1240, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_MARGIN_CANCEL
    {1241, 21241, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[94], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_CHOICE_POSITION; ours: id, kind
    {1242, 2664, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_MARGIN; ours: id by role, kind
    {1243, 2352, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[95], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_EDIT_MARGIN; ours: id by role, kind
    {1244, 21244, 23, 0, 0, 0, 0, 2352, 0, 0, nullptr, &cfgdb::kSettingItems[95], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_SPIN_MARGIN; ours: id, kind
    {1245, 21245, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_MARGIN_WIDTHRANGE; ours: id, kind
    {1246, 21246, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_MARGIN_TB; ours: id, kind
    {1247, 2355, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[96], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_EDIT_MARGIN_TB; ours: id by role, kind
    {1248, 21248, 23, 0, 0, 0, 0, 2355, 0, 0, nullptr, &cfgdb::kSettingItems[96], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_SPIN_MARGIN_TB; ours: id, kind
    {1249, 21249, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_MARGIN_WIDTHRANGE_TB; ours: id, kind
    {1250, 21250, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_GROUP_DUPLEX_MARGIN; ours: id, kind
    {1251, 21251, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_BMP_DUPLEX; ours: id, kind
    {1252, 2505, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_BUTTON_UNIT; ours: id by role, kind
    {1253, 21253, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_FACE; ours: id, kind
    {1254, 2396, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[97], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_EDIT_FACE_MM; ours: id by role, kind
    {1255, 21255, 23, 0, 0, 0, 0, 2396, 0, 0, nullptr, &cfgdb::kSettingItems[97], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_SPIN_FACE_MM; ours: id, kind
    {1256, 21256, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_MARGIN_FACERANGE; ours: id, kind
    {1257, 21257, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_BACK; ours: id, kind
    {1258, 2605, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[98], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_EDIT_BACK_MM; ours: id by role, kind
    {1259, 21259, 23, 0, 0, 0, 0, 2605, 0, 0, nullptr, &cfgdb::kSettingItems[98], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_SPIN_BACK_MM; ours: id, kind
    {1260, 21260, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_MARGIN_BACKRANGE; ours: id, kind
    {1261, 3188, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_GROUP_CREEP; ours: id by role, kind
    {1262, 3189, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_BMP_CREEP; ours: id by role, kind
    {1263, 3190, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_CREEP_INSIDE_PAGE; ours: id by role, kind
    {1264, 3191, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_EDIT_CREEP_INSIDE_PAGE; ours: id by role, kind
    {1265, 3192, 23, 0, 0, 0, 0, 3191, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_SPIN_CREEP_INSIDE_PAGE; ours: id by role, kind
    {1266, 3193, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_RANGE_CREEP_INSIDE_PAGE; ours: id by role, kind
    {1267, 3194, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_CREEP_OUTSIDE_PAGE; ours: id by role, kind
    {1268, 3195, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_EDIT_CREEP_OUTSIDE_PAGE; ours: id by role, kind
    {1269, 3198, 23, 0, 0, 0, 0, 3195, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_SPIN_CREEP_OUTSIDE_PAGE; ours: id by role, kind
    {1270, 3209, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_RANGE_CREEP_OUTSIDE_PAGE; ours: id by role, kind
    {1271, 2357, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_BUTTON_DEFAULT; ours: kind
    {1272, 3199, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARGIN_STATIC_POINT; ours: id by role, kind
    {1273, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_MARGIN_HELP
    // page 1030 WXD_IDD_DIALOG_COVER: 23 controls
    {1274, 21274, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BMP_PRINTER; ours: id, kind
    {1275, 21275, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAYC; ours: id, kind
    {1276, 2440, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[124], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_CHOICE_TRAY
    {1277, 21277, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAYN; ours: id, kind
    {1278, 21278, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_GROUP_PRINTTYPE; ours: id, kind
    {1279, 21279, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BMP_NOPRINT; ours: id, kind
    {1280, 21280, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BMP_SPRINT; ours: id, kind
    {1281, 21281, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BMP_DPRINT; ours: id, kind
    {1282, 2431, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[123], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_9 IDC_COVER_RADIO_NOPRINT
    {1282, 2435, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[123], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_9 IDC_COVER_RADIO_SPRINT
    {1282, 2436, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[123], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_9 IDC_COVER_RADIO_DPRINT
    {1283, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_COVER_OK
    {1284, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_COVER_CANCEL
    {1285, 21285, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BUTTON_DEFAULT; ours: id, kind
    {1286, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_COVER_HELP
    {1287, 21287, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BMP_COVER; ours: id, kind
    {1288, 21288, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_BMP_INPUT; ours: id, kind
    {1289, 21289, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[124], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY1_COVER; ours: id, kind
    {1290, 2462, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY1_NORMAL
    {1291, 21291, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY2_COVER; ours: id, kind
    {1292, 21292, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY2_NORMAL; ours: id, kind
    {1293, 21293, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_MEDIATYPE; ours: id, kind
    {1294, 2861, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[403], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_CHOICE_MEDIATYPE; ours: kind
    // page 1031 WXD_IDD_DIALOG_MARK: 21 controls
    {1295, 21295, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_BMP_PRINTER; ours: id, kind
    {1296, 21296, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_STATIC_TRAYM; ours: id, kind
    {1297, 2443, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[122], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_CHOICE_TRAY
    {1298, 21298, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[122], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_STATIC_TRAY1_MARK; ours: id, kind
    {1299, 21299, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[122], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_STATIC_TRAY2_MARK; ours: id, kind
    {1300, 21300, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_STATIC_TRAYN; ours: id, kind
    {1301, 21301, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_GROUP_PRINTTYPE; ours: id, kind
    {1302, 21302, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_BMP_NOPRINT; ours: id, kind
    {1303, 21303, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_BMP_PRINT; ours: id, kind
    {1304, 2447, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[121], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_10 IDC_MARK_RADIO_NOPRINT
    {1304, 2448, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[121], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_10 IDC_MARK_RADIO_SPRINT
    {1305, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_MARK_OK
    {1306, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_MARK_CANCEL
    {1307, 21307, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_BUTTON_DEFAULT; ours: id, kind
    {1308, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_MARK_HELP
    {1309, 21309, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_BMP_MARK; ours: id, kind
    {1310, 21310, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_BMP_INPUT; ours: id, kind
    {1311, 21311, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY1_NORMAL2; ours: id, kind
    {1312, 21312, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY2_NORMAL2; ours: id, kind
    {1313, 21313, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_STATIC_MEDIATYPE; ours: id, kind
    {1314, 2863, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[405], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MARK_CHOICE_MEDIATYPE; ours: kind
    // page 1034 WXD_IDD_DIALOG_REMOTE: 10 controls
    {1315, 2482, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_11 IDC_REMOTE_RADIO_ADDRESS
    {1315, 2483, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_11 IDC_REMOTE_RADIO_TELNO
    {1316, 21316, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REMOTE_CHOICE_ADDRESS; ours: id, kind
    {1317, 21317, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REMOTE_EDIT_TELNO; ours: id, kind
    {1318, 21318, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REMOTE_STATIC_TELLINE; ours: id, kind
    {1319, 21319, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REMOTE_CHOICE_TELLINE; ours: id, kind
    {1320, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_REMOTE_OK
    {1321, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_REMOTE_CANCEL
    {1322, 21322, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REMOTE_BUTTON_ADDRESS; ours: id, kind
    {1323, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_REMOTE_HELP
    // page 1035 WXD_IDD_DIALOG_ADDRESS: 13 controls
    {1324, 21324, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_STATIC_ADDRESS; ours: id, kind
    {1325, 21325, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_ADDRESSLIST; ours: id, kind
    {1326, 21326, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_STATIC_NAME; ours: id, kind
    {1327, 21327, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_EDIT_NAME; ours: id, kind
    {1328, 21328, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_STATIC_TELNO; ours: id, kind
    {1329, 21329, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_EDIT_TELNO; ours: id, kind
    {1330, 21330, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_STATIC_TELLINE; ours: id, kind
    {1331, 21331, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_CHOICE_TELLINE; ours: id, kind
    {1332, 21332, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_BUTTON_ADD; ours: id, kind
    {1333, 21333, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_BUTTON_WRITE; ours: id, kind
    {1334, 21334, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADDRESS_BUTTON_DELETE; ours: id, kind
    {1335, 8, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ADDRESS_CLOSE
    {1336, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ADDRESS_HELP
    // page 1036 WXD_IDD_DIALOG_ICM: 4 controls
    {1337, 21337, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ICM_BUTTON_DEFAULT; ours: id, kind
    {1338, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ICM_OK
    {1339, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ICM_CANCEL
    {1340, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ICM_HELP
    // page 1037 WXD_IDD_DIALOG_OVERLAY: 12 controls
    {1341, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW8
    {1342, 21342, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[934], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_CHOICE_FRONT; ours: id, kind
    {1343, 21343, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[940], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_CHOICE_PAGE; ours: id, kind
    {1344, 21344, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_STATIC_NAME; ours: id, kind
    {1345, 2584, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[931], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_EDIT_NAME; ours: kind
    {1346, 21346, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_STATIC_FILE; ours: id, kind
    {1347, 2586, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[929], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_EDIT_FILE; ours: kind
    {1348, 21348, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_BUTTON_REFERENCE; ours: id, kind
    {1349, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_OVERLAY_OK
    {1350, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_OVERLAY_CANCEL
    {1351, 2581, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_OVERLAY_BUTTON_DEFAULT; ours: kind
    {1352, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_OVERLAY_HELP
    // page 1039 WXD_IDD_DIALOG_INPUT_HFSTRING: 5 controls
    {1353, 21353, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INPUT_HF_STATIC_STRING; ours: id, kind
    {1354, 21354, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[113], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INPUT_HF_EDIT_STRING; ours: id, kind
    {1355, 21355, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_INPUT_HF_STATIC_HELP; ours: id, kind
    {1356, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_INPUT_HFSTRING_OK
    {1357, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_INPUT_HFSTRING_CANCEL
    // page 1040 WXD_IDD_DIALOG_COMMAND: 10 controls
    {1358, 2669, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[226], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_17 IDC_COMMAND_RADIO_AUTO32
    {1358, 2670, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[226], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_17 IDC_COMMAND_RADIO_PRINTER32
    {1358, 2671, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[226], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_17 IDC_COMMAND_RADIO_DRIVER32
    {1358, 2672, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[226], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_17 IDC_COMMAND_RADIO_AUTO16
    {1358, 2673, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[226], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_17 IDC_COMMAND_RADIO_PRINTER16
    {1358, 2674, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[226], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_17 IDC_COMMAND_RADIO_DRIVER16
    {1359, 21359, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COMMAND_BUTTON_DEFAULT; ours: id, kind
    {1360, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_COMMAND_OK
    {1361, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_COMMAND_CANCEL
    {1362, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_COMMAND_HELP
    // page 1041 WXD_IDD_DIALOG_FREESIZE_INPUT: 37 controls
    {1363, 21363, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_STATIC_LENGTH; ours: id, kind
    {1364, 2682, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[340], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_EDIT_LENGTH1
    {1365, 2685, 23, 0, 0, 0, 0, 2682, 0, 0, nullptr, &cfgdb::kSettingItems[340], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_SPIN_LENGTH1
    {1366, 2683, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[340], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_EDIT_LENGTH2
    {1367, 2686, 23, 0, 0, 0, 0, 2683, 0, 0, nullptr, &cfgdb::kSettingItems[340], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_SPIN_LENGTH2
    {1368, 2684, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[340], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_EDIT_LENGTH3
    {1369, 2687, 23, 0, 0, 0, 0, 2684, 0, 0, nullptr, &cfgdb::kSettingItems[340], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_SPIN_LENGTH3
    {1370, 21370, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_STATIC_WIDTH; ours: id, kind
    {1371, 2689, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[339], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_EDIT_WIDTH1
    {1372, 2692, 23, 0, 0, 0, 0, 2689, 0, 0, nullptr, &cfgdb::kSettingItems[339], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_SPIN_WIDTH1
    {1373, 2690, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[339], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_EDIT_WIDTH2
    {1374, 2693, 23, 0, 0, 0, 0, 2690, 0, 0, nullptr, &cfgdb::kSettingItems[339], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_SPIN_WIDTH2
    {1375, 2691, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[339], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_EDIT_WIDTH3
    {1376, 2694, 23, 0, 0, 0, 0, 2691, 0, 0, nullptr, &cfgdb::kSettingItems[339], nullptr, nullptr, 0x80000000, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_SPIN_WIDTH3
    {1377, 21377, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_STATIC_LENGTHRANGE; ours: id, kind
    {1378, 21378, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_STATIC_WIDTHRANGE; ours: id, kind
    {1379, 21379, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BUTTON_UNIT; ours: id, kind
    {1380, 21380, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_STATIC_SOURCETRAY; ours: id, kind
    {1381, 2697, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[341], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_CHOICE_SOURCETRAY
    {1382, 21382, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_GROUP_ORIENTATION; ours: id, kind
    {1383, 21383, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BMP_PORTLAIT; ours: id, kind
    {1384, 21384, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BMP_LANDSCAPE; ours: id, kind
    {1385, 21385, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BMP_PORTRAIT_ROLL1; ours: id, kind
    {1386, 21386, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BMP_LANDSCAPE_ROLL1; ours: id, kind
    {1387, 21387, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BMP_LANDSCAPE_ROLL2; ours: id, kind
    {1388, 21388, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BMP_PORTRAIT_ROLL2; ours: id, kind
    {1389, 2701, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[342], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_19 IDC_FREE_RADIO_PORTRAIT
    {1389, 2702, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[342], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_19 IDC_FREE_RADIO_LANDSCAPE
    {1390, 3073, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_28 IDC_FREE_RADIO_PORTRAIT_ROLL1
    {1390, 3074, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_28 IDC_FREE_RADIO_LANDSCAPE_ROLL1
    {1391, 3076, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_29 IDC_FREE_RADIO_LANDSCAPE_ROLL2
    {1391, 3075, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_29 IDC_FREE_RADIO_PORTRAIT_ROLL2
    {1392, 21392, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BUTTON_FREESIZE; ours: id, kind
    {1393, 2704, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FREE_BUTTON_DEFAULT
    {1394, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FREESIZE_INPUT_OK
    {1395, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FREESIZE_INPUT_CANCEL
    {1396, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FREESIZE_INPUT_HELP
    // page 1043 WXD_IDD_DIALOG_BACKCOVER: 24 controls
    {1397, 21397, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BMP_PRINTER; ours: id, kind
    {1398, 21398, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BMP_COVER; ours: id, kind
    {1399, 21399, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_STATIC_TRAY; ours: id, kind
    {1400, 2752, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[126], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_CHOICE_TRAY
    {1401, 21401, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[126], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_STATIC_TRAY1_BACKCOVER; ours: id, kind
    {1402, 21402, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[126], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_STATIC_TRAY2_BACKCOVER; ours: id, kind
    {1403, 21403, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BMP_INPUT; ours: id, kind
    {1404, 21404, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_STATIC_TRAYN; ours: id, kind
    {1405, 21405, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY1_NORMAL3; ours: id, kind
    {1406, 21406, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY2_NORMAL3; ours: id, kind
    {1407, 21407, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_STATIC_MEDIATYPE; ours: id, kind
    {1408, 2865, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[404], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_CHOICE_MEDIATYPE; ours: kind
    {1409, 21409, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_GROUP_PRINTTYPE; ours: id, kind
    {1410, 21410, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BMP_NOPRINT; ours: id, kind
    {1411, 21411, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BMP_SPRINT; ours: id, kind
    {1412, 21412, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BMP_DPRINT; ours: id, kind
    {1413, 2747, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[125], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_20 IDC_BACKCOVER_RADIO_NOPRINT
    {1413, 2746, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[125], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_20 IDC_BACKCOVER_RADIO_SPRINT
    {1413, 2745, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[125], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_20 IDC_BACKCOVER_RADIO_DPRINT
    {1414, 21414, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_CHOICE_OUTSIDE; ours: id, kind
    {1415, 21415, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BACKCOVER_BUTTON_DEFAULT; ours: id, kind
    {1416, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_BACKCOVER_OK
    {1417, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_BACKCOVER_CANCEL
    {1418, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_BACKCOVER_HELP
    // page 4014 WXD_IDD_DIALOG_REVERSECOVER: 22 controls
    {1419, 21419, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_BMP_PRINTER; ours: id, kind
    {1420, 21420, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_BMP_REVERSECOVER; ours: id, kind
    {1421, 21421, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_STATIC_TRAY; ours: id, kind
    {1422, 2846, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[407], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_CHOICE_TRAY
    {1423, 21423, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[407], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_STATIC_TRAY1_REVERSECOVER; ours: id, kind
    {1424, 21424, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[407], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_STATIC_TRAY2_REVERSECOVER; ours: id, kind
    {1425, 21425, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_BMP_INPUT; ours: id, kind
    {1426, 21426, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_STATIC_TRAYN; ours: id, kind
    {1427, 21427, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY1_NORMAL5; ours: id, kind
    {1428, 21428, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY2_NORMAL5; ours: id, kind
    {1429, 21429, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_STATIC_MEDIATYPE; ours: id, kind
    {1430, 2855, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[408], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_CHOICE_MEDIATYPE; ours: kind
    {1431, 21431, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_GROUP_PRINTTYPE; ours: id, kind
    {1432, 21432, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_BMP_NOPRINT; ours: id, kind
    {1433, 21433, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_BMP_PRINT; ours: id, kind
    {1434, 2856, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[409], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_24 IDC_REVERSECOVER_RADIO_NOPRINT
    {1434, 2857, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[409], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_24 IDC_REVERSECOVER_RADIO_PRINT
    {1435, 21435, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[386], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_CHOICE_OUTSIDE; ours: id, kind
    {1436, 21436, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_REVERSECOVER_BUTTON_DEFAULT; ours: id, kind
    {1437, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_REVERSECOVER_OK
    {1438, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_REVERSECOVER_CANCEL
    {1439, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_REVERSECOVER_HELP
    // page 1044 WXD_IDD_DIALOG_CHAPTER: 37 controls
    {1440, 21440, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_ORDER1; ours: id, kind
    {1441, 21441, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_CHAPTER; ours: id, kind
    {1442, 2776, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1000], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_PAGE
    {1443, 21443, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_PREVIEW; ours: id, kind
    {1444, 21444, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_ORDER2; ours: id, kind
    {1445, 21445, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1001], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_CHOICE_KIND; ours: id, kind
    {1446, 21446, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BMP_CHAPTER; ours: id, kind
    {1447, 21447, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_ORDER3; ours: id, kind
    {1448, 2771, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1002], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_CHOICE_TRAY
    {1449, 21449, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1002], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_TRAY1_COVER; ours: id, kind
    {1450, 21450, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1002], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_TRAY2_COVER; ours: id, kind
    {1451, 21451, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_MEDIATYPE; ours: id, kind
    {1452, 21452, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[406], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_CHOICE_MEDIATYPE; ours: id, kind
    {1453, 21453, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BMP_INPUT; ours: id, kind
    {1454, 21454, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_TRAYN; ours: id, kind
    {1455, 21455, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY1_NORMAL4; ours: id, kind
    {1456, 21456, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[12], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_COVER_STATIC_TRAY2_NORMAL4; ours: id, kind
    {1457, 21457, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_ORDER4; ours: id, kind
    {1458, 21458, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1003], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_CHOICE_PRINT; ours: id, kind
    {1459, 2792, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BUTTON_ADD
    {1460, 21460, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_STATUS; ours: id, kind
    {1461, 21461, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_NUMBER; ours: id, kind
    {1462, 21462, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_PAGE; ours: id, kind
    {1463, 21463, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_KIND; ours: id, kind
    {1464, 21464, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_COLON; ours: id, kind
    {1465, 21465, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_TRAY; ours: id, kind
    {1466, 21466, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_PRINT; ours: id, kind
    {1467, 2800, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_CHOICE_CHAPTER
    {1468, 21468, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BMP_TRAY; ours: id, kind
    {1469, 2802, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BUTTON_DELL
    {1470, 2803, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BUTTON_DELLALL
    {1471, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_CHAPTER_OK
    {1472, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_CHAPTER_CANCEL
    {1473, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_CHAPTER_HELP
    {1474, 21474, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_DUPLEX; ours: id, kind
    {1475, 21475, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_STATIC_NUP; ours: id, kind
    {1476, 21476, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CHAPTER_BMP_ILLUSTRATION; ours: id, kind
    // page 1065 WXD_IDD_DIALOG_HIDDEN_FUNC: 3 controls
    {1477, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_HIDDEN_FUNC_OK
    {1478, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_HIDDEN_FUNC_CANCEL
    {1479, 21479, 49, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1554], nullptr, kHiddenFunctionSettings, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_HIDDEN_FUNC; ours: id, kind
    // page 1032 WXD_IDD_DIALOG_SAVE_PRESET: 7 controls
    {1480, 21480, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_PRESET_STATIC_PRESETNAME; ours: id, kind
    {1481, 2452, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1550], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_PRESET_EDIT_PRESETNAME
    {1482, 21482, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_PRESET_STATIC_PRESETHELP; ours: id, kind
    {1483, 2453, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_PRESET_EDIT_HELP
    {1484, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SAVE_PRESET_OK
    {1485, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SAVE_PRESET_CANCEL
    {1486, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SAVE_PRESET_HELP
    // page 1033 WXD_IDD_DIALOG_SAVE_USER: 8 controls
    {1487, 21487, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_USER_STATIC_NAME; ours: id, kind
    {1488, 2455, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[926], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_USER_EDIT_NAME; ours: kind
    {1489, 21489, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_USER_STATIC_ICON; ours: id, kind
    {1490, 2457, 47, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[927], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_USER_CHOICE_USER_TYPE
    {1491, 21491, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_SAVE_USER_STATIC_POSITION_HELP; ours: id, kind
    {1492, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SAVE_USER_OK
    {1493, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SAVE_USER_CANCEL
    {1494, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_SAVE_USER_HELP
    // page 1025 WXD_IDD_DIALOG_VERSION: 13 controls
    {1495, 21495, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_DRIVER_NAME; ours: id, kind
    {1496, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_VERSION_OK
    {1497, 2361, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_DRIVER_VERSION; ours: kind
    {1498, 21498, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1249], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_EDIT_DRIVER_VERSION; ours: id, kind
    {1499, 21499, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_COPYRIGHT_OEM; ours: id, kind
    {1500, 21500, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_COPYRIGHT_MS; ours: id, kind
    {1501, 21501, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_COPYRIGHT_TAVEN; ours: id, kind
    {1502, 21502, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_USERCODE; ours: id, kind
    {1503, 21503, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[202], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_EDIT_USERCODE; ours: id, kind
    {1504, 21504, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_SYSTEM; ours: id, kind
    {1505, 21505, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_STATIC_WENX; ours: id, kind
    {1506, 21506, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1827], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_EDIT_SYSTEM; ours: id, kind
    {1507, 21507, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1828], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION_EDIT_WENX; ours: id, kind
    // page 1026 WXD_IDD_DIALOG_USERCODE_CHANGE: 3 controls
    {1508, 21508, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_CHANGE_STATIC_CONFIRMATION; ours: id, kind
    {1509, 6, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USERCODE_CHANGE_YES
    {1510, 7, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USERCODE_CHANGE_NO
    // page 1027 WXD_IDD_DIALOG_USERCODE_INPUT: 6 controls
    {1511, 21511, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_INPUT_STATIC_INPUT; ours: id, kind
    {1512, 21512, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_INPUT_STATIC_USERCODE; ours: id, kind
    {1513, 21513, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1559], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_INPUT_EDIT_USERCODE; ours: id, kind
    {1514, 21514, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_INPUT_STATIC_MAX; ours: id, kind
    {1515, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USERCODE_INPUT_OK
    {1516, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USERCODE_INPUT_CANCEL
    // page 1028 WXD_IDD_DIALOG_USERCODE_CONFIRMATION: 5 controls
    {1517, 21517, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_CONFIRMATION_STATIC_USERCODE; ours: id, kind
    {1518, 21518, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1559], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_CONFIRMATION_USERCODE; ours: id, kind
    {1519, 21519, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_USERCODE_CONFIRMATION_STATIC_CONFIRMATION; ours: id, kind
    {1520, 6, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USERCODE_CONFIRMATION_YES
    {1521, 7, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_USERCODE_CONFIRMATION_NO
    // page 4005 WXD_IDD_DIALOG_PASSWORD_INPUT: 5 controls
    {1522, 21522, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PASSWORD_INPUT_STATIC_INPUT; ours: id, kind
    {1523, 21523, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PASSWORD_INPUT_STATIC_INPUT2; ours: id, kind
    {1524, 21524, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1551], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PASSWORD_INPUT_EDIT_PASSWORD; ours: id, kind
    {1525, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PASSWORD_INPUT_OK
    {1526, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PASSWORD_INPUT_CANCEL
    // page 4006 WXD_IDD_DLG_STATUS: 1 controls
    {1527, 5005, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_STATUS_MESSAGE; ours: kind
    // page 4001 WXD_FILEOPEN: 12 controls
    {1528, 1090, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1090
    {1529, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1152
    {1530, 1120, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1120
    {1531, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1088
    {1532, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1121
    {1533, 1089, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1089
    {1534, 1136, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1136
    {1535, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1091
    {1536, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1137
    {1537, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_FILEOPEN_OK
    {1538, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_FILEOPEN_CANCEL
    {1539, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_1037
    // page 4002 WXD_QSTOPENSAVE: 15 controls
    {1540, 1090, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10902
    {1541, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11522
    {1542, 1120, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11202
    {1543, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10882
    {1544, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11212
    {1545, 1089, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10892
    {1546, 1136, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11362
    {1547, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10912
    {1548, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11372
    {1549, 5001, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BUTTON_NEW
    {1550, 5002, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BUTTON_READ
    {1551, 5003, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BUTTON_DEL
    {1552, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_QSTOPENSAVE_OK
    {1553, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_QSTOPENSAVE_CANCEL
    {1554, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10372
    // page 4003 WXD_FILEREFER: 12 controls
    {1555, 1090, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10903
    {1556, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11523
    {1557, 1120, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11203
    {1558, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10883
    {1559, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11213
    {1560, 1089, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10893
    {1561, 1136, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11363
    {1562, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10913
    {1563, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11373
    {1564, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_FILEREFER_OK
    {1565, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_FILEREFER_CANCEL
    {1566, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10373
    // page 4007 WXD_QPOSAVE: 13 controls
    {1567, 1090, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10904
    {1568, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11524
    {1569, 1120, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11204
    {1570, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10884
    {1571, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11214
    {1572, 1089, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10894
    {1573, 1136, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11364
    {1574, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10914
    {1575, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11374
    {1576, 21576, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BUTTON_DEL2; ours: id, kind
    {1577, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_QPOSAVE_OK
    {1578, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_QPOSAVE_CANCEL
    {1579, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10374
    // page 4008 WXD_QPOREFER: 12 controls
    {1580, 1090, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10905
    {1581, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11525
    {1582, 1120, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11205
    {1583, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10885
    {1584, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11215
    {1585, 1089, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10895
    {1586, 1136, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11365
    {1587, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10915
    {1588, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11375
    {1589, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_QPOREFER_OK
    {1590, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_QPOREFER_CANCEL
    {1591, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10375
    // page 4009 WXD_FILESAVE: 12 controls
    {1592, 1090, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10906
    {1593, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11526
    {1594, 1120, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11206
    {1595, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10886
    {1596, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11216
    {1597, 1089, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10896
    {1598, 1136, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11366
    {1599, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10916
    {1600, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11376
    {1601, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_FILESAVE_OK
    {1602, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_FILESAVE_CANCEL
    {1603, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10376
    // page 4013 WXD_IDD_DIALOG_ORIENTATION: 11 controls
    {1604, 21604, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[385], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ORIENTATION_CHOICE_ORIENTATION; ours: id, kind
    {1605, 21605, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ORIENTATION_CHOICE_ORIENTATION_MULTI; ours: id, kind
    {1606, 21606, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ORIENTATION_GROUP_ORIENTATION; ours: id, kind
    {1607, 21607, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ORIENTATION_BMP_PORTLAIT; ours: id, kind
    {1608, 21608, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ORIENTATION_BMP_LANDSCAPE; ours: id, kind
    {1609, 2840, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[402], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_23 IDC_ORIENTATION_RADIO_PORTRAIT
    {1609, 2841, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[402], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_23 IDC_ORIENTATION_RADIO_LANDSCAPE
    {1610, 21610, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ORIENTATION_BUTTON_DEFAULT; ours: id, kind
    {1611, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ORIENTATION_OK
    {1612, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ORIENTATION_CANCEL
    {1613, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ORIENTATION_HELP
    // page 4015 WXD_IDD_DIALOG_CREATE_MIDFILES: 10 controls
    {1614, 1088, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10887
    {1615, 1121, 42, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11217
    {1616, 2897, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CREATE_MIDFILES_CHOICE_ALL_PRINTERS; ours: kind
    {1617, 1091, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10917
    {1618, 1137, 43, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11377
    {1619, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_CREATE_MIDFILES_OK
    {1620, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_CREATE_MIDFILES_CANCEL
    {1621, 1037, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_10377
    {1622, 2887, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_CREATE_MIDFILES_BUTTON_DEFAULT; ours: kind
    {1623, 1152, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_ITEM_11527
    // page 4016 WXD_IDD_MASTERPRINT: 26 controls
    {1624, 21624, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_STATIC_PRESETNAME; ours: id, kind
    {1625, 2921, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_PRESETNAME
    {1626, 2924, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_EDIT_NAME
    {1627, 2922, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_BUTTON_MAINTENANCE
    {1628, 2923, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_BUTTON_PRESETSAVE; ours: kind
    {1629, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW10
    {1630, 21630, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_PRNSIDE; ours: id, kind
    {1631, 21631, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_AUTO_PRINT; ours: id, kind
    {1632, 21632, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_STATIC_BORDER1; ours: id, kind
    {1633, 21633, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_JOBSEPARATOR; ours: id, kind
    {1634, 21634, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_SORT; ours: id, kind
    {1635, 21635, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_SKIPFEED; ours: id, kind
    {1636, 21636, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_STATIC_SKIPFEED; ours: id, kind
    {1637, 21637, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_EDIT_SKIPFEED; ours: id, kind
    {1638, 21638, 23, 0, 0, 0, 0, 21637, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_SPIN_SKIPFEED; ours: id, kind
    {1639, 21639, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_ECOMODE; ours: id, kind
    {1640, 21640, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_ECOMODE_TYPE; ours: id, kind
    {1641, 21641, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_STATIC_SPEED; ours: id, kind
    {1642, 21642, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_SPEED_TYPE; ours: id, kind
    {1643, 21643, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_CHOICE_ENABLE_SMASTER; ours: id, kind
    {1644, 21644, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_BUTTON_DEFAULT; ours: id, kind
    {1645, 21645, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_JOBSEPARATOR_SHOW; ours: id, kind
    {1646, 21646, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_SORT_SHOW; ours: id, kind
    {1647, 21647, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_BMP_JOBSEPARATOR; ours: id, kind
    {1648, 21648, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_BMP_SORT; ours: id, kind
    {1649, 21649, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT_STATIC_BORDER2; ours: id, kind
    // page 4017 WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT: 45 controls
    {1650, 21650, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_BMP_PRINDED; ours: id, kind
    {1651, 21651, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_PRINDED; ours: id, kind
    {1652, 2931, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_PRINDED_PREVIEW; ours: kind
    {1653, 21653, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_BMP_ARROW_PREVIEW; ours: id, kind
    {1654, 21654, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_BMP_COPIED; ours: id, kind
    {1655, 21655, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_COPIED; ours: id, kind
    {1656, 2943, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_COPIED_PREVIEW; ours: kind
    {1657, 21657, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_GROUP_PATTERN; ours: id, kind
    {1658, 21658, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_COLOR; ours: id, kind
    {1659, 2937, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[511], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COLOR; ours: kind
    {1660, 21660, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_DENSITY; ours: id, kind
    {1661, 21661, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[512], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_DENSITY; ours: id, kind
    {1662, 21662, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[512], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_SCROLLBAR_DENSITY; ours: id, kind
    {1663, 21663, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[515], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN; ours: id, kind
    {1664, 21664, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1109], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_PATTERN_TYPE; ours: id, kind
    {1665, 21665, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[521], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN_TYPE; ours: id, kind
    {1666, 21666, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[513], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_SWITCH; ours: id, kind
    {1667, 21667, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[514], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COPY_GUARD; ours: id, kind
    {1668, 21668, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_GROUP_TEXT; ours: id, kind
    {1669, 21669, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_CHAR; ours: id, kind
    {1670, 21670, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[523], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_CHAR; ours: id, kind
    {1671, 21671, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_FONT; ours: id, kind
    {1672, 2948, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1110], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONT; ours: kind
    {1673, 21673, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_FONTSTYLE; ours: id, kind
    {1674, 21674, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[525], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONTSTYLE; ours: id, kind
    {1675, 21675, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_POSITION; ours: id, kind
    {1676, 21676, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[522], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_POSITION; ours: id, kind
    {1677, 21677, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_SIZE; ours: id, kind
    {1678, 21678, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[526], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_SIZE; ours: id, kind
    {1679, 21679, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[526], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_SCROLLBAR_SIZE; ours: id, kind
    {1680, 21680, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_ANGLE; ours: id, kind
    {1681, 21681, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[527], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_ANGLE; ours: id, kind
    {1682, 21682, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[527], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_SCROLLBAR_ANGLE; ours: id, kind
    {1683, 21683, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_SPACE; ours: id, kind
    {1684, 21684, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[528], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_SPACE; ours: id, kind
    {1685, 21685, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[528], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_SCROLLBAR_SPACE; ours: id, kind
    {1686, 21686, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_BORDER; ours: id, kind
    {1687, 21687, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[518], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_TILING; ours: id, kind
    {1688, 21688, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[519], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_RETURN; ours: id, kind
    {1689, 21689, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[516], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_OUTLINE; ours: id, kind
    {1690, 21690, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[517], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_BG_WHITE; ours: id, kind
    {1691, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT_OK
    {1692, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT_CANCEL
    {1693, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT_HELP
    {1694, 2973, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ILLEGALCOPY_PROTECT_BUTTON_DEFAULT; ours: kind
    // page 4018 WXD_IDD_DIALOG_PAPER_POS: 10 controls
    {1695, 21695, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DIALOG_PAPER_POS_CHOICE_ORIENTATION; ours: id, kind
    {1696, 21696, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PAPER_POS_GROUP_ORIENTATION; ours: id, kind
    {1697, 21697, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PAPER_POS_BMP_PORTLAIT; ours: id, kind
    {1698, 21698, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PAPER_POS_BMP_LANDSCAPE; ours: id, kind
    {1699, 2982, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_25 IDC_PAPER_POS_RADIO_PORTRAIT
    {1699, 2983, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_25 IDC_PAPER_POS_RADIO_LANDSCAPE
    {1700, 21700, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_PAPER_POS_BUTTON_DEFAULT; ours: id, kind
    {1701, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PAPER_POS_OK
    {1702, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PAPER_POS_CANCEL
    {1703, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_PAPER_POS_HELP
    // page 4019 WXD_IDD_ADVANCED: 12 controls
    {1704, 21704, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_GROUP_AUTHENTICATION; ours: id, kind
    {1705, 21705, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1910], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_CHOICE_AUTHENTICATION; ours: id, kind
    {1706, 21706, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1911], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_CHOICE_NETWORK; ours: id, kind
    {1707, 21707, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_STATIC_NETWORK_KEY; ours: id, kind
    {1708, 2988, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1113], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_EDIT_NETWORK_KEY; ours: kind
    {1709, 21709, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_STATIC_NETWORK_KEY_HELP; ours: id, kind
    {1710, 21710, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_BUTTON_TTFMOD; ours: id, kind
    {1711, 21711, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_BUTTON_PRINTPOST; ours: id, kind
    {1712, 21712, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1912], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_CHOICE_APPLICATION_STATUS_CHANGE; ours: id, kind
    {1713, 21713, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_CHOICE_REDUCE_FONT; ours: id, kind
    {1714, 21714, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_CHOICE_LIMITATION_SETTING; ours: id, kind (a button: it opens the setting locks, which no setting of its own holds)
    {1715, 21715, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ADVANCED_BUTTON_DEFAULT; ours: id, kind
    // page 4020 WXD_IDD_DIALOG_ATPASSWORD_INPUT: 5 controls
    {1716, 21716, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ATPASSWORD_INPUT_STATIC_INPUT; ours: id, kind
    {1717, 2996, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1114], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ATPASSWORD_INPUT_EDIT_PASSWORD; ours: kind
    {1718, 21718, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ATPASSWORD_INPUT_STATIC_INPUT2; ours: id, kind
    {1719, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ATPASSWORD_INPUT_OK
    {1720, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ATPASSWORD_INPUT_CANCEL
    // page 4021 WXD_IDD_DIALOG_NETWORK_KEY_INPUT: 5 controls
    {1721, 21721, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_NETWORK_KEY_INPUT_STATIC_INPUT; ours: id, kind
    {1722, 2999, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1115], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_NETWORK_KEY_INPUT_EDIT_KEY; ours: kind
    {1723, 21723, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_NETWORK_KEY_INPUT_STATIC_INPUT2; ours: id, kind
    {1724, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_NETWORK_KEY_INPUT_OK
    {1725, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_NETWORK_KEY_INPUT_CANCEL
    // page 4022 WXD_IDD_DIALOG_AUTHENTICATION: 12 controls
    {1726, 21726, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1910], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_CHOICE_AUTHENTICATION; ours: id, kind
    {1727, 21727, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_STATIC_BORDER; ours: id, kind
    {1728, 21728, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_STATIC_USER; ours: id, kind
    {1729, 3003, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1111], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_EDIT_USER; ours: kind
    {1730, 21730, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_STATIC_USER_HELP; ours: id, kind
    {1731, 21731, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_STATIC_PASSWORD; ours: id, kind
    {1732, 3006, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1112], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_EDIT_PASSWORD; ours: kind
    {1733, 21733, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_STATIC_PASSWORD_HELP; ours: id, kind
    {1734, 21734, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_AUTHENTICATION_BUTTON_DEFAULT; ours: id, kind
    {1735, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_AUTHENTICATION_OK
    {1736, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_AUTHENTICATION_CANCEL
    {1737, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_AUTHENTICATION_HELP
    // page 4023 WXD_IDD_UTILITY: 11 controls
    {1738, 21738, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_GROUP_NOTIFICATION; ours: id, kind
    {1739, 21739, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_BUTTON_REFRESH_INFO; ours: id, kind
    {1740, 21740, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[529], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT; ours: id, kind
    {1741, 21741, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[530], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR; ours: id, kind
    {1742, 21742, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1158], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_CHOICE_IMAGEOVERLAY; ours: id, kind
    {1743, 21743, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_BUTTON_IMAGEOVERLAY; ours: id, kind
    {1744, 21744, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[600], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_CHOICE_PREVIEW; ours: id, kind
    {1745, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_UTILITY_OK
    {1746, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_UTILITY_CANCEL
    {1747, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_UTILITY_HELP
    {1748, 21748, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_UTILITY_BUTTON_DEFAULT; ours: id, kind
    // page 4024 WXD_IDD_DIALOG_DENSITY: 18 controls
    {1749, 3039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_BMP_SAMPLE; ours: kind
    {1750, 21750, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_STATIC_TYPE_DENSITY; ours: id, kind
    {1751, 3029, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_CHOICE_TYPE_DENSITY; ours: kind
    {1752, 21752, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_STATIC_DEEPLY; ours: id, kind
    {1753, 21753, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_STATIC_LIGHTLY; ours: id, kind
    {1754, 21754, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_STATIC_TEXT; ours: id, kind
    {1755, 21755, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_EDIT_TEXT; ours: id, kind
    {1756, 3032, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_SCROLLBAR_TEXT; ours: kind
    {1757, 21757, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_STATIC_LINE; ours: id, kind
    {1758, 21758, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_EDIT_LINE; ours: id, kind
    {1759, 3035, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_SCROLLBAR_LINE; ours: kind
    {1760, 21760, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_STATIC_PHOTO; ours: id, kind
    {1761, 21761, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_EDIT_PHOTO; ours: id, kind
    {1762, 3038, 82, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_SCROLLBAR_PHOTO; ours: kind
    {1763, 21763, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DENSITY_BUTTON_DEFAULT; ours: id, kind
    {1764, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_DENSITY_OK
    {1765, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_DENSITY_CANCEL
    {1766, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_DENSITY_HELP
    // page 4025 WXD_IDD_DIALOG_IMAGEOVERLAY: 18 controls
    {1767, 21767, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1159], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_EDIT_ENTRY_NUMBER; ours: id, kind
    {1768, 21768, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_STATIC_ENTRY_NUMBER; ours: id, kind
    {1769, 21769, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_STATIC_ENTRY_NUMBER_HELP; ours: id, kind
    {1770, 21770, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_STATIC_ENTRY_NUMBER_HELP2; ours: id, kind
    {1771, 21771, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_STATIC_ENTRY_NAME; ours: id, kind
    {1772, 21772, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1160], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_EDIT_ENTRY_NAME; ours: id, kind
    {1773, 21773, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_STATIC_ENTRY_NAME_HELP; ours: id, kind
    {1774, 21774, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_GROUP_DIRECTION; ours: id, kind
    {1775, 21775, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_BMP_DIRECTION_SAME; ours: id, kind
    {1776, 21776, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_BMP_DIRECTION_SAME2; ours: id, kind
    {1777, 21777, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_BMP_DIRECTION_ROTATION; ours: id, kind
    {1778, 21778, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_BMP_DIRECTION_ROTATION2; ours: id, kind
    {1779, 3053, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1161], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_30 IDC_IMAGEOVERLAY_RADIO_DIRECTION_SAME
    {1779, 3055, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1161], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_30 IDC_IMAGEOVERLAY_RADIO_DIRECTION_ROTATION
    {1780, 21780, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_IMAGEOVERLAY_BUTTON_DEFAULT; ours: id, kind
    {1781, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_IMAGEOVERLAY_OK
    {1782, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_IMAGEOVERLAY_CANCEL
    {1783, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_IMAGEOVERLAY_HELP
    // page 4026 WXD_IDD_DIALOG_ROTATION2: 11 controls
    {1784, 3024, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_31 IDC_ROTATION_RADIO_PRINTER
    {1784, 3025, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_31 IDC_ROTATION_RADIO_EMULATION
    {1785, 21785, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION2_CHOICE_DIRECTION; ours: id, kind
    {1786, 21786, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION2_STATIC_PRINT_RESULT; ours: id, kind
    {1787, 21787, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION2_STATIC_PORTRAIT; ours: id, kind
    {1788, 21788, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION2_STATIC_LANDSCAPE; ours: id, kind
    {1789, 21789, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION2_BMP_ILLUSTRATION1; ours: id, kind
    {1790, 21790, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION2_BMP_ILLUSTRATION2; ours: id, kind
    {1791, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION2_OK
    {1792, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION2_CANCEL
    {1793, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION2_HELP
    // page 4027 WXD_IDD_DIALOG_VERSION2: 3 controls
    {1794, 3085, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION2_BMP_BRAND; ours: kind
    {1795, 3086, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kSummary_version.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_VERSION2_STATUS_LIST
    {1796, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_VERSION2_OK
    // page 4028 WXD_IDD_DIALOG_ROTATION3: 21 controls
    {1797, 3087, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[601], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_32 IDC_ROTATION3_RADIO_PRINTER
    {1797, 3088, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[601], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_32 IDC_ROTATION3_RADIO_EMULATION
    {1798, 21798, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_GROUP_PRINT_RESULT; ours: id, kind
    {1799, 21799, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[193], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_CHOICE_DIRECTION; ours: id, kind
    {1800, 21800, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_STATIC_BORDER; ours: id, kind
    {1801, 21801, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_STATIC_PORTRAIT; ours: id, kind
    {1802, 21802, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_STATIC_LANDSCAPE; ours: id, kind
    {1803, 21803, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BMP_ILLUSTRATION1; ours: id, kind
    {1804, 21804, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BMP_ILLUSTRATION2; ours: id, kind
    {1805, 21805, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_GROUP_LAYOUT; ours: id, kind
    {1806, 21806, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BMP_LAYOUT1; ours: id, kind
    {1807, 21807, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BMP_LAYOUT2; ours: id, kind
    {1808, 21808, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[678], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_CHOICE_LAYOUT; ours: id, kind
    {1809, 21809, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_GROUP_BOOKLET; ours: id, kind
    {1810, 21810, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BMP_BOOKLET1; ours: id, kind
    {1811, 21811, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BMP_BOOKLET2; ours: id, kind
    {1812, 21812, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[679], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_CHOICE_BOOKLET; ours: id, kind
    {1813, 21813, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_ROTATION3_BUTTON_DEFAULT; ours: id, kind
    {1814, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION3_OK
    {1815, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION3_CANCEL
    {1816, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_ROTATION3_HELP
    // page 4029 WXD_IDD_DIALOG_DISKLIMIT: 3 controls
    {1817, 3110, 63, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[680], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_DISKLIMIT_EDIT_DISKLIMIT; ours: kind
    {1818, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_DISKLIMIT_OK
    {1819, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_DISKLIMIT_CANCEL
    // page 4030 WXD_IDD_MASTERPRINT2: 35 controls
    {1820, 21820, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_PRESETNAME; ours: id, kind
    {1821, 3112, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_PRESETNAME
    {1822, 3113, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_EDIT_NAME
    {1823, 3114, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_BUTTON_MAINTENANCE
    {1824, 3115, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_BUTTON_PRESETSAVE; ours: kind
    {1825, 2039, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_BASIC_STATIC_PREVIEW11
    {1826, 21826, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC; ours: id, kind
    {1827, 21827, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_PRNSIDE; ours: id, kind
    {1828, 21828, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_CYCLE_SETTING; ours: id, kind
    {1829, 21829, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_CYCLE_SETTING; ours: id, kind
    {1830, 21830, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_AUTO_PRINT; ours: id, kind
    {1831, 21831, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER1; ours: id, kind
    {1832, 21832, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_JOBSEPARATOR; ours: id, kind
    {1833, 21833, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_SORT; ours: id, kind
    {1834, 21834, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_JOBSEPARATOR_SHOW; ours: id, kind
    {1835, 21835, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_SORT_SHOW; ours: id, kind
    {1836, 21836, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_BMP_JOBSEPARATOR; ours: id, kind
    {1837, 21837, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_BMP_SORT; ours: id, kind
    {1838, 21838, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER2; ours: id, kind
    {1839, 21839, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_SKIPFEED; ours: id, kind
    {1840, 21840, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_SKIPFEED; ours: id, kind
    {1841, 21841, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_EDIT_SKIPFEED; ours: id, kind
    {1842, 21842, 23, 0, 0, 0, 0, 21841, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_SPIN_SKIPFEED; ours: id, kind
    {1843, 21843, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_ECOMODE; ours: id, kind
    {1844, 21844, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_ECOMODE_TYPE; ours: id, kind
    {1845, 21845, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_SPEED; ours: id, kind
    {1846, 21846, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_SPEED_TYPE; ours: id, kind
    {1847, 21847, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_RESET_PRNPANEL; ours: id, kind
    {1848, 21848, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_CHOICE_ENABLE_SMASTER; ours: id, kind
    {1849, 21849, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_BUTTON_DEFAULT; ours: id, kind
    {1850, 21850, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER_GROUP_1; ours: id, kind
    {1851, 21851, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER_GROUP_2; ours: id, kind
    {1852, 21852, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER_GROUP_3; ours: id, kind
    {1853, 21853, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER_GROUP_4; ours: id, kind
    {1854, 21854, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_MASTERPRINT2_STATIC_BORDER_GROUP_5; ours: id, kind
    // page 4031 WXD_IDD_DIALOG_LIMITATION: 21 controls
    {1855, 3141, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1975], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_SOURCETRAY; ours: kind
    {1856, 3142, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_EDIT_SOURCETRAY; ours: kind
    {1857, 3143, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1980], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_PRINT_TYPE; ours: kind
    {1858, 3144, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_EDIT_PRINT_TYPE; ours: kind
    {1859, 3145, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1976], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_MEDIATYPE; ours: kind
    {1860, 3146, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_EDIT_MEDIATYPE; ours: kind
    {1861, 3147, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1981], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_RESOLUTION; ours: kind
    {1862, 3148, 48, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1990], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_COMBO_RESOLUTION; ours: kind
    {1863, 3149, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1977], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_NUP; ours: kind
    {1864, 3150, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_EDIT_NUP; ours: kind
    {1865, 3151, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1978], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_NUP_ALL_EFFECTIVELY; ours: kind
    {1866, 3152, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1979], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_DUPLEX; ours: kind
    {1867, 3153, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1982], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_COLOR; ours: kind
    {1868, 3154, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_EDIT_COLOR; ours: kind
    {1869, 21869, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_GROUP_DRIVER_DEFAULT_SETTING; ours: id, kind
    {1870, 3156, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, &cfgdb::kSettingItems[1974], nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_CHOICE_DOCUMENT_DEFAULT; ours: kind
    {1871, 3157, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_BUTTON_STATUS; ours: kind
    {1872, 3158, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_BUTTON_DEFAULT; ours: kind
    {1873, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_LIMITATION_OK
    {1874, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_LIMITATION_CANCEL
    {1875, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_LIMITATION_HELP
    // page 4032 WXD_IDD_DIALOG_LIMITATION_STATUS: 3 controls
    {1876, 21876, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_STATUS_STATIC_LIST; ours: id, kind
    {1877, 3164, 61, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, &kSummary_limit.type, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_LIMITATION_STATUS_EDIT_LIST
    {1878, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_LIMITATION_STATUS_OK
    // page 4033 WXD_IDD_DIALOG_EXTENSIONS: 2 controls
    {1879, 21879, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_EXTENSIONS_BMP_PRINTER; ours: id, kind
    {1880, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_EXTENSIONS_OK
    // page 4034 WXD_IDD_DIALOG_FOLDING: 21 controls
    {1881, 21881, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_STATIC_PAPERSIZE; ours: id, kind
    {1882, 21882, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_STATIC_PAPERSIZE_OUTPUT; ours: id, kind
    {1883, 21883, 4, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_GROUP_FOLDING_SETUP; ours: id, kind
    {1884, 3222, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_LONGFAN
    {1884, 3218, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_FAN
    {1884, 3217, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_BINDING
    {1884, 3220, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_FAN_Z
    {1884, 3219, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_BINDING_DIN
    {1884, 3221, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_WRAP
    {1884, 3226, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_PROGRAM
    {1884, 3224, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDC_FOLDING_RADIO_CUSTOM
    {1884, 3228, 41, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_RADIOLIST_34 IDS_FOLDING_RADIO_FOLD_NONE
    {1885, 21885, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_COMMBO_LONGFAN; ours: id, kind
    {1886, 21886, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_COMMBO_PROGRAM; ours: id, kind
    {1887, 21887, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_COMMBO_CUSTOM; ours: id, kind
    {1888, 21888, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_CHOICE_FOLD_CORNER; ours: id, kind
    {1889, 21889, 22, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_CHOICE_PUNCH; ours: id, kind
    {1890, 21890, 21, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDC_FOLDING_BUTTON_DEFAULT; ours: id, kind
    {1891, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FOLDING_OK
    {1892, 2, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FOLDING_CANCEL
    {1893, 9, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0x0, 0, 0, nullptr, 0, 0, 0},  // WXD_IDD_DIALOG_FOLDING_HELP
    });
  }
};

struct PackedControl {
  WORD nameNumber, controlId, kind, aliasId, helpId, tipTextId, restrictionMessageId;
  SHORT partner, command;
  WORD reserved;
  WORD setting;     // 1 + row of the item table, 0 = none
  BYTE extraBlock;  // 1 + index into kExtraBlocks, 0 = none
  DWORD behaviourFlags;
  WORD state, reserved2;
  DWORD runtimeFlags;
  WORD lockMessageId, lockSettingId;
};

// The extra blocks, one entry per row that has one, in row order; unused entries stay null. Room
// for more rows with a block than there are: a table that outgrows it does not compile.
constexpr size_t kExtraBlockRoom = 48;
consteval std::array<const void*, kExtraBlockRoom> ListExtraBlocks() {
  std::array<const void*, kExtraBlockRoom> blocks{};
  size_t count = 0;
  for (const ControlRow& row : Source::Rows()) {
    if (!row.extraBlock.present) continue;
    if (count == kExtraBlockRoom) cfgpack::RowDoesNotFit();
    blocks[count++] = row.extraBlock.block;
  }
  return blocks;
}
constexpr std::array<const void*, kExtraBlockRoom> kExtraBlocks = ListExtraBlocks();

consteval std::array<PackedControl, kControlRowCount> Pack() {
  using cfgpack::Fit;
  constexpr auto rows = Source::Rows();
  static_assert(rows.size() == kControlRowCount);
  std::array<PackedControl, kControlRowCount> out{};
  size_t blocks = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ControlRow& row = rows[i];
    const BYTE block = row.extraBlock.present ? Fit<BYTE>(++blocks) : 0;
    out[i] = {row.nameNumber, row.controlId, row.kind, row.aliasId, row.helpId, row.tipTextId,
              row.restrictionMessageId, row.partner, row.command, row.reserved, row.setting.row, block,
              row.behaviourFlags, row.state, row.reserved2, row.runtimeFlags, row.lockMessageId,
              row.lockSettingId};
  }
  return out;
}
constinit const std::array<PackedControl, kControlRowCount> kPacked = Pack();

bool Build() {
  const SettingItem* items = CfgItemTable()->rows;
  for (size_t i = 0; i < kControlRowCount; ++i) {
    const PackedControl& row = kPacked[i];
    ControlRecord& out = g_CfgControlRows[i];
    out.nameNumber = row.nameNumber;
    out.controlId = row.controlId;
    out.kind = row.kind;
    out.aliasId = row.aliasId;
    out.helpId = row.helpId;
    out.tipTextId = row.tipTextId;
    out.restrictionMessageId = row.restrictionMessageId;
    out.partner = row.partner;
    out.command = row.command;
    out.reserved = row.reserved;
    out.setting = row.setting != 0 ? &items[row.setting - 1] : nullptr;
    out.extraBlock = row.extraBlock != 0 ? kExtraBlocks[row.extraBlock - 1] : nullptr;
    out.behaviourFlags = row.behaviourFlags;
    out.state = row.state;
    out.reserved2 = row.reserved2;
    out.runtimeFlags = row.runtimeFlags;
    out.lockMessageId = row.lockMessageId;
    out.lockSettingId = row.lockSettingId;
  }
  return true;
}

}  // namespace

ControlRecord g_CfgControlRows[kControlRowCount];

const ControlRecord* CfgControlRows() {
  // Static initialisation is thread-safe without thread storage.
  static const bool built = Build();
  (void)built;
  return g_CfgControlRows;
}

// The driver's compiled-in, read-only database: every setting it knows, the pages and controls of
// its user interface, the symbolic names of settings, values, controls, messages and resources,
// and the driver's identity. All of it is constant data reached through one root record. The large
// tables are held packed and their records built once, on first use; after that nothing here is
// ever written. Lookups scan their table in row order and the first matching row wins.
#pragma once

#include <windows.h>

// ---------------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------------

// A counted table: the header that fields 4-9 of the root record point to. Rows are contiguous.
template <typename Row>
struct CountedTable {
  ULONG_PTR count;  // number of rows (a 16-bit value)
  Row* rows;        // first row
};
static_assert(sizeof(CountedTable<int>) == 16);

// One pair of a value map. A map is an array of pairs ended by a pair whose option code is 0;
// the maps of settings 92, 94, 120 and 121 have a second (landscape) half after that terminator,
// ended by a second terminator. Rules and the user interface speak option codes, the settings
// block holds stored values.
struct SettingValuePair {
  LONG storedValue;  // value as held in the settings block
  DWORD optionCode;  // string/control/bitmap resource id naming the value; 0xFFFF = no option
};
static_assert(sizeof(SettingValuePair) == 8);
// A pointer to a SettingValueMap points to the first pair of the map.
typedef SettingValuePair SettingValueMap;

// Option code of a stored value that exists but that no option supports.
constexpr DWORD kNoOptionCode = 0xFFFF;

// Packed type word of a setting: bits 30-31 class, bits 24-29 value type, bits 0-15 size.
enum SettingClass : DWORD {
  kClassDevmode = 1,  // the DEVMODE (public fields and private part)
  kClassDevice = 2,   // the device block
  kClassWork = 3,     // the work block
};
enum SettingValueType : DWORD {
  kTypeS8 = 1,
  kTypeS16 = 2,
  kTypeS32 = 3,
  kTypeU8 = 4,
  kTypeU16 = 5,
  kTypeU32 = 6,
  kTypeAnsiText = 10,   // NUL-terminated ANSI text in a field of "size" bytes
  kTypeWideText = 11,   // NUL-terminated UTF-16 text in a field of "size" bytes
  kTypeFirstBit = 16,   // 16-47: bit (type - 16) of the little-endian word at the offset
  kTypeLastBit = 47,
};
constexpr DWORD CfgTypeWordClass(ULONG_PTR w) { return DWORD(w >> 30) & 3; }
constexpr DWORD CfgTypeWordValueType(ULONG_PTR w) { return DWORD(w >> 24) & 0x3F; }
constexpr DWORD CfgTypeWordSize(ULONG_PTR w) { return DWORD(w) & 0xFFFF; }
constexpr bool CfgIsBitType(DWORD type) { return type >= kTypeFirstBit && type <= kTypeLastBit; }
constexpr ULONG_PTR CfgMakeTypeWord(DWORD cls, DWORD type, DWORD size) {
  return (ULONG_PTR(cls & 3) << 30) | (ULONG_PTR(type & 0x3F) << 24) | (size & 0xFFFF);
}

// Storage kinds.
enum SettingStorage : DWORD {
  kStorageNone = 0,      // computed, never stored
  kStorageSettings = 1,  // kept with the settings (DEVMODE / printer data under its key)
  kStorageIni = 2,       // kept in the settings INI under its key
};

// Group flags of a database item.
enum SettingGroupFlag : DWORD {
  kGroupPreset = 0x4,     // belongs to presets and user settings
  kGroupQuality = 0x10,   // belongs to quality sets
  kGroupWatermark = 0x40, // watermark settings; travel with presets as well
};

// Special code 2: the value is a length in dots at the horizontal print resolution (setting 38).
constexpr DWORD kSpecialDotLength = 2;

// A setting's descriptor as stored in the database: eleven pointer-sized fields.
struct SettingItem {
  ULONG_PTR id;                     // setting id: 1-1557, then 10001-10434
  ULONG_PTR nameNumber;             // entry in the UI name table, 0 = none
  ULONG_PTR typeWord;               // class, value type and size (CfgTypeWord*)
  ULONG_PTR offset;                 // byte offset inside the sub-block of its class
  ULONG_PTR storage;                // SettingStorage
  const WCHAR* section;             // INI / printer-data section, or null
  const WCHAR* key;                 // INI key or printer-data value name, or null
  const SettingValueMap* valueMap;  // value map, or null
  ULONG_PTR specialCode;            // 0 for all but a few items
  ULONG_PTR groupFlags;             // SettingGroupFlag bits
  const WCHAR* name;                // setting name ("dmPaperSize" ...), or null
};
static_assert(sizeof(SettingItem) == 11 * 8);

// The links record a context item points to.
struct SettingItemLinks {
  const SettingValueMap* valueMap;
  const WCHAR* name;
};

// A setting's descriptor as held in a context (built by the context from the database row).
struct ContextSettingItem {
  ULONG_PTR id;
  ULONG_PTR nameNumber;
  ULONG_PTR typeWord;
  ULONG_PTR offset;
  ULONG_PTR storage;
  const WCHAR* section;
  const WCHAR* key;
  ULONG_PTR specialCode;    // database field 9
  ULONG_PTR stateBits;      // kState*: bits 0-1 changed mark; 2-3 preset, 4-5 quality, 6-7 watermark group
  SettingItemLinks* links;  // value map and name, owned by the context
  ULONG_PTR refreshGroups;  // refresh-group bits of the page controls bound to the setting
};
static_assert(sizeof(ContextSettingItem) == 11 * 8);

// ContextSettingItem::stateBits. Bits 0-1 are the changed mark, which a change by the user sets to 1
// and a commit, reset or undo clears. Bits 2-9 are the item's group flags copied from the database:
// a pair per group, of which the low bit is the membership (kGroup*); bits 8-9 are reserved. Bit 10
// marks an item that reads and writes the same bytes as another (an alias the sheets bind to a
// second control): a write marks every such item of those bytes as changed.
constexpr ULONG_PTR kStateChangeMask = 0x3;
constexpr ULONG_PTR kStateChanged = 0x1;
constexpr ULONG_PTR kStatePresetBits = 0xC;
constexpr ULONG_PTR kStatePresetGroup = kGroupPreset;
constexpr ULONG_PTR kStateQualityBits = 0x30;
constexpr ULONG_PTR kStateQualityGroup = kGroupQuality;
constexpr ULONG_PTR kStateWatermarkBits = 0xC0;
constexpr ULONG_PTR kStateWatermarkGroup = kGroupWatermark;
constexpr ULONG_PTR kStateGroupBits = 0x3FC;
constexpr ULONG_PTR kStateSharesStorage = 0x400;

// A row of the UI name table: the symbol table of the user interface.
struct NameEntry {
  WORD settingId;    // setting the name stands for, or 0
  WORD nameNumber;   // 1-1893, each used once
  const char* name;  // ANSI symbolic name ("WXD_DeviceName" ...)
};
static_assert(sizeof(NameEntry) == 16);

// A row of a value name table.
struct ValueNameRecord {
  WORD settingId;    // 0 for resource symbols
  WORD nameNumber;   // name number of the setting (or of the symbol group)
  DWORD valueId;     // option code / resource id
  DWORD valueFlag;   // 1: names a value of the setting; 0: a resource symbol
  const char* name;  // ANSI symbolic name
  LONG value;        // stored value the name stands for
};
static_assert(sizeof(ValueNameRecord) == 32);

// A row of the message table (conflict messages).
struct MessageEntry {
  WORD number;       // message number = name number in the UI name table
  WORD textId;       // string id of the text
  WORD captionId;    // string id of the caption (0)
  const char* name;  // ANSI name ("WXD_ScaleIllegalMessage" ...)
  ULONG_PTR reserved;
};
static_assert(sizeof(MessageEntry) == 24);

// A control of a property page or dialog: one record type for the database rows and for the
// copies a context makes of them. The settings library reads the name number, the control id and
// the model node (whose numeric range gives the control's minimum and maximum); the property-page
// engine gives the other fields their meaning and fills the run-time ones.
struct ControlRecord {
  WORD nameNumber;            // entry in the UI name table: selects the setting and model node
  WORD controlId;             // dialog item id in the page's template
  WORD kind;                  // ControlKind number of the property-page engine
  WORD aliasId;               // 0 in the database; the control id after first binding
  WORD helpId;                // context-help topic
  WORD tipTextId;             // string id of the hover tip, 0 = none
  WORD restrictionMessageId;  // string id shown by the lock badge of a greyed control, 0 = none
  SHORT partner;              // control id or element number of a partner control, 0 = none
  SHORT command;              // UI command run after an accepted change, 0 = none
  WORD reserved;
  const void* modelNode;      // model-description node of the element number (run time)
  const SettingItem* setting; // the setting the control shows, or null
  void* previousProc;         // window procedure before subclassing (run time)
  const void* extraBlock;     // kind-specific block (first word: block type), or null
  DWORD behaviourFlags;       // refresh groups and single flags; 0x80000000 = display-unit length
  WORD state;                 // bits 0-1 hidden state, bits 2-3 grey state (run time)
  WORD reserved2;
  HWND window;                // the control's window while its page exists (run time)
  DWORD runtimeFlags;         // bit 0 lock badge shows the lock message; bit 1 skip a list refill;
                              // bit 2 the engine is writing the edit's text
  WORD lockMessageId;         // string id shown by the lock badge of a locked control
  WORD lockSettingId;         // setting whose non-zero value locks the control, else 0
};
static_assert(sizeof(ControlRecord) == 80);

// Behaviour flag of a control whose setting is a length shown in the display unit.
constexpr DWORD kControlFlagDisplayLength = 0x80000000;

// A kind number of ours, outside the engine's kind table: an owner-drawn list view in report view.
// The engine has no row for it and passes it over; the feature module that owns the control
// handles its messages.
constexpr WORD kControlKindListView = 120;

// Extra blocks of control records. The first 16-bit word of every block but the check-list
// setting array is its block type; two layouts share type 4 and are told apart by the control's
// kind (edits read summary lists, lists and combos read restricted-entry blocks).
enum ControlBlockType : WORD {
  kBlockSample = 1,            // 9 words: type, 0, 0, the six slider ids
  kBlockScroll = 3,            // ControlScrollBlock
  kBlockListOrSummary = 4,     // ControlSummaryBlock (edits) or ControlRestrictedEntryBlock (lists)
  kBlockRepeatStep = 5,        // ControlRepeatStepBlock
  kBlockTabs = 6,              // ControlTabBlock
  kBlockStampPreview = 8,      // 15 words: type, then 14 element numbers
  kBlockTextPair = 9,          // ControlTextPairBlock
};

// One line of a summary list: a label string, an on/off setting and a shown setting, both as
// element numbers (0 = none).
struct SummaryEntry {
  WORD labelId;
  WORD switchElement;
  WORD valueElement;
};
static_assert(sizeof(SummaryEntry) == 6);

struct ControlSummaryBlock {
  WORD type;  // kBlockListOrSummary
  WORD count;
  const SummaryEntry* entries;
};

struct ControlRestrictedEntryBlock {
  WORD type;            // kBlockListOrSummary
  DWORD refusalFlag;    // 1: restricted entries are refused when the control has a message id
  WORD markerPictureId; // picture drawn beside a restricted entry
};

struct ControlRepeatStepRow {
  WORD controlId;  // the control the button steps
  SHORT step;
};
struct ControlRepeatStepBlock {
  WORD type;  // kBlockRepeatStep
  WORD count;
  const ControlRepeatStepRow* rows;
};

// A tab control's block: row n lists the dialog items that show only while tab n is selected.
struct ControlTabRow {
  WORD titleId;  // string id of the tab's title
  WORD count;
  const WORD* controlIds;
};
struct ControlTabBlock {
  WORD type;  // kBlockTabs
  WORD count;
  const ControlTabRow* rows;
};

// The two texts of a two-text button: the window text is "first second"; the face draws the
// first text, underlined when asked.
struct ControlTextPairBlock {
  WORD type;  // kBlockTextPair
  WORD firstTextId;
  WORD secondTextId;
  WORD underline;  // non-zero: a line below the text
};

struct ControlScrollBlock {
  WORD type;  // kBlockScroll
  WORD lineStep;
  WORD pageStep;
  WORD trackPictureId;  // steps count only when this is not 0
};

// A row of the item-size table of owner-drawn lists and combos; a row with id 0 ends it and the
// first row of an id wins.
struct ControlSizeRow {
  WORD controlId;
  SHORT width;
  SHORT height;
};

// A property page, dialog or file dialog of the user interface.
struct PageRecord {
  WORD pageId;               // dialog template resource id
  WORD nameNumber;           // entry in the UI name table
  DWORD kindBits;            // 0x1 document page, 0x2 device page, 0x4 modal dialog, ...
  const char* name;          // ANSI symbolic name ("WXD_IDD_PRESET" ...)
  DWORD helpId;              // help context id, 0 = none
  ControlRecord* controls;   // first of this page's controls (read-only in the database)
  WORD reserved;
  WORD controlCount;         // number of control rows behind `controls`
  ULONG_PTR runtime[4];      // run-time fields of the property-page engine, zero in the database
};

// Slots of PageRecord::runtime that the property-page engine fills.
constexpr DWORD kPageRuntimeWindow = 0;  // the page's dialog window while it exists (HWND)
constexpr DWORD kPageRuntimeModal = 1;   // 1 while the page runs as a modal dialog
constexpr DWORD kPageRuntimeTypedEdit = 2;      // control id of the numeric edit being typed into, 0 = none
constexpr DWORD kPageRuntimeValueBeforeTyping = 3;  // that edit's value before the user typed

// Model list of the identity record.
struct ModelListEntry {
  const WCHAR* name;  // driver (model) name
  WORD number1;       // 3 (not read)
  WORD number2;       // 5 (not read)
  DWORD number3;      // 1 (not read)
  DWORD featureMask;  // copied into the work area of contexts created for this model
};
typedef CountedTable<const ModelListEntry> ModelList;

// One slot of the identity record: a number or a pointer.
union IdentitySlot {
  ULONG_PTR number;
  const WCHAR* text;
  const ModelList* models;
};
static_assert(sizeof(IdentitySlot) == 8);

// Named slots of the identity record.
enum IdentitySlotIndex : DWORD {
  kIdSpecVersion = 0,          // default dmSpecVersion
  kIdDriverVersion = 1,        // default dmDriverVersion
  kIdSettingsIniName = 2,      // "TV52D470.ini"
  kIdResourceBaseName = 3,     // base name of the resource libraries
  kIdDefaultFields = 4,        // default dmFields
  kIdMaxCopies = 5,            // largest copy count when the model description gives none
  kIdCapabilityNumber = 8,
  kIdDefaultResolution = 9,    // dots per inch, both directions
  kIdDefOrientation = 11,      // 11-23: public field defaults, in DEVMODE order
  kIdDefPaperSize = 12,
  kIdDefPaperLength = 13,
  kIdDefPaperWidth = 14,
  kIdDefScale = 15,
  kIdDefCopies = 16,
  kIdDefDefaultSource = 17,
  kIdDefPrintQuality = 18,
  kIdDefColor = 19,
  kIdDefDuplex = 20,
  kIdDefYResolution = 21,
  kIdDefTTOption = 22,
  kIdDefCollate = 23,
  kIdDefFormName = 24,
  kIdDefICMMethod = 25,
  kIdDefICMIntent = 26,
  kIdDefMediaType = 27,
  kIdDefDitherType = 28,
  kIdMinScale = 29,
  kIdMaxScale = 30,
  kIdMinCopies = 31,
  kIdMaxCopiesPublic = 32,
  kIdPrivateTag = 33,          // "priv" read as a little-endian 32-bit number
  kIdPrivateVersion = 35,      // 322
  kIdModelId = 36,             // 179
  kIdDriverType = 37,
  kIdDefDstResolutionW = 38,
  kIdDefDstResolutionH = 39,
  kIdDefLanguageID = 40,
  kIdDefDspLanguageID = 41,
  kIdDefDspUnit = 42,
  kIdDefExtPrintArea = 44,
  kIdDefWENXVer = 45,
  kIdCdcVersion = 47,          // "01.00"
  kIdPjlVersion = 48,          // "01.00"
  kIdRegionCode = 49,          // "JP"
  kIdDriverIniName = 51,       // "TV52D472.ini"
  kIdCompanionLibrary = 52,
  kIdSettingsLibrary = 53,
  kIdStatusLibrary = 55,
  kIdDriverVersionText = 57,   // "9.00"
  kIdPrivateVersion2 = 58,
  kIdMinCustomWidth = 59,      // 1/1200 inch
  kIdMaxCustomWidth = 60,
  kIdMinCustomLength = 61,
  kIdMaxCustomLength = 62,
  kIdInstallerIniName = 63,
  kIdModelList = 64,
  kIdentitySlotCount = 65,
};

// The driver identity: file names, versions, public DEVMODE defaults, limits and model list.
struct DriverIdentity {
  IdentitySlot slots[kIdentitySlotCount];
};
static_assert(sizeof(DriverIdentity) == 65 * 8);

// The root record: fifteen pointer-sized fields, the same shape as a DriverContext.
struct DriverDatabase {
  HANDLE printer;                                 // null
  HANDLE creatorHandle;                           // null
  ULONG_PTR currentPage;                          // 0
  const CountedTable<const SettingItem>* items;
  const CountedTable<const PageRecord>* pages;
  const CountedTable<const NameEntry>* uiNames;
  const CountedTable<const ValueNameRecord>* valueNames1;
  const CountedTable<const ValueNameRecord>* valueNames2;
  const CountedTable<const MessageEntry>* messages;
  const DriverIdentity* identity;
  const BYTE* settingsBlock;   // an all-zero settings block (no settings)
  const void* model;           // null
  const void* workArea;        // null: a context's work area starts all zero
  HMODULE languageLibrary;     // null
  HMODULE secondLibrary;       // null
};
static_assert(sizeof(DriverDatabase) == 15 * 8);

struct SettingsBlock;     // the settings of a context (DEVMODE, device block, work block)
struct ModelDescription;  // a parsed model description
struct ContextWorkArea;   // the per-context work record

// The per-printer settings context; the database is its template. Fields 4, 5 and 10 are the
// context's own copies, fields 6-9 are shared with the database.
struct DriverContext {
  HANDLE printer;                                   // printer the context was created for
  HANDLE creatorHandle;                             // handed back unchanged
  ULONG_PTR currentPage;                            // page id the user interface has open
  CountedTable<ContextSettingItem>* items;          // own item table
  CountedTable<PageRecord>* pages;                  // own page table
  const CountedTable<const NameEntry>* uiNames;
  const CountedTable<const ValueNameRecord>* valueNames1;
  const CountedTable<const ValueNameRecord>* valueNames2;
  const CountedTable<const MessageEntry>* messages;
  DriverIdentity* identity;                         // own copy
  SettingsBlock* settingsBlock;                     // current settings, or null
  ModelDescription* model;                          // shared parsed description, or null
  ContextWorkArea* workArea;                        // own work area
  HMODULE languageLibrary;                          // loaded on first use
  HMODULE secondLibrary;                            // freed together with languageLibrary
};
static_assert(sizeof(DriverContext) == 15 * 8);

// Smaller tables.
struct LanguageEntry {
  WORD number;          // value of setting 169; 0xFFFF ends the table
  WORD primaryLangId;   // Windows primary language id
  WORD subLangId;       // 0 = none
  WORD flags;
  const WCHAR* code;    // two-letter code ("us" ...)
};
struct ResolutionCode {
  WORD code;  // a row of zeros ends the table
  WORD xdpi;
  WORD ydpi;
};
struct CustomMediaRow {
  WORD number;          // 1-16; 0 ends the table
  WORD stringId;        // display string id
  WORD quotSetting;     // media-type setting of the slot
  WORD nameSetting;     // name setting of the slot
  WORD charsetSetting;  // character set setting of the name
};
struct CodeSettingRow {
  WORD code;       // BF_ code; 0 ends the table
  WORD settingId;  // setting the code stands for
};
// {setting id or value; device code} rows of the device reply maps; a zero row ends each map.
struct DeviceCodeRow {
  DWORD key;
  DWORD deviceCode;
};
struct SettingControlRow {
  WORD settingId;
  WORD pageId;
  WORD controlId;
};
// A setting's allowed values; numbered lists carry setting id 0xFFFF. A zero row ends the table.
struct SettingValueList {
  WORD settingId;
  DWORD count;
  const LONG* values;
};
// A custom paper size limit row; a row with tray value 0 ends a table. Lengths in 1/1200 inch.
struct CustomSizeLimitRow {
  SHORT platformKind;  // 1 Windows 9x only, 2 NT only, 3 both
  SHORT trayValue;
  SHORT orientation;
  LONG metricLengthMax, metricLengthMin, metricWidthMax, metricWidthMin;
  LONG inchLengthMax, inchLengthMin, inchWidthMax, inchWidthMin;
};
// {source option code; enabling setting}; code 0 ends the list.
struct AlternateLimitTray {
  DWORD sourceOptionCode;
  DWORD settingId;
};
// {model bit mask; limit table}; a null table ends the list.
struct ModelPaperLimitMask {
  DWORD modelMask;
  const CustomSizeLimitRow* table;
};

// ---------------------------------------------------------------------------------------------
// Lookups. Functions taking a context search the context's copy of the item or page table (a
// null context finds nothing, unless said otherwise); the others search the database.
// ---------------------------------------------------------------------------------------------

// The root record of the database. Its first use builds every table it names (items, pages and
// controls, UI and value names): a caller that needs one table asks for that table instead.
const DriverDatabase* CfgGetContextTemplate();

// The root record without the name tables (uiNames, valueNames1 and valueNames2 null, and left
// unbuilt), for contexts of a library that never shows a name. Its item table's rows are built
// only as they are looked up, and its pages' control rows when a lookup first reaches a page: a
// context fills its own rows with CfgFillContextItems, straight from the packed table, so a print
// job never builds the database's copy of all of them.
const DriverDatabase* CfgGetContextTemplateWithoutNames();
// The setting id of the item table's row `index`, read without building the row (0 past the end).
DWORD CfgGetItemIdAt(size_t index);
// Fills a context's item rows and their links records, one of each for every row of the item
// table (the template's items->count), as the rows of the table read.
void CfgFillContextItems(ContextSettingItem* rows, SettingItemLinks* links);

// The library's own identity record, read as it is, without building the root record's tables.
const DriverIdentity* CfgLibraryIdentity();

// Identity slot `slot`'s text: the context's copy, else the library's own identity (read as it is,
// without building the root record's tables). Null for a slot without text.
const WCHAR* CfgIdentityText(const DriverContext* context, DWORD slot);

// The context's item of a setting id (1-1557 and 10001-10434), found by position; null for any
// other id or a null context.
ContextSettingItem* CfgFindSettingItem(DriverContext* context, DWORD settingId);
// The database item of a setting id, by the same rule; null for any other id.
const SettingItem* CfgFindDatabaseItem(DWORD settingId);
// Position (0-based row index) of a setting id in an item table, or -1 for an invalid id.
LONG CfgGetSettingItemIndex(DWORD settingId);
// The context's item whose name number equals `nameNumber`; failing that, the item of the
// setting id that the UI name entry of that number carries; else null.
ContextSettingItem* CfgFindSettingItemByElement(DriverContext* context, DWORD nameNumber);
// The setting's UTF-16 name from the context's item (the database's when context is null).
const WCHAR* CfgGetSettingName(DriverContext* context, DWORD settingId);

// UI names: by number (1-1893), by exact case-sensitive ANSI name. Null when absent.
const NameEntry* CfgFindNameEntryByNumber(DWORD nameNumber);
const NameEntry* CfgFindControlNameByName(const char* name);

// Value names: table 1 then table 2. By setting id and value id (both compared in their low 16
// bits), or by exact ANSI name. Null when absent.
const ValueNameRecord* CfgFindValueNameById(DWORD settingId, DWORD valueId);
const ValueNameRecord* CfgFindValueNameByName(const char* name);

// Pages and controls. Page lookups search the context's copy, or the database when the context
// is null (CfgFindPageByName and the control lookups). Without a page, control lookups search
// every page in page order.
PageRecord* CfgFindPageById(DriverContext* context, DWORD pageId);
const PageRecord* CfgFindPageByName(const DriverContext* context, const char* name);
const ControlRecord* CfgGetPageControl(const PageRecord* page, DWORD index);
const ControlRecord* CfgFindControlById(const DriverContext* context, const PageRecord* page,
                                        DWORD controlId);
const ControlRecord* CfgFindControlByNumber(const DriverContext* context, const PageRecord* page,
                                            DWORD nameNumber);
// The name's UI name entry, then CfgFindControlByNumber with its number.
const ControlRecord* CfgFindControlByName(const DriverContext* context, const PageRecord* page,
                                          const char* name);

// The label of an owner-drawn button: a string id of the language library, or one of these.
constexpr WORD kButtonLabelPictureOnly = 0xFFFF;  // drawn without text
struct ButtonLabelRow {
  WORD controlId;
  WORD labelId;
};
// The button-label table; a row with control id 0 ends it.
const ButtonLabelRow* CfgGetButtonLabelTable();

// Messages (context may be null: the table is shared).
DWORD CfgGetMessageCount(const DriverContext* context);
const MessageEntry* CfgGetMessageEntry(const DriverContext* context, DWORD index);
const MessageEntry* CfgFindMessageByNumber(const DriverContext* context, DWORD number);
const MessageEntry* CfgFindMessageByName(const DriverContext* context, const char* name);

// Model list of the context's identity copy (the database's when context is null).
DWORD CfgGetModelCount(const DriverContext* context);
const ModelListEntry* CfgGetModelEntry(const DriverContext* context, DWORD index);
const ModelListEntry* CfgFindModelEntry(const DriverContext* context, const WCHAR* name);

// Value maps. The half of a map to use: the landscape half exists only in the maps of settings 92,
// 94, 120 and 121 (marked in value_maps.h); every other map answers its only half whatever
// `secondHalf` says. A null map gives null.
const SettingValuePair* CfgGetValueMapHalf(const SettingValueMap* map, BOOL secondHalf);
// Stored value -> option code: the first pair of the half with that value and a real option
// code. Returns 1 and the code, or 0 (value not listed) leaving *optionCode untouched.
BOOL CfgFindOptionForValue(const SettingValuePair* half, LONG value, DWORD* optionCode);
// Option code -> stored value: the first pair whose option code matches in its low 16 bits.
// Returns 1 and the value, or 0 leaving *value untouched.
BOOL CfgFindValueForOption(const SettingValuePair* half, DWORD optionCode, LONG* value);

// Read-only tables. Each ends with the terminator its record describes.
const LanguageEntry* CfgGetLanguageTable();
const ResolutionCode* CfgGetResolutionTable();
BOOL CfgIsBlankableTextSetting(DWORD settingId);
const CustomMediaRow* CfgGetCustomMediaTable();
const CodeSettingRow* CfgGetBuiltInCodeMap();
const DeviceCodeRow* CfgGetDeviceOptionSettingMap(ULONG_PTR unused);
BOOL CfgIsHookedOptionCode(DWORD code);
const DeviceCodeRow* CfgGetTrayFieldSettingMap();
const DeviceCodeRow* CfgGetTrayOrientSettingMap();
const DeviceCodeRow* CfgGetTrayPaperSettingMap();
const DeviceCodeRow* CfgGetTrayMediaSettingMap();
const DeviceCodeRow* CfgGetTrayLockSettingMap();
const DeviceCodeRow* CfgGetTraySourceValueMap();
const DeviceCodeRow* CfgGetDevicePaperCodeMap();
const DeviceCodeRow* CfgGetDevicePaperCodeMap2();
const DeviceCodeRow* CfgGetDeviceMediaCodeMap();
// Model-specific tray maps; each overrides its general map when not empty (all empty here).
const DeviceCodeRow* CfgGetModelTrayFieldSettingMap();
const DeviceCodeRow* CfgGetModelTrayOrientSettingMap();
const DeviceCodeRow* CfgGetModelTrayPaperSettingMap();
const DeviceCodeRow* CfgGetModelTrayMediaSettingMap();
const DeviceCodeRow* CfgGetModelTrayLockSettingMap();
const DeviceCodeRow* CfgGetModelTraySourceValueMap();
const SettingControlRow* CfgGetSettingControlTable();
DWORD CfgGetSettingControlCount();
const SettingControlRow* CfgFindSettingDialogControl(DWORD settingId);
const SettingValueList* CfgGetSettingValueLists();
// The first value list of a setting (compared in 16 bits), or null.
const SettingValueList* CfgFindSettingValueList(DWORD settingId);
// 1 when the setting has a list holding the value; 0 otherwise (also without a list).
BOOL CfgIsValueInSettingList(DWORD settingId, LONG value);
// Numbered list n (0-12), or null.
const SettingValueList* CfgGetIndexedValueList(DWORD n);
BOOL CfgIsValueInIndexedList(DWORD n, LONG value);
const CustomSizeLimitRow* CfgGetDefaultPaperLimitTable();
const AlternateLimitTray* CfgGetAlternateLimitTrayList();
const ModelPaperLimitMask* CfgGetModelPaperLimitMasks();
// Whether a paper code is in the half of the split key list the model selects; the list is empty
// in this build, so the answer is always 0.
BOOL CfgIsKeyInSplitKeyList(const DriverContext* context, DWORD paperCode);
// The item sizes of owner-drawn lists and combos, ended by a row with control id 0.
const ControlSizeRow* CfgGetControlSizeTable();

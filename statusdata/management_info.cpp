/*
 * Converts a management record, handed over as an untyped pointer with a type, a format letter and
 * selection flags, into the printer-information record. PatConvertManagementInfo checks the
 * arguments and picks one of three converters by the low 16 bits of the type; each converter reads
 * just the sections its flags select. Values the source does not have arrive as null or all-ones
 * pointers or as -1, and are filtered out before they are used as data. The first nonzero error
 * code ends the conversion and is returned, and whatever was stored in the record until then stays
 * there.
 */
#include "management_info.h"

#include <cstring>
#include <string_view>

#include "field_text.h"
#include "managed_names.h"
#include "printer_info.h"
#include "status_errors.h"
#include "status_memory.h"

namespace {

constexpr int32_t kAny = -1;  // a dimension that matches only an unknown one

struct PaperRow {
  int32_t first;   // mm, or kAny
  int32_t second;  // mm, or kAny in the end row
  int32_t code;
};

// Searched in order, first match wins; a known dimension matches within 2 mm.
constexpr PaperRow kPaperRows[] = {
    {1189, 841, 90}, {841, 594, 91}, {594, 841, 88}, {594, 420, 72}, {420, 594, 86}, {420, 297, 5},
    {297, 420, 4}, {1030, 728, 92}, {728, 515, 93}, {515, 728, 89}, {515, 364, 73}, {364, 515, 87},
    {364, 257, 7}, {257, 364, 6}, {297, 210, 9}, {210, 297, 8}, {257, 182, 11}, {182, 257, 10}, {210, 148, 13},
    {148, 210, 12}, {148, 105, 17}, {105, 148, 16}, {182, 128, 15}, {128, 182, 14}, {148, 100, 34},
    {431, 279, 58}, {279, 431, 57}, {355, 215, 21}, {215, 355, 20}, {279, 215, 23}, {215, 279, 22},
    {215, 139, 27}, {139, 215, 26}, {266, 184, 25}, {184, 266, 24}, {330, 203, 60}, {330, 215, 62},
    {330, 209, 28}, {241, 104, 53}, {104, 241, 79}, {190, 98, 52}, {98, 190, 80}, {229, 162, 31},
    {162, 229, 81}, {162, 114, 33}, {114, 162, 82}, {220, 110, 32}, {110, 220, 83}, {390, 267, 64},
    {267, 195, 66}, {195, 267, 65}, {304, 228, 103}, {457, 304, 69}, {304, 457, 76}, {609, 457, 104},
    {457, 609, 105}, {863, 558, 106}, {558, 863, 107}, {914, 609, 108}, {609, 914, 109}, {1066, 762, 110},
    {1117, 863, 111}, {1219, 914, 112}, {148, 100, 34}, {148, 200, 71}, {200, 148, 70}, {558, 431, 75},
    {431, 558, 74}, {kAny, 841, 257}, {kAny, 594, 258}, {kAny, 420, 259}, {kAny, 297, 260}, {kAny, 210, 261},
    {kAny, 728, 270}, {kAny, 515, 271}, {kAny, 364, 272}, {kAny, 257, 273}, {kAny, 215, 274}, {kAny, 228, 275},
    {kAny, 279, 276}, {kAny, 304, 277}, {kAny, 431, 278}, {kAny, 457, 279}, {kAny, 558, 280}, {kAny, 609, 281},
    {kAny, 762, 282}, {kAny, 863, 283}, {kAny, 914, 284}, {kAny, kAny, 2},
};
// 88 size rows and the end row. The search in PatPaperCodeOfSize has to meet that end row, so it
// must stay last.
static_assert(sizeof(kPaperRows) / sizeof(kPaperRows[0]) == 88 + 1);

// Several names may give one id: "PCL 6 Emulation" and "PCL XL Emulation" are both 17. A name
// without a row gets the end row's 0.
constexpr NameValue kEmulationNames[] = {
    {"QPDL", 1},           {"WENX", 15},             {"Adobe PostScript 3", 2}, {"PCL5c", 18},
    {"QP-GL/2", 12},       {"ESC/P", 4},             {"IBM5577", 7},            {"PC-PR201H", 3},
    {"TIFF", 13},          {"PCL 5e Emulation", 16}, {"PCL 6 Emulation", 17},   {"PCL XL Emulation", 17},
    {"PCL 5c Emulation", 18}, {nullptr, 0},
};

// Font names and tray media names are looked up in tables that hold no rows.
constexpr NameValue kFontNames[] = {{nullptr, 0}};
constexpr NameValue kTrayMediaNames[] = {{nullptr, 0}};

struct CodeRow {
  int32_t code;
  int32_t value;
};

// Media codes are bit values; the first row whose bit the code holds wins.
constexpr CodeRow kMediaCodes[] = {
    {0x1, 1},       {0x2, 2},       {0x4, 5},       {0x8, 9},       {0x10, 10},     {0x20, 11},
    {0x40, 12},     {0x80, 13},     {0x100, 14},    {0x200, 15},    {0x400, 8},     {0x800, 3},
    {0x1000, 6},    {0x2000, 18},   {0x4000, 19},   {0x8000, 20},   {0x10000, 21},  {0x20000, 4},
    {0x40000, 35},  {0x80000, 22},  {0x100000, 23}, {0x200000, 24}, {0x400000, 25},
};

// Row order decides between several set bits: 0x404 holds 0x4 and 0x400 and gives 27, not 17. Bits
// 0x1 and 0x80000 have no row, so a code made of only these gives 0.
constexpr CodeRow kExtendedMediaCodes[] = {
    {0x2, 26},      {0x4, 27},      {0x8, 28},      {0x10, 29},     {0x20, 30},     {0x40, 31},
    {0x80, 32},     {0x100, 33},    {0x200, 34},    {0x400, 17},    {0x800, 7},     {0x1000, 36},
    {0x2000, 37},   {0x4000, 38},   {0x8000, 39},   {0x10000, 40},  {0x20000, 41},  {0x40000, 42},
    {0x100000, 43}, {0x200000, 44}, {0x400000, 45},
};

// A row applies to one kind of record, the low 16 bits of the type, and matches when the word has
// at least one bit of the mask.
struct StatusBitRow {
  uint32_t kind;
  uint32_t mask;
  int32_t code;
  bool skippedForVariant;
};

// Unlike the media tables, every matching row counts. For kind 8 the word 0x8000008 adds -254 and
// then 10003, while a variant type gets only -254. A mask of two bits, such as 0x200004, adds its
// code once even when both are set.
constexpr StatusBitRow kStatusBits[] = {
    {1, 0x8000000, -254, false},  {1, 0x80, 10003, true},      {1, 0x400000, 10023, true},
    {8, 0x8000000, -254, false},  {8, 0x8, 10003, true},       {8, 0x200004, 510023, true},
    {4, 0x8000000, -254, false},  {4, 0x8, 10003, true},       {4, 0x200004, 610023, true},
    {2, 0x8000000, -254, false},  {2, 0x200100, 410023, true},
};

// Pairs a record type with the one format letter accepted for it.
struct FormatRow {
  uint32_t type;
  const char* letter;
};
constexpr FormatRow kFormats[] = {{1, "d"}, {2, "e"}, {4, "g"}, {8, "f"}, {0x8000, "h"}};

// Strings of a management record are the monitor's C strings; a read never runs past this bound.
constexpr size_t kMaxInputString = 65536;

// The all-ones address marks a missing value just as null does. Pointers taken out of a record
// must pass this test before they are followed.
template <typename T>
bool Available(const T* pointer) {
  return pointer != nullptr && reinterpret_cast<uintptr_t>(pointer) != UINTPTR_MAX;
}

// Missing text becomes an empty view, so callers need no separate case for it. Text without a NUL
// within the bound is cut there.
std::string_view TextOf(const char* text) {
  return Available(text) ? std::string_view(text, strnlen(text, kMaxInputString)) : std::string_view();
}

// Missing text is looked up as an empty name, which no row here has, so the result is the end
// row's value.
int32_t LookupText(const char* text, const NameValue* table) {
  return PatLookupName(TextOf(text), table);
}

// The elements of an available list, at most kPatMaxListNodes; an empty span when not available.
struct Elements {
  void** items = nullptr;
  uint32_t count = 0;
};

// False means the list is not available, and callers then leave their target as it is. An
// available list of count 0 returns true with no elements, which lets callers empty the target. A
// count of -1 means not available; other negative counts are taken as 0.
bool ElementsOf(const MgmtList* list, Elements* out) {
  if (!Available(list) || list->count == -1 || !Available(list->items)) return false;
  out->items = list->items;
  out->count = list->count < 0 ? 0 : static_cast<uint32_t>(list->count);
  if (out->count > kPatMaxListNodes) out->count = kPatMaxListNodes;
  return true;
}

// Missing elements are skipped without an error, and the first nonzero result of `fn` stops the
// walk and is returned. T must be the type the list really points to, since the items are untyped
// pointers.
template <typename T, typename Fn>
uint32_t ForEachElement(const Elements& elements, Fn&& fn) {
  for (uint32_t i = 0; i < elements.count; ++i) {
    const T* element = static_cast<const T*>(elements.items[i]);
    if (!Available(element)) continue;
    if (uint32_t rc = fn(*element)) return rc;
  }
  return 0;
}

// With `bits` a row matches on any common bit, otherwise only on equality. The media code 0x6
// gives 2, because the row of 0x2 stands before the row of 0x4. No match gives 0.
int32_t LookupCode(int32_t code, const CodeRow* rows, size_t count, bool bits) {
  for (size_t i = 0; i < count; ++i) {
    if (bits ? (static_cast<uint32_t>(code) & static_cast<uint32_t>(rows[i].code)) != 0 : code == rows[i].code) {
      return rows[i].value;
    }
  }
  return 0;
}

template <size_t N>
int32_t LookupCode(int32_t code, const CodeRow (&rows)[N], bool bits) {
  return LookupCode(code, rows, N, bits);
}

// Both ends are included: a target of 210 accepts 208 to 212.
bool Near(int32_t value, int32_t target) { return value >= target - 2 && value <= target + 2; }

}  // namespace

// An unknown second dimension gives 41 whatever the first is. For 211 x 296 the search stops at
// {210, 297} and gives 8; for an unknown first and a second of 297 it reaches {kAny, 297} and
// gives 260. A known pair that fits no row, such as 500 x 841, runs on to the end row and gives 2.
int32_t PatPaperCodeOfSize(int32_t first, int32_t second) {
  if (second == -1) return 41;
  for (const PaperRow& row : kPaperRows) {
    // The end row is tested before the dimensions are compared, so kAny never reaches Near as a
    // second target.
    if (row.second == kAny) return row.code;
    // The two unknown cases are kept apart from Near, which would otherwise accept small values
    // around -1 as unknown.
    const bool firstMatches = row.first == kAny ? first == -1 : first != -1 && Near(first, row.first);
    if (firstMatches && Near(second, row.second)) return row.code;
  }
  return 2;
}

// The flags are tested from the lowest level up, so the lowest one reported wins: 0x300 holds
// 0x100 and 0x200 and gives 10. No known flag gives 100.
int32_t PatRemainingOfLevel(int32_t levelFlags) {
  // This must come first: -1 has all bits set and would otherwise be read as empty.
  if (levelFlags == -1) return 100;
  const uint32_t flags = static_cast<uint32_t>(levelFlags);
  if (flags & (0x2 | 0x10)) return 0;
  if (flags & 0x100) return 10;
  if (flags & 0x200) return 25;
  if (flags & 0x400) return 50;
  if (flags & 0x800) return 75;
  return 100;
}

// An unknown code, a missing one and a row whose device is 0 all give 0, so the result does not
// tell them apart.
int32_t PatDeviceOfManagementCode(int32_t code) {
  const ManagedCode* row = code == -1 ? nullptr : PatFindDeviceCode(code);
  return row != nullptr ? row->device : 0;
}

namespace {

uint32_t AddStatusBitCodes(PrinterInfoEx* info, uint32_t kind, uint32_t word, bool variant) {
  // An all-ones word means not available; without this check it would match every row of its kind.
  if (word == UINT32_MAX) return 0;
  for (const StatusBitRow& row : kStatusBits) {
    if (row.kind != kind || (row.mask & word) == 0) continue;
    if (variant && row.skippedForVariant) continue;
    if (PatAddEngineStatus(info, row.code) == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  }
  return 0;
}

// The status word behind its pointer, when available.
bool StatusWordOf(const uint32_t* pointer, uint32_t* word) {
  // The word itself can be marked missing too. On false `*word` is left unchanged.
  if (!Available(pointer) || *pointer == UINT32_MAX) return false;
  *word = *pointer;
  return true;
}

// Adds to the engine status list without clearing it; that is left to the caller. `error` is reset
// only when the list is available, and one entry is enough to raise it for the whole list.
uint32_t ConvertEngineEntries(PrinterInfoEx* info, const MgmtList* list) {
  Elements entries;
  if (!ElementsOf(list, &entries)) return 0;
  info->error = 0;
  return ForEachElement<MgmtEngineEntry>(entries, [&](const MgmtEngineEntry& entry) -> uint32_t {
    EngineStatusNode* node = PatAddEngineStatus(info, entry.code);
    if (node == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    const std::string_view text = TextOf(entry.text);
    // Longer text is cut so that the last byte of the node's field is never written by the copy.
    const size_t length = text.size() < sizeof(node->text) - 1 ? text.size() : sizeof(node->text) - 1;
    if (length != 0) std::memcpy(node->text, text.data(), length);
    // An unknown severity counts as an error, the same as severity 3.
    if (entry.severity == -1 || entry.severity == 3) info->error = 1;
    return 0;
  });
}

// The old list is cleared only once the new one is known to be available, so a missing list keeps
// the earlier emulations. An emulation with an unknown name still gets a node, with id 0.
uint32_t ConvertEmulationList(PrinterInfoEx* info, const MgmtList* list) {
  Elements emulations;
  if (!ElementsOf(list, &emulations)) return 0;
  PatClearList(&info->pLoadedEmul, &info->loadedEmulCount);
  const uint32_t rc = ForEachElement<MgmtEmulation>(emulations, [&](const MgmtEmulation& emulation) -> uint32_t {
    const int32_t id = LookupText(emulation.name, kEmulationNames);
    auto* node = reinterpret_cast<EmulationNode*>(
        PatAddListNode(&info->pLoadedEmul, sizeof(EmulationNode), static_cast<uint16_t>(id), &info->loadedEmulCount));
    if (node == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    const std::string_view version = TextOf(emulation.version);
    const size_t length = version.size() < sizeof(node->version) - 1 ? version.size() : sizeof(node->version) - 1;
    if (length != 0) std::memcpy(node->version, version.data(), length);
    // The versions of the emulations with ids 1 and 2 are also stored as strings of the record
    // itself, besides the copy in the node. The string gets the full version text, while the
    // node's copy may be cut.
    const char* key = id == 1 ? "pMainProgVersion" : id == 2 ? "pQPSVersion" : nullptr;
    if (key != nullptr && !PatSetInfoString(info, key, version)) return ERROR_NOT_ENOUGH_MEMORY;
    return 0;
  });
  // Reset only after the whole list went through; a failure part way leaves the old value.
  if (rc == 0) info->emulationWord = 0;
  return rc;
}

// The font name table has no rows, so every available font adds a node with id 0.
uint32_t ConvertFontList(PrinterInfoEx* info, const MgmtList* list) {
  Elements fonts;
  if (!ElementsOf(list, &fonts)) return 0;
  PatClearList(&info->pLoadedFont, &info->loadedFontCount);
  return ForEachElement<MgmtFont>(fonts, [&](const MgmtFont& font) -> uint32_t {
    const auto id = static_cast<uint16_t>(LookupText(font.name, kFontNames));
    return PatAddListNode(&info->pLoadedFont, sizeof(IdNode), id, &info->loadedFontCount) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
  });
}

// Rule shared by the device types with engine entries: asked for the engine status but given none,
// the printer is reported ready.
uint32_t AddReadyWhenEmpty(PrinterInfoEx* info, uint32_t flags) {
  // Has to run after the status bits and the entries were converted, because codes from either
  // source make the list non-empty and so suppress the 10001.
  if ((flags & 0x2) && info->pEngineStatus == nullptr && PatAddEngineStatus(info, 10001) == nullptr) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  return 0;
}

// Either status flag clears the engine status list once, up front. Status word codes are added
// first and engine entries later, so clearing in between would lose the former.
uint32_t ConvertPrinterInfo(const MgmtPrinterRecord* record, uint32_t flags, bool variant, PrinterInfoEx* info) {
  if (flags & (0x1 | 0x2)) PatClearList(&info->pEngineStatus, &info->engineStatusCount);
  uint32_t word = 0;
  if ((flags & 0x1) && StatusWordOf(record->statusWord, &word)) {
    // The word 0x8000001 gives state 1, stateNotOne 0 and noResponse 1. Bit 27 is also the mask
    // 0x8000000 in kStatusBits, so the same word adds the code -254.
    info->state = word & 1;
    info->stateNotOne = (word & 1) ? 0 : 1;
    info->noResponse = (word >> 27) & 1;
    info->statusBit22 = (word >> 22) & 1;
    if (uint32_t rc = AddStatusBitCodes(info, 1, word, variant)) return rc;
  }
  if (flags & 0x4) {
    if (uint32_t rc = ConvertEmulationList(info, record->emulations)) return rc;
  }
  if (flags & 0x8) {
    if (uint32_t rc = ConvertFontList(info, record->fonts)) return rc;
  }
  if (flags & 0x2) {
    if (uint32_t rc = ConvertEngineEntries(info, record->engineEntries)) return rc;
  }
  return AddReadyWhenEmpty(info, flags);
}

// Takes the entries before the status word, the reverse of ConvertPrinterInfo, and does not clear
// the engine status list. Codes already in it therefore remain, and they also keep the ready code
// from being added.
uint32_t ConvertDeviceInfo(uint32_t kind, const MgmtDeviceRecord* record, uint32_t flags, bool variant,
                           PrinterInfoEx* info) {
  if (flags & 0x2) {
    if (uint32_t rc = ConvertEngineEntries(info, record->engineEntries)) return rc;
  }
  uint32_t word = 0;
  if ((flags & 0x1) && StatusWordOf(record->statusWord, &word)) {
    if (uint32_t rc = AddStatusBitCodes(info, kind, word, variant)) return rc;
  }
  return AddReadyWhenEmpty(info, flags);
}

uint32_t ConvertIdentityInfo(const MgmtIdentity* identity, PrinterInfoEx* info) {
  if (!Available(identity)) return 0;
  // Each field is stored only when the record has it.
  auto store = [&](const char* key, const char* text) {
    // True also when there was nothing to store, so false always means that storing failed.
    return !Available(text) || PatSetInfoString(info, key, TextOf(text)) != 0;
  };
  if (!store("pModelName", identity->modelName)) return ERROR_NOT_ENOUGH_MEMORY;
  if (Available(identity->modelName)) info->modelId = PatModelIdOfName(TextOf(identity->modelName));
  if (!store("pSYSVersion", identity->systemVersion)) return ERROR_NOT_ENOUGH_MEMORY;
  // Shifting by 10 divides by 1024: 2048 becomes 2. The check keeps an unknown amount from
  // replacing the stored size.
  if (identity->memoryAmount != -1) info->memorySize = identity->memoryAmount >> 10;
  if (!store("pMakerName", identity->makerName)) return ERROR_NOT_ENOUGH_MEMORY;
  // The description is dropped whenever an identity is available, and the pointer is set to null
  // at once so that the record does not keep pointing at freed memory.
  PatFree(info->pDescription);
  info->pDescription = nullptr;
  return 0;
}

// One tray of either layout, as the conversion needs it.
struct TrayFields {
  const char* name;
  int32_t levelFlags;
  int32_t width;
  int32_t length;
  int32_t media;
  int32_t attributes;       // as the record holds them; the paper rule reads these
  uint32_t clearedOnStore;  // attribute bits the stored value leaves out
};

// Attribute bit 0x100 gives 2 without looking at the dimensions. Unknown attributes are excluded
// first, since -1 has that bit set as well.
int32_t PaperOf(const TrayFields& tray) {
  if (tray.attributes != -1 && (static_cast<uint32_t>(tray.attributes) & 0x100)) return 2;
  return PatPaperCodeOfSize(tray.width, tray.length);
}

// A tray whose name has no row is kept, with id 0. The paper code is worked out from the
// attributes before any bits are taken out of them.
uint32_t AddTray(PrinterInfoEx* info, const TrayFields& fields) {
  const ManagedName* name = PatFindTrayName(TextOf(fields.name));
  const uint16_t id = name != nullptr ? name->id : 0;
  auto* tray = reinterpret_cast<TrayNode*>(PatAddListNode(&info->pTrayInfo, sizeof(TrayNode), id, &info->trayCount));
  if (tray == nullptr) return ERROR_INVALID_PARAMETER;
  tray->paperSize = static_cast<int16_t>(PaperOf(fields));
  tray->remaining = static_cast<int16_t>(PatRemainingOfLevel(fields.levelFlags));
  tray->media = static_cast<int16_t>(fields.media);
  const auto attributes = static_cast<uint32_t>(fields.attributes);
  // Unknown attributes are stored as all ones, unmasked, so they stay recognisable. Otherwise
  // 0x103 with 0x100 to clear is stored as 0x3.
  tray->attributes = fields.attributes == -1 ? attributes : attributes & ~fields.clearedOnStore;
  return 0;
}

// Appends to the tray list, which ConvertPeripheralInfo has cleared. The media name is consulted
// only when the code is missing. No attribute bits are cleared, so 0x100 stays in the stored value
// here.
uint32_t ConvertTrayListBasic(PrinterInfoEx* info, const MgmtList* list) {
  Elements trays;
  if (!ElementsOf(list, &trays)) return 0;
  const uint32_t rc = ForEachElement<MgmtBasicTray>(trays, [&](const MgmtBasicTray& tray) {
    const int32_t media = tray.mediaCode != -1 ? LookupCode(tray.mediaCode, kMediaCodes, true)
                                               : LookupText(tray.mediaName, kTrayMediaNames);
    return AddTray(info, {tray.name, tray.levelFlags, tray.width, tray.length, media, tray.attributes, 0});
  });
  if (rc == 0) info->trayWord = 0;
  return rc;
}

uint32_t ConvertTrayListExtended(PrinterInfoEx* info, const MgmtList* list) {
  Elements trays;
  if (!ElementsOf(list, &trays)) return 0;
  const uint32_t rc = ForEachElement<MgmtExtendedTray>(trays, [&](const MgmtExtendedTray& tray) {
    int32_t media = 0;
    // Must be tested before bit 0x800000, which -1 also contains.
    if (tray.mediaCode == -1) {
      media = LookupText(tray.mediaName, kTrayMediaNames);
    } else if (static_cast<uint32_t>(tray.mediaCode) & 0x800000) {
      // An extended code of -1 is "not available" like a missing pointer, not a set of bits.
      const bool known = Available(tray.extendedMediaCode) && *tray.extendedMediaCode != -1;
      // Bit 0x800000 sends the look-up to the second table and any lower bits of the media code
      // are ignored: 0x800001 with an extended code of 0x10 gives 29.
      media = known ? LookupCode(*tray.extendedMediaCode, kExtendedMediaCodes, true) : 0;
    } else {
      media = LookupCode(tray.mediaCode, kMediaCodes, true);
    }
    // Bit 8 (custom size) still decides the paper; only the stored attributes leave it out.
    return AddTray(info, {tray.name, tray.levelFlags, tray.width, tray.length, media, tray.attributes, 0x100u});
  });
  if (rc == 0) info->trayWord = 0;
  return rc;
}

// A bin with an unknown name gets id 255, whereas an unknown tray gets 0. As with emulations, a
// missing list leaves the earlier bins in place.
uint32_t ConvertBinList(PrinterInfoEx* info, const MgmtList* list) {
  Elements bins;
  if (!ElementsOf(list, &bins)) return 0;
  PatClearList(&info->pOutBinInfo, &info->outBinCount);
  const uint32_t rc = ForEachElement<MgmtBin>(bins, [&](const MgmtBin& bin) -> uint32_t {
    const ManagedName* name = PatFindBinName(TextOf(bin.name));
    const uint16_t id = name != nullptr ? name->id : 255;
    auto* node = reinterpret_cast<BinNode*>(PatAddListNode(&info->pOutBinInfo, sizeof(BinNode), id, &info->outBinCount));
    if (node == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    // Flags of -1 are unknown and have bit 0 set, so they are ruled out before that bit is read.
    node->state = (bin.flags != -1 && (bin.flags & 1)) ? 2 : 0;
    return 0;
  });
  if (rc == 0) info->binState = 255;
  return rc;
}

// The elements are pointers to plain codes. A code that maps to no device still adds a node, with
// id 0.
uint32_t ConvertDeviceList(PrinterInfoEx* info, const MgmtList* list) {
  Elements devices;
  if (!ElementsOf(list, &devices)) return 0;
  PatClearList(&info->pDeviceInfo, &info->deviceCount);
  return ForEachElement<int32_t>(devices, [&](const int32_t& code) -> uint32_t {
    const auto id = static_cast<uint16_t>(PatDeviceOfManagementCode(code));
    return PatAddListNode(&info->pDeviceInfo, sizeof(IdNode), id, &info->deviceCount) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
  });
}

uint32_t ConvertPeripheralInfo(const MgmtPeripheralRecord* record, uint32_t flags, PrinterInfoEx* info) {
  if (flags & 0x1) {
    if (uint32_t rc = ConvertIdentityInfo(record->identity, info)) return rc;
  }
  // Both tray layouts fill the same list, so it is cleared once here; clearing inside either
  // converter could drop the trays of the other. With a tray flag set the list is emptied even if
  // the record has no trays to offer.
  if (flags & (0x2 | 0x400)) PatClearList(&info->pTrayInfo, &info->trayCount);
  if (flags & 0x2) {
    if (uint32_t rc = ConvertTrayListExtended(info, record->extendedTrays)) return rc;
  }
  if (flags & 0x400) {
    if (uint32_t rc = ConvertTrayListBasic(info, record->basicTrays)) return rc;
  }
  if (flags & 0x4) {
    if (uint32_t rc = ConvertBinList(info, record->bins)) return rc;
  }
  if (flags & 0x40) {
    if (uint32_t rc = ConvertDeviceList(info, record->devices)) return rc;
  }
  return 0;
}

}  // namespace

// Invalid arguments are rejected before anything is written to `info`. After that a failure can
// leave it partly converted.
uint32_t PatConvertManagementInfo(uint32_t type, const void* record, const char* format, uint32_t flags,
                                  PrinterInfoEx* info) {
  if (record == nullptr || format == nullptr || info == nullptr) return ERROR_INVALID_PARAMETER;
  if (!PatIsDeviceType(type) || info->version < kPatMinRecordVersion) return ERROR_INVALID_PARAMETER;
  const uint32_t kind = type & 0xFFFF;
  bool letterMatches = false;
  // The record pointer carries no type, so the format letter must agree with the kind before it is
  // cast. Type 1 takes exactly "d"; "e" or "dd" is refused.
  for (const FormatRow& row : kFormats) letterMatches = letterMatches || (row.type == kind && std::strcmp(format, row.letter) == 0);
  if (!letterMatches) return ERROR_INVALID_PARAMETER;
  const bool variant = (type & kPatVariantFlag) != 0;
  switch (kind) {
    case 1: return ConvertPrinterInfo(static_cast<const MgmtPrinterRecord*>(record), flags, variant, info);
    case 0x8000: return ConvertPeripheralInfo(static_cast<const MgmtPeripheralRecord*>(record), flags, info);
    // Only kinds 2, 4 and 8 get here, because the letter check let through nothing outside
    // kFormats.
    default: return ConvertDeviceInfo(kind, static_cast<const MgmtDeviceRecord*>(record), flags, variant, info);
  }
}

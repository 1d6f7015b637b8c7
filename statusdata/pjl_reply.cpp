/*
 * Turns a printer's PJL reply text and device id into the caller's PrinterInfoEx, and checks first
 * that the reply answers what was asked. PatParseReplyTree validates the tree, then hands each
 * text node to PatDispatchPjlReply, which keeps a path of five keys (command, category, section,
 * item, item value) and looks it up in a model table and a common table. The handlers found there
 * share the tokenizer with that loop, so tokens they read never become keys. Category handlers
 * empty lists that the handlers below them refill, so the order of the text matters.
 */
#include "pjl_reply.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "printer_info.h"
#include "query_tree.h"
#include "spare_nodes.h"
#include "status_errors.h"
#include "status_memory.h"

namespace {

// The look-up in OnTrayValue gets such a table as a bare pointer, without a length, so the row
// with the null name has to stay last.
constexpr NameValue kMemoryUsageNames[] = {{"USER", 2}, {"PAGE", 1}, {nullptr, 0}};
constexpr NameValue kImageRotationNames[] = {{"POSSIBLE", 1}, {"IMPOSSIBLE", 2}, {nullptr, 0}};
constexpr NameValue kBinStateNames[] = {{"READY", 0}, {"PAPEREXIST", 1}, {"FULL", 2}, {nullptr, 0}};

// Punch units: the device id reported by the set of unit names a printer lists.
struct PunchRow {
  const char* names[2];
  // Number of names used in `names`; it must equal the number of names the printer lists, so a
  // one-name row cannot match part of a longer list.
  uint32_t count;
  uint16_t device;
};
constexpr PunchRow kPunchUnits[] = {
    {{"JP2", nullptr}, 1, 12},  {{"US2", "US3"}, 2, 132}, {{"JP2", "EU4"}, 2, 133}, {{"NEU4", nullptr}, 1, 134},
    {{"US2", nullptr}, 1, 137}, {{"US3", nullptr}, 1, 138}, {{"EU4", nullptr}, 1, 142},
};
constexpr uint32_t kMaxPunchNames = 5;

// One token read by a handler.
struct Token {
  char text[kPatTokenSize];
  int kind;
  // Copied from the tokenizer for each token, because the next read overwrites the tokenizer's own
  // flag while handlers still hold an earlier token, such as an item waiting for its value.
  bool overlong;
  std::string_view view() const { return text; }
};

// Reads the next token; 0 or the grammar error.
uint32_t Next(PjlTokenizer* tok, Token* token) {
  const uint32_t rc = PatNextToken(tok, token->text, sizeof(token->text), &token->kind);
  token->overlong = tok->overlong;
  return rc;
}

// Reads a token that must be of `kind`: 0, the grammar error, or 87 for another kind or a token too
// long for its buffer (an over-long word is never taken for a cut-down one).
uint32_t Expect(PjlTokenizer* tok, Token* token, int kind) {
  if (uint32_t rc = Next(tok, token)) return rc;
  // The token is consumed even when it is refused; the dispatch loop goes on with the one after
  // it.
  return token->kind == kind && !token->overlong ? 0 : ERROR_INVALID_PARAMETER;
}

// Handlers receive the spares as void*; the cast relies on PatDispatchPjlReply passing the address
// of its SpareNodes.
SpareNodes* SparesOf(void* spares) { return static_cast<SpareNodes*>(spares); }

// Finds the tray with this id or adds it, so INQUIRE answers and the CONFIG tray list fill the
// same node whichever comes first. Callers treat null as out of memory.
TrayNode* TrayOf(PrinterInfoEx* info, void* spares, int32_t trayId) {
  return reinterpret_cast<TrayNode*>(SparesOf(spares)->GetOrAdd(&info->pTrayInfo, sizeof(TrayNode),
                                                                static_cast<uint16_t>(trayId), &info->trayCount));
}

// Runs when the CONFIG category itself is met, before its sections. OnDeviceItem and OnConfigPunch
// append with a plain Add, so without this clearing a record that is filled again would gather its
// devices on top of the old ones.
uint32_t OnInfoConfig(PjlTokenizer*, PrinterInfoEx* info, void* spares, int32_t) {
  SparesOf(spares)->Clear(&info->pDeviceInfo, &info->deviceCount);
  return 0;
}

// Empties the bins for the same reason: OnOutbinState appends one node per bin line and counts on
// starting from an empty list.
uint32_t OnInfoOutbinStatus(PjlTokenizer*, PrinterInfoEx* info, void* spares, int32_t) {
  SparesOf(spares)->Clear(&info->pOutBinInfo, &info->outBinCount);
  info->binState = 255;
  return 0;
}

// Reads the version list as pairs of item and value, up to the announced count. The old emulation
// list is dropped first, so a reply without a count leaves it empty.
uint32_t OnConfigVersion(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t) {
  SparesOf(spares)->Clear(&info->pLoadedEmul, &info->loadedEmulCount);
  Token token;
  if (uint32_t rc = Next(tok, &token)) return rc;
  if (token.kind != kTokCount) return 0;
  const int32_t count = PatParseNumber(token.view());
  for (int32_t taken = 0; taken < count;) {
    if (uint32_t rc = Next(tok, &token)) return rc;
    if (token.kind == kTokEnd) break;
    if (token.kind != kTokItem) continue;
    Token item = token;
    if (uint32_t rc = Next(tok, &token)) return rc;
    // Counts items, not tokens, and does so before the checks below, so an item with an over-long
    // or missing value still uses up one of the announced places.
    ++taken;
    if (token.kind != kTokItemValue || item.overlong || token.overlong) continue;
    const int32_t id = PatLookupName(item.view(), kVersionItems);
    // An item that looks up to -1 is stored as the system version and gets no emulation node.
    if (id == -1) {
      if (!PatSetInfoString(info, "pSYSVersion", token.view())) return ERROR_NOT_ENOUGH_MEMORY;
      continue;
    }
    auto* emul = reinterpret_cast<EmulationNode*>(SparesOf(spares)->Add(
        &info->pLoadedEmul, sizeof(EmulationNode), static_cast<uint16_t>(id), &info->loadedEmulCount));
    if (emul == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    PatCopyToField(emul->version, sizeof(emul->version), token.text);
    // Ids 1 and 2 are stored twice, in the emulation node and in a string of the record itself;
    // other ids have only the node.
    const char* key = id == 1 ? "pMainProgVersion" : id == 2 ? "pQPSVersion" : nullptr;
    if (key != nullptr && !PatSetInfoString(info, key, token.view())) return ERROR_NOT_ENOUGH_MEMORY;
  }
  return 0;
}

uint32_t OnConfigInTrays(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t) {
  Token token;
  if (uint32_t rc = Expect(tok, &token, kTokCount)) return rc;
  // Trays are kept when the number is unchanged, so sizes, media and lock bits from earlier
  // INQUIRE answers survive. With 4 trays on record, a reply saying 4 keeps them; one saying 5
  // empties the list, and OnTrayItem rebuilds it from the items that follow.
  if (static_cast<uint32_t>(PatParseNumber(token.view())) != info->trayCount) {
    SparesOf(spares)->Clear(&info->pTrayInfo, &info->trayCount);
  }
  return 0;
}

uint32_t OnConfigMemory(PjlTokenizer* tok, PrinterInfoEx* info, void*, int32_t) {
  Token token;
  if (uint32_t rc = Next(tok, &token)) return rc;
  if (token.kind != kTokSectionValue || token.overlong) return 0;
  // Integer division drops the remainder: 1536 becomes 1. A missing or over-long value has already
  // returned above and leaves the old size in place.
  info->memorySize = PatParseNumber(token.view()) / 1024;
  return 0;
}

uint32_t OnConfigPunch(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t) {
  Token token;
  if (uint32_t rc = Expect(tok, &token, kTokCount)) return rc;
  const int32_t count = PatParseNumber(token.view());
  if (count > static_cast<int32_t>(kMaxPunchNames)) return ERROR_INVALID_PARAMETER;
  Token names[kMaxPunchNames];
  uint32_t collected = 0;
  while (collected < static_cast<uint32_t>(count)) {
    if (uint32_t rc = Next(tok, &token)) return rc;
    if (token.kind == kTokEnd) break;
    if (token.kind == kTokItem) names[collected++] = token;
  }
  // Searches all collected names, so the order in which the printer lists them does not matter.
  // Over-long names match nothing, but they still count towards `collected`.
  auto reported = [&](const char* name) {
    for (uint32_t i = 0; i < collected; ++i) {
      if (!names[i].overlong && names[i].view() == name) return true;
    }
    return false;
  };
  // The whole set must match. JP2 with EU4 skips the one-name rows 12 and 142 and gives 133; US2
  // listed twice has the right count for 132 but lacks US3, so it adds no device.
  for (const PunchRow& row : kPunchUnits) {
    if (row.count != collected) continue;
    bool all = true;
    for (uint32_t i = 0; i < row.count; ++i) all = all && reported(row.names[i]);
    if (!all) continue;
    if (SparesOf(spares)->Add(&info->pDeviceInfo, sizeof(IdNode), row.device, &info->deviceCount) == nullptr) {
      return ERROR_NOT_ENOUGH_MEMORY;
    }
    break;
  }
  return 0;
}

// Reads its whole answer itself, up to the form feed or the end of the text, so the sections in it
// never reach the dispatch loop. The node with id 15 is reused if present, and fields the answer
// does not mention keep their values.
uint32_t OnInfoEmulation(PjlTokenizer* tok, PrinterInfoEx* info, void*, int32_t) {
  auto* node = reinterpret_cast<EmulUniqNode*>(
      PatGetOrAddListNode(&info->pEmulUniqInfo, sizeof(EmulUniqNode), 15, &info->emulUniqCount));
  if (node == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  Token token;
  for (;;) {
    if (uint32_t rc = Next(tok, &token)) return rc;
    if (token.kind == kTokFormFeed || token.kind == kTokEnd) return 0;
    if (token.kind != kTokSection) continue;
    Token name = token;
    if (uint32_t rc = Next(tok, &token)) return rc;
    if (name.overlong || token.overlong) continue;
    if (name.view() == "MEMORYUSAGE") {
      node->memoryUsage = PatLookupName(token.view(), kMemoryUsageNames);
    } else if (name.view() == "OTHER") {
      PatCopyToField(node->other, sizeof(node->other), token.text);
    } else if (name.view() == "IMAGEROTATION") {
      node->imageRotation = PatLookupName(token.view(), kImageRotationNames);
    }
    // The token read as the value may itself be the form feed or the end. It is already consumed,
    // so it has to be tested here; the top of the loop would read past it into the next answer.
    if (token.kind == kTokFormFeed || token.kind == kTokEnd) return 0;
  }
}

// Only makes sure the listed tray has a node; its size, media, quantity and lock state come from
// the INQUIRE handlers.
uint32_t OnTrayItem(PjlTokenizer*, PrinterInfoEx* info, void* spares, int32_t trayId) {
  return TrayOf(info, spares, trayId) == nullptr ? ERROR_NOT_ENOUGH_MEMORY : 0;
}

// The tray INQUIRE answers: a line end, then the value as a section word.
uint32_t ReadTrayAnswer(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t trayId, TrayNode** tray,
                        Token* value) {
  // Tray id 0 stands for no tray: OnSpecialTray learns its tray only from the answer, and `*tray`
  // is left untouched. For other ids the node is created before the answer is read, so it exists
  // even if the answer turns out malformed.
  if (trayId != 0) {
    *tray = TrayOf(info, spares, trayId);
    if (*tray == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  }
  if (uint32_t rc = Expect(tok, value, kTokLineEnd)) return rc;
  return Expect(tok, value, kTokSection);
}

uint32_t OnTrayLock(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t trayId) {
  TrayNode* tray = nullptr;
  Token value;
  if (uint32_t rc = ReadTrayAnswer(tok, info, spares, trayId, &tray, &value)) return rc;
  // Only bit 0 changes, and every word other than LOCKED clears it. The role bits set by
  // OnSpecialTray stay.
  if (value.view() == "LOCKED") tray->attributes |= 1u; else tray->attributes &= ~1u;
  return 0;
}

// Size, media and quantity answers: the value word looked up in its name table.
template <int16_t TrayNode::*Field, const NameValue* Names>
uint32_t OnTrayValue(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t trayId) {
  TrayNode* tray = nullptr;
  Token value;
  if (uint32_t rc = ReadTrayAnswer(tok, info, spares, trayId, &tray, &value)) return rc;
  // The field and the name table are template arguments, so one body serves three handlers that
  // all fit the plain PatReplyHandler signature. The result is narrowed to the 16 bits of the
  // node's field.
  tray->*Field = static_cast<int16_t>(PatLookupName(value.view(), Names));
  return 0;
}
constexpr PatReplyHandler OnTraySize = OnTrayValue<&TrayNode::paperSize, kPaperSizeNames>;
constexpr PatReplyHandler OnTrayMedia = OnTrayValue<&TrayNode::media, kMediaNames>;
constexpr PatReplyHandler OnTrayQuantity = OnTrayValue<&TrayNode::remaining, kQuantityNames>;

// The answer names a tray, and `role` is the attribute bit that tray receives: 4, 8 or 32 from the
// rows of kModelRows.
uint32_t OnSpecialTray(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t role) {
  TrayNode* unused = nullptr;
  Token value;
  if (uint32_t rc = ReadTrayAnswer(tok, info, spares, 0, &unused, &value)) return rc;
  const int32_t trayId = PatLookupName(value.view(), kSpecialTraySources);
  if (trayId == 0) return 0;
  TrayNode* tray = TrayOf(info, spares, trayId);
  if (tray == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  // OR keeps the lock bit and other roles: a locked tray (1) that has role 4 and now receives 8
  // ends with 13.
  tray->attributes |= static_cast<uint32_t>(role);
  return 0;
}

uint32_t OnOutbinState(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t binId) {
  // The bin is added before its state is read, so it is listed even when no usable state follows.
  auto* bin = reinterpret_cast<BinNode*>(SparesOf(spares)->Add(&info->pOutBinInfo, sizeof(BinNode),
                                                               static_cast<uint16_t>(binId), &info->outBinCount));
  if (bin == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  Token value;
  if (uint32_t rc = Next(tok, &value)) return rc;
  if (value.kind == kTokSectionValue && !value.overlong) {
    bin->state = static_cast<int16_t>(PatLookupName(value.view(), kBinStateNames));
  }
  return 0;
}

uint32_t OnDeviceItem(PjlTokenizer*, PrinterInfoEx* info, void* spares, int32_t deviceId) {
  InfoNode** devices = &info->pDeviceInfo;
  const auto id = static_cast<uint16_t>(deviceId);
  return SparesOf(spares)->Add(devices, sizeof(IdNode), id, &info->deviceCount) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
}

// Each row holds the five keys of a path, its handler and the number passed to that handler.
// Unused keys are empty strings and count as part of the path, so INFO CONFIG and INFO CONFIG
// MEMORY are different paths.
constexpr DispatchRow kCommonRows[] = {
    {{"INFO", "WENX", "", "", ""}, OnInfoEmulation, 0},
    {{"INFO", "CONFIG", "", "", ""}, OnInfoConfig, 0},
    {{"INFO", "CONFIG", "VERSION", "", ""}, OnConfigVersion, 0},
    {{"INFO", "CONFIG", "IN TRAYS", "", ""}, OnConfigInTrays, 0},
    {{"INFO", "CONFIG", "MEMORY", "", ""}, OnConfigMemory, 0},
    {{"INFO", "CONFIG", "PUNCH", "", ""}, OnConfigPunch, 0},
    {{"INFO", "OUTBINSTATUS", "", "", ""}, OnInfoOutbinStatus, 0},
};

// The last number is a tray id, role bit, bin id or device id, depending on the handler. A path
// may stand here twice: INFO CONFIG IN TRAYS INTRAY4 has a row for tray 6 and another for device
// 102.
constexpr DispatchRow kModelRows[] = {
    {{"INQUIRE", "INTRAY1", "", "", ""}, OnTrayLock, 3},
    {{"INQUIRE", "INTRAY2", "", "", ""}, OnTrayLock, 4},
    {{"INQUIRE", "INTRAY3", "", "", ""}, OnTrayLock, 5},
    {{"INQUIRE", "INTRAY4", "", "", ""}, OnTrayLock, 6},
    {{"INQUIRE", "INTRAYLCT", "", "", ""}, OnTrayLock, 11},
    {{"INQUIRE", "INTRAYMULTI", "", "", ""}, OnTrayLock, 1},
    {{"INQUIRE", "INTRAY1SIZE", "", "", ""}, OnTraySize, 3},
    {{"INQUIRE", "INTRAY2SIZE", "", "", ""}, OnTraySize, 4},
    {{"INQUIRE", "INTRAY3SIZE", "", "", ""}, OnTraySize, 5},
    {{"INQUIRE", "INTRAY4SIZE", "", "", ""}, OnTraySize, 6},
    {{"INQUIRE", "INTRAYLCTSIZE", "", "", ""}, OnTraySize, 11},
    {{"INQUIRE", "INTRAYMSIZE", "", "", ""}, OnTraySize, 1},
    {{"INQUIRE", "INTRAY1QUANT", "", "", ""}, OnTrayQuantity, 3},
    {{"INQUIRE", "INTRAY2QUANT", "", "", ""}, OnTrayQuantity, 4},
    {{"INQUIRE", "INTRAY3QUANT", "", "", ""}, OnTrayQuantity, 5},
    {{"INQUIRE", "INTRAY4QUANT", "", "", ""}, OnTrayQuantity, 6},
    {{"INQUIRE", "INTRAYLCTQUANT", "", "", ""}, OnTrayQuantity, 11},
    {{"INQUIRE", "INTRAY1MEDIA", "", "", ""}, OnTrayMedia, 3},
    {{"INQUIRE", "INTRAY2MEDIA", "", "", ""}, OnTrayMedia, 4},
    {{"INQUIRE", "INTRAY3MEDIA", "", "", ""}, OnTrayMedia, 5},
    {{"INQUIRE", "INTRAY4MEDIA", "", "", ""}, OnTrayMedia, 6},
    {{"INQUIRE", "INTRAYLCTMEDIA", "", "", ""}, OnTrayMedia, 11},
    {{"INQUIRE", "INTRAYMMEDIA", "", "", ""}, OnTrayMedia, 1},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAY1", ""}, OnTrayItem, 3},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAY2", ""}, OnTrayItem, 4},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAY3", ""}, OnTrayItem, 5},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAY4", ""}, OnTrayItem, 6},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAYLCT", ""}, OnTrayItem, 11},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAYMANUAL", ""}, OnTrayItem, 1},
    {{"INQUIRE", "FRONTCOVERPRINTTRAY", "", "", ""}, OnSpecialTray, 4},
    {{"INQUIRE", "SLIPSHEETPRINTTRAY", "", "", ""}, OnSpecialTray, 8},
    {{"INQUIRE", "CHAPTERPRINTTRAY1", "", "", ""}, OnSpecialTray, 32},
    {{"INFO", "OUTBINSTATUS", "UPPER", "", ""}, OnOutbinState, 1},
    {{"INFO", "OUTBINSTATUS", "INNER", "", ""}, OnOutbinState, 2},
    {{"INFO", "OUTBINSTATUS", "FINISHERPROOF", "", ""}, OnOutbinState, 5},
    {{"INFO", "OUTBINSTATUS", "FINISHERSHIFT", "", ""}, OnOutbinState, 4},
    {{"INFO", "OUTBINSTATUS", "FINISHERBOOKLET", "", ""}, OnOutbinState, 27},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAY4", ""}, OnDeviceItem, 102},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAYLCT", ""}, OnDeviceItem, 103},
    {{"INFO", "CONFIG", "IN TRAYS", "INTRAYMANUAL", ""}, OnDeviceItem, 16},
    {{"INFO", "CONFIG", "OUT TRAYS", "OUTTRAYMULTIFUNCTION", ""}, OnDeviceItem, 7},
    {{"INFO", "CONFIG", "OUT TRAYS", "OUTTRAYSHIFTUNIT", ""}, OnDeviceItem, 31},
    {{"INFO", "CONFIG", "OUT TRAYS", "OUTTRAYFINISH1000", ""}, OnDeviceItem, 37},
    {{"INFO", "CONFIG", "OUT TRAYS", "OUTTRAYFINISH500", ""}, OnDeviceItem, 34},
    {{"INFO", "CONFIG", "OUT TRAYS", "OUTTRAYBOOKLET", ""}, OnDeviceItem, 118},
    {{"INFO", "CONFIG", "DUPLEX", "", ""}, OnDeviceItem, 1},
    {{"INFO", "CONFIG", "DISK", "", ""}, OnDeviceItem, 3},
};
static_assert(std::size(kCommonRows) == 7);
static_assert(std::size(kModelRows) == 47);

// Each index is built from one row array and refers to that array alone, so the table functions
// below must hand out the two together.
constexpr auto kCommonIndex = PatDispatchIndexOf(kCommonRows);
constexpr auto kModelIndex = PatDispatchIndexOf(kModelRows);

}  // namespace

// The table only points at constants with static storage, so it may be copied freely and stays
// valid for the whole run.
DispatchTable PatModelDispatchTable() {
  return {kModelRows, std::size(kModelRows), kModelIndex.entries.data(), kModelIndex.buckets.data()};
}
DispatchTable PatCommonDispatchTable() {
  return {kCommonRows, std::size(kCommonRows), kCommonIndex.entries.data(), kCommonIndex.buckets.data()};
}

// Walks the reply once, dispatching each time a token changes the path. In INFO CONFIG, the
// category runs OnInfoConfig, the section IN TRAYS runs OnConfigInTrays, which takes the count,
// and each following item such as INTRAY1 reaches its tray row.
uint32_t PatDispatchPjlReply(PrinterInfoEx* info, DispatchTable model, std::string_view text) {
  PjlTokenizer tok;
  PatInitTokenizer(&tok, text);
  // Tokens are read into a spare buffer; taking a token as a key swaps that buffer with the key's,
  // so no key text is copied.
  char buffers[6][kPatTokenSize] = {};
  // The six buffers always belong to exactly one owner each, a key or `spare`; setKey swaps and
  // never drops one, so a fresh token cannot overwrite a key in use.
  char* held[5] = {buffers[0], buffers[1], buffers[2], buffers[3], buffers[4]};
  char* spare = buffers[5];
  // A key read from an over-long word is null: it matches no row, not even an empty key.
  const char* keys[5] = {held[0], held[1], held[2], held[3], held[4]};
  // While a bit is set nothing is dispatched. An over-long section sets bit 2, so the items under
  // it are skipped until another section replaces it or a command clears it.
  uint32_t nullKeys = 0;  // bit k: key k is null
  // The shape and hash part of a key are taken once, when the key is set, so a dispatch costs one
  // bucket look-up.
  DispatchKeyShape shapes[5] = {};
  uint32_t parts[5] = {};
  uint32_t pathHash = 0;
  for (int k = 0; k < 5; ++k) {
    parts[k] = PatKeyHashPart(shapes[k], k);
    pathHash ^= parts[k];
  }
  // The path hash is the XOR of the five parts, so XOR with the old part takes it out and XOR with
  // the new one puts it in, leaving the other four alone. `shapes`, `parts` and `pathHash` must
  // change together, which is why keys are altered only through this.
  auto setShape = [&](int k, const DispatchKeyShape& shape) {
    shapes[k] = shape;
    pathHash ^= parts[k];
    parts[k] = PatKeyHashPart(shape, k);
    pathHash ^= parts[k];
  };
  auto setKey = [&](int k) {
    std::swap(held[k], spare);
    keys[k] = tok.overlong ? nullptr : held[k];
    nullKeys = tok.overlong ? nullKeys | (1u << k) : nullKeys & ~(1u << k);
    // Uses the tokenizer's length of the token just read, so it must run before any handler reads
    // on.
    setShape(k, PatBufferKeyShape(held[k], tok.length));
  };
  auto clearKey = [&](int k) {
    held[k][0] = '\0';
    keys[k] = held[k];
    nullKeys &= ~(1u << k);
    if (shapes[k].length != 0) setShape(k, DispatchKeyShape{0, 0, 0});
  };
  const DispatchTable common = PatCommonDispatchTable();
  SpareNodes spares;
  // A handler that ran out of memory left something out of the record; that outweighs a grammar
  // error met later, which only ends the reading.
  bool outOfMemory = false;
  for (;;) {
    int kind = 0;
    if (uint32_t rc = PatNextToken(&tok, spare, kPatTokenSize, &kind)) {
      return outOfMemory ? ERROR_NOT_ENOUGH_MEMORY : rc;
    }
    bool dispatch = true;
    switch (kind) {
      case kTokEnd:
        return outOfMemory ? ERROR_NOT_ENOUGH_MEMORY : 0;
      case kTokCommand:
        setKey(0);
        for (int k = 1; k < 5; ++k) clearKey(k);
        break;
      case kTokLineEnd:
        // The section stays, but the item and its value end with the line. Otherwise a MEMORY
        // section after a tray list would still carry the last tray as its item and miss its row,
        // whose item key is empty.
        clearKey(3);
        clearKey(4);
        // The shortened path was already dispatched when its last key was set. Doing it again
        // after the line end of INFO CONFIG, for example, would run OnInfoConfig a second time.
        dispatch = false;
        break;
      case kTokCategory: setKey(1); break;
      case kTokSection: setKey(2); break;
      case kTokItem: setKey(3); break;
      case kTokItemValue: setKey(4); break;
      // Counts, section values, form feeds and the like leave the path as it is; a handler that
      // needs them reads them itself.
      default:
        dispatch = false;
        break;
    }
    if (!dispatch || nullKeys != 0) continue;
    // Most paths have no row: an empty bucket turns them away before any call.
    const uint32_t bucket = PatDispatchBucketOf(pathHash);
    const DispatchPath path{keys, shapes, pathHash};
    // The call stands left of || so that it still runs once memory has failed; swapped, the first
    // failure would silence all later handlers. Model rows go before common rows and both read
    // from the same tokenizer, so what a model handler consumes is gone for the common one.
    if (PatMayHaveRows(model, bucket)) outOfMemory = PatDispatchTo(model, path, &tok, info, &spares) || outOfMemory;
    if (PatMayHaveRows(common, bucket)) outOfMemory = PatDispatchTo(common, path, &tok, info, &spares) || outOfMemory;
  }
}

// Each category word of the query must occur as a category in the reply and be followed by a form
// feed somewhere after it. If CONFIG and INTRAY1 are asked and the text stops after INTRAY1
// without a form feed, the result is kPatErrorNoAnswer. A query without categories counts as
// answered.
uint32_t PatReplyAnswersQuery(std::string_view query, std::string_view reply) {
  PjlTokenizer questions;
  PatInitTokenizer(&questions, query);
  char question[kPatCheckTokenSize];
  char word[kPatCheckTokenSize];
  for (;;) {
    int kind = 0;
    if (uint32_t rc = PatNextToken(&questions, question, sizeof(question), &kind)) return rc;
    if (kind == kTokEnd) return 0;
    if (kind != kTokCategory) continue;
    if (questions.overlong) return kPatErrorNoAnswer;  // no reply word of this size can match it

    PjlTokenizer answers;
    // The reply is read from its start for each question, so answers may come in any order and a
    // repeated question is met by the same answer.
    PatInitTokenizer(&answers, reply);
    bool asked = false;
    for (;;) {
      // A grammar error in the reply counts as no answer, while one in the query is returned as it
      // is.
      if (PatNextToken(&answers, word, sizeof(word), &kind) != 0 || kind == kTokEnd) return kPatErrorNoAnswer;
      if (!asked) {
        asked = kind == kTokCategory && !answers.overlong && std::strcmp(word, question) == 0;
      } else if (kind == kTokFormFeed) {
        break;
      }
    }
  }
}

namespace {

// The text of a node's payload, cut at its first NUL; never read past the payload length.
std::string_view NodeText(const QueryTree* node) {
  // The view points into the node's payload without copying, so it is valid only as long as the
  // tree.
  std::string_view text(reinterpret_cast<const char*>(PatNodeBytes(node)), node->payloadLength);
  const size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Accepts null, so the result of PatFindSibling can be passed in directly.
bool HasPayload(const QueryTree* node) { return node != nullptr && node->payloadLength != 0; }

}  // namespace

// The reply tree may carry the query it answers as a child. If it does, a device id or PJL text
// asked for there must have a non-empty counterpart beside it; if it does not, there is nothing to
// compare and the tree passes.
uint32_t PatValidateReplyTree(const QueryTree* root) {
  if (root == nullptr || (root->id != kNodeReplyRoot && root->id != kNodeEmulReplyRoot)) return ERROR_INVALID_PARAMETER;
  const QueryTree* children = root->firstChild;
  const QueryTree* query = PatFindSibling(children, kNodeQueryRoot);
  if (query == nullptr) return 0;
  const QueryTree* asked = query->firstChild;
  if (PatFindSibling(asked, kNodeDeviceId) != nullptr && !HasPayload(PatFindSibling(children, kNodeDeviceId))) {
    return kPatErrorNoAnswer;
  }
  if (const QueryTree* text = PatFindSibling(asked, kNodePjlText)) {
    const QueryTree* reply = PatFindSibling(children, kNodePjlText);
    if (!HasPayload(reply)) return kPatErrorNoAnswer;
    return PatReplyAnswersQuery(NodeText(text), NodeText(reply));
  }
  return 0;
}

uint32_t PatParseReplyTree(const QueryTree* root, PrinterInfoEx* info) {
  // Runs before anything is stored, so a reply that fails this check leaves `info` unchanged.
  if (uint32_t rc = PatValidateReplyTree(root)) return rc;
  if (root->id == kNodeEmulReplyRoot) {
    uint32_t kind = 0;
    // An emulation reply must also carry the expected 32-bit query kind as the payload of its
    // root.
    if (!PatCopyNodePayload(root, &kind, sizeof(kind)) || kind != kEmulationQueryKind) return ERROR_INVALID_PARAMETER;
  }
  // A grammar error ends only the text it is met in; running out of memory is remembered and
  // reported once the walk is done, so the monitor never takes a record with nodes missing for whole.
  bool outOfMemory = false;
  uint32_t seen = 0;
  // The limit counts every sibling, including those skipped below, so the walk ends even if the
  // chain is damaged and loops.
  for (const QueryTree* child = root->firstChild; child != nullptr && seen < kPatMaxTreeNodes;
       child = child->nextSibling, ++seen) {
    if (child->id != kNodePjlText && child->id != kNodeDeviceId) continue;
    // Earlier children have already been stored by then, so after this error, or one from the
    // device id, `info` may be partly filled.
    if (!HasPayload(child)) return ERROR_INVALID_PARAMETER;
    if (child->id == kNodePjlText) {
      const uint32_t rc = PatDispatchPjlReply(info, PatModelDispatchTable(), NodeText(child));
      outOfMemory = outOfMemory || rc == ERROR_NOT_ENOUGH_MEMORY;
    } else if (uint32_t rc = PatParseDeviceId(NodeText(child), info)) {
      return rc;
    }
  }
  return outOfMemory ? ERROR_NOT_ENOUGH_MEMORY : 0;
}

bool PatIsErrorStatusCode(int32_t code) {
  if (code == 10002) return true;
  if (code < 40001 || code > 49999) return false;
  // Codes in the error range that are not errors: 40342 and 40440 to 40443. Both comparisons are
  // strict, so 40439 and 40444 still count as errors.
  return code != 40342 && !(code > 40439 && code < 40444);
}

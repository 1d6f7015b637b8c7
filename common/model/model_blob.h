// The serialised model description: one contiguous block, a fixed 15,952-byte header followed by
// sections of records and a 32-byte trailer naming the data file it was built from, with a checksum.
// The same bytes are the cache file beside the data file, so every layout here is a file format:
// little-endian integers, 8-byte offset fields, records packed back to back with no alignment
// padding (only strings are padded to 8 bytes).
//
// Offsets come in two forms. A plain offset is the byte offset from the start of the block (0: none).
// A tagged offset is offset * 16 + 1 (0: none); it is used inside the rule section so that lists
// reached from several rules are relocated once. After relocation every non-zero offset field holds
// the address of its target, and the block is read-only.
//
// Records other than the header may stand at any address: read them with MdlReadRecord (memcpy),
// never through a cast pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/model_parse.h"

inline constexpr uint32_t kMdlHeaderSize = 15952;
inline constexpr int kMdlSlotsLow = 696;      // setting ids 1-696
inline constexpr int kMdlSlotsDevice = 434;   // setting ids 10001-10434
inline constexpr int kMdlSlotsHigh = 847;     // setting ids 697-1543

// Positions of the five command lists in the header, in header order.
enum MdlHeaderCommandList : int { kMdlListJobStart = 0, kMdlListJobEnd, kMdlListDocReset, kMdlListPageStart,
                                  kMdlListPageEnd, kMdlListCount };

// The header of the block. It is the start of a heap block and so is read in place.
struct ModelDescription {
  char16_t version[16];               // FileVersion, at most 14 characters, NUL-terminated, zero-filled
  int32_t totalSize;                  // bytes of the whole block
  int32_t zero;                       // 0
  uint64_t firstItem;                 // first DescriptionItemNode of the item chain
  uint64_t slotsLow[kMdlSlotsLow];    // node of setting id n at [n - 1]
  uint64_t slotsDevice[kMdlSlotsDevice];  // node of setting id n at [n - 10001]
  uint64_t slotsHigh[kMdlSlotsHigh];  // node of setting id n at [n - 697]
  uint64_t uiResDllName;              // UIResDLLName, wide string
  uint64_t excDepDllName;             // ExcDepDLLName, wide string
  uint64_t commandLists[kMdlListCount];  // CommandBlock of JobStart, JobEnd, DocReset, PageStart, PageEnd
  uint64_t deviceFonts;               // array of FontListEntry offsets
  uint64_t fontCartridges;            // array of FontListEntry offsets
  uint64_t firstRule;                 // first ItemRule, 0: none
  int32_t deviceFontCount;
  int32_t cartridgeCount;
};
static_assert(sizeof(ModelDescription) == kMdlHeaderSize);
static_assert(offsetof(ModelDescription, totalSize) == 32);
static_assert(offsetof(ModelDescription, firstItem) == 40);
static_assert(offsetof(ModelDescription, slotsLow) == 48);
static_assert(offsetof(ModelDescription, slotsDevice) == 5616);
static_assert(offsetof(ModelDescription, slotsHigh) == 9088);
static_assert(offsetof(ModelDescription, uiResDllName) == 15864);
static_assert(offsetof(ModelDescription, commandLists) == 15880);
static_assert(offsetof(ModelDescription, deviceFonts) == 15920);
static_assert(offsetof(ModelDescription, firstRule) == 15936);
static_assert(offsetof(ModelDescription, deviceFontCount) == 15944);

// One declared item (an OpenUI block). A node whose `variant` is non-zero is dependent: it shares
// the value data of its base node.
struct DescriptionItemNode {
  uint64_t next;
  uint64_t commands;     // OptionCommandPair
  uint64_t rule;         // first ItemRule with this node's symbol
  uint64_t values;       // first value entry (list types) or the Boolean/Numeric/String record
  uint16_t symbol;       // element number in the UI-name table
  uint16_t variant;      // variant number, or for Identity the symbol of the named item; 0: base node
  uint16_t settingId;
  uint16_t type;         // type word
  uint16_t defaultIndex; // PickOne family: position of the default value
  uint8_t zero[6];
};
static_assert(sizeof(DescriptionItemNode) == 48);

struct OptionCommandPair {
  uint64_t first;        // narrow string
  uint64_t second;
};
static_assert(sizeof(OptionCommandPair) == 16);

// Values of list types. The page, slot and font forms begin with the plain form.
struct ValueEntry {
  uint64_t next;
  uint64_t code;         // value code in the low 16 bits
  uint64_t command;      // narrow string
};
static_assert(sizeof(ValueEntry) == 24);

struct PageValueEntry {  // PickPage
  ValueEntry value;
  int32_t width;         // PageMMValue
  int32_t length;
  uint64_t rows;         // first PageValueRow
};
static_assert(sizeof(PageValueEntry) == 40);

struct SlotValueEntry {  // PickSlot
  ValueEntry value;
  int32_t paperCount;
  int32_t zero;
  uint64_t paperCodes;   // array of 16-bit paper codes (SlotPaper)
};
static_assert(sizeof(SlotValueEntry) == 40);

struct FontValueEntry {  // FontTbl
  ValueEntry value;
  int32_t pairCount;
  int32_t zero;
  uint64_t firstNames;   // arrays of string offsets (TTFS)
  uint64_t secondNames;
};
static_assert(sizeof(FontValueEntry) == 48);

struct PageValueRow {
  uint64_t next;
  uint16_t resolution;
  uint16_t orientation;
  uint16_t condSymbol;   // 0: none
  uint16_t condValue;
  int32_t x, y, width, length;
  int32_t paperWidth, paperLength;
};
static_assert(sizeof(PageValueRow) == 40);

struct BooleanValueRecord {
  int64_t defaultValue;  // 1 True, 0 False
  uint64_t trueCommand;
  uint64_t falseCommand;
};
static_assert(sizeof(BooleanValueRecord) == 24);

struct NumericValueRecord {
  int16_t lead;
  int16_t extra[5];
  int32_t defaultValue;
  int32_t minimum;
  int32_t maximum;
};
static_assert(sizeof(NumericValueRecord) == 24);

struct StringValueRecord {
  uint16_t defaultCode;
  int16_t maxLength;
  uint16_t charClass;
  uint16_t display;
};
static_assert(sizeof(StringValueRecord) == 8);

// Rule records. `next` of the numbered lists, conditions (ConditionExpr: MdlCondTerm words ended by
// {3, 10}) and list fields are tagged offsets; ItemRule.next is plain.
struct ValueRuleEntry {  // Item
  uint64_t next;
  uint64_t disable;
  uint64_t restrict_;
  uint64_t third;
  uint16_t value;
  uint8_t zero[6];
};
static_assert(sizeof(ValueRuleEntry) == 40);

struct ActionAssignment {  // Action
  uint64_t next;
  uint16_t target;       // setting id or page id
  uint16_t pageFlag;     // 1 page, 0 setting
  uint32_t zero1;
  int32_t value;
  uint32_t zero2;
};
static_assert(sizeof(ActionAssignment) == 24);

struct TransactPair {    // Transact
  uint64_t next;
  uint64_t condition;
  uint64_t actions;      // ActionAssignment list
};
static_assert(sizeof(TransactPair) == 24);

struct AlertActionEntry {  // AlertAction
  uint64_t next;
  uint16_t symbol;
  uint8_t zero1[6];
  uint64_t transacts;    // TransactPair list
  uint16_t pageId;
  uint16_t controlId;
  uint32_t zero2;
};
static_assert(sizeof(AlertActionEntry) == 32);

struct AlertEntry {      // Alert
  uint64_t next;
  uint64_t condition;
  uint16_t message;
  int16_t icon;
  int16_t buttons;
  int16_t mode;
  uint64_t alertActions; // AlertActionEntry list
};
static_assert(sizeof(AlertEntry) == 32);

struct ItemRule {        // Exclusive
  uint64_t next;         // plain offset
  uint64_t disable;
  uint64_t restrict_;
  uint64_t valueRules;   // ValueRuleEntry list
  uint64_t alerts;       // AlertEntry list
  uint64_t transacts1;
  uint64_t transacts2;
  uint64_t third;
  uint16_t symbol;
  uint8_t zero[6];
};
static_assert(sizeof(ItemRule) == 72);

struct CommandBlock {
  uint64_t condition;    // tagged offset of a ConditionExpr, 0 for a top-level list
  uint64_t thenNodes;    // first CommandNode
  uint64_t elseNodes;
};
static_assert(sizeof(CommandBlock) == 24);

// A command node; only the first MdlCommandNodeSize(kind) bytes belong to it.
struct CommandNode {
  uint64_t next;
  uint64_t kind;         // 1 option command of an item, 2 command string, 3 conditional, 4 fonts
  union {
    struct {
      uint16_t symbol;   // kind 1
      int16_t number;
      uint32_t zero;
    } item;
    uint64_t length;     // kind 2: bytes including the NUL
    uint64_t block;      // kind 3: nested CommandBlock
  } u;
  uint64_t string;       // kind 2
};
static_assert(sizeof(CommandNode) == 32);

struct FontListEntry {
  int32_t number;
  int32_t zero;
  uint64_t name;         // narrow string
};
static_assert(sizeof(FontListEntry) == 16);

// The last bytes of every block, counted in its total size: the data file the block was built from,
// so that a cache is taken only for exactly that file (a file replaced by another of the same size,
// even with an older time, no longer matches), and a checksum of every byte before it, so that a
// cache changed on disk is rebuilt even where its records still look sound (a flipped bit in a
// default or a name). A block without it (an older cache's 24-byte trailer) counts as stale.
//
// Just before it lies the block's relocation list: the offset of every field that holds an offset
// to relocate, as 32-bit numbers, the plain fields first, then the tagged ones (see the rule
// section), padded with zeros to a multiple of 8 bytes. A load then adds the block's address along
// the list instead of walking every record.
struct MdlSourceStamp {
  char tag[8];             // kMdlStampTag
  uint64_t dataSize;       // bytes of the data file
  uint64_t dataWriteTime;  // its last-write time (FILETIME as one 64-bit number)
  uint32_t plainCount;     // plain fields in the relocation list
  uint32_t taggedCount;    // tagged fields after them
  uint64_t checksum;       // MdlImageChecksum of the block
};
static_assert(sizeof(MdlSourceStamp) == 40);
// Bytes of a relocation list of `entries` fields.
constexpr uint64_t MdlRelocationListBytes(uint64_t entries) { return (entries * 4 + 7) & ~uint64_t(7); }

// Raised by hand with any change of layout or meaning that the sizes and offsets below do not show
// (a field read another way, the checksum computed otherwise). 5: an Identity node without a rule
// of its own names its base item's rule.
inline constexpr uint64_t kMdlLayoutRevision = 5;
// A print of the record layout: the revision, then the size and every field offset of every record.
// A cache of this build's own writing may be taken without a check of its records (see
// MdlReadCacheFile), so the tag that carries this print must change with any layout: a cache of
// another build's layout then counts as stale, never as one of ours.
constexpr uint64_t MdlLayoutPrint() {
  const uint64_t facts[] = {
      kMdlLayoutRevision, kMdlHeaderSize, kMdlSlotsLow, kMdlSlotsDevice, kMdlSlotsHigh, kMdlListCount,
      offsetof(ModelDescription, totalSize), offsetof(ModelDescription, firstItem),
      offsetof(ModelDescription, slotsLow), offsetof(ModelDescription, slotsDevice),
      offsetof(ModelDescription, slotsHigh), offsetof(ModelDescription, uiResDllName),
      offsetof(ModelDescription, excDepDllName), offsetof(ModelDescription, commandLists),
      offsetof(ModelDescription, deviceFonts), offsetof(ModelDescription, fontCartridges),
      offsetof(ModelDescription, firstRule), offsetof(ModelDescription, deviceFontCount),
      offsetof(ModelDescription, cartridgeCount),
      sizeof(DescriptionItemNode), offsetof(DescriptionItemNode, commands), offsetof(DescriptionItemNode, rule),
      offsetof(DescriptionItemNode, values), offsetof(DescriptionItemNode, symbol),
      offsetof(DescriptionItemNode, variant), offsetof(DescriptionItemNode, settingId),
      offsetof(DescriptionItemNode, type), offsetof(DescriptionItemNode, defaultIndex),
      sizeof(OptionCommandPair), offsetof(OptionCommandPair, second),
      sizeof(ValueEntry), offsetof(ValueEntry, code), offsetof(ValueEntry, command),
      sizeof(PageValueEntry), offsetof(PageValueEntry, width), offsetof(PageValueEntry, length),
      offsetof(PageValueEntry, rows),
      sizeof(SlotValueEntry), offsetof(SlotValueEntry, paperCount), offsetof(SlotValueEntry, paperCodes),
      sizeof(FontValueEntry), offsetof(FontValueEntry, pairCount), offsetof(FontValueEntry, firstNames),
      offsetof(FontValueEntry, secondNames),
      sizeof(PageValueRow), offsetof(PageValueRow, resolution), offsetof(PageValueRow, orientation),
      offsetof(PageValueRow, condSymbol), offsetof(PageValueRow, condValue), offsetof(PageValueRow, x),
      offsetof(PageValueRow, y), offsetof(PageValueRow, width), offsetof(PageValueRow, length),
      offsetof(PageValueRow, paperWidth), offsetof(PageValueRow, paperLength),
      sizeof(BooleanValueRecord), offsetof(BooleanValueRecord, trueCommand), offsetof(BooleanValueRecord, falseCommand),
      sizeof(NumericValueRecord), offsetof(NumericValueRecord, extra), offsetof(NumericValueRecord, defaultValue),
      offsetof(NumericValueRecord, minimum), offsetof(NumericValueRecord, maximum),
      sizeof(StringValueRecord), offsetof(StringValueRecord, maxLength), offsetof(StringValueRecord, charClass),
      offsetof(StringValueRecord, display),
      sizeof(ValueRuleEntry), offsetof(ValueRuleEntry, disable), offsetof(ValueRuleEntry, restrict_),
      offsetof(ValueRuleEntry, third), offsetof(ValueRuleEntry, value),
      sizeof(ActionAssignment), offsetof(ActionAssignment, target), offsetof(ActionAssignment, pageFlag),
      offsetof(ActionAssignment, value),
      sizeof(TransactPair), offsetof(TransactPair, condition), offsetof(TransactPair, actions),
      sizeof(AlertActionEntry), offsetof(AlertActionEntry, symbol), offsetof(AlertActionEntry, transacts),
      offsetof(AlertActionEntry, pageId), offsetof(AlertActionEntry, controlId),
      sizeof(AlertEntry), offsetof(AlertEntry, condition), offsetof(AlertEntry, message), offsetof(AlertEntry, icon),
      offsetof(AlertEntry, buttons), offsetof(AlertEntry, mode), offsetof(AlertEntry, alertActions),
      sizeof(ItemRule), offsetof(ItemRule, disable), offsetof(ItemRule, restrict_), offsetof(ItemRule, valueRules),
      offsetof(ItemRule, alerts), offsetof(ItemRule, transacts1), offsetof(ItemRule, transacts2),
      offsetof(ItemRule, third), offsetof(ItemRule, symbol),
      sizeof(CommandBlock), offsetof(CommandBlock, thenNodes), offsetof(CommandBlock, elseNodes),
      sizeof(CommandNode), offsetof(CommandNode, kind), offsetof(CommandNode, u), offsetof(CommandNode, string),
      sizeof(FontListEntry), offsetof(FontListEntry, name),
      sizeof(MdlSourceStamp), offsetof(MdlSourceStamp, dataSize), offsetof(MdlSourceStamp, dataWriteTime),
      offsetof(MdlSourceStamp, plainCount), offsetof(MdlSourceStamp, taggedCount),
      offsetof(MdlSourceStamp, checksum),
  };
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the facts' bytes
  for (uint64_t f : facts) {
    for (int i = 0; i < 8; ++i) h = (h ^ ((f >> (8 * i)) & 0xFF)) * 0x100000001b3ull;
  }
  return h;
}
// "WX" and six bytes of the layout's print.
inline constexpr char kMdlStampTag[8] = {
    'W', 'X', char(MdlLayoutPrint() & 0xFF), char((MdlLayoutPrint() >> 8) & 0xFF),
    char((MdlLayoutPrint() >> 16) & 0xFF), char((MdlLayoutPrint() >> 24) & 0xFF),
    char((MdlLayoutPrint() >> 32) & 0xFF), char((MdlLayoutPrint() >> 40) & 0xFF)};

// Records the data file's size and time in the block's trailer, and the block's checksum. 1, or 0
// when the block has none.
int MdlSetSourceStamp(ModelDescription* block, uint64_t dataSize, uint64_t dataWriteTime);
// Reads the trailer of a block whose total size is `size` bytes. 1, or 0 when there is none.
int MdlGetSourceStamp(const ModelDescription* block, size_t size, MdlSourceStamp* out);
// The checksum the trailer keeps (64 bits, four lanes of multiply-xor over 8-byte words): of the
// `size` bytes of an unrelocated block, all but the last 8 (the checksum itself). MdlSetSourceStamp stores it; a cache is taken only when
// its bytes still give it.
uint64_t MdlImageChecksum(const unsigned char* image, size_t size);

// Bytes of a command node of `kind`, 0 for an unknown kind.
inline uint32_t MdlCommandNodeSize(uint64_t kind) {
  switch (kind) {
    case 1: return 24;
    case 2: return 32;
    case 3: return 24;
    case 4: return 16;
    default: return 0;
  }
}

// The form of the value data of an item type (the bits above 0x0FFF are ignored).
enum MdlValueForm : int { kMdlFormNone = 0, kMdlFormList, kMdlFormPage, kMdlFormSlot, kMdlFormFont,
                          kMdlFormBoolean, kMdlFormNumeric, kMdlFormString };
inline MdlValueForm MdlValueFormOfType(uint16_t type) {
  const uint16_t bare = type & 0x0FFF;
  if (bare == kMdlTypePickPage) return kMdlFormPage;
  if (bare == kMdlTypePickSlot) return kMdlFormSlot;
  if (bare == kMdlTypeFontTbl) return kMdlFormFont;
  if (bare & (kMdlTypePickOne | kMdlTypePickMany)) return kMdlFormList;
  if (bare == kMdlTypeBoolean) return kMdlFormBoolean;
  if (bare == kMdlTypeNumeric) return kMdlFormNumeric;
  if (bare == kMdlTypeString) return kMdlFormString;
  return kMdlFormNone;
}
// Bytes of one value entry (list forms) or of the single record (other forms); 0 for none.
inline uint32_t MdlValueFormSize(MdlValueForm form) {
  static constexpr uint32_t kSizes[] = {0,  sizeof(ValueEntry),         sizeof(PageValueEntry),
                                        sizeof(SlotValueEntry),         sizeof(FontValueEntry),
                                        sizeof(BooleanValueRecord),     sizeof(NumericValueRecord),
                                        sizeof(StringValueRecord)};
  return form >= 0 && form <= kMdlFormString ? kSizes[form] : 0;
}

// Copies a record that may stand at any address.
template <typename T>
inline T MdlReadRecord(const void* at) {
  T out;
  std::memcpy(&out, at, sizeof(T));
  return out;
}
// The address a relocated offset field holds.
inline const unsigned char* MdlAddress(uint64_t field) {
  return reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(field));
}

// Header slot of a setting id, or null for an id outside the three ranges.
uint64_t* MdlHeaderSlot(ModelDescription* block, uint32_t settingId);
const uint64_t* MdlHeaderSlot(const ModelDescription* block, uint32_t settingId);

// Size pass: bytes of the block that MdlSerializeDescription writes for `state` (header included).
// 0 when the description would not fit a 32-bit signed size.
uint32_t MdlComputeDescriptionSize(const DescriptionParseState* state);
// Write pass: serialises `state` into `out`, which holds `size` bytes (MdlComputeDescriptionSize),
// unrelocated. Returns 1, or 0 when `size` does not match.
int MdlWriteDescription(const DescriptionParseState* state, unsigned char* out, uint32_t size);
// Both passes into a new heap block (free with free()); the state is freed in every case.
// Null when the state is null or memory runs out.
ModelDescription* MdlSerializeDescription(DescriptionParseState* state);

// Checks an unrelocated image of `size` bytes before it is trusted: size and header, every offset,
// extent, count and chain inside the block, records that do not overlap, shared data that is what
// its users take it for, no cycles, bounded nesting, and every condition well formed.
// Returns 1 when MdlRelocateDescription may run on it and readers may walk the result.
int MdlCheckDescriptionImage(const unsigned char* image, size_t size);
// Turns every offset of the block at `block` into an address inside it (once only), along the
// block's relocation list; a block without one has its records walked.
void MdlRelocateDescription(ModelDescription* block);

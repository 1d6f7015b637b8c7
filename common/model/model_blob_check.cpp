// Checks an unrelocated description image before it is trusted. A cache file may have been cut
// short, damaged or replaced by anyone, so every offset is followed inside the image exactly as
// relocation and the readers will follow it, and each record is claimed in a map of the image's
// bytes: records never overlap, a record is only shared where the layout shares it (strings,
// conditions, rule lists, value data of dependent nodes) and then only as the same kind of record
// with the same extent. That rules out cycles, double relocation and data read as offsets.
#include "model/model_blob.h"
#include "model/model_blob_reloc.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Kinds of claimed bytes; the start byte of a record carries kStart as well.
enum Kind : uint8_t {
  kFree = 0, kNode, kPair, kRow, kCodes, kNameArray, kString, kCommandString, kWide, kTerms, kValueRule, kAction,
  kTransact, kAlertAction, kAlert, kItemRule, kBlock, kCommandNode, kFontEntry, kFontArray, kStamp, kRelocationList,
  kValueHead = 32,   // + MdlValueForm: the first entry of a value list, or a single-value record
  kValueEntry = 48,  // + MdlValueForm: a later entry of a value list
};
constexpr uint8_t kStart = 0x80;
constexpr int kMaxCommandDepth = 2 * kMdlMaxCommandNesting;

enum Claim { kBad, kNew, kSeen };

class Checker {
 public:
  Checker(const unsigned char* image, size_t size, uint64_t* used, uint8_t* start)
      : b_(image), size_(size), used_(used), start_(start) {}
  bool Run();

 private:
  template <typename T>
  T Load(uint64_t offset) const { return MdlReadRecord<T>(b_ + offset); }
  // A header field, read where it lies rather than copying the whole header out.
  template <typename T>
  T Header(size_t offset) const { return Load<T>(offset); }

  bool InBlock(uint64_t offset, uint64_t len) const {
    // Two unsigned comparisons: offset within [header, size) and 1 <= len <= size - offset.
    return offset - kMdlHeaderSize < size_ - kMdlHeaderSize && len - 1 < size_ - offset;
  }
  // Every record starts at an even offset and has an even length (strings are padded to 8 bytes,
  // arrays of 16-bit codes are the narrowest records), so the maps keep one mark per two bytes.
  static uint64_t Granules(uint64_t len) { return (len + 1) / 2; }
  // Marks the granules of `len` bytes at the even `offset` used, when none of them is; false otherwise.
  __attribute__((always_inline)) bool Occupy(uint64_t offset, uint64_t len) {
    const uint64_t g = offset / 2, end = g + Granules(len) - 1;
    const uint64_t first = g >> 6, last = end >> 6;
    const uint64_t head = ~0ull << (g & 63), tail = ~0ull >> (63 - (end & 63));
    if (first == last) {
      if (used_[first] & head & tail) return false;
      used_[first] |= head & tail;
      return true;
    }
    return OccupyLong(first, last, head, tail);
  }
  // Occupy for granules spread over several words of the map.
  __attribute__((noinline)) bool OccupyLong(uint64_t first, uint64_t last, uint64_t head, uint64_t tail) {
    if (used_[first] & head) return false;
    for (uint64_t w = first + 1; w < last; ++w) {
      if (used_[w]) return false;
    }
    if (used_[last] & tail) return false;
    used_[first] |= head;
    for (uint64_t w = first + 1; w < last; ++w) used_[w] = ~0ull;
    used_[last] |= tail;
    return true;
  }
  bool Used(uint64_t granule) const { return (used_[granule >> 6] >> (granule & 63)) & 1; }
  // Whether a record already claimed at `offset` has exactly `len` bytes: every granule used, no
  // other record starting inside, and the granule after it not a continuation of it.
  __attribute__((noinline)) bool SameExtent(uint64_t offset, uint64_t len) const {
    const uint64_t g = offset / 2, n = Granules(len);
    for (uint64_t i = 0; i < n; ++i) {
      if (!Used(g + i) || (i > 0 && start_[g + i] != kFree)) return false;
    }
    return offset + len >= size_ || !Used(g + n) || start_[g + n] != kFree;
  }
  // Claims a record. A record met again (only where `shared`) must be of the same kind with the
  // same extent; every kind but a command string has an extent fixed by its kind or by the bytes
  // at its start, so only that one is measured again.
  __attribute__((always_inline)) Claim Take(uint64_t offset, uint64_t len, uint8_t kind, bool shared) {
    if ((offset & 1) || !InBlock(offset, len)) return kBad;
    uint8_t& start = start_[offset / 2];
    if (start == (kind | kStart)) {
      if (!shared) return kBad;
      return kind != kCommandString || SameExtent(offset, len) ? kSeen : kBad;
    }
    if (!Occupy(offset, len)) return kBad;
    start = kind | kStart;
    return kNew;
  }
  // A shared record of a kind whose extent its own bytes decide, already checked.
  bool Checked(uint64_t offset, uint8_t kind) const {
    return !(offset & 1) && offset < size_ && start_[offset / 2] == (kind | kStart);
  }
  bool Fresh(uint64_t offset, uint64_t len, uint8_t kind) { return Take(offset, len, kind, false) == kNew; }
  bool IsStart(uint64_t offset, uint8_t kind) const {
    return offset >= kMdlHeaderSize && Checked(offset, kind);
  }
  // Decodes a tagged offset of a rule-section record; false when it is not one.
  static bool Untag(uint64_t field, uint64_t* offset) {
    if ((field & 15) != 1 || (field >> 32) != 0) return false;
    *offset = field >> 4;
    return *offset >= kMdlHeaderSize && (*offset & 3) == 0;
  }

  bool String(uint64_t offset);
  bool Wide(uint64_t offset);
  bool Condition(uint64_t field);
  template <typename T, typename Fields>
  bool RuleList(uint64_t field, uint8_t kind, Fields fields);
  bool ValueRules(uint64_t field);
  bool Actions(uint64_t field);
  bool Transacts(uint64_t field);
  bool AlertActions(uint64_t field);
  bool Alerts(uint64_t field);
  bool Rules(uint64_t first);
  bool Values(MdlValueForm form, uint64_t offset);
  bool ValueEntryData(MdlValueForm form, uint64_t offset);
  bool Items();
  bool Block(uint64_t offset, int depth);
  bool Nodes(uint64_t offset, int depth);
  bool Fonts(uint64_t array, int32_t count);

  const unsigned char* b_;
  size_t size_;
  uint64_t* used_;   // one bit per two bytes: claimed by some record
  uint8_t* start_;   // per two bytes: a record's kind | kStart where it starts, else kFree
  std::vector<MdlCondTerm> terms_;
};

bool Checker::String(uint64_t offset) {
  if (!offset || Checked(offset, kString)) return true;
  if (!InBlock(offset, 1)) return false;
  const void* nul = memchr(b_ + offset, 0, size_ - offset);
  if (!nul) return false;
  uint64_t len = static_cast<const unsigned char*>(nul) - (b_ + offset) + 1;
  return Take(offset, (len + 7) & ~uint64_t(7), kString, true) != kBad;
}

bool Checker::Wide(uint64_t offset) {
  if (!offset || Checked(offset, kWide)) return true;
  if ((offset & 1) || !InBlock(offset, 2)) return false;
  uint64_t n = 0;
  for (;; ++n) {
    if (offset + n * 2 + 2 > size_) return false;
    if (Load<uint16_t>(offset + n * 2) == 0) break;
  }
  return Take(offset, ((n + 1) * 2 + 7) & ~uint64_t(7), kWide, true) != kBad;
}

bool Checker::Condition(uint64_t field) {
  if (!field) return true;
  uint64_t offset;
  if (!Untag(field, &offset)) return false;
  if (Checked(offset, kTerms)) return true;
  // The terms are counted in place; only a condition met for the first time is copied out to be
  // validated, into a buffer every condition of the check reuses.
  uint64_t count = 0;
  for (;;) {
    if (count >= kMdlMaxConditionTerms || !InBlock(offset + count * 4, 4)) return false;
    auto t = Load<MdlCondTerm>(offset + count * 4);
    ++count;
    if (t.kind == kMdlTermOp && t.operand == kMdlOpEnd) break;
  }
  Claim c = Take(offset, count * 4, kTerms, true);
  if (c != kNew) return c == kSeen;
  std::vector<MdlCondTerm>& terms = terms_;
  terms.resize(count);
  memcpy(terms.data(), b_ + offset, count * sizeof(MdlCondTerm));
  MdlCondition expr{static_cast<uint32_t>(terms.size()), terms.data()};
  return MdlValidateCondition(&expr) == 1;
}

// A numbered rule list: entries shared between rules are checked once; a `next` chain that comes
// back to an entry of its own walk is a cycle.
template <typename T, typename Fields>
bool Checker::RuleList(uint64_t field, uint8_t kind, Fields fields) {
  if (!field) return true;
  uint64_t first;
  if (!Untag(field, &first)) return false;
  uint64_t offset = first;
  for (uint64_t walked = 0; offset; ++walked) {
    Claim c = Take(offset, sizeof(T), kind, true);
    if (c == kBad) return false;
    if (c == kSeen) {
      uint64_t at = first;
      for (uint64_t i = 0; i < walked; ++i) {
        if (at == offset) return false;
        Untag(Load<T>(at).next, &at);
      }
      return true;
    }
    auto e = Load<T>(offset);
    if (!fields(e)) return false;
    if (!e.next) break;
    if (!Untag(e.next, &offset)) return false;
  }
  return true;
}

bool Checker::ValueRules(uint64_t field) {
  return RuleList<ValueRuleEntry>(field, kValueRule, [&](const ValueRuleEntry& e) {
    return Condition(e.disable) && Condition(e.restrict_) && Condition(e.third);
  });
}

bool Checker::Actions(uint64_t field) {
  return RuleList<ActionAssignment>(field, kAction, [](const ActionAssignment&) { return true; });
}

bool Checker::Transacts(uint64_t field) {
  return RuleList<TransactPair>(field, kTransact,
                                [&](const TransactPair& e) { return Condition(e.condition) && Actions(e.actions); });
}

bool Checker::AlertActions(uint64_t field) {
  return RuleList<AlertActionEntry>(field, kAlertAction,
                                    [&](const AlertActionEntry& e) { return Transacts(e.transacts); });
}

bool Checker::Alerts(uint64_t field) {
  return RuleList<AlertEntry>(field, kAlert,
                              [&](const AlertEntry& e) { return Condition(e.condition) && AlertActions(e.alertActions); });
}

// ItemRules stand back to back; readers may walk them either by `next` or 72 bytes apart.
bool Checker::Rules(uint64_t offset) {
  while (offset) {
    if ((offset & 3) || !Fresh(offset, sizeof(ItemRule), kItemRule)) return false;
    auto r = Load<ItemRule>(offset);
    if (!Condition(r.disable) || !Condition(r.restrict_) || !Condition(r.third) || !ValueRules(r.valueRules) ||
        !Alerts(r.alerts) || !Transacts(r.transacts1) || !Transacts(r.transacts2)) {
      return false;
    }
    if (r.next && r.next != offset + sizeof(ItemRule)) return false;
    offset = r.next;
  }
  return true;
}

// The type-specific part of one value entry (its command is checked by the caller).
bool Checker::ValueEntryData(MdlValueForm form, uint64_t offset) {
  if (form == kMdlFormPage) {
    for (uint64_t row = Load<PageValueEntry>(offset).rows; row; row = Load<PageValueRow>(row).next) {
      if (!Fresh(row, sizeof(PageValueRow), kRow)) return false;
    }
  } else if (form == kMdlFormSlot) {
    auto e = Load<SlotValueEntry>(offset);
    if (e.paperCount < 0 || (e.paperCount == 0) != (e.paperCodes == 0)) return false;
    if (e.paperCount && !Fresh(e.paperCodes, uint64_t(e.paperCount) * 2, kCodes)) return false;
  } else if (form == kMdlFormFont) {
    auto e = Load<FontValueEntry>(offset);
    if (e.pairCount < 0) return false;
    for (uint64_t array : {e.firstNames, e.secondNames}) {
      if ((e.pairCount == 0) != (array == 0)) return false;
      if (!e.pairCount) continue;
      if (!Fresh(array, uint64_t(e.pairCount) * 8, kNameArray)) return false;
      for (int32_t i = 0; i < e.pairCount; ++i) {
        if (!String(Load<uint64_t>(array + uint64_t(i) * 8))) return false;
      }
    }
  }
  return true;
}

// Value data of a node: shared with other nodes only from its start and in the same form.
bool Checker::Values(MdlValueForm form, uint64_t offset) {
  uint32_t size = MdlValueFormSize(form);
  if (!size) return false;
  Claim c = Take(offset, size, uint8_t(kValueHead + int(form)), true);
  if (c != kNew) return c == kSeen;
  if (form == kMdlFormBoolean) {
    auto r = Load<BooleanValueRecord>(offset);
    return String(r.trueCommand) && String(r.falseCommand);
  }
  if (form == kMdlFormNumeric || form == kMdlFormString) return true;
  for (bool first = true; offset; first = false) {
    if (!first && !Fresh(offset, size, uint8_t(kValueEntry + int(form)))) return false;
    auto v = Load<ValueEntry>(offset);
    if (!String(v.command) || !ValueEntryData(form, offset)) return false;
    offset = v.next;
  }
  return true;
}

bool Checker::Items() {
  for (uint64_t offset = Header<uint64_t>(offsetof(ModelDescription, firstItem)); offset;) {
    if (!Fresh(offset, sizeof(DescriptionItemNode), kNode)) return false;
    auto n = Load<DescriptionItemNode>(offset);
    if (n.commands) {
      if (!Fresh(n.commands, sizeof(OptionCommandPair), kPair)) return false;
      auto pair = Load<OptionCommandPair>(n.commands);
      if (!String(pair.first) || !String(pair.second)) return false;
    }
    if (n.rule && !IsStart(n.rule, kItemRule)) return false;
    if (n.values && !Values(MdlValueFormOfType(n.type), n.values)) return false;
    offset = n.next;
  }
  // The three slot tables lie back to back in the header.
  static_assert(offsetof(ModelDescription, slotsDevice) == offsetof(ModelDescription, slotsLow) + kMdlSlotsLow * 8);
  static_assert(offsetof(ModelDescription, slotsHigh) == offsetof(ModelDescription, slotsDevice) + kMdlSlotsDevice * 8);
  constexpr uint64_t kSlots = offsetof(ModelDescription, slotsLow);
  for (uint64_t at = kSlots; at < kSlots + (kMdlSlotsLow + kMdlSlotsDevice + kMdlSlotsHigh) * 8; at += 8) {
    const uint64_t slot = Load<uint64_t>(at);
    if (slot && !IsStart(slot, kNode)) return false;
  }
  return true;
}

bool Checker::Nodes(uint64_t offset, int depth) {
  while (offset) {
    if (!InBlock(offset, 16)) return false;
    auto kind = Load<uint64_t>(offset + 8);
    uint32_t size = MdlCommandNodeSize(kind);
    if (!size || !Fresh(offset, size, kCommandNode)) return false;
    CommandNode n{};
    memcpy(&n, b_ + offset, size);
    if (kind == 2) {
      if ((n.string == 0) != (n.u.length == 0)) return false;
      if (n.string) {
        if (n.u.length > size_ || Take(n.string, (n.u.length + 7) & ~uint64_t(7), kCommandString, true) == kBad ||
            b_[n.string + n.u.length - 1] != 0) {
          return false;
        }
      }
    } else if (kind == 3 && n.u.block && !Block(n.u.block, depth + 1)) {
      return false;
    }
    offset = n.next;
  }
  return true;
}

bool Checker::Block(uint64_t offset, int depth) {
  if (depth > kMaxCommandDepth || !Fresh(offset, sizeof(CommandBlock), kBlock)) return false;
  auto block = Load<CommandBlock>(offset);
  return Condition(block.condition) && Nodes(block.thenNodes, depth) && Nodes(block.elseNodes, depth);
}

bool Checker::Fonts(uint64_t array, int32_t count) {
  if (count < 0 || (count == 0) != (array == 0)) return false;
  if (!count) return true;
  if (!Fresh(array, uint64_t(count) * 8, kFontArray)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto entry = Load<uint64_t>(array + uint64_t(i) * 8);
    if (!entry) break;  // readers stop at the first empty element
    if (!Fresh(entry, sizeof(FontListEntry), kFontEntry) || !String(Load<FontListEntry>(entry).name)) return false;
  }
  return true;
}

bool Checker::Run() {
  bool terminated = false;
  for (size_t i = 0; i < 16 && !terminated; ++i) terminated = Header<char16_t>(i * 2) == 0;
  const auto total = Header<int32_t>(offsetof(ModelDescription, totalSize));
  if (!terminated || total < 0 || uint64_t(total) != size_) return false;
  // The trailer and the relocation list before it are claimed first, so that no record may lie
  // over them.
  MdlSourceStamp stamp{};
  if (!MdlGetSourceStamp(reinterpret_cast<const ModelDescription*>(b_), size_, &stamp) ||
      !Fresh(size_ - sizeof(MdlSourceStamp), sizeof(MdlSourceStamp), kStamp)) {
    return false;
  }
  const uint64_t listBytes = MdlRelocationListBytes(uint64_t(stamp.plainCount) + stamp.taggedCount);
  if (listBytes && !Fresh(size_ - sizeof(MdlSourceStamp) - listBytes, listBytes, kRelocationList)) return false;
  // Rules first: item nodes point at ItemRules.
  if (!Rules(Header<uint64_t>(offsetof(ModelDescription, firstRule))) || !Items() ||
      !Wide(Header<uint64_t>(offsetof(ModelDescription, uiResDllName))) ||
      !Wide(Header<uint64_t>(offsetof(ModelDescription, excDepDllName)))) {
    return false;
  }
  for (int i = 0; i < kMdlListCount; ++i) {
    const auto list = Header<uint64_t>(offsetof(ModelDescription, commandLists) + i * 8);
    if (list && !Block(list, 0)) return false;
  }
  return Fonts(Header<uint64_t>(offsetof(ModelDescription, deviceFonts)),
               Header<int32_t>(offsetof(ModelDescription, deviceFontCount))) &&
         Fonts(Header<uint64_t>(offsetof(ModelDescription, fontCartridges)),
               Header<int32_t>(offsetof(ModelDescription, cartridgeCount)));
}

// Whether the block's relocation list names exactly the fields a walk of its (sound) records
// relocates, in the walk's order, with zeros in its padding: a list naming a place outside the
// block, one place twice or a place no record holds would otherwise make a load write there.
bool RelocationListMatches(const unsigned char* image, size_t size) {
  MdlSourceStamp stamp{};
  MdlGetSourceStamp(reinterpret_cast<const ModelDescription*>(image), size, &stamp);
  std::vector<uint32_t> plain, tagged;
  MdlCollectRelocations(image, size, &plain, &tagged);
  if (plain.size() != stamp.plainCount || tagged.size() != stamp.taggedCount) return false;
  const uint64_t entries = plain.size() + tagged.size();
  const unsigned char* list = image + size - sizeof(MdlSourceStamp) - MdlRelocationListBytes(entries);
  std::vector<uint32_t> expected(MdlRelocationListBytes(entries) / 4);
  std::copy(plain.begin(), plain.end(), expected.begin());
  std::copy(tagged.begin(), tagged.end(), expected.begin() + plain.size());
  return expected.empty() || memcmp(list, expected.data(), expected.size() * 4) == 0;
}

}  // namespace

int MdlCheckDescriptionImage(const unsigned char* image, size_t size) {
  if (!image || size < kMdlHeaderSize || size > 0x7FFFFFFF) return 0;
  // The bit map first, then the start bytes, in one zeroed block; a byte per two bytes of the
  // image and a bit more.
  const size_t granules = (size + 1) / 2, words = (granules + 63) / 64 + 1;
  auto* maps = static_cast<uint64_t*>(calloc(words * 8 + granules + 1, 1));
  if (!maps) return 0;
  int ok = Checker(image, size, maps, reinterpret_cast<uint8_t*>(maps + words)).Run() ? 1 : 0;
  free(maps);
  return ok && RelocationListMatches(image, size) ? 1 : 0;
}

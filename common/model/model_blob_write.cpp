// Size pass and write pass of the serialised model description. Both passes run the same writer;
// the size pass has no output buffer and only counts, so the two can never disagree.
#include "model/model_blob.h"
#include "model/model_blob_reloc.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "text/wide_text.h"

namespace {

constexpr uint64_t kMaxBlockSize = 0x7FFFFFFF;

uint64_t Pad8(uint64_t n) { return (n + 7) & ~uint64_t(7); }
uint64_t Tag(uint32_t offset) { return offset ? uint64_t(offset) * 16 + 1 : 0; }

// Offsets of the numbered elements, by the low 16 bits of their number (the first element wins).
// A description numbers a few hundred elements at most, so these are maps rather than tables of
// every possible number: tables would cost each pass megabytes to clear.
struct ElementOffsets {
  std::unordered_map<uint32_t, uint32_t> byNumber;      // class << 16 | number
  std::unordered_map<uint16_t, uint32_t> ruleBySymbol;  // first ItemRule of an item symbol

  uint32_t Number(MdlRuleClass cls, uint16_t number) const {
    auto it = byNumber.find(uint32_t(cls) << 16 | number);
    return it != byNumber.end() ? it->second : 0;
  }
  uint32_t Rule(uint16_t symbol) const {
    auto it = ruleBySymbol.find(symbol);
    return it != ruleBySymbol.end() ? it->second : 0;
  }
};

class Writer {
 public:
  Writer(const DescriptionParseState* state, unsigned char* out, uint64_t capacity, ElementOffsets* refs)
      : s_(state), out_(out), capacity_(capacity), refs_(refs) {}

  uint64_t Run();

 private:
  // Appends n bytes (or zeros when data is null); returns the offset where they start.
  uint32_t Put(const void* data, uint64_t n) {
    uint64_t at = pos_;
    if (out_ && at + n <= capacity_) {
      if (data) {
        memcpy(out_ + at, data, n);
      } else {
        memset(out_ + at, 0, n);
      }
    }
    pos_ += n;
    if (pos_ > kMaxBlockSize) overflow_ = true;
    return static_cast<uint32_t>(at);
  }
  template <typename T>
  uint32_t PutRecord(const T& rec) { return Put(&rec, sizeof(T)); }
  // Bytes padded with zeros to a multiple of 8 (at least one NUL follows a NUL-free text).
  uint32_t PutPadded(const void* bytes, uint64_t n, uint64_t padded) {
    uint32_t at = Put(bytes, n);
    Put(nullptr, padded - n);
    return at;
  }
  uint32_t PutString(const char* text) {
    if (!text) return 0;
    uint64_t n = strlen(text);
    return PutPadded(text, n, Pad8(n + 1));
  }
  uint32_t PutWide(const char16_t* text) {
    if (!text) return 0;
    const uint64_t n = wide::Length(text);
    return PutPadded(text, n * 2, Pad8((n + 1) * 2));
  }
  uint64_t Judge(uint16_t ref) const { return ref ? Tag(refs_->Number(kMdlClassJudge, ref)) : 0; }
  uint64_t List(MdlRuleClass cls, uint16_t ref) const { return ref ? Tag(refs_->Number(cls, ref)) : 0; }
  void Remember(MdlRuleClass cls, int32_t number, uint32_t offset) {
    uint32_t& slot = refs_->byNumber[uint32_t(cls) << 16 | static_cast<uint16_t>(number)];
    if (!slot) slot = offset;
  }

  void WriteRules();
  void WriteRuleList(MdlRuleClass cls, const MdlRuleList* list);
  void WriteItems();
  uint32_t WriteValueData(const MdlItemNode* node);
  uint32_t WriteValueEntry(MdlValueForm form, const MdlValueEntry* v, uint32_t next);
  void WriteTail();
  uint32_t WriteCommandBlock(const MdlCommandBlock* block, int depth);
  uint32_t WriteCommandNodes(const MdlCommandNode* first, int depth);
  void WriteFontList(const MdlFontList& list, uint64_t* arrayField, int32_t* countField);

  ModelDescription* Header() { return out_ ? reinterpret_cast<ModelDescription*>(out_) : &dryHeader_; }
  void At(uint32_t offset, const void* data, size_t n) {
    if (out_ && offset + n <= capacity_) memcpy(out_ + offset, data, n);
  }

  const DescriptionParseState* s_;
  unsigned char* out_;
  uint64_t capacity_;
  ElementOffsets* refs_;
  uint64_t pos_ = 0;
  bool overflow_ = false;
  ModelDescription dryHeader_{};
  std::unordered_map<int32_t, const MdlCommandString*> strings_;
  std::unordered_map<int32_t, uint32_t> stringOffsets_;
};

uint64_t Writer::Run() {
  Put(nullptr, kMdlHeaderSize);
  ModelDescription* h = Header();
  for (int i = 0; i < 14 && s_->version[i]; ++i) h->version[i] = s_->version[i];
  WriteRules();
  WriteItems();
  WriteTail();
  MdlSourceStamp stamp{};
  memcpy(stamp.tag, kMdlStampTag, sizeof(stamp.tag));
  PutRecord(stamp);  // filled in by whoever knows the data file
  h->totalSize = static_cast<int32_t>(overflow_ ? 0 : pos_);
  return overflow_ ? 0 : pos_;
}

void Writer::WriteRules() {
  for (const MdlJudge* j = s_->judges; j; j = j->next) {
    uint32_t at = Put(j->expr.terms, uint64_t(j->expr.count) * sizeof(MdlCondTerm));
    Remember(kMdlClassJudge, j->number, at);
  }
  // Each class only refers to classes written before it.
  for (MdlRuleClass cls : {kMdlClassItem, kMdlClassAction, kMdlClassTransact, kMdlClassAlertAction, kMdlClassAlert}) {
    for (const MdlRuleList* list = s_->rules[cls]; list; list = list->next) WriteRuleList(cls, list);
  }
  uint32_t first = 0;
  for (const MdlItemRule* r = s_->itemRules; r; r = r->next) {
    ItemRule rec{};
    rec.next = r->next ? pos_ + sizeof(ItemRule) : 0;
    rec.disable = Judge(r->disableJudge);
    rec.restrict_ = Judge(r->restrictJudge);
    rec.valueRules = List(kMdlClassItem, r->item);
    rec.alerts = List(kMdlClassAlert, r->alert);
    rec.transacts1 = List(kMdlClassTransact, r->transact1);
    rec.transacts2 = List(kMdlClassTransact, r->transact2);
    rec.third = Judge(r->thirdJudge);
    rec.symbol = r->symbol;
    uint32_t at = PutRecord(rec);
    if (!first) first = at;
    uint32_t& slot = refs_->ruleBySymbol[r->symbol];
    if (!slot) slot = at;
  }
  Header()->firstRule = first;
}

void Writer::WriteRuleList(MdlRuleClass cls, const MdlRuleList* list) {
  if (!list->first) return;
  uint32_t start = static_cast<uint32_t>(pos_);
  Remember(cls, list->number, start);
  auto nextOf = [&](const void* next, size_t size) { return next ? Tag(static_cast<uint32_t>(pos_ + size)) : 0; };
  switch (cls) {
    case kMdlClassItem:
      for (auto* e = static_cast<const MdlValueRuleEntry*>(list->first); e; e = e->next) {
        ValueRuleEntry rec{nextOf(e->next, sizeof(ValueRuleEntry)), Judge(e->disableJudge), Judge(e->restrictJudge),
                           Judge(e->thirdJudge), e->value, {}};
        PutRecord(rec);
      }
      break;
    case kMdlClassAction:
      for (auto* e = static_cast<const MdlActionAssignment*>(list->first); e; e = e->next) {
        ActionAssignment rec{nextOf(e->next, sizeof(ActionAssignment)), e->target, e->pageFlag, 0, e->value, 0};
        PutRecord(rec);
      }
      break;
    case kMdlClassTransact:
      for (auto* e = static_cast<const MdlTransactPair*>(list->first); e; e = e->next) {
        TransactPair rec{nextOf(e->next, sizeof(TransactPair)), Judge(e->judge), List(kMdlClassAction, e->action)};
        PutRecord(rec);
      }
      break;
    case kMdlClassAlertAction:
      for (auto* e = static_cast<const MdlAlertActionEntry*>(list->first); e; e = e->next) {
        AlertActionEntry rec{};
        rec.next = nextOf(e->next, sizeof(AlertActionEntry));
        rec.symbol = e->symbol;
        rec.transacts = List(kMdlClassTransact, e->transact);
        rec.pageId = e->pageId;
        rec.controlId = e->controlId;
        PutRecord(rec);
      }
      break;
    case kMdlClassAlert:
      for (auto* e = static_cast<const MdlAlertEntry*>(list->first); e; e = e->next) {
        AlertEntry rec{nextOf(e->next, sizeof(AlertEntry)), Judge(e->judge), e->message, e->icon, e->buttons,
                       e->mode, List(kMdlClassAlertAction, e->alertAction)};
        PutRecord(rec);
      }
      break;
    default:
      break;
  }
}

// One value of a list type, preceded by its own strings, rows and arrays; returns its offset.
uint32_t Writer::WriteValueEntry(MdlValueForm form, const MdlValueEntry* v, uint32_t next) {
  ValueEntry base{next, v->code, 0};
  base.command = PutString(v->command);
  switch (form) {
    case kMdlFormPage: {
      std::vector<const MdlPageValueRow*> rows;
      for (const MdlPageValueRow* r = v->rows; r; r = r->next) rows.push_back(r);
      uint32_t following = 0;
      for (size_t i = rows.size(); i-- > 0;) {
        const MdlPageValueRow* r = rows[i];
        PageValueRow rec{following,  r->resolution, r->orientation, r->condSymbol, r->condValue, r->x,
                         r->y,       r->width,      r->length,      r->paperWidth, r->paperLength};
        following = PutRecord(rec);
      }
      PageValueEntry rec{base, v->width, v->length, following};
      return PutRecord(rec);
    }
    case kMdlFormSlot: {
      int32_t count = v->paperCodes ? v->paperCount : 0;
      uint32_t codes = count > 0 ? Put(v->paperCodes, uint64_t(count) * sizeof(uint16_t)) : 0;
      SlotValueEntry rec{base, count > 0 ? count : 0, 0, codes};
      return PutRecord(rec);
    }
    case kMdlFormFont: {
      int32_t count = v->pairCount > 0 ? v->pairCount : 0;
      std::vector<uint64_t> first(count), second(count);
      for (int32_t i = 0; i < count; ++i) {
        first[i] = v->firstNames ? PutString(v->firstNames[i]) : 0;
        second[i] = v->secondNames ? PutString(v->secondNames[i]) : 0;
      }
      uint32_t firstArray = count ? Put(first.data(), uint64_t(count) * 8) : 0;
      uint32_t secondArray = count ? Put(second.data(), uint64_t(count) * 8) : 0;
      FontValueEntry rec{base, count, 0, firstArray, secondArray};
      return PutRecord(rec);
    }
    default:
      return PutRecord(base);
  }
}

uint32_t Writer::WriteValueData(const MdlItemNode* node) {
  MdlValueForm form = MdlValueFormOfType(node->type);
  switch (form) {
    case kMdlFormList:
    case kMdlFormPage:
    case kMdlFormSlot:
    case kMdlFormFont: {
      std::vector<const MdlValueEntry*> values;
      for (const MdlValueEntry* v = node->values; v; v = v->next) values.push_back(v);
      uint32_t following = 0;
      for (size_t i = values.size(); i-- > 0;) following = WriteValueEntry(form, values[i], following);
      return following;
    }
    case kMdlFormBoolean: {
      if (!node->boolean) return 0;
      BooleanValueRecord rec{node->boolean->defaultValue, 0, 0};
      rec.trueCommand = PutString(node->boolean->trueCommand);
      rec.falseCommand = PutString(node->boolean->falseCommand);
      return PutRecord(rec);
    }
    case kMdlFormNumeric: {
      if (!node->numeric) return 0;
      const MdlNumericRecord& n = *node->numeric;
      NumericValueRecord rec{n.lead, {n.extra[0], n.extra[1], n.extra[2], n.extra[3], n.extra[4]},
                             n.defaultValue, n.minimum, n.maximum};
      return PutRecord(rec);
    }
    case kMdlFormString: {
      if (!node->string) return 0;
      const MdlStringRecord& t = *node->string;
      StringValueRecord rec{t.defaultCode, t.maxLength, t.charClass, t.display};
      return PutRecord(rec);
    }
    default:
      return 0;
  }
}

void Writer::WriteItems() {
  // The chain as it is stored: dependent nodes first, latest declared first; then the base nodes
  // in declaration order.
  std::vector<const MdlItemNode*> chain;
  for (const MdlItemNode* n = s_->items; n; n = n->next) {
    if (n->dependent) chain.insert(chain.begin(), n);
  }
  for (const MdlItemNode* n = s_->items; n; n = n->next) {
    if (!n->dependent) chain.push_back(n);
  }
  std::unordered_map<const MdlItemNode*, uint32_t> dataOffsets;
  ModelDescription* h = Header();
  uint32_t following = 0;
  // Written backwards, so that base nodes (and their value data) come before their dependents and
  // the earliest declared base node of a setting id is the last to take its slot.
  for (size_t i = chain.size(); i-- > 0;) {
    const MdlItemNode* n = chain[i];
    DescriptionItemNode rec{};
    if (!n->dependent) {
      rec.values = WriteValueData(n);
      dataOffsets[n] = static_cast<uint32_t>(rec.values);
    } else if (n->base) {
      auto it = dataOffsets.find(n->base);
      rec.values = it != dataOffsets.end() ? it->second : 0;
    }
    if (n->commands) {
      OptionCommandPair pair{};
      pair.first = PutString(n->commands->first);
      pair.second = PutString(n->commands->second);
      rec.commands = PutRecord(pair);
    }
    rec.next = following;
    rec.rule = refs_->Rule(n->symbol);
    // An Identity item is its base item shown once more (the basic page's lists are the presets
    // page's): without a rule of its own it takes its base's, so that both offer, refuse and
    // warn alike.
    if (rec.rule == 0 && (n->type & kMdlTypeIdentity) != 0 && n->variant != 0) rec.rule = refs_->Rule(n->variant);
    rec.symbol = n->symbol;
    rec.variant = n->variant;
    rec.settingId = n->settingId;
    rec.type = n->type;
    rec.defaultIndex = n->defaultIndex;
    following = PutRecord(rec);
    if (uint64_t* slot = MdlHeaderSlot(h, n->settingId)) {
      if (!n->dependent || *slot == 0) *slot = following;
    }
  }
  h->firstItem = following;
}

// A command list: nodes backwards, each nested block before the node that refers to it.
uint32_t Writer::WriteCommandNodes(const MdlCommandNode* first, int depth) {
  std::vector<const MdlCommandNode*> nodes;
  for (const MdlCommandNode* n = first; n; n = n->next) nodes.push_back(n);
  uint32_t following = 0;
  for (size_t i = nodes.size(); i-- > 0;) {
    const MdlCommandNode* n = nodes[i];
    CommandNode rec{};
    rec.next = following;
    rec.kind = n->kind;
    uint32_t size = MdlCommandNodeSize(n->kind);
    if (size == 0) continue;  // the reader makes no other kinds
    if (n->kind == 1) {
      rec.u.item.symbol = n->symbol;
      rec.u.item.number = n->number;
    } else if (n->kind == 2) {
      auto it = stringOffsets_.find(n->stringNumber);
      if (it != stringOffsets_.end()) {
        rec.u.length = static_cast<uint64_t>(strings_[n->stringNumber]->length);
        rec.string = it->second;
      }
    } else if (n->kind == 3) {
      rec.u.block = n->block ? WriteCommandBlock(n->block, depth + 1) : 0;
    }
    following = Put(&rec, size);
  }
  return following;
}

uint32_t Writer::WriteCommandBlock(const MdlCommandBlock* block, int depth) {
  CommandBlock rec{};
  rec.condition = Judge(block->judge);
  rec.thenNodes = WriteCommandNodes(block->thenNodes, depth);
  rec.elseNodes = WriteCommandNodes(block->elseNodes, depth);
  return PutRecord(rec);
}

void Writer::WriteFontList(const MdlFontList& list, uint64_t* arrayField, int32_t* countField) {
  int32_t count = list.entries && list.count > 0 ? list.count : 0;
  std::vector<uint64_t> entries(count);
  for (int32_t i = 0; i < count; ++i) {
    FontListEntry rec{list.entries[i].number, 0, 0};
    rec.name = PutString(list.entries[i].name);
    entries[i] = PutRecord(rec);
  }
  *arrayField = count ? Put(entries.data(), uint64_t(count) * 8) : 0;
  *countField = count;
}

void Writer::WriteTail() {
  for (const MdlCommandString* cs = s_->commandStrings; cs; cs = cs->next) {
    if (cs->length <= 0 || !cs->bytes) continue;
    uint32_t at = PutPadded(cs->bytes, uint64_t(cs->length), Pad8(uint64_t(cs->length)));
    if (strings_.emplace(cs->number, cs).second) stringOffsets_[cs->number] = at;
  }
  ModelDescription* h = Header();
  h->uiResDllName = PutWide(s_->uiResDllName);
  h->excDepDllName = PutWide(s_->excDepDllName);
  // Header order of the lists, by their CommandGroup position.
  static constexpr int kPositions[kMdlListCount] = {kMdlJobStart, kMdlJobEnd, kMdlDocReset, kMdlPageStart,
                                                    kMdlPageEnd};
  for (int i = 0; i < kMdlListCount; ++i) {
    const MdlCommandBlock* block = s_->commandLists[kPositions[i]];
    h->commandLists[i] = block ? WriteCommandBlock(block, 0) : 0;
  }
  WriteFontList(s_->deviceFonts, &h->deviceFonts, &h->deviceFontCount);
  WriteFontList(s_->fontCartridges, &h->fontCartridges, &h->cartridgeCount);
}

uint64_t RunWriter(const DescriptionParseState* state, unsigned char* out, uint64_t capacity) {
  ElementOffsets refs;
  return Writer(state, out, capacity, &refs).Run();
}

}  // namespace

const uint64_t* MdlHeaderSlot(const ModelDescription* block, uint32_t id) {
  if (id >= 1 && id <= 696) return &block->slotsLow[id - 1];
  if (id >= 10001 && id <= 10434) return &block->slotsDevice[id - 10001];
  if (id >= 697 && id <= 1543) return &block->slotsHigh[id - 697];
  return nullptr;
}

uint64_t* MdlHeaderSlot(ModelDescription* block, uint32_t id) {
  return const_cast<uint64_t*>(MdlHeaderSlot(static_cast<const ModelDescription*>(block), id));
}

int MdlGetSourceStamp(const ModelDescription* block, size_t size, MdlSourceStamp* out) {
  if (!block || size < kMdlHeaderSize + sizeof(MdlSourceStamp)) return 0;
  auto stamp = MdlReadRecord<MdlSourceStamp>(reinterpret_cast<const unsigned char*>(block) + size - sizeof(MdlSourceStamp));
  if (memcmp(stamp.tag, kMdlStampTag, sizeof(stamp.tag)) != 0) return 0;
  if (out) *out = stamp;
  return 1;
}

int MdlSetSourceStamp(ModelDescription* block, uint64_t dataSize, uint64_t dataWriteTime) {
  if (!block || block->totalSize < 0) return 0;
  size_t size = static_cast<size_t>(block->totalSize);
  MdlSourceStamp stamp{};
  if (!MdlGetSourceStamp(block, size, &stamp)) return 0;
  stamp.dataSize = dataSize;
  stamp.dataWriteTime = dataWriteTime;
  auto* bytes = reinterpret_cast<unsigned char*>(block);
  memcpy(bytes + size - sizeof(stamp), &stamp, sizeof(stamp));
  stamp.checksum = MdlImageChecksum(bytes, size);
  memcpy(bytes + size - sizeof(stamp.checksum), &stamp.checksum, sizeof(stamp.checksum));
  return 1;
}

namespace {

uint64_t Word(const unsigned char* at) {
  uint64_t w;
  memcpy(&w, at, sizeof w);
  return w;
}

// One step of the final mix: a bijection of the sum for a given lane value and of the lane value
// for a given sum, so that lanes that differ always leave different sums.
uint64_t Mix(uint64_t sum, uint64_t lane) {
  sum = (sum ^ lane) * 0x9E3779B97F4A7C15ull;  // odd: multiplying by it loses nothing
  return (sum << 29) | (sum >> 35);
}

}  // namespace

uint64_t MdlImageChecksum(const unsigned char* image, size_t size) {
  // Four lanes take the 8-byte words in turn; each keeps the running sum of its words and the sum
  // of those sums, so a word changed alone (every single-bit flip) changes its lane's first sum,
  // and two words exchanged in a lane change the second but in rare cases. Each addition waits on
  // one other only, so a load costs a few instructions a word. The last short word is padded with
  // zeros.
  const size_t end = size < sizeof(uint64_t) ? 0 : size - sizeof(uint64_t);
  uint64_t a0 = 0x243F6A8885A308D3ull, a1 = 0x13198A2E03707344ull, a2 = 0xA4093822299F31D0ull,
           a3 = 0x082EFA98EC4E6C89ull;
  uint64_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  size_t i = 0;
  for (; i + 32 <= end; i += 32) {
    a0 += Word(image + i);
    a1 += Word(image + i + 8);
    a2 += Word(image + i + 16);
    a3 += Word(image + i + 24);
    b0 += a0;
    b1 += a1;
    b2 += a2;
    b3 += a3;
  }
  uint64_t first[4] = {a0, a1, a2, a3}, second[4] = {b0, b1, b2, b3};
  for (size_t k = 0; i < end; ++k, i += 8) {
    unsigned char last[8] = {};
    memcpy(last, image + i, end - i < 8 ? end - i : 8);
    first[k] += Word(last);
    second[k] += first[k];
  }
  uint64_t sum = end;
  for (int k = 0; k < 4; ++k) sum = Mix(Mix(sum, first[k]), second[k]);
  // A final mix, so that every bit of the sum depends on every lane.
  sum ^= sum >> 33;
  sum *= 0xFF51AFD7ED558CCDull;
  sum ^= sum >> 33;
  return sum;
}

namespace {

// Puts the relocation list of the `recordsSize` bytes the writer laid out at `out` (records, then
// the stamp) between the records and the stamp, which moves to the end. `capacity` must hold both;
// returns the block's new size, or 0.
uint64_t AppendRelocationList(unsigned char* out, uint64_t recordsSize, uint64_t capacity) {
  std::vector<uint32_t> plain, tagged;
  MdlCollectRelocations(out, recordsSize, &plain, &tagged);
  const uint64_t listBytes = MdlRelocationListBytes(plain.size() + tagged.size());
  const uint64_t size = recordsSize + listBytes;
  if (size > capacity || size > kMaxBlockSize) return 0;
  MdlSourceStamp stamp{};
  unsigned char* list = out + recordsSize - sizeof(stamp);
  memcpy(&stamp, list, sizeof(stamp));
  stamp.plainCount = static_cast<uint32_t>(plain.size());
  stamp.taggedCount = static_cast<uint32_t>(tagged.size());
  memset(list, 0, listBytes);
  if (!plain.empty()) memcpy(list, plain.data(), plain.size() * 4);
  if (!tagged.empty()) memcpy(list + plain.size() * 4, tagged.data(), tagged.size() * 4);
  memcpy(out + size - sizeof(stamp), &stamp, sizeof(stamp));
  const auto total = static_cast<int32_t>(size);
  memcpy(out + offsetof(ModelDescription, totalSize), &total, sizeof(total));
  return size;
}

}  // namespace

uint32_t MdlComputeDescriptionSize(const DescriptionParseState* state) {
  if (!state) return 0;
  // The list's length is known only once the records are laid out: they are written once here.
  const uint64_t recordsSize = RunWriter(state, nullptr, 0);
  if (!recordsSize) return 0;
  std::vector<unsigned char> scratch(recordsSize + MdlRelocationListBytes(recordsSize / 8));
  if (RunWriter(state, scratch.data(), scratch.size()) != recordsSize) return 0;
  return static_cast<uint32_t>(AppendRelocationList(scratch.data(), recordsSize, scratch.size()));
}

int MdlWriteDescription(const DescriptionParseState* state, unsigned char* out, uint32_t size) {
  if (!state || !out || size < kMdlHeaderSize) return 0;
  memset(out, 0, size);
  const uint64_t recordsSize = RunWriter(state, out, size);
  return recordsSize && recordsSize <= size && AppendRelocationList(out, recordsSize, size) == size ? 1 : 0;
}

ModelDescription* MdlSerializeDescription(DescriptionParseState* state) {
  if (!state) return nullptr;
  ModelDescription* block = nullptr;
  if (const uint64_t recordsSize = RunWriter(state, nullptr, 0)) {
    // Room for the longest list the records could need: a field is 8 bytes, an entry 4.
    const uint64_t capacity = recordsSize + MdlRelocationListBytes(recordsSize / 8);
    auto* bytes = static_cast<unsigned char*>(calloc(capacity, 1));
    uint64_t size = 0;
    if (bytes && RunWriter(state, bytes, capacity) == recordsSize) {
      size = AppendRelocationList(bytes, recordsSize, capacity);
    }
    if (size) {
      block = static_cast<ModelDescription*>(realloc(bytes, size));
      if (!block) block = reinterpret_cast<ModelDescription*>(bytes);
    } else {
      free(bytes);
    }
  }
  MdlFreeParseState(state);
  return block;
}

// Relocation of a serialised model description: every stored offset becomes an address inside the
// block. Tagged fields in the rule section are relocated only while their low bit is set, so that a
// list reached from several rules is relocated once; value data shared by several item nodes is
// relocated once as well.
#include "model/model_blob.h"

#include <initializer_list>
#include <vector>

namespace {

class Relocator {
 public:
  explicit Relocator(ModelDescription* block)
      : h_(block), b_(reinterpret_cast<unsigned char*>(block)), base_(reinterpret_cast<uintptr_t>(block)) {}

  void Run();

 private:
  template <typename T>
  T Load(uint64_t offset) const { return MdlReadRecord<T>(b_ + offset); }
  template <typename T>
  void Store(uint64_t offset, const T& rec) { memcpy(b_ + offset, &rec, sizeof(T)); }
  void Plain(uint64_t* field) const {
    if (*field) *field += base_;
  }
  // A tagged field still holding an offset: returns the offset of its target and makes the field
  // an address; 0 when it is empty or was relocated already.
  uint64_t Tagged(uint64_t* field) const {
    if (!(*field & 1)) return 0;
    uint64_t offset = static_cast<uint32_t>(*field) / 16;
    *field = base_ + offset;
    return offset;
  }

  void Values(MdlValueForm form, uint64_t offset);
  template <typename T, typename Fields>
  void RuleList(uint64_t offset, Fields fields);
  void ValueRules(uint64_t offset);
  void Actions(uint64_t offset);
  void Transacts(uint64_t offset);
  void AlertActions(uint64_t offset);
  void Alerts(uint64_t offset);
  void Block(uint64_t offset);
  void Nodes(uint64_t offset);
  void Fonts(uint64_t* array, int32_t count);

  ModelDescription* h_;
  unsigned char* b_;
  uintptr_t base_;
};

void Relocator::Values(MdlValueForm form, uint64_t offset) {
  switch (form) {
    case kMdlFormBoolean: {
      auto rec = Load<BooleanValueRecord>(offset);
      Plain(&rec.trueCommand);
      Plain(&rec.falseCommand);
      Store(offset, rec);
      return;
    }
    case kMdlFormList:
    case kMdlFormPage:
    case kMdlFormSlot:
    case kMdlFormFont:
      break;
    default:
      return;
  }
  while (offset) {
    auto v = Load<ValueEntry>(offset);
    uint64_t next = v.next;
    Plain(&v.next);
    Plain(&v.command);
    Store(offset, v);
    if (form == kMdlFormPage) {
      auto p = Load<PageValueEntry>(offset);
      for (uint64_t row = p.rows; row;) {
        auto r = Load<PageValueRow>(row);
        uint64_t following = r.next;
        Plain(&r.next);
        Store(row, r);
        row = following;
      }
      Plain(&p.rows);
      Store(offset, p);
    } else if (form == kMdlFormSlot) {
      auto p = Load<SlotValueEntry>(offset);
      Plain(&p.paperCodes);
      Store(offset, p);
    } else if (form == kMdlFormFont) {
      auto p = Load<FontValueEntry>(offset);
      for (uint64_t array : {p.firstNames, p.secondNames}) {
        for (int32_t i = 0; array && i < p.pairCount; ++i) {
          auto element = Load<uint64_t>(array + uint64_t(i) * 8);
          Plain(&element);
          Store(array + uint64_t(i) * 8, element);
        }
      }
      Plain(&p.firstNames);
      Plain(&p.secondNames);
      Store(offset, p);
    }
    offset = next;
  }
}

// A numbered rule list: each entry's own tagged fields, then on along `next` while it is tagged.
template <typename T, typename Fields>
void Relocator::RuleList(uint64_t offset, Fields fields) {
  while (offset) {
    auto e = Load<T>(offset);
    fields(e);
    uint64_t next = Tagged(&e.next);
    Store(offset, e);
    offset = next;
  }
}

void Relocator::ValueRules(uint64_t offset) {
  RuleList<ValueRuleEntry>(offset, [&](ValueRuleEntry& e) {
    Tagged(&e.disable);
    Tagged(&e.restrict_);
    Tagged(&e.third);
  });
}

void Relocator::Actions(uint64_t offset) {
  RuleList<ActionAssignment>(offset, [](ActionAssignment&) {});
}

void Relocator::Transacts(uint64_t offset) {
  RuleList<TransactPair>(offset, [&](TransactPair& e) {
    Tagged(&e.condition);
    Actions(Tagged(&e.actions));
  });
}

void Relocator::AlertActions(uint64_t offset) {
  RuleList<AlertActionEntry>(offset, [&](AlertActionEntry& e) { Transacts(Tagged(&e.transacts)); });
}

void Relocator::Alerts(uint64_t offset) {
  RuleList<AlertEntry>(offset, [&](AlertEntry& e) {
    Tagged(&e.condition);
    AlertActions(Tagged(&e.alertActions));
  });
}

void Relocator::Nodes(uint64_t offset) {
  while (offset) {
    uint64_t kind = Load<CommandNode>(offset).kind;  // next and kind are always present
    uint32_t size = MdlCommandNodeSize(kind);
    CommandNode n{};
    memcpy(&n, b_ + offset, size);
    uint64_t next = n.next;
    Plain(&n.next);
    if (kind == 2) Plain(&n.string);
    if (kind == 3 && n.u.block) {
      Block(n.u.block);
      Plain(&n.u.block);
    }
    memcpy(b_ + offset, &n, size);
    offset = next;
  }
}

void Relocator::Block(uint64_t offset) {
  auto block = Load<CommandBlock>(offset);
  Tagged(&block.condition);
  Nodes(block.thenNodes);
  Nodes(block.elseNodes);
  Plain(&block.thenNodes);
  Plain(&block.elseNodes);
  Store(offset, block);
}

void Relocator::Fonts(uint64_t* array, int32_t count) {
  if (!*array) return;
  for (int32_t i = 0; i < count; ++i) {
    uint64_t at = *array + uint64_t(i) * 8;
    auto entryOffset = Load<uint64_t>(at);
    if (!entryOffset) break;
    auto entry = Load<FontListEntry>(entryOffset);
    Plain(&entry.name);
    Store(entryOffset, entry);
    Store(at, entryOffset + base_);
  }
  Plain(array);
}

void Relocator::Run() {
  // One mark per byte of the block for the value data relocated already: a node list thousands
  // long would otherwise cost a set entry each.
  const uint64_t size = h_->totalSize > 0 ? uint64_t(h_->totalSize) : 0;
  std::vector<bool> relocatedValues(size);
  auto firstMeeting = [&](uint64_t at) {
    if (at >= size || relocatedValues[at]) return false;
    relocatedValues[at] = true;
    return true;
  };
  for (uint64_t offset = h_->firstItem; offset;) {
    auto n = Load<DescriptionItemNode>(offset);
    uint64_t next = n.next;
    if (n.commands) {
      auto pair = Load<OptionCommandPair>(n.commands);
      Plain(&pair.first);
      Plain(&pair.second);
      Store(n.commands, pair);
    }
    // Dependent nodes share their base's value data; it is relocated with the first node met.
    if (n.values && firstMeeting(n.values)) Values(MdlValueFormOfType(n.type), n.values);
    Plain(&n.next);
    Plain(&n.commands);
    Plain(&n.rule);
    Plain(&n.values);
    Store(offset, n);
    offset = next;
  }
  Plain(&h_->firstItem);
  for (uint64_t& slot : h_->slotsLow) Plain(&slot);
  for (uint64_t& slot : h_->slotsDevice) Plain(&slot);
  for (uint64_t& slot : h_->slotsHigh) Plain(&slot);

  for (uint64_t offset = h_->firstRule; offset;) {
    auto r = Load<ItemRule>(offset);
    uint64_t next = r.next;
    for (uint64_t* condition : {&r.disable, &r.restrict_, &r.third}) Tagged(condition);
    ValueRules(Tagged(&r.valueRules));
    Alerts(Tagged(&r.alerts));
    Transacts(Tagged(&r.transacts1));
    Transacts(Tagged(&r.transacts2));
    Plain(&r.next);
    Store(offset, r);
    offset = next;
  }

  Plain(&h_->uiResDllName);
  Plain(&h_->excDepDllName);
  for (uint64_t& list : h_->commandLists) {
    if (list) Block(list);
    Plain(&list);
  }
  Fonts(&h_->deviceFonts, h_->deviceFontCount);
  Fonts(&h_->fontCartridges, h_->cartridgeCount);
  Plain(&h_->firstRule);
}

}  // namespace

void MdlRelocateDescription(ModelDescription* block) {
  if (block) Relocator(block).Run();
}

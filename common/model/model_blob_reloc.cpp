// Relocation of a serialised model description: every stored offset becomes an address inside the
// block. Tagged fields in the rule section are relocated only while their low bit is set, so that a
// list reached from several rules is relocated once; value data shared by several item nodes is
// relocated once as well.
#include "model/model_blob.h"

#include <initializer_list>
#include <vector>

namespace {

// Fields are read and rewritten one at a time where they lie: copying a record out, changing it and
// copying it back makes the wide reload wait on the narrow stores just made.
class Relocator {
 public:
  explicit Relocator(ModelDescription* block)
      : h_(block), b_(reinterpret_cast<unsigned char*>(block)), base_(reinterpret_cast<uintptr_t>(block)) {}

  void Run();

 private:
  template <typename T>
  T Load(uint64_t offset) const { return MdlReadRecord<T>(b_ + offset); }
  uint64_t Field(uint64_t at) const { return Load<uint64_t>(at); }
  void SetField(uint64_t at, uint64_t value) { memcpy(b_ + at, &value, sizeof value); }
  // A plain offset field at `at`: returns the offset it held and makes it an address.
  uint64_t Plain(uint64_t at) {
    uint64_t offset = Field(at);
    if (offset) SetField(at, offset + base_);
    return offset;
  }
  void Plain(uint64_t* field) const {
    if (*field) *field += base_;
  }
  // A tagged field at `at` still holding an offset: returns the offset of its target and makes the
  // field an address; 0 when it is empty or was relocated already.
  uint64_t Tagged(uint64_t at) {
    uint64_t field = Field(at);
    if (!(field & 1)) return 0;
    uint64_t offset = static_cast<uint32_t>(field) / 16;
    SetField(at, base_ + offset);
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

#define MDL_AT(offset, T, field) ((offset) + offsetof(T, field))

void Relocator::Values(MdlValueForm form, uint64_t offset) {
  switch (form) {
    case kMdlFormBoolean:
      Plain(MDL_AT(offset, BooleanValueRecord, trueCommand));
      Plain(MDL_AT(offset, BooleanValueRecord, falseCommand));
      return;
    case kMdlFormList:
    case kMdlFormPage:
    case kMdlFormSlot:
    case kMdlFormFont:
      break;
    default:
      return;
  }
  while (offset) {
    uint64_t next = Plain(MDL_AT(offset, ValueEntry, next));
    Plain(MDL_AT(offset, ValueEntry, command));
    if (form == kMdlFormPage) {
      for (uint64_t row = Plain(MDL_AT(offset, PageValueEntry, rows)); row;) row = Plain(MDL_AT(row, PageValueRow, next));
    } else if (form == kMdlFormSlot) {
      Plain(MDL_AT(offset, SlotValueEntry, paperCodes));
    } else if (form == kMdlFormFont) {
      const auto count = Load<int32_t>(MDL_AT(offset, FontValueEntry, pairCount));
      for (uint64_t array : {Plain(MDL_AT(offset, FontValueEntry, firstNames)),
                             Plain(MDL_AT(offset, FontValueEntry, secondNames))}) {
        for (int32_t i = 0; array && i < count; ++i) Plain(array + uint64_t(i) * 8);
      }
    }
    offset = next;
  }
}

// A numbered rule list: each entry's own tagged fields, then on along `next` while it is tagged.
template <typename T, typename Fields>
void Relocator::RuleList(uint64_t offset, Fields fields) {
  while (offset) {
    fields(offset);
    offset = Tagged(MDL_AT(offset, T, next));
  }
}

void Relocator::ValueRules(uint64_t offset) {
  RuleList<ValueRuleEntry>(offset, [&](uint64_t e) {
    Tagged(MDL_AT(e, ValueRuleEntry, disable));
    Tagged(MDL_AT(e, ValueRuleEntry, restrict_));
    Tagged(MDL_AT(e, ValueRuleEntry, third));
  });
}

void Relocator::Actions(uint64_t offset) {
  RuleList<ActionAssignment>(offset, [](uint64_t) {});
}

void Relocator::Transacts(uint64_t offset) {
  RuleList<TransactPair>(offset, [&](uint64_t e) {
    Tagged(MDL_AT(e, TransactPair, condition));
    Actions(Tagged(MDL_AT(e, TransactPair, actions)));
  });
}

void Relocator::AlertActions(uint64_t offset) {
  RuleList<AlertActionEntry>(offset, [&](uint64_t e) { Transacts(Tagged(MDL_AT(e, AlertActionEntry, transacts))); });
}

void Relocator::Alerts(uint64_t offset) {
  RuleList<AlertEntry>(offset, [&](uint64_t e) {
    Tagged(MDL_AT(e, AlertEntry, condition));
    AlertActions(Tagged(MDL_AT(e, AlertEntry, alertActions)));
  });
}

void Relocator::Nodes(uint64_t offset) {
  while (offset) {
    // next and kind are always present; the string and the block only in the kinds that have them
    const uint64_t kind = Field(MDL_AT(offset, CommandNode, kind));
    if (kind == 2) Plain(MDL_AT(offset, CommandNode, string));
    if (kind == 3) {
      if (uint64_t block = Plain(MDL_AT(offset, CommandNode, u.block))) Block(block);
    }
    offset = Plain(MDL_AT(offset, CommandNode, next));
  }
}

void Relocator::Block(uint64_t offset) {
  Tagged(MDL_AT(offset, CommandBlock, condition));
  Nodes(Plain(MDL_AT(offset, CommandBlock, thenNodes)));
  Nodes(Plain(MDL_AT(offset, CommandBlock, elseNodes)));
}

void Relocator::Fonts(uint64_t* array, int32_t count) {
  if (!*array) return;
  for (int32_t i = 0; i < count; ++i) {
    uint64_t at = *array + uint64_t(i) * 8;
    uint64_t entry = Field(at);
    if (!entry) break;
    Plain(MDL_AT(entry, FontListEntry, name));
    SetField(at, entry + base_);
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
    if (uint64_t pair = Plain(MDL_AT(offset, DescriptionItemNode, commands))) {
      Plain(MDL_AT(pair, OptionCommandPair, first));
      Plain(MDL_AT(pair, OptionCommandPair, second));
    }
    // Dependent nodes share their base's value data; it is relocated with the first node met.
    const uint64_t values = Plain(MDL_AT(offset, DescriptionItemNode, values));
    if (values && firstMeeting(values)) {
      Values(MdlValueFormOfType(Load<uint16_t>(MDL_AT(offset, DescriptionItemNode, type))), values);
    }
    Plain(MDL_AT(offset, DescriptionItemNode, rule));
    offset = Plain(MDL_AT(offset, DescriptionItemNode, next));
  }
  Plain(&h_->firstItem);
  // Most of the ~2,000 slots are empty: adding the base under a mask keeps the loop free of
  // branches the empty and the used slots would mispredict.
  auto slots = [this](uint64_t* slot, size_t count) {
    for (size_t i = 0; i < count; ++i) slot[i] += base_ & (uint64_t(0) - uint64_t(slot[i] != 0));
  };
  slots(h_->slotsLow, kMdlSlotsLow);
  slots(h_->slotsDevice, kMdlSlotsDevice);
  slots(h_->slotsHigh, kMdlSlotsHigh);

  for (uint64_t offset = h_->firstRule; offset;) {
    for (size_t field : {offsetof(ItemRule, disable), offsetof(ItemRule, restrict_), offsetof(ItemRule, third)}) {
      Tagged(offset + field);
    }
    ValueRules(Tagged(MDL_AT(offset, ItemRule, valueRules)));
    Alerts(Tagged(MDL_AT(offset, ItemRule, alerts)));
    Transacts(Tagged(MDL_AT(offset, ItemRule, transacts1)));
    Transacts(Tagged(MDL_AT(offset, ItemRule, transacts2)));
    offset = Plain(MDL_AT(offset, ItemRule, next));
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

#undef MDL_AT

}  // namespace

void MdlRelocateDescription(ModelDescription* block) {
  if (block) Relocator(block).Run();
}

// Relocation of a serialised model description: every stored offset becomes an address inside the
// block. A block carries the list of its fields to relocate, which a load follows; the walk over
// its records that finds them is run once, by the writer (and by the check of a cache someone else
// could have written). In the walk, tagged fields in the rule section are relocated only while
// their low bit is set, so that a list reached from several rules is relocated once; value data
// shared by several item nodes is relocated once as well.
#include "model/model_blob_reloc.h"

#include <initializer_list>

#include "model/model_blob.h"

namespace {

// Fields are read and rewritten one at a time where they lie: copying a record out, changing it and
// copying it back makes the wide reload wait on the narrow stores just made.
class Relocator {
 public:
  explicit Relocator(ModelDescription* block)
      : h_(block), b_(reinterpret_cast<unsigned char*>(block)), base_(reinterpret_cast<uintptr_t>(block)) {}
  // A walk that only notes the fields it would relocate: the base is 0, so offsets stay offsets
  // (tagged ones lose their tag, which is how a list met again is known).
  Relocator(ModelDescription* scratch, std::vector<uint32_t>* plain, std::vector<uint32_t>* tagged)
      : h_(scratch), b_(reinterpret_cast<unsigned char*>(scratch)), base_(0), plain_(plain), tagged_(tagged) {}

  void Run();

 private:
  template <typename T>
  T Load(uint64_t offset) const { return MdlReadRecord<T>(b_ + offset); }
  uint64_t Field(uint64_t at) const { return Load<uint64_t>(at); }
  void SetField(uint64_t at, uint64_t value) { memcpy(b_ + at, &value, sizeof value); }
  // A plain offset field at `at`: returns the offset it held and makes it an address.
  uint64_t Plain(uint64_t at) {
    uint64_t offset = Field(at);
    if (offset) {
      SetField(at, offset + base_);
      Note(plain_, at);
    }
    return offset;
  }
  void Plain(uint64_t* field) {
    if (*field) {
      *field += base_;
      Note(plain_, reinterpret_cast<unsigned char*>(field) - b_);
    }
  }
  static void Note(std::vector<uint32_t>* list, uint64_t at) {
    if (list) list->push_back(static_cast<uint32_t>(at));
  }
  // A tagged field at `at` still holding an offset: returns the offset of its target and makes the
  // field an address; 0 when it is empty or was relocated already.
  uint64_t Tagged(uint64_t at) {
    uint64_t field = Field(at);
    if (!(field & 1)) return 0;
    uint64_t offset = static_cast<uint32_t>(field) / 16;
    SetField(at, base_ + offset);
    Note(tagged_, at);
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
  std::vector<uint32_t>* plain_ = nullptr;
  std::vector<uint32_t>* tagged_ = nullptr;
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
    Note(plain_, at);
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
    if (plain_) {
      for (size_t i = 0; i < count; ++i) {
        if (slot[i]) Note(plain_, reinterpret_cast<unsigned char*>(slot + i) - b_);
      }
    }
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
  if (!block || block->totalSize <= 0) return;
  const auto size = static_cast<uint64_t>(block->totalSize);
  auto* bytes = reinterpret_cast<unsigned char*>(block);
  MdlSourceStamp stamp{};
  const uint64_t entries = MdlGetSourceStamp(block, size, &stamp) ? uint64_t(stamp.plainCount) + stamp.taggedCount : 0;
  const uint64_t listBytes = MdlRelocationListBytes(entries);
  if (!entries || listBytes + sizeof(MdlSourceStamp) + kMdlHeaderSize > size) {
    Relocator(block).Run();
    return;
  }
  // The list lies inside the block and is read before any field is changed; a field it names is
  // one the writer (or the check) found in a record, so it lies inside the block too.
  const unsigned char* list = bytes + size - sizeof(MdlSourceStamp) - listBytes;
  const uint64_t base = reinterpret_cast<uintptr_t>(block);
  auto entry = [list](uint64_t i) {
    uint32_t at;
    memcpy(&at, list + i * 4, 4);
    return at;
  };
  for (uint64_t i = 0; i < stamp.plainCount; ++i) {
    unsigned char* field = bytes + entry(i);
    uint64_t value;
    memcpy(&value, field, 8);
    value += base;
    memcpy(field, &value, 8);
  }
  for (uint64_t i = stamp.plainCount; i < entries; ++i) {
    unsigned char* field = bytes + entry(i);
    uint64_t value;
    memcpy(&value, field, 8);
    value = base + static_cast<uint32_t>(value) / 16;
    memcpy(field, &value, 8);
  }
}

void MdlCollectRelocations(const unsigned char* image, size_t size, std::vector<uint32_t>* plain,
                           std::vector<uint32_t>* tagged) {
  plain->clear();
  tagged->clear();
  if (!image || size < kMdlHeaderSize) return;
  // The walk changes tagged fields as it goes; it runs on a copy.
  std::vector<uint64_t> scratch((size + 7) / 8);
  memcpy(scratch.data(), image, size);
  Relocator(reinterpret_cast<ModelDescription*>(scratch.data()), plain, tagged).Run();
}

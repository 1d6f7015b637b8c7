// Fuzzes the check that guards a model description cache: an image the check accepts must relocate
// and then be walkable by every reader, through every link, without leaving the block or looping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "model/model_blob.h"

namespace {

// Bounds of the block being walked, with g_hi one past its last byte. They are set for each input
// before Walk, and every helper below relies on them.
const unsigned char* g_lo;
const unsigned char* g_hi;

// Every address a reader follows lies inside the block.
void Inside(uint64_t address, size_t n) {
  // The length is compared with the bytes left, so no sum can overflow: 16 bytes asked with 8 left
  // traps. An address equal to g_hi passes only for a length of zero.
  const unsigned char* p = MdlAddress(address);
  if (p < g_lo || p > g_hi || n > size_t(g_hi - p)) __builtin_trap();
}

template <typename T>
T At(uint64_t address) {
  Inside(address, sizeof(T));
  return MdlReadRecord<T>(MdlAddress(address));
}

// Zero means no text. Otherwise the terminator must lie before g_hi; checking one byte first keeps
// the length given to memchr positive.
void String(uint64_t address) {
  if (!address) return;
  Inside(address, 1);
  if (!memchr(MdlAddress(address), 0, size_t(g_hi - MdlAddress(address)))) __builtin_trap();
}

// Terms lie 4 bytes apart with no stored count. Only an operator term holding the end operand
// stops the walk, so an unterminated condition runs on until Inside traps.
void Condition(uint64_t address) {
  for (uint64_t at = address; at; at += 4) {
    auto t = At<MdlCondTerm>(at);
    if (t.kind == kMdlTermOp && t.operand == kMdlOpEnd) break;
  }
}

void Transacts(uint64_t at) {
  for (; at; at = At<TransactPair>(at).next) {
    auto t = At<TransactPair>(at);
    if (t.condition) Condition(t.condition);
    // The body is empty because reading each link through At is the check.
    for (uint64_t a = t.actions; a; a = At<ActionAssignment>(a).next) {
    }
  }
}

// Declared ahead because Block and Nodes call each other: a kind 3 node holds a nested block.
void Nodes(uint64_t at);
void Block(uint64_t at) {
  auto b = At<CommandBlock>(at);
  if (b.condition) Condition(b.condition);
  Nodes(b.thenNodes);
  Nodes(b.elseNodes);
}
void Nodes(uint64_t at) {
  for (; at; at = At<CommandNode>(at).next) {
    auto n = At<CommandNode>(at);
    uint32_t size = MdlCommandNodeSize(n.kind);
    if (!size) __builtin_trap();
    // At covered only the common record; the full size depends on the kind. The union is then read
    // by kind too, as a text length for 2 and a block address for 3.
    Inside(at, size);
    if (n.kind == 2 && n.string) Inside(n.string, n.u.length);
    if (n.kind == 3 && n.u.block) Block(n.u.block);
  }
}

void Walk(const ModelDescription* h) {
  for (uint64_t at = h->firstItem; at; at = At<DescriptionItemNode>(at).next) {
    auto n = At<DescriptionItemNode>(at);
    if (n.commands) {
      auto p = At<OptionCommandPair>(n.commands);
      String(p.first);
      String(p.second);
    }
    if (n.rule) At<ItemRule>(n.rule);
    MdlValueForm form = MdlValueFormOfType(n.type);
    if (!n.values) continue;
    Inside(n.values, MdlValueFormSize(form));
    if (form == kMdlFormBoolean) {
      auto r = At<BooleanValueRecord>(n.values);
      String(r.trueCommand);
      String(r.falseCommand);
    }
    // Only forms from list to font, in enum order, hold a chain of ValueEntry records. The
    // branches below read the same address again as the form's own record, which checks its full
    // size.
    if (form < kMdlFormList || form > kMdlFormFont) continue;
    for (uint64_t v = n.values; v; v = At<ValueEntry>(v).next) {
      String(At<ValueEntry>(v).command);
      if (form == kMdlFormPage) {
        for (uint64_t r = At<PageValueEntry>(v).rows; r; r = At<PageValueRow>(r).next) {
        }
      } else if (form == kMdlFormSlot) {
        auto s = At<SlotValueEntry>(v);
        if (s.paperCount) Inside(s.paperCodes, size_t(s.paperCount) * 2);
      } else if (form == kMdlFormFont) {
        auto f = At<FontValueEntry>(v);
        for (int32_t i = 0; i < f.pairCount; ++i) {
          // Both arrays hold 8-byte text addresses, so pair 2 is read at offset 16.
          String(At<uint64_t>(f.firstNames + 8 * uint64_t(i)));
          String(At<uint64_t>(f.secondNames + 8 * uint64_t(i)));
        }
      }
    }
  }
  for (uint32_t id = 1; id <= 10434; ++id) {
    const uint64_t* slot = MdlHeaderSlot(h, id);
    if (slot && *slot) At<DescriptionItemNode>(*slot);
  }
  for (uint64_t at = h->firstRule; at; at = At<ItemRule>(at).next) {
    auto r = At<ItemRule>(at);
    for (uint64_t c : {r.disable, r.restrict_, r.third}) {
      if (c) Condition(c);
    }
    for (uint64_t v = r.valueRules; v; v = At<ValueRuleEntry>(v).next) {
      auto e = At<ValueRuleEntry>(v);
      for (uint64_t c : {e.disable, e.restrict_, e.third}) {
        if (c) Condition(c);
      }
    }
    for (uint64_t a = r.alerts; a; a = At<AlertEntry>(a).next) {
      auto e = At<AlertEntry>(a);
      if (e.condition) Condition(e.condition);
      for (uint64_t x = e.alertActions; x; x = At<AlertActionEntry>(x).next) Transacts(At<AlertActionEntry>(x).transacts);
    }
    Transacts(r.transacts1);
    Transacts(r.transacts2);
  }
  for (uint64_t list : h->commandLists) {
    if (list) Block(list);
  }
  for (uint64_t array : {h->deviceFonts, h->fontCartridges}) {
    // The count is chosen by comparing addresses; a zero entry ends a list before its count.
    int32_t count = array == h->deviceFonts ? h->deviceFontCount : h->cartridgeCount;
    for (int32_t i = 0; array && i < count; ++i) {
      uint64_t e = At<uint64_t>(array + 8 * uint64_t(i));
      if (!e) break;
      String(At<FontListEntry>(e).name);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kMdlHeaderSize || size > (1u << 22)) return 0;
  auto* image = static_cast<unsigned char*>(malloc(size));
  memcpy(image, data, size);
  // The size field and the trailer's tag are the first things the check compares; keep them
  // right so that the records are reached.
  int32_t total = static_cast<int32_t>(size);
  memcpy(image + 32, &total, 4);
  if (size >= kMdlHeaderSize + sizeof(MdlSourceStamp)) {
    memcpy(image + size - sizeof(MdlSourceStamp), kMdlStampTag, sizeof(kMdlStampTag));
  }
  // Relocation trusts the links, so it runs only on an accepted image, and Walk needs the
  // addresses it leaves.
  if (MdlCheckDescriptionImage(image, size)) {
    auto* block = reinterpret_cast<ModelDescription*>(image);
    MdlRelocateDescription(block);
    g_lo = image;
    g_hi = image + size;
    Walk(block);
  }
  free(image);
  return 0;
}

/*
 * Turns a relocated model description into indented text that tests can compare, and builds or
 * copies unrelocated blocks for comparing bytes. DumpDescription reads the header and hands the
 * addresses it finds to one Dumper, whose methods follow the nested records and append to a shared
 * string. Fields are followed as absolute addresses, so the block must be relocated first, and a
 * zero address means absent. Addresses are not printed; targets appear by symbol, number or text,
 * so loads at different places in memory can give equal dumps.
 */
#include "model_cache_support.h"

#include <string>

#include "model_test_support.h"

namespace {

template <typename T>
T At(uint64_t address) {
  return MdlReadRecord<T>(MdlAddress(address));
}

// A zero address gives a bare dash and an empty string a pair of quotes, so absent and empty stay
// apart in the dump.
std::string Text(uint64_t address) {
  return address ? "\"" + std::string(reinterpret_cast<const char*>(MdlAddress(address))) + "\"" : "-";
}

// Reads two-byte units up to a zero unit. Every unit from 0x80 up becomes '?', so names that
// differ only there look alike in the dump.
std::string WideText(uint64_t address) {
  if (!address) return "-";
  std::string s;
  for (const unsigned char* p = MdlAddress(address);; p += 2) {
    uint16_t c = At<uint16_t>(reinterpret_cast<uintptr_t>(p));
    if (!c) break;
    s += c < 0x80 ? char(c) : '?';
  }
  return s;
}

// Terms lie back to back, four bytes each, without a count: only the end operator stops the loop,
// so the list must have one. The end term is printed too.
std::string Condition(uint64_t address) {
  if (!address) return "-";
  std::string s = "[";
  for (uint64_t at = address;; at += 4) {
    auto t = At<MdlCondTerm>(at);
    s += std::to_string(t.kind) + ":" + std::to_string(t.operand);
    if (t.kind == kMdlTermOp && t.operand == kMdlOpEnd) break;
    s += ' ';
  }
  return s + "]";
}

class Dumper {
 public:
  std::string out;

  void Line(const std::string& s, int depth) { out += std::string(depth * 2, ' ') + s + "\n"; }

  // The form decides what the address means: boolean, numeric and string values are one record,
  // the others a chain linked by next. Page, slot and font entries are read first as a plain
  // ValueEntry and then again at the same address as their own type, so those types must start
  // with the same fields.
  void Values(MdlValueForm form, uint64_t at, int depth) {
    if (!at) return;
    if (form == kMdlFormBoolean) {
      auto r = At<BooleanValueRecord>(at);
      Line("bool " + std::to_string(r.defaultValue) + " " + Text(r.trueCommand) + " " + Text(r.falseCommand), depth);
      return;
    }
    if (form == kMdlFormNumeric) {
      auto r = At<NumericValueRecord>(at);
      std::string s = "numeric " + std::to_string(r.lead);
      for (int16_t e : r.extra) s += " " + std::to_string(e);
      Line(s + " " + std::to_string(r.defaultValue) + " " + std::to_string(r.minimum) + " " +
               std::to_string(r.maximum), depth);
      return;
    }
    if (form == kMdlFormString) {
      auto r = At<StringValueRecord>(at);
      Line("string " + std::to_string(r.defaultCode) + " " + std::to_string(r.maxLength) + " " +
               std::to_string(r.charClass) + " " + std::to_string(r.display), depth);
      return;
    }
    for (; at; at = At<ValueEntry>(at).next) {
      auto v = At<ValueEntry>(at);
      std::string s = "value " + std::to_string(v.code & 0xFFFF) + " " + Text(v.command);
      if (form == kMdlFormPage) {
        auto p = At<PageValueEntry>(at);
        Line(s + " mm " + std::to_string(p.width) + "x" + std::to_string(p.length), depth);
        for (uint64_t r = p.rows; r; r = At<PageValueRow>(r).next) {
          auto row = At<PageValueRow>(r);
          Line("row " + std::to_string(row.resolution) + " " + std::to_string(row.orientation) + " " +
                   std::to_string(row.condSymbol) + "=" + std::to_string(row.condValue) + " " + std::to_string(row.x) +
                   " " + std::to_string(row.y) + " " + std::to_string(row.width) + " " + std::to_string(row.length) +
                   " " + std::to_string(row.paperWidth) + " " + std::to_string(row.paperLength),
               depth + 1);
        }
      } else if (form == kMdlFormSlot) {
        auto p = At<SlotValueEntry>(at);
        for (int32_t i = 0; i < p.paperCount; ++i) s += " p" + std::to_string(At<uint16_t>(p.paperCodes + 2 * i));
        Line(s, depth);
      } else if (form == kMdlFormFont) {
        auto p = At<FontValueEntry>(at);
        // Two parallel arrays of 8-byte addresses: pair 2 takes its names from byte 16 of each.
        for (int32_t i = 0; i < p.pairCount; ++i) {
          s += " " + Text(At<uint64_t>(p.firstNames + 8 * i)) + "/" + Text(At<uint64_t>(p.secondNames + 8 * i));
        }
        Line(s, depth);
      } else {
        Line(s, depth);
      }
    }
  }

  void Actions(uint64_t at, int depth) {
    for (; at; at = At<ActionAssignment>(at).next) {
      auto a = At<ActionAssignment>(at);
      Line("action " + std::to_string(a.target) + " page=" + std::to_string(a.pageFlag) + " " +
               std::to_string(a.value), depth);
    }
  }
  void Transacts(uint64_t at, int depth) {
    for (; at; at = At<TransactPair>(at).next) {
      auto t = At<TransactPair>(at);
      Line("transact " + Condition(t.condition), depth);
      Actions(t.actions, depth + 1);
    }
  }
  void Rules(uint64_t at) {
    for (; at; at = At<ItemRule>(at).next) {
      auto r = At<ItemRule>(at);
      Line("rule " + std::to_string(r.symbol) + " " + Condition(r.disable) + " " + Condition(r.restrict_) + " " +
               Condition(r.third), 0);
      for (uint64_t v = r.valueRules; v; v = At<ValueRuleEntry>(v).next) {
        auto e = At<ValueRuleEntry>(v);
        Line("item " + std::to_string(e.value) + " " + Condition(e.disable) + " " + Condition(e.restrict_) + " " +
                 Condition(e.third), 1);
      }
      // An alert is printed at depth 1, its actions at 2, their transacts at 3 and the assignments
      // in those at 4, since Transacts indents once more for Actions.
      for (uint64_t a = r.alerts; a; a = At<AlertEntry>(a).next) {
        auto e = At<AlertEntry>(a);
        Line("alert " + Condition(e.condition) + " msg " + std::to_string(e.message) + " " + std::to_string(e.icon) +
                 " " + std::to_string(e.buttons) + " " + std::to_string(e.mode), 1);
        for (uint64_t aa = e.alertActions; aa; aa = At<AlertActionEntry>(aa).next) {
          auto x = At<AlertActionEntry>(aa);
          Line("alertaction " + std::to_string(x.symbol) + " " + std::to_string(x.pageId) + " " +
                   std::to_string(x.controlId), 2);
          Transacts(x.transacts, 3);
        }
      }
      Transacts(r.transacts1, 1);
      Transacts(r.transacts2, 1);
    }
  }

  // Block and Nodes call each other: a node of kind 3 leads to a further block, printed at that
  // node's own depth with its branches one deeper.
  void Block(uint64_t at, int depth) {
    auto b = At<CommandBlock>(at);
    Line("block " + Condition(b.condition), depth);
    Nodes(b.thenNodes, depth + 1);
    if (b.elseNodes) {
      Line("else", depth);
      Nodes(b.elseNodes, depth + 1);
    }
  }
  void Nodes(uint64_t at, int depth) {
    for (; at; at = At<CommandNode>(at).next) {
      auto kind = At<CommandNode>(at).kind;
      CommandNode n{};
      // The size of a node depends on its kind, so only that many bytes are copied; fields beyond
      // them keep the zero of the initialiser.
      memcpy(&n, MdlAddress(at), MdlCommandNodeSize(kind));
      if (kind == 1) Line("option " + std::to_string(n.u.item.symbol) + " " + std::to_string(n.u.item.number), depth);
      if (kind == 2) {
        // The length comes from the node, not from a terminator, so zero bytes inside the string
        // count. The line shows lengths, not contents; with a zero address the second number is 0.
        std::string bytes = n.string ? std::string(reinterpret_cast<const char*>(MdlAddress(n.string)), n.u.length) : "";
        Line("string " + std::to_string(n.u.length) + " " + std::to_string(bytes.size()), depth);
      }
      if (kind == 3) {
        if (n.u.block) Block(n.u.block, depth);
      }
      if (kind == 4) Line("fonts", depth);
    }
  }
  // Stops at count or at the first zero entry, whichever comes first; a zero array address prints
  // nothing.
  void Fonts(const char* what, uint64_t array, int32_t count) {
    for (int32_t i = 0; array && i < count; ++i) {
      uint64_t e = At<uint64_t>(array + 8 * i);
      if (!e) break;
      auto f = At<FontListEntry>(e);
      Line(std::string(what) + " " + std::to_string(f.number) + " " + Text(f.name), 0);
    }
  }
};

}  // namespace

std::string DumpDescription(const ModelDescription* h) {
  Dumper d;
  d.Line("version " + Narrow(h->version) + " size " + std::to_string(h->totalSize), 0);
  d.Line("libraries " + WideText(h->uiResDllName) + " " + WideText(h->excDepDllName), 0);
  for (uint64_t at = h->firstItem; at; at = At<DescriptionItemNode>(at).next) {
    auto n = At<DescriptionItemNode>(at);
    std::string s = "node " + std::to_string(n.symbol) + "/" + std::to_string(n.variant) + " id " +
                    std::to_string(n.settingId) + " type " + std::to_string(n.type) + " def " +
                    std::to_string(n.defaultIndex);
    if (n.commands) {
      auto p = At<OptionCommandPair>(n.commands);
      s += " cmd " + Text(p.first) + " " + Text(p.second);
    }
    if (n.rule) s += " rule " + std::to_string(At<ItemRule>(n.rule).symbol);
    d.Line(s, 0);
    d.Values(MdlValueFormOfType(n.type), n.values, 1);
  }
  // Ids without a slot and empty slots are skipped. A filled slot is shown by its node's symbol
  // and variant, which ties it to a node line without an address.
  for (uint32_t id = 1; id <= 10434; ++id) {
    const uint64_t* slot = MdlHeaderSlot(h, id);
    if (slot && *slot) {
      auto n = At<DescriptionItemNode>(*slot);
      d.Line("slot " + std::to_string(id) + " -> " + std::to_string(n.symbol) + "/" + std::to_string(n.variant), 0);
    }
  }
  d.Rules(h->firstRule);
  for (int i = 0; i < kMdlListCount; ++i) {
    if (h->commandLists[i]) {
      d.Line("list " + std::to_string(i), 0);
      d.Block(h->commandLists[i], 1);
    }
  }
  d.Fonts("devicefont", h->deviceFonts, h->deviceFontCount);
  d.Fonts("cartridge", h->fontCartridges, h->cartridgeCount);
  return d.out;
}

// The block still holds offsets, so it must go through MdlRelocateDescription before
// DumpDescription can follow them.
Block BuildFromText(const char* text) { return Block(MdlSerializeDescription(ParseText(text))); }

// The length is the block's own totalSize, so embedded zero bytes are kept.
std::string BlockBytes(const ModelDescription* block) {
  return std::string(reinterpret_cast<const char*>(block), static_cast<size_t>(block->totalSize));
}

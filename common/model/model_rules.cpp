// Braced rule statements (Item, Action, Transact, AlertAction, Alert, Exclusive), the PJL command
// lists of CommandGroup and the device font lists.
#include <cstdlib>
#include <cstring>

#include "model/model_internal.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Braced rule statements: tokens are fields of fixed-size entries, counted in order; the inner
// braces only help the reader.
// ---------------------------------------------------------------------------------------------

// Sets field `index` of `entry` from token `w`; false when the statement must be refused.
using FieldSetter = bool (*)(MdlParseContext& ctx, void* entry, int index, const MdlWord& w, const MdlToken& t);

// Drives the shared statement reader: `fields` tokens fill one entry of `entrySize` bytes, and
// `set` stores each token by its position. An entry type must start with its link to the next
// entry, since ReadBracedEntries chains entries through Link without knowing their type.
struct RuleClassDesc {
  MdlRuleClass cls;             // kMdlClassCount for Exclusive (no number, no name)
  int fields;
  size_t entrySize;
  FieldSetter set;
};

// A negative answer refuses the whole statement: the field setters pass this false up to
// ReadBracedEntries, which then frees the entries it has built.
bool SetReference(const MdlParseContext& ctx, MdlRuleClass cls, const MdlWord& w, uint16_t* out) {
  int32_t r = MdlResolveReference(ctx.state, cls, w);
  if (r < 0) return false;
  *out = static_cast<uint16_t>(r);
  return true;
}

// Looks `w` up in two parallel arrays, where words[i] has codes[i]. A truncated word matches
// nothing, so a cut-off text cannot pass for a keyword. An unknown word gives -1, which
// SetAlertField stores instead of refusing the statement.
int16_t Keyword(const MdlWord& w, const char* const* words, const int16_t* codes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (!w.truncated && strcmp(w.text, words[i]) == 0) return codes[i];
  }
  return -1;
}

bool SetItemField(MdlParseContext& ctx, void* p, int index, const MdlWord& w, const MdlToken&) {
  auto* e = static_cast<MdlValueRuleEntry*>(p);
  switch (index) {
    case 0: MdlResolveValue(ctx, w, &e->value); return true;
    case 1: return SetReference(ctx, kMdlClassJudge, w, &e->disableJudge);
    case 2: return SetReference(ctx, kMdlClassJudge, w, &e->restrictJudge);
    default: return SetReference(ctx, kMdlClassJudge, w, &e->thirdJudge);
  }
}

// Field 0 is the target and field 1 its value. The order matters, because "Default" in field 1 is
// looked up through the `target` and `pageFlag` that field 0 has stored in the same entry.
bool SetActionField(MdlParseContext& ctx, void* p, int index, const MdlWord& w, const MdlToken& t) {
  auto* e = static_cast<MdlActionAssignment*>(p);
  if (index == 0) {
    uint16_t symbol = 0;
    // A page is tried before an item, so a word that is known as both counts as a page. `symbol`
    // only serves the call; the entry keeps the target.
    if (MdlResolvePage(ctx, w, &e->target)) {
      e->pageFlag = 1;
    } else {
      MdlResolveItem(ctx, w, &symbol, &e->target);
    }
    return true;
  }
  // Three forms are accepted: the number 12 is stored as 12, "Default" becomes the parsed default
  // of the target item (0 for a page), and another word is resolved to a 16-bit value code. A
  // number that overflowed refuses the statement.
  if (t.kind == kMdlTokNumber) {
    if (t.overflow) return false;
    e->value = static_cast<int32_t>(t.number);
  } else if (strcmp(w.text, "Default") == 0) {
    e->value = e->pageFlag ? 0 : MdlGetParsedItemDefault(ctx.state, e->target);
  } else {
    uint16_t code = 0;
    MdlResolveValue(ctx, w, &code);
    e->value = code;
  }
  return true;
}

bool SetTransactField(MdlParseContext& ctx, void* p, int index, const MdlWord& w, const MdlToken&) {
  auto* e = static_cast<MdlTransactPair*>(p);
  return index == 0 ? SetReference(ctx, kMdlClassJudge, w, &e->judge)
                    : SetReference(ctx, kMdlClassAction, w, &e->action);
}

// The item in field 0 is kept by its symbol and `setting` is dropped, the reverse of
// SetActionField. Only the Transact reference can refuse the statement here.
bool SetAlertActionField(MdlParseContext& ctx, void* p, int index, const MdlWord& w, const MdlToken&) {
  auto* e = static_cast<MdlAlertActionEntry*>(p);
  uint16_t setting = 0;
  switch (index) {
    case 0: MdlResolveItem(ctx, w, &e->symbol, &setting); return true;
    case 1: return SetReference(ctx, kMdlClassTransact, w, &e->transact);
    case 2: MdlResolvePage(ctx, w, &e->pageId); return true;
    default: MdlResolveControl(ctx, w, &e->controlId); return true;
  }
}

bool SetAlertField(MdlParseContext& ctx, void* p, int index, const MdlWord& w, const MdlToken&) {
  static const char* const kIcons[] = {"MB_ICONEXCLAMATION", "MB_ICONINFORMATION", "MB_ICONQUESTION",
                                       "MB_ICONSTOP"};
  // The codes are the values of the Windows MB_ICON constants in the order of kIcons, so the
  // fourth word, MB_ICONSTOP, gives 0x10. A new word needs its code at the same index and a higher
  // count in the Keyword call below; the same goes for the other two pairs of arrays.
  static const int16_t kIconCodes[] = {0x30, 0x40, 0x20, 0x10};
  static const char* const kButtons[] = {"MB_ABORTRETRYIGNORE", "MB_OK", "MB_OKCANCEL", "MB_RETRYCANCEL",
                                         "MB_YESNO", "MB_YESNOCANCEL"};
  static const int16_t kButtonCodes[] = {2, 0, 1, 5, 4, 3};
  static const char* const kModes[] = {"AlertAtOnce", "AlertProperty", "AlertOkApply", "AlertDialog"};
  static const int16_t kModeCodes[] = {0, 1, 2, 3};
  auto* e = static_cast<MdlAlertEntry*>(p);
  switch (index) {
    case 0: return SetReference(ctx, kMdlClassJudge, w, &e->judge);
    case 1: MdlResolveMessage(ctx, w, &e->message); return true;
    case 2: e->icon = Keyword(w, kIcons, kIconCodes, 4); return true;
    case 3: e->buttons = Keyword(w, kButtons, kButtonCodes, 6); return true;
    case 4: e->mode = Keyword(w, kModes, kModeCodes, 4); return true;
    default: return SetReference(ctx, kMdlClassAlertAction, w, &e->alertAction);
  }
}

// Fills one item rule from eight tokens. The references to the Item, Alert and Transact lists are
// kept as numbers, and one that cannot be resolved refuses the statement.
bool SetExclusiveField(MdlParseContext& ctx, void* p, int index, const MdlWord& w, const MdlToken&) {
  auto* e = static_cast<MdlItemRule*>(p);
  uint16_t setting = 0;
  switch (index) {
    case 0: MdlResolveItem(ctx, w, &e->symbol, &setting); return true;
    case 1: return SetReference(ctx, kMdlClassJudge, w, &e->disableJudge);
    case 2: return SetReference(ctx, kMdlClassJudge, w, &e->restrictJudge);
    case 3: return SetReference(ctx, kMdlClassItem, w, &e->item);
    case 4: return SetReference(ctx, kMdlClassAlert, w, &e->alert);
    case 5: return SetReference(ctx, kMdlClassTransact, w, &e->transact1);
    case 6: return SetReference(ctx, kMdlClassTransact, w, &e->transact2);
    default: return SetReference(ctx, kMdlClassJudge, w, &e->thirdJudge);
  }
}

// The field count has to agree with the setter's switch: with a count of 5, the fifth token of an
// Item entry would reach the default case and overwrite `thirdJudge`.
constexpr RuleClassDesc kItemDesc{kMdlClassItem, 4, sizeof(MdlValueRuleEntry), SetItemField};
constexpr RuleClassDesc kActionDesc{kMdlClassAction, 2, sizeof(MdlActionAssignment), SetActionField};
constexpr RuleClassDesc kTransactDesc{kMdlClassTransact, 2, sizeof(MdlTransactPair), SetTransactField};
constexpr RuleClassDesc kAlertActionDesc{kMdlClassAlertAction, 4, sizeof(MdlAlertActionEntry),
                                         SetAlertActionField};
constexpr RuleClassDesc kAlertDesc{kMdlClassAlert, 6, sizeof(MdlAlertEntry), SetAlertField};
// kMdlClassCount is no valid index into the rule lists; BracedStatement tests for it before it
// uses `cls` as one.
constexpr RuleClassDesc kExclusiveDesc{kMdlClassCount, 8, sizeof(MdlItemRule), SetExclusiveField};

// Common view of the entry types, used to chain them while reading. It holds only as long as the
// next pointer is the first member of each of them.
struct Link {
  Link* next;
};

// Reads the entries of a braced statement. Returns the first entry through `out` (null when the
// braces hold none); 0 when the closing brace is missing or a field is refused.
int ReadBracedEntries(MdlParseContext& ctx, const RuleClassDesc& d, void** out) {
  *out = nullptr;
  MdlCursor c = MdlContextCursor(ctx);
  Link* first = nullptr;
  Link* last = nullptr;
  Link* current = nullptr;
  // `depth` only finds the end of the statement, while `field` alone decides where an entry ends.
  // With two fields, { {A} {B C} D } gives the entries (A, B) and (C, D).
  int depth = 0;
  int field = 0;
  for (;;) {
    MdlToken t = MdlScanToken(&c);
    if (t.kind == kMdlTokEnd) break;
    if (t.kind == kMdlTokBraceOpen) {
      ++depth;
      continue;
    }
    if (t.kind == kMdlTokBraceClose) {
      // The brace that brings the depth back to 0 ends the statement, even when the last entry is
      // incomplete. A closing brace before the first opening one is passed over.
      if (depth > 0 && --depth == 0) {
        *out = first;
        return 1;
      }
      continue;
    }
    if (field == 0) {
      // The memory is zeroed, so fields that the statement leaves out stay 0. Six tokens of an
      // Item statement give two entries, the second with only its first two fields set.
      current = static_cast<Link*>(calloc(1, d.entrySize));
      if (!current) {
        ctx.noMemory = true;
        break;
      }
      // The entry joins the chain before its fields are set, so the cleanup at the end also frees
      // one that is refused halfway.
      if (last) {
        last->next = current;
      } else {
        first = current;
      }
      last = current;
    }
    MdlWord w;
    MdlTokenText(&c, t, &w);
    if (!d.set(ctx, current, field, w, t)) break;
    if (++field == d.fields) field = 0;
  }
  // Reached at the end of the text, on a refused field and when memory runs out. The caller gets
  // no part of the chain, as `*out` is still null.
  MdlFreeEntryChain(first);
  return 0;
}

// Common path of the six braced statements. A numbered class gets a new list head under its
// number, while Exclusive entries go straight into the item-rule list.
int BracedStatement(MdlParseContext& ctx, const RuleClassDesc& d) {
  DescriptionParseState* s = ctx.state;
  if (d.cls == kMdlClassCount) {
    // Exclusive: the rules join the item-rule list only when the statement is whole.
    void* first = nullptr;
    if (!ReadBracedEntries(ctx, d, &first)) return 0;
    MdlAppend(&s->itemRules, static_cast<MdlItemRule*>(first));
    return 1;
  }
  int32_t number = 0;
  const char* arg = ctx.statement->arg1.text;
  // The number comes from the statement's first argument. 0 is refused like an unreadable number,
  // so no list is ever stored under it.
  if (!MdlParseStatementNumber(arg, &number) || number == 0) return 0;
  if (const char* name = MdlStatementName(arg)) {
    if (!MdlAddRuleName(s, d.cls, name, number)) {
      ctx.noMemory = true;
      return 0;
    }
  }
  auto* head = MdlNewZeroed<MdlRuleList>();
  if (!head) {
    ctx.noMemory = true;
    return 0;
  }
  head->number = number;
  // The head is linked into the state only after its entries have been read. On failure
  // ReadBracedEntries has already freed the entries, so only the head is left to free.
  if (!ReadBracedEntries(ctx, d, &head->first)) {
    free(head);
    return 0;
  }
  MdlAppend(&s->rules[d.cls], head);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Command lists.
// ---------------------------------------------------------------------------------------------
struct CommandParser {
  MdlParseContext& ctx;
  // The one read position that the methods share: each goes on where the last one stopped, so a
  // method that merely looks ahead has to put `c.pos` back.
  MdlCursor c;
  bool refused = false;         // a limit was passed or memory ran out: the statement fails

  // Returns a zeroed node, so `next` and `block` start out null and FreeNodes can take a node of
  // whatever kind. When memory runs out it also sets `refused`, which stops the Entries loops.
  MdlCommandNode* NewNode(uint32_t kind) {
    auto* n = MdlNewZeroed<MdlCommandNode>();
    if (!n) {
      ctx.noMemory = true;
      refused = true;
      return nullptr;
    }
    n->kind = kind;
    return n;
  }

  // Moves past the next line end.
  void SkipRestOfLine() {
    // Stops after the first line-end character. For "\r\n" that leaves the '\n' at the cursor.
    while (c.pos < c.len) {
      char ch = c.text[c.pos++];
      if (ch == '\r' || ch == '\n') return;
    }
  }

  // Requires '{' next (or as the terminator already consumed).
  bool OpenBrace(char term) {
    // MdlReadWord has consumed the character after the word. In "JobStart{" the brace is therefore
    // in `term` and the cursor is already past it; looking for another one would fail.
    if (term == '{') return true;
    MdlSkipSpace(&c);
    if (MdlPeek(&c) != '{') return false;
    ++c.pos;
    return true;
  }

  // Parses what follows "Type:". A null result with `refused` unset merely drops this entry and
  // Entries goes on; with `refused` set the whole statement fails.
  MdlCommandNode* TypeEntry() {
    MdlWord w;
    if (!MdlReadWord(&c, &w)) return nullptr;
    if (strcmp(w.text, "FontType") == 0) return NewNode(4);
    if (strcmp(w.text, "StringType") == 0) {
      int64_t n = 0;
      int r = MdlReadNumber(&c, &n);
      if (r < 0) refused = true;
      // An absent number or the number 0 drops the entry, while a negative result of the read
      // refuses the statement.
      if (r != 1 || n == 0) return nullptr;
      MdlCommandNode* node = NewNode(2);
      if (node) node->stringNumber = static_cast<int32_t>(n);
      return node;
    }
    if (strcmp(w.text, "GroupType") == 0) {
      uint16_t symbol = 0, setting = 0;
      if (!MdlReadWord(&c, &w) || !MdlResolveItem(ctx, w, &symbol, &setting)) {
        // If the word ended at a line end, that character is already consumed, and skipping once
        // more would lose the following line.
        if (w.term != '\r' && w.term != '\n') SkipRestOfLine();  // the entry is dropped
        return nullptr;
      }
      int64_t n = 0;
      // The number is optional and is looked for only on the same line. A blank followed by 5
      // gives 5; when no digit or minus sign follows, it stays 0.
      if (w.term == ' ' || w.term == '\t') {
        MdlSkipBlanks(&c);
        char ch = MdlPeek(&c);
        if ((ch == '-' || (ch >= '0' && ch <= '9')) && MdlReadNumber(&c, &n) < 0) {
          refused = true;
          return nullptr;
        }
      }
      MdlCommandNode* node = NewNode(1);
      if (node) {
        node->symbol = symbol;
        node->number = static_cast<int16_t>(n);
      }
      return node;
    }
    return nullptr;
  }

  // Command: <JudgeRef> { ... } [ElseIf: ... | Else { ... }]
  MdlCommandNode* Conditional(int depth) {
    // Then branches, Else branches and ElseIf links each add one level: a conditional directly in
    // the group has depth 0, its ElseIf 1 and the next ElseIf 2. The limit bounds the recursion
    // here and also the one in MdlFreeCommandBlock.
    if (depth >= kMdlMaxCommandNesting) {
      refused = true;
      return nullptr;
    }
    MdlWord w;
    if (!MdlReadWord(&c, &w)) return nullptr;
    int32_t judge = MdlResolveReference(ctx.state, kMdlClassJudge, w);
    // An unresolved judge refuses the whole statement, unlike an unresolved item in TypeEntry,
    // which only drops its entry.
    if (judge < 0) {
      refused = true;
      return nullptr;
    }
    if (!OpenBrace(w.term)) return nullptr;
    auto* block = MdlNewZeroed<MdlCommandBlock>();
    if (!block) {
      ctx.noMemory = true;
      refused = true;
      return nullptr;
    }
    block->judge = static_cast<uint16_t>(judge);
    block->thenNodes = Entries(depth + 1);
    // With judge 0 no alternative is looked for, so a following Else stays in the text for the
    // calling Entries, which ends its list there.
    if (judge != 0 && !refused) {
      // The next word may belong to the enclosing list. Unless it starts an alternative, the
      // cursor goes back so that Entries can read it again.
      size_t save = c.pos;
      MdlWord e;
      // ElseIf has to be tested first, because the four-letter comparison with "Else" would match
      // it too. An ElseIf becomes a nested conditional that is the single node of `elseNodes`.
      if (MdlReadWord(&c, &e) && strncmp(e.text, "ElseIf", 6) == 0) {
        if (e.term == ':' || MdlSkipPast(&c, ':')) block->elseNodes = Conditional(depth + 1);
      } else if (e.len && strncmp(e.text, "Else", 4) == 0) {
        if (OpenBrace(e.term)) block->elseNodes = Entries(depth + 1);
      } else {
        c.pos = save;
      }
    }
    // When a nested parse refuses, it may still have returned the nodes it had gathered. They hang
    // on the block by now and are freed with it.
    if (refused || (!block->thenNodes && !block->elseNodes)) {
      MdlFreeCommandBlock(block);  // a conditional with neither branch is dropped
      return nullptr;
    }
    MdlCommandNode* node = NewNode(3);
    if (!node) {
      MdlFreeCommandBlock(block);
      return nullptr;
    }
    node->block = block;
    return node;
  }

  // Entries up to a '}' (consumed) or the end of the text.
  MdlCommandNode* Entries(int depth) {
    MdlCommandNode* first = nullptr;
    MdlCommandNode* last = nullptr;
    // `refused` is tested before each entry, so a failure in a nested block ends the enclosing
    // loops as well. The nodes gathered until then are still returned, and the caller has to free
    // them.
    while (!refused) {
      MdlSkipSpace(&c);
      if (MdlAtEnd(&c)) break;
      if (MdlPeek(&c) == '}') {
        ++c.pos;
        break;
      }
      MdlWord w;
      size_t save = c.pos;
      if (!MdlReadWord(&c, &w)) break;
      bool isCommand = strcmp(w.text, "Command") == 0;
      if (!isCommand && strcmp(w.text, "Type") != 0) {
        // The word stays in the text, so the enclosing list meets it next and ends there in turn.
        // Nodes gathered before it are kept.
        c.pos = save;  // any other word ends the list
        break;
      }
      if (w.term != ':' && !MdlSkipPast(&c, ':')) break;
      MdlCommandNode* node = isCommand ? Conditional(depth) : TypeEntry();
      // Either the entry was dropped and the loop goes on, or `refused` is set and the loop
      // condition ends it.
      if (!node) continue;
      if (last) {
        last->next = node;
      } else {
        first = node;
      }
      last = node;
    }
    return first;
  }
};

MdlCommandNode* FreeNodes(MdlCommandNode* n) {
  while (n) {
    MdlCommandNode* next = n->next;
    MdlFreeCommandBlock(n->block);
    free(n);
    n = next;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Font lists: IDList { {"<name>" <number>} ... }
// ---------------------------------------------------------------------------------------------
int FontList(MdlParseContext& ctx, MdlFontList* target) {
  // The entries are collected in a local list, and `target` is replaced only at the end. A
  // statement without the IDList word or its opening brace leaves the previous list as it was.
  MdlCursor c = MdlContextCursor(ctx);
  MdlWord w;
  if (!MdlReadWord(&c, &w) || strcmp(w.text, "IDList") != 0 || w.term == '\0') return 0;
  if (w.term != '{' && !MdlSkipPast(&c, '{')) return 0;
  MdlFontList list{};
  int32_t capacity = 0;
  for (;;) {
    MdlSkipSpace(&c);
    if (MdlPeek(&c) != '{') break;
    ++c.pos;
    size_t n = 0;
    char* name = MdlReadQuotedStringHere(&c, &n, &ctx.noMemory);
    if (!name) break;
    int64_t number = 0;
    MdlSkipSpace(&c);
    // The number may be left out: {"Name"} is stored with number 0.
    if (MdlPeek(&c) != '}' && MdlReadNumber(&c, &number) != 1) {
      free(name);
      break;  // a malformed entry ends the list
    }
    MdlSkipSpace(&c);
    if (MdlPeek(&c) != '}') {
      free(name);
      break;
    }
    ++c.pos;
    // The array grows to 8, 16, 32 and so on. The old block is kept until realloc succeeds, so the
    // entries read before a failure remain in the list.
    if (list.count == capacity) {
      int32_t cap = capacity ? capacity * 2 : 8;
      auto* grown = static_cast<MdlFontListEntry*>(realloc(list.entries, cap * sizeof(MdlFontListEntry)));
      if (!grown) {
        free(name);
        ctx.noMemory = true;
        break;
      }
      list.entries = grown;
      capacity = cap;
    }
    // The list takes over `name` here; from now on MdlFreeFontList frees it. The earlier exits
    // from the loop have to free it themselves.
    list.entries[list.count++] = MdlFontListEntry{static_cast<int32_t>(number), name};
  }
  // The previous list is freed before it is overwritten, so a later statement replaces an earlier
  // one and does not add to it.
  MdlFreeFontList(target);
  *target = list;
  return 1;
}

}  // namespace

int MdlStmtItem(MdlParseContext& ctx) { return BracedStatement(ctx, kItemDesc); }
int MdlStmtAction(MdlParseContext& ctx) { return BracedStatement(ctx, kActionDesc); }
int MdlStmtTransact(MdlParseContext& ctx) { return BracedStatement(ctx, kTransactDesc); }
int MdlStmtAlertAction(MdlParseContext& ctx) { return BracedStatement(ctx, kAlertActionDesc); }
int MdlStmtAlert(MdlParseContext& ctx) { return BracedStatement(ctx, kAlertDesc); }
int MdlStmtExclusive(MdlParseContext& ctx) { return BracedStatement(ctx, kExclusiveDesc); }

int MdlStmtCommandGroup(MdlParseContext& ctx) {
  static const char* const kPositions[] = {"JobStart", "JobEnd", "PageStart", "PageEnd", "DocReset"};
  static const int kCodes[] = {kMdlJobStart, kMdlJobEnd, kMdlPageStart, kMdlPageEnd, kMdlDocReset};
  CommandParser p{ctx, MdlContextCursor(ctx)};
  MdlWord w;
  if (!MdlReadWord(&p.c, &w)) return 0;
  // 0 stands for an unknown position word, so the position codes must not be 0.
  int position = 0;
  for (int i = 0; i < 5; ++i) {
    if (strcmp(w.text, kPositions[i]) == 0) position = kCodes[i];
  }
  if (position == 0 || !p.OpenBrace(w.term)) return 0;
  MdlCommandNode* nodes = p.Entries(0);
  // Entries also returns nodes after a refusal, and they belong to this function until a block
  // takes them.
  if (p.refused) {
    FreeNodes(nodes);
    return 0;
  }
  if (!nodes) return 0;  // an empty list is dropped
  auto* block = MdlNewZeroed<MdlCommandBlock>();
  if (!block) {
    FreeNodes(nodes);
    ctx.noMemory = true;
    return 0;
  }
  block->thenNodes = nodes;
  // A later group for the same position replaces the earlier one. The old list is freed only here,
  // so a refused or empty group leaves it in place.
  MdlFreeCommandBlock(ctx.state->commandLists[position]);
  ctx.state->commandLists[position] = block;
  return 1;
}

int MdlStmtDeviceFonts(MdlParseContext& ctx) { return FontList(ctx, &ctx.state->deviceFonts); }
int MdlStmtFontCartridge(MdlParseContext& ctx) { return FontList(ctx, &ctx.state->fontCartridges); }

// Frees both branches with all the conditionals nested in them: FreeNodes calls back into this
// function for the block of each node. Null is accepted, which covers nodes without a block and
// positions without a list.
void MdlFreeCommandBlock(MdlCommandBlock* block) {
  if (!block) return;
  FreeNodes(block->thenNodes);
  FreeNodes(block->elseNodes);
  free(block);
}

void MdlFreeFontList(MdlFontList* list) {
  for (int32_t i = 0; i < list->count; ++i) free(list->entries[i].name);
  free(list->entries);
  *list = MdlFontList{};
}

// The class is not needed, because the entries of all classes are freed through the same chain.
// The heads and their entries belong to the list and go together.
void MdlFreeRuleList(MdlRuleClass, MdlRuleList* list) {
  while (list) {
    MdlRuleList* next = list->next;
    MdlFreeEntryChain(list->first);
    free(list);
    list = next;
  }
}

// Item blocks: OpenUI and CloseUI, the option and default lines of an open block, and the value
// records (numeric range, string input, paper geometry, tray papers, font pairs, commands).
#include <cstdlib>
#include <cstring>

#include "model/model_internal.h"

namespace {

// Tests bits rather than equality, so a type combined from two keywords, or an Identity type that
// took over the bits of the item it refers to, counts as a list when either bit is present.
bool IsListType(uint16_t type) { return (type & (kMdlTypePickOne | kMdlTypePickMany)) != 0; }
// The type without the Identity and TypeUnknown marks.
uint16_t BareType(uint16_t type) { return type & 0x0FFF; }

// The node whose value data the open block's value statements fill: the first declared node of
// the open item, when it holds its own data.
MdlItemNode* OpenDataNode(const MdlParseContext& ctx) {
  const DescriptionParseState* s = ctx.state;
  if (!s->openName) return nullptr;
  // The lookup goes by symbol from the head of the chain, so value lines inside a variant's block
  // land in the first node declared for that symbol, not in the variant. When that first node is
  // dependent, the block's value lines are ignored.
  MdlItemNode* node = MdlFindParsedItem(s, s->openSymbol);
  return node && !node->dependent ? node : nullptr;
}

// The node that the current OpenUI made (the last node of the chain while a block is open).
MdlItemNode* OpenNode(const MdlParseContext& ctx) {
  if (!ctx.state->openName) return nullptr;
  // MdlStmtOpenUI appends at the tail and refuses a second block while one is open, so the tail
  // stays the open block's node until CloseUI.
  MdlItemNode* last = ctx.state->items;
  while (last && last->next) last = last->next;
  return last;
}

MdlValueEntry* FindValue(MdlItemNode* node, uint16_t code) {
  for (MdlValueEntry* v = node->values; v; v = v->next) {
    if (v->code == code) return v;
  }
  return nullptr;
}

// The value that the second argument names, of the open item when it has type `type`, for the
// per-value statements; null otherwise.
MdlValueEntry* ArgumentValue(const MdlParseContext& ctx, uint16_t type) {
  MdlItemNode* node = OpenDataNode(ctx);
  // The comparison is exact once the marks are dropped, so a type that carries further bits beside
  // the wanted ones does not match.
  if (!node || BareType(node->type) != type) return nullptr;
  MdlWord w{};
  size_t n = ctx.statement->arg2.length;
  // The length must leave room for the terminator, because the copy below takes n + 1 bytes.
  if (n == 0 || n >= sizeof(w.text)) return nullptr;
  memcpy(w.text, ctx.statement->arg2.text, n + 1);
  w.len = n;
  uint16_t code = 0;
  if (!MdlResolveValue(ctx, w, &code)) return nullptr;
  // The value must already be in the list, so an option line or IDList has to add it before a
  // page, tray or font statement can refer to it.
  return FindValue(node, code);
}

// The entry owns everything it points to. pairCount covers both name arrays, which run in
// parallel, and each array may be null.
void FreeValueEntry(MdlValueEntry* v) {
  free(v->command);
  MdlFreeEntryChain(v->rows);
  free(v->paperCodes);
  for (int32_t i = 0; i < v->pairCount; ++i) {
    if (v->firstNames) free(v->firstNames[i]);
    if (v->secondNames) free(v->secondNames[i]);
  }
  free(v->firstNames);
  free(v->secondNames);
  free(v);
}

// Either half may be null, since an option command can come without its second string; free
// accepts that.
void FreeCommandPair(MdlOptionCommandPair* p) {
  if (!p) return;
  free(p->first);
  free(p->second);
  free(p);
}

// Type word of one OpenUI type keyword; an unknown keyword counts as PickOne.
uint16_t TypeKeyword(const MdlWord& w) {
  static constexpr struct {
    const char* word;
    uint16_t type;
  } kTypes[] = {{"PickOne", kMdlTypePickOne},   {"PickMany", kMdlTypePickMany}, {"Boolean", kMdlTypeBoolean},
                {"Numeric", kMdlTypeNumeric},   {"String", kMdlTypeString},     {"PickPage", kMdlTypePickPage},
                {"PickSlot", kMdlTypePickSlot}, {"FontTbl", kMdlTypeFontTbl},   {"Identity", kMdlTypeIdentity},
                {"TypeUnknown", kMdlTypeUnknown}};
  for (const auto& t : kTypes) {
    // A truncated word is not compared at all, so it ends up as PickOne like an unknown keyword.
    if (!w.truncated && strcmp(w.text, t.word) == 0) return t.type;
  }
  return kMdlTypePickOne;
}

}  // namespace

// Frees what the node owns. base is left alone because it borrows another node of the same chain,
// which is freed in its own turn. The caller must have unlinked the node, or never linked it.
void MdlFreeItemNode(MdlItemNode* n) {
  FreeCommandPair(n->commands);
  for (MdlValueEntry* v = n->values; v;) {
    MdlValueEntry* next = v->next;
    FreeValueEntry(v);
    v = next;
  }
  if (n->boolean) {
    free(n->boolean->trueCommand);
    free(n->boolean->falseCommand);
    free(n->boolean);
  }
  free(n->numeric);
  free(n->string);
  free(n);
}

// Builds the node completely before linking it. With a second argument and an earlier node of the
// same symbol it becomes a variant copied from that node; otherwise its type is read from the
// value. Each refusal happens before openName is set and the node appended, so a failed statement
// opens no block and leaves the item chain unchanged.
int MdlStmtOpenUI(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  const MdlStatement* st = ctx.statement;
  // Blocks do not nest: while one is open a further OpenUI is refused. The argument needs the
  // asterisk and at least one character after it.
  if (s->openName || st->arg1.length < 2 || st->arg1.text[0] != '*') return 0;
  MdlWord name{};
  if (st->arg1.length - 1 >= sizeof(name.text)) return 0;
  // Copying length bytes from the second character brings the terminator along: "*Duplex" has
  // length 7, so six letters and the zero are copied and the name length is 6.
  memcpy(name.text, st->arg1.text + 1, st->arg1.length);
  name.len = st->arg1.length - 1;
  uint16_t symbol = 0, setting = 0;
  if (!MdlResolveItem(ctx, name, &symbol, &setting)) return 0;

  auto* node = MdlNewZeroed<MdlItemNode>();
  if (!node) {
    ctx.noMemory = true;
    return 0;
  }
  node->symbol = symbol;
  node->settingId = setting;
  // Looked up before the new node is linked, so this finds an earlier declaration or nothing.
  MdlItemNode* first = MdlFindParsedItem(s, symbol);
  if (st->arg2.length) {
    int32_t variant = 0;
    if (!MdlParseStatementNumber(st->arg2.text, &variant)) {
      free(node);
      return 0;
    }
    // Only the low 16 bits are kept, so 65537 would be stored as variant 1.
    node->variant = static_cast<uint16_t>(variant);
  }
  // A numbered block without an earlier node takes the other branch: it keeps its variant number
  // but reads its own type and holds its own data.
  if (st->arg2.length && first) {
    // A variant copies the first declared node and shares its value data.
    const MdlItemNode* data = MdlItemDataNode(first);
    node->type = first->type;
    node->defaultIndex = first->defaultIndex;
    node->settingId = first->settingId;
    // base is set to the data node of the first declaration, not to the declaration itself. A node
    // used as base therefore has no base of its own, and MdlItemDataNode needs a single step to
    // reach the values.
    node->base = const_cast<MdlItemNode*>(data);
    node->dependent = node->variant != 0;
    if (first->commands) {
      // The command strings are duplicated because each node frees its own pair and
      // MdlStmtOptionCommand may replace the pair of one node without touching the other.
      node->commands = MdlNewZeroed<MdlOptionCommandPair>();
      if (!node->commands) {
        free(node);
        ctx.noMemory = true;
        return 0;
      }
      if (first->commands->first) node->commands->first = MdlStrDup(first->commands->first);
      if (first->commands->second) node->commands->second = MdlStrDup(first->commands->second);
      // A half that was null in the source stays null in the copy, so a missing copy means failure
      // only where the source had a string.
      if ((first->commands->first && !node->commands->first) ||
          (first->commands->second && !node->commands->second)) {
        // One string may already have been copied, so the full release is needed here; a plain
        // free of the node would lose it.
        MdlFreeItemNode(node);
        ctx.noMemory = true;
        return 0;
      }
    }
    if (!node->dependent) node->base = nullptr;  // variant 0 is a base node of its own
  } else {
    MdlCursor c = MdlContextCursor(ctx);
    MdlWord w;
    // An OpenUI without a type word is a PickOne item.
    uint16_t type = kMdlTypePickOne;
    if (MdlReadWord(&c, &w)) {
      type = TypeKeyword(w);
      if (type == kMdlTypeIdentity) {
        MdlWord other;
        uint16_t otherSymbol = 0, otherSetting = 0;
        if (MdlReadWord(&c, &other) && MdlResolveItem(ctx, other, &otherSymbol, &otherSetting)) {
          // For an Identity item the variant field holds the symbol of the item it refers to, not
          // a variant number.
          node->variant = otherSymbol;
          node->dependent = otherSymbol != 0;
          // The referenced item has to be declared earlier to be found. Then its type bits join
          // the Identity mark, and its default position and value data are shared; otherwise the
          // node stays dependent with no base and no type beyond the mark.
          if (MdlItemNode* ref = MdlFindParsedItem(s, otherSymbol)) {
            type |= ref->type;
            node->defaultIndex = ref->defaultIndex;
            node->base = const_cast<MdlItemNode*>(MdlItemDataNode(ref));
          }
        }
      } else {
        char term = w.term;
        // The bar may have ended the first word, as in PickOne|PickMany, or may follow after
        // blanks, as in PickOne | PickMany. Both forms must lead to the second keyword, whose bits
        // are added to the first.
        if (term != '|') {
          MdlSkipBlanks(&c);
          if (MdlPeek(&c) == '|') {
            ++c.pos;
            term = '|';
          }
        }
        MdlWord second;
        if (term == '|' && MdlReadWord(&c, &second)) type |= TypeKeyword(second);
      }
    }
    node->type = type;
  }
  // A non-null openName is what marks a block as open for the other handlers, so it is set after
  // the steps that can refuse the statement.
  s->openName = MdlStrDup(name.text);
  if (!s->openName) {
    MdlFreeItemNode(node);
    ctx.noMemory = true;
    return 0;
  }
  s->openSymbol = symbol;
  s->openVariant = node->variant;
  MdlAppend(&s->items, node);
  return 1;
}

// Ends the open block and settles its default. This has to wait until the block ends, because a
// Default line may come before the values it names.
int MdlStmtCloseUI(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  MdlItemNode* node = OpenNode(ctx);
  if (!node) return 0;
  if (BareType(node->type) & kMdlTypePickOne) {
    // The default was recorded as a value code; it becomes the value's position in the list.
    const MdlItemNode* data = MdlItemDataNode(node);
    uint16_t code = node->defaultSet ? node->defaultCode : node->defaultIndex;
    int index = 0;
    int found = -1;
    // With values coded 5, 9 and 12 and a Default of 9, the loop stops at index 1, and 1 becomes
    // the default position.
    for (const MdlValueEntry* v = data->values; v; v = v->next, ++index) {
      if (v->code == code) {
        found = index;
        break;
      }
    }
    if (!node->dependent) {
      // A node with its own data falls back to the first value when its default is not in the
      // list.
      node->defaultIndex = static_cast<uint16_t>(found < 0 ? 0 : found);
    } else if (node->defaultSet && found >= 0) {
      // A dependent node keeps the position it inherited unless its own default is in the list.
      node->defaultIndex = static_cast<uint16_t>(found);
    }
  }
  // From here on MdlGetParsedItemDefault trusts defaultIndex and no longer looks at the code of
  // the Default line.
  node->closed = 1;
  free(s->openName);
  s->openName = nullptr;
  s->openSymbol = 0;
  s->openVariant = 0;
  s->lastKeyword = 0;
  return 1;
}

// Reads an optional leading number and then up to eight numbers in quotes. The result is gathered
// in a local record and stored at the end, so a malformed statement leaves an earlier record as it
// was.
int MdlStmtNumericValue(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypeNumeric || ctx.statement->value.length == 0) return 0;
  MdlNumericRecord rec{};
  MdlCursor c = MdlContextCursor(ctx);
  bool inQuote = false;
  if (MdlPeek(&c) != '"') {
    MdlWord w;
    MdlReadWord(&c, &w);
    // The word is scanned again through a cursor of its own, which keeps the main cursor just
    // behind the word.
    MdlCursor wc{w.text, w.len, 0, nullptr};
    int64_t lead = 0;
    if (MdlReadNumber(&wc, &lead) < 0) return 0;
    rec.lead = static_cast<int16_t>(lead);
    // In 10"0 5 1 99" the quote itself ends the first word, so the cursor is already inside the
    // quotes and must not search for another one.
    inQuote = w.term == '"';
  }
  // The record is cleared whatever follows: without a quoted part only the leading number stays.
  const bool quoted = inQuote || MdlSkipPast(&c, '"');
  // Zero-filled, so numbers left out at the end of the list read as 0.
  int64_t v[8] = {};
  for (int i = 0; quoted && i < 8; ++i) {
    MdlSkipSpace(&c);
    if (MdlPeek(&c) == '"') break;
    int r = MdlReadNumber(&c, &v[i]);
    if (r < 0) return 0;
    if (r == 0) break;
  }
  // The order in the quotes is fixed: "0 5 1 99" gives extra[0] 0, default 5, minimum 1 and
  // maximum 99, and the four remaining extras stay 0.
  rec.extra[0] = static_cast<int16_t>(v[0]);
  rec.defaultValue = static_cast<int32_t>(v[1]);
  rec.minimum = static_cast<int32_t>(v[2]);
  rec.maximum = static_cast<int32_t>(v[3]);
  rec.extra[1] = static_cast<int16_t>(v[4]);
  rec.extra[2] = static_cast<int16_t>(v[5]);
  rec.extra[3] = static_cast<int16_t>(v[6]);
  rec.extra[4] = static_cast<int16_t>(v[7]);
  if (!node->numeric && !(node->numeric = MdlNewZeroed<MdlNumericRecord>())) {
    ctx.noMemory = true;
    return 0;
  }
  *node->numeric = rec;
  return 1;
}

// Reads the maximum length, then an optional character class and an optional display keyword after
// a bar. An unknown class word counts as MultiByte and an unknown display word as none.
int MdlStmtStringValue(MdlParseContext& ctx) {
  static constexpr struct {
    const char* word;
    uint16_t code;
  } kClasses[] = {{"MultiByte", 1}, {"ASCII", 2}, {"Numeric", 4}, {"Capital", 8}, {"Small", 16}},
    kDisplay[] = {{"Password", 0x100}, {"ShowCapital", 0x200}, {"ShowSmall", 0x400}};
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypeString || ctx.statement->value.length == 0) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  int64_t maxLength = 0;
  if (MdlReadNumber(&c, &maxLength) < 0) return 0;
  uint16_t cls = 1, display = 0;
  MdlWord w;
  if (MdlReadWord(&c, &w)) {
    for (const auto& k : kClasses) {
      if (strcmp(w.text, k.word) == 0) cls = k.code;
    }
    // A '|' right after the class word ended that word; no display keyword follows it then.
    if (w.term != '|') {
      MdlSkipBlanks(&c);
      if (MdlPeek(&c) == '|') {
        ++c.pos;
        MdlWord d;
        if (MdlReadWord(&c, &d)) {
          for (const auto& k : kDisplay) {
            if (strcmp(d.text, k.word) == 0) display = k.code;
          }
        }
      }
    }
  }
  if (!node->string && !(node->string = MdlNewZeroed<MdlStringRecord>())) {
    ctx.noMemory = true;
    return 0;
  }
  // Three fields are set one by one instead of replacing the record, because defaultCode may
  // already hold the value of an earlier Default line.
  node->string->maxLength = static_cast<int16_t>(maxLength);
  node->string->charClass = cls;
  node->string->display = display;
  return 1;
}

// Parses resolution, orientation, an optional item and value as a condition, and four to six
// quoted numbers. The row is built locally and linked last, so a refused line adds nothing.
int MdlStmtPageValue(MdlParseContext& ctx) {
  MdlValueEntry* paper = ArgumentValue(ctx, kMdlTypePickPage);
  if (!paper) return 0;
  MdlPageValueRow row{};
  MdlCursor c = MdlContextCursor(ctx);
  MdlWord w;
  uint16_t code = 0;
  if (!MdlReadWord(&c, &w)) return 0;
  MdlCursor wc{w.text, w.len, 0, nullptr};
  int64_t resolution = 0;
  // The word counts as a number only when the scan reaches its end; anything else, such as a name
  // that begins with digits, is looked up as a value name.
  if (w.len && MdlReadNumber(&wc, &resolution) == 1 && wc.pos == w.len) {
    if (resolution == 0) return 0;
    row.resolution = static_cast<uint16_t>(resolution);
  } else if (MdlResolveValue(ctx, w, &code)) {
    row.resolution = code;
  } else {
    return 0;
  }
  // Tracks whether the opening quote was consumed as the end of a word. Each later step depends on
  // it, since searching for a quote from inside the list would find the closing one.
  bool inQuote = w.term == '"';
  if (!inQuote) {
    if (!MdlReadWord(&c, &w) || !MdlResolveValue(ctx, w, &code)) return 0;
    row.orientation = code;
    inQuote = w.term == '"';
  } else {
    return 0;  // the orientation is required
  }
  if (!inQuote) {
    MdlSkipSpace(&c);
    // Anything but a quote here starts the condition, which must be complete: an item name
    // followed by True, False or a value name.
    if (MdlPeek(&c) != '"') {
      uint16_t setting = 0;
      if (!MdlReadWord(&c, &w) || !MdlResolveItem(ctx, w, &row.condSymbol, &setting)) return 0;
      if (w.term == '"' || !MdlReadWord(&c, &w)) return 0;
      // True and False are tested before the value names, so they give 1 and 0 even if the
      // resolver knows those words.
      if (strcmp(w.text, "True") == 0) {
        row.condValue = 1;
      } else if (strcmp(w.text, "False") == 0) {
        row.condValue = 0;
      } else if (MdlResolveValue(ctx, w, &code)) {
        row.condValue = code;
      } else {
        return 0;
      }
      inQuote = w.term == '"';
    }
  }
  if (!inQuote && !MdlSkipPast(&c, '"')) return 0;
  int64_t v[6] = {};
  int count = 0;
  while (count < 6) {
    MdlSkipSpace(&c);
    if (MdlPeek(&c) == '"') break;
    int r = MdlReadNumber(&c, &v[count]);
    if (r < 0) return 0;
    if (r == 0) break;
    ++count;
  }
  // Position and size are required. With exactly four numbers, paperWidth and paperLength stay 0.
  if (count < 4) return 0;
  row.x = static_cast<int32_t>(v[0]);
  row.y = static_cast<int32_t>(v[1]);
  row.width = static_cast<int32_t>(v[2]);
  row.length = static_cast<int32_t>(v[3]);
  row.paperWidth = static_cast<int32_t>(v[4]);
  row.paperLength = static_cast<int32_t>(v[5]);
  auto* r = MdlNewZeroed<MdlPageValueRow>();
  if (!r) {
    ctx.noMemory = true;
    return 0;
  }
  *r = row;
  r->next = nullptr;
  // Rows keep the order of the statements, and repeated combinations are not merged.
  MdlAppend(&paper->rows, r);
  return 1;
}

int MdlStmtPageMMValue(MdlParseContext& ctx) {
  MdlValueEntry* paper = ArgumentValue(ctx, kMdlTypePickPage);
  if (!paper) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  if (!MdlSkipPast(&c, '"')) return 0;
  int64_t width = 0, length = 0;
  // The width must be present, while a missing length is accepted and stored as 0. A repeated
  // statement overwrites the earlier size.
  if (MdlReadNumber(&c, &width) != 1) return 0;
  if (MdlReadNumber(&c, &length) < 0) return 0;
  paper->width = static_cast<int32_t>(width);
  paper->length = static_cast<int32_t>(length);
  return 1;
}

int MdlStmtSlotPaper(MdlParseContext& ctx) {
  MdlValueEntry* tray = ArgumentValue(ctx, kMdlTypePickSlot);
  if (!tray) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  if (!MdlSkipPast(&c, '{')) return 0;
  uint16_t* codes = nullptr;
  int32_t count = 0, capacity = 0;
  bool closed = false;
  MdlWord w;
  while (MdlReadWord(&c, &w)) {
    // An empty word is skipped, but its terminator is still checked below, so a list with nothing
    // in it closes normally and gives a count of 0.
    if (w.len) {
      uint16_t code = 0;
      if (!MdlResolveValue(ctx, w, &code)) break;  // one unknown name discards the list
      if (count == capacity) {
        int32_t cap = capacity ? capacity * 2 : 8;
        // The result goes into a separate pointer because a failed realloc leaves the old block
        // allocated, and it is still to be freed below.
        auto* grown = static_cast<uint16_t*>(realloc(codes, cap * sizeof(uint16_t)));
        if (!grown) {
          ctx.noMemory = true;
          break;
        }
        codes = grown;
        capacity = cap;
      }
      codes[count++] = code;
    }
    if (w.term == '}') {
      closed = true;
      break;
    }
  }
  if (!closed) {
    free(codes);
    return 0;
  }
  // The old list is dropped only after the new one has closed, so a refused statement keeps it. A
  // second accepted statement replaces the list rather than extending it.
  free(tray->paperCodes);
  tray->paperCodes = codes;
  tray->paperCount = count;
  return 1;
}

int MdlStmtTTFS(MdlParseContext& ctx) {
  MdlValueEntry* font = ArgumentValue(ctx, kMdlTypeFontTbl);
  if (!font) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  MdlWord w;
  if (!MdlReadWord(&c, &w) || strcmp(w.text, "IDList") != 0) return 0;
  if (w.term != '{' && !MdlSkipPast(&c, '{')) return 0;
  char** first = nullptr;
  char** second = nullptr;
  int32_t count = 0, capacity = 0;
  for (;;) {
    MdlSkipSpace(&c);
    // Each element has the form { "first" "second" }. The first thing that is not an opening brace
    // ends the list, and no closing brace of the list is demanded.
    if (MdlPeek(&c) != '{') break;
    ++c.pos;
    size_t n1 = 0, n2 = 0;
    char* a = MdlReadQuotedStringHere(&c, &n1, &ctx.noMemory);
    char* b = a ? MdlReadQuotedStringHere(&c, &n2, &ctx.noMemory) : nullptr;
    MdlSkipSpace(&c);
    if (!a || !b || MdlPeek(&c) != '}') {
      free(a);
      free(b);
      break;  // a pair without its second name ends the list
    }
    ++c.pos;
    if (count == capacity) {
      int32_t cap = capacity ? capacity * 2 : 8;
      auto* f = static_cast<char**>(realloc(first, cap * sizeof(char*)));
      // Each successful realloc is stored at once because the old pointer is no longer valid.
      // capacity rises only when both arrays have grown, so it holds for both.
      if (f) first = f;
      auto* g = f ? static_cast<char**>(realloc(second, cap * sizeof(char*))) : nullptr;
      if (g) second = g;
      if (!f || !g) {
        free(a);
        free(b);
        ctx.noMemory = true;
        break;
      }
      capacity = cap;
    }
    // The arrays now own both strings; FreeValueEntry releases them with the value.
    first[count] = a;
    second[count] = b;
    ++count;
  }
  // The pairs just read replace those of an earlier statement, even when none were read.
  for (int32_t i = 0; i < font->pairCount; ++i) {
    free(font->firstNames[i]);
    free(font->secondNames[i]);
  }
  free(font->firstNames);
  free(font->secondNames);
  font->firstNames = first;
  font->secondNames = second;
  font->pairCount = count;
  return 1;
}

int MdlStmtOptionCommand(MdlParseContext& ctx) {
  // Commands belong to the open node itself, unlike value lines, so a variant can have a pair that
  // differs from its base.
  MdlItemNode* node = OpenNode(ctx);
  if (!node) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  if (!MdlSkipPast(&c, '{')) return 0;
  size_t n = 0;
  char* first = MdlReadQuotedStringHere(&c, &n, &ctx.noMemory);
  if (!first) return 0;
  // The second string is optional. When it is missing, null is stored and a second string set
  // earlier is dropped as well.
  char* second = MdlReadQuotedStringHere(&c, &n, &ctx.noMemory);
  if (!node->commands && !(node->commands = MdlNewZeroed<MdlOptionCommandPair>())) {
    free(first);
    free(second);
    ctx.noMemory = true;
    return 0;
  }
  free(node->commands->first);
  free(node->commands->second);
  node->commands->first = first;
  node->commands->second = second;
  return 1;
}

// *<Item> <Option>: "<command>" and *<Item>: IDList { ... } inside the item's block.
void MdlParseOptionLine(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node) return;
  const MdlStatement* st = ctx.statement;
  MdlCursor c = MdlContextCursor(ctx);
  if (BareType(node->type) == kMdlTypeBoolean) {
    if (st->arg1.length == 0) return;
    size_t n = 0;
    char* command = MdlReadQuotedString(&c, &n, &ctx.noMemory);
    if (!command) return;
    if (!node->boolean && !(node->boolean = MdlNewZeroed<MdlBooleanRecord>())) {
      free(command);
      return;
    }
    // Any option word other than True selects the false command. A later line replaces an earlier
    // one here, whereas in lists the first line of a value wins.
    char** slot = strcmp(st->arg1.text, "True") == 0 ? &node->boolean->trueCommand : &node->boolean->falseCommand;
    free(*slot);
    *slot = command;
    return;
  }
  if (!IsListType(node->type)) return;  // Numeric and String items keep their records only

  // Takes ownership of the command in every case: it is stored with the new value or freed. The
  // result tells the IDList loop whether to go on, so a duplicate answers true and an unknown name
  // false.
  auto addValue = [&](const MdlWord& name, char* command) -> bool {
    uint16_t code = 0;
    if (!MdlResolveValue(ctx, name, &code)) {
      free(command);
      return false;
    }
    if (FindValue(node, code)) {  // the first line of a value wins
      free(command);
      return true;
    }
    auto* v = MdlNewZeroed<MdlValueEntry>();
    if (!v) {
      free(command);
      return false;
    }
    v->code = code;
    v->command = command;
    MdlAppend(&node->values, v);
    return true;
  };

  if (st->arg1.length) {
    MdlWord name{};
    if (st->arg1.length >= sizeof(name.text)) return;
    memcpy(name.text, st->arg1.text, st->arg1.length + 1);
    name.len = st->arg1.length;
    size_t n = 0;
    // When no command can be read, the value is still added with a null command.
    addValue(name, MdlReadQuotedString(&c, &n, &ctx.noMemory));
    return;
  }
  // IDList { A B C } or IDList { {A "cmd"} {B "cmd"} }; reading stops at the first unknown name
  // or malformed element.
  MdlWord w;
  if (!MdlReadWord(&c, &w) || strcmp(w.text, "IDList") != 0) return;
  if (w.term != '{' && !MdlSkipPast(&c, '{')) return;
  for (;;) {
    MdlSkipSpace(&c);
    char ch = MdlPeek(&c);
    if (ch == '}' || ch == '\0') return;
    if (ch == '{') {
      ++c.pos;
      if (!MdlReadWord(&c, &w) || w.len == 0) return;
      size_t n = 0;
      char* command = nullptr;
      if (w.term == '"') {
        --c.pos;  // the quote that ended the name opens the command
      }
      // A name ended by the closing brace is a complete element without a command, as in {A}, and
      // that brace is already consumed.
      if (w.term != '}') {
        command = MdlReadQuotedStringHere(&c, &n, &ctx.noMemory);
        MdlSkipSpace(&c);
        if (MdlPeek(&c) != '}') {
          free(command);
          // Values added before the malformed element stay in the list.
          return;
        }
        ++c.pos;
      }
      if (!addValue(w, command)) return;
    } else {
      if (!MdlReadWord(&c, &w) || w.len == 0 || !addValue(w, nullptr)) return;
      // The brace that ended this name was the end of the list, so reading on would run into
      // whatever follows it.
      if (w.term == '}') return;
    }
  }
}

// *Default<Item>: <Value> inside the item's block.
void MdlParseDefaultLine(MdlParseContext& ctx) {
  // Uses the open node and not the data node, so a variant can record its own PickOne default.
  // Numeric items have no branch below: their default is the second quoted number of the range
  // statement.
  MdlItemNode* node = OpenNode(ctx);
  if (!node) return;
  MdlCursor c = MdlContextCursor(ctx);
  MdlWord w;
  if (!MdlReadWord(&c, &w)) return;
  uint16_t type = BareType(node->type);
  uint16_t code = 0;
  if (type & kMdlTypePickOne) {
    if (MdlResolveValue(ctx, w, &code)) {
      // Kept as a code because the list may still be incomplete; MdlStmtCloseUI turns it into a
      // position.
      node->defaultCode = code;
      node->defaultSet = 1;
    }
  } else if (type == kMdlTypeBoolean) {
    // The record lives in the data node, so for a node with a base this sets the default that both
    // share. It is created here if needed, because the Default line may come before any command.
    MdlItemNode* data = const_cast<MdlItemNode*>(MdlItemDataNode(node));
    if (!data->boolean && !(data->boolean = MdlNewZeroed<MdlBooleanRecord>())) return;
    data->boolean->defaultValue = strcmp(w.text, "True") == 0 ? 1 : 0;
  } else if (type == kMdlTypeString) {
    MdlItemNode* data = const_cast<MdlItemNode*>(MdlItemDataNode(node));
    if (!MdlResolveValue(ctx, w, &code)) return;
    if (!data->string && !(data->string = MdlNewZeroed<MdlStringRecord>())) return;
    data->string->defaultCode = code;
  }
}

const MdlItemNode* MdlItemDataNode(const MdlItemNode* node) {
  if (!node) return nullptr;
  // A dependent node whose reference was not found has no base and so stands as its own data node.
  return node->base ? node->base : node;
}

MdlItemNode* MdlFindParsedItem(const DescriptionParseState* state, uint16_t symbol) {
  for (MdlItemNode* n = state->items; n; n = n->next) {
    // The first declaration wins; later variants of the symbol are reached through
    // MdlFindParsedItemVariant.
    if (n->symbol == symbol) return n;
  }
  return nullptr;
}

MdlItemNode* MdlFindParsedItemVariant(const DescriptionParseState* state, uint16_t symbol, uint16_t variant) {
  for (MdlItemNode* n = state->items; n; n = n->next) {
    // For an Identity node the variant is the symbol of the item it refers to, so that symbol is
    // what has to be passed to find it.
    if (n->symbol == symbol && n->variant == variant) return n;
  }
  return nullptr;
}

MdlItemNode* MdlFindParsedItemById(const DescriptionParseState* state, uint16_t settingId) {
  // Zero stands for no setting, and without this test it would match the first independent node
  // that has none.
  if (settingId == 0) return nullptr;
  for (MdlItemNode* n = state->items; n; n = n->next) {
    if (n->settingId == settingId && !n->dependent) return n;
  }
  return nullptr;
}

// Answers with a value code for lists and strings, 0 or 1 for Boolean items and the number itself
// for Numeric ones. An unknown setting also gives 0, so the result alone does not show whether the
// item exists.
int32_t MdlGetParsedItemDefault(const DescriptionParseState* state, uint16_t settingId) {
  const MdlItemNode* node = MdlFindParsedItemById(state, settingId);
  if (!node) return 0;
  const MdlItemNode* data = MdlItemDataNode(node);
  uint16_t type = BareType(node->type);
  if (type & kMdlTypePickOne) {
    // A block still open holds its Default line as a code; it becomes a position only at CloseUI.
    if (!node->closed && node->defaultSet) {
      // The code is used only when the value has already been listed; otherwise the position below
      // decides.
      for (const MdlValueEntry* v = data->values; v; v = v->next) {
        if (v->code == node->defaultCode) return v->code;
      }
    }
    int index = 0;
    for (const MdlValueEntry* v = data->values; v; v = v->next, ++index) {
      // With values coded 5, 9 and 12 and a default position of 1, this returns 9. An empty list
      // or a position past its end gives 0.
      if (index == node->defaultIndex) return v->code;
    }
    return 0;
  }
  if (type == kMdlTypeBoolean) return data->boolean ? static_cast<int32_t>(data->boolean->defaultValue) : 0;
  if (type == kMdlTypeNumeric) return data->numeric ? data->numeric->defaultValue : 0;
  if (type == kMdlTypeString) return data->string ? data->string->defaultCode : 0;
  return 0;
}

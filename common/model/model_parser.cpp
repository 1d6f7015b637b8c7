// The parse driver, keyword dispatch and the handlers of item blocks and their value records.
#include <cstdlib>
#include <cstring>

#include "model/model_internal.h"

namespace {

bool IsListType(uint16_t type) { return (type & (kMdlTypePickOne | kMdlTypePickMany)) != 0; }
// The type without the Identity and TypeUnknown marks.
uint16_t BareType(uint16_t type) { return type & 0x0FFF; }

size_t AsciiToWide(const char* text, size_t len, char16_t* out, size_t cap) {
  size_t n = 0;
  for (size_t i = 0; i < len && n < cap; ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    out[n++] = b < 0x80 ? static_cast<char16_t>(b) : u'?';
  }
  return n;
}

size_t ToWide(const MdlParseContext& ctx, const char* text, size_t len, char16_t* out, size_t cap) {
  if (ctx.options && ctx.options->ansiToWide) return ctx.options->ansiToWide(text, len, out, cap);
  return AsciiToWide(text, len, out, cap);
}

// The node whose value data the open block's value statements fill: the first declared node of
// the open item, when it holds its own data.
MdlItemNode* OpenDataNode(const MdlParseContext& ctx) {
  const DescriptionParseState* s = ctx.state;
  if (!s->openName) return nullptr;
  MdlItemNode* node = MdlFindParsedItem(s, s->openSymbol);
  return node && !node->dependent ? node : nullptr;
}

// The node that the current OpenUI made (the last node of the chain while a block is open).
MdlItemNode* OpenNode(const MdlParseContext& ctx) {
  if (!ctx.state->openName) return nullptr;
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

// The value of the open item that the second argument names, for the per-value statements.
MdlValueEntry* ArgumentValue(const MdlParseContext& ctx, MdlItemNode* node) {
  MdlWord w{};
  size_t n = ctx.statement->arg2.length;
  if (n == 0 || n >= sizeof(w.text)) return nullptr;
  memcpy(w.text, ctx.statement->arg2.text, n + 1);
  w.len = n;
  uint16_t code = 0;
  if (!MdlResolveValue(ctx, w, &code)) return nullptr;
  return FindValue(node, code);
}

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

void FreeCommandPair(MdlOptionCommandPair* p) {
  if (!p) return;
  free(p->first);
  free(p->second);
  free(p);
}

void FreeItemNode(MdlItemNode* n) {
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

// Reads a type word list "A|B" (blanks allowed around '|').
uint16_t TypeKeyword(const MdlWord& w) {
  static constexpr struct {
    const char* word;
    uint16_t type;
  } kTypes[] = {{"PickOne", kMdlTypePickOne},   {"PickMany", kMdlTypePickMany}, {"Boolean", kMdlTypeBoolean},
                {"Numeric", kMdlTypeNumeric},   {"String", kMdlTypeString},     {"PickPage", kMdlTypePickPage},
                {"PickSlot", kMdlTypePickSlot}, {"FontTbl", kMdlTypeFontTbl},   {"Identity", kMdlTypeIdentity},
                {"TypeUnknown", kMdlTypeUnknown}};
  for (const auto& t : kTypes) {
    if (!w.truncated && strcmp(w.text, t.word) == 0) return t.type;
  }
  return kMdlTypePickOne;
}

int StmtFileVersion(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  memset(s->version, 0, sizeof(s->version));
  ToWide(ctx, ctx.statement->value.text, ctx.statement->value.length, s->version, 14);
  return 1;
}

int StmtOpenUI(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  const MdlStatement* st = ctx.statement;
  if (s->openName || st->arg1.length < 2 || st->arg1.text[0] != '*') return 0;
  MdlWord name{};
  if (st->arg1.length - 1 >= sizeof(name.text)) return 0;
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
  MdlItemNode* first = MdlFindParsedItem(s, symbol);
  if (st->arg2.length) {
    int32_t variant = 0;
    if (!MdlParseStatementNumber(st->arg2.text, &variant)) {
      free(node);
      return 0;
    }
    node->variant = static_cast<uint16_t>(variant);
  }
  if (st->arg2.length && first) {
    // A variant copies the first declared node and shares its value data.
    const MdlItemNode* data = MdlItemDataNode(first);
    node->type = first->type;
    node->defaultIndex = first->defaultIndex;
    node->settingId = first->settingId;
    node->base = const_cast<MdlItemNode*>(data);
    node->dependent = node->variant != 0;
    if (first->commands) {
      node->commands = MdlNewZeroed<MdlOptionCommandPair>();
      if (!node->commands) {
        free(node);
        ctx.noMemory = true;
        return 0;
      }
      if (first->commands->first) node->commands->first = MdlStrDup(first->commands->first);
      if (first->commands->second) node->commands->second = MdlStrDup(first->commands->second);
      if ((first->commands->first && !node->commands->first) ||
          (first->commands->second && !node->commands->second)) {
        FreeItemNode(node);
        ctx.noMemory = true;
        return 0;
      }
    }
    if (!node->dependent) node->base = nullptr;  // variant 0 is a base node of its own
  } else {
    MdlCursor c = MdlContextCursor(ctx);
    MdlWord w;
    uint16_t type = kMdlTypePickOne;
    if (MdlReadWord(&c, &w)) {
      type = TypeKeyword(w);
      if (type == kMdlTypeIdentity) {
        MdlWord other;
        uint16_t otherSymbol = 0, otherSetting = 0;
        if (MdlReadWord(&c, &other) && MdlResolveItem(ctx, other, &otherSymbol, &otherSetting)) {
          node->variant = otherSymbol;
          node->dependent = otherSymbol != 0;
          if (MdlItemNode* ref = MdlFindParsedItem(s, otherSymbol)) {
            type |= ref->type;
            node->defaultIndex = ref->defaultIndex;
            node->base = const_cast<MdlItemNode*>(MdlItemDataNode(ref));
          }
        }
      } else {
        char term = w.term;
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
  s->openName = MdlStrDup(name.text);
  if (!s->openName) {
    FreeItemNode(node);
    ctx.noMemory = true;
    return 0;
  }
  s->openSymbol = symbol;
  s->openVariant = node->variant;
  MdlAppend(&s->items, node);
  return 1;
}

int StmtCloseUI(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  MdlItemNode* node = OpenNode(ctx);
  if (!node) return 0;
  if (BareType(node->type) & kMdlTypePickOne) {
    // The default was recorded as a value code; it becomes the value's position in the list.
    const MdlItemNode* data = MdlItemDataNode(node);
    uint16_t code = node->defaultSet ? node->defaultCode : node->defaultIndex;
    int index = 0;
    int found = -1;
    for (const MdlValueEntry* v = data->values; v; v = v->next, ++index) {
      if (v->code == code) {
        found = index;
        break;
      }
    }
    if (!node->dependent) {
      node->defaultIndex = static_cast<uint16_t>(found < 0 ? 0 : found);
    } else if (node->defaultSet && found >= 0) {
      // A dependent node keeps the position it inherited unless its own default is in the list.
      node->defaultIndex = static_cast<uint16_t>(found);
    }
  }
  node->closed = 1;
  free(s->openName);
  s->openName = nullptr;
  s->openSymbol = 0;
  s->openVariant = 0;
  s->lastKeyword = 0;
  return 1;
}

int StmtNumericValue(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypeNumeric || ctx.statement->value.length == 0) return 0;
  MdlNumericRecord rec{};
  MdlCursor c = MdlContextCursor(ctx);
  bool inQuote = false;
  if (MdlPeek(&c) != '"') {
    MdlWord w;
    MdlReadWord(&c, &w);
    MdlCursor wc{w.text, w.len, 0, nullptr};
    int64_t lead = 0;
    if (MdlReadNumber(&wc, &lead) < 0) return 0;
    rec.lead = static_cast<int16_t>(lead);
    inQuote = w.term == '"';
  }
  if (!inQuote && !MdlSkipPast(&c, '"')) return 0;
  int64_t v[8] = {};
  for (int i = 0; i < 8; ++i) {
    MdlSkipSpace(&c);
    if (MdlPeek(&c) == '"') break;
    int r = MdlReadNumber(&c, &v[i]);
    if (r < 0) return 0;
    if (r == 0) break;
  }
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

int StmtStringValue(MdlParseContext& ctx) {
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
  node->string->maxLength = static_cast<int16_t>(maxLength);
  node->string->charClass = cls;
  node->string->display = display;
  return 1;
}

int StmtPageValue(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypePickPage) return 0;
  MdlValueEntry* paper = ArgumentValue(ctx, node);
  if (!paper) return 0;
  MdlPageValueRow row{};
  MdlCursor c = MdlContextCursor(ctx);
  MdlWord w;
  uint16_t code = 0;
  if (!MdlReadWord(&c, &w)) return 0;
  MdlCursor wc{w.text, w.len, 0, nullptr};
  int64_t resolution = 0;
  if (w.len && MdlReadNumber(&wc, &resolution) == 1 && wc.pos == w.len) {
    if (resolution == 0) return 0;
    row.resolution = static_cast<uint16_t>(resolution);
  } else if (MdlResolveValue(ctx, w, &code)) {
    row.resolution = code;
  } else {
    return 0;
  }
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
    if (MdlPeek(&c) != '"') {
      uint16_t setting = 0;
      if (!MdlReadWord(&c, &w) || !MdlResolveItem(ctx, w, &row.condSymbol, &setting)) return 0;
      if (w.term == '"' || !MdlReadWord(&c, &w)) return 0;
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
  MdlAppend(&paper->rows, r);
  return 1;
}

int StmtPageMMValue(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypePickPage) return 0;
  MdlValueEntry* paper = ArgumentValue(ctx, node);
  if (!paper) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  if (!MdlSkipPast(&c, '"')) return 0;
  int64_t width = 0, length = 0;
  if (MdlReadNumber(&c, &width) != 1) return 0;
  if (MdlReadNumber(&c, &length) < 0) return 0;
  paper->width = static_cast<int32_t>(width);
  paper->length = static_cast<int32_t>(length);
  return 1;
}

int StmtSlotPaper(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypePickSlot) return 0;
  MdlValueEntry* tray = ArgumentValue(ctx, node);
  if (!tray) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  if (!MdlSkipPast(&c, '{')) return 0;
  uint16_t* codes = nullptr;
  int32_t count = 0, capacity = 0;
  bool closed = false;
  MdlWord w;
  while (MdlReadWord(&c, &w)) {
    if (w.len) {
      uint16_t code = 0;
      if (!MdlResolveValue(ctx, w, &code)) break;  // one unknown name discards the list
      if (count == capacity) {
        int32_t cap = capacity ? capacity * 2 : 8;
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
  free(tray->paperCodes);
  tray->paperCodes = codes;
  tray->paperCount = count;
  return 1;
}

int StmtTTFS(MdlParseContext& ctx) {
  MdlItemNode* node = OpenDataNode(ctx);
  if (!node || BareType(node->type) != kMdlTypeFontTbl) return 0;
  MdlValueEntry* font = ArgumentValue(ctx, node);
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
    first[count] = a;
    second[count] = b;
    ++count;
  }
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

int StmtOptionCommand(MdlParseContext& ctx) {
  MdlItemNode* node = OpenNode(ctx);
  if (!node) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  if (!MdlSkipPast(&c, '{')) return 0;
  size_t n = 0;
  char* first = MdlReadQuotedStringHere(&c, &n, &ctx.noMemory);
  if (!first) return 0;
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

int StmtCommandString(MdlParseContext& ctx) {
  int32_t number = 0;
  if (!MdlParseStatementNumber(ctx.statement->arg1.text, &number)) return 0;
  MdlCursor c = MdlContextCursor(ctx);
  size_t n = 0;
  char* bytes = MdlReadQuotedString(&c, &n, &ctx.noMemory);
  if (!bytes) return 0;
  auto* node = MdlNewZeroed<MdlCommandString>();
  if (!node) {
    free(bytes);
    ctx.noMemory = true;
    return 0;
  }
  node->number = number;
  node->bytes = bytes;
  node->length = static_cast<int32_t>(strlen(bytes) + 1);  // kept up to its first NUL
  MdlAppend(&ctx.state->commandStrings, node);
  return 1;
}

int StmtJudge(MdlParseContext& ctx) {
  int32_t number = 0;
  if (!MdlParseStatementNumber(ctx.statement->arg1.text, &number) || number == 0) return 0;
  if (const char* name = MdlStatementName(ctx.statement->arg1.text)) {
    if (!MdlAddRuleName(ctx.state, kMdlClassJudge, name, number)) {
      ctx.noMemory = true;
      return 0;
    }
  }
  MdlCursor c = MdlContextCursor(ctx);
  MdlCondition expr;
  if (!MdlCompileCondition(ctx, &c, &expr)) return 0;
  auto* judge = MdlNewZeroed<MdlJudge>();
  if (!judge) {
    MdlFreeCondition(&expr);
    ctx.noMemory = true;
    return 0;
  }
  judge->number = number;
  judge->expr = expr;
  MdlAppend(&ctx.state->judges, judge);
  return 1;
}

int StmtLibraryName(MdlParseContext& ctx, char16_t** slot) {
  MdlCursor c = MdlContextCursor(ctx);
  size_t n = 0;
  char* text = MdlReadQuotedString(&c, &n, &ctx.noMemory);
  if (!text) return 0;
  n = strlen(text);
  auto* wide = static_cast<char16_t*>(calloc(n + 1, sizeof(char16_t)));
  if (!wide) {
    free(text);
    ctx.noMemory = true;
    return 0;
  }
  wide[ToWide(ctx, text, n, wide, n)] = u'\0';
  free(text);
  free(*slot);
  *slot = wide;
  return 1;
}

int StmtUIResDLLName(MdlParseContext& ctx) { return StmtLibraryName(ctx, &ctx.state->uiResDllName); }
int StmtExcDepDLLName(MdlParseContext& ctx) { return StmtLibraryName(ctx, &ctx.state->excDepDllName); }

// *<Item> <Option>: "<command>" and *<Item>: IDList { ... } inside the item's block.
void ParseOptionLine(MdlParseContext& ctx) {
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
    char** slot = strcmp(st->arg1.text, "True") == 0 ? &node->boolean->trueCommand : &node->boolean->falseCommand;
    free(*slot);
    *slot = command;
    return;
  }
  if (!IsListType(node->type)) return;  // Numeric and String items keep their records only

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
      if (w.term != '}') {
        command = MdlReadQuotedStringHere(&c, &n, &ctx.noMemory);
        MdlSkipSpace(&c);
        if (MdlPeek(&c) != '}') {
          free(command);
          return;
        }
        ++c.pos;
      }
      if (!addValue(w, command)) return;
    } else {
      if (!MdlReadWord(&c, &w) || w.len == 0 || !addValue(w, nullptr)) return;
      if (w.term == '}') return;
    }
  }
}

// *Default<Item>: <Value> inside the item's block.
void ParseDefaultLine(MdlParseContext& ctx) {
  MdlItemNode* node = OpenNode(ctx);
  if (!node) return;
  MdlCursor c = MdlContextCursor(ctx);
  MdlWord w;
  if (!MdlReadWord(&c, &w)) return;
  uint16_t type = BareType(node->type);
  uint16_t code = 0;
  if (type & kMdlTypePickOne) {
    if (MdlResolveValue(ctx, w, &code)) {
      node->defaultCode = code;
      node->defaultSet = 1;
    }
  } else if (type == kMdlTypeBoolean) {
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

struct KeywordEntry {
  const char* keyword;
  int (*handler)(MdlParseContext& ctx);
};

constexpr KeywordEntry kKeywords[] = {
    {"FileVersion", StmtFileVersion},     {"OpenUI", StmtOpenUI},
    {"CloseUI", StmtCloseUI},             {"NumericValue", StmtNumericValue},
    {"StringValue", StmtStringValue},     {"PageValue", StmtPageValue},
    {"PageMMValue", StmtPageMMValue},     {"SlotPaper", StmtSlotPaper},
    {"OptionCommand", StmtOptionCommand}, {"CommandGroup", MdlStmtCommandGroup},
    {"DeviceFonts", MdlStmtDeviceFonts},  {"FontCartridge", MdlStmtFontCartridge},
    {"TTFS", StmtTTFS},                   {"CommandString", StmtCommandString},
    {"Judge", StmtJudge},                 {"Item", MdlStmtItem},
    {"Action", MdlStmtAction},            {"Transact", MdlStmtTransact},
    {"AlertAction", MdlStmtAlertAction},  {"Alert", MdlStmtAlert},
    {"Exclusive", MdlStmtExclusive},      {"UIResDLLName", StmtUIResDLLName},
    {"ExcDepDLLName", StmtExcDepDLLName},
};
constexpr int kKeywordCount = static_cast<int>(sizeof(kKeywords) / sizeof(kKeywords[0]));

int Dispatch(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  const char* keyword = ctx.statement->keyword.text;
  if (s->openName) {
    if (strcmp(keyword, s->openName) == 0) {
      ParseOptionLine(ctx);
      return kMdlReadOk;
    }
    if (strncmp(keyword, "Default", 7) == 0 && strcmp(keyword + 7, s->openName) == 0) {
      ParseDefaultLine(ctx);
      return kMdlReadOk;
    }
  }
  int hit = -1;
  // Lines of one block repeat the same keyword, so the last match is tried first.
  if (s->lastKeyword > 0 && strcmp(kKeywords[s->lastKeyword - 1].keyword, keyword) == 0) {
    hit = s->lastKeyword - 1;
  } else {
    for (int i = 0; i < kKeywordCount; ++i) {
      if (strcmp(kKeywords[i].keyword, keyword) == 0) {
        hit = i;
        break;
      }
    }
  }
  s->lastKeyword = hit + 1;
  if (hit < 0) return kMdlReadMalformed;
  return kKeywords[hit].handler(ctx) == 1 ? kMdlReadOk : kMdlReadMalformed;
}

}  // namespace

const MdlItemNode* MdlItemDataNode(const MdlItemNode* node) {
  if (!node) return nullptr;
  return node->base ? node->base : node;
}

MdlItemNode* MdlFindParsedItem(const DescriptionParseState* state, uint16_t symbol) {
  for (MdlItemNode* n = state->items; n; n = n->next) {
    if (n->symbol == symbol) return n;
  }
  return nullptr;
}

MdlItemNode* MdlFindParsedItemVariant(const DescriptionParseState* state, uint16_t symbol, uint16_t variant) {
  for (MdlItemNode* n = state->items; n; n = n->next) {
    if (n->symbol == symbol && n->variant == variant) return n;
  }
  return nullptr;
}

MdlItemNode* MdlFindParsedItemById(const DescriptionParseState* state, uint16_t settingId) {
  if (settingId == 0) return nullptr;
  for (MdlItemNode* n = state->items; n; n = n->next) {
    if (n->settingId == settingId && !n->dependent) return n;
  }
  return nullptr;
}

int32_t MdlGetParsedItemDefault(const DescriptionParseState* state, uint16_t settingId) {
  const MdlItemNode* node = MdlFindParsedItemById(state, settingId);
  if (!node) return 0;
  const MdlItemNode* data = MdlItemDataNode(node);
  uint16_t type = BareType(node->type);
  if (type & kMdlTypePickOne) {
    int index = 0;
    for (const MdlValueEntry* v = data->values; v; v = v->next, ++index) {
      if (index == node->defaultIndex) return v->code;
    }
    return 0;
  }
  if (type == kMdlTypeBoolean) return data->boolean ? static_cast<int32_t>(data->boolean->defaultValue) : 0;
  if (type == kMdlTypeNumeric) return data->numeric ? data->numeric->defaultValue : 0;
  if (type == kMdlTypeString) return data->string ? data->string->defaultCode : 0;
  return 0;
}

const MdlJudge* MdlFindParsedJudge(const DescriptionParseState* state, int32_t number) {
  for (const MdlJudge* j = state->judges; j; j = j->next) {
    if (j->number == number) return j;
  }
  return nullptr;
}

const MdlRuleList* MdlFindParsedRuleList(const DescriptionParseState* state, MdlRuleClass cls, int32_t number) {
  for (const MdlRuleList* r = state->rules[cls]; r; r = r->next) {
    if (r->number == number) return r;
  }
  return nullptr;
}

const MdlCommandString* MdlFindCommandString(const DescriptionParseState* state, int32_t number) {
  for (const MdlCommandString* s = state->commandStrings; s; s = s->next) {
    if (s->number == number) return s;
  }
  return nullptr;
}

int MdlCountParsedList(const void* first) {
  struct Link {
    const Link* next;
  };
  int n = 0;
  for (const Link* l = static_cast<const Link*>(first); l; l = l->next) ++n;
  return n;
}

void MdlFreeEntryChain(void* first) {
  struct Link {
    Link* next;
  };
  for (Link* l = static_cast<Link*>(first); l;) {
    Link* next = l->next;
    free(l);
    l = next;
  }
}

void MdlFreeParseState(DescriptionParseState* s) {
  if (!s) return;
  free(s->uiResDllName);
  free(s->excDepDllName);
  for (MdlItemNode* n = s->items; n;) {
    MdlItemNode* next = n->next;
    FreeItemNode(n);
    n = next;
  }
  for (MdlCommandBlock*& b : s->commandLists) MdlFreeCommandBlock(b);
  MdlFreeFontList(&s->deviceFonts);
  MdlFreeFontList(&s->fontCartridges);
  for (MdlCommandString* c = s->commandStrings; c;) {
    MdlCommandString* next = c->next;
    free(c->bytes);
    free(c);
    c = next;
  }
  for (MdlJudge* j = s->judges; j;) {
    MdlJudge* next = j->next;
    MdlFreeCondition(&j->expr);
    free(j);
    j = next;
  }
  for (int cls = 0; cls < kMdlClassCount; ++cls) {
    MdlFreeRuleList(static_cast<MdlRuleClass>(cls), s->rules[cls]);
    for (MdlRuleName* n = s->names[cls]; n;) {
      MdlRuleName* next = n->next;
      free(n->name);
      free(n);
      n = next;
    }
  }
  MdlFreeEntryChain(s->itemRules);
  free(s->openName);
  free(s);
}

namespace {

// Reads statements until the end; calls `onStatement` for each one read whole. Returns the final
// reader status (kMdlReadEnd or kMdlReadNoMemory).
template <typename Fn>
int ReadAll(const unsigned char* data, size_t size, const MdlParseOptions* options, Fn onStatement) {
  MdlStatement st;
  if (!MdlStatementInit(&st)) {
    MdlStatementFree(&st);
    return kMdlReadNoMemory;
  }
  MdlLeadByteTable table;
  MdlFileReader reader{data, data ? size : 0, 0, 1, MdlFillLeadByteTable(options->isLeadByte, &table)};
  int status;
  for (;;) {
    status = MdlReadStatement(&st, &reader);
    if (status != kMdlReadOk && status != kMdlReadMalformed) break;
    if (!onStatement(st, status)) {
      status = kMdlReadEnd;
      break;
    }
  }
  MdlStatementFree(&st);
  return status;
}

}  // namespace

DescriptionParseState* MdlParseDescription(const unsigned char* data, size_t size, const MdlParseOptions* options) {
  if (!options) options = MdlGetSystemParseOptions();
  auto* state = MdlNewZeroed<DescriptionParseState>();
  if (!state) return nullptr;
  MdlLeadByteTable table;
  MdlParseContext ctx{state, options, options->names ? options->names : MdlGetDatabaseNameResolver(),
                      nullptr, false, MdlFillLeadByteTable(options->isLeadByte, &table)};
  int status = ReadAll(data, size, options, [&](const MdlStatement& st, int readStatus) {
    int result = readStatus;
    if (readStatus == kMdlReadOk) {
      ++state->statementsRead;
      ctx.statement = &st;
      ctx.noMemory = false;
      result = Dispatch(ctx);
    }
    if (result != kMdlReadOk) {
      ++state->statementsSkipped;
      state->lastSkippedLine = st.line;
      if (options->onSkipped) {
        options->onSkipped(options->skippedContext, st.line, readStatus == kMdlReadOk ? st.keyword.text : "");
      }
    }
    return true;
  });
  if (status != kMdlReadEnd) {
    MdlFreeParseState(state);
    return nullptr;
  }
  return state;
}

int MdlReadFileVersion(const unsigned char* data, size_t size, const MdlParseOptions* options,
                       char16_t version[15]) {
  if (!options) options = MdlGetSystemParseOptions();
  MdlParseContext ctx{nullptr, options, nullptr, nullptr, false, nullptr};
  ReadAll(data, size, options, [&](const MdlStatement& st, int readStatus) {
    if (readStatus != kMdlReadOk || strcmp(st.keyword.text, "FileVersion") != 0) return true;
    char16_t text[15] = {};
    ToWide(ctx, st.value.text, st.value.length, text, 14);
    memcpy(version, text, sizeof(text));
    return false;
  });
  return 1;
}

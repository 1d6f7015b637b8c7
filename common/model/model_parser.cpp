// The parse driver, keyword dispatch and the statements outside item blocks: version, library
// names, command strings and Judges; lookups over a parse state and its freeing.
#include <cstdlib>
#include <cstring>

#include "model/model_internal.h"

namespace {

// Turns the bytes of a model description into a DescriptionParseState, one statement at a time.
// ReadAll pulls statements from the reader and hands each to a callback; for a full parse that
// callback runs Dispatch, which picks a handler by keyword and by the item block that is open.
// Handlers share the MdlParseContext, append what they build to lists in the state, and return 1
// when they accept the statement. A refused statement is counted and reading goes on, so one bad
// line costs only itself. The state owns all it holds until MdlFreeParseState.
size_t AsciiToWide(const char* text, size_t len, char16_t* out, size_t cap) {
  size_t n = 0;
  for (size_t i = 0; i < len && n < cap; ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    out[n++] = b < 0x80 ? static_cast<char16_t>(b) : u'?';
  }
  return n;
}

// Writes no terminator and returns the number of units written, so callers either zero the buffer
// first or place the NUL at the returned index.
size_t ToWide(const MdlParseContext& ctx, const char* text, size_t len, char16_t* out, size_t cap) {
  if (ctx.options && ctx.options->ansiToWide) return ctx.options->ansiToWide(text, len, out, cap);
  return AsciiToWide(text, len, out, cap);
}

int StmtFileVersion(MdlParseContext& ctx) {
  DescriptionParseState* s = ctx.state;
  // A repeated FileVersion overwrites the earlier one. Clearing all 15 units first keeps a shorter
  // text from leaving the tail of a longer one, and with the limit of 14 below it guarantees the
  // NUL.
  memset(s->version, 0, sizeof(s->version));
  ToWide(ctx, ctx.statement->value.text, ctx.statement->value.length, s->version, 14);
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
  // The length counts the NUL: decoded bytes A, B give 3, while A, 0, B give 2 because strlen
  // stops at the zero.
  node->length = static_cast<int32_t>(strlen(bytes) + 1);  // kept up to its first NUL
  MdlAppend(&ctx.state->commandStrings, node);
  return 1;
}

int StmtJudge(MdlParseContext& ctx) {
  int32_t number = 0;
  // Number 0 is refused because a Judge reference of 0 means that there is none.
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
  // The terms now belong to the judge and are released through MdlFreeParseState; until here this
  // function has to free them itself, as on the failed allocation above.
  judge->expr = expr;
  MdlAppend(&ctx.state->judges, judge);
  return 1;
}

// Shared by both library name statements; slot is the field of the state to fill. The old name is
// released only once the new one is complete, so a refused repeat leaves the earlier name in place
// and an accepted one replaces it.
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
  // ToWide is capped at n units and the buffer holds n + 1, so the returned index is in range even
  // when the conversion fills it.
  wide[ToWide(ctx, text, n, wide, n)] = u'\0';
  free(text);
  free(*slot);
  *slot = wide;
  return 1;
}

int StmtUIResDLLName(MdlParseContext& ctx) { return StmtLibraryName(ctx, &ctx.state->uiResDllName); }
int StmtExcDepDLLName(MdlParseContext& ctx) { return StmtLibraryName(ctx, &ctx.state->excDepDllName); }

struct KeywordEntry {
  const char* keyword;
  int (*handler)(MdlParseContext& ctx);
};

// Keywords are compared whole and case-sensitively. The position in this table is what lastKeyword
// stores, plus one.
constexpr KeywordEntry kKeywords[] = {
    {"FileVersion", StmtFileVersion},     {"OpenUI", MdlStmtOpenUI},
    {"CloseUI", MdlStmtCloseUI},             {"NumericValue", MdlStmtNumericValue},
    {"StringValue", MdlStmtStringValue},     {"PageValue", MdlStmtPageValue},
    {"PageMMValue", MdlStmtPageMMValue},     {"SlotPaper", MdlStmtSlotPaper},
    {"OptionCommand", MdlStmtOptionCommand}, {"CommandGroup", MdlStmtCommandGroup},
    {"DeviceFonts", MdlStmtDeviceFonts},  {"FontCartridge", MdlStmtFontCartridge},
    {"TTFS", MdlStmtTTFS},                   {"CommandString", StmtCommandString},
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
  // While a block is open its item name acts as a keyword and goes ahead of the table. With
  // openName "Duplex", a "Duplex" line is an option and "DefaultDuplex" sets the default. Both
  // count as read whatever the line parser makes of them, and leave lastKeyword alone.
  if (s->openName) {
    if (strcmp(keyword, s->openName) == 0) {
      MdlParseOptionLine(ctx);
      return kMdlReadOk;
    }
    if (strncmp(keyword, "Default", 7) == 0 && strcmp(keyword + 7, s->openName) == 0) {
      MdlParseDefaultLine(ctx);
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
  // Stored as index + 1 so that the zeroed state means no match yet: Judge, at index 14, stores
  // 15. An unknown keyword resets it to 0.
  s->lastKeyword = hit + 1;
  if (hit < 0) return kMdlReadMalformed;
  return kKeywords[hit].handler(ctx) == 1 ? kMdlReadOk : kMdlReadMalformed;
}

}  // namespace

// Searches in file order, so the first of several Judges with the same number is the one found.
// The state must not be null.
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

// Works for any record whose first member is its next pointer; a record that moves that member
// breaks both this and MdlFreeEntryChain.
int MdlCountParsedList(const void* first) {
  struct Link {
    const Link* next;
  };
  int n = 0;
  for (const Link* l = static_cast<const Link*>(first); l; l = l->next) ++n;
  return n;
}

// Frees the nodes alone, so it suits only entries that own no strings or nested lists, such as the
// Exclusive rules.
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
    MdlFreeItemNode(n);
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
  // Judge is included although its rule list is unused, because Judges can still have names here.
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
  // Still set when the input ended inside an item block.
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
    // A malformed statement is passed on with its status rather than ending the loop.
    if (status != kMdlReadOk && status != kMdlReadMalformed) break;
    // A callback that returns false has what it wanted, so the early stop is reported as a normal
    // end.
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
      // Counts only statements read whole, while statementsSkipped also takes malformed ones: ten
      // whole statements with one refused, plus two malformed, give 10 read and 3 skipped.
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
  // Only the reader running out of memory discards the state; a handler that runs out merely has
  // its statement skipped.
  if (status != kMdlReadEnd) {
    MdlFreeParseState(state);
    return nullptr;
  }
  return state;
}

int MdlReadFileVersion(const unsigned char* data, size_t size, const MdlParseOptions* options,
                       char16_t version[15]) {
  if (!options) options = MdlGetSystemParseOptions();
  // There is no state or resolver here: ToWide needs only the options, and no handler may be
  // called with this context.
  MdlParseContext ctx{nullptr, options, nullptr, nullptr, false, nullptr};
  ReadAll(data, size, options, [&](const MdlStatement& st, int readStatus) {
    if (readStatus != kMdlReadOk || strcmp(st.keyword.text, "FileVersion") != 0) return true;
    // Filled locally and copied whole, so the caller's array changes only when a FileVersion is
    // found. The zeroed fifteenth unit is the terminator.
    char16_t text[15] = {};
    ToWide(ctx, st.value.text, st.value.length, text, 14);
    memcpy(version, text, sizeof(text));
    return false;
  });
  return 1;
}

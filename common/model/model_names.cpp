// Symbolic names of the model description: resolution against the compiled-in tables, element
// names of the rule statements, and the classification of element references.
#include <cstdlib>
#include <cstring>

#include "model/model_internal.h"

namespace {

// The compiled-in tables are reached only here, so that the reader has one point of contact with
// the database.
int DbFindItem(const char*, uint16_t*, uint16_t*) { return 0; }
int DbFindValue(const char*, uint16_t*) { return 0; }
int DbFindPage(const char*, uint16_t*) { return 0; }
int DbFindControl(const char*, uint16_t*) { return 0; }
int DbFindMessage(const char*, uint16_t*) { return 0; }

constexpr MdlNameResolver kDatabaseResolver{DbFindItem, DbFindValue, DbFindPage, DbFindControl,
                                            DbFindMessage};

template <typename Fn, typename... Outs>
int Resolve(Fn fn, const MdlWord& w, Outs*... outs) {
  if (!fn || w.truncated || w.len == 0) return 0;
  return fn(w.text, outs...);
}

}  // namespace

const MdlNameResolver* MdlGetDatabaseNameResolver() { return &kDatabaseResolver; }

int MdlIsLeadByte932(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

int MdlResolveItem(const MdlParseContext& ctx, const MdlWord& w, uint16_t* symbol, uint16_t* settingId) {
  return Resolve(ctx.names->findItem, w, symbol, settingId);
}
int MdlResolveValue(const MdlParseContext& ctx, const MdlWord& w, uint16_t* code) {
  return Resolve(ctx.names->findValue, w, code);
}
int MdlResolvePage(const MdlParseContext& ctx, const MdlWord& w, uint16_t* pageId) {
  return Resolve(ctx.names->findPage, w, pageId);
}
int MdlResolveControl(const MdlParseContext& ctx, const MdlWord& w, uint16_t* controlId) {
  return Resolve(ctx.names->findControl, w, controlId);
}
int MdlResolveMessage(const MdlParseContext& ctx, const MdlWord& w, uint16_t* number) {
  return Resolve(ctx.names->findMessage, w, number);
}

int MdlFindRuleName(const DescriptionParseState* state, MdlRuleClass cls, const char* name, int32_t* number) {
  if (!state) return 0;
  for (const MdlRuleName* n = state->names[cls]; n; n = n->next) {
    if (strcmp(n->name, name) == 0) {
      *number = n->number;
      return 1;
    }
  }
  return 0;
}

int MdlAddRuleName(DescriptionParseState* state, MdlRuleClass cls, const char* name, int32_t number) {
  auto* node = MdlNewZeroed<MdlRuleName>();
  if (!node) return 0;
  node->name = MdlStrDup(name);
  if (!node->name) {
    free(node);
    return 0;
  }
  node->number = number;
  MdlAppend(&state->names[cls], node);
  return 1;
}

int32_t MdlResolveReference(const DescriptionParseState* state, MdlRuleClass expected, const MdlWord& w) {
  // Class words in the order they are tested; "AlertAction" before "Alert" so that the longer
  // word wins. A reference without a class word is a name of the expected class.
  static constexpr struct {
    const char* word;
    int cls;  // -1: NULL
  } kClasses[] = {{"Judge", kMdlClassJudge},       {"Item", kMdlClassItem},
                  {"Action", kMdlClassAction},     {"Transact", kMdlClassTransact},
                  {"AlertAction", kMdlClassAlertAction}, {"Alert", kMdlClassAlert},
                  {"NULL", -1}};
  if (w.truncated || w.len == 0) return 0;
  for (const auto& k : kClasses) {
    size_t n = strlen(k.word);
    if (strncmp(w.text, k.word, n) != 0) continue;
    if (k.cls != expected) return 0;
    int32_t number = 0;
    if (!MdlParseStatementNumber(w.text, &number)) return -1;
    return number & 0xFFFF;
  }
  int32_t number = 0;
  if (!MdlFindRuleName(state, expected, w.text, &number)) return 0;
  return number & 0xFFFF;
}

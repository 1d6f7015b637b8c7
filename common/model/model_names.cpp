// Symbolic names of the model description: resolution against the compiled-in tables, element
// names of the rule statements, and the classification of element references.
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "db/db.h"
#include "model/model_internal.h"

namespace {

// The compiled-in tables are reached only here, so that the reader has one point of contact with
// the database.
int DbFindItem(const char* name, uint16_t* symbol, uint16_t* settingId) {
  const NameEntry* e = CfgFindControlNameByName(name);
  if (!e) return 0;
  *symbol = e->nameNumber;
  *settingId = e->settingId;
  return 1;
}
int DbFindValue(const char* name, uint16_t* code) {
  const ValueNameRecord* r = CfgFindValueNameByName(name);
  if (!r) return 0;
  *code = static_cast<uint16_t>(r->valueId);
  return 1;
}
int DbFindPage(const char* name, uint16_t* pageId) {
  const PageRecord* p = CfgFindPageByName(nullptr, name);
  if (!p) return 0;
  *pageId = p->pageId;
  return 1;
}
int DbFindControl(const char* name, uint16_t* controlId) {
  const ControlRecord* c = CfgFindControlByName(nullptr, nullptr, name);
  if (!c) return 0;
  *controlId = c->controlId;
  return 1;
}
int DbFindMessage(const char* name, uint16_t* number) {
  const MessageEntry* m = CfgFindMessageByName(nullptr, name);
  if (!m) return 0;
  *number = m->number;
  return 1;
}

constexpr MdlNameResolver kDatabaseResolver{DbFindItem, DbFindValue, DbFindPage, DbFindControl,
                                            DbFindMessage};

size_t SystemAnsiToWide(const char* text, size_t len, char16_t* out, size_t cap) {
  // Only whole characters are converted: count the bytes of at most `cap` characters first.
  // The page is asked once: each question looks whether the machine settings changed.
  const UINT cp = GetACP();
  size_t bytes = 0;
  size_t chars = 0;
  while (bytes < len && chars < cap) {
    bytes += (IsDBCSLeadByteEx(cp, static_cast<BYTE>(text[bytes])) && bytes + 1 < len) ? 2 : 1;
    ++chars;
  }
  if (bytes == 0 || bytes > 0x7FFFFFFF) return 0;
  int n = MultiByteToWideChar(cp, 0, text, static_cast<int>(bytes), reinterpret_cast<WCHAR*>(out),
                              static_cast<int>(cap));
  return n > 0 ? static_cast<size_t>(n) : 0;
}

constexpr MdlParseOptions kSystemOptions{&kDatabaseResolver, MdlIsSystemLeadByte, SystemAnsiToWide, nullptr, nullptr};

template <typename Fn, typename... Outs>
int Resolve(Fn fn, const MdlWord& w, Outs*... outs) {
  if (!fn || w.truncated || w.len == 0) return 0;
  return fn(w.text, outs...);
}

}  // namespace

const MdlNameResolver* MdlGetDatabaseNameResolver() { return &kDatabaseResolver; }

const MdlParseOptions* MdlGetSystemParseOptions() { return &kSystemOptions; }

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

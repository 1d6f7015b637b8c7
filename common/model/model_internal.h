// Shared helpers of the model description reader's statement handlers. Internal to common/model.
#pragma once

#include <cstdlib>

#include "model/model_lexer.h"
#include "model/model_parse.h"

struct MdlParseContext {
  DescriptionParseState* state;
  const MdlParseOptions* options;
  const MdlNameResolver* names;
  const MdlStatement* statement;
  bool noMemory;                // an allocation failed inside the current handler
  const uint8_t* leadBytes;     // lead bytes of the code page, or null
};

inline MdlCursor MdlContextCursor(const MdlParseContext& ctx) { return MdlValueCursor(ctx.statement, ctx.leadBytes); }

// Symbolic names; a truncated word never matches. 1 and the outs when known, else 0.
int MdlResolveItem(const MdlParseContext& ctx, const MdlWord& w, uint16_t* symbol, uint16_t* settingId);
int MdlResolveValue(const MdlParseContext& ctx, const MdlWord& w, uint16_t* code);
int MdlResolvePage(const MdlParseContext& ctx, const MdlWord& w, uint16_t* pageId);
int MdlResolveControl(const MdlParseContext& ctx, const MdlWord& w, uint16_t* controlId);
int MdlResolveMessage(const MdlParseContext& ctx, const MdlWord& w, uint16_t* number);

// Element names per class: the first definition wins.
int MdlFindRuleName(const DescriptionParseState* state, MdlRuleClass cls, const char* name, int32_t* number);
// Appends a name; 0 when memory runs out.
int MdlAddRuleName(DescriptionParseState* state, MdlRuleClass cls, const char* name, int32_t number);
// A reference field that expects class `expected`: a class word with its number, or a name of
// that class. Returns the element number (low 16 bits), 0 for none; -1 when its number passes
// the limit.
int32_t MdlResolveReference(const DescriptionParseState* state, MdlRuleClass expected, const MdlWord& w);

// Compiles the condition at the cursor (the Judge grammar) and validates it. 1 with `out` filled,
// 0 when it does not compile, passes a limit or is malformed (ctx.noMemory tells memory apart).
int MdlCompileCondition(MdlParseContext& ctx, MdlCursor* c, MdlCondition* out);

// Handlers of item blocks; each returns 1 when the statement took effect. The option and default
// lines of the open item always succeed.
int MdlStmtOpenUI(MdlParseContext& ctx);
int MdlStmtCloseUI(MdlParseContext& ctx);
int MdlStmtNumericValue(MdlParseContext& ctx);
int MdlStmtStringValue(MdlParseContext& ctx);
int MdlStmtPageValue(MdlParseContext& ctx);
int MdlStmtPageMMValue(MdlParseContext& ctx);
int MdlStmtSlotPaper(MdlParseContext& ctx);
int MdlStmtTTFS(MdlParseContext& ctx);
int MdlStmtOptionCommand(MdlParseContext& ctx);
void MdlParseOptionLine(MdlParseContext& ctx);
void MdlParseDefaultLine(MdlParseContext& ctx);
void MdlFreeItemNode(MdlItemNode* node);

// Handlers of the braced rule statements and of the command and font lists.
int MdlStmtItem(MdlParseContext& ctx);
int MdlStmtAction(MdlParseContext& ctx);
int MdlStmtTransact(MdlParseContext& ctx);
int MdlStmtAlertAction(MdlParseContext& ctx);
int MdlStmtAlert(MdlParseContext& ctx);
int MdlStmtExclusive(MdlParseContext& ctx);
int MdlStmtCommandGroup(MdlParseContext& ctx);
int MdlStmtDeviceFonts(MdlParseContext& ctx);
int MdlStmtFontCartridge(MdlParseContext& ctx);

// Freeing of parse-time records.
void MdlFreeCommandBlock(MdlCommandBlock* block);
void MdlFreeFontList(MdlFontList* list);
void MdlFreeRuleList(MdlRuleClass cls, MdlRuleList* list);
void MdlFreeEntryChain(void* first);   // any chain of plain records starting with `next`

// Appends `node` (a record starting with `next`) to the chain at `*head`.
template <typename T>
void MdlAppend(T** head, T* node) {
  while (*head) head = &(*head)->next;
  *head = node;
}

template <typename T>
T* MdlNewZeroed() {
  return static_cast<T*>(calloc(1, sizeof(T)));
}

// Condition compiler: the Judge grammar turned into postfix terms. Operators apply strictly from
// left to right to the value built so far and the operand that follows; parentheses group.
#include <cstdlib>
#include <cstring>

#include "model/model_internal.h"

namespace {

struct TermBuffer {
  MdlCondTerm* terms = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;
  bool tooLarge = false;
  bool noMemory = false;

  bool Push(uint16_t kind, uint16_t operand) {
    if (count >= kMdlMaxConditionTerms) {
      tooLarge = true;
      return false;
    }
    if (count == capacity) {
      uint32_t cap = capacity ? capacity * 2 : 16;
      if (cap > kMdlMaxConditionTerms) cap = kMdlMaxConditionTerms;
      auto* grown = static_cast<MdlCondTerm*>(realloc(terms, cap * sizeof(MdlCondTerm)));
      if (!grown) {
        noMemory = true;
        return false;
      }
      terms = grown;
      capacity = cap;
    }
    terms[count++] = MdlCondTerm{kind, operand};
    return true;
  }
};

enum GroupEnd { kFailed, kEndedByClose, kEndedByEnd };

// Emits the pending operator, if any.
bool FlushPending(TermBuffer& out, uint16_t* pending) {
  bool ok = true;
  if (*pending != 0xFFFF) ok = out.Push(kMdlTermOp, *pending);
  *pending = 0xFFFF;
  return ok;
}

bool EmitWord(MdlParseContext& ctx, const MdlWord& w, TermBuffer& out) {
  uint16_t symbol = 0, setting = 0, code = 0;
  if (MdlResolveItem(ctx, w, &symbol, &setting)) return out.Push(kMdlTermItem, setting);
  if (MdlResolveValue(ctx, w, &code)) return out.Push(kMdlTermConst, code);
  int32_t number = 0;
  if (w.truncated || !MdlFindRuleName(ctx.state, kMdlClassJudge, w.text, &number)) return false;
  const MdlJudge* judge = MdlFindParsedJudge(ctx.state, number);
  if (!judge || judge->expr.count == 0) return false;
  // An earlier Judge stands in place, as if parenthesised: its terms without the end term.
  for (uint32_t i = 0; i + 1 < judge->expr.count; ++i) {
    if (!out.Push(judge->expr.terms[i].kind, judge->expr.terms[i].operand)) return false;
  }
  return true;
}

GroupEnd CompileGroup(MdlParseContext& ctx, MdlCursor* c, int depth, TermBuffer& out) {
  uint16_t pending = 0xFFFF;  // none
  for (;;) {
    MdlToken t = MdlScanToken(c);
    switch (t.kind) {
      case kMdlTokWord: {
        MdlWord w;
        MdlTokenText(c, t, &w);
        if (!EmitWord(ctx, w, out) || !FlushPending(out, &pending)) return kFailed;
        break;
      }
      case kMdlTokNumber:
        if (t.overflow) return kFailed;
        if (!out.Push(kMdlTermConst, static_cast<uint16_t>(t.number)) || !FlushPending(out, &pending)) {
          return kFailed;
        }
        break;
      case kMdlTokOperator:
        if (!FlushPending(out, &pending)) return kFailed;
        pending = MdlOperatorCode(c->text + t.start, t.len);
        break;
      case kMdlTokOpen:
        // The group's terms stand as one operand; an operator pending before it stays pending
        // and applies when the next operator or the end arrives.
        if (depth + 1 > kMdlMaxParenDepth) return kFailed;
        if (CompileGroup(ctx, c, depth + 1, out) != kEndedByClose) return kFailed;
        break;
      case kMdlTokClose:
        if (depth == 0) return kFailed;
        return FlushPending(out, &pending) ? kEndedByClose : kFailed;
      default:
        // Anything else, braces and the end of the value included, ends the expression.
        if (depth != 0) return kFailed;
        if (!FlushPending(out, &pending) || !out.Push(kMdlTermOp, kMdlOpEnd)) return kFailed;
        return kEndedByEnd;
    }
  }
}

}  // namespace

int MdlValidateCondition(const MdlCondition* expr) {
  if (!expr || !expr->terms) return 0;
  int pending = 0;
  for (uint32_t i = 0; i < expr->count; ++i) {
    const MdlCondTerm& t = expr->terms[i];
    if (t.kind == kMdlTermItem || t.kind == kMdlTermConst) {
      if (++pending > kMdlMaxPendingOperands) return 0;
    } else if (t.kind == kMdlTermOp) {
      if (t.operand == kMdlOpEnd) return pending == 1 && i + 1 == expr->count;
      // Every operator, '!' included, stands between two operands in the source (`a ! b`); a
      // leading '!' leaves it one short and is refused. The evaluator applies '!' to the top value
      // only, and what it leaves below the result goes with the evaluation's frame.
      if (pending < 2) return 0;
      --pending;
    } else {
      return 0;
    }
  }
  return 0;
}

void MdlFreeCondition(MdlCondition* expr) {
  if (!expr) return;
  free(expr->terms);
  expr->terms = nullptr;
  expr->count = 0;
}

int MdlCompileCondition(MdlParseContext& ctx, MdlCursor* c, MdlCondition* out) {
  *out = MdlCondition{};
  TermBuffer buf;
  GroupEnd end = CompileGroup(ctx, c, 0, buf);
  if (buf.noMemory) ctx.noMemory = true;
  MdlCondition expr{buf.count, buf.terms};
  if (end != kEndedByEnd || !MdlValidateCondition(&expr)) {
    free(buf.terms);
    return 0;
  }
  *out = expr;
  return 1;
}

int MdlCompileConditionText(DescriptionParseState* state, const MdlParseOptions* options,
                            const char* text, size_t len, MdlCondition* out) {
  size_t n = strnlen(text, len);
  if (!options) options = MdlGetSystemParseOptions();
  MdlLeadByteTable table;
  const uint8_t* lead = MdlFillLeadByteTable(options->isLeadByte, &table);
  MdlParseContext ctx{state, options, options->names ? options->names : MdlGetDatabaseNameResolver(), nullptr,
                      false, lead};
  MdlCursor c{text, n, 0, lead};
  return MdlCompileCondition(ctx, &c, out);
}

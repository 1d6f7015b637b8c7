// The postfix condition evaluator on the context's stack, and the values that item terms push.
#include "model/model_eval.h"

#include "core/context_services.h"
#include "model/model_computed.h"

namespace {

// The stack of one evaluation: entries from `base` up belong to it.
class EvalFrame {
 public:
  explicit EvalFrame(ContextWorkArea* work) : work_(work) {
    // A top outside the buffer can only come from a caller's unbalanced pushes: start over.
    if (work_->evalStackTop < 0 || work_->evalStackTop > SHORT(kMdlEvalStackEntries)) work_->evalStackTop = 0;
    base_ = work_->evalStackTop;
  }
  ~EvalFrame() { work_->evalStackTop = base_; }
  EvalFrame(const EvalFrame&) = delete;
  EvalFrame& operator=(const EvalFrame&) = delete;

  bool Push(DWORD value) {
    if (work_->evalStackTop >= SHORT(kMdlEvalStackEntries)) return false;
    work_->evalStack[work_->evalStackTop++] = value;
    return true;
  }
  DWORD Pop() {
    if (work_->evalStackTop <= base_) return 0;
    return work_->evalStack[--work_->evalStackTop];
  }

 private:
  ContextWorkArea* work_;
  SHORT base_ = 0;
};

ContextWorkArea* StackOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && work->evalStack != nullptr ? work : nullptr;
}

enum Operator : WORD {
  kOpEqual = 1, kOpNotEqual, kOpAnd, kOpOr, kOpNot, kOpGreater, kOpLess, kOpGreaterEqual, kOpLessEqual,
};

DWORD ApplyBinary(WORD op, DWORD left, DWORD right) {
  switch (op) {
    case kOpEqual: return left == right;
    case kOpNotEqual: return left != right;
    case kOpAnd: return left != 0 && right != 0;
    case kOpOr: return left != 0 || right != 0;
    case kOpGreater: return left > right;
    case kOpLess: return left < right;
    case kOpGreaterEqual: return left >= right;
    case kOpLessEqual: return left <= right;
    default: return 0;
  }
}

// Who computes the condition items that no setting stores. Ids outside every row are settings.
ULONG_PTR JudgeHookItem(DriverContext* context, DWORD settingId) { return MdlCalcJudgeHookCore(context, settingId); }

struct ConditionItemSource {
  DWORD first, last;
  ULONG_PTR (*value)(DriverContext* context, DWORD settingId);
};
constexpr ConditionItemSource kConditionItemSources[] = {
    {723, 914, MdlCalcVirtualItem},
    {1260, 1419, CfgEvalModuleConditionItem},
    {1420, 1451, JudgeHookItem},
};

bool IsTextType(DWORD type) {
  switch (type) {
    case 7: case 8: case 10: case 11: case 13: case 14: case 15: return true;
    default: return false;
  }
}

// Characters of a text setting before its terminator; 0 when the buffer cannot be had.
DWORD TextLength(DriverContext* context, const ContextSettingItem* item) {
  const DWORD chars = CfgTypeWordSize(item->typeWord);
  if (chars == 0) return 0;
  auto* buffer = static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(chars) * sizeof(WCHAR)));
  if (buffer == nullptr) return 0;
  CfgGetSettingText(context, item, buffer, chars);
  DWORD n = 0;
  while (n < chars && buffer[n] != 0) ++n;
  CfgFreeIfSet(buffer);
  return n;
}

}  // namespace

// --- Stack ---------------------------------------------------------------------------------------

LONG MdlAllocEvalStack(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return -1;
  if (work->evalStack == nullptr) {
    work->evalStack = static_cast<DWORD*>(CfgAllocZeroed(kMdlEvalStackEntries * sizeof(DWORD)));
  }
  work->evalStackTop = 0;
  return work->evalStack != nullptr ? 0 : -1;
}

void MdlFreeEvalStack(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  CfgFreeIfSet(work->evalStack);
  work->evalStack = nullptr;
  work->evalStackTop = 0;
}

DWORD MdlPushEvalStack(DriverContext* context, DWORD value) {
  ContextWorkArea* work = StackOf(context);
  if (work == nullptr || work->evalStackTop < 0 || work->evalStackTop >= SHORT(kMdlEvalStackEntries)) return 0;
  work->evalStack[work->evalStackTop++] = value;
  return 1;
}

DWORD MdlPopEvalStack(DriverContext* context) {
  ContextWorkArea* work = StackOf(context);
  if (work == nullptr || work->evalStackTop <= 0 || work->evalStackTop > SHORT(kMdlEvalStackEntries)) return 0;
  return work->evalStack[--work->evalStackTop];
}

// --- Conditions ----------------------------------------------------------------------------------

DWORD MdlGetConditionItemValue(DriverContext* context, DWORD settingId, DWORD* known) {
  if (known != nullptr) *known = 0;
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr) return 0;
  if (known != nullptr) *known = 1;
  const DWORD id = DWORD(item->id);
  for (const ConditionItemSource& source : kConditionItemSources) {
    if (id >= source.first && id <= source.last) return DWORD(source.value(context, id));
  }
  if (IsTextType(CfgTypeWordValueType(item->typeWord))) return TextLength(context, item);
  return DWORD(CfgGetOptionValue(context, settingId));
}

DWORD MdlCalcJudgeHookCore(DriverContext* context, DWORD settingId) {
  if (settingId != 1420) return 0;
  return (CfgGetSettingValue(context, kSetFrontFunc) & 0x100) != 0 && CfgGetSettingValue(context, 243) == 0 &&
         (CfgGetSettingValue(context, kSetSammelo) & 1) == 0 && (CfgGetSettingValue(context, 601) & 0xFF) != 0 &&
         (CfgGetSettingValue(context, 705) & 0xFF) != 0;
}

DWORD MdlEvalCondition(const void* expr, DriverContext* context) {
  if (expr == nullptr) return 0;
  ContextWorkArea* work = StackOf(context);
  if (work == nullptr) return 0;
  EvalFrame frame(work);
  bool cached = false;
  WORD cachedId = 0;
  DWORD cachedValue = 0;
  const auto* at = static_cast<const unsigned char*>(expr);
  // A stored condition always ends with its end term; the bound only guards against one that
  // does not.
  for (uint32_t i = 0; i < kMdlMaxConditionTerms; ++i, at += sizeof(MdlCondTerm)) {
    const MdlCondTerm term = MdlReadRecord<MdlCondTerm>(at);
    if (term.kind == kMdlTermItem) {
      if (!cached || cachedId != term.operand) {
        DWORD known = 0;
        cachedValue = MdlGetConditionItemValue(context, term.operand, &known);
        if (!known) return 0;
        cached = true;
        cachedId = term.operand;
      }
      if (!frame.Push(cachedValue)) return 0;
    } else if (term.kind == kMdlTermConst) {
      if (!frame.Push(term.operand)) return 0;
    } else if (term.kind == kMdlTermOp) {
      if (term.operand == kMdlOpEnd) return frame.Pop();
      if (term.operand == kOpNot) {
        if (!frame.Push(frame.Pop() == 0)) return 0;
      } else if (term.operand >= kOpEqual && term.operand <= kOpLessEqual) {
        const DWORD right = frame.Pop();
        const DWORD left = frame.Pop();
        if (!frame.Push(ApplyBinary(term.operand, left, right))) return 0;
      }
    }
  }
  return 0;
}

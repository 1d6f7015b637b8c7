// The postfix condition evaluator on the context's stack, and the values that item terms push.
#include "model/model_eval.h"

#include "core/context_services.h"
#include "db/setting_ids.h"
#include "model/model_services.h"

namespace {

// The stack of one evaluation: entries from `base` up belong to it.
class EvalFrame {
 public:
  // Holds a reference to the context's own top, so each push and pop here moves the shared stack
  // directly.
  explicit EvalFrame(const EvalStackSlots& stack) : entries_(*stack.entries), top_(*stack.top) {
    // A top outside the buffer can only come from a caller's unbalanced pushes: start over.
    if (top_ < 0 || top_ > SHORT(kMdlEvalStackEntries)) top_ = 0;
    // An evaluation begun while entries are already on the stack works above them: with top at 3,
    // its first push goes to index 3.
    base_ = top_;
  }
  // Puts the top back on every way out of MdlEvalCondition, including the early returns that leave
  // operands behind.
  ~EvalFrame() { top_ = base_; }
  EvalFrame(const EvalFrame&) = delete;
  EvalFrame& operator=(const EvalFrame&) = delete;

  bool Push(DWORD value) {
    if (top_ >= SHORT(kMdlEvalStackEntries)) return false;
    entries_[top_++] = value;
    return true;
  }
  // An empty frame yields 0 instead of reaching below `base_`, so a condition short of operands
  // cannot consume entries pushed before it.
  DWORD Pop() {
    if (top_ <= base_) return 0;
    return entries_[--top_];
  }

 private:
  DWORD* entries_;
  SHORT& top_;
  SHORT base_ = 0;
};

// The context's stack once allocated; null members before.
EvalStackSlots StackOf(DriverContext* context) {
  // `entries` points to the context's buffer pointer, so either level can be null. Both cases
  // become one, and callers need to test only `entries`.
  EvalStackSlots stack = CfgGetEvalStackSlots(context);
  return stack.entries != nullptr && *stack.entries != nullptr ? stack : EvalStackSlots{nullptr, nullptr};
}

// These are the operand values of stored operator terms. MdlEvalCondition accepts them as one
// range from kOpEqual to kOpLessEqual, so they must stay contiguous.
enum Operator : WORD {
  kOpEqual = 1, kOpNotEqual, kOpAnd, kOpOr, kOpNot, kOpGreater, kOpLess, kOpGreaterEqual, kOpLessEqual,
};

// Operands are compared unsigned: 0xFFFFFFFF is greater than 1, not less. Every result is 0 or 1.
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
// Both bounds are inclusive and the first matching row wins, so rows must not overlap.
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
  // The bound stops the scan at the buffer's end: with no terminator among `chars` characters, the
  // length is `chars`.
  DWORD n = 0;
  while (n < chars && buffer[n] != 0) ++n;
  CfgFreeIfSet(buffer);
  return n;
}

}  // namespace

// --- Stack ---------------------------------------------------------------------------------------

LONG MdlAllocEvalStack(DriverContext* context) {
  const EvalStackSlots stack = CfgGetEvalStackSlots(context);
  if (stack.entries == nullptr) return -1;
  // A repeated call keeps the buffer and only resets the top, which would discard the operands of
  // an evaluation in progress.
  if (*stack.entries == nullptr) {
    *stack.entries = static_cast<DWORD*>(CfgAllocZeroed(kMdlEvalStackEntries * sizeof(DWORD)));
  }
  *stack.top = 0;
  return *stack.entries != nullptr ? 0 : -1;
}

void MdlFreeEvalStack(DriverContext* context) {
  const EvalStackSlots stack = CfgGetEvalStackSlots(context);
  if (stack.entries == nullptr) return;
  // Clearing the pointer after the free makes later evaluations return 0 until the stack is
  // allocated again.
  CfgFreeIfSet(*stack.entries);
  *stack.entries = nullptr;
  *stack.top = 0;
}

DWORD MdlPushEvalStack(DriverContext* context, DWORD value) {
  const EvalStackSlots stack = StackOf(context);
  if (stack.entries == nullptr || *stack.top < 0 || *stack.top >= SHORT(kMdlEvalStackEntries)) return 0;
  (*stack.entries)[(*stack.top)++] = value;
  return 1;
}

// Returns 0 for an empty or missing stack as well as for a stored 0; the caller cannot tell them
// apart.
DWORD MdlPopEvalStack(DriverContext* context) {
  const EvalStackSlots stack = StackOf(context);
  if (stack.entries == nullptr || *stack.top <= 0 || *stack.top > SHORT(kMdlEvalStackEntries)) return 0;
  return (*stack.entries)[--(*stack.top)];
}

// --- Conditions ----------------------------------------------------------------------------------

DWORD MdlGetConditionItemValue(DriverContext* context, DWORD settingId, DWORD* known) {
  if (known != nullptr) *known = 0;
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  // Computed ids need an entry among the context's settings too; without one they are unknown and
  // no source is asked.
  if (item == nullptr) return 0;
  if (known != nullptr) *known = 1;
  const DWORD id = DWORD(item->id);
  for (const ConditionItemSource& source : kConditionItemSources) {
    if (id >= source.first && id <= source.last) return DWORD(source.value(context, id));
  }
  // A text setting enters conditions as its length, so comparing it with 0 tests whether it is
  // empty.
  if (IsTextType(CfgTypeWordValueType(item->typeWord))) return TextLength(context, item);
  return DWORD(CfgGetOptionValue(context, settingId));
}

DWORD MdlCalcJudgeHookCore(DriverContext* context, DWORD settingId) {
  // The other ids of the 1420-1451 row read 0.
  if (settingId != 1420) return 0;
  // All five tests must hold. The masks matter: a kSetPreviewPrint value of 0x100 counts as zero
  // because only its low byte is read.
  return (CfgGetSettingValue(context, kSetFrontFunc) & 0x100) != 0 && CfgGetSettingValue(context, kSetAPIUseFlag) == 0 &&
         (CfgGetSettingValue(context, kSetSammelo) & 1) == 0 && (CfgGetSettingValue(context, kSetPreviewPrint) & 0xFF) != 0 &&
         (CfgGetSettingValue(context, kSetQvInstalled) & 0xFF) != 0;
}

// Terms run left to right. For item (value 3), constant 2, kOpGreater, end: 3 and 2 are pushed, 3
// > 2 replaces them with 1, and the end term returns 1. A failure also returns 0, the same as a
// false condition.
DWORD MdlEvalCondition(const void* expr, DriverContext* context) {
  if (expr == nullptr) return 0;
  const EvalStackSlots stack = StackOf(context);
  if (stack.entries == nullptr) return 0;
  EvalFrame frame(stack);
  // Remembers the last item read, so a condition testing one item against several constants in a
  // row looks it up once. The flag is needed because 0 could be a real operand.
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
        // An unknown item makes the whole condition 0 at once, even where a later kOpNot would
        // have inverted it.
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
        // The right operand was pushed last, so it comes off first; swapping these two pops would
        // reverse the ordering comparisons.
        const DWORD right = frame.Pop();
        const DWORD left = frame.Pop();
        if (!frame.Push(ApplyBinary(term.operand, left, right))) return 0;
      }
    }
  }
  return 0;
}

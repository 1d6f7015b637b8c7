// Questions the job asks of the model description. Kept apart from the device record, whose
// command-buffer types share names with the description's own.
#include "model/model_eval.h"
#include "model/model_query.h"
#include "print_job.h"

namespace {
constexpr DWORD kItemHookPrint = 1420;
}

int GrIsItemAvailable(DriverContext* context, DWORD item, DWORD value) {
  if (context == nullptr) return 0;
  if (!MdlIsItemDefined(context, 0, item)) return 0;
  const DescriptionItemNode* node = MdlFindItemNode(item, context);
  if (node == nullptr) return 0;
  return MdlIsValueDisabled(node, value, context) ? 0 : 1;
}

DWORD GrJudgeHookPrint(DriverContext* context) {
  return context != nullptr ? MdlCalcJudgeHookCore(context, kItemHookPrint) : 0;
}

// Value texts, illustrations and value pictures of the property pages.
#include "sheets/kinds_text.h"

#include "base/resource_format.h"
#include "core/driver_context.h"
#include "model/model_blob.h"
#include "model/model_eval.h"
#include "model/model_parse.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/resource_libs.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"

namespace {

// The value code of an option entry when the item offers it now; 0 ends a walk, and a value the
// rules disable answers `kNotOffered`.
constexpr DWORD kNotOffered = 0xFFFFFFFF;
DWORD OfferedValue(DriverContext* context, const DescriptionItemNode* node, const void* entry) {
  const ValueRuleEntry* rules = nullptr;
  const DWORD value = ShtGetOptionEntryValue(node, entry, &rules);
  if (value == 0) return 0;
  if (rules != nullptr && MdlIsValueDisabled(node, value, context) != 0) return kNotOffered;
  return value;
}

}  // namespace

DWORD ShtShowValueText(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || control == nullptr || control->window == nullptr) return 0;
  if (ShtGetControlSettingItem(context, control) == nullptr) return 0;
  const DescriptionItemNode* node = ShtGetControlNode(context, control);
  if (node == nullptr || MdlNextPickOption(node, nullptr) == nullptr) return 0;
  const LONG current = LONG(ShtGetControlSettingValue(context, control));
  WCHAR text[kScratchTextChars];
  DWORD shown = 0;
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const DWORD value = OfferedValue(context, node, entry);
    if (value == 0) break;
    if (value == kNotOffered) continue;
    StoLoadResourceString(context, value, work->scratch, kScratchTextChars, FALSE);
    if (work->scratch[0] == 0) continue;
    // The string comes from the language library: only its first number conversion is filled.
    if (BaseFormatResourceString(work->scratch, kUiInsertNumbers, nullptr, &current, 1, text, kScratchTextChars) == 0)
      continue;
    SetWindowTextW(control->window, text);
    shown = 1;
  }
  return shown;
}

DWORD ShtShowIllustrationValue(DriverContext* /*context*/, PageRecord* /*page*/, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  InvalidateRect(control->window, nullptr, FALSE);
  return 1;
}

DWORD ShtShowPictureValue(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  const DescriptionItemNode* node = ShtGetControlNode(context, control);
  if (node == nullptr || MdlNextPickOption(node, nullptr) == nullptr) return 0;
  const bool pickOne = (MdlReadRecord<DescriptionItemNode>(node).type & 0xFF) == kMdlTypePickOne;
  const bool currentOnly = pickOne && control->partner == 0;
  DWORD current = 0;
  if (currentOnly) {
    if (ShtGetControlSettingItem(context, control) == nullptr) return 0;
    current = DWORD(ShtGetControlSettingValue(context, control));
  }
  DWORD drawn = 0;
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const DWORD value = OfferedValue(context, node, entry);
    if (value == 0) break;
    if (value == kNotOffered || (currentOnly && value != current)) continue;
    ShtDrawIconToWindow(context, control->window, value);
    drawn = 1;
    // Only the single-value form stops at its one icon: a partnered picture shows every offered
    // value, PickOne or not.
    if (currentOnly) break;
  }
  return drawn;
}

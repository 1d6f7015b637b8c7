// Validation's questions answered by the context's model description: the node that applies now,
// its value list or Numeric record, its default and its rule.
#include "core/context_services.h"
#include "model/model_blob.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/model_services.h"

namespace {

// Copies the node into the caller's record. On false `out` is left unwritten, so callers must test
// the result before reading a field.
bool ReadNode(DriverContext* context, DWORD settingId, DescriptionItemNode* out) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  if (node == nullptr) return false;
  *out = MdlReadRecord<DescriptionItemNode>(node);
  return true;
}

bool IsListForm(uint16_t type) {
  switch (MdlValueFormOfType(type)) {
    case kMdlFormList: case kMdlFormPage: case kMdlFormSlot: case kMdlFormFont: return true;
    default: return false;
  }
}

// 0 doubles as "no node": the public field validators take a zero type word to mean that the
// description lacks the setting.
DWORD TypeWord(DriverContext* context, DWORD settingId) {
  DescriptionItemNode n;
  return ReadNode(context, settingId, &n) ? n.type : 0;
}

BOOL HasValueList(DriverContext* context, DWORD settingId) {
  DescriptionItemNode n;
  return ReadNode(context, settingId, &n) && IsListForm(n.type) && MdlAddress(n.values) != nullptr;
}

// A missing node, a Numeric node and an empty list all answer FALSE.
BOOL IsInValueList(DriverContext* context, DWORD settingId, DWORD code) {
  DescriptionItemNode n;
  if (!ReadNode(context, settingId, &n) || !IsListForm(n.type)) return FALSE;
  // Only the low 16 bits of the asked code count: 0x10005 is looked up as 5.
  for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry))
    if (MdlGetValueCode(entry) == (code & 0xFFFF)) return TRUE;
  return FALSE;
}

// The outputs are written only on TRUE, both together.
BOOL NumericRange(DriverContext* context, DWORD settingId, LONG* minimum, LONG* maximum) {
  DescriptionItemNode n;
  if (!ReadNode(context, settingId, &n) || MdlValueFormOfType(n.type) != kMdlFormNumeric) return FALSE;
  const unsigned char* record = MdlAddress(n.values);
  if (record == nullptr) return FALSE;
  const auto r = MdlReadRecord<NumericValueRecord>(record);
  *minimum = r.minimum;
  *maximum = r.maximum;
  return TRUE;
}

LONG DefaultValue(DriverContext* context, DWORD settingId) { return MdlGetItemDefault(settingId, context); }

// The rule check gets the node itself, not a copy. A setting without a node counts as not
// disabled.
BOOL IsDisabled(DriverContext* context, DWORD settingId, DWORD code) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  return node != nullptr && MdlIsValueDisabled(node, code, context) != 0;
}

BOOL IsRestricted(DriverContext* context, DWORD settingId, DWORD code) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  return node != nullptr && MdlIsValueRestricted(node, code, context) != 0;
}

}  // namespace

// Entries are matched by position. IsInValueList, IsDisabled and IsRestricted share one signature,
// so swapping them would still compile and give wrong answers.
const ModelQuery kDescriptionQuery = {TypeWord,   HasValueList, IsInValueList, NumericRange,
                                      DefaultValue, IsDisabled,   IsRestricted,  CfgIsSortTypeAvailable};

// Model rules in the printer interface: hidden, grey and locked controls, the inputs that make a
// control worth a second look, alert answers, the Transact runner with its command hook, paper
// dimensions and the environment tests.
#include "sheets/ui_rules.h"

#include <algorithm>
#include <array>

#include "core/derived_paper.h"
#include "core/extension_modules.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_parse.h"
#include "model/model_query.h"
#include "model/paper_geometry.h"
#include "printer/job_code.h"

namespace {

template <typename Record>
const Record* RecordAt(uint64_t field) {
  return reinterpret_cast<const Record*>(MdlAddress(field));
}

// The value kind of a node: the low byte of its type word (the page, slot and font lists are
// PickOne lists).
DWORD ValueKind(const DescriptionItemNode* node) {
  return node != nullptr ? MdlReadRecord<DescriptionItemNode>(node).type & 0xFFu : 0;
}

bool IsPickList(const DescriptionItemNode* node) {
  const DWORD kind = ValueKind(node);
  return kind == kMdlTypePickOne || kind == kMdlTypePickMany;
}

// The EMF-spool check box: the spooler, not the model, decides whether it may be offered.
constexpr DWORD kEmfSpoolCheckBox = 2478;
// Check boxes that a companion carries out, and the setting that says the companion is there: the
// notices (when printed, on errors) come from the print-notification companion, which sets its bit
// when it can give them, and the preview before printing from the preview companion, whose
// installation the driver records. Without the companion nothing would act on the tick, so the box
// is greyed.
struct CompanionCheckBox {
  DWORD controlId;
  DWORD supportSetting;
};
constexpr CompanionCheckBox kCompanionCheckBoxes[] = {
    {21740, 562},  // WXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT, xdmSupportFunc2SelectJobComplete
    {21741, 563},  // WXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR, xdmSupportFunc2SelectJobErr
    {21744, kSetQvInstalled},  // WXD_IDC_UTILITY_CHOICE_PREVIEW, the preview companion installed
};

// The network key edit: the key is kept only in the job-code store, never in the DEVMODE or the
// job; without a store a typed key would be lost, so the edit is greyed.
constexpr DWORD kNetworkKeyEdit = 2988;

bool CompanionMissing(DriverContext* context, DWORD controlId) {
  for (const CompanionCheckBox& box : kCompanionCheckBoxes)
    if (box.controlId == controlId) return CfgGetSettingValue(context, box.supportSetting) == 0;
  return controlId == kNetworkKeyEdit && PrnCanOpenJobCodeStore(context) == 0;
}

// The colour controls on a black-and-white machine (setting 234 `xdmMachineTypeColor` is 0): the
// machine cannot print what they choose, so the sheet greys them. Only the sheet does: the
// programming interfaces keep answering and accepting these settings, as callers that set a job's
// colour items rely on, and the job header already names the grey render mode on such a machine.
constexpr DWORD kColourSettings[] = {
    15,                                          // dmColor
    140, 141, 142, 143,                          // saturation, colour balance red, green, blue
    144, 145,                                    // cyan and magenta planes
    163,                                         // colour revision
    976, 977, 978, 979, 980, 981, 982, 983, 984, 985, 986, 987,  // the per-object saturation and balance
    1043, 1059, 1075,                            // the per-object colour revision
};

// Choices of a setting that is not a colour setting but that print in colour: the print mode's
// two-colour button.
constexpr DWORD kColourChoices[] = {2883};

bool ColourOnMonoMachine(DriverContext* context, const ControlRecord& control) {
  if (control.setting == nullptr) return false;
  const DWORD id = DWORD(control.setting->id);
  const bool colour = std::find(std::begin(kColourSettings), std::end(kColourSettings), id) != std::end(kColourSettings) ||
                      std::find(std::begin(kColourChoices), std::end(kColourChoices), control.controlId) !=
                          std::end(kColourChoices);
  return colour && CfgGetSettingValue(context, kSetMachineTypeColor) == 0;
}

// A condition of the whole item or, for a pick list, of the value its dialog item id stands for.
typedef DWORD (*ValueCondition)(const DescriptionItemNode* node, DWORD valueCode, DriverContext* context);
DWORD ItemOrValueHolds(ValueCondition holds, DriverContext* context, const DescriptionItemNode* node, DWORD itemId) {
  if (holds(node, 0, context) != 0) return 1;
  return IsPickList(node) && holds(node, itemId, context) != 0 ? 1 : 0;
}

// Whether the whole item's condition or the condition of any value entry of `rule` uses a changed
// setting; `which` picks the condition of a rule and of an entry.
enum class Which { kDisable, kRestrict };
uint64_t ConditionField(const ItemRule& rule, Which which) {
  return which == Which::kDisable ? rule.disable : rule.restrict_;
}
uint64_t ConditionField(const ValueRuleEntry& entry, Which which) {
  return which == Which::kDisable ? entry.disable : entry.restrict_;
}
DWORD RuleUsesChangedSetting(DriverContext* context, const ItemRule* rule, Which which) {
  const ItemRule r = MdlReadRecord<ItemRule>(rule);
  if (ShtConditionUsesChangedSetting(context, MdlAddress(ConditionField(r, which))) != 0) return 1;
  for (const ValueRuleEntry* entry = RecordAt<ValueRuleEntry>(r.valueRules); entry != nullptr;) {
    const ValueRuleEntry e = MdlReadRecord<ValueRuleEntry>(entry);
    if (ShtConditionUsesChangedSetting(context, MdlAddress(ConditionField(e, which))) != 0) return 1;
    entry = RecordAt<ValueRuleEntry>(e.next);
  }
  return 0;
}

DWORD HiddenBits(const ControlRecord& control) { return control.state & kControlStateHiddenMask; }
DWORD GreyBits(const ControlRecord& control) { return (control.state & kControlStateGreyMask) >> kControlStateGreyShift; }

}  // namespace

// --- Options and the controls' nodes -------------------------------------------------------------

const DescriptionItemNode* ShtGetControlNode(DriverContext* context, const ControlRecord* control) {
  if (control == nullptr) return nullptr;
  if (control->modelNode != nullptr) return static_cast<const DescriptionItemNode*>(control->modelNode);
  return MdlFindItemNodeBySymbol(control->nameNumber, context);
}

WORD ShtGetOptionEntryValue(const DescriptionItemNode* node, const void* entry, const ValueRuleEntry** valueRules) {
  if (valueRules != nullptr) *valueRules = nullptr;
  if (node == nullptr || entry == nullptr) return 0;
  WORD code = 0;
  switch (ValueKind(node)) {
    case kMdlTypePickOne:
    case kMdlTypePickMany: code = WORD(MdlReadRecord<ValueEntry>(entry).code); break;
    case kMdlTypeString: code = MdlReadRecord<StringValueRecord>(entry).defaultCode; break;
    default: return 0;
  }
  const ItemRule* rule = MdlGetNodeRule(node);
  if (code != 0 && rule != nullptr && valueRules != nullptr)
    *valueRules = RecordAt<ValueRuleEntry>(MdlReadRecord<ItemRule>(rule).valueRules);
  return code;
}

// --- Hidden and grey -----------------------------------------------------------------------------

DWORD ShtIsControlDisabledByRules(DriverContext* context, const DescriptionItemNode* node, DWORD itemId) {
  if (node == nullptr) return 0;
  if (itemId == kEmfSpoolCheckBox) return 1;
  return ItemOrValueHolds(&MdlIsValueDisabled, context, node, itemId);
}

DWORD ShtComputeControlGreyState(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr) return 0;
  // A module may force the state itself. The record begins with the page's 16-bit id, which is
  // what the modules read from the second field.
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(control), reinterpret_cast<ULONG_PTR>(page), 0};
  const bool answered = CfgSendModuleEvent(context, kEventControlState, args) != 0 || args[2] != 0;
  const DescriptionItemNode* node = ShtGetControlNode(context, control);
  if (answered) return GreyBits(*control);
  if (node == nullptr) {
    // A choice the model has no item for keeps its state, unless the machine cannot print it or
    // its companion is missing.
    if (!ColourOnMonoMachine(context, *control) && !CompanionMissing(context, control->controlId))
      return GreyBits(*control);
    control->state = WORD(control->state | (1 << kControlStateGreyShift));
    return 1;
  }
  const DWORD grey = ItemOrValueHolds(&MdlIsValueRestricted, context, node, control->controlId) != 0 ||
                             CompanionMissing(context, control->controlId) || ColourOnMonoMachine(context, *control)
                         ? 1
                         : 0;
  control->state = WORD((control->state & ~kControlStateGreyMask) | (grey << kControlStateGreyShift));
  return grey;
}

DWORD ShtConditionUsesChangedSetting(DriverContext* context, const void* condition) {
  if (condition == nullptr) return 0;
  const auto* at = static_cast<const unsigned char*>(condition);
  // A stored condition always ends with its end term; the bound only guards against one that
  // does not.
  for (uint32_t i = 0; i < kMdlMaxConditionTerms; ++i, at += sizeof(MdlCondTerm)) {
    const MdlCondTerm term = MdlReadRecord<MdlCondTerm>(at);
    if (term.kind == kMdlTermOp && term.operand == kMdlOpEnd) return 0;
    if (term.kind != kMdlTermItem) continue;
    const ContextSettingItem* item = CfgFindSettingItem(context, term.operand);
    if (item != nullptr && (item->stateBits & kStateChangeMask) == kStateChanged) return 1;
  }
  return 0;
}

DWORD ShtHasHiddenInputsChanged(DriverContext* context, const ControlRecord* control) {
  const DescriptionItemNode* node = ShtGetControlNode(context, control);
  const ItemRule* rule = MdlGetNodeRule(node);
  if (rule == nullptr) return 0;
  if (HiddenBits(*control) != ShtIsControlDisabledByRules(context, node, control->controlId)) return 1;
  return RuleUsesChangedSetting(context, rule, Which::kDisable);
}

DWORD ShtHasGreyInputsChanged(DriverContext* context, PageRecord* page, ControlRecord* control) {
  const ItemRule* rule = MdlGetNodeRule(ShtGetControlNode(context, control));
  if (rule == nullptr) return 0;
  const WORD state = control->state;
  const DWORD grey = ShtComputeControlGreyState(context, page, control);
  control->state = state;
  if (((state & kControlStateGreyMask) >> kControlStateGreyShift) != grey) return 1;
  return RuleUsesChangedSetting(context, rule, Which::kRestrict);
}

// --- Administrator's locks -----------------------------------------------------------------------

DWORD ShtEvalRuleLockCondition(const ItemRule* rule, DWORD value, DriverContext* context) {
  if (rule == nullptr) return 0;
  if (value == 0) return MdlEvalCondition(MdlAddress(MdlReadRecord<ItemRule>(rule).third), context);
  const ValueRuleEntry* entry = MdlFindValueRule(rule, value);
  if (entry == nullptr) return 0;
  return MdlEvalCondition(MdlAddress(MdlReadRecord<ValueRuleEntry>(entry).third), context);
}

DWORD ShtEvalNodeLockCondition(const DescriptionItemNode* node, DWORD value, DriverContext* context) {
  return ShtEvalRuleLockCondition(MdlGetNodeRule(node), value, context);
}

BOOL ShtIsControlLocked(DriverContext* context, const ControlRecord* control) {
  // The lock feature is always built in; a control takes part when it has a lock message.
  if (control == nullptr || control->lockMessageId == 0) return FALSE;
  if (const ItemRule* rule = MdlGetNodeRule(ShtGetControlNode(context, control))) {
    if (const ValueRuleEntry* entry = MdlFindValueRule(rule, control->controlId)) {
      const void* condition = MdlAddress(MdlReadRecord<ValueRuleEntry>(entry).third);
      if (condition != nullptr) return MdlEvalCondition(condition, context) != 0 ? TRUE : FALSE;
    }
    const void* condition = MdlAddress(MdlReadRecord<ItemRule>(rule).third);
    if (condition != nullptr) return MdlEvalCondition(condition, context) != 0 ? TRUE : FALSE;
  }
  return control->lockSettingId != 0 && CfgGetSettingValue(context, control->lockSettingId) != 0 ? TRUE : FALSE;
}

// --- Alerts and Transact lists -------------------------------------------------------------------


DWORD ShtApplyAlertAnswer(const DescriptionItemNode* /*node*/, const AlertEntry* entry, DWORD answer,
                         DriverContext* context) {
  if (entry == nullptr) return 0;
  const AlertActionEntry* branch = RecordAt<AlertActionEntry>(MdlReadRecord<AlertEntry>(entry).alertActions);
  while (branch != nullptr && MdlReadRecord<AlertActionEntry>(branch).symbol != answer)
    branch = RecordAt<AlertActionEntry>(MdlReadRecord<AlertActionEntry>(branch).next);
  if (branch == nullptr) return 0;
  const AlertActionEntry b = MdlReadRecord<AlertActionEntry>(branch);
  const DWORD result = MdlRunTransactList(RecordAt<TransactPair>(b.transacts), context);
  const PageRecord* page = CfgFindPageById(context, b.pageId);
  const HWND pageWindow = page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
  if (pageWindow != nullptr) {
    if (HWND control = GetDlgItem(pageWindow, b.controlId)) SetFocus(control);
  }
  return result & 0xFFFF;
}


void ShtInstallRuleHooks() { MdlSetBuiltInCommandHook(&ShtRunCommand); }

void ShtRemoveRuleHooks() { MdlSetBuiltInCommandHook(nullptr); }

// --- Paper -----------------------------------------------------------------------------------------

DWORD ShtGetPaperDimensions(DriverContext* context, LONG* out, DWORD paperCode, DWORD mode) {
  if (mode == 0) return MdlGetOutputCustomPaperDimensions(context, out, paperCode);
  const SettingsBlock* block = CfgGetSettingsBlock(context);
  const DEVMODEW* devmode = block != nullptr ? reinterpret_cast<const DEVMODEW*>(block->bytes) : nullptr;
  const bool ownSize = devmode != nullptr &&
                       ((devmode->dmFields & DM_PAPERSIZE) == 0 || devmode->dmPaperSize == kPaperCustom) &&
                       CfgGetSettingValue(context, kSetFuncSelectFreeShortOver) != 1;
  if (!ownSize) return MdlGetInputCustomPaperDimensions(context, out, paperCode);
  // The DEVMODE's own size is turned for landscape like the other two sources, so that the rules
  // compare one orientation whatever the source.
  if (out != nullptr) {
    const bool exchange = devmode->dmOrientation == DMORIENT_LANDSCAPE;
    out[0] = exchange ? devmode->dmPaperLength : devmode->dmPaperWidth;
    out[1] = exchange ? devmode->dmPaperWidth : devmode->dmPaperLength;
  }
  return 1;
}

// --- Environment -----------------------------------------------------------------------------------

namespace {

// GetPrinterW level 2 of the printer, freed on every path.
class PrinterInfo2 {
 public:
  explicit PrinterInfo2(HANDLE printer) : info_(static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2))) {}
  ~PrinterInfo2() { CfgFreeIfSet(info_); }
  PrinterInfo2(const PrinterInfo2&) = delete;
  PrinterInfo2& operator=(const PrinterInfo2&) = delete;
  const PRINTER_INFO_2W* get() const { return info_; }

 private:
  PRINTER_INFO_2W* info_;
};

// The extended version record; false when it cannot be read.
bool ReadVersion(OSVERSIONINFOEXW* version) {
  *version = {};
  version->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(version)) != FALSE;
}

bool IsWindows2000(const OSVERSIONINFOEXW& version) {
  return version.dwMajorVersion == 5 && version.dwMinorVersion == 0;
}

// The interface's build switches 1-8. Only the package-install refresh of presets (1) is built in.
constexpr std::array<BYTE, 8> kBuildSwitches = {1, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

BOOL ShtIsLocalPrinterInfo(const PRINTER_INFO_2W* info) {
  return info != nullptr && !CfgIsServerPrinterInfo(info) ? TRUE : FALSE;
}

BOOL ShtIsLocalPrinter(HANDLE printer) {
  const PrinterInfo2 info(printer);
  return ShtIsLocalPrinterInfo(info.get());
}

BOOL ShtHasStoredDevmode(HANDLE printer) {
  const PrinterInfo2 info(printer);
  return info.get() != nullptr && info.get()->pDevMode != nullptr ? TRUE : FALSE;
}

BOOL ShtIsWindows2000BeforeSp4() {
  OSVERSIONINFOEXW version;
  return ReadVersion(&version) && IsWindows2000(version) && version.wServicePackMajor < 4 ? TRUE : FALSE;
}

BOOL ShtIsWindows2000Sp4() {
  OSVERSIONINFOEXW version;
  return ReadVersion(&version) && IsWindows2000(version) && version.wServicePackMajor == 4 ? TRUE : FALSE;
}

DWORD ShtTestByteBit(BYTE byte, DWORD n) { return n < 8 ? (DWORD(byte) >> n) & 1u : 0; }

DWORD ShtIsBuildOptionEnabled(DWORD n) { return n >= 1 && n <= kBuildSwitches.size() ? kBuildSwitches[n - 1] : 0; }

DWORD ShtIsCommonTrayLabelMode() { return 0; }

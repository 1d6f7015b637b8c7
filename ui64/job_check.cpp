// The job check.
#include "job_check.h"

#include <algorithm>
#include <cstring>

#include "base/context.h"
#include "base/devmode_ui.h"
#include "core/context_services.h"
#include "entry_frame.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_merge.h"
#include "sheets/forms.h"

namespace {

constexpr DWORD kMergeJobCheckGiven = 0x8000008;  // the job check, with a DEVMODE given

}  // namespace

void UiCheckJobForm(const DEVQUERYPRINT_INFO* info, DEVMODEW* devmode, DriverContext* context) {
  if (info == nullptr || devmode == nullptr) return;
  ShtFormRecord record;
  const DWORD match = ShtMatchDevmodeForm(info->hPrinter, devmode, &record);
  const bool manualFeed = (devmode->dmFields & DM_DEFAULTSOURCE) &&
                          (devmode->dmDefaultSource == DMBIN_MANUAL || devmode->dmDefaultSource == DMBIN_ENVMANUAL);
  // What the test finds refuses nothing: the device decides at print time.
  if (match == kFormCustom || (match == kFormMatched && manualFeed)) ShtIsFormPrintable(&record, context);
}

BOOL UiDevQueryPrintEx(DEVQUERYPRINT_INFO* info) {
  if (info == nullptr) return FALSE;
  if (info->pDevMode == nullptr) return TRUE;
  UiEntryFrame frame(info->hPrinter, 1);
  if (frame.firstUse() != 1) return TRUE;
  // The spooler's own DEVMODE of the job: copied whole (its declared extent), zero-padded to at
  // least a public part, so that neither the merge nor the form lookup touches the job.
  // The copy comes from the driver's allocator: a failed allocation is a refused check, never an
  // exception in the spooler.
  const DEVMODEW* job = info->pDevMode;
  const SIZE_T extent = SIZE_T(job->dmSize) + job->dmDriverExtra;
  const SIZE_T bytes = std::max<SIZE_T>(extent, sizeof(DEVMODEW));
  auto* copy = static_cast<DEVMODEW*>(CfgAllocZeroed(bytes));
  if (copy == nullptr) return FALSE;
  std::memcpy(copy, job, extent);
  bool merged = false;
  if (CfgCheckDevmodeExtent(copy, bytes)) {
    DriverContext* context =
        BaseCreateContext(info->hPrinter, info->hPrinter, nullptr, kKindPropertySheets, frame.info2(), frame.info3());
    merged = context != nullptr && CfgMergeDevmode(context, copy, kMergeJobCheckGiven) != 0;
    if (context != nullptr) UiCheckJobForm(info, copy, context);
    CfgReleaseContext(context);
  }
  CfgFreeIfSet(copy);
  return merged ? TRUE : FALSE;
}

// The exports' frame.
#include "entry_frame.h"

#include "core/printer_services.h"
#include "core/system_services.h"
#include "install/client_queues.h"
#include "install/first_use.h"
#include "install/printer_init.h"

// Brackets one call on a printer handle: the constructor reads both records and settles the rename
// and first-use answers, and the destructor purges and then frees. The reads come first because
// the queue, rename and first-use checks are handed the records. In the two modes that ask about
// renaming, a renamed printer skips the check and counts as passed. The purge still takes info2_,
// so it precedes the frees.
UiEntryFrame::UiEntryFrame(HANDLE printer, DWORD firstUseMode, UiFirstUseCheck when) : printer_(printer) {
  lacksDsName_ = InstLacksDsSpoolerName(printer) != FALSE;  // FALSE before Vista
  info2_ = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
  info3_ = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer, 3));
  clientQueue_ = InstIsClientRenderingQueue(printer, info2_) != FALSE;
  const bool remembered = when == UiFirstUseCheck::kRememberedUnlessRenamed;
  if (when == UiFirstUseCheck::kUnlessRenamed || remembered)
    renamed_ = InstIsPrinterRenamed(printer, info2_) != FALSE;
  if (when == UiFirstUseCheck::kNever || renamed_) firstUse_ = 1;
  else if (remembered) firstUse_ = InstCheckFirstUseRemembered(printer, firstUseMode, info2_, info3_, &remembered_);
  else firstUse_ = InstCheckFirstUse(printer, firstUseMode, info2_, info3_);
}

UiEntryFrame::~UiEntryFrame() {
  if (lacksDsName_) InstPurgeClientQueueDataLocked(printer_, info2_);
  else if (clientQueue_) InstPurgeQueueJobCodeValues(printer_, info2_);
  CfgFreeIfSet(info2_);
  CfgFreeIfSet(info3_);
}

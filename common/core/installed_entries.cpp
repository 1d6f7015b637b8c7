// The entries the settings library installs for the core and the model, and the calls through them.
#include "core/installed_entries.h"

#include <atomic>
#include <cstring>

namespace {

// Forwards calls from core code to functions that a higher layer supplies in a table. One
// process-wide pointer names the current table, and each forwarding call fetches it once, tests
// its own entry and then calls it or gives a neutral answer. Because the test is made per entry, a
// table may be filled in part.
constexpr CoreEntries kNoEntries{};
// Starts at the empty record rather than at null, so readers can follow the pointer before
// anything is installed.
std::atomic<const CoreEntries*> g_entries{&kNoEntries};

}  // namespace

// Only the address is kept, not a copy. The release store pairs with the acquire load in
// CfgGetCoreEntries, so a thread that sees the new pointer also sees the fields written before the
// install.
void CfgInstallCoreEntries(const CoreEntries* entries) {
  g_entries.store(entries != nullptr ? entries : &kNoEntries, std::memory_order_release);
}

// Needs no null check, since null is never stored. Code that uses an entry straight from this
// record must test that entry itself.
const CoreEntries& CfgGetCoreEntries() { return *g_entries.load(std::memory_order_acquire); }

BOOL CfgIsUserSizePaperCode(DWORD code) {
  const CoreEntries& entries = CfgGetCoreEntries();
  return entries.isUserSizePaperCode != nullptr ? entries.isUserSizePaperCode(code) : FALSE;
}

DWORD CfgGetSlotOfCustomPaperCode(DWORD code, DriverContext* context) {
  const CoreEntries& entries = CfgGetCoreEntries();
  return entries.getSlotOfCustomPaperCode != nullptr ? entries.getSlotOfCustomPaperCode(code, context) : 0;
}

DWORD CfgLoadUserSizeByIndex(DriverContext* context, DWORD n) {
  const CoreEntries& entries = CfgGetCoreEntries();
  return entries.loadUserSizeByIndex != nullptr ? entries.loadUserSizeByIndex(context, n) : 0;
}

CustomSizeSlot* CfgGetCustomSizeSlot(DriverContext* context, DWORD n) {
  const CoreEntries& entries = CfgGetCoreEntries();
  return entries.getCustomSizeSlot != nullptr ? entries.getCustomSizeSlot(context, n) : nullptr;
}

void CfgReloadAllUserSizes(DriverContext* context) {
  const CoreEntries& entries = CfgGetCoreEntries();
  if (entries.reloadAllUserSizes != nullptr) entries.reloadAllUserSizes(context);
}

DWORD CfgCaptureCustomPaperToSlot(DriverContext* context, DWORD code, DWORD slot) {
  const CoreEntries& entries = CfgGetCoreEntries();
  // The fallback is the caller's own code, not 0, so the paper code passes through unchanged.
  return entries.captureCustomPaperToSlot != nullptr ? entries.captureCustomPaperToSlot(context, code, slot) : code;
}

void CfgGetUserSizeListName(DriverContext* context, DWORD code, WCHAR* slot, DWORD slotChars) {
  const CoreEntries& entries = CfgGetCoreEntries();
  if (entries.getUserSizeListName != nullptr) {
    entries.getUserSizeListName(context, code, slot, slotChars);
  } else if (slot != nullptr && slotChars > 0) {
    // Clears the whole slot, not just its first character: 16 characters zero 32 bytes.
    std::memset(slot, 0, SIZE_T(slotChars) * sizeof(WCHAR));
  }
}

DWORD CfgLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity, BOOL decorate) {
  const CoreEntries& entries = CfgGetCoreEntries();
  if (entries.loadResourceString != nullptr) return entries.loadResourceString(context, id, buffer, capacity, decorate);
  // A zero capacity leaves no room even for the terminator, so the buffer is then untouched.
  if (buffer != nullptr && capacity > 0) buffer[0] = 0;
  return 0;
}

DWORD CfgHasSortTypeValues(DriverContext* context) {
  const CoreEntries& entries = CfgGetCoreEntries();
  return entries.hasSortTypeValues != nullptr ? entries.hasSortTypeValues(context) : 0;
}

void CfgBuildServerQueueName(HANDLE printer, WCHAR* name, DWORD size) {
  const CoreEntries& entries = CfgGetCoreEntries();
  if (entries.buildServerQueueName != nullptr) entries.buildServerQueueName(printer, name, size);
}

const CustomSizeSlot* CfgGetUserSizeSlot(DWORD code, DriverContext* context, bool alt) {
  const CoreEntries& entries = CfgGetCoreEntries();
  return entries.getUserSizeSlot != nullptr ? entries.getUserSizeSlot(code, context, alt) : nullptr;
}

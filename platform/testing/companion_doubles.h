// Test support: the control records of our test doubles of the companion libraries, shared by the
// doubles (built as modules from common/tests/fakes/) and the tests that script them. A test loads
// the installed double itself (which also keeps its state alive between the driver's loads), asks
// its control export for the record, scripts it and reads back the calls it received.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "companion_doubles.h is test support for tests and benchmarks; driver code must not include it"
#endif

#include <windows.h>

#include <cstring>
#include <string_view>

namespace winplat_testing {

// --- Job-code store double ("ZORJC64.DLL") -------------------------------------------------------

// Entries of the store's tables, as recorded in FakeJobCodeCall::entry.
enum FakeJobCodeEntry : DWORD {
  kFakeJcGetInterface = 1,
  kFakeJcDisposeInterface,
  kFakeJcOpen,
  kFakeJcClose,
  kFakeJcGetItem,
  kFakeJcSetItem,
  kFakeJcSetMode,
  kFakeJcGetProperty,
  kFakeJcItemAttributes,
  kFakeJcForgetItem,  // item: the item forgotten
  kFakeJcMessage,     // item: the message code; dataType: primary language id; size: the record's size field
};

struct FakeJobCodeCall {
  DWORD entry;
  DWORD item;      // item, property id or interface version
  DWORD dataType;  // data type; set mode: the bits to set
  DWORD size;      // buffer or data size (0 with a null buffer); set mode: the bits to clear
};

// One stored value of a queue. Attribute bit 0 tells that the item can be read.
struct FakeJobCodeValue {
  WCHAR queue[64];
  DWORD item;
  DWORD dataType;
  DWORD size;
  DWORD attributes;
  BYTE bytes[512];
};

constexpr DWORD kFakeJobCodeCalls = 256;
constexpr DWORD kFakeJobCodeValues = 48;

struct FakeJobCodeControl {
  // Script (0: behave normally).
  DWORD refuseStoreStatus;  // JCGetInterface(517) answers it
  DWORD openStatus;         // open answers it
  DWORD sizeStatus;         // a size query (null buffer) answers it, with the needed size
  DWORD readStatus;         // a read into a buffer answers it, copying nothing
  DWORD property9;          // value of property 9 (bit 0x100: the store keeps items 9 and 10 itself)
  DWORD forgetStatus;       // forget item answers it (after forgetting nothing)
  DWORD messageStatus;      // a message answers it
  // State and record.
  DWORD liveInterfaces;  // interfaces handed out and not disposed
  DWORD openStores;      // stores opened and not closed
  DWORD modeBits;
  WORD lastMessageSubLangId;  // sublanguage id of the last message's record
  DWORD callCount;  // calls beyond kFakeJobCodeCalls are counted, not recorded
  FakeJobCodeCall calls[kFakeJobCodeCalls];
  FakeJobCodeValue values[kFakeJobCodeValues];
};
// Export of the double: its control record.
typedef FakeJobCodeControl*(WINAPI* FakeJobCodeControlProc)();
#define FAKE_JOBCODE_CONTROL_EXPORT "FakeJcControl"

// The stored value of `item` for `queue`, or null.
inline FakeJobCodeValue* FakeJcFind(FakeJobCodeControl* control, const WCHAR* queue, DWORD item) {
  for (FakeJobCodeValue& v : control->values)
    if (v.item == item && v.size != 0 && std::u16string_view(v.queue) == std::u16string_view(queue)) return &v;
  return nullptr;
}
// Stores a value (attribute word 1) as the store would after a set item; false when full.
inline bool FakeJcPut(FakeJobCodeControl* control, const WCHAR* queue, DWORD item, DWORD dataType, const void* data,
                      DWORD size) {
  FakeJobCodeValue* slot = FakeJcFind(control, queue, item);
  for (DWORD i = 0; slot == nullptr && i < kFakeJobCodeValues; ++i)
    if (control->values[i].size == 0) slot = &control->values[i];
  if (slot == nullptr || size == 0 || size > sizeof(slot->bytes)) return false;
  std::u16string_view name(queue);
  if (name.size() >= 64) return false;
  std::memset(slot, 0, sizeof(*slot));
  std::memcpy(slot->queue, name.data(), name.size() * sizeof(WCHAR));
  slot->item = item;
  slot->dataType = dataType;
  slot->size = size;
  slot->attributes = 1;
  std::memcpy(slot->bytes, data, size);
  return true;
}
inline bool FakeJcPutText(FakeJobCodeControl* control, const WCHAR* queue, DWORD item, std::u16string_view text) {
  WCHAR buffer[256] = {};
  if (text.size() >= 256) return false;
  std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
  return FakeJcPut(control, queue, item, 1, buffer, DWORD((text.size() + 1) * sizeof(WCHAR)));
}
// Number of recorded calls of `entry` (for `item` when it is not ~0).
inline DWORD FakeJcCount(const FakeJobCodeControl* control, DWORD entry, DWORD item = ~DWORD(0)) {
  DWORD n = 0;
  for (DWORD i = 0; i < control->callCount && i < kFakeJobCodeCalls; ++i)
    if (control->calls[i].entry == entry && (item == ~DWORD(0) || control->calls[i].item == item)) ++n;
  return n;
}

// The cipher of interface 642 is a toy of ours, reversible so that tests can read its output:
// mode 1 writes bytes as upper-case hex (0x81 reads it back); modes 2 and 4 mix the bytes with a
// key stream, mode 2's seeded from property 256 (0x82 and 0x84 undo them).
constexpr DWORD kFakeCipherInverse = 0x80;

// --- Tint-block UI plug-in double (ours) ---------------------------------------------------------

// The start record as the double received it (40 bytes; the queue name pointer's text copied).
struct FakeTintBlockStart {
  DWORD size;
  DWORD mayWrite;
  DWORD colorMachine;
  DWORD authenticationMode;
  WORD modelValues[3];
  WORD seventeen;
  WORD one;
  WCHAR queueName[64];
};

struct FakeTintBlockControl {
  // Script (0: behave normally).
  DWORD getInterfaceStatus;  // TBUIGetInterface answers it, handing out nothing
  DWORD noSession;           // start session hands out no session
  DWORD startStatus;         // start answers it, making no page
  DWORD endSessionStatus;    // end session answers it
  // State and record.
  DWORD getInterfaceCalls, disposeCalls, startSessionCalls, endSessionCalls, startCalls;
  DWORD lastVersion;     // the version TBUIGetInterface was asked for
  LONG liveInterfaces;   // handed out and not disposed
  LONG liveSessions;     // started and not ended
  FakeTintBlockStart start;  // the last start record
};
typedef FakeTintBlockControl*(WINAPI* FakeTintBlockControlProc)();
#define FAKE_TINT_BLOCK_CONTROL_EXPORT "FakeTbControl"
// The caption of the page the double's start call makes.
inline constexpr char16_t kFakeTintBlockPageTitle[] = u"Tint block (test plug-in)";

// --- Print-notification double ("QZPNInf.dll") ----------------------------------------------------

struct FakePrintNotificationControl {
  DWORD capability;      // the capability word handed out
  DWORD value;           // the value word handed out
  LONG capabilityStatus;  // answer of the capability export (0 success)
  LONG valueStatus;       // answer of the value export
  DWORD capabilityCalls;
  DWORD valueCalls;
  char lastQueue[264];  // queue name of the last capability call
};
typedef FakePrintNotificationControl*(WINAPI* FakePrintNotificationControlProc)();
#define FAKE_PRINT_NOTIFICATION_CONTROL_EXPORT "FakePnControl"

}  // namespace winplat_testing

// Our test double of the job-code store: items per queue in memory, scripted failures, a record of
// every call, and a toy cipher for interface 642. Built without JCDisposeInterface when
// FAKE_JC_NO_DISPOSE is defined.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "companion_doubles.h"
#include "winplat/export.h"

using namespace winplat_testing;

namespace {

// Hands out one of two fixed function tables through JCGetInterface: version 517 for the item
// store and 642 for the cipher. A store handle is a small heap block holding nothing but its queue
// name; items, scripted statuses and counters live in the single g_control, so handles opened on
// the same queue name look up the same items. The store entries record a call before checking its
// arguments, so refused calls are recorded too, while the cipher entries leave no record. Open and
// Close move openStores up and down, as JCGetInterface and JCDisposeInterface do for
// liveInterfaces, so an unbalanced caller leaves a non-zero count.
constexpr DWORD kNotHandled = 0x20000001;
constexpr DWORD kNoValue = 13;
constexpr DWORD kTooSmall = ERROR_INSUFFICIENT_BUFFER;
constexpr DWORD kBadArgument = ERROR_INVALID_PARAMETER;

FakeJobCodeControl g_control;

void Record(DWORD entry, DWORD item, DWORD dataType, DWORD size) {
  // The count below keeps rising once the array is full, so callCount can exceed the number of
  // stored calls; code that walks the array must stop at kFakeJobCodeCalls.
  if (g_control.callCount < kFakeJobCodeCalls) g_control.calls[g_control.callCount] = {entry, item, dataType, size};
  ++g_control.callCount;
}

struct Store {
  WCHAR queue[64];
};

const WCHAR* QueueOf(void* store) { return static_cast<Store*>(store)->queue; }

DWORD WINAPI Open(const WCHAR* queue, void** store) {
  Record(kFakeJcOpen, 0, 0, 0);
  if (queue == nullptr || store == nullptr) return kBadArgument;
  // Null arguments win over a scripted failure, and a scripted failure leaves the caller's pointer
  // untouched and openStores unchanged.
  if (g_control.openStatus != 0) return g_control.openStatus;
  auto* s = static_cast<Store*>(std::calloc(1, sizeof(Store)));
  // Copies at most 63 characters; the zeroes from calloc supply the terminator, so a longer name
  // is cut and later looked up in its cut form.
  for (DWORD i = 0; i + 1 < 64 && queue[i] != 0; ++i) s->queue[i] = queue[i];
  *store = s;
  ++g_control.openStores;
  return 0;
}

DWORD WINAPI Close(void* store) {
  Record(kFakeJcClose, 0, 0, 0);
  if (store == nullptr) return kBadArgument;
  std::free(store);
  --g_control.openStores;
  return 0;
}

DWORD WINAPI GetItem(void* store, DWORD item, DWORD dataType, void* buffer, DWORD size, DWORD* needed) {
  // A query without a buffer is recorded with size 0, whatever size the caller passed.
  Record(kFakeJcGetItem, item, dataType, buffer != nullptr ? size : 0);
  if (store == nullptr || needed == nullptr) return kBadArgument;
  const FakeJobCodeValue* value = FakeJcFind(&g_control, QueueOf(store), item);
  if (value == nullptr) {
    *needed = 0;
    return kNoValue;
  }
  *needed = value->size;
  // The needed size is already written here, so even a non-zero sizeStatus reaches the caller
  // together with the size.
  if (buffer == nullptr) return g_control.sizeStatus;
  if (g_control.readStatus != 0) return g_control.readStatus;
  // Nothing is copied in part; the caller can retry with the size it was just given.
  if (size < value->size) return kTooSmall;
  std::memcpy(buffer, value->bytes, value->size);
  return 0;
}

DWORD WINAPI SetItem(void* store, DWORD item, DWORD dataType, const void* data, DWORD size) {
  Record(kFakeJcSetItem, item, dataType, size);
  if (store == nullptr || data == nullptr) return kBadArgument;
  return FakeJcPut(&g_control, QueueOf(store), item, dataType, data, size) ? 0 : kTooSmall;
}

// Forgetting a value removes it from the queue's values.
DWORD WINAPI ForgetItem(void* store, DWORD item) {
  Record(kFakeJcForgetItem, item, 0, 0);
  if (store == nullptr) return kBadArgument;
  if (g_control.forgetStatus != 0) return g_control.forgetStatus;
  // Clears the whole entry, not just its bytes. Forgetting an item that is not there succeeds as
  // well.
  if (FakeJobCodeValue* value = FakeJcFind(&g_control, QueueOf(store), item)) std::memset(value, 0, sizeof(*value));
  return 0;
}

// The record is {size, primary language id, sublanguage id}; its size field must say 8.
struct LanguageRecord {
  // One DWORD and two WORDs make 8 bytes without padding, which is the sizeof that Message
  // compares this field with.
  DWORD size;
  WORD primary;
  WORD sub;
};

DWORD WINAPI Message(void* store, DWORD code, const LanguageRecord* record) {
  // The general record has no slot for the sublanguage: the code goes in as the item and the
  // primary language as the data type. The sublanguage is kept apart in lastMessageSubLangId, for
  // the last accepted call only.
  Record(kFakeJcMessage, code, record != nullptr ? record->primary : 0, record != nullptr ? record->size : 0);
  if (store == nullptr || record == nullptr || record->size != sizeof(LanguageRecord)) return kBadArgument;
  g_control.lastMessageSubLangId = record->sub;
  return g_control.messageStatus;
}

DWORD WINAPI SetMode(void* store, DWORD setBits, DWORD clearBits) {
  Record(kFakeJcSetMode, 0, setBits, clearBits);
  if (store == nullptr) return kBadArgument;
  // Clearing wins where both masks name a bit: modeBits 1 with setBits 6 and clearBits 3 gives 7,
  // then 4.
  g_control.modeBits = (g_control.modeBits | setBits) & ~clearBits;
  return 0;
}

DWORD WINAPI GetProperty(void* store, DWORD id, DWORD, DWORD, void* buffer, DWORD size, DWORD* needed) {
  Record(kFakeJcGetProperty, id, 0, size);
  if (store == nullptr || needed == nullptr) return kBadArgument;
  if (id != 9) return kNotHandled;
  *needed = sizeof(DWORD);
  // A null buffer is answered with kTooSmall here, unlike GetItem, whose size query answers
  // sizeStatus.
  if (buffer == nullptr || size < sizeof(DWORD)) return kTooSmall;
  std::memcpy(buffer, &g_control.property9, sizeof(DWORD));
  return 0;
}

DWORD WINAPI ItemAttributes(void* store, DWORD item, DWORD* attributes) {
  Record(kFakeJcItemAttributes, item, 0, 0);
  if (store == nullptr || attributes == nullptr) return kBadArgument;
  // A missing item is no error: it reports attributes 0 and success.
  const FakeJobCodeValue* value = FakeJcFind(&g_control, QueueOf(store), item);
  *attributes = value != nullptr ? value->attributes : 0;
  return 0;
}

// Laid out as the driver's JobCodeInterface: nine pointer-sized entries.
struct StoreTable {
  void* entries[9];
};
// Callers pick entries by position, and the casts to void* hide the signatures, so a swapped pair
// would still build and only go wrong when called.
const StoreTable kStoreTable = {{reinterpret_cast<void*>(Open), reinterpret_cast<void*>(Close),
                                 reinterpret_cast<void*>(GetItem), reinterpret_cast<void*>(SetItem),
                                 reinterpret_cast<void*>(ForgetItem), reinterpret_cast<void*>(Message),
                                 reinterpret_cast<void*>(SetMode), reinterpret_cast<void*>(GetProperty),
                                 reinterpret_cast<void*>(ItemAttributes)}};

// --- The toy cipher ----------------------------------------------------------------------------------

struct Cipher {
  DWORD mode;
  BYTE seed;
};

DWORD WINAPI CipherCreate(DWORD mode, void** cipher) {
  // The inverse flag is masked off before the check, so 1, 2 and 4 are accepted with or without
  // it, and 3 is refused.
  const DWORD base = mode & ~kFakeCipherInverse;
  if (cipher == nullptr || (base != 1 && base != 2 && base != 4)) return kBadArgument;
  auto* c = static_cast<Cipher*>(std::calloc(1, sizeof(Cipher)));
  c->mode = mode;
  c->seed = 0x5A;
  *cipher = c;
  return 0;
}

DWORD WINAPI CipherDestroy(void* cipher) {
  if (cipher == nullptr) return kBadArgument;
  std::free(cipher);
  return 0;
}

// Property 256: {user name, network key} as two UTF-16 pointers; they seed mode 2's key stream.
DWORD WINAPI CipherSetProperty(void* cipher, DWORD id, const void* data, DWORD size) {
  if (cipher == nullptr || data == nullptr) return kBadArgument;
  if (id != 256 || size != 2 * sizeof(void*)) return kNotHandled;
  const WCHAR* const* pair = static_cast<const WCHAR* const*>(data);
  // Starts from the value CipherCreate sets, so two null pointers give the seed of a new cipher.
  // The second string continues from the first one's result, modulo 256: "A" alone gives 90 * 31 +
  // 65 = 2855, kept as 39.
  BYTE seed = 0x5A;
  for (int k = 0; k < 2; ++k)
    for (const WCHAR* at = pair[k]; at != nullptr && *at != 0; ++at) seed = BYTE(seed * 31 + *at);
  static_cast<Cipher*>(cipher)->seed = seed;
  return 0;
}

// Lower-case digits are refused; the forward direction writes upper case only.
int HexValue(BYTE c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

DWORD WINAPI CipherTransform(void* cipher, const BYTE* input, DWORD length, BYTE* output, DWORD outputSize,
                             DWORD* outputLength) {
  if (cipher == nullptr || outputLength == nullptr || (input == nullptr && length != 0)) return kBadArgument;
  const Cipher* c = static_cast<Cipher*>(cipher);
  const DWORD base = c->mode & ~kFakeCipherInverse;
  const bool inverse = (c->mode & kFakeCipherInverse) != 0;
  DWORD needed = length;
  if (base == 1) {
    if (inverse && length % 2 != 0) return kBadArgument;
    needed = inverse ? length / 2 : length * 2;
  }
  *outputLength = needed;
  if (output == nullptr) return 0;
  if (outputSize < needed) return kTooSmall;
  static const char kHex[] = "0123456789ABCDEF";
  for (DWORD i = 0; i < length; ++i) {
    if (base != 1) {
      // XOR undoes itself, so the inverse flag changes nothing for modes 2 and 4. With seed 0x5A
      // and mode 2 the first key byte is 0x5C, turning 0x41 into 0x1D and back.
      output[i] = BYTE(input[i] ^ BYTE(c->seed + i * 31 + base));
    } else if (!inverse) {
      output[2 * i] = BYTE(kHex[input[i] >> 4]);
      output[2 * i + 1] = BYTE(kHex[input[i] & 15]);
    } else if (i % 2 == 0) {
      // The length was checked to be even, so i + 1 stays inside the input. The digits "41" give 4
      // * 16 + 1 = 65.
      const int high = HexValue(input[i]);
      const int low = HexValue(input[i + 1]);
      if (high < 0 || low < 0) return kBadArgument;
      output[i / 2] = BYTE(high * 16 + low);
    }
  }
  return 0;
}

struct CipherTable {
  void* entries[4];
};
const CipherTable kCipherTable = {{reinterpret_cast<void*>(CipherCreate), reinterpret_cast<void*>(CipherDestroy),
                                   reinterpret_cast<void*>(CipherSetProperty),
                                   reinterpret_cast<void*>(CipherTransform)}};

}  // namespace

WENX_EXPORT DWORD WINAPI JCGetInterface(DWORD version, void** iface, ULONG_PTR /*reserved*/) {
  Record(kFakeJcGetInterface, version, 0, 0);
  if (iface == nullptr) return kBadArgument;
  if (version == 517) {
    // Only the store can be refused by script; the cipher table is handed out regardless.
    if (g_control.refuseStoreStatus != 0) return g_control.refuseStoreStatus;
    *iface = const_cast<StoreTable*>(&kStoreTable);
  } else if (version == 642) {
    *iface = const_cast<CipherTable*>(&kCipherTable);
  } else {
    return kNotHandled;
  }
  ++g_control.liveInterfaces;
  return 0;
}

#ifndef FAKE_JC_NO_DISPOSE
WENX_EXPORT DWORD WINAPI JCDisposeInterface(void* iface) {
  Record(kFakeJcDisposeInterface, 0, 0, 0);
  // Compares addresses, so null or a foreign pointer is refused and leaves the count alone.
  if (iface != &kStoreTable && iface != &kCipherTable) return kBadArgument;
  --g_control.liveInterfaces;
  return 0;
}
#endif

WENX_EXPORT FakeJobCodeControl* WINAPI FakeJcControl() { return &g_control; }

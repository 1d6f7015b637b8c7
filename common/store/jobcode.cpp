// Binding of the job-code store and the moves of the job-identification items between the store
// and the settings.
#include "store/jobcode.h"

#include <winspool.h>

#include <array>
#include <cstring>

#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "store/paths.h"

namespace {

using ItemKind = JobCodeItemKind;
using ItemRow = JobCodeItemRow;

// The order of this table is the order of every walk.
constexpr ItemRow kItems[] = {
    {kJobCodeItemUserCode, kJobCodeBitUserCode, kSetUserCode, 9, ItemKind::kText},
    {kJobCodeItemOwnerName, kJobCodeBitOwnerName, kSetOwnerName, 17, ItemKind::kText},
    {kJobCodeItemJobPassword, kJobCodeBitJobPassword, kSetJOBPassword, 9, ItemKind::kText},
    {kJobCodeItemUserId, kJobCodeBitUserId, kSetUserID, 9, ItemKind::kText},
    {kJobCodeItemDocumentName, kJobCodeBitDocumentName, kSetDocumentName, 17, ItemKind::kText},
    {kJobCodeItemTelNo, kJobCodeBitTelNo, kSetTelNo, 65, ItemKind::kText},
    {kJobCodeItemTelLine, kJobCodeBitTelLine, kSetTelLine, 16, ItemKind::kTelLine},
    {kJobCodeItemStoredPassword, kJobCodeBitStoredPassword, kSetStoredPassword, 9, ItemKind::kText},
    {kJobCodeItemPdlName, kJobCodeBitPdlName, 0, 16, ItemKind::kPdlName},
    {kJobCodeItemDriverVersion, kJobCodeBitDriverVersion, kSetWDriverVersion, 16, ItemKind::kDriverVersion},
    {kJobCodeItemLanguage, kJobCodeBitLanguage, kSetLanguageID, 2, ItemKind::kLanguage},
    {kJobCodeItemAuthUserName, kJobCodeBitAuthUserName, kSetAuthenticationUserName, 129, ItemKind::kText},
    {kJobCodeItemAuthPassword, kJobCodeBitAuthPassword, kSetAuthenticationPassword, 193, ItemKind::kText},
    {kJobCodeItemNetworkKey, kJobCodeBitNetworkKey, kSetAuthenticationNetworkKey, 33, ItemKind::kText},
};
// Versions are asked for in list order and a zero ends the list, so a further version goes in
// front of the 0.
constexpr DWORD kVersionList[] = {kJobCodeVersionStore, 0};
constexpr DWORD kProperty9 = 9;
constexpr DWORD kProperty9HoldsAuth = 0x100;
// StoSetJobCodeItem sets this mode bit before it asks for property 9 and clears it straight
// afterwards.
constexpr DWORD kModeBracketBits = 2;
constexpr DWORD kQueueChars = 261;

const ItemRow* FindItem(DWORD item) { return StoFindJobCodeItem(item); }

using WipedBlock = JobCodeWipedBlock;

// Stack buffer for one item's text, wiped on every way out of the function that holds it, because
// the text may be a password. kJobCodeMaxCapacity has to be at least the largest capacity in
// kItems (193), since rows pass their own capacity as the size of this buffer.
struct WipedText {
  std::array<WCHAR, kJobCodeMaxCapacity> chars{};
  ~WipedText() { StoWipeSecret(chars.data(), sizeof(chars)); }
};

// The binding lives inside the context's work area, so the pointer is borrowed and must not be
// freed. A null answer means there is no work area; IsOpen and the bind and unbind functions
// accept that null.
JobCodeBinding* BindingOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &work->jobCode : nullptr;
}

// A bound library alone does not count as open: item calls need both the interface and the store
// handle that its open call gave.
bool IsOpen(const JobCodeBinding* binding) {
  return binding != nullptr && binding->store != nullptr && binding->iface != nullptr;
}

// Decimal text to a number: leading blanks, an optional sign, then digits.
LONG WideToLong(const WCHAR* text) {
  while (*text == u' ' || *text == u'\t') ++text;
  // At most one sign is taken; the increment steps past it whether it is '-' or '+'. Text without
  // digits gives 0.
  bool negative = false;
  if (*text == u'-' || *text == u'+') negative = *text++ == u'-';
  LONGLONG value = 0;
  // The bound on value is tested before each digit, so the largest possible result is about ten
  // times 0x80000000 and the LONGLONG cannot overflow, however many digits the store's text has.
  for (; *text >= u'0' && *text <= u'9' && value < 0x80000000LL; ++text) value = value * 10 + (*text - u'0');
  return LONG(negative ? -value : value);
}

// Writes the number with its terminating zero, cutting it on the right when the buffer is short.
// capacity must be at least 1, because the zero is written in any case.
void LongToWide(LONG value, WCHAR* buffer, DWORD capacity) {
  char digits[16];
  const LONGLONG wide = value;
  // Negating in 64 bits keeps the smallest LONG correct: -2147483648 has no positive counterpart
  // in 32 bits.
  ULONGLONG magnitude = wide < 0 ? ULONGLONG(-wide) : ULONGLONG(wide);
  DWORD n = 0;
  do {
    // Digits come out lowest first: -42 is collected as '2', '4', '-', and the copy loop below
    // reads them backwards to give "-42". Ten digits and a sign fit well within the 16 places.
    digits[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (wide < 0) digits[n++] = '-';
  DWORD at = 0;
  while (n != 0 && at + 1 < capacity) buffer[at++] = WCHAR(digits[--n]);
  buffer[at] = 0;
}

// MAKELANGID of the language-table row of setting 169 (the "us" row when it names none).
DWORD LanguageIdOf(DriverContext* context) {
  DWORD number = DWORD(CfgGetSettingValue(context, kSetLanguageID));
  if (!CfgIsKnownLanguage(number)) number = 1;
  WORD sub = 0;
  const WORD primary = CfgGetLangIdForLanguage(number, &sub);
  // The sublanguage goes above the ten primary-language bits: primary 0x09 with sublanguage 1
  // gives 0x0409.
  return (DWORD(sub) << 10) | (primary & 0xFF);
}

// Reads the store's size first, then the value into `own` (the item's capacity) or, when the
// store has more, into a block of its size cut to the capacity. The text always ends inside
// `own`. The data read's status, or the size query's when it ends the read.
DWORD ReadStoreText(const JobCodeBinding* binding, DWORD item, DWORD dataType, WCHAR* own, DWORD capacity,
                    bool* read) {
  *read = false;
  DWORD needed = 0;
  // A call with no buffer only asks for the size. Not-handled is tolerated here as long as a size
  // came back; any other failure, or a size of 0, ends the read with *read still false.
  DWORD status = binding->iface->getItem(binding->store, item, dataType, nullptr, 0, &needed);
  if ((status != kJobCodeStatusOk && status != kJobCodeStatusNotHandled) || needed == 0) return status;
  const DWORD ownBytes = capacity * sizeof(WCHAR);
  // needed counts bytes while capacity counts characters: a capacity of 9 gives 18 bytes, so a
  // value of 18 bytes is read directly and one of 20 goes through the block.
  if (needed <= ownBytes) {
    status = binding->iface->getItem(binding->store, item, dataType, own, ownBytes, &needed);
  } else {
    WipedBlock block(needed);
    if (block.data() == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    status = binding->iface->getItem(binding->store, item, dataType, block.data(), needed, &needed);
    // This branch is reached only when needed is larger than ownBytes, so the block holds enough
    // bytes for the copy. After a failed read the copied bytes don't matter, because *read stays
    // false and the caller drops them.
    std::memcpy(own, block.data(), ownBytes);
  }
  // The store's text may fill the buffer without a zero, or may have been cut above. Ending it
  // here lets callers treat it as a string, at the cost of the last character.
  own[capacity - 1] = 0;
  *read = status == kJobCodeStatusOk;
  return status;
}

// Request walks: every item of the table whose bit is set, in table order.
template <typename Step>
void WalkItems(DriverContext* context, DWORD itemBits, Step step) {
  // Authentication items are dropped once here, so the steps need not test for the feature
  // themselves.
  itemBits = StoReduceJobCodeItemBits(context, itemBits);
  for (const ItemRow& row : kItems)
    if ((itemBits & row.requestBit) != 0) step(context, row.item);
}

void ReadItems(DriverContext* context, DWORD itemBits) {
  // The status of each item is dropped: one item that cannot be read does not stop the ones after
  // it.
  WalkItems(context, itemBits, [](DriverContext* c, DWORD item) { StoGetJobCodeItem(c, item); });
}

void WriteItems(DriverContext* context, DWORD itemBits, DWORD request) {
  WalkItems(context, itemBits, [request](DriverContext* c, DWORD item) { StoSetJobCodeItem(c, item, request); });
}

// Requests that read call this after the walk, so both flags end at 0 whatever the reads did to
// them.
void ClearUserCodeSourceFlags(DriverContext* context) {
  CfgSetUserCodeGet(context, 0);
  CfgSetUserCodeDll(context, 0);
}

// When opening fails the library stays bound; a later close-and-unbind request releases it.
DWORD BindAndOpen(DriverContext* context) {
  const DWORD status = StoBindJobCodeComponent(BindingOf(context), context);
  return status != 0 ? status : StoOpenJobCodeSession(context);
}

// The session has to end first: closing goes through the interface, which unbinding disposes of
// before it unloads the library.
void CloseAndUnbind(DriverContext* context) {
  StoCloseJobCodeSession(context);
  StoUnbindJobCodeComponent(BindingOf(context), context);
}

// Asks the exports for an interface along the version list; the last status when none answers.
DWORD AskInterface(JobCodeGetInterfaceProc getInterface, WORD* version, JobCodeInterface** iface) {
  DWORD status = ERROR_PROC_NOT_FOUND;
  for (DWORD v : kVersionList) {
    if (v == 0) break;
    // Noted before the call, so after a failure it holds the last version asked for, not one that
    // was granted. StoSetJobCodeItem later compares it to decide whether property 9 can be asked.
    if (version != nullptr) *version = WORD(v);
    void* out = nullptr;
    status = getInterface(v, &out, 0);
    if (status == kJobCodeStatusOk && out != nullptr) {
      *iface = static_cast<JobCodeInterface*>(out);
      return 0;
    }
    // Success without an interface pointer is turned into an error, so an answer of 0 from this
    // function means *iface is set.
    if (status == kJobCodeStatusOk) status = ERROR_PROC_NOT_FOUND;
  }
  return status;
}

// Callers take 0 for success, so a failure for which Windows recorded no error must still give a
// nonzero code.
DWORD LastErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  return error != 0 ? error : fallback;
}

}  // namespace

// --- The item table ------------------------------------------------------------------------------

const JobCodeItemRow* StoGetJobCodeItemTable(DWORD* count) {
  if (count != nullptr) *count = DWORD(std::size(kItems));
  return kItems;
}

// The row belongs to the constant table: it stays valid for good and is not freed. Null means the
// number is not in the table.
const JobCodeItemRow* StoFindJobCodeItem(DWORD item) {
  for (const ItemRow& row : kItems)
    if (row.item == item) return &row;
  return nullptr;
}

// Clears the authentication group when the feature is not available and leaves the other bits as
// they are.
DWORD StoReduceJobCodeItemBits(DriverContext* context, DWORD itemBits) {
  return CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0) ? itemBits : itemBits & ~kJobCodeGroupAuth;
}

// --- Binding ---------------------------------------------------------------------------------------

DWORD StoBindJobCodeComponent(JobCodeBinding* binding, DriverContext* context) {
  // Brings the binding to one of two states: library, both exports and interface all set (answer
  // 0), or library null (error). With a library already loaded it keeps that library and only
  // fetches the exports and the interface anew.
  if (binding == nullptr) return ERROR_INVALID_PARAMETER;
  if (binding->library == nullptr) {
    *binding = JobCodeBinding{};
    // The library is loaded by the path built for the driver's own files; with no path the bind
    // fails rather than falling back to the bare name.
    const WCHAR* path = StoBuildDriverFilePath(context, STO_JOBCODE_LIBRARY);
    if (path == nullptr || path[0] == 0) return ERROR_MOD_NOT_FOUND;
    binding->library = LoadLibraryW(path);
    if (binding->library == nullptr) return LastErrorOr(ERROR_MOD_NOT_FOUND);
  } else if (binding->iface != nullptr && binding->disposeInterface != nullptr) {
    // Asking anew must not leak the interface held so far.
    binding->disposeInterface(binding->iface);
    // Cleared at once, so that an unbind on one of the failure paths below does not dispose of the
    // same interface twice.
    binding->iface = nullptr;
  }
  binding->getInterface =
      reinterpret_cast<JobCodeGetInterfaceProc>(GetProcAddress(binding->library, STO_JOBCODE_GET_INTERFACE));
  binding->disposeInterface =
      reinterpret_cast<JobCodeDisposeInterfaceProc>(GetProcAddress(binding->library, STO_JOBCODE_DISPOSE_INTERFACE));
  if (binding->getInterface == nullptr || binding->disposeInterface == nullptr) {
    // The error is taken before unbinding, because FreeLibrary may change the thread's last error.
    const DWORD error = LastErrorOr(ERROR_PROC_NOT_FOUND);
    StoUnbindJobCodeComponent(binding, context);
    return error;
  }
  const DWORD status = AskInterface(binding->getInterface, &binding->version, &binding->iface);
  if (status != 0) StoUnbindJobCodeComponent(binding, context);
  return status;
}

// Can be called repeatedly and on a half-finished binding, since each part is tested before
// release and cleared after it. It does not touch the store handle, so an open session has to be
// closed beforehand. The context is unused, which is why callers without one pass null.
DWORD StoUnbindJobCodeComponent(JobCodeBinding* binding, DriverContext* /*context*/) {
  if (binding == nullptr) return 0;
  // Must come before FreeLibrary: the dispose function and the interface's code lie in the library
  // being unloaded.
  if (binding->getInterface != nullptr && binding->disposeInterface != nullptr && binding->iface != nullptr)
    binding->disposeInterface(binding->iface);
  binding->getInterface = nullptr;
  binding->disposeInterface = nullptr;
  binding->iface = nullptr;
  if (binding->library != nullptr) FreeLibrary(binding->library);
  binding->library = nullptr;
  return 0;
}

DWORD StoOpenJobCodeSession(DriverContext* context) {
  JobCodeBinding* binding = BindingOf(context);
  if (binding == nullptr || binding->iface == nullptr) return ERROR_INVALID_HANDLE;
  // Opening twice is harmless: the session already held is kept and reported as success.
  if (binding->store != nullptr) return 0;
  const WCHAR* queue = StoGetJobCodeQueueName(context);
  void* store = nullptr;
  const DWORD status = binding->iface->open(queue != nullptr ? queue : u"", &store);
  // The handle is kept only on success, because a non-null store is what IsOpen takes as an open
  // session.
  if (status == kJobCodeStatusOk) binding->store = store;
  return status;
}

DWORD StoCloseJobCodeSession(DriverContext* context) {
  JobCodeBinding* binding = BindingOf(context);
  if (!IsOpen(binding)) return 0;
  const DWORD status = binding->iface->close(binding->store);
  // Cleared even when close reports an error, so the same handle is not closed a second time.
  binding->store = nullptr;
  return status;
}

// --- One item ------------------------------------------------------------------------------------

DWORD StoGetJobCodeItem(DriverContext* context, DWORD item) {
  const JobCodeBinding* binding = BindingOf(context);
  // Without an open session the call does nothing and answers 0, so a read walk may run after a
  // failed open.
  if (!IsOpen(binding)) return 0;
  const ItemRow* row = FindItem(item);
  if (row == nullptr || item < kJobCodeItemUserCode || item > kJobCodeItemNetworkKey) return kJobCodeStatusNotHandled;

  DWORD attributes = 0;
  DWORD status = binding->iface->itemAttributes(binding->store, item, &attributes);
  if (status != kJobCodeStatusOk) return status;
  // An item whose lowest attribute bit is clear is skipped as a success, with its setting
  // unchanged.
  if ((attributes & 1) == 0) return 0;

  WipedText own;
  bool read = false;
  // Every item is asked for as text, the telephone line included; that one is turned into a number
  // below.
  status = ReadStoreText(binding, item, kJobCodeTypeText, own.chars.data(), row->capacity, &read);
  // A failed read, or an empty value, leaves the setting as it was.
  if (!read || own.chars[0] == 0) return status;
  if (row->kind == ItemKind::kTelLine) {
    // Casting through LONG_PTR extends the sign, so -1 stays -1 when the setting value is 64 bits
    // wide.
    CfgSetSettingValue(context, kSetTelLine, ULONG_PTR(LONG_PTR(WideToLong(own.chars.data()))));
  } else {
    CfgSetSettingText(context, CfgFindSettingItem(context, row->settingId), own.chars.data());
  }
  return status;
}

DWORD StoSetJobCodeItem(DriverContext* context, DWORD item, DWORD request) {
  JobCodeBinding* binding = BindingOf(context);
  if (!IsOpen(binding)) return 0;
  const ItemRow* row = FindItem(item);
  if (row == nullptr) return kJobCodeStatusNotHandled;

  // A reset changes the setting first and then goes on as an ordinary write, so the store receives
  // the emptied text or the model's default line. Kinds other than text and telephone line are
  // written just as in a plain write.
  if (request == kJobCodeReset) {
    if (row->kind == ItemKind::kText) {
      CfgSetSettingText(context, CfgFindSettingItem(context, row->settingId), u"");
    } else if (row->kind == ItemKind::kTelLine) {
      CfgSetSettingValue(context, kSetTelLine, ULONG_PTR(LONG_PTR(MdlGetItemDefault(kSetTelLine, context))));
    }
  }

  // The store may keep the authentication user name and password to itself (property 9, bit
  // 0x100): they are then not written.
  if ((item == kJobCodeItemAuthUserName || item == kJobCodeItemAuthPassword) &&
      binding->version >= kJobCodeVersionStore) {
    // The mode bit is set for this one query and cleared before the result is tested, so the early
    // return cannot leave it set. If the property cannot be read, StoGetJobCodeProperty9 gives 0
    // and the item is written. The setting itself has already been reset by then if the request
    // was a reset.
    StoSetJobCodeMode(binding->iface, binding->store, kModeBracketBits, 0);
    const DWORD property = StoGetJobCodeProperty9(binding->iface, binding->store);
    StoSetJobCodeMode(binding->iface, binding->store, 0, kModeBracketBits);
    if ((property & kProperty9HoldsAuth) != 0) return 0;
  }

  WipedText text;
  WCHAR* buffer = text.chars.data();
  switch (row->kind) {
    case ItemKind::kText:
      CfgGetSettingText(context, CfgFindSettingItem(context, row->settingId), buffer, row->capacity);
      break;
    case ItemKind::kTelLine:
      LongToWide(LONG(CfgGetSettingValue(context, kSetTelLine)), buffer, row->capacity);
      break;
    case ItemKind::kPdlName:
      // Five characters: the four letters and their terminating zero.
      std::memcpy(buffer, u"WENX", 5 * sizeof(WCHAR));
      break;
    case ItemKind::kDriverVersion: {
      CfgGetSettingText(context, CfgFindSettingItem(context, row->settingId), buffer, row->capacity);
      // The module gets the buffer's address and its capacity in characters, and may replace the
      // version text in place. The terminator is therefore set again after the event.
      ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(buffer), row->capacity};
      CfgSendModuleEvent(context, kEventDriverVersionJobCode, args);
      buffer[row->capacity - 1] = 0;
      break;
    }
    case ItemKind::kLanguage: {
      const DWORD languageId = LanguageIdOf(context);
      // The language is the one item stored as a 4-byte number, so it leaves here and skips the
      // text write below.
      return binding->iface->setItem(binding->store, item, kJobCodeTypeNumber, &languageId, sizeof(languageId));
    }
  }
  // The whole field is sent, not just the string: a user code of 9 characters always goes out as
  // 18 bytes. The buffer started zeroed, so no stale stack contents go with it.
  return binding->iface->setItem(binding->store, item, kJobCodeTypeText, buffer, row->capacity * sizeof(WCHAR));
}

// --- Thin calls ----------------------------------------------------------------------------------

DWORD StoGetJobCodeProperty9(JobCodeInterface* iface, void* store) {
  DWORD value = 0;
  // A failed query reads as 0, that is, as no property bit set.
  return StoGetJobCodeProperty(iface, store, kProperty9, &value) == kJobCodeStatusOk ? value : 0;
}

DWORD StoSetJobCodeMode(JobCodeInterface* iface, void* store, DWORD setBits, DWORD clearBits) {
  if (iface == nullptr || iface->setMode == nullptr) return ERROR_INVALID_HANDLE;
  return iface->setMode(store, setBits, clearBits);
}

DWORD StoGetJobCodeProperty(JobCodeInterface* iface, void* store, DWORD propertyId, DWORD* value) {
  if (iface == nullptr || iface->getProperty == nullptr || value == nullptr) return ERROR_INVALID_HANDLE;
  DWORD needed = 0;
  DWORD read = 0;
  const DWORD status = iface->getProperty(store, propertyId, 1, 4, &read, sizeof(read), &needed);
  // *value is written only on success; on failure the caller's own initial value stands.
  if (status == kJobCodeStatusOk) *value = read;
  return status;
}

// --- Requests ------------------------------------------------------------------------------------

DWORD StoJobCodeRequest(DriverContext* context, DWORD request, DWORD itemBits) {
  // Tested once for all requests; after this point BindingOf gives a usable pointer.
  if (BindingOf(context) == nullptr) return ERROR_INVALID_PARAMETER;
  switch (request) {
    case kJobCodeRead:
      // Works on the session as it stands. The answer is 0 even when no session is open or single
      // items failed.
      ReadItems(context, itemBits);
      return 0;
    case kJobCodeWrite:
    case kJobCodeReset:
      WriteItems(context, itemBits, request);
      return 0;
    case kJobCodeBindOpen:
      return BindAndOpen(context);
    case kJobCodeBindOpenReadAll: {
      const DWORD bound = StoBindJobCodeComponent(BindingOf(context), context);
      if (bound != 0) return bound;
      // A failed open does not return early: the read walk then finds no session and changes
      // nothing, the flags are still cleared, and the open status is answered. On success the
      // session stays open for later requests.
      const DWORD status = StoOpenJobCodeSession(context);
      ReadItems(context, kJobCodeGroupAll);
      ClearUserCodeSourceFlags(context);
      return status;
    }
    case kJobCodeCloseUnbind:
    case kJobCodeCloseUnbind2:
      CloseAndUnbind(context);
      return 0;
    case kJobCodeClearSourceFlags:
      ClearUserCodeSourceFlags(context);
      return 0;
    case kJobCodeReadOnce:
    case kJobCodeWriteOnce: {
      // A complete cycle of bind, open, move items, close and unbind. A failed bind has already
      // cleaned up after itself, so it can return directly.
      const DWORD bound = StoBindJobCodeComponent(BindingOf(context), context);
      if (bound != 0) return bound;
      const DWORD status = StoOpenJobCodeSession(context);
      if (status == 0) {
        if (request == kJobCodeReadOnce)
          ReadItems(context, itemBits);
        else
          WriteItems(context, itemBits, kJobCodeWrite);
      }
      // Also runs after a failed open, since the library is bound by then and would otherwise stay
      // loaded.
      CloseAndUnbind(context);
      if (request == kJobCodeReadOnce) ClearUserCodeSourceFlags(context);
      return status;
    }
    default:
      return 0;
  }
}

DWORD StoGetJobCodeItems(DriverContext* context, DWORD itemBits) {
  return StoJobCodeRequest(context, kJobCodeReadOnce, itemBits);
}

DWORD StoSetJobCodeItems(DriverContext* context, DWORD itemBits) {
  return StoJobCodeRequest(context, kJobCodeWriteOnce, itemBits);
}



// --- Without a context ---------------------------------------------------------------------------

DWORD StoGetJobCodeItemCapacity(DWORD item) {
  // Sizes in bytes, terminating zero included. For the text items they are twice the table's
  // character counts: 9 gives 18, 193 gives 386. Whoever changes a text capacity in kItems has to
  // change it here too. Other items get 2 bytes, one character.
  switch (item) {
    case kJobCodeItemUserCode: case kJobCodeItemJobPassword: case kJobCodeItemUserId: case kJobCodeItemTelLine:
    case kJobCodeItemStoredPassword: return 18;
    case kJobCodeItemOwnerName: case kJobCodeItemDocumentName: return 34;
    case kJobCodeItemTelNo: return 130;
    case kJobCodeItemAuthUserName: return 258;
    case kJobCodeItemAuthPassword: return 386;
    case kJobCodeItemNetworkKey: return 66;
    default: return 2;
  }
}


// Does the work of StoBindJobCodeComponent from a printer handle alone. On success the caller owns
// the binding and must release it with StoUnbindJobCodeComponent; on failure nothing stays loaded.
DWORD StoBindJobCodeForPrinter(HANDLE printer, JobCodeBinding* binding, WCHAR* queue, DWORD queueChars) {
  if (binding == nullptr || queue == nullptr || queueChars == 0) return ERROR_INVALID_PARAMETER;
  *binding = JobCodeBinding{};
  queue[0] = 0;
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
  if (info == nullptr) return ERROR_INVALID_HANDLE;
  // The extra 16 characters leave room for the library name, which is appended to the directory
  // below.
  WCHAR path[MAX_PATH + 16] = {};
  const bool named = StoGetDriverDirectoryByHandle(printer, path) != nullptr &&
                     StoGetClientQueueName(printer, queue, queueChars, info) != nullptr;
  // The printer information served only to find the queue name, so it is released here, ahead of
  // the returns that follow.
  CfgFreeIfSet(info);
  if (!named || path[0] == 0) return ERROR_MOD_NOT_FOUND;
  // Always the driver directory's file by its full path, never a search by bare name.
  size_t length = 0;
  while (length < MAX_PATH && path[length] != 0) ++length;
  // sizeof covers the name's terminating zero, so the joined path is ended by this copy. No
  // separator is added here.
  std::memcpy(path + length, STO_JOBCODE_LIBRARY, sizeof(STO_JOBCODE_LIBRARY));
  binding->library = LoadLibraryW(path);
  if (binding->library == nullptr) return LastErrorOr(ERROR_MOD_NOT_FOUND);
  binding->getInterface =
      reinterpret_cast<JobCodeGetInterfaceProc>(GetProcAddress(binding->library, STO_JOBCODE_GET_INTERFACE));
  binding->disposeInterface =
      reinterpret_cast<JobCodeDisposeInterfaceProc>(GetProcAddress(binding->library, STO_JOBCODE_DISPOSE_INTERFACE));
  // This status stands when either export is missing, as AskInterface is then not called.
  DWORD status = ERROR_PROC_NOT_FOUND;
  if (binding->getInterface != nullptr && binding->disposeInterface != nullptr)
    status = AskInterface(binding->getInterface, &binding->version, &binding->iface);
  if (status != 0) StoUnbindJobCodeComponent(binding, nullptr);
  return status;
}

DWORD StoReadJobCodeItemForQueue(HANDLE printer, DWORD item, DWORD dataType, WCHAR* buffer, DWORD bufferBytes) {
  // At least one character must fit; this keeps capacity at 2 or more below, so the index of the
  // terminator cannot fall below 0.
  if (buffer == nullptr || bufferBytes < sizeof(WCHAR)) return 0;
  JobCodeBinding binding{};
  WCHAR queue[kQueueChars] = {};
  if (StoBindJobCodeForPrinter(printer, &binding, queue, kQueueChars) != 0) return 0;
  DWORD answer = 0;
  if (binding.iface->open(queue, &binding.store) == kJobCodeStatusOk) {
    // Never more than the caller's buffer, nor more than the item holds.
    DWORD capacity = StoGetJobCodeItemCapacity(item);
    if (capacity > bufferBytes) capacity = bufferBytes;
    // Rounds down to whole characters: a buffer of 7 bytes is used as 6.
    capacity &= ~DWORD(1);
    DWORD needed = 0;
    const DWORD sized = binding.iface->getItem(binding.store, item, dataType, nullptr, 0, &needed);
    if ((sized == kJobCodeStatusOk || sized == kJobCodeStatusNotHandled) && needed != 0) {
      // Read into a block of our own, so that a failed read leaves the caller's buffer alone.
      WipedBlock block(needed > capacity ? needed : capacity);
      if (block.data() != nullptr &&
          binding.iface->getItem(binding.store, item, dataType, block.data(), needed, &needed) == kJobCodeStatusOk) {
        // The block is at least capacity bytes long, so a value of 6 bytes for an 18-byte item
        // does not make this copy read past its end. The caller's buffer gets capacity bytes in
        // full, not just the value's length.
        std::memcpy(buffer, block.data(), capacity);
        // Only text is terminated; in a number this would overwrite its last two bytes.
        if (dataType == kJobCodeTypeText) buffer[capacity / sizeof(WCHAR) - 1] = 0;
        answer = 1;
      }
    }
    // Closed while the interface still exists; the unbind that follows disposes of it and unloads
    // the library.
    binding.iface->close(binding.store);
  }
  StoUnbindJobCodeComponent(&binding, nullptr);
  return answer;
}

// Writing through a volatile pointer keeps the compiler from dropping the stores as dead, which it
// may do with a memset on memory about to be released.
void StoWipeSecret(void* block, size_t bytes) {
  volatile BYTE* at = static_cast<volatile BYTE*>(block);
  while (bytes-- != 0) *at++ = 0;
}

// The allocation can fail, so users test data() for null before touching the block.
JobCodeWipedBlock::JobCodeWipedBlock(DWORD bytes)
    : bytes_(bytes), data_(static_cast<BYTE*>(CfgAllocZeroed(bytes))) {}

JobCodeWipedBlock::~JobCodeWipedBlock() {
  // The wipe has to precede the release, after which the memory no longer belongs to the block.
  if (data_ != nullptr) StoWipeSecret(data_, bytes_);
  CfgFreeIfSet(data_);
}

// Empties the setting behind one item without touching the store, so no binding is needed. kind is
// an item number as in kItems, and an unavailable authentication feature leaves that group's
// settings alone.
DWORD InstClearJobCodeSetting(DriverContext* context, DWORD kind) {
  const ItemRow* row = FindItem(kind);
  if (row == nullptr || row->item > kJobCodeItemNetworkKey) return kJobCodeStatusNotHandled;
  if ((row->requestBit & kJobCodeGroupAuth) != 0 && !CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0)) return 0;
  if (row->kind == ItemKind::kTelLine) {
    // Sets plain 0, unlike a reset in StoSetJobCodeItem, which restores the model's default.
    CfgSetSettingValue(context, row->settingId, 0);
    return 0;
  }
  // An empty text of the setting's full width: a text setting takes a copy of its whole size.
  WipedBlock empty(2u * row->capacity);
  if (empty.data() == nullptr) return 0;
  // The setting is given the block's address as its value and has to copy from it during the call,
  // since the block is wiped and freed on return.
  CfgSetSettingValue(context, row->settingId, reinterpret_cast<ULONG_PTR>(empty.data()));
  return 0;
}

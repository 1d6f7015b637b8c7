// The fetch of the job strings and authentication credentials from the job-code store at the
// start of a document, and the protection of the authentication password by the store's cipher.
// No item value is logged; every buffer that held one is cleared before it goes.
#include "job_code.h"

#include <winspool.h>

#include <array>
#include <cstring>
#include <string_view>

#include "core/driver_context.h"
#include "core/driver_identity.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "job_settings.h"
#include "store/paths.h"
#include "store/setting_codec.h"

namespace {

constexpr DWORD kSecureProperty = 0x100;
constexpr DWORD kAuthTextMaxChars = 128;
constexpr DWORD kUserNameChars = 257;
constexpr DWORD kQueueChars = 261;
// A value the store says is larger than this is not a job string: it is not read.
constexpr DWORD kMaxItemBytes = 0x10000;
constexpr DWORD kCipherWorkBytes = 512;
constexpr DWORD kCipherKeyProperty = 256;
constexpr DWORD kCipherModePlain = 1;
constexpr DWORD kCipherModeKeyed = 2;
constexpr DWORD kCipherModeUnkeyed = 4;

// The store's items the fetch reads, in the order of the store's item table: the order of the
// fetch. Their request bits, settings and sizes are the store's rows.
constexpr JobCodeItem kFetchItems[] = {
    kJobCodeItemUserCode,       kJobCodeItemOwnerName,    kJobCodeItemJobPassword,
    kJobCodeItemUserId,         kJobCodeItemDocumentName, kJobCodeItemStoredPassword,
    kJobCodeItemAuthUserName,   kJobCodeItemAuthPassword, kJobCodeItemNetworkKey,
};
// UTF-16 buffer of the largest item; a setting holds half as many ANSI bytes.
constexpr DWORD kLargestBuffer = kJobCodeMaxCapacity * sizeof(WCHAR);

using WipedBlock = JobCodeWipedBlock;
constexpr auto Wipe = StoWipeSecret;

template <size_t N>
struct WipedArray {
  std::array<BYTE, N> bytes{};
  ~WipedArray() { Wipe(bytes.data(), N); }
  char* text() { return reinterpret_cast<char*>(bytes.data()); }
  WCHAR* wide() { return reinterpret_cast<WCHAR*>(bytes.data()); }
};

bool SizeAnswered(DWORD status, DWORD needed) {
  return (status == kJobCodeStatusOk || status == kJobCodeStatusNotHandled) && needed != 0;
}

// Reads an item whose size the store answered into `buffer` (bufferBytes, at least 2), through a
// block of the answered size when it is larger; the text ends in the buffer's last character.
DWORD ReadSized(JobCodeInterface* iface, void* store, DWORD item, DWORD needed, WCHAR* buffer, DWORD bufferBytes,
                bool* read) {
  *read = false;
  DWORD status = 0;
  if (needed <= bufferBytes) {
    status = iface->getItem(store, item, kJobCodeTypeText, buffer, bufferBytes, &needed);
  } else {
    if (needed > kMaxItemBytes) return ERROR_INSUFFICIENT_BUFFER;
    WipedBlock block(needed);
    if (block.data() == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    status = iface->getItem(store, item, kJobCodeTypeText, block.data(), needed, &needed);
    std::memcpy(buffer, block.data(), bufferBytes);
  }
  buffer[bufferBytes / sizeof(WCHAR) - 1] = 0;
  *read = true;
  return status;
}

// The spooler's user of the job, else the logged-on user; empty when neither is known.
bool FindUserName(HANDLE printer, DWORD jobId, WCHAR* name) {
  name[0] = 0;
  DWORD needed = 0;
  GetJobW(printer, jobId, 1, nullptr, 0, &needed);
  if (needed >= sizeof(JOB_INFO_1W) && needed <= kMaxItemBytes) {
    WipedBlock block(needed);
    auto* info = reinterpret_cast<JOB_INFO_1W*>(block.data());
    if (info != nullptr && GetJobW(printer, jobId, 1, block.data(), needed, &needed) && info->pUserName != nullptr &&
        std::u16string_view(info->pUserName) != u"UNKNOWN") {
      const std::u16string_view user(info->pUserName);
      const size_t n = user.size() < kUserNameChars - 1 ? user.size() : kUserNameChars - 1;
      std::memcpy(name, user.data(), n * sizeof(WCHAR));
      name[n] = 0;
    }
  }
  if (name[0] == 0) {
    DWORD chars = kUserNameChars - 1;
    if (!GetUserNameW(name, &chars)) name[0] = 0;
    name[kUserNameChars - 1] = 0;
  }
  return name[0] != 0;
}

// The library, its exports and the two interfaces of one fetch; released on every way out, the
// interfaces before the library.
class StoreSession {
 public:
  ~StoreSession() {
    if (iface != nullptr && store != nullptr) {
      if (secure) StoSetJobCodeMode(iface, store, 0, 2);
      iface->close(store);
    }
    if (dispose != nullptr) {
      if (iface != nullptr) dispose(iface);
      if (cipher != nullptr) dispose(cipher);
    }
    if (library != nullptr) FreeLibrary(library);
  }

  HMODULE library = nullptr;
  JobCodeDisposeInterfaceProc dispose = nullptr;
  JobCodeInterface* iface = nullptr;
  JobCodeCipherInterface* cipher = nullptr;
  void* store = nullptr;
  bool secure = false;
};

bool Bind(StoreSession& session, HANDLE printer) {
  WCHAR path[MAX_PATH] = {};
  if (StoGetDriverDirectoryByHandle(printer, path) == nullptr) return false;
  const std::u16string_view directory(path);
  const std::u16string_view file(STO_JOBCODE_LIBRARY);
  if (directory.size() + file.size() >= MAX_PATH) return false;
  std::memcpy(path + directory.size(), file.data(), file.size() * sizeof(WCHAR));
  session.library = LoadLibraryW(path);
  if (session.library == nullptr) return false;
  auto get = reinterpret_cast<JobCodeGetInterfaceProc>(GetProcAddress(session.library, STO_JOBCODE_GET_INTERFACE));
  session.dispose =
      reinterpret_cast<JobCodeDisposeInterfaceProc>(GetProcAddress(session.library, STO_JOBCODE_DISPOSE_INTERFACE));
  if (get == nullptr || session.dispose == nullptr) return false;
  void* out = nullptr;
  if (get(kJobCodeVersionStore, &out, 0) != 0 || out == nullptr) return false;
  session.iface = static_cast<JobCodeInterface*>(out);
  out = nullptr;
  if (get(kJobCodeVersionCipher, &out, 0) != 0 || out == nullptr) return false;
  session.cipher = static_cast<JobCodeCipherInterface*>(out);
  return true;
}

bool Open(StoreSession& session, HANDLE printer, const PRINTER_INFO_2W* info) {
  WCHAR queue[kQueueChars] = {};
  if (StoGetClientQueueName(printer, queue, kQueueChars, info) == nullptr) return false;
  queue[kQueueChars - 1] = 0;
  void* store = nullptr;
  if (session.iface->open(queue, &store) != 0 || store == nullptr) return false;
  session.store = store;
  return true;
}

// A cipher context destroyed on every way out.
class CipherContext {
 public:
  explicit CipherContext(JobCodeCipherInterface* cipher) : cipher_(cipher) {}
  ~CipherContext() { Destroy(); }
  bool Create(DWORD mode) {
    Destroy();
    return cipher_->create(mode, &context_) == 0 && context_ != nullptr;
  }
  void Destroy() {
    if (context_ != nullptr) cipher_->destroy(context_);
    context_ = nullptr;
  }
  void* get() const { return context_; }

 private:
  JobCodeCipherInterface* cipher_;
  void* context_ = nullptr;
};

DWORD SettingFieldBytes(DriverContext* context, DWORD id) {
  ContextSettingItem* item = CfgFindSettingItem(context, id);
  return item != nullptr ? CfgTypeWordSize(item->typeWord) : 0;
}

}  // namespace

LONG GrReadJobCodeItemText(JobCodeInterface* iface, DWORD item, DWORD bufferBytes, WCHAR* buffer, void* store) {
  if (iface == nullptr || buffer == nullptr || bufferBytes < sizeof(WCHAR)) return -1;
  buffer[0] = 0;
  DWORD attributes = 0;
  const DWORD answer = iface->itemAttributes(store, item, &attributes);
  if (answer != 0) return LONG(answer);
  if ((attributes & 1) == 0) return -1;
  DWORD needed = 0;
  const DWORD status = iface->getItem(store, item, kJobCodeTypeText, nullptr, 0, &needed);
  if (!SizeAnswered(status, needed)) return -1;
  bool read = false;
  const DWORD result = ReadSized(iface, store, item, needed, buffer, bufferBytes, &read);
  return read ? LONG(result) : -1;
}

DWORD GrFetchJobCodeItemText(JobCodeInterface* iface, DWORD item, DWORD bufferBytes, char* ansi, void* store) {
  if (iface == nullptr || ansi == nullptr || bufferBytes < 2 * sizeof(WCHAR) || bufferBytes > kLargestBuffer) return 0;
  DWORD needed = 0;
  const DWORD status = iface->getItem(store, item, kJobCodeTypeText, nullptr, 0, &needed);
  // 13: the store has no value. A failed size query is no value either.
  if (status == kJobCodeStatusNoValue || !SizeAnswered(status, needed)) return 0;
  WipedArray<kLargestBuffer> wide;
  bool read = false;
  ReadSized(iface, store, item, needed, wide.wide(), bufferBytes, &read);
  if (!read) return 0;
  const DWORD ansiBytes = bufferBytes / 2;
  CfgWideToAnsi(ansi, wide.wide(), LONG(ansiBytes));
  ansi[ansiBytes - 1] = 0;
  return 1;
}

LONG GrRunCipherTransform(JobCodeCipherInterface* cipher, void* cipherContext, const BYTE* input, DWORD inputLength,
                          BYTE* target, DWORD targetBytes) {
  if (cipher == nullptr || target == nullptr || targetBytes == 0) return -1;
  DWORD length = 0;
  if (cipher->transform(cipherContext, input, inputLength, nullptr, 0, &length) != 0 || length == 0) return -1;
  // The output and its terminator must fit the target.
  if (length >= targetBytes) return -1;
  WipedBlock block(length + 1);
  if (block.data() == nullptr) return -1;
  DWORD produced = length;
  if (cipher->transform(cipherContext, input, inputLength, block.data(), length, &produced) != 0 || produced == 0 ||
      produced > length)
    return -1;
  std::memcpy(target, block.data(), produced);
  target[produced] = 0;
  return LONG(produced);
}

DWORD GrProtectAuthPassword(HANDLE printer, char* out, JobCodeCipherInterface* cipher, JobCodeInterface* iface,
                            void* store) {
  if (out == nullptr || cipher == nullptr || iface == nullptr) return 1;
  WipedArray<kCipherWorkBytes> protectedBytes;  // the first transform's output
  WipedArray<kCipherWorkBytes> plain;           // the password, then the final text
  DWORD secureMode = 0;
  const SettingItem* secureItem = CfgFindDatabaseItem(kSetPrnFuncAuthenticationSecureMode);
  if (secureItem == nullptr || secureItem->key == nullptr ||
      !StoGetPrinterDataValue(printer, &secureMode, sizeof(secureMode), secureItem->key))
    secureMode = 0;
  const DWORD mode = (secureMode & 1) != 0 ? kCipherModeKeyed : kCipherModeUnkeyed;
  CipherContext context(cipher);
  if (!context.Create(mode)) return 1;
  WipedArray<258> user;
  WipedArray<258> key;
  if (mode == kCipherModeKeyed) {
    if (GrReadJobCodeItemText(iface, kJobCodeItemAuthUserName, 258, user.wide(), store) != 0) return 1;
    if (GrReadJobCodeItemText(iface, kJobCodeItemNetworkKey, 258, key.wide(), store) != 0) return 1;
    const WCHAR* pair[2] = {user.wide(), key.wide()};
    if (cipher->setProperty(context.get(), kCipherKeyProperty, pair, sizeof(pair)) != 0) return 1;
  }
  {
    WipedArray<kCipherWorkBytes> password;
    if (GrReadJobCodeItemText(iface, kJobCodeItemAuthPassword, kCipherWorkBytes, password.wide(), store) != 0) return 1;
    CfgWideToAnsi(plain.text(), password.wide(), LONG(kCipherWorkBytes));
  }
  plain.bytes[kCipherWorkBytes - 1] = 0;
  const LONG first = GrRunCipherTransform(cipher, context.get(), plain.bytes.data(), DWORD(std::strlen(plain.text())),
                                          protectedBytes.bytes.data(), kCipherWorkBytes);
  if (first <= 0) return 1;
  if (!context.Create(kCipherModePlain)) return 1;
  const LONG second = GrRunCipherTransform(cipher, context.get(), protectedBytes.bytes.data(), DWORD(first),
                                           plain.bytes.data(), kCipherWorkBytes);
  context.Destroy();
  // A protected password that does not fit the caller's buffer counts as a failed protection.
  if (second <= 0 || DWORD(second) >= kGrProtectedPasswordBytes) return 1;
  std::memcpy(out, plain.bytes.data(), DWORD(second));
  out[second] = 0;
  return 0;
}

BOOL GrIsValidAuthText(const char* text, DWORD item) {
  if (text == nullptr) return TRUE;
  const DWORD kind = item == kJobCodeItemAuthUserName ? 1 : 2;
  for (; *text != 0; ++text) {
    // Widened with its sign: a byte from 0x80 up never passes.
    const DWORD ch = DWORD(LONG(static_cast<signed char>(*text)));
    if (!CfgIsValidTextChar(ch, kind)) return FALSE;
  }
  return TRUE;
}

DWORD GrFetchJobCodeItems(DriverContext* context, HANDLE printer, DWORD jobId, DWORD mask) {
  if (context == nullptr) return 0;
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
  if (info == nullptr) return 0;
  StoreSession session;
  WCHAR user[kUserNameChars] = {};
  const bool ready = Bind(session, printer) && FindUserName(printer, jobId, user) && Open(session, printer, info);
  Wipe(user, sizeof(user));
  if (!ready) {
    CfgFreeIfSet(info);
    return 0;
  }
  CfgFreeIfSet(info);

  if (CfgGetSettingValue(context, kSetPrnFuncAuthenticationMode) != 0 &&
      (StoGetJobCodeProperty9(session.iface, session.store) & kSecureProperty) != 0) {
    session.secure = true;
    StoSetJobCodeMode(session.iface, session.store, 2, 0);
  }
  bool userStored = false;
  for (const JobCodeItem item : kFetchItems) {
    const JobCodeItemRow* row = StoFindJobCodeItem(item);
    if (row == nullptr || (mask & row->requestBit) == 0) continue;
    const DWORD bufferBytes = row->capacity * sizeof(WCHAR);
    const bool auth = item == kJobCodeItemAuthUserName || item == kJobCodeItemAuthPassword;
    if (session.secure && item == kJobCodeItemAuthUserName) InstClearJobCodeSetting(context, kJobCodeItemAuthUserName);
    if (session.secure && item == kJobCodeItemAuthPassword) {
      InstClearJobCodeSetting(context, kJobCodeItemAuthPassword);
      if (!userStored) continue;
    }
    WipedArray<kLargestBuffer> text;
    if (!GrFetchJobCodeItemText(session.iface, item, bufferBytes, text.text(), session.store)) continue;
    if (session.secure && auth &&
        (!GrIsValidAuthText(text.text(), item) || std::strlen(text.text()) > kAuthTextMaxChars)) {
      if (item == kJobCodeItemAuthPassword) InstClearJobCodeSetting(context, kJobCodeItemAuthUserName);
      continue;
    }
    if (item == kJobCodeItemAuthPassword) {
      // A failed protection stores an empty password, never the clear text.
      WipedArray<kGrProtectedPasswordBytes> protectedText;
      GrProtectAuthPassword(printer, protectedText.text(), session.cipher, session.iface, session.store);
      // Cut, it would no longer be the protected password: one that does not fit the setting is
      // stored as a failed protection.
      if (std::strlen(protectedText.text()) >= SettingFieldBytes(context, row->settingId)) protectedText.bytes[0] = 0;
      GrSetJobText(context, row->settingId, protectedText.text(), kGrProtectedPasswordBytes);
      continue;
    }
    GrSetJobText(context, row->settingId, text.text(), bufferBytes / 2);
    if (session.secure && item == kJobCodeItemAuthUserName) userStored = true;
  }
  return 1;
}

DWORD GrFetchJobCodeStrings(DriverContext* context, HANDLE printer, DWORD jobId) {
  GrFetchJobCodeItems(context, printer, jobId, kJobCodeGroupUser);
  return 1;
}

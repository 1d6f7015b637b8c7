// Known folders by id (shell32) and the task allocator (ole32): the per-user LocalLow folder below
// the profile folder of the caller's token.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core.h"
#include "shlobj.h"
#include "winplat/host.h"
#include "winplat/userenv.h"

namespace {

// Blocks handed out by CoTaskMemAlloc and not yet freed; atomic because threads may allocate and
// free at once.
std::atomic<unsigned long long> g_taskBlocks{0};

bool SameId(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The profile folder of the thread's token, else the process's.
bool ProfileFolder(std::u16string* folder) {
  HANDLE token = nullptr;
  // TRUE has the thread token opened with the process's own rights, not the impersonated user's.
  // Any failure here, not just a missing token, falls back to the process token.
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token) &&
      !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return false;
  WCHAR buffer[MAX_PATH];
  DWORD chars = MAX_PATH;
  const bool ok = GetUserProfileDirectoryW(token, buffer, &chars) != FALSE;
  CloseHandle(token);
  if (ok) *folder = buffer;
  return ok;
}

}  // namespace

ULONGLONG wp::TaskMemoryBlocksLive() { return g_taskBlocks.load(); }

WINPLAT_API LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb) {
  if (wp::AllocationRefused()) return nullptr;
  // A zero-byte request still gets a real block, so null only ever means failure.
  void* block = std::malloc(cb == 0 ? 1 : cb);
  if (block != nullptr) ++g_taskBlocks;
  return block;
}

WINPLAT_API void WINAPI CoTaskMemFree(LPVOID pv) {
  if (pv == nullptr) return;
  // Only blocks from CoTaskMemAlloc may come here: another would wrap the unsigned count below
  // zero.
  --g_taskBlocks;
  std::free(pv);
}

WINPLAT_API ULONGLONG WinplatCoTaskMemBlocksLive(void) { return g_taskBlocks.load(); }

WINPLAT_API HRESULT WINAPI SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD, HANDLE, LPWSTR* ppszPath) {
  if (ppszPath == nullptr) return E_INVALIDARG;
  *ppszPath = nullptr;
  if (!SameId(rfid, FOLDERID_LocalAppDataLow)) return E_INVALIDARG;
  if (wp::MachineSettingInt("known_folders_unavailable", 0) == 1) return E_FAIL;
  std::u16string folder;
  if (!ProfileFolder(&folder)) return E_FAIL;
  folder += u"\\AppData\\LocalLow";
  // The caller owns the result and releases it with CoTaskMemFree. The extra unit holds the
  // terminator: a 10-character profile path plus 17 gives 28 units, 56 bytes.
  auto* out = static_cast<WCHAR*>(CoTaskMemAlloc((folder.size() + 1) * sizeof(WCHAR)));
  if (out == nullptr) return E_FAIL;
  std::memcpy(out, folder.c_str(), (folder.size() + 1) * sizeof(WCHAR));
  *ppszPath = out;
  return S_OK;
}

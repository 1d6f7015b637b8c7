// Colour management stand-in: memory profiles and transforms as handles that are released once.
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "winplat/ddi_host.h"
#include "winplat/mscms.h"

namespace {

// Hands out numeric handles for colour profiles held in memory and for transforms that refer to
// them. Both kinds share one mutex-guarded map and one handle counter, and a flag on the entry
// tells them apart. A transform can be created only while its destination profile is open. Closing
// a profile and deleting a transform go through the same release step, which checks the kind
// before it erases the entry.
struct ColorObject {
  bool transform = false;
  std::vector<BYTE> profile;  // profile bytes (profiles only)
  uintptr_t dest = 0;         // destination profile (transforms only)
};

struct ColorTable {
  std::mutex lock;
  std::unordered_map<uintptr_t, ColorObject> live;
  uintptr_t next = 0x7000;
};

// Allocated once and not deleted, so a call made while static objects are destroyed at exit still
// finds a live mutex and map.
ColorTable& Table() {
  static ColorTable* t = new ColorTable;
  return *t;
}

bool LooksLikeIcc(const BYTE* p, DWORD n) {
  // The length test must come first: it keeps the comparison of bytes 36 to 39 inside the buffer.
  // An ICC header is 128 bytes long.
  return n >= 128 && std::memcmp(p + 36, "acsp", 4) == 0;
}

BOOL Release(HANDLE h, bool transform) {
  ColorTable& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.live.find(reinterpret_cast<uintptr_t>(h));
  // A handle of the other kind is refused like an unknown one, so CloseColorProfile cannot remove
  // a transform. A second release fails here too, because the first erased the entry.
  if (it == t.live.end() || it->second.transform != transform) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  t.live.erase(it);
  return TRUE;
}

}  // namespace

WINPLAT_API HPROFILE WINAPI OpenColorProfileW(PPROFILE pProfile, DWORD dwDesiredAccess, DWORD dwShareMode,
                                              DWORD dwCreationMode) {
  (void)dwShareMode;
  if (!pProfile || pProfile->dwType != PROFILE_MEMBUFFER || !pProfile->pProfileData ||
      (dwDesiredAccess != PROFILE_READ && dwDesiredAccess != PROFILE_READWRITE) || dwCreationMode != OPEN_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BYTE* p = static_cast<const BYTE*>(pProfile->pProfileData);
  if (!LooksLikeIcc(p, pProfile->cbDataSize)) {
    SetLastError(ERROR_INVALID_PROFILE);
    return nullptr;
  }
  ColorTable& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  // The counter steps before use: the first handle is 0x7004, the next 0x7008, whichever kind is
  // created.
  const uintptr_t h = t.next += 4;
  ColorObject o;
  // The bytes are copied, so the caller may free its buffer once the call returns.
  o.profile.assign(p, p + pProfile->cbDataSize);
  t.live.emplace(h, std::move(o));
  return reinterpret_cast<HPROFILE>(h);
}

WINPLAT_API BOOL WINAPI CloseColorProfile(HPROFILE hProfile) { return Release(hProfile, false); }

WINPLAT_API HTRANSFORM WINAPI CreateColorTransformW(LPLOGCOLORSPACEW pLogColorSpace, HPROFILE hDestProfile,
                                                   HPROFILE hTargetProfile, DWORD dwFlags) {
  (void)dwFlags;
  if (!pLogColorSpace || pLogColorSpace->lcsSignature != LCS_SIGNATURE) {
    SetLastError(ERROR_INVALID_COLORSPACE);
    return nullptr;
  }
  ColorTable& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  // Reads the map without locking, so it may run only under the guard taken above. That guard
  // stays held until the insert, so no profile can be closed between check and use.
  auto isProfile = [&](HPROFILE h) {
    auto it = t.live.find(reinterpret_cast<uintptr_t>(h));
    return it != t.live.end() && !it->second.transform;
  };
  // The target profile is optional, but one that is given must be open.
  if (!isProfile(hDestProfile) || (hTargetProfile && !isProfile(hTargetProfile))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const uintptr_t h = t.next += 4;
  ColorObject o;
  o.transform = true;
  o.dest = reinterpret_cast<uintptr_t>(hDestProfile);
  t.live.emplace(h, std::move(o));
  return reinterpret_cast<HTRANSFORM>(h);
}

WINPLAT_API BOOL WINAPI DeleteColorTransform(HTRANSFORM hxform) { return Release(hxform, true); }

WINPLAT_API ULONG WinplatColorHandlesLive(void) {
  ColorTable& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  return static_cast<ULONG>(t.live.size());
}

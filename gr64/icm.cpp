// Colour transforms: the device keeps one transform towards the printer's profile at a time.
#include "hooks.h"
#include "pdev.h"
#include "winplat/mscms.h"

namespace {

// Deletes the device's transform and closes its profile, each when held, and forgets both, so
// that neither is released twice.
void ReleaseTransform(Pdev* pdev) {
  if (pdev->colorTransform != nullptr) DeleteColorTransform(pdev->colorTransform);
  pdev->colorTransform = nullptr;
  if (pdev->colorProfile != nullptr) CloseColorProfile(pdev->colorProfile);
  pdev->colorProfile = nullptr;
}

}  // namespace

HANDLE WINAPI DrvIcmCreateColorTransform(DHPDEV dhpdev, LPLOGCOLORSPACEW colorSpace, PVOID /*sourceProfile*/,
                                         ULONG /*sourceProfileSize*/, PVOID destProfile, ULONG destProfileSize,
                                         PVOID /*proofProfile*/, ULONG /*proofProfileSize*/, DWORD /*reserved*/) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return nullptr;
  // One transform per device: a new one replaces the old, which would otherwise leak.
  ReleaseTransform(pdev);
  PROFILE profile{};
  profile.dwType = PROFILE_MEMBUFFER;
  profile.pProfileData = destProfile;
  profile.cbDataSize = destProfileSize;
  pdev->colorProfile = OpenColorProfileW(&profile, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (pdev->colorProfile != nullptr) {
    pdev->colorTransform = CreateColorTransformW(colorSpace, pdev->colorProfile, nullptr, BEST_MODE);
  }
  return pdev->colorTransform;
}

BOOL WINAPI DrvIcmDeleteColorTransform(DHPDEV dhpdev, HANDLE /*transform*/) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return FALSE;
  ReleaseTransform(pdev);
  return TRUE;
}

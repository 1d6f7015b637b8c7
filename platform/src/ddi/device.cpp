// The device object: a driver's hook table and PDEV, so that engine calls on the device's
// surfaces reach the driver as GDI routes them.
#include "ddi_internal.h"

namespace wp::ddi {

// Holds a driver's hook table, PDEV and surface behind an HDEV, and runs the driver's enable and
// disable hooks in their order: PDEV, then surface, and the reverse at destruction. Table lookups
// happen under TableLock, but the hooks run with it released, since a driver may call back into
// functions that take the same non-recursive lock. After such a call the device is looked up again
// from its handle, because it may have been destroyed meanwhile.
PFN Device::Hook(ULONG index) const {
  for (const DRVFN& f : hooks) {
    if (f.iFunc == index) return f.pfn;
  }
  return nullptr;
}

Device* DeviceLocked(HDEV hdev) { return Find<Device>(HandleTarget(hdev), Kind::Device); }

namespace {

// Takes the three steps together or not at all: one that is zero or negative leaves the earlier
// values standing.
bool KeepStyleSteps(Device* d, const GDIINFO& info) {
  if (info.xStyleStep <= 0 || info.yStyleStep <= 0 || info.denStyleStep <= 0) return false;
  d->styleX = info.xStyleStep;
  d->styleY = info.yStyleStep;
  d->styleDen = info.denStyleStep;
  return true;
}

}  // namespace

}  // namespace wp::ddi

using namespace wp::ddi;

WINPLAT_API HDEV WinplatDdiCreateDevice(const DRVENABLEDATA* ded) {
  if (!ded || (ded->c != 0 && !ded->pdrvfn) || ded->c > 1024) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto d = std::make_unique<Device>();
  d->version = ded->iDriverVersion;
  for (ULONG i = 0; i < ded->c; ++i) {
    // One bad entry refuses the whole table; nothing is registered yet, so the unique_ptr frees
    // the device.
    if (ded->pdrvfn[i].iFunc > INDEX_LAST || !ded->pdrvfn[i].pfn) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    d->hooks.push_back(ded->pdrvfn[i]);
  }
  std::lock_guard<std::mutex> g(TableLock());
  HDEV h = static_cast<HDEV>(NewHandle(d.get()));
  d->handle = h;
  // Read before the move: d is empty once the argument is built, and the order of evaluating
  // arguments is unspecified.
  const void* key = d.get();
  Register(key, std::move(d));
  return h;
}

WINPLAT_API PFN WinplatDdiGetHook(HDEV hdev, ULONG index) {
  std::lock_guard<std::mutex> g(TableLock());
  Device* d = DeviceLocked(hdev);
  return d ? d->Hook(index) : nullptr;
}

// Leaves pdevEnabled as it was, so a PDEV set here does not by itself make WinplatDdiDestroyDevice
// call DrvDisablePDEV.
WINPLAT_API BOOL WinplatDdiSetPdev(HDEV hdev, DHPDEV dhpdev) {
  std::lock_guard<std::mutex> g(TableLock());
  Device* d = DeviceLocked(hdev);
  if (!d) return FALSE;
  d->dhpdev = dhpdev;
  return TRUE;
}

WINPLAT_API BOOL WinplatDdiSetDeviceInfo(HDEV hdev, const GDIINFO* gdiInfo) {
  std::lock_guard<std::mutex> g(TableLock());
  Device* d = DeviceLocked(hdev);
  if (!d || !gdiInfo || !KeepStyleSteps(d, *gdiInfo)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API DHPDEV WinplatDdiGetPdev(HDEV hdev) {
  std::lock_guard<std::mutex> g(TableLock());
  Device* d = DeviceLocked(hdev);
  return d ? d->dhpdev : nullptr;
}

WINPLAT_API BOOL WinplatDdiEnablePdev(HDEV hdev, struct _devicemodeW* pdm, LPWSTR deviceName, HANDLE hPrinter,
                                      GDIINFO* gdiInfo, DEVINFO* devInfo) {
  PFN_DrvEnablePDEV enable = nullptr;
  PFN_DrvCompletePDEV complete = nullptr;
  {
    std::lock_guard<std::mutex> g(TableLock());
    Device* d = DeviceLocked(hdev);
    // A device whose PDEV is already enabled is refused, so the stored one is not replaced.
    if (!d || !gdiInfo || !devInfo || d->pdevEnabled) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    enable = reinterpret_cast<PFN_DrvEnablePDEV>(d->Hook(INDEX_DrvEnablePDEV));
    complete = reinterpret_cast<PFN_DrvCompletePDEV>(d->Hook(INDEX_DrvCompletePDEV));
  }
  if (!enable) return FALSE;
  HSURF patterns[HS_DDI_MAX] = {};
  DHPDEV p = enable(pdm, nullptr, HS_DDI_MAX, patterns, sizeof(GDIINFO), gdiInfo, sizeof(DEVINFO), devInfo, hdev,
                    deviceName, hPrinter);
  if (!p) return FALSE;
  {
    std::lock_guard<std::mutex> g(TableLock());
    Device* d = DeviceLocked(hdev);
    if (!d) return FALSE;
    d->dhpdev = p;
    d->pdevEnabled = true;
    KeepStyleSteps(d, *gdiInfo);  // a driver that leaves the steps unset keeps one-pixel units
  }
  // Runs after the PDEV is stored and the lock released, so the hook can already read it back
  // through WinplatDdiGetPdev.
  if (complete) complete(p, hdev);
  return TRUE;
}

WINPLAT_API HSURF WinplatDdiEnableSurface(HDEV hdev) {
  PFN_DrvEnableSurface enable = nullptr;
  DHPDEV p = nullptr;
  {
    std::lock_guard<std::mutex> g(TableLock());
    Device* d = DeviceLocked(hdev);
    // The surface hook takes the PDEV as its argument, so one must have been enabled or set
    // before.
    if (!d || !d->dhpdev) return nullptr;
    enable = reinterpret_cast<PFN_DrvEnableSurface>(d->Hook(INDEX_DrvEnableSurface));
    p = d->dhpdev;
  }
  HSURF s = enable ? enable(p) : nullptr;
  std::lock_guard<std::mutex> g(TableLock());
  if (Device* d = DeviceLocked(hdev)) d->surface = s;
  return s;
}

WINPLAT_API BOOL WinplatDdiDestroyDevice(HDEV hdev) {
  PFN_DrvDisableSurface disableSurface = nullptr;
  PFN_DrvDisablePDEV disablePdev = nullptr;
  DHPDEV p = nullptr;
  bool hadSurface = false;
  bool enabled = false;
  {
    std::lock_guard<std::mutex> g(TableLock());
    Device* d = DeviceLocked(hdev);
    if (!d) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    disableSurface = reinterpret_cast<PFN_DrvDisableSurface>(d->Hook(INDEX_DrvDisableSurface));
    disablePdev = reinterpret_cast<PFN_DrvDisablePDEV>(d->Hook(INDEX_DrvDisablePDEV));
    p = d->dhpdev;
    hadSurface = d->surface != nullptr;
    enabled = d->pdevEnabled;
  }
  // The surface goes first because it was made from the PDEV that the next hook ends.
  if (hadSurface && disableSurface) disableSurface(p);
  if (enabled && disablePdev) disablePdev(p);
  std::lock_guard<std::mutex> g(TableLock());
  Device* d = DeviceLocked(hdev);
  if (!d) return FALSE;
  DropHandle(hdev);
  // The device was registered under its own address, so that address is the key to free it by.
  FreeLocked(d);
  return TRUE;
}

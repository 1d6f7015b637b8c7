// The driver found and loaded as the print system does, and the device's life as GDI leads it:
// enabled as a DC is created, reset between pages as ResetDC does, disabled at the end.
#include "print_device.h"

#include "text/utf8.h"
#include "winplat/ddi_host.h"

namespace wenxprint {

const char* ResolveDriverHooks(const DRVENABLEDATA& data, DriverHooks* h) {
  *h = DriverHooks{};
  for (ULONG i = 0; i < data.c; ++i) {
    const PFN f = data.pdrvfn[i].pfn;
    switch (data.pdrvfn[i].iFunc) {
      case INDEX_DrvEnablePDEV: h->enablePdev = reinterpret_cast<PFN_DrvEnablePDEV>(f); break;
      case INDEX_DrvCompletePDEV: h->completePdev = reinterpret_cast<PFN_DrvCompletePDEV>(f); break;
      case INDEX_DrvDisablePDEV: h->disablePdev = reinterpret_cast<PFN_DrvDisablePDEV>(f); break;
      case INDEX_DrvResetPDEV: h->resetPdev = reinterpret_cast<PFN_DrvResetPDEV>(f); break;
      case INDEX_DrvEnableSurface: h->enableSurface = reinterpret_cast<PFN_DrvEnableSurface>(f); break;
      case INDEX_DrvDisableSurface: h->disableSurface = reinterpret_cast<PFN_DrvDisableSurface>(f); break;
      case INDEX_DrvStartDoc: h->startDoc = reinterpret_cast<PFN_DrvStartDoc>(f); break;
      case INDEX_DrvEndDoc: h->endDoc = reinterpret_cast<PFN_DrvEndDoc>(f); break;
      case INDEX_DrvStartPage: h->startPage = reinterpret_cast<PFN_DrvStartPage>(f); break;
      case INDEX_DrvSendPage: h->sendPage = reinterpret_cast<PFN_DrvSendPage>(f); break;
      case INDEX_DrvStartBanding: h->startBanding = reinterpret_cast<PFN_DrvStartBanding>(f); break;
      case INDEX_DrvNextBand: h->nextBand = reinterpret_cast<PFN_DrvNextBand>(f); break;
      case INDEX_DrvBitBlt: h->bitBlt = reinterpret_cast<PFN_DrvBitBlt>(f); break;
      case INDEX_DrvCopyBits: h->copyBits = reinterpret_cast<PFN_DrvCopyBits>(f); break;
      case INDEX_DrvStretchBlt: h->stretchBlt = reinterpret_cast<PFN_DrvStretchBlt>(f); break;
      case INDEX_DrvStretchBltROP: h->stretchBltRop = reinterpret_cast<PFN_DrvStretchBltROP>(f); break;
      case INDEX_DrvStrokePath: h->strokePath = reinterpret_cast<PFN_DrvStrokePath>(f); break;
      case INDEX_DrvFillPath: h->fillPath = reinterpret_cast<PFN_DrvFillPath>(f); break;
      case INDEX_DrvStrokeAndFillPath: h->strokeAndFillPath = reinterpret_cast<PFN_DrvStrokeAndFillPath>(f); break;
      case INDEX_DrvTextOut: h->textOut = reinterpret_cast<PFN_DrvTextOut>(f); break;
      case INDEX_DrvEscape: h->escape = reinterpret_cast<PFN_DrvEscape>(f); break;
      default: break;
    }
  }
  // A printer driver must offer the device, document and page hooks; the drawing hooks are
  // needed only when its surface claims them, and the engine covers the rest.
  const struct {
    const void* hook;
    const char* name;
  } required[] = {
      {reinterpret_cast<const void*>(h->enablePdev), "DrvEnablePDEV"},
      {reinterpret_cast<const void*>(h->completePdev), "DrvCompletePDEV"},
      {reinterpret_cast<const void*>(h->disablePdev), "DrvDisablePDEV"},
      {reinterpret_cast<const void*>(h->enableSurface), "DrvEnableSurface"},
      {reinterpret_cast<const void*>(h->disableSurface), "DrvDisableSurface"},
      {reinterpret_cast<const void*>(h->startDoc), "DrvStartDoc"},
      {reinterpret_cast<const void*>(h->endDoc), "DrvEndDoc"},
      {reinterpret_cast<const void*>(h->startPage), "DrvStartPage"},
      {reinterpret_cast<const void*>(h->sendPage), "DrvSendPage"},
      {reinterpret_cast<const void*>(h->startBanding), "DrvStartBanding"},
      {reinterpret_cast<const void*>(h->nextBand), "DrvNextBand"},
      {reinterpret_cast<const void*>(h->escape), "DrvEscape"},
  };
  for (const auto& r : required) {
    if (r.hook == nullptr) return r.name;
  }
  return nullptr;
}

namespace {

// Drawing hooks that the surface claims must be there.
const char* MissingClaimedHook(const DriverHooks& h, FLONG hooks) {
  const struct {
    FLONG bit;
    const void* hook;
    const char* name;
  } claimed[] = {
      {HOOK_BITBLT, reinterpret_cast<const void*>(h.bitBlt), "DrvBitBlt"},
      {HOOK_STRETCHBLT, reinterpret_cast<const void*>(h.stretchBlt), "DrvStretchBlt"},
      {HOOK_TEXTOUT, reinterpret_cast<const void*>(h.textOut), "DrvTextOut"},
      {HOOK_STROKEPATH, reinterpret_cast<const void*>(h.strokePath), "DrvStrokePath"},
      {HOOK_FILLPATH, reinterpret_cast<const void*>(h.fillPath), "DrvFillPath"},
      {HOOK_STROKEANDFILLPATH, reinterpret_cast<const void*>(h.strokeAndFillPath), "DrvStrokeAndFillPath"},
      {HOOK_COPYBITS, reinterpret_cast<const void*>(h.copyBits), "DrvCopyBits"},
      {HOOK_STRETCHBLTROP, reinterpret_cast<const void*>(h.stretchBltRop), "DrvStretchBltROP"},
  };
  for (const auto& c : claimed) {
    if ((hooks & c.bit) != 0 && c.hook == nullptr) return c.name;
  }
  return nullptr;
}

}  // namespace

int PrintDevice::Open(const PrintOptions& options, std::string* error) {
  options_ = options;
  askedSettings_ = options.settings;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  if (!OpenPrinterW(const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(options.printer.c_str())), &printer_,
                    &defaults)) {
    printer_ = nullptr;
    return Fail(error, "OpenPrinterW");
  }
  // The printer's graphics library, as the spooler names it.
  DWORD needed = 0;
  GetPrinterDriverW(printer_, nullptr, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(std::max<DWORD>(needed, sizeof(DRIVER_INFO_2W)));
  if (!GetPrinterDriverW(printer_, nullptr, 2, info.data(), DWORD(info.size()), &needed))
    return Fail(error, "GetPrinterDriverW");
  const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(info.data());
  driverPath_ = driver->pDriverPath != nullptr ? driver->pDriverPath : u"";
  module_ = LoadLibraryW(reinterpret_cast<LPCWSTR>(driverPath_.c_str()));
  if (module_ == nullptr) return Fail(error, "LoadLibraryW of " + wenxtext::EncodeUtf8(driverPath_));
  auto enableDriver = reinterpret_cast<PFN_DrvEnableDriver>(GetProcAddress(module_, "DrvEnableDriver"));
  disableDriver_ = reinterpret_cast<PFN_DrvDisableDriverHook>(GetProcAddress(module_, "DrvDisableDriver"));
  if (enableDriver == nullptr) return *error = "the graphics library exports no DrvEnableDriver", 0;
  // The printer interface (the configuration file), whose document events GDI calls at each
  // document's start.
  configPath_ = driver->pConfigFile != nullptr ? driver->pConfigFile : u"";
  configModule_ = LoadLibraryW(reinterpret_cast<LPCWSTR>(configPath_.c_str()));
  if (configModule_ == nullptr) return Fail(error, "LoadLibraryW of " + wenxtext::EncodeUtf8(configPath_));
  documentEvent_ = reinterpret_cast<DocumentEventFn>(GetProcAddress(configModule_, "DrvDocumentEvent"));
  if (documentEvent_ == nullptr) return *error = "the printer interface exports no DrvDocumentEvent", 0;
  DRVENABLEDATA data{};
  SetLastError(ERROR_SUCCESS);
  if (!enableDriver(DDI_DRIVER_VERSION_NT5_01, sizeof data, &data)) return Fail(error, "DrvEnableDriver");
  driverEnabled_ = true;
  if (const char* missing = ResolveDriverHooks(data, &hooks_))
    return *error = std::string("the driver offers no ") + missing, 0;
  enableData_ = data;
  // The raster option and EMF playback are settings of the job like any other.
  if (options.raster) options_.settings.emplace_back("xdmImagePrint", "1");
  if (options.emfPlayback) options_.settings.emplace_back("xdmExtOutputEMFSpool", "1");
  if (options_.settings.empty() && options_.pageImages.empty()) {
    // Nothing to change: the application's DEVMODE reaches the driver as the application holds it,
    // and without one the printer's stored DEVMODE (none: the driver's defaults for the printer),
    // as GDI creates a DC. The host's settings context is built only to apply changes (or to learn
    // how page pictures show images): the driver's DrvEnablePDEV builds its own from the same
    // printer either way.
    devmode_ = options_.devmode.empty() ? StoredDevmode() : options_.devmode;
  } else if (!BuildJobDevmode(printer_, options_.settings, &devmode_, error, &greyImages_, options_.devmode,
                              &wholeImages_)) {
    return 0;
  }
  // A colour machine asked of a printer (or a DEVMODE given) that already is one decides nothing of
  // the job's colour: a grey job then prints the DEVMODE's own choice of Mono, unreported.
  const DWORD machineColour = FindJobSetting("xdmMachineTypeColor");
  if (std::any_of(askedSettings_.begin(), askedSettings_.end(),
                  [&](const auto& s) { return FindJobSetting(s.first) == machineColour; })) {
    std::vector<BYTE> probe;
    std::string ignored;
    bool grey = true;  // with colour asked, grey only on a black-and-white machine
    colourMachine_ = BuildJobDevmode(printer_, {{"dmColor", "2"}}, &probe, &ignored, &grey, options_.devmode) && !grey;
  }
  if (!EnableDevice(&device_, error)) return 0;
  return EnableSurface(&device_, error);
}

uint64_t PrintDevice::RasterPageBytes(const std::vector<std::pair<std::string, std::string>>& setup) {
  if (setup.empty()) return RasterPageBytes();
  auto settings = options_.settings;
  settings.insert(settings.end(), setup.begin(), setup.end());
  std::vector<BYTE> devmode;
  bool grey = false, whole = false;
  std::string error;
  if (!BuildJobDevmode(printer_, settings, &devmode, &error, &grey, options_.devmode, &whole)) return RasterPageBytes();
  // A device of that setup, enabled only for its figures, as a reset would enable it.
  std::swap(devmode, devmode_);
  Device probe;
  const bool enabled = EnableDevice(&probe, &error) != 0;
  const uint64_t bytes = enabled ? PageBytes(probe.gdiInfo, grey && !whole) : RasterPageBytes();
  DisableDevice(&probe);
  std::swap(devmode, devmode_);
  return bytes;
}

uint64_t PrintDevice::PageBytes(const GDIINFO& info, bool greyRows) {
  // The graphics library's band bitmap: as many rows as 307,200 bytes of 1-bit rows hold, rounded
  // down to a multiple of 32, plus 32, at most the page; every band is sent whole.
  constexpr uint64_t kBandBudget = 307200;
  // What a band adds besides its rows: the image command's header, and the records its rows go
  // out in (8 bytes of framing each: one for the header's block, one for each chunk of at most
  // 1 MiB of rows, and a spare).
  constexpr uint64_t kImageHeader = 56, kRecordFraming = 8, kRowChunk = uint64_t(1) << 20;
  // What a page adds besides its bands, generously: its start and end records with their texts,
  // the page's begin and end commands, the clip and raster-operation commands before the bands,
  // and a job header (the job's first page, and each page whose setup resets the device): a few
  // kilobytes on this model.
  constexpr uint64_t kPageExtra = 64 << 10;
  const uint64_t width = info.ulHorzRes, height = info.ulVertRes;
  if (width == 0 || height == 0) return kPageExtra;
  const uint64_t bandHeight = std::min<uint64_t>((kBandBudget / ((width + 31) / 32 * 4) / 32 + 1) * 32, height);
  const uint64_t bands = (height + bandHeight - 1) / bandHeight;
  uint64_t bits = uint64_t(info.cBitsPixel) * info.cPlanes;
  if (bits == 24 && greyRows) bits = 8;
  const uint64_t rows = (width * bits + 31) / 32 * 4 * bandHeight;
  const uint64_t band = kImageHeader + rows + kRecordFraming * ((rows + kRowChunk - 1) / kRowChunk + 2);
  return bands * band + kPageExtra;
}

std::vector<BYTE> PrintDevice::StoredDevmode() const {
  DWORD needed = 0;
  GetPrinterW(printer_, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(std::max<DWORD>(needed, sizeof(PRINTER_INFO_2W)));
  if (!GetPrinterW(printer_, 2, info.data(), DWORD(info.size()), &needed)) return {};
  const DEVMODEW* stored = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode;
  if (stored == nullptr) return {};
  const auto* bytes = reinterpret_cast<const BYTE*>(stored);
  return std::vector<BYTE>(bytes, bytes + stored->dmSize + stored->dmDriverExtra);
}

void PrintDevice::Close() {
  DisableDevice(&device_);
  if (driverEnabled_ && disableDriver_ != nullptr) disableDriver_();
  driverEnabled_ = false;
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
  documentEvent_ = nullptr;
  if (configModule_ != nullptr) FreeLibrary(configModule_);
  configModule_ = nullptr;
  if (printer_ != nullptr) ClosePrinter(printer_);
  printer_ = nullptr;
}

int PrintDevice::Fail(std::string* error, const std::string& call) {
  *error = call + " failed (error " + std::to_string(GetLastError()) + ")";
  return 0;
}

// DrvEnablePDEV and DrvCompletePDEV with a new engine device object, as GDI creates a DC.
int PrintDevice::EnableDevice(Device* d, std::string* error) {
  d->hdev = WinplatDdiCreateDevice(&enableData_);
  if (d->hdev == nullptr) return *error = "the engine cannot create a device object", 0;
  HSURF patterns[HS_DDI_MAX] = {};
  const std::u16string name = options_.printer;
  SetLastError(ERROR_SUCCESS);
  d->pdev = hooks_.enablePdev(devmode_.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(devmode_.data()), nullptr, HS_DDI_MAX, patterns,
                              sizeof d->gdiInfo, &d->gdiInfo, sizeof d->devInfo, &d->devInfo, d->hdev,
                              const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(name.c_str())), printer_);
  if (d->pdev == nullptr) return *error = CallFailed("DrvEnablePDEV", 0), 0;
  WinplatDdiSetPdev(d->hdev, d->pdev);
  // GDI keeps the device's style steps: the engine draws cosmetic dashes of the bands in them.
  WinplatDdiSetDeviceInfo(d->hdev, &d->gdiInfo);
  hooks_.completePdev(d->pdev, d->hdev);
  return 1;
}

int PrintDevice::EnableSurface(Device* d, std::string* error) {
  SetLastError(ERROR_SUCCESS);
  d->surface = hooks_.enableSurface(d->pdev);
  if (d->surface == nullptr) return *error = CallFailed("DrvEnableSurface", 0), 0;
  d->so = EngLockSurface(d->surface);
  d->hooks = WinplatDdiSurfaceHooks(d->surface);
  if (d->so == nullptr) return *error = "the driver's surface cannot be locked", 0;
  if (const char* missing = MissingClaimedHook(hooks_, d->hooks))
    return *error = std::string("the surface claims ") + missing + " but the driver offers none", 0;
  return 1;
}

void PrintDevice::DisableSurface(Device* d) {
  if (d->so != nullptr) EngUnlockSurface(d->so);
  d->so = nullptr;
  if (d->surface != nullptr) hooks_.disableSurface(d->pdev);
  d->surface = nullptr;
}

void PrintDevice::DisableDevice(Device* d) {
  DisableSurface(d);
  if (d->pdev != nullptr) hooks_.disablePdev(d->pdev);
  d->pdev = nullptr;
  if (d->hdev != nullptr) WinplatDdiDestroyDevice(d->hdev);
  d->hdev = nullptr;
}

// ResetDC inside a document: the new device enabled, the old one's state handed over, the old
// surface and device disabled, the new surface enabled and its document started.
int PrintDevice::ResetDevice(const DocPage& page, const std::u16string& title, DWORD jobId, PrintReport* report,
                std::string* error) {
  for (const auto& s : page.setup) options_.settings.push_back(s);
  askedPerDevice_.push_back(askedPerDevice_.empty() ? askedSettings_ : askedPerDevice_.back());
  for (const auto& s : page.setup) askedPerDevice_.back().push_back(s);
  if (!BuildJobDevmode(printer_, options_.settings, &devmode_, error, &greyImages_, options_.devmode,
                       &wholeImages_)) {
    *error = "line " + std::to_string(page.line) + ": " + *error;
    return 0;
  }
  Device fresh;
  if (!EnableDevice(&fresh, error)) {
    DisableDevice(&fresh);
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  if (!hooks_.resetPdev(device_.pdev, fresh.pdev)) {
    *error = CallFailed("DrvResetPDEV", page.line);
    DisableDevice(&fresh);
    return 0;
  }
  DisableDevice(&device_);
  device_ = fresh;
  if (!EnableSurface(&device_, error)) return 0;
  ++report->resets;
  SetLastError(ERROR_SUCCESS);
  if (!hooks_.startDoc(device_.so, const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(title.c_str())), jobId))
    return *error = CallFailed("DrvStartDoc", page.line), 0;
  return 1;
}

}  // namespace wenxprint

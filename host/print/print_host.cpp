// The print host's job: the driver found and loaded as the print system does, a device enabled as
// GDI enables it, and documents printed page by page in GDI's call order.
#include "print_host.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "print_internal.h"
#include "winplat/ddi_host.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "wenxstream.h"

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

std::atomic<unsigned> g_spoolCounter{0};


// DrvEndDoc's flag for a document the application aborted.
constexpr FLONG kEndDocAbort = 0x0001;

}  // namespace

// A raster page as printed, its bands joined and scaled down to about 150 dots per inch (each
// picture pixel the average of a square of device pixels), saved as a picture file.
class PagePicture {
 public:
  explicit PagePicture(int resolution) : scale_(std::max(1, resolution / kPictureDpi)) {}

  // Adds a band (1-bit black-and-white by index, or 24-bit blue-green-red) at its place on the
  // page; rows past `pageHeight` (the printable height) are the band's unused tail.
  void AddBand(const SURFOBJ* band, POINTL origin, LONG pageHeight) {
    if (band == nullptr || band->pvScan0 == nullptr || origin.x != 0 || origin.y < 0) return;
    const LONG width = band->sizlBitmap.cx;
    const LONG rows = std::min<LONG>(band->sizlBitmap.cy, std::max<LONG>(pageHeight - origin.y, 0));
    if (width <= 0 || rows <= 0 || (width_ != 0 && width != width_)) return;
    if (band->iBitmapFormat != BMF_1BPP && band->iBitmapFormat != BMF_24BPP) return;
    width_ = width;
    const size_t columns = size_t((width_ + scale_ - 1) / scale_);
    const size_t needRows = size_t((origin.y + rows + scale_ - 1) / scale_);
    if (needRows > pictureRows_) {
      sums_.resize(needRows * columns * 4, 0);
      pictureRows_ = needRows;
    }
    for (LONG y = 0; y < rows; ++y) {
      const auto* row = static_cast<const uint8_t*>(band->pvScan0) + ptrdiff_t(y) * band->lDelta;
      uint32_t* cells = sums_.data() + size_t((origin.y + y) / scale_) * columns * 4;
      for (LONG x = 0; x < width; ++x) {
        uint32_t* cell = cells + size_t(x / scale_) * 4;
        if (band->iBitmapFormat == BMF_1BPP) {
          const uint32_t v = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFF : 0x00;
          cell[0] += v, cell[1] += v, cell[2] += v;
        } else {
          cell[0] += row[3 * x], cell[1] += row[3 * x + 1], cell[2] += row[3 * x + 2];
        }
        ++cell[3];
      }
    }
  }

  bool Save(const std::string& path) const {
    if (width_ == 0 || pictureRows_ == 0) return false;
    const LONG columns = (width_ + scale_ - 1) / scale_;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = columns;
    info.bmiHeader.biHeight = -LONG(pictureRows_);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return false;
    const size_t stride = (size_t(columns) * 3 + 3) / 4 * 4;
    for (size_t y = 0; y < pictureRows_; ++y) {
      auto* out = static_cast<uint8_t*>(bits) + y * stride;
      for (size_t x = 0; x < size_t(columns); ++x) {
        const uint32_t* cell = sums_.data() + (y * size_t(columns) + x) * 4;
        for (int c = 0; c < 3; ++c) out[3 * x + c] = uint8_t(cell[3] != 0 ? cell[c] / cell[3] : 0xFF);
      }
    }
    const BOOL saved = WinplatSaveBitmapImage(bitmap, path.c_str());
    DeleteObject(bitmap);
    return saved != FALSE;
  }

 private:
  static constexpr int kPictureDpi = 150;
  LONG scale_;
  LONG width_ = 0;
  size_t pictureRows_ = 0;
  std::vector<uint32_t> sums_;  // per picture pixel: blue, green, red sums and the pixel count
};

// One physical device of the driver: its engine device object, PDEV and surface.
struct Device {
  HDEV hdev = nullptr;
  DHPDEV pdev = nullptr;
  HSURF surface = nullptr;
  SURFOBJ* so = nullptr;
  FLONG hooks = 0;
  GDIINFO gdiInfo{};
  DEVINFO devInfo{};
};

class PrintDevice {
 public:
  ~PrintDevice() { Close(); }

  int Open(const PrintOptions& options, std::string* error) {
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
    if (module_ == nullptr) return Fail(error, "LoadLibraryW of " + EncodeUtf8(driverPath_));
    auto enableDriver = reinterpret_cast<PFN_DrvEnableDriver>(GetProcAddress(module_, "DrvEnableDriver"));
    disableDriver_ = reinterpret_cast<PFN_DrvDisableDriverHook>(GetProcAddress(module_, "DrvDisableDriver"));
    if (enableDriver == nullptr) return *error = "the graphics library exports no DrvEnableDriver", 0;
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
    if (!BuildJobDevmode(printer_, options_.settings, &devmode_, error)) return 0;
    ChangedJobSettings(printer_, askedSettings_, devmode_, &changedSettings_);
    if (!EnableDevice(&device_, error)) return 0;
    return EnableSurface(&device_, error);
  }

  int Print(const PrintDocument& doc, PrintReport* report, std::string* error) {
    *report = PrintReport{};
    report->changedSettings = changedSettings_;
    const std::u16string title = doc.title.empty() ? std::u16string(u"wenxprint document") : doc.title;
    // Escapes an application sends before it starts the document: the copy count and job
    // strings belong to the job's setup. Raw bytes belong to the document, so they go after its
    // start and before the first page.
    std::vector<DocOp> beforeDoc, rawData;
    for (const DocOp& op : doc.preamble) (op.escape == EscapeKind::kPassThrough ? rawData : beforeDoc).push_back(op);
    if (!rawData.empty() && !PassThroughSupported(hooks_.escape, device_.so))
      return *error = PassThroughRefused(rawData.front().line), 0;
    if (!beforeDoc.empty() && !DrawOps(Target(DrawPass::kEscapes, POINTL{0, 0}), doc, beforeDoc, error)) return 0;
    SendTextTableEscape(hooks_.escape, device_.so);

    std::u16string spoolFile;
    std::string spoolHost;
    if (!SpoolTarget(&spoolFile, &spoolHost, error)) return 0;
    DOC_INFO_1W docInfo{const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(title.c_str())),
                        spoolFile.empty() ? nullptr : const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(spoolFile.c_str())),
                        const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(u"RAW"))};
    const DWORD jobId = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&docInfo));
    if (jobId == 0) return Fail(error, "StartDocPrinterW");
    SetLastError(ERROR_SUCCESS);
    if (!hooks_.startDoc(device_.so, const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(title.c_str())), jobId)) {
      *error = CallFailed("DrvStartDoc", 0);
      AbortPrinter(printer_);
      return 0;
    }
    int ok = rawData.empty() || DrawOps(Target(DrawPass::kEscapes, POINTL{0, 0}), doc, rawData, error);
    for (const DocPage& page : doc.pages) {
      if (!ok) break;
      if (!page.setup.empty() && !ResetDevice(page, title, jobId, report, error)) {
        ok = 0;
        break;
      }
      if (!PrintPage(doc, page, report, error)) {
        ok = 0;
        break;
      }
      ++report->pages;
      if (options_.progress != nullptr) options_.progress(report->pages, int(doc.pages.size()));
    }
    // An application whose page failed aborts the document; GDI ends it at the driver either way.
    hooks_.endDoc(device_.so, ok ? 0 : kEndDocAbort);
    if (!ok) {
      AbortPrinter(printer_);
      return 0;
    }
    report->bitsPerPixel = int(device_.gdiInfo.cBitsPixel * device_.gdiInfo.cPlanes);
    if (!EndDocPrinter(printer_)) return Fail(error, "EndDocPrinter");
    if (!spoolHost.empty() && !DeliverOutput(spoolHost, error)) return 0;
    if (!options_.outputPath.empty()) ReadBack(report);
    return 1;
  }

  void Close() {
    DisableDevice(&device_);
    if (driverEnabled_ && disableDriver_ != nullptr) disableDriver_();
    driverEnabled_ = false;
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
    if (printer_ != nullptr) ClosePrinter(printer_);
    printer_ = nullptr;
  }

  int Resolution() const { return int(device_.gdiInfo.ulLogPixelsX); }

 private:
  static int Fail(std::string* error, const std::string& call) {
    *error = call + " failed (error " + std::to_string(GetLastError()) + ")";
    return 0;
  }

  // DrvEnablePDEV and DrvCompletePDEV with a new engine device object, as GDI creates a DC.
  int EnableDevice(Device* d, std::string* error) {
    d->hdev = WinplatDdiCreateDevice(&enableData_);
    if (d->hdev == nullptr) return *error = "the engine cannot create a device object", 0;
    HSURF patterns[HS_DDI_MAX] = {};
    const std::u16string name = options_.printer;
    SetLastError(ERROR_SUCCESS);
    d->pdev = hooks_.enablePdev(reinterpret_cast<DEVMODEW*>(devmode_.data()), nullptr, HS_DDI_MAX, patterns,
                                sizeof d->gdiInfo, &d->gdiInfo, sizeof d->devInfo, &d->devInfo, d->hdev,
                                const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(name.c_str())), printer_);
    if (d->pdev == nullptr) return *error = CallFailed("DrvEnablePDEV", 0), 0;
    WinplatDdiSetPdev(d->hdev, d->pdev);
    hooks_.completePdev(d->pdev, d->hdev);
    return 1;
  }

  int EnableSurface(Device* d, std::string* error) {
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

  void DisableSurface(Device* d) {
    if (d->so != nullptr) EngUnlockSurface(d->so);
    d->so = nullptr;
    if (d->surface != nullptr) hooks_.disableSurface(d->pdev);
    d->surface = nullptr;
  }

  void DisableDevice(Device* d) {
    DisableSurface(d);
    if (d->pdev != nullptr) hooks_.disablePdev(d->pdev);
    d->pdev = nullptr;
    if (d->hdev != nullptr) WinplatDdiDestroyDevice(d->hdev);
    d->hdev = nullptr;
  }

  // ResetDC inside a document: the new device enabled, the old one's state handed over, the old
  // surface and device disabled, the new surface enabled and its document started.
  int ResetDevice(const DocPage& page, const std::u16string& title, DWORD jobId, PrintReport* report,
                  std::string* error) {
    for (const auto& s : page.setup) options_.settings.push_back(s);
    if (!BuildJobDevmode(printer_, options_.settings, &devmode_, error)) {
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

  DrawTarget Target(DrawPass pass, POINTL origin) const {
    return DrawTarget{&hooks_,
                      device_.so,
                      device_.hooks,
                      origin,
                      int(device_.gdiInfo.ulLogPixelsX),
                      device_.devInfo.iDitherFormat == BMF_1BPP,
                      pass,
                      &fonts_};
  }

  bool Raster() const { return WinplatDdiIsBandingSurface(device_.surface) != FALSE; }

  int PrintPage(const PrintDocument& doc, const DocPage& page, PrintReport* report, std::string* error) {
    if (!Raster()) {
      SetLastError(ERROR_SUCCESS);
      if (!hooks_.startPage(device_.so)) return *error = CallFailed("DrvStartPage", page.line), 0;
      if (!DrawOps(Target(DrawPass::kAll, {0, 0}), doc, page.ops, error)) return 0;
      SetLastError(ERROR_SUCCESS);
      if (!hooks_.sendPage(device_.so)) return *error = CallFailed("DrvSendPage", page.line), 0;
      return 1;
    }
    // A spooled page played back from its journal starts at the first band.
    SetLastError(ERROR_SUCCESS);
    if (!options_.emfPlayback && !hooks_.startPage(device_.so))
      return *error = CallFailed("DrvStartPage", page.line), 0;
    if (!DrawOps(Target(DrawPass::kEscapes, {0, 0}), doc, page.ops, error)) return 0;
    POINTL origin{0, 0};
    SetLastError(ERROR_SUCCESS);
    if (!hooks_.startBanding(device_.so, &origin)) return *error = CallFailed("DrvStartBanding", page.line), 0;
    PagePicture picture(int(device_.gdiInfo.ulLogPixelsX));
    // The driver sends the page itself after the last band.
    for (int guard = 0; origin.x != -1; ++guard) {
      if (guard > 100000) return *error = "the band loop does not end", 0;
      if (!DrawOps(Target(DrawPass::kDrawing, origin), doc, page.ops, error)) return 0;
      if (!options_.pageImages.empty()) picture.AddBand(device_.so, origin, LONG(device_.gdiInfo.ulVertRes));
      ++report->bands;
      SetLastError(ERROR_SUCCESS);
      if (!hooks_.nextBand(device_.so, &origin)) return *error = CallFailed("DrvNextBand", page.line), 0;
    }
    if (!options_.pageImages.empty()) {
      char name[32];
      std::snprintf(name, sizeof name, "/page-%04d.png", report->pages + 1);
      const std::string path = options_.pageImages + name;
      if (!picture.Save(path)) return *error = "cannot write the page picture " + path, 0;
      ++report->pageImages;
    }
    return 1;
  }

  // Where the spooler writes the job: the output file itself when it lies on the machine, else a
  // file of the machine's that is moved to the output path after the job.
  int SpoolTarget(std::u16string* spoolFile, std::string* spoolHost, std::string* error) {
    if (options_.outputPath.empty()) return 1;
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(options_.outputPath, ec).string();
    WCHAR winPath[MAX_PATH] = {};
    if (!ec && WinplatUnmapPath(absolute.c_str(), winPath, MAX_PATH) != 0) {
      *spoolFile = reinterpret_cast<const char16_t*>(winPath);
      return 1;
    }
    const std::u16string folder = u"C:\\Windows\\Temp";
    CreateDirectoryW(reinterpret_cast<LPCWSTR>(u"C:\\Windows"), nullptr);
    CreateDirectoryW(reinterpret_cast<LPCWSTR>(folder.c_str()), nullptr);
    std::u16string name;
    DecodeUtf8("\\wenxprint-" + std::to_string(getpid()) + "-" + std::to_string(g_spoolCounter.fetch_add(1)) + ".wenx",
               &name);
    *spoolFile = folder + name;
    char host[4096] = {};
    if (WinplatMapPath(reinterpret_cast<LPCWSTR>(spoolFile->c_str()), host, sizeof host) == 0)
      return *error = "the machine has no folder for the job's output", 0;
    *spoolHost = host;
    return 1;
  }

  int DeliverOutput(const std::string& spoolHost, std::string* error) {
    std::error_code ec;
    std::filesystem::rename(spoolHost, options_.outputPath, ec);
    if (!ec) return 1;
    // Another file system: copy, then drop the spooled file.
    std::filesystem::copy_file(spoolHost, options_.outputPath, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove(spoolHost);
    if (ec) return *error = "cannot write " + options_.outputPath + ": " + ec.message(), 0;
    return 1;
  }

  // The written stream read back: whole and judged when it is small enough, else counted piece
  // by piece so that memory does not grow with the stream. A failed read says why; it never
  // passes for an empty stream.
  void ReadBack(PrintReport* report) {
    const char* path = options_.outputPath.c_str();
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(options_.outputPath, ec);
    if (ec) {
      report->readBackError = "cannot find " + options_.outputPath + ": " + ec.message();
      return;
    }
    if (size <= kFullCheckBytes) {
      WsStream stream;
      if (!WsReadStreamFile(path, &stream, &report->readBackError)) return;
      report->bytes = stream.bytes.size();
      report->records = stream.records.size();
      report->streamPages = stream.pages.size();
      report->faults = stream.faults.size();
      report->commandsChecked = true;
    } else {
      WsStreamTally tally;
      if (!WsTallyStreamFile(path, &tally, &report->readBackError)) return;
      report->bytes = tally.bytes;
      report->records = size_t(tally.records);
      report->streamPages = size_t(tally.pages);
      report->faults = tally.jobHeaders == 0 ? 1 : 0;
    }
    report->readBack = true;
  }

  PrintOptions options_;
  std::vector<std::pair<std::string, std::string>> askedSettings_;  // the caller's, before any page setup
  std::vector<std::string> changedSettings_;
  HANDLE printer_ = nullptr;
  std::u16string driverPath_;
  HMODULE module_ = nullptr;
  PFN_DrvDisableDriverHook disableDriver_ = nullptr;
  bool driverEnabled_ = false;
  DRVENABLEDATA enableData_{};
  DriverHooks hooks_;
  std::vector<BYTE> devmode_;
  // Font realizations outlive a reset of the device, as GDI's do.
  mutable FontCache fonts_;
  Device device_;
};

PrintHost::PrintHost() = default;
PrintHost::~PrintHost() { Close(); }

int PrintHost::Open(const PrintOptions& options, std::string* error) {
  Close();
  device_ = std::make_unique<PrintDevice>();
  if (device_->Open(options, error)) return 1;
  Close();
  return 0;
}

int PrintHost::Print(const PrintDocument& doc, PrintReport* report, std::string* error) {
  if (device_ == nullptr) return *error = "no printer is open", 0;
  return device_->Print(doc, report, error);
}

void PrintHost::Close() { device_.reset(); }

int PrintHost::Resolution() const { return device_ != nullptr ? device_->Resolution() : 0; }

int PrintDocumentJob(const PrintDocument& doc, const PrintOptions& options, PrintReport* report, std::string* error) {
  PrintHost host;
  if (!host.Open(options, error)) return 0;
  return host.Print(doc, report, error);
}

}  // namespace wenxprint

// The print host's job: a document printed page by page on an enabled device in GDI's call
// order (escapes, the printer interface's document-start event with its text table, the spooler
// job and the document, pages in vector or raster mode, the end of the document).
#include "print_host.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "print_device.h"
#include "text/utf8.h"
#include "winplat/ddi_host.h"
#include "winplat/gdi_host.h"

namespace wenxprint {
namespace {

// DrvEndDoc's flag for a document the application aborted.
constexpr FLONG kEndDocAbort = 0x0001;

}  // namespace

int PrintDevice::Print(const PrintDocument& doc, PrintReport* report, std::string* error) {
  size_t next = 0;
  return Print(doc, doc.pages.size(),
               [&](const DocPage** page, std::span<const DocOp>* ops, std::string*) {
                 if (next == doc.pages.size()) return 0;
                 *page = &doc.pages[next];
                 *ops = doc.pages[next++].ops;
                 return 1;
               },
               report, error);
}

int PrintDevice::Print(DocumentReader& reader, PrintReport* report, std::string* error) {
  return Print(reader.head(), reader.pages(),
               [&](const DocPage** page, std::span<const DocOp>* ops, std::string* why) {
                 return reader.NextPage(page, ops, why);
               },
               report, error);
}

namespace {

// Text in a face the machine lacks prints in the dot face, and a character the face lacks as its
// default glyph: each is said once a job, at its first line (a face once each).
class FaceCheck {
 public:
  void Judge(std::span<const DocOp> ops, std::vector<std::string>* warnings) {
    for (const DocOp& op : ops) {
      if (op.kind != OpKind::kText) continue;
      auto [at, fresh] = faces_.try_emplace(op.font);
      Face& face = at->second;
      const WCHAR* name = reinterpret_cast<const WCHAR*>(op.font.c_str());
      if (fresh) {
        face.present = WinplatFaceHasCharacter(name, u' ') >= 0;
        if (!face.present)
          warnings->push_back("line " + std::to_string(op.line) + ": the machine has no face \"" +
                              wenxtext::EncodeUtf8(op.font) + "\"; its text prints in the dot face (the machine's faces: " +
                              Faces() + ")");
      }
      if (!face.present || charactersSaid_) continue;
      for (const char16_t c : op.text) {
        // Control characters draw nothing; U+FFFF stands for a character beyond the basic plane
        // (said apart), a lone surrogate for none.
        if (c < 0x20 || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
        int8_t& has = face.glyphs[c];
        if (has == kUnknown) has = int8_t(WinplatFaceHasCharacter(name, c) > 0 ? 1 : 0);
        if (has != 0) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        warnings->push_back("line " + std::to_string(op.line) + ": the face \"" + wenxtext::EncodeUtf8(op.font) +
                            "\" has no glyph for " + code +
                            // A private-use character shows as nothing a reader knows.
                            (c >= 0xE000 && c <= 0xF8FF ? "" : " \"" + wenxtext::EncodeUtf8(std::u16string(1, c)) + "\"") +
                            "; such characters print as its default glyph (this is said for the first such line only)");
        charactersSaid_ = true;
        break;
      }
    }
  }

 private:
  static constexpr int8_t kUnknown = -1;
  struct Face {
    bool present = false;
    std::vector<int8_t> glyphs = std::vector<int8_t>(0x10000, kUnknown);
  };
  static std::string Faces() {
    std::u16string all(WinplatListFaces(nullptr, 0), u'\0');
    WinplatListFaces(reinterpret_cast<WCHAR*>(all.data()), ULONG(all.size()));
    std::string list;
    for (size_t at = 0; at < all.size() && all[at] != 0;) {
      const size_t end = all.find(u'\0', at);
      list += (list.empty() ? "" : ", ") + wenxtext::EncodeUtf8(all.substr(at, end - at));
      at = end + 1;
    }
    return list;
  }
  std::map<std::u16string, Face> faces_;
  bool charactersSaid_ = false;
};

}  // namespace

int PrintDevice::Print(const PrintDocument& doc, size_t pages, const PageFeed& feed, PrintReport* report,
                       std::string* error) {
  *report = PrintReport{};
  askedPerDevice_.assign(1, askedSettings_);
  const std::u16string title = doc.title.empty() ? std::u16string(u"wenxprint document") : doc.title;
  // Escapes an application sends before it starts the document: the copy count and job
  // strings belong to the job's setup. Raw bytes belong to the document, so they go after its
  // start and before the first page.
  std::vector<DocOp> beforeDoc, rawData;
  for (const DocOp& op : doc.preamble) (op.escape == EscapeKind::kPassThrough ? rawData : beforeDoc).push_back(op);
  if (!rawData.empty() && !PassThroughSupported(hooks_.escape, device_.so))
    return *error = PassThroughRefused(rawData.front().line), 0;
  if (!beforeDoc.empty() && !DrawOps(Target(DrawPass::kEscapes, POINTL{0, 0}), doc, beforeDoc, error)) return 0;
  StartDocumentEvent(report);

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
  FaceCheck faces;
  const DocPage* page = nullptr;
  std::span<const DocOp> ops;
  while (ok) {
    if (!feed(&page, &ops, error)) {
      ok = error->empty();
      break;
    }
    if (!page->setup.empty() && !ResetDevice(*page, title, jobId, report, error)) {
      ok = 0;
      break;
    }
    faces.Judge(ops, &report->lineWarnings);
    if (!PrintPage(doc, *page, ops, report, error)) {
      ok = 0;
      break;
    }
    ++report->pages;
    if (options_.progress != nullptr) options_.progress(report->pages, int(pages));
  }
  // An application whose page failed aborts the document; GDI ends it at the driver either way.
  hooks_.endDoc(device_.so, ok ? 0 : kEndDocAbort);
  if (!ok) {
    AbortPrinter(printer_);
    return 0;
  }
  report->bitsPerPixel = int(device_.gdiInfo.cBitsPixel * device_.gdiInfo.cPlanes);
  if (!EndDocPrinter(printer_)) return Fail(error, "EndDocPrinter");
  if (!spoolHost.empty() && !DeliverOutput(spoolHost, report, error)) return report->deliveryFailed = true, 0;
  NoteNamesTheHeaderLoses(title, report);
  if (!options_.outputPath.empty()) {
    if (options_.check) ReadBack(report);
    else StreamSize(report);
    // What the devices printed with, after their documents started, against what was asked; a job
    // that asked nothing has nothing to compare.
    const bool asked = std::any_of(askedPerDevice_.begin(), askedPerDevice_.end(),
                                   [](const auto& settings) { return !settings.empty(); });
    if (asked && colourMachine_) {
      // The machine was a colour one already: asking it again decides nothing to report.
      auto compared = askedPerDevice_;
      const DWORD machineColour = FindJobSetting("xdmMachineTypeColor");
      for (auto& settings : compared)
        std::erase_if(settings, [&](const auto& s) { return FindJobSetting(s.first) == machineColour; });
      ReportIgnoredSettings(options_.outputPath, compared, &report->changedSettings);
    } else if (asked) {
      ReportIgnoredSettings(options_.outputPath, askedPerDevice_, &report->changedSettings);
    }
  }
  if (!options_.devmode.empty()) ReportDevmodeChanges(printer_, options_.devmode, &report->devmodeChanges);
  return 1;
}

namespace {

// ExtEscape on the document's printer DC goes to the graphics library as GDI routes it.
struct EscapeRoute {
  PFN_DrvEscape escape;
  SURFOBJ* surface;
  std::vector<PrintReport::RoutedEscape>* seen;
};

int RouteEscape(void* context, int escape, int inputBytes, const void* input, int outputBytes, void* output) {
  auto* route = static_cast<EscapeRoute*>(context);
  if (inputBytes < 0 || outputBytes < 0) return -1;
  const int answer = int(route->escape(route->surface, ULONG(escape), ULONG(inputBytes), const_cast<void*>(input),
                                       ULONG(outputBytes), output));
  route->seen->push_back({escape, inputBytes, answer});
  return answer;
}

}  // namespace

void PrintDevice::StartDocumentEvent(PrintReport* report) {
  if (configModule_ == nullptr) {
    // A document after the first: the interface is loaded again. One that cannot be loaded now
    // misses the event, whose answer never decided whether the document goes on.
    configModule_ = LoadLibraryW(reinterpret_cast<LPCWSTR>(configPath_.c_str()));
    documentEvent_ = configModule_ != nullptr
                         ? reinterpret_cast<DocumentEventFn>(GetProcAddress(configModule_, "DrvDocumentEvent"))
                         : nullptr;
  }
  // The interface's own settings and tables are let go as soon as the event is done, rather than
  // held beside the graphics library's through every page.
  struct Release {
    PrintDevice* device;
    ~Release() {
      if (device->configModule_ != nullptr) FreeLibrary(device->configModule_);
      device->configModule_ = nullptr;
      device->documentEvent_ = nullptr;
    }
  } release{this};
  if (documentEvent_ == nullptr) return;
  EscapeRoute route{hooks_.escape, device_.so, &report->startEscapes};
  WinplatPrinterDcDesc desc{};
  desc.escape = RouteEscape;
  desc.context = &route;
  desc.dpi = int(device_.gdiInfo.ulLogPixelsX);
  desc.pageWidth = LONG(device_.gdiInfo.ulHorzRes);
  desc.pageHeight = LONG(device_.gdiInfo.ulVertRes);
  HDC dc = WinplatCreatePrinterDC(&desc);
  // The interface sends the escape-122 text table from inside this event; its answer does not
  // decide whether the document goes on.
  documentEvent_(printer_, dc, DOCUMENTEVENT_STARTDOC, 0, nullptr, 0, nullptr);
  if (dc != nullptr) DeleteDC(dc);
}

DrawTarget PrintDevice::Target(DrawPass pass, POINTL origin) const {
  return DrawTarget{&hooks_,
                    device_.so,
                    device_.hooks,
                    origin,
                    int(device_.gdiInfo.ulLogPixelsX),
                    device_.gdiInfo.xStyleStep > 0 && device_.gdiInfo.denStyleStep > 0
                        ? double(device_.gdiInfo.denStyleStep) / device_.gdiInfo.xStyleStep
                        : 1.0,
                    device_.devInfo.iDitherFormat == BMF_1BPP,
                    pass,
                    &fonts_,
                    &buffers_};
}

bool PrintDevice::Raster() const { return WinplatDdiIsBandingSurface(device_.surface) != FALSE; }

int PrintDevice::PrintPage(const PrintDocument& doc, const DocPage& page, std::span<const DocOp> ops,
                           PrintReport* report, std::string* error) {
  if (!Raster()) {
    SetLastError(ERROR_SUCCESS);
    if (!hooks_.startPage(device_.so)) return *error = CallFailed("DrvStartPage", page.line), 0;
    if (!DrawOps(Target(DrawPass::kAll, {0, 0}), doc, ops, error)) return 0;
    SetLastError(ERROR_SUCCESS);
    if (!hooks_.sendPage(device_.so)) return *error = CallFailed("DrvSendPage", page.line), 0;
    return 1;
  }
  // A spooled page played back from its journal starts at the first band.
  SetLastError(ERROR_SUCCESS);
  if (!options_.emfPlayback && !hooks_.startPage(device_.so))
    return *error = CallFailed("DrvStartPage", page.line), 0;
  if (!DrawOps(Target(DrawPass::kEscapes, {0, 0}), doc, ops, error)) return 0;
  POINTL origin{0, 0};
  SetLastError(ERROR_SUCCESS);
  if (!hooks_.startBanding(device_.so, &origin)) return *error = CallFailed("DrvStartBanding", page.line), 0;
  PagePicture picture(int(device_.gdiInfo.ulLogPixelsX), greyImages_);
  // The driver sends the page itself after the last band.
  for (int guard = 0; origin.x != -1; ++guard) {
    if (guard > 100000) return *error = "the band loop does not end", 0;
    if (!DrawOps(Target(DrawPass::kDrawing, origin), doc, ops, error)) return 0;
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

int PrintHost::Print(DocumentReader& reader, PrintReport* report, std::string* error) {
  if (device_ == nullptr) return *error = "no printer is open", 0;
  return device_->Print(reader, report, error);
}

void PrintHost::Close() { device_.reset(); }

int PrintHost::Resolution() const { return device_ != nullptr ? device_->Resolution() : 0; }

uint64_t PrintHost::RasterPageBytes() const { return device_ != nullptr ? device_->RasterPageBytes() : 0; }

uint64_t PrintHost::RasterPageBytes(const std::vector<std::pair<std::string, std::string>>& setup) {
  return device_ != nullptr ? device_->RasterPageBytes(setup) : 0;
}

int PrintDocumentJob(const PrintDocument& doc, const PrintOptions& options, PrintReport* report, std::string* error) {
  PrintHost host;
  if (!host.Open(options, error)) return 0;
  return host.Print(doc, report, error);
}

}  // namespace wenxprint

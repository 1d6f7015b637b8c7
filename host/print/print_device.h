// Inside the print host: one printer's driver and device as GDI holds them, and the picture of
// a raster page. The device's life is in driver_device.cpp, the job and its pages in
// print_host.cpp, the spooled output and its read-back in job_output.cpp, the picture in
// page_picture.cpp.
#pragma once

#include <windows.h>
#include <winddi.h>
#include <winspool.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "print_host.h"
#include "print_internal.h"

namespace wenxprint {

// A raster page as printed, its bands joined and scaled down to about 150 dots per inch (each
// picture pixel the average of a square of device pixels), saved as a picture file.
class PagePicture {
 public:
  // grey: the job sends 24-bit images as grey, and the picture shows the page so.
  PagePicture(int resolution, bool grey) : scale_(std::max(1, resolution / kPictureDpi)), grey_(grey) {}
  // Adds a band at its place on the page (origin: the band's top-left, pixels).
  void AddBand(const SURFOBJ* band, POINTL origin, LONG pageHeight);
  // Writes the page as a PNG file; false when nothing was added or the file cannot be written.
  bool Save(const std::string& path) const;

 private:
  static constexpr int kPictureDpi = 150;
  LONG scale_;
  bool grey_;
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

// One printer opened, its driver loaded and a device enabled. Functions answer 1, or 0 with a
// message naming what failed.
class PrintDevice {
 public:
  ~PrintDevice() { Close(); }

  int Open(const PrintOptions& options, std::string* error);
  int Print(const PrintDocument& doc, PrintReport* report, std::string* error);
  int Print(DocumentReader& reader, PrintReport* report, std::string* error);
  void Close();
  int Resolution() const { return int(device_.gdiInfo.ulLogPixelsX); }
  // The bytes one page adds to a raster stream, never fewer than the driver writes (see
  // PageBytes).
  uint64_t RasterPageBytes() const { return PageBytes(device_.gdiInfo, greyImages_ && !wholeImages_); }
  // The same for a page printed with `setup` changed on top of the job's settings, as a page line's
  // reset applies it; the first page's figure when the changes cannot be applied.
  uint64_t RasterPageBytes(const std::vector<std::pair<std::string, std::string>>& setup);

 private:
  // A raster page as the driver writes it: whole bands of the height its band bitmap takes (the
  // last one reaching past the page's foot), each an image of rows padded to four bytes at the
  // device's depth, or 8-bit grey where the job sends 24-bit images as grey (`greyRows`), with
  // the bands' headers and the page's own records and commands (driver_device.cpp).
  static uint64_t PageBytes(const GDIINFO& info, bool greyRows);
  // "CALL failed (error N)" with the thread's last error.
  static int Fail(std::string* error, const std::string& call);

  // The device's life (driver_device.cpp).
  // The DEVMODE the printer keeps (PRINTER_INFO_2), or empty when it keeps none.
  std::vector<BYTE> StoredDevmode() const;
  int EnableDevice(Device* d, std::string* error);
  int EnableSurface(Device* d, std::string* error);
  void DisableSurface(Device* d);
  void DisableDevice(Device* d);
  int ResetDevice(const DocPage& page, const std::u16string& title, DWORD jobId, PrintReport* report,
                  std::string* error);

  // The job's pages (print_host.cpp).
  // GDI's part of a document's start: the printer interface's STARTDOC event on a printer DC whose
  // escapes reach the graphics library's DrvEscape on the device's surface.
  void StartDocumentEvent(PrintReport* report);
  DrawTarget Target(DrawPass pass, POINTL origin) const;
  bool Raster() const;
  // The next page and its statements: 1; 0 after the last (error empty) or on a failure.
  using PageFeed = std::function<int(const DocPage**, std::span<const DocOp>*, std::string*)>;
  // The job over pages from `feed`; `doc` holds the title, preamble and bitmaps.
  int Print(const PrintDocument& doc, size_t pages, const PageFeed& feed, PrintReport* report, std::string* error);
  int PrintPage(const PrintDocument& doc, const DocPage& page, std::span<const DocOp> ops, PrintReport* report,
                std::string* error);

  // The spooled output and its read-back (job_output.cpp).
  int SpoolTarget(std::u16string* spoolFile, std::string* spoolHost, std::string* error);
  int DeliverOutput(const std::string& spoolHost, PrintReport* report, std::string* error);
  void ReadBack(PrintReport* report);
  // Only the stream file's size, for a job that is not checked.
  void StreamSize(PrintReport* report);
  // A warning when the job header's printer name or title loses characters to the code page.
  void NoteNamesTheHeaderLoses(const std::u16string& title, PrintReport* report) const;

  PrintOptions options_;
  std::vector<std::pair<std::string, std::string>> askedSettings_;  // the caller's, before any page setup
  // The settings asked of each device of the job: the caller's, then with each reset's page setup.
  std::vector<std::vector<std::pair<std::string, std::string>>> askedPerDevice_;
  HANDLE printer_ = nullptr;
  std::u16string driverPath_;
  HMODULE module_ = nullptr;
  // The printer interface and its document-event entry: loaded (and checked) when the device
  // opens, let go after the document's start event, its only use, and loaded again for the next
  // document.
  using DocumentEventFn = int(WINAPI*)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);
  std::u16string configPath_;
  HMODULE configModule_ = nullptr;
  DocumentEventFn documentEvent_ = nullptr;
  PFN_DrvDisableDriverHook disableDriver_ = nullptr;
  bool driverEnabled_ = false;
  DRVENABLEDATA enableData_{};
  DriverHooks hooks_;
  std::vector<BYTE> devmode_;
  bool greyImages_ = false;  // the job's DEVMODE makes the driver send 24-bit images as grey
  bool wholeImages_ = false; // ... unless it sends every image whole, its rows as they are
  bool colourMachine_ = false;  // a colour machine before the caller's settings (asked of it only)
  // Font realizations outlive a reset of the device, as GDI's do.
  mutable FontCache fonts_;
  mutable DrawBuffers buffers_;
  Device device_;
};

}  // namespace wenxprint

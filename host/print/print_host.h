// The print host: plays the print system and GDI around the graphics library installed on a
// stand-in machine. It finds the printer's driver through the spooler, loads it as the print
// system does, enables a device, and prints documents by calling the driver's hooks in the
// order GDI calls them, in vector mode (every drawing call through the driver) or raster mode
// (bands drawn by the engine and the driver's hooked calls, sent band by band). A failing DDI
// call ends the job with a message that names the call.
#pragma once

#include <windows.h>
#include <winddi.h>
#include <winspool.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "document.h"

namespace wenxprint {

struct PrintOptions {
  std::u16string printer;
  // Host path of the stream file; empty: the job's bytes go where the printer's port sends them.
  std::string outputPath;
  // Settings of the application's DEVMODE: public fields ("dmColor") and driver settings by
  // name ("xdmImagePrint") or id ("174"); values are numbers or, for text settings, text.
  std::vector<std::pair<std::string, std::string>> settings;
  // The application's DEVMODE as a property sheet returned it (ReadDevmodeFile checked it), or
  // empty: the printer's. Without settings it reaches the driver unchanged, as an application hands
  // it to CreateDC; the driver's own merge takes one of another size or version. `settings` apply
  // on top of it.
  std::vector<BYTE> devmode;
  bool raster = false;       // print in raster mode (bands)
  // Host folder for a picture of each page as printed ("page-0001.png" ...); raster mode only
  // (each page's bands joined). Empty: none.
  std::string pageImages;
  // Called after each page with the pages printed so far and the document's page count.
  void (*progress)(int printed, int total) = nullptr;
  bool emfPlayback = false;  // play the pages back as the spooler does: banding without a page start
  // Read the written stream back after the job and judge every command (PrintReport's read-back
  // counts). Off, the job ends with the stream delivered and only its size taken: reading every
  // page again is a good part of a job's time.
  bool check = false;
};

struct PrintReport {
  int pages = 0;       // pages the document printed
  int bands = 0;       // bands sent in raster mode
  int resets = 0;      // page-setup changes (device resets)
  int bitsPerPixel = 0;  // the device's colour depth as it told GDI (of the last device)
  int pageImages = 0;    // page pictures written
  // Read back from the stream file when PrintOptions::check asks and there is one: piece by piece,
  // judged page by page (memory bounded by the largest page, not the stream). Every command is
  // judged, except in pages over kWsMaxPiece. `bytes` is the stream file's size even unchecked.
  bool readBack = false;        // the counts below were read; else readBackError says why not
  bool commandsChecked = false; // faults counts every fault; else pagesNotJudged pages were only counted
  uint64_t pagesNotJudged = 0;
  std::string readBackError;
  uint64_t bytes = 0;
  // The stream was made but could not be put at the output path (the message names the path).
  bool deliveryFailed = false;
  size_t records = 0;
  size_t streamPages = 0;
  size_t faults = 0;
  // One line per asked setting whose value the printed job does not carry, from the stream's job
  // headers: "dmDuplex=2: the job prints DUPLEX = OFF".
  std::vector<std::string> changedSettings;
  // With a DEVMODE given: one line per setting it holds that the driver does not print with, a
  // value the printer's model refuses, as "xdmMediaType 257 to 1 (PLAIN)".
  std::vector<std::string> devmodeChanges;
  // The escapes the printer interface sent through the document's printer DC at its start, as
  // they reached the graphics library's DrvEscape.
  struct RoutedEscape {
    int escape = 0;
    int inputBytes = 0;
    int answer = 0;
  };
  std::vector<RoutedEscape> startEscapes;
  // What went wrong after the stream was delivered, one sentence each: it does not undo the job.
  std::vector<std::string> warnings;
  // What the document's lines print otherwise than written, found as they printed ("line N: ..."):
  // the caller names the document.
  std::vector<std::string> lineWarnings;
};

class PrintDevice;

// One printer opened, its driver loaded and a device enabled; documents printed on it one after
// another. Open, Print and Close answer 1, or 0 with a message naming what failed.
class PrintHost {
 public:
  PrintHost();
  ~PrintHost();
  PrintHost(const PrintHost&) = delete;
  PrintHost& operator=(const PrintHost&) = delete;

  int Open(const PrintOptions& options, std::string* error);
  int Print(const PrintDocument& doc, PrintReport* report, std::string* error);
  // Prints a document read page by page from its file (the reader opened, before its first page).
  int Print(DocumentReader& reader, PrintReport* report, std::string* error);
  // Disables the device, unloads the driver and closes the printer; safe to call twice.
  void Close();

  // The device's resolution in dots per inch (0 before Open).
  int Resolution() const;
  // The bytes one page of the first page setup adds to a raster stream, never fewer than the
  // driver writes (0 before Open): every band whole, its rows padded, with the page's headers.
  uint64_t RasterPageBytes() const;
  // The same for a page whose page lines changed `setup` on top of the job's settings.
  uint64_t RasterPageBytes(const std::vector<std::pair<std::string, std::string>>& setup);

 private:
  std::unique_ptr<PrintDevice> device_;
};

// Removes the spool files this process made on the machine, and a copy of a stream on its way to
// an output path on another file system (for a job the user interrupted); safe to call from a
// signal handler.
void RemoveSpoolFilesNow();
// Whether a job's stream is in place at its output path; safe to call from a signal handler.
bool StreamDeliveredNow();

// Open, Print and Close in one call.
int PrintDocumentJob(const PrintDocument& doc, const PrintOptions& options, PrintReport* report, std::string* error);

// The printer's DEVMODE from the settings library with `settings` applied, as an application
// would pass it. Answers 1, or 0 with a message naming the setting that could not be applied.
// `greyImages` (may be null): whether the driver will send the job's 24-bit images as grey (a
// black-and-white machine, or monochrome asked).
// `base` (may be empty): the application's DEVMODE, merged by the settings library before the
// settings apply. `wholeImages` (may be null): whether the driver will send every image whole, its
// rows as they are (then never grey).
int BuildJobDevmode(HANDLE printer, const std::vector<std::pair<std::string, std::string>>& settings,
                    std::vector<BYTE>* devmode, std::string* error, bool* greyImages = nullptr,
                    const std::vector<BYTE>& base = {}, bool* wholeImages = nullptr);

// Reads a DEVMODE saved from a property sheet (wenxui --save-devmode): dmSize + dmDriverExtra
// bytes, the public part and the private one. A file whose size fields do not describe it exactly
// (too short, a public size no DEVMODE has, a truncated or lengthened file) is refused with a
// message saying what is wrong. `note` (may be null) says when the DEVMODE is not of this driver's
// sizes and the driver will convert it. Answers 1, or 0 with the message.
int ReadDevmodeFile(const std::string& path, std::vector<BYTE>* devmode, std::string* error,
                    std::string* note = nullptr);

// The setting a name ("dmCopies", "xdmImagePrint") or id ("704") stands for; 0 when none.
DWORD FindJobSetting(std::string_view name);
// The message for a name no setting has, with the nearest setting names when there are any.
std::string UnknownJobSetting(std::string_view name);

// Checks asked settings against the printer's model before a job: each name a setting, each value
// a number or value name of the setting's value list, or a number inside its range. Answers 1, or
// 0 with a message naming the setting and what it takes (`failed`: the index of the one refused).
int CheckJobSettings(HANDLE printer, const std::vector<std::pair<std::string, std::string>>& settings,
                     std::string* error, size_t* failed = nullptr);

// The settings a job may change, one line each: "ID<TAB>NAME<TAB>CURRENT[<TAB>ALLOWED]", ALLOWED the
// values the model allows as "VALUE=NAME ..." (text settings: "ID<TAB>NAME<TAB>text"). 0 on failure.
int ListJobSettings(HANDLE printer, std::string* out);

// Compares the settings asked of each device of a job (the first, then each page-setup reset, the
// settings cumulative) with the job-start headers the devices wrote into the stream at `streamPath`:
// one line per asked value the printed job does not carry ("dmDuplex=2: the job prints DUPLEX =
// OFF"), naming what decides it where that is known. Answers 0 when the stream cannot be read.
// The settings of an application's DEVMODE (this driver's size) that the driver changes when it
// takes it: each value the printer's model refuses, with the value the driver puts in its place
// and that value's word in the job ("xdmMediaType 257 to 1 (PLAIN)"). Answers 0 when the DEVMODE
// is not of this driver's size (the driver converts it) or the settings cannot be built.
int ReportDevmodeChanges(HANDLE printer, const std::vector<BYTE>& devmode, std::vector<std::string>* lines);

int ReportIgnoredSettings(const std::string& streamPath,
                          const std::vector<std::vector<std::pair<std::string, std::string>>>& askedPerDevice,
                          std::vector<std::string>* lines);

}  // namespace wenxprint

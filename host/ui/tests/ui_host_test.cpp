// The printer interface end to end, as an application meets it: a fresh machine with the project's
// printer and the placeholder resource libraries, the document or printer sheet opened through the
// stand-in spooler, a strict scripted user, and the DEVMODE, the printer data, the images and the
// user-interface log as the oracles.
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "db/setting_ids.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "temp_machine.h"
#include "readme_machine.h"
#include "sheet_oracles.h"
#include "ui_host.h"
#include "uires.h"
#include "wenxstream.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"

namespace {

using sheet_oracles::FileBytes;
using sheet_oracles::SettingOf;

int64_t FieldOf(const std::vector<BYTE>& devmode, const char* name) {
  int64_t value = -1;
  WsReadDevmodeField(std::span<const uint8_t>(devmode.data(), devmode.size()), name, &value);
  return value;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

class UiHostTest : public ReadmeMachineTest {
 protected:
  void SetUp() override {
    ReadmeMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(report_.printer, u"WENX Printer");
  }

  wenxui::SheetResult Run(const std::string& script, bool cancel = false, const std::string& images = {},
                          bool device = false, bool pageImages = true) {
    wenxui::SheetOptions options;
    options.pageImages = pageImages;
    options.script = script;
    options.cancel = cancel;
    options.images = images;
    options.device = device;
    return RunOn(options);
  }
  std::string Folder(const std::string& name) { return sheet_oracles::MakeFolder(machine_.root(), name); }

  // Every value of the printer's data.
  std::map<std::u16string, std::string> PrinterData() {
    std::map<std::u16string, std::string> values;
    HANDLE printer = nullptr;
    std::u16string name = report_.printer;
    if (!OpenPrinterW(name.data(), &printer, nullptr)) return values;
    DWORD needed = 0, count = 0;
    EnumPrinterDataExW(printer, u"PrinterDriverData", nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed + 8);
    if (needed != 0 &&
        EnumPrinterDataExW(printer, u"PrinterDriverData", buffer.data(), needed, &needed, &count) == ERROR_SUCCESS) {
      const auto* v = reinterpret_cast<const PRINTER_ENUM_VALUESW*>(buffer.data());
      for (DWORD i = 0; i < count; ++i)
        values[v[i].pValueName] = std::string(reinterpret_cast<const char*>(v[i].pData), v[i].cbData);
    }
    ClosePrinter(printer);
    return values;
  }
};

// What a user changes on the document sheet reaches the application's DEVMODE; Cancel hands the
// input back unchanged.
TEST_F(UiHostTest, DocumentSheetChangesReachTheApplicationsDevmode) {
  struct Case {
    const char* what;
    std::string script;
    bool cancel;
    std::map<std::string, int64_t> fields;
    std::map<DWORD, std::string> settings;
  } cases[] = {
      {"A3 in the paper-size list", "page 1001\nselect 2017 \"A3\"\n", false, {{"dmPaperSize", 8}},
       {{kSetPaperSize, "8 (IDS_PAPERSIZE_A3)"}}},
      {"duplex bound on the long edge", "page 1003\ncheck 20680\nselect 2087 #1\n", false, {{"dmDuplex", 2}},
       {{kSetDuplex, "2"}, {kSetFuncSelectDuplex, "1"}, {kSetDuplexType, "2 (IDB_E_DUP_R_P)"}}},
      {"five copies typed", "page 1001\ntype 20579 \"5\"\n", false, {{"dmCopies", 5}}, {{kSetCopies, "5"}}},
      // The control table's names for the numbers, in a script saved with a byte-order mark.
      {"A3 by names", "\xEF\xBB\xBF" "page WXD_IDD_PRESET\nselect WXD_IDC_PRESET_CHOICE_PAPERSIZE \"A3\"\n",
       false, {{"dmPaperSize", 8}}, {{kSetPaperSize, "8 (IDS_PAPERSIZE_A3)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const wenxui::SheetResult r = Run(c.script, c.cancel);
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.output.size(), 1236u);
    for (const auto& [name, value] : c.fields) {
      EXPECT_EQ(FieldOf(r.output, name.c_str()), value) << name;
      EXPECT_NE(FieldOf(r.input, name.c_str()), value) << name << " was so before";
    }
    for (const auto& [id, value] : c.settings) EXPECT_EQ(SettingOf(r.output, id), value) << id;
  }
  // The same change cancelled: the input back, status 1.
  const wenxui::SheetResult r = Run("page 1001\nselect 2017 \"A3\"\ntype 20579 \"5\"\n", true);
  EXPECT_EQ(r.status, 1) << r.error;
  EXPECT_EQ(r.output, r.input);
  const std::vector<std::string>& log = r.log;
  EXPECT_NE(IndexOf(log, "spooler DocumentPropertiesW \"WENX Printer\" mode 0xE: DrvDocumentPropertySheets in a "
                         "sheet -> IDCANCEL"),
            std::string::npos);
}

// The model's duplex alert on transparencies: the box with the model's message and OK and Cancel;
// Cancel leaves duplex off on the transparencies, OK keeps duplex and takes plain paper. A snapshot
// taken while the box is up shows it.
TEST_F(UiHostTest, TheDuplexAlertDecidesWhetherDuplexStays) {
  const std::string images = Folder("images");
  const std::string before = "page 1001\nselect 2007 \"Manual\"\nselect 20561 \"Transparency\"\n"
                             "page 1003\ncheck 20680\n";
  struct Case {
    const char* answer;
    const char* duplexAfter;
    const char* media;
  } cases[] = {{"IDCANCEL", "0", "(IDS_MEDIATYPE_TRANSPARENCY)"}, {"IDOK", "1", "(IDS_MEDIATYPE_NORMAL)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string box = std::string(c.answer) + "-box.png", after = std::string(c.answer) + "-after.png";
    const wenxui::SheetResult r =
        Run(before + "snapshot \"" + box + "\"\nanswer " + c.answer + "\nsnapshot \"" + after + "\"\n", false, images,
            false, false);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(SettingOf(r.output, 54).find(c.media), std::string::npos) << SettingOf(r.output, 54);
    EXPECT_EQ(SettingOf(r.output, kSetFuncSelectDuplex), c.duplexAfter);
    // The box: the duplex message (string 10019), OK and Cancel with the exclamation icon, answered
    // as scripted; the snapshot between.
    const size_t shown = IndexOf(r.log, "message box: owner \"Layout\", caption \"WENX Printer\", text \"Transparencies cannot be printed on both sides. OK: print on both sides of plain paper. Cancel: print on one side of the transparencies.\", style 0x31");
    ASSERT_NE(shown, std::string::npos);
    const size_t snapshot = IndexOf(r.log, "snapshot \"" + box + "\"", shown);
    const size_t answered = IndexOf(r.log, std::string("message box answer: ") + c.answer, shown);
    ASSERT_NE(answered, std::string::npos);
    EXPECT_LT(snapshot, answered);
    // The image with the box differs from the same page after it.
    const std::string withBox = FileBytes(images + "/" + box), without = FileBytes(images + "/" + after);
    ASSERT_FALSE(withBox.empty());
    ASSERT_FALSE(without.empty());
    EXPECT_NE(withBox, without);
  }
}

// The printer sheet stores an installed option in the printer data on OK, and nothing on Cancel.
TEST_F(UiHostTest, PrinterSheetStoresAnInstalledOptionOnOk) {
  const std::string script = "page 1011\nselect 20854 \"768 MB\"\n";
  auto start = PrinterData();
  // The sheet's first opening refreshes the printer's preset list once: notice 7004 and the
  // "PresetRefresh" mark, which are not the option's.
  wenxui::SheetResult r = Run("answer IDOK\n" + script, true, {}, true);
  EXPECT_EQ(r.status, 1) << r.error;
  EXPECT_EQ(PrinterData().count(u"PresetRefresh"), 1u);
  start[u"PresetRefresh"] = PrinterData()[u"PresetRefresh"];
  EXPECT_EQ(PrinterData(), start);
  r = Run(script, false, {}, true);
  ASSERT_EQ(r.status, 0) << r.error;
  const auto after = PrinterData();
  std::vector<std::u16string> changed;
  for (const auto& [name, bytes] : after) {
    auto it = start.find(name);
    if (it == start.end() || it->second != bytes) changed.push_back(name);
  }
  EXPECT_FALSE(changed.empty());
  EXPECT_NE(IndexOf(r.log, "spooler PrinterProperties \"WENX Printer\": DrvDevicePropertySheets in a sheet -> OK"),
            std::string::npos);
}

// One PNG per page of the sheet, in page order, each the sheet window's size and each showing its
// own page (the last page activated before it is saved is that page, and no two images are alike);
// the images follow the page's state (orientation) and nothing else.
TEST_F(UiHostTest, EveryPageIsSavedAndImagesFollowThePagesState) {
  const std::string first = Folder("first"), again = Folder("again"), landscape = Folder("landscape");
  const wenxui::SheetResult r = Run("page 1001\nclick 2026\n", false, first);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> names = {"01-1001.png", "02-1002.png", "03-1003.png", "04-1004.png", "05-1042.png",
                                          "06-1005.png", "07-1006.png", "08-1010.png", "09-4023.png"};
  ASSERT_EQ(r.images.size(), names.size());
  LONG width = 0, height = 0;
  std::map<std::string, std::string> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(r.images[i].rfind(first + "/" + names[i] + " (", 0), 0u) << r.images[i];
    const size_t shot = IndexOf(r.log, "snapshot \"" + names[i] + "\"");
    ASSERT_NE(shot, std::string::npos) << names[i];
    std::string shown;
    for (size_t k = 0; k < shot; ++k)
      if (r.log[k].rfind("page activated: ", 0) == 0) shown = r.log[k];
    EXPECT_EQ(shown.rfind("page activated: #" + std::to_string(i) + " template #" + names[i].substr(3, 4) + " ", 0), 0u)
        << names[i] << " shows " << shown;
    const auto [other, fresh] = seen.emplace(FileBytes(first + "/" + names[i]), names[i]);
    EXPECT_TRUE(fresh) << names[i] << " is the same image as " << other->second;
    LONG w = 0, h = 0;
    ASSERT_TRUE(WinplatReadImage((first + "/" + names[i]).c_str(), &w, &h, nullptr, 0)) << names[i];
    if (i == 0) width = w, height = h;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
  }
  EXPECT_GT(width, 300);
  EXPECT_GT(height, 300);
  ASSERT_EQ(Run("page 1001\nclick 2026\n", false, again).status, 0);
  ASSERT_EQ(Run("page 1001\nclick 2027\n", false, landscape).status, 0);
  EXPECT_EQ(FileBytes(first + "/01-1001.png"), FileBytes(again + "/01-1001.png"));
  EXPECT_NE(FileBytes(first + "/01-1001.png"), FileBytes(landscape + "/01-1001.png"));
}

// The README's script, then each page saved as PNG and as BMP (our own uncompressed codec) in the
// same state: every PNG decodes to exactly the BMP's pixels, whatever filter and level wrote it.
TEST_F(UiHostTest, PageImagesDecodeToTheSheetsPixels) {
  const std::string images = Folder("lossless");
  std::string script = sheet_oracles::FileBytes(std::string(WENX_SOURCE_DIR) + "/host/ui/samples/basic.txt");
  ASSERT_FALSE(script.empty());
  const char* const pages[] = {"1001", "1002", "1003", "1004", "1042", "1005", "1006", "1010", "4023"};
  for (const char* page : pages)
    script += std::string("\npage ") + page + "\nsnapshot \"" + page + ".png\"\nsnapshot \"" + page + ".bmp\"\n";
  const wenxui::SheetResult r = Run(script, false, images, false, false);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.images.size(), 2 * std::size(pages));
  auto pixels = [](const std::string& path, LONG* w, LONG* h) {
    std::vector<COLORREF> out;
    if (!WinplatReadImage(path.c_str(), w, h, nullptr, 0)) return out;
    out.resize(size_t(*w) * size_t(*h));
    if (!WinplatReadImage(path.c_str(), w, h, out.data(), ULONG(out.size()))) out.clear();
    return out;
  };
  for (const char* page : pages) {
    LONG pw = 0, ph = 0, bw = 0, bh = 0;
    const std::vector<COLORREF> png = pixels(images + "/" + page + ".png", &pw, &ph);
    const std::vector<COLORREF> bmp = pixels(images + "/" + page + ".bmp", &bw, &bh);
    ASSERT_FALSE(bmp.empty()) << page;
    EXPECT_EQ(pw, bw) << page;
    EXPECT_EQ(ph, bh) << page;
    EXPECT_TRUE(png == bmp) << page << ".png does not decode to the sheet's pixels";
  }
}

// The option list of the installed-options page shows a framed box on each of its four rows, ticked
// or not: drawn at the row's height the boxes once lost their frame, so a unit not installed showed
// no box at all. The image is searched for square black frames the size of a row's box.
TEST_F(UiHostTest, TheOptionListShowsABoxOnEachRow) {
  const std::string images = Folder("options");
  const wenxui::SheetResult r = Run("page 1011\nsnapshot \"1011.png\"\n", false, images, true, false);
  ASSERT_EQ(r.status, 0) << r.error;
  LONG w = 0, h = 0;
  const std::string path = images + "/1011.png";
  ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, nullptr, 0));
  std::vector<COLORREF> px(size_t(w) * size_t(h));
  ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px.data(), ULONG(px.size())));
  auto ink = [&](LONG x, LONG y) { return x >= 0 && y >= 0 && x < w && y < h && px[size_t(y) * w + x] == RGB(0, 0, 0); };
  size_t frames = 0;
  for (LONG y = 0; y < h; ++y)
    for (LONG x = 0; x < w; ++x) {
      if (!ink(x, y)) continue;  // a frame's top-left corner (the rows' boxes touch: no blank above)
      for (LONG side = 8; side <= 24; ++side) {
        bool framed = true;
        for (LONG k = 0; k <= side && framed; ++k)
          framed = ink(x + k, y) && ink(x + k, y + side) && ink(x, y + k) && ink(x + side, y + k);
        if (framed) {
          ++frames;
          break;
        }
      }
    }
  EXPECT_GE(frames, 4u) << "a framed box on each of the option list's rows";
}

// The presets page shows its presets as tiles side by side, each whole (108 by 107 pixels) with
// the preset's preview over its name. The chosen tile is the one drawn in the highlight colour:
// choosing the presets in turn moves it a tile's width to the right each time, where a list of
// one tile's height once showed one wide tile, the others out of view, and no preview at all.
TEST_F(UiHostTest, ThePresetTilesStandSideBySideWithTheirPreviews) {
  const std::string images = Folder("tiles");
  constexpr int kTiles = 4, kTileWidth = 108, kTileHeight = 107;
  std::string script = "page 1001\n";
  for (int i = 0; i < kTiles; ++i)
    script += "select 2001 #" + std::to_string(i) + "\nsnapshot \"tile" + std::to_string(i) + ".png\"\n";
  const wenxui::SheetResult r = Run(script, false, images, false, false);
  ASSERT_EQ(r.status, 0) << r.error;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  RECT first{};
  for (int i = 0; i < kTiles; ++i) {
    const std::string path = images + "/tile" + std::to_string(i) + ".png";
    LONG w = 0, h = 0;
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, nullptr, 0)) << path;
    std::vector<COLORREF> px(size_t(w) * size_t(h));
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px.data(), ULONG(px.size())));
    RECT tile{w, h, -1, -1};
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x)
        if (px[size_t(y) * w + x] == highlight)
          tile = RECT{std::min(tile.left, x), std::min(tile.top, y), std::max(tile.right, x + 1), std::max(tile.bottom, y + 1)};
    ASSERT_LT(tile.left, tile.right) << "no chosen tile in " << path;
    EXPECT_EQ(tile.right - tile.left, kTileWidth) << path;
    EXPECT_EQ(tile.bottom - tile.top, kTileHeight) << path;
    if (i == 0) first = tile;
    EXPECT_EQ(tile.left, first.left + i * kTileWidth) << path;
    EXPECT_EQ(tile.top, first.top) << path;
    // Over the name's band the preview: pixels other than the tile's own colour (its frame of two
    // pixels left aside, where the focus is drawn).
    size_t preview = 0;
    for (LONG y = tile.top + 2; y < tile.bottom - 24; ++y)
      for (LONG x = tile.left + 2; x < tile.right - 2; ++x) preview += px[size_t(y) * w + x] != highlight;
    EXPECT_GT(preview, 200u) << "no preview in the chosen tile of " << path;
  }
}

// Snapshots stay plain file names inside the images folder; without one they are refused.
TEST_F(UiHostTest, SnapshotsCannotLeaveTheImagesFolder) {
  const std::string images = Folder("shots/images");
  struct Case {
    const char* name;
    std::string images;
  } cases[] = {{"../x.png", images}, {"/x.png", images}, {"C:x.png", images}, {"x.png", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wenxui::SheetResult r = Run(std::string("page 1001\nsnapshot \"") + c.name + "\"\n", false, c.images);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.error.find("line 2: snapshot"), std::string::npos) << r.error;
    EXPECT_TRUE(r.images.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(machine_.root() + "/shots/x.png"));
  EXPECT_TRUE(std::filesystem::is_empty(images));
}

// A script that names a control the page lacks, or closes the sheet itself, is an error that says
// where.
TEST_F(UiHostTest, ScriptMistakesAreNamed) {
  wenxui::SheetResult r = Run("page 1001\nclick 9999\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.error.find("line 2"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("9999"), std::string::npos) << r.error;
  r = Run("page 1001\npress OK\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.error.find("closed the sheet itself"), std::string::npos) << r.error;
  // A name the control table lacks fails at its line before anything runs; an entry the list
  // lacks is named with the entries there are.
  r = Run("page WXD_IDD_PRESET\nclick WXD_IDC_NO_SUCH_CONTROL\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.error, "the script: line 2: 'WXD_IDC_NO_SUCH_CONTROL' is not a number or a control name");
  r = Run("page 1001\nselect 2017 \"Z9\"\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.error.find("line 2: select 2017 \"Z9\": control 2017 has no entry \"Z9\"; its entries: #0 "
                         "\"A3\", #1 \"A4\""),
            std::string::npos)
      << r.error;
}

// The settings API's DEVMODE query reaches the printer interface through the spooler: the size
// first, then the contents, both without a sheet.
TEST_F(UiHostTest, TheSettingsApiAsksThePrinterInterfaceForItsDevmode) {
  HMODULE api = LoadLibraryW(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D440.DLL");
  ASSERT_NE(api, nullptr);
  using CheckFn = LONG(WINAPI*)(const char*);
  using EnableFn = DWORD(WINAPI*)(const char*);
  using DisableFn = LONG(WINAPI*)(DWORD);
  auto check = reinterpret_cast<CheckFn>(GetProcAddress(api, "WENXDrvCheckAPIVer"));
  auto enable = reinterpret_cast<EnableFn>(GetProcAddress(api, "WENXDrvEnable"));
  auto disable = reinterpret_cast<DisableFn>(GetProcAddress(api, "WENXDrvDisable"));
  ASSERT_TRUE(check && enable && disable);
  WinplatUiLogClear();
  check("WENX Printer");
  const DWORD handle = enable("WENX Printer");
  EXPECT_NE(handle, 0u);
  if (handle != 0) disable(handle);
  FreeLibrary(api);
  std::vector<std::string> log;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[1024];
    WinplatUiLogLine(i, line, sizeof line);
    log.emplace_back(line);
  }
  const size_t size = IndexOf(log, "spooler DocumentPropertiesW \"WENX Printer\" mode 0x0: DrvDocumentPropertySheets "
                                   "without a sheet, for the size -> 1236");
  ASSERT_NE(size, std::string::npos);
  EXPECT_NE(IndexOf(log, "spooler DocumentPropertiesW \"WENX Printer\" mode 0x2: DrvDocumentPropertySheets without a "
                         "sheet -> IDOK",
                    size),
            std::string::npos);
}

// The placeholder libraries are installed once, and a context of the printer loads them.
TEST_F(UiHostTest, PlaceholderLibrariesAreInstalledOnceAndLoad) {
  UiresInstalled again;
  std::string error;
  ASSERT_EQ(UiresInstallPlaceholderLibraries(u"WENX Printer", &again, &error), 1) << error;
  EXPECT_FALSE(again.languageWritten || again.commonWritten || again.helpWritten || again.helpNameWritten);
  EXPECT_EQ(again.built, 0) << "a library was built though its stamp holds";
  EXPECT_EQ(UiresInstalledSummary(again),
            "kept the placeholder resource libraries TV52C4us.DLL, TV52C4XX.DLL and WXHELPus.dll (already installed)");
  // A library changed on disk is built and written again; a stamp that no longer matches what the
  // library is built from has it built and compared, and the same bytes kept.
  const std::string commonHost = machine_.Host(again.common);
  const struct {
    const char* what;
    std::function<void()> change;
    bool written;
  } cases[] = {
      {"library changed", [&] { std::ofstream(commonHost, std::ios::binary | std::ios::app) << "x"; }, true},
      {"stamp of other code", [&] { std::ofstream(commonHost + ".stamp", std::ios::binary | std::ios::app) << "x"; },
       false},
  };
  for (const auto& c : cases) {
    c.change();
    UiresInstalled done;
    ASSERT_EQ(UiresInstallPlaceholderLibraries(u"WENX Printer", &done, &error), 1) << c.what << ": " << error;
    EXPECT_EQ(done.built, 1) << c.what;
    EXPECT_EQ(done.commonWritten, c.written) << c.what;
    EXPECT_FALSE(done.languageWritten || done.helpWritten) << c.what;
    ASSERT_EQ(UiresInstallPlaceholderLibraries(u"WENX Printer", &done, &error), 1) << c.what << ": " << error;
    EXPECT_EQ(done.built, 0) << c.what << ", then again";
  }
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"WENX Printer"), &printer, nullptr));
  DriverContext* context = CfgCreateContext(printer, printer, nullptr, kKindGraphicsRequest);
  ASSERT_NE(context, nullptr);
  HMODULE language = StoLoadResourceDll(context);
  ASSERT_NE(language, nullptr);
  WCHAR text[128] = {};
  EXPECT_GT(LoadStringW(language, 10019 + 0, text, 128), 0);
  EXPECT_NE(FindResourceW(language, MAKEINTRESOURCEW(1001), MAKEINTRESOURCEW(5)), nullptr);  // page template
  CfgDestroyContext(context, kReleaseDestroy);
  HMODULE common = LoadLibraryExW(again.common.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(common, nullptr);
  EXPECT_GT(LoadStringW(common, 1, text, 128), 0);
  EXPECT_NE(std::u16string(text).find(u"Line drawings"), std::u16string::npos);
  FreeLibrary(common);
  HMODULE help = LoadLibraryExW(again.help.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(LoadStringW(help, 15000, text, 128), 23);
  EXPECT_EQ(std::u16string(text), u"Placeholder page form 1");
  FreeLibrary(help);
  ClosePrinter(printer);
}

// The tool's conventions for the machine: printer names match without regard to case, an unknown
// one is refused with the machine's printers and adds none, and --model is for new machines only.
TEST_F(UiHostTest, PrintersAreMatchedAsTheOtherToolsMatchThem) {
  struct Case {
    const char16_t* printer;
    bool model;
    int answer;
    const char* message;
  } cases[] = {
      {u"wenx printer", false, 1, ""},
      {u"Nope", false, 2, "no printer \"Nope\" in "},
      {u"", true, 2, "--model is for a new machine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    wenxui::MachineOptions options;
    options.root = machine_.root();
    options.printer = c.printer;
    options.modelGiven = c.model;
    wenxui::MachineReport report;
    std::string error;
    EXPECT_EQ(wenxui::PrepareMachine(options, &report, &error), c.answer) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    if (c.answer == 1) {
      EXPECT_EQ(report.printer, u"WENX Printer");
      EXPECT_TRUE(report.lines.empty());  // nothing to set up or install
    }
    if (c.answer == 2 && !c.model) {
      EXPECT_NE(error.find("its printers: \"WENX Printer\""), std::string::npos) << error;
    }
  }
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count));
  EXPECT_EQ(count, 1u);
}

class UiHostListControls : public ReadmeMachineTest {
 protected:
  std::string List(const std::string& page, wenxui::ListSheet sheet = wenxui::ListSheet::kEither) {
    std::string list, error;
    EXPECT_EQ(wenxui::ListPageControls(report_.printer, page, sheet, &list, &error), 1) << error;
    return list;
  }
};

// The row of control `id` in a list, empty when it has none.
std::string RowOf(const std::string& list, int id) {
  const std::string start = "\n" + std::to_string(id) + "\t";
  const size_t at = list.find(start);
  return at == std::string::npos ? std::string() : list.substr(at + 1, list.find('\n', at + 1) - at - 1);
}

// The control list a script writer reads is the page as this machine shows it: each control by the
// text it shows (not the control table's), its state and its kind in words; a list's entries are
// exactly those a script's select takes; what the template leaves out is not there.
TEST_F(UiHostListControls, ListsWhatThePageShows) {
  const std::string presets = List("1001"), layout = List("WXD_IDD_EDIT"), quality = List("1006");
  const struct {
    const std::string* list;
    int id;
    const char* row;  // the row after "ID<TAB>"
  } cases[] = {
      {&layout, 20673, "WXD_IDC_EDIT_CHOICE_NUP\tcheck box\t\"N-up\"\tenabled, unchecked"},
      {&layout, 2088, "WXD_IDC_EDIT_CHOICE_STAMP\tcheck box\t\"Stamp or overlay\"\tenabled, unchecked"},
      {&layout, 2085, "WXD_IDC_EDIT_CHOICE_NUP_TYPE\tlist\t\"Left to right\"\tenabled\tentries: \"Left to right\""},
      {&presets, 20579, "WXD_IDC_PRESET_EDIT_COPIES\ttext field\t\"1\"\tenabled"},
      {&presets, 2027, "WXD_RADIOLIST_1\tradio button\t\"Landscape\"\tenabled, unchecked"},
      // A black-and-white printer: the colour list is greyed on monochrome.
      {&presets, 20586, "WXD_IDC_PRESET_CHOICE_COLOR\tdrop-down list\t\"Mono\"\tgreyed"},
      {&presets, 2017, "WXD_IDC_PRESET_CHOICE_PAPERSIZE\tdrop-down list\t\"A4\"\tenabled\tentries: \"A3\", \"A4\", "},
      // The user quality sets: one never saved goes by its number rather than showing an empty row.
      {&quality, 2134, "WXD_IDC_PRINTQUALITY_CHOICE_USER_TYPE\tlist\t\"User settings 1 (not saved)\"\tenabled\t"
                       "entries: \"User settings 1 (not saved)\", \"User settings 2 (not saved)\""},
  };
  for (const auto& c : cases) {
    const std::string row = RowOf(*c.list, c.id);
    EXPECT_EQ(row.rfind(std::to_string(c.id) + "\t" + c.row, 0), 0u) << row;
  }
  EXPECT_EQ(presets.rfind("page 1001 WXD_IDD_PRESET \"Presets\" of the document sheet", 0), 0u) << presets;
  EXPECT_EQ(RowOf(presets, 20566), "") << "the template leaves the initial-settings button out";
  EXPECT_EQ(RowOf(List("1010"), 2877), "") << "fit to A4 is never applied: the page leaves it out";
  EXPECT_EQ(presets.find("\tkind "), std::string::npos);
  // A custom size nobody gave a size is not offered: picked, it printed a size the page never showed.
  EXPECT_EQ(RowOf(presets, 2017).find("Custom size"), std::string::npos) << RowOf(presets, 2017);

  // The paper list's entries are the scripted user's: its refusal of a size names them all, and an
  // entry the old table did not offer on this page is taken.
  const std::string paper = RowOf(presets, 2017);
  const size_t entriesAt = paper.find("\tentries: ");
  ASSERT_NE(entriesAt, std::string::npos) << paper;
  std::string listed;
  int index = 0;
  for (size_t at = paper.find('"', entriesAt); at != std::string::npos; at = paper.find('"', paper.find('"', at + 1) + 1)) {
    const size_t end = paper.find('"', at + 1);
    listed += std::string(index == 0 ? " " : ", ") + "#" + std::to_string(index) + " " + paper.substr(at, end - at + 1);
    ++index;
  }
  wenxui::SheetOptions options;
  options.script = "page 1001\nselect 2017 \"A0\"\n";
  options.pageImages = false;
  const wenxui::SheetResult refused = RunOn(options);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.error.find("its entries:" + listed), std::string::npos) << refused.error << "\nlisted:" << listed;
  EXPECT_EQ(refused.error.find("its entries:" + listed + ","), std::string::npos) << "more entries than listed";
  options.script = "page 1001\nselect 2017 \"Ledger\"\n";
  EXPECT_EQ(RunOn(options).status, 0);
}

// Without a page, the pages of both sheets, each under its sheet; a page neither sheet shows, or
// one the table lacks, is refused with what there is.
TEST_F(UiHostListControls, ListsTheSheetsPages) {
  const std::string pages = List("");
  const size_t document = pages.find("pages of the document sheet");
  const size_t device = pages.find("pages of the printer sheet");
  ASSERT_NE(document, std::string::npos) << pages;
  ASSERT_NE(device, std::string::npos) << pages;
  const size_t presets = pages.find("\n1001\tWXD_IDD_PRESET\t\"Presets\"\n");
  const size_t options = pages.find("\n1011\tWXD_IDD_DIALOG_OPTION\t\"Options\"\n");
  EXPECT_TRUE(document < presets && presets < device) << pages;
  EXPECT_TRUE(device < options && options != std::string::npos) << pages;
  EXPECT_EQ(List("", wenxui::ListSheet::kDevice).find("document sheet"), std::string::npos);

  std::string list, error;
  EXPECT_EQ(wenxui::ListPageControls(report_.printer, "1001", wenxui::ListSheet::kDevice, &list, &error), 2);
  EXPECT_NE(error.find("page 1001 (WXD_IDD_PRESET) is not a page of the printer sheet on this machine; its pages:\n1011\t"),
            std::string::npos)
      << error;
  EXPECT_EQ(wenxui::ListPageControls(report_.printer, "WXD_IDD_NOPE", wenxui::ListSheet::kEither, &list, &error), 2);
  EXPECT_NE(error.find("the control table has no page \"WXD_IDD_NOPE\""), std::string::npos) << error;
}

}  // namespace

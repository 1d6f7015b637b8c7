// A walk over the pictures of the property pages: every picture control of every page of the
// document and printer sheets, opened with the libraries the tools install, must show a picture,
// and the page preview must show a typed stamp over its page.
//
// The model description names the pictures a control shows by the options of the control's node.
// The walk takes the project's model as it is: a picture control that model leaves blank fails.
// With $WENX_PICTURE_WALK_ADD_NODES set (for a model under test that lacks picture nodes) the walk
// appends, for each picture control without a node, one listing the pictures the name tables give
// that control (WalkModelNodes), so that the walk sees what the painters make of them.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/dialog_controls.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "printer/work_paths.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_proc.h"
#include "sheets/page_records.h"
#include "sheets/ui_rules.h"
#include "store/paths.h"
#include "store/display_texts.h"
#include "page_open_support.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/gdi_host.h"

namespace {

// The window of control `id` on `page`; null when the page has no such control.
HWND WindowOf(PageRecord* page, WORD id) {
  const ControlRecord* control = BaseControlOf(page, id);
  return control != nullptr ? control->window : nullptr;
}

// The pages of the two sheets, the copy-guard dialog with its two page previews and the
// extensions dialog with its printer.
constexpr WORD kWalkedPages[] = {1001, 1002, 1003, 1004, 1042, 1005, 1006, 1010, 4023, 1011, 1015, 1007, 4017, 4033};
// The pages of the document sheet.
constexpr WORD kDocumentPages[] = {1001, 1002, 1003, 1004, 1042, 1005, 1006, 1010, 4023};
constexpr WORD kBasicPage = 1002, kPreview = 2039, kCopyGuardPage = 4017, kPrintedPreview = 2931, kCopiedPreview = 2943;
constexpr DWORD kFoldingUnit = 10290;  // xdmOutputOption3TypeFoldingUnit: folding needs the unit

// Pictures: the illustrations and the owner-drawn buttons that show only a picture.
bool IsPictureControl(const ControlRecord& c) {
  if (c.kind == 2) return true;
  if (c.kind != 21) return false;
  for (const ButtonLabelRow* row = CfgGetButtonLabelTable(); row->controlId != 0; ++row)
    if (row->controlId == c.controlId) return row->labelId == kButtonLabelPictureOnly;
  return false;
}

std::string NameOf(const ControlRecord& c) {
  const NameEntry* name = CfgFindNameEntryByNumber(c.nameNumber);
  return name != nullptr && name->name != nullptr ? name->name : "";
}

// Pictures chosen for controls whose name tables give none, or give every variant of a picture
// family: a model describes them by the pictures they should show.
struct Chosen {
  const char* prefix;  // the control name, or the start of the names of several
  const char* picture;
};
constexpr Chosen kChosenPictures[] = {
    {"WXD_IDC_BASIC_STATIC_PREVIEW", "IDB_I_1_C_P"},  // the page preview of each page: a portrait page
    {"WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_PRINDED_PREVIEW", "IDB_IS21_P"},  // the copy-guard previews
    {"WXD_IDC_ILLEGALCOPY_PROTECT_STATIC_COPIED_PREVIEW", "IDB_IS21_P"},
    {"WXD_IDC_BASIC_BMP_EXTENSIONS", "IDB_M_BANK_MOQ4"},   // the printer's options: a paper feeder
    {"WXD_IDC_INIT_BMP_EXTENSIONS", "IDB_M_BANK_MOQ4"},
    {"WXD_IDC_OPTION_BMP_EXTENSIONS", "IDB_M_BANK_MOQ4"},
    {"WXD_IDC_PRINTQUALITY_BMP_PRINT_BALANCE", "IDB_Q_COLOR_ALL"},
    {"WXD_IDC_PRINTQUALITY_BMP_SPEED", "IDB_Q_E_NORMAL"},
    {"WXD_IDC_INIT_BMP_A4FIT", "IDB_SCALE"},
};

// The picture names a control shows: the chosen one, else those the value-name tables give its
// name number.
std::vector<std::string> PicturesOf(const ControlRecord& c) {
  std::vector<std::string> out;
  const std::string name = CfgFindNameEntryByNumber(c.nameNumber) != nullptr && CfgFindNameEntryByNumber(c.nameNumber)->name != nullptr
                               ? CfgFindNameEntryByNumber(c.nameNumber)->name
                               : "";
  for (const Chosen& chosen : kChosenPictures)
    if (name.rfind(chosen.prefix, 0) == 0) return {chosen.picture};
  std::set<DWORD> seen;
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      const ValueNameRecord& v = t->rows[i];
      if (v.nameNumber == c.nameNumber && v.name != nullptr && std::string_view(v.name).substr(0, 4) == "IDB_" &&
          seen.insert(v.valueId).second)
        out.emplace_back(v.name);
    }
  }
  return out;
}

// Statements for the picture controls of the walked pages that the project's model does not
// describe: a PickMany node of the pictures the tables give each (a settingless control shows
// every offered picture, layered).
std::string WalkModelNodes(const std::string& model) {
  std::ostringstream out;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  std::set<std::string> written;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    if (std::find(std::begin(kWalkedPages), std::end(kWalkedPages), page.pageId) == std::end(kWalkedPages)) continue;
    for (WORD i = 0; i < page.controlCount; ++i) {
      const ControlRecord& c = page.controls[i];
      const std::string name = NameOf(c);
      if (!IsPictureControl(c) || name.empty() || model.find("*OpenUI *" + name + ":") != std::string::npos ||
          !written.insert(name).second)
        continue;
      const std::vector<std::string> pictures = PicturesOf(c);
      if (pictures.empty()) continue;
      out << "\n*OpenUI *" << name << ": PickMany\n*" << name << ": IDList {";
      for (const std::string& picture : pictures) out << " " << picture;
      out << " }\n*Default" << name << ": " << pictures.front() << "\n*CloseUI: *" << name << "\n";
    }
  }
  return out.str();
}

std::string ReadModel() {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PictureWalkTest : public UiModuleTableMachineTest {
 protected:
  PictureWalkTest() : rules_(WalkModelNodes(ReadModel())) {}
  const char* ModelRules() const override { return std::getenv("WENX_PICTURE_WALK_ADD_NODES") ? rules_.c_str() : ""; }
  // The machine as a user gets it: the driver's default presets and stamps fill their lists.
  bool ShippedDefaults() const override { return true; }
  void SetUp() override {
    UiModuleTableMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(WritePlaceholderLanguageLibrary(StoGetResourceDllPath(context_), CfgGetLanguageCode(context_),
                                              UiresTexts::kEnglish),
              1);
    ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
    StoFreeResourceDlls(context_);
  }
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    window_ = nullptr;
    UiModuleTableMachineTest::TearDown();
  }

  PageRecord* Open(WORD pageId) {
    return OpenPageModeless(context_, pageId, windows_);
  }

  // The pixels a control's window shows, after it painted itself.
  static std::vector<COLORREF> Pixels(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    PumpMessages();
    RECT client{};
    GetClientRect(window, &client);
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < client.bottom; ++y)
      for (LONG x = 0; x < client.right; ++x) pixels.push_back(WinplatGetWindowPixel(window, x, y));
    return pixels;
  }
  // The colours inside `inset` pixels of its edges: a button's face keeps its frame out.
  static std::set<COLORREF> Colours(HWND window, LONG inset = 0) {
    const std::vector<COLORREF> pixels = Pixels(window);
    RECT client{};
    GetClientRect(window, &client);
    std::set<COLORREF> colours;
    for (LONG y = inset; y < client.bottom - inset; ++y)
      for (LONG x = inset; x < client.right - inset; ++x) colours.insert(pixels[size_t(y) * client.right + x]);
    return colours;
  }

  std::string rules_;
  std::vector<HWND> windows_;
};

TEST_F(PictureWalkTest, EveryPictureControlOfEveryPageShowsAPicture) {
  size_t walked = 0;
  for (WORD pageId : kWalkedPages) {
    PageRecord* page = Open(pageId);
    if (page == nullptr) continue;
    for (WORD i = 0; i < page->controlCount; ++i) {
      const ControlRecord& c = page->controls[i];
      if (!IsPictureControl(c) || c.window == nullptr || !IsWindowVisible(c.window)) continue;
      ++walked;
      EXPECT_GE(Colours(c.window, c.kind == 21 ? 4 : 0).size(), 2u)
          << "page " << pageId << ": " << NameOf(c) << " (" << c.controlId << ") is blank"
          << (PicturesOf(c).empty() ? "; the name tables give it no picture" : "");
    }
  }
  EXPECT_GT(walked, 0u);
  if (const char* dir = std::getenv("WENX_IMAGE_DIR")) {
    for (size_t k = 0; k < windows_.size(); ++k)
      WinplatSaveWindowImage(windows_[k], (std::string(dir) + "/walk-" + std::to_string(kWalkedPages[k]) + ".png").c_str());
  }
}

// A button whose face shows a picture alone (the maintenance and save buttons of the preset
// pages) has its words right beside it, drawn where a person reads them, and its picture lies
// whole on its face. Before, such a button showed a bare picture, as wide as the words it did not
// show, and nothing told what it did.
TEST_F(PictureWalkTest, PictureButtonsHaveTheirWordsBeside) {
  const struct {
    std::string_view suffix;
    std::u16string_view words;
  } kWords[] = {{"_BUTTON_MAINTENANCE", u"Manage presets..."}, {"_BUTTON_PRESETSAVE", u"Save preset..."}};
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  size_t walked = 0;
  for (WORD pageId : kDocumentPages) {
    PageRecord* page = Open(pageId);
    if (page == nullptr) continue;
    for (WORD i = 0; i < page->controlCount; ++i) {
      const ControlRecord& c = page->controls[i];
      if (c.kind != 21 || !IsPictureControl(c) || c.window == nullptr || !IsWindowVisible(c.window)) continue;
      ++walked;
      const std::string name = NameOf(c);
      SCOPED_TRACE("page " + std::to_string(pageId) + ": " + name);
      std::u16string_view words;
      for (const auto& w : kWords)
        if (name.size() > w.suffix.size() && name.compare(name.size() - w.suffix.size(), w.suffix.size(), w.suffix) == 0)
          words = w.words;
      ASSERT_FALSE(words.empty());

      // The face: the picture clear of the frame at its right and at its bottom (a face too
      // narrow or too low cuts it there).
      RECT client{};
      GetClientRect(c.window, &client);
      const std::vector<COLORREF> pixels = Pixels(c.window);
      for (LONG y = 2; y < client.bottom - 2; ++y)
        EXPECT_EQ(pixels[size_t(y) * client.right + client.right - 3], face) << "the picture is cut at y " << y;
      for (LONG x = 2; x < client.right - 2; ++x)
        EXPECT_EQ(pixels[size_t(client.bottom - 3) * client.right + x], face) << "the picture is cut at x " << x;

      // The words: the next window, a static on the button's row right after it.
      HWND caption = GetWindow(c.window, GW_HWNDNEXT);
      ASSERT_NE(caption, nullptr);
      WCHAR cls[32] = {}, text[64] = {};
      GetClassNameW(caption, cls, 32);
      GetWindowTextW(caption, text, 64);
      EXPECT_EQ(std::u16string_view(cls), u"Static");
      EXPECT_EQ(std::u16string_view(text), words);
      EXPECT_TRUE(IsWindowVisible(caption));
      RECT button{}, beside{};
      GetWindowRect(c.window, &button);
      GetWindowRect(caption, &beside);
      EXPECT_GE(beside.left, button.right);
      EXPECT_LE(beside.left, button.right + 8);
      const LONG middle = (beside.top + beside.bottom) / 2;
      EXPECT_GT(middle, button.top);
      EXPECT_LT(middle, button.bottom);
      // Drawn: dark text over the page.
      size_t dark = 0;
      for (COLORREF p : Pixels(caption)) dark += GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 96;
      EXPECT_GT(dark, 40u) << "the words are not drawn";
    }
  }
  // The presets page's one button, and the two of each of five other pages.
  EXPECT_EQ(walked, 11u);
}

// Every drop-down list and list a user sees on the document sheet of a machine set up as a user
// gets it offers at least one row: an empty list shows the user nothing to choose, which is what
// a setting without a node in the model, an on/off setting shown as a list, a printer without the
// driver's default presets and stamps, or a model without a chapter capacity leaves.
TEST_F(PictureWalkTest, EveryVisibleListOfTheDocumentSheetHasRows) {
  size_t walked = 0;
  for (WORD pageId : kDocumentPages) {
    PageRecord* page = Open(pageId);
    if (page == nullptr) continue;
    for (WORD i = 0; i < page->controlCount; ++i) {
      const ControlRecord& c = page->controls[i];
      if (c.window == nullptr || !IsWindowVisible(c.window)) continue;
      WCHAR className[32] = {};
      GetClassNameW(c.window, className, 32);
      const bool combo = std::u16string_view(className) == u"ComboBox";
      if (!combo && std::u16string_view(className) != u"ListBox") continue;
      ++walked;
      EXPECT_GT(SendMessageW(c.window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), 0)
          << "page " << pageId << ": " << NameOf(c) << " (" << c.controlId << ") has no rows";
    }
  }
  EXPECT_GT(walked, 0u);
}

// The status texts of the layout page name the paper size and the output size chosen (on the
// presets page): each shows the chosen value's text, not the last of its list, and follows a
// change of either.
TEST_F(PictureWalkTest, TheLayoutPageNamesTheChosenPaperAndOutputSize) {
  constexpr WORD kLayoutPage = 1003, kPaperText = 20669, kOutputText = 20672;
  constexpr DWORD kA3 = 40, kA4 = 41, kA5 = 42, kB5 = 46, kLetter = 48, kSame = 52;
  const struct {
    DWORD paper, output;
    const char16_t* paperText;
    const char16_t* outputText;
  } cases[] = {
      {kA4, kSame, u"A4", u"Same"},  // the model's defaults
      {kA3, kA5, u"A3", u"A5"},
      {kLetter, kB5, u"Letter", u"B5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paperText, c.paperText + std::char_traits<char16_t>::length(c.paperText)));
    ASSERT_EQ(CfgSetOptionValue(context_, kSetPaperSize, c.paper), 1u);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetOutPaperSize, c.output), 1u);
    PageRecord* page = Open(kLayoutPage);
    ASSERT_NE(page, nullptr);
    for (const auto& [id, expected] : {std::pair{kPaperText, c.paperText}, std::pair{kOutputText, c.outputText}}) {
      HWND text = WindowOf(page, id);
      ASSERT_NE(text, nullptr) << id;
      WCHAR shown[64] = {};
      GetWindowTextW(text, shown, 64);
      EXPECT_EQ(std::u16string(shown), std::u16string(expected)) << id;
    }
  }
}

// The page preview shows the stamp a user typed: with stamp printing on and a text stamp, the
// preview's pixels change where the text lies over the page.
TEST_F(PictureWalkTest, ThePagePreviewShowsTheTypedStamp) {
  PageRecord* page = Open(kBasicPage);
  ASSERT_NE(page, nullptr);
  ControlRecord* preview = BaseControlOf(page, kPreview);
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->window, nullptr);
  const std::vector<COLORREF> plain = Pixels(preview->window);
  ASSERT_GE(std::set<COLORREF>(plain.begin(), plain.end()).size(), 2u) << "the preview shows no page";

  ContextSettingItem* text = nullptr;
  CfgGetSettingValue(context_, kSetWmChar, &text);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(CfgSetSettingText(context_, text, u"DRAFT"), nullptr);
  ASSERT_EQ(CfgSetOptionValue(context_, kSetWmKind, 1), 1u);
  ASSERT_EQ(CfgSetOptionValue(context_, kSetFuncSelectWaterMark, 1), 1u);
  const std::vector<COLORREF> stamped = Pixels(preview->window);
  size_t changed = 0;
  for (size_t k = 0; k < plain.size() && k < stamped.size(); ++k) changed += plain[k] != stamped[k];
  if (const char* dir = std::getenv("WENX_IMAGE_DIR"))
    WinplatSaveWindowImage(preview->window, (std::string(dir) + "/walk-stamp-preview.png").c_str());
  EXPECT_GT(changed, 20u) << "the typed stamp does not show on the preview";
}

// The orientation picture shows the sheet of the chosen orientation only: portrait and landscape
// look different, and neither is the two sheets drawn over each other.
TEST_F(PictureWalkTest, TheOrientationPictureFollowsTheOrientation) {
  constexpr WORD kPresetsPage = 1001, kOrientationPicture = 20577;
  constexpr DWORD kPortraitButton = 2026, kLandscapeButton = 2027;
  PageRecord* page = Open(kPresetsPage);
  ASSERT_NE(page, nullptr);
  ControlRecord* picture = BaseControlOf(page, kOrientationPicture);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->window, nullptr);
  ASSERT_EQ(CfgSetOptionValue(context_, kSetOrientation, kPortraitButton), 1u);
  const std::vector<COLORREF> portrait = Pixels(picture->window);
  ASSERT_EQ(CfgSetOptionValue(context_, kSetOrientation, kLandscapeButton), 1u);
  const std::vector<COLORREF> landscape = Pixels(picture->window);
  EXPECT_TRUE(portrait != landscape) << "the picture does not change with the orientation";
  // The sheet's outline: taller than wide for portrait, wider than tall for landscape. Both sheets
  // drawn over each other would make the portrait picture as wide as the landscape one.
  RECT client{};
  GetClientRect(picture->window, &client);
  const auto outline = [&client](const std::vector<COLORREF>& pixels) {
    const COLORREF ground = pixels.front();
    LONG left = client.right, right = -1, top = client.bottom, bottom = -1;
    for (LONG y = 0; y < client.bottom; ++y)
      for (LONG x = 0; x < client.right; ++x)
        if (pixels[size_t(y) * client.right + x] != ground) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return std::make_pair(right - left + 1, bottom - top + 1);
  };
  const auto [portraitWidth, portraitHeight] = outline(portrait);
  const auto [landscapeWidth, landscapeHeight] = outline(landscape);
  EXPECT_LT(portraitWidth, portraitHeight);
  EXPECT_GT(landscapeWidth, landscapeHeight);
}

// The copy-guard dialog's previews are pictures: with copy guard on, the printed page shows the
// tint and the copied page the typed text over the page.
TEST_F(PictureWalkTest, TheCopyGuardPreviewsShowThePatternOverThePage) {
  PageRecord* page = Open(kCopyGuardPage);
  ASSERT_NE(page, nullptr);
  ContextSettingItem* text = nullptr;
  CfgGetSettingValue(context_, kSetCopyProtectChar, &text);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(CfgSetSettingText(context_, text, u"COPY"), nullptr);
  for (WORD id : {kPrintedPreview, kCopiedPreview}) {
    SCOPED_TRACE(id);
    ControlRecord* preview = BaseControlOf(page, id);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->window, nullptr);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetFuncSelectCopyProtect, 0), 1u);
    const std::vector<COLORREF> plain = Pixels(preview->window);
    EXPECT_GE(std::set<COLORREF>(plain.begin(), plain.end()).size(), 2u) << "the preview shows no page";
    ASSERT_EQ(CfgSetOptionValue(context_, kSetFuncSelectCopyProtect, 1), 1u);
    const std::vector<COLORREF> guarded = Pixels(preview->window);
    size_t changed = 0;
    for (size_t k = 0; k < plain.size() && k < guarded.size(); ++k) changed += plain[k] != guarded[k];
    EXPECT_GT(changed, 8u) << "the copy guard does not show on the preview";
    if (const char* dir = std::getenv("WENX_IMAGE_DIR"))
      WinplatSaveWindowImage(preview->window, (std::string(dir) + "/walk-guard-" + std::to_string(id) + ".png").c_str());
  }
}

}  // namespace

namespace {

// The N-up order and the binding edge each show once on the layout page: the picture list shows
// the choice, selected, and the closed picture box of the same setting stays hidden (a second
// control for one choice told the user nothing more, and drew blank while nothing matched).
TEST_F(PictureWalkTest, AClosedPictureListShowsItsChoice) {
  struct Case {
    WORD page, box, list;
  } kCases[] = {{1003, 20679, 2085}, {1003, 20683, 2087}};  // the N-up layout and the binding edge
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.box);
    PageRecord* page = Open(k.page);
    ASSERT_NE(page, nullptr);
    ControlRecord* box = BaseControlOf(page, k.box);
    ControlRecord* list = BaseControlOf(page, k.list);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(box->window, nullptr);
    ASSERT_NE(list->window, nullptr);
    EXPECT_FALSE(IsWindowVisible(box->window)) << "the choice shows twice";
    ASSERT_TRUE(IsWindowVisible(list->window));
    EXPECT_GE(SendMessageW(list->window, LB_GETCURSEL, 0, 0), 0) << "nothing chosen";
    const std::vector<COLORREF> pixels = Pixels(list->window);
    EXPECT_GE(std::set<COLORREF>(pixels.begin(), pixels.end()).size(), 3u) << "the list is blank";
    if (const char* dir = std::getenv("WENX_IMAGE_DIR"))
      WinplatSaveWindowImage(list->window, (std::string(dir) + "/walk-choice-" + std::to_string(k.list) + ".png").c_str());
  }}

}  // namespace

namespace {

// The printer pictures show the installed options: installing the finisher through the option
// list of the options page (its row toggled with the space bar, as a user does) adds the
// finisher to the picture there and to the printer pictures of the other pages and of the
// extensions dialog.
TEST_F(PictureWalkTest, ThePrinterPictureShowsAnInstalledOption) {
  constexpr WORD kOptionsPage = 1011, kOptionList = 2164, kFinisherRow = 0;
  const struct {
    WORD page, picture;
  } kPictures[] = {{kOptionsPage, 20848}, {1010, 20817}, {kBasicPage, 2067}, {4033, 21879}};
  std::vector<std::vector<COLORREF>> base;
  for (const auto& p : kPictures) {
    PageRecord* page = Open(p.page);
    ASSERT_NE(page, nullptr) << p.page;
    const HWND picture = WindowOf(page, p.picture);
    ASSERT_NE(picture, nullptr) << p.picture;
    base.push_back(Pixels(picture));
  }
  PageRecord* options = Open(kOptionsPage);
  ASSERT_NE(options, nullptr);
  const HWND list = WindowOf(options, kOptionList);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(SendMessageW(list, LB_SETCURSEL, kFinisherRow, 0), LB_ERR);
  SetFocus(list);
  SendMessageW(list, WM_CHAR, VK_SPACE, 0);
  PumpMessages();
  for (size_t k = 0; k < std::size(kPictures); ++k) {
    SCOPED_TRACE(kPictures[k].picture);
    PageRecord* page = Open(kPictures[k].page);
    ASSERT_NE(page, nullptr);
    const HWND picture = WindowOf(page, kPictures[k].picture);
    ASSERT_NE(picture, nullptr);
    const std::vector<COLORREF> fitted = Pixels(picture);
    size_t changed = 0;
    for (size_t i = 0; i < fitted.size() && i < base[k].size(); ++i) changed += fitted[i] != base[k][i];
    EXPECT_GT(changed, 20u) << "the installed finisher does not show in the printer picture";
    if (const char* dir = std::getenv("WENX_IMAGE_DIR"))
      WinplatSaveWindowImage(picture, (std::string(dir) + "/walk-printer-" + std::to_string(kPictures[k].picture) + ".png").c_str());
  }
}

}  // namespace

namespace {


// The value texts beside the picture lists of the layout and finishing pages name the chosen
// picture in words: the N-up order, the binding edge, the staples, the punch holes, the Z fold.
// The words are the same in either orientation (a landscape sheet reads its pictures through other
// codes), and a finishing text reads "None" while its function is off or the printer lacks it.
// Each case sets its settings in order on the same settings, so a case starts from the one before.
TEST_F(PictureWalkTest, TheTextsBesidePictureListsNameTheChoice) {
  struct Set {
    DWORD setting;
    ULONG_PTR value;
  };
  const struct {
    WORD page, text;
    std::vector<Set> settings;
    const char16_t* words;
  } kCases[] = {
      {1003, 20675, {{kSetNUPType, 1}}, u"Left to right"},
      {1003, 20675, {{kSetNUPType, 33}}, u"Across, left to right"},
      {1003, 20675, {{kSetNUPType, 34}}, u"Across, right to left"},
      {1003, 20681, {{kSetDuplexType, 3}}, u"Bound on the left"},
      {1003, 20681, {{kSetDuplexType, 1}}, u"Bound at the top"},
      // Landscape first, then N-up: the order and binding still read as chosen.
      {1003, 20675, {{kSetOrientation, DMORIENT_LANDSCAPE}, {kSetFuncSelectNup, 1}, {kSetNUPType, 1}}, u"Left to right"},
      {1003, 20681, {{kSetDuplexType, 3}}, u"Bound on the left"},
      {1003, 20675, {{kSetNUPType, 34}}, u"Across, right to left"},
      // The README's machine has no finisher: no staples, whatever the staple setting holds.
      {1004, 20710, {{kSetOrientation, DMORIENT_PORTRAIT}, {kSetStapleType, 50}}, u"None"},
      {1004, 20714, {{kSetPunchType, 3}}, u"None"},
      {1004, 20710, {{kSetOutputOption2TypeFin4Dom, 1}, {kSetFuncSelectStaple, 1}}, u"One, top left"},
      {1004, 20710, {{kSetStapleType, 65}}, u"Two at the top"},
      {1004, 20710, {{kSetFuncSelectStaple, 0}}, u"None"},
      {1004, 20714, {{kSetOutputOptionTypePunch, 1}, {kSetFuncSelectPunch, 1}, {kSetPunchType, 1}}, u"At the top"},
      {1004, 20718, {{kSetFoldType, 2}}, u"None"},
      {1004, 20718, {{kFoldingUnit, 1}, {kSetFuncSelectFold, 1}}, u"Fold on the left"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.text) + " after case of setting " + std::to_string(c.settings.front().setting));
    for (const Set& set : c.settings) ASSERT_EQ(CfgSetSettingValue(context_, set.setting, set.value), 1u) << set.setting;
    PageRecord* page = Open(c.page);
    ASSERT_NE(page, nullptr);
    const HWND text = WindowOf(page, c.text);
    ASSERT_NE(text, nullptr);
    WCHAR shown[64] = {};
    GetWindowTextW(text, shown, 64);
    EXPECT_EQ(std::u16string(shown), std::u16string(c.words));
  }
}

// The finishing page's staple and punch lists follow the finisher: hidden while none is installed,
// shown once one is. Their landscape combos, which hold the same settings, stay hidden either way,
// so that each position shows once.
TEST_F(PictureWalkTest, TheLandscapeFinishingListsFollowTheFinisher) {
  constexpr WORD kFinishingPage = 1004;
  const struct {
    WORD portrait, landscape;
  } kPairs[] = {{2100, 20712}, {2102, 20716}};  // staples, punch holes
  for (const DWORD fitted : {0u, 1u}) {
    SCOPED_TRACE(fitted ? "with the finisher" : "without a finisher");
    ASSERT_EQ(CfgSetOptionValue(context_, kSetOutputOption2TypeFin4Dom, fitted), 1u);
    PageRecord* page = Open(kFinishingPage);
    ASSERT_NE(page, nullptr);
    for (const auto& p : kPairs) {
      const HWND portrait = WindowOf(page, p.portrait), landscape = WindowOf(page, p.landscape);
      ASSERT_NE(portrait, nullptr);
      ASSERT_NE(landscape, nullptr);
      EXPECT_EQ(IsWindowVisible(portrait) != FALSE, fitted != 0) << p.portrait;
      EXPECT_FALSE(IsWindowVisible(landscape)) << p.landscape;
    }
  }
}

// On a landscape sheet printed two pages to a side the order list offers the two landscape orders
// and shows the stored one chosen (before, it offered nothing there and showed no choice).
TEST_F(PictureWalkTest, TheLandscapeTwoPageOrderIsShownChosen) {
  constexpr DWORD kLandscapeTwoPages = 6291;  // IDB_E_LAY_2A_L, stored as 3
  constexpr WORD kLayoutPage = 1003, kOrderList = 2085;
  ASSERT_EQ(CfgSetSettingValue(context_, kSetOrientation, DMORIENT_LANDSCAPE), 1u);
  ASSERT_EQ(CfgSetSettingValue(context_, kSetFuncSelectNup, 1), 1u);
  ASSERT_EQ(CfgSetSettingValue(context_, kSetNUPType, 3), 1u);
  PageRecord* page = Open(kLayoutPage);
  ASSERT_NE(page, nullptr);
  const HWND list = WindowOf(page, kOrderList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  const LRESULT chosen = SendMessageW(list, LB_GETCURSEL, 0, 0);
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(DWORD(SendMessageW(list, LB_GETITEMDATA, WPARAM(chosen), 0)), kLandscapeTwoPages);
}

// Controls the rules hide take no room on their page: without a finisher the staple and punch
// lists of the finishing page are hidden, and the first control shown in the column of each starts
// at the column's top instead of under a hole. With a finisher the lists show, and what shows in
// their columns never overlaps.
TEST_F(PictureWalkTest, HiddenControlsLeaveNoHoleInTheirColumn) {
  constexpr WORD kFinishingPage = 1004, kLists[] = {2100, 2102}, kKindSpinner = 23;  // staples, punch holes
  for (const DWORD fitted : {0u, 1u}) {
    SCOPED_TRACE(fitted ? "with the finisher" : "without a finisher");
    ASSERT_EQ(CfgSetOptionValue(context_, kSetOutputOption2TypeFin4Dom, fitted), 1u);
    PageRecord* page = Open(kFinishingPage);
    ASSERT_NE(page, nullptr);
    const HWND pageWindow = windows_.back();
    const auto rectOf = [pageWindow](HWND window) {
      RECT r{};
      GetWindowRect(window, &r);
      MapWindowPoints(nullptr, pageWindow, reinterpret_cast<POINT*>(&r), 2);
      return r;
    };
    for (WORD id : kLists) {
      SCOPED_TRACE(id);
      const HWND list = WindowOf(page, id);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(IsWindowVisible(list) != FALSE, fitted != 0);
      // The column: the items that start within the list's width.
      const RECT column = rectOf(list);
      LONG columnTop = std::numeric_limits<LONG>::max(), firstShown = columnTop;
      std::vector<std::pair<WORD, RECT>> shown;
      for (WORD i = 0; i < page->controlCount; ++i) {
        const HWND window = page->controls[i].window;
        if (window == nullptr) continue;
        const RECT r = rectOf(window);
        if (r.left < column.left || r.left >= column.right) continue;
        columnTop = std::min(columnTop, r.top);
        if (!IsWindowVisible(window)) continue;
        firstShown = std::min(firstShown, r.top);
        if (page->controls[i].kind != kKindSpinner) shown.emplace_back(page->controls[i].controlId, r);
      }
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(firstShown, columnTop) << "a hole at the column's top";
      for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
          RECT overlap{};
          EXPECT_FALSE(IntersectRect(&overlap, &shown[a].second, &shown[b].second))
              << shown[a].first << " overlaps " << shown[b].first;
        }
    }
  }
}

}  // namespace

namespace {

// The tray list of the options page shows each tray's feed orientation as the whole sheet
// picture: a row too low or a cell too narrow for the picture cuts it to a striped square that
// fills the cell to its edges.
TEST_F(PictureWalkTest, TheTrayListShowsTheWholeOrientationPicture) {
  constexpr WORD kOptionsPage = 1011, kTrayList = 2166;
  constexpr int kOrientationColumn = 2;
  PageRecord* page = Open(kOptionsPage);
  ASSERT_NE(page, nullptr);
  const HWND list = WindowOf(page, kTrayList);
  ASSERT_NE(list, nullptr);
  ASSERT_GE(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  const std::vector<COLORREF> pixels = Pixels(list);
  RECT client{};
  GetClientRect(list, &client);
  LONG left = 0;
  for (int column = 0; column < kOrientationColumn; ++column)
    left += LONG(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0));
  const LONG right = left + LONG(SendMessageW(list, LVM_GETCOLUMNWIDTH, kOrientationColumn, 0));
  // The second row: the first is selected, and the check reads the row's own ground.
  RECT row{};
  row.left = LVIR_BOUNDS;
  ASSERT_NE(SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)), 0);
  ASSERT_LE(row.bottom, client.bottom);
  const COLORREF ground = pixels[size_t(row.top) * client.right + size_t(right - 1)];
  LONG inkLeft = right, inkRight = -1, inkTop = row.bottom, inkBottom = -1;
  for (LONG y = row.top; y < row.bottom; ++y)
    for (LONG x = left; x < right && x < client.right; ++x)
      if (pixels[size_t(y) * client.right + size_t(x)] != ground) {
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
  if (const char* dir = std::getenv("WENX_IMAGE_DIR"))
    WinplatSaveWindowImage(list, (std::string(dir) + "/walk-tray-list.png").c_str());
  ASSERT_GE(inkRight, inkLeft) << "no picture in the orientation cell";
  EXPECT_GT(inkTop, row.top) << "the picture is cut at the row's top";
  EXPECT_LT(inkBottom, row.bottom - 1) << "the picture is cut at the row's bottom";
  EXPECT_GT(inkLeft, left) << "the picture is cut at the cell's left";
  EXPECT_LT(inkRight, right - 1) << "the picture is cut at the cell's right";
  // The sheet's left edge is one unbroken line: the stripes of a cut picture are not.
  LONG edge = 0;
  for (LONG y = inkTop; y <= inkBottom; ++y) edge += pixels[size_t(y) * client.right + size_t(inkLeft)] != ground;
  EXPECT_GE(edge * 10, (inkBottom - inkTop + 1) * 8) << "no sheet outline at the picture's left";
}

}  // namespace

namespace {

// The options page's paper-size box shows the chosen tray's paper in words, whatever the tray
// holds: a fresh machine's trays hold paper of unknown size, which the box once left blank.
TEST_F(PictureWalkTest, TheTraysPaperBoxNamesTheTraysPaper) {
  constexpr WORD kOptionsPage = 1011, kPaperBox = 2168;
  const struct {
    DWORD paper;
    const char16_t* words;
  } kCases[] = {{0, u"Unknown"}, {9, u"A4"}, {1, u"Letter"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.paper);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetTray1Paper, c.paper), 1u);
    PageRecord* page = Open(kOptionsPage);
    ASSERT_NE(page, nullptr);
    const HWND box = WindowOf(page, kPaperBox);
    ASSERT_NE(box, nullptr);
    const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
    ASSERT_GE(chosen, 0) << "nothing chosen";
    WCHAR shown[64] = {};
    ASSERT_LT(SendMessageW(box, CB_GETLBTEXTLEN, WPARAM(chosen), 0), 64);
    SendMessageW(box, CB_GETLBTEXT, WPARAM(chosen), reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::u16string(shown), std::u16string(c.words));
  }
}

}  // namespace

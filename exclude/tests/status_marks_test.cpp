// Setting the page marks through WENXDrvSetStatus: the interface's watermark (16), header and
// footer (47) and the text stamp (55).
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "caps_test_support.h"
#include "core/devmode_layout.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "status_records.h"
#include "status_setters_marks.h"
#include "store/paths.h"
#include "store/user_lists.h"

extern "C" LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);

namespace {

// The machine's fonts: one TrueType family, one that is not TrueType, and a TrueType family that
// also has a vertical-writing ("@") face.
constexpr char kFontList[] = "Arial\t0\ttruetype\nPlain Dots\t0\t\nUpright\t128\ttruetype,vertical\n";

enum : DWORD {
  kWmKind = 117,
  kWmText = 929,
  kWmImage = 930,
  kWmAngle = 944,
  kWmFontName = 945,
  kWmColor = 947,
  kWmColorR = 948,
  kWmColorG = 949,
  kWmColorB = 950,
};

template <size_t N>
void Fill(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}
// A field that is filled to its last byte, with no NUL inside it.
template <size_t N>
void FillWhole(char (&field)[N]) {
  std::memset(field, 'A', N);
}

ApiWatermarkRecord TextMark(DWORD version = 1) {
  ApiWatermarkRecord r{};
  r.version = version;
  r.kind = 1;
  r.opaque = 1;
  r.fontStyle = 1;
  r.effect = 1;
  r.color = 2;
  r.density = 40;
  r.size = 48;
  r.angle = 30;
  Fill(r.text, "DRAFT");
  Fill(r.fontName, "Arial");
  return r;
}

ApiHeaderFooterRecord DateFooter() {
  ApiHeaderFooterRecord r{};
  r.version = 1;
  r.flags = 1;
  Fill(r.fontName, "Arial");
  r.fontPoint = 10;
  r.datePosition = 2;
  r.dateForm = 4;
  return r;
}

ApiTextStampRecord GuardText(DWORD mode) {
  ApiTextStampRecord r{};
  r.version = 1;
  r.mode = mode;
  r.color = 4;
  r.density = 3;
  r.maskPattern = 2;
  r.switchPattern = 1;
  Fill(r.text, "COPY");
  Fill(r.fontName, "Arial");
  r.fontPoint = 36;
  r.fontStyle = 1;
  r.angle = 45;
  r.position = 0;
  r.outline = 3;
  return r;
}

class StatusMarksTest : public CapsTest {
 protected:
  void OpenWithFonts(const std::vector<ModelEdit>& edits = {}) {
    machine_.WriteFile("fonts.list", kFontList);
    Open(edits);
  }
  LONG SetStatus(DWORD id, void* record) { return WENXDrvSetStatus(handle_, id, record, nullptr, 1); }
  LONG LastError() { return WENXDrvGetLastError(handle_); }
  std::string Text(DWORD id) {
    ContextSettingItem* item = CfgFindSettingItem(context_, id);
    const auto* field = reinterpret_cast<const char*>(CfgReadSettingValue(context_, item));
    return field != nullptr ? std::string(field, strnlen(field, CfgTypeWordSize(item->typeWord))) : "<none>";
  }
  void SetText(DWORD id, const char* text) { CfgSetSettingValue(context_, id, ULONG_PTR(text)); }
  // The settings block with the fields of the given text settings blanked out.
  std::vector<BYTE> SettingsWithout(std::initializer_list<DWORD> ids) {
    std::vector<BYTE> bytes = Settings();
    for (DWORD id : ids) {
      ContextSettingItem* item = CfgFindSettingItem(context_, id);
      const BYTE* at = CfgGetSettingAddress(context_, item);
      std::memset(bytes.data() + (at - context_->settingsBlock->bytes), 0, CfgTypeWordSize(item->typeWord));
    }
    return bytes;
  }
  // Runs `read` with stamp 256 loaded, and puts the current settings back afterwards.
  template <typename Read>
  void WithInterfaceStamp(Read read) {
    WithPrinter([&] {
      ASSERT_EQ(CfgPushDevmodeUndo(context_), 1u);
      EXPECT_EQ(StoLoadStamp(context_, 256), 1u);
      read();
      CfgPopDevmodeUndo(context_, 1);
    });
  }
};

// ---- Watermark ----

// A text watermark at a position other than the centre (0) or the repeat (64) cannot be turned.
TEST_F(StatusMarksTest, WatermarkPositionAndAngle) {
  struct Case {
    DWORD position;
    DWORD angle;
    LONG result;
  };
  const Case cases[] = {
      {0, 30, 0}, {64, 30, 0}, {1, 0, 0}, {32, 0, 0}, {1, 30, -1}, {32, 359, -1}, {3, 0, -1},  // 3: no position
  };
  OpenWithFonts();
  for (const Case& c : cases) {
    ApiWatermarkRecord r = TextMark();
    r.position = c.position;
    r.angle = c.angle;
    EXPECT_EQ(SetStatus(16, &r), c.result) << c.position << " " << c.angle;
    if (c.result != 0) {
      EXPECT_EQ(LastError(), 7) << c.position << " " << c.angle;
    }
  }
}

// The watermark goes into stamp slot 256; the current settings keep everything else and lose only
// the watermark's text and image.
TEST_F(StatusMarksTest, WatermarkLandsInInterfaceStampOnly) {
  OpenWithFonts();
  ApiWatermarkRecord first = TextMark();
  ASSERT_EQ(SetStatus(16, &first), 0);
  SetText(kWmText, "OLD TEXT");
  SetText(kWmImage, "C:\\old.bmp");
  const std::vector<BYTE> before = SettingsWithout({kWmText, kWmImage});

  ApiWatermarkRecord r = TextMark();
  Fill(r.text, "CONFIDENTIAL");
  r.color = 5;
  r.angle = 0;
  r.position = 32;
  ASSERT_EQ(SetStatus(16, &r), 0) << LastError();
  EXPECT_EQ(Text(kWmText), "");
  EXPECT_EQ(Text(kWmImage), "");
  EXPECT_EQ(SettingsWithout({kWmText, kWmImage}), before);

  WithInterfaceStamp([&] {
    EXPECT_EQ(Get(kWmKind), 1u);
    EXPECT_EQ(Text(kWmText), "CONFIDENTIAL");
    EXPECT_EQ(Text(kWmFontName), "Arial");
    EXPECT_EQ(Get(939), 32u);
    EXPECT_EQ(Get(kWmAngle), 0u);
    EXPECT_EQ(Get(kWmColor), 5u);
    EXPECT_EQ((std::vector<ULONG_PTR>{Get(kWmColorR), Get(kWmColorG), Get(kWmColorB)}),
              (std::vector<ULONG_PTR>{255, 0, 255}));
  });
}

// The set leaves the undo stack as it found it, also when the stamp cannot be written (then the
// set is refused rather than reported done).
TEST_F(StatusMarksTest, WatermarkKeepsUndoStackBalanced) {
  OpenWithFonts();
  for (bool stampWritable : {true, false}) {
    Set(12, 3);
    ASSERT_EQ(CfgPushDevmodeUndo(context_), 1u);
    Set(12, 7);
    const std::string ini = machine_.Host(StoGetSettingsIniPath(context_));
    if (!stampWritable) {
      std::filesystem::remove(ini);
      std::filesystem::create_directories(ini);
    }
    ApiWatermarkRecord r = TextMark();
    EXPECT_EQ(SetStatus(16, &r), stampWritable ? 0 : -1) << stampWritable;
    if (!stampWritable) {
      EXPECT_EQ(LastError(), 100);
    }
    EXPECT_EQ(Get(12), 7u) << stampWritable;
    ASSERT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
    EXPECT_EQ(Get(12), 3u) << "the test's own copy must still be on top, " << stampWritable;
  }
}

// Fonts: only a TrueType family that the screen reports, by its exact name, and never its
// vertical-writing face.
TEST_F(StatusMarksTest, WatermarkFontMustBeInstalledTrueType) {
  struct Case {
    const char* font;
    LONG result;
  };
  const Case cases[] = {{"Arial", 0}, {"Upright", 0}, {"Plain Dots", -1}, {"@Upright", -1},
                        {"arial", -1}, {"Nowhere", -1}, {"", -1}};
  OpenWithFonts();
  for (const Case& c : cases) {
    ApiWatermarkRecord r = TextMark();
    Fill(r.fontName, c.font);
    EXPECT_EQ(SetStatus(16, &r), c.result) << c.font;
    if (c.result != 0) {
      EXPECT_EQ(LastError(), 8) << c.font;
    }
  }
}

// From record version 3 a model with two-plane text stamps prints them in colour 0, and the caller
// sees that in its own record; without two-plane text the colour is checked and kept.
TEST_F(StatusMarksTest, WatermarkTwoPlaneTextTakesColorZero) {
  OpenWithFonts();
  std::vector<LONG> twoPlane = List(77);
  ASSERT_NE(std::find(twoPlane.begin(), twoPlane.end(), 1), twoPlane.end()) << "the test model offers two-plane text";
  struct Case {
    DWORD version;
    DWORD color;
    LONG result;
    DWORD colorAfter;
  };
  const Case cases[] = {
      {3, 3, 0, 0},     // two-plane: any colour becomes 0
      {3, 99, 0, 0},    // even one that is not a colour code
      {2, 3, 0, 3},     // before version 3 the colour is the caller's
      {2, 99, -1, 99},  // and must be one of the list
  };
  for (const Case& c : cases) {
    ApiWatermarkRecord r = TextMark(c.version);
    r.color = c.color;
    r.twoPlanePrint = 1;
    EXPECT_EQ(SetStatus(16, &r), c.result) << c.version << " " << c.color;
    EXPECT_EQ(r.color, c.colorAfter) << c.version << " " << c.color;
    if (c.result != 0) continue;
    WithInterfaceStamp([&] {
      EXPECT_EQ(Get(kWmColor), c.colorAfter);
      EXPECT_EQ(Get(kWmColorB), c.colorAfter == 3 ? 255u : 0u);
    });
  }
}

// A model whose two-plane text control is disabled (with one copy, as the settings start) offers
// two-plane images only: a version-3 text watermark keeps and checks its colour there.
TEST_F(StatusMarksTest, WatermarkColorKeptWithoutTwoPlaneText) {
  OpenWithFonts({{"  {WXD_ConvertDevmode NULL NULL NULL NULL ConvertOlder NULL NULL}\n",
                  "  {WXD_ConvertDevmode NULL NULL NULL NULL ConvertOlder NULL NULL}\n"
                  "  {WXD_IDC_STAMP_CHAR_CHOICE_2PLANEPRINT SingleCopy NULL NULL NULL NULL NULL NULL}\n"}});
  ASSERT_EQ(List(77), (std::vector<LONG>{2}));
  ApiWatermarkRecord kept = TextMark(3);
  kept.color = 3;
  ASSERT_EQ(SetStatus(16, &kept), 0) << LastError();
  EXPECT_EQ(kept.color, 3u);
  WithInterfaceStamp([&] { EXPECT_EQ(Get(kWmColor), 3u); });
  ApiWatermarkRecord bad = TextMark(3);
  bad.color = 99;
  EXPECT_EQ(SetStatus(16, &bad), -1);
  EXPECT_EQ(bad.color, 99u);
}

// Image and overlay kinds need a file of their kind; a path filling its whole field is refused with
// the same code and leaves the current settings alone.
TEST_F(StatusMarksTest, WatermarkImageFile) {
  OpenWithFonts();
  const std::string bitmap = machine_.Host(u"C:\\Marks\\logo.bmp");
  std::filesystem::create_directories(std::filesystem::path(bitmap).parent_path());
  {
    // The smallest bitmap with a 40-byte information header: 1x1, 24 bits.
    std::string bytes(58, '\0');
    const auto put = [&](size_t at, DWORD v, size_t n) { std::memcpy(&bytes[at], &v, n); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 58, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 1, 4);
    put(22, 1, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    machine_.WriteFile("C/Marks/logo.bmp", bytes);
  }
  struct Case {
    const char* what;
    DWORD kind;
    const char* path;  // null: the whole field without a NUL
    DWORD size;
    LONG result;
    LONG error;
  };
  const Case cases[] = {
      {"bitmap", 2, "C:\\Marks\\logo.bmp", 100, 0, 0},
      {"missing bitmap", 2, "C:\\Marks\\none.bmp", 100, -1, 10},
      {"relative path", 2, "Marks\\logo.bmp", 100, -1, 10},
      {"no path", 2, "", 100, -1, 10},
      {"image too small", 2, "C:\\Marks\\logo.bmp", 29, -1, 7},
      {"overlay that is no overlay", 3, "C:\\Marks\\logo.bmp", 0, -1, 10},
      {"unterminated path", 2, nullptr, 100, -1, 10},
  };
  for (const Case& c : cases) {
    SetText(kWmText, "KEEP");
    ApiWatermarkRecord r{};
    r.version = 1;
    r.kind = c.kind;
    r.size = c.size;
    if (c.path != nullptr)
      Fill(r.image, c.path);
    else
      FillWhole(r.image);
    EXPECT_EQ(SetStatus(16, &r), c.result) << c.what;
    if (c.result != 0) {
      EXPECT_EQ(LastError(), c.error) << c.what;
      EXPECT_EQ(Text(kWmText), "KEEP") << c.what;
    }
  }
  WithInterfaceStamp([&] {
    EXPECT_EQ(Get(kWmKind), 2u);
    EXPECT_EQ(Text(kWmImage), "C:\\Marks\\logo.bmp");
  });
}

// Texts that fill their whole field have no end inside it: refused with the field's code.
TEST_F(StatusMarksTest, WatermarkUnterminatedTexts) {
  OpenWithFonts();
  ApiWatermarkRecord text = TextMark();
  FillWhole(text.text);
  EXPECT_EQ(SetStatus(16, &text), -1);
  EXPECT_EQ(LastError(), 7);
  ApiWatermarkRecord font = TextMark();
  FillWhole(font.fontName);
  EXPECT_EQ(SetStatus(16, &font), -1);
  EXPECT_EQ(LastError(), 8);
  // The longest text that ends inside its field is taken whole.
  ApiWatermarkRecord longest = TextMark();
  std::memset(longest.text, 'W', sizeof(longest.text) - 1);
  longest.text[sizeof(longest.text) - 1] = 0;
  ASSERT_EQ(SetStatus(16, &longest), 0);
  WithInterfaceStamp([&] { EXPECT_EQ(Text(kWmText), std::string(32, 'W')); });
}

// ---- Header and footer ----

// Bits above the lowest three are cleared in the caller's record; the parts take their flags.
TEST_F(StatusMarksTest, HeaderFooterClearsUnknownFlagBits) {
  OpenWithFonts();
  Set(101, 1);
  ApiHeaderFooterRecord r = DateFooter();
  r.flags = 0xFFFFFFF9;  // date only among the three
  ASSERT_EQ(SetStatus(47, &r), 0) << LastError();
  EXPECT_EQ(r.flags, 1u);
  EXPECT_EQ((std::vector<ULONG_PTR>{Get(100), Get(101), Get(102)}), (std::vector<ULONG_PTR>{1, 0, 0}));
  EXPECT_EQ(Get(108), 2u);
  EXPECT_EQ(Get(109), 4u);
  EXPECT_EQ(Get(67), 1u) << "the margin function carries the header and footer";
  EXPECT_EQ(Text(115), "Arial");
  EXPECT_EQ(Get(116), 10u);
}

TEST_F(StatusMarksTest, HeaderFooterChecks) {
  struct Case {
    const char* what;
    void (*edit)(ApiHeaderFooterRecord&);
    LONG result;
    LONG error;
  };
  const Case cases[] = {
      {"page and text parts", [](ApiHeaderFooterRecord& r) {
         r.flags = 6;
         r.pagePosition = 4;
         r.pageForm = 2;
         r.textPosition = 5;
         r.textForm = 2;
         Fill(r.text, "Q3 report");
       }, 0, 0},
      {"date form not offered", [](ApiHeaderFooterRecord& r) { r.dateForm = 2; }, -1, 7},
      {"page position not offered", [](ApiHeaderFooterRecord& r) { r.flags = 2; r.pagePosition = 1; }, -1, 7},
      {"text form 2 without text", [](ApiHeaderFooterRecord& r) { r.flags = 4; r.textPosition = 3; r.textForm = 2; },
       -1, 7},
      {"text filling its field", [](ApiHeaderFooterRecord& r) {
         r.flags = 4;
         r.textPosition = 3;
         r.textForm = 2;
         FillWhole(r.text);
       }, -1, 7},
      {"text of another form is not read", [](ApiHeaderFooterRecord& r) {
         r.flags = 4;
         r.textPosition = 3;
         r.textForm = 0;
         FillWhole(r.text);
       }, 0, 0},
      {"font not installed", [](ApiHeaderFooterRecord& r) { Fill(r.fontName, "Plain Dots"); }, -1, 8},
      {"font filling its field", [](ApiHeaderFooterRecord& r) { FillWhole(r.fontName); }, -1, 8},
      {"font size out of range", [](ApiHeaderFooterRecord& r) { r.fontPoint = 73; }, -1, 7},
      {"no part needs no font", [](ApiHeaderFooterRecord& r) {
         r.flags = 0;
         FillWhole(r.fontName);
       }, 0, 0},
  };
  OpenWithFonts();
  for (const Case& c : cases) {
    ApiHeaderFooterRecord r = DateFooter();
    c.edit(r);
    EXPECT_EQ(SetStatus(47, &r), c.result) << c.what;
    if (c.result != 0) {
      EXPECT_EQ(LastError(), c.error) << c.what;
    }
  }
  ApiHeaderFooterRecord text = DateFooter();
  cases[0].edit(text);
  ASSERT_EQ(SetStatus(47, &text), 0);
  EXPECT_EQ(Text(114), "Q3 report");
  EXPECT_EQ((std::vector<ULONG_PTR>{Get(100), Get(101), Get(102), Get(112), Get(113)}),
            (std::vector<ULONG_PTR>{0, 1, 1, 5, 2}));
}

// While the rules restrict the margin function (here: with one copy), which carries the header and
// footer, the item is refused whatever it asks.
TEST_F(StatusMarksTest, HeaderFooterRefusedWhileMarginRestricted) {
  OpenWithFonts({{"  {WXD_ConvertDevmode NULL NULL NULL NULL ConvertOlder NULL NULL}\n",
                  "  {WXD_ConvertDevmode NULL NULL NULL NULL ConvertOlder NULL NULL}\n"
                  "  {WXD_IDC_FINISH_CHOICE_MARGIN NULL SingleCopy NULL NULL NULL NULL NULL}\n"}});
  for (DWORD copies : {1, 2}) {
    Set(12, copies);
    for (DWORD flags : {0, 1}) {
      ApiHeaderFooterRecord r = DateFooter();
      r.flags = flags;
      EXPECT_EQ(SetStatus(47, &r), copies == 1 ? -1 : 0) << copies << " " << flags;
    }
  }
}

// No part switches all three off and leaves the margin function and the font as they were.
TEST_F(StatusMarksTest, HeaderFooterOff) {
  OpenWithFonts();
  ApiHeaderFooterRecord on = DateFooter();
  on.flags = 3;
  on.pagePosition = 6;
  ASSERT_EQ(SetStatus(47, &on), 0) << LastError();
  Set(67, 0);
  ApiHeaderFooterRecord off = DateFooter();
  off.flags = 0;
  Fill(off.fontName, "Upright");
  ASSERT_EQ(SetStatus(47, &off), 0);
  EXPECT_EQ((std::vector<ULONG_PTR>{Get(100), Get(101), Get(102), Get(67)}), (std::vector<ULONG_PTR>{0, 0, 0, 0}));
  EXPECT_EQ(Text(115), "Arial");
}

// The verifier compares what the parts present name, and their flags.
TEST_F(StatusMarksTest, HeaderFooterVerifier) {
  struct Case {
    const char* what;
    void (*edit)(ApiHeaderFooterRecord&);
    LONG result;
  };
  const Case cases[] = {
      {"as set", [](ApiHeaderFooterRecord&) {}, 1},
      {"other date position", [](ApiHeaderFooterRecord& r) { r.datePosition = 1; }, -1},
      {"other text", [](ApiHeaderFooterRecord& r) { Fill(r.text, "Q4 report"); }, -1},
      {"other font", [](ApiHeaderFooterRecord& r) { Fill(r.fontName, "Upright"); }, -1},
      {"other size", [](ApiHeaderFooterRecord& r) { r.fontPoint = 12; }, -1},
      {"date part missing", [](ApiHeaderFooterRecord& r) { r.flags = 4; }, -1},
      {"page part that is off", [](ApiHeaderFooterRecord& r) { r.flags = 7; }, -1},
      {"unterminated text", [](ApiHeaderFooterRecord& r) { FillWhole(r.text); }, -1},
  };
  OpenWithFonts();
  ApiHeaderFooterRecord set = DateFooter();
  set.flags = 5;
  set.textPosition = 3;
  set.textForm = 2;
  Fill(set.text, "Q3 report");
  ASSERT_EQ(SetStatus(47, &set), 0) << LastError();
  for (const Case& c : cases) {
    ApiHeaderFooterRecord r = set;
    c.edit(r);
    EXPECT_EQ(ApiVerifyHeaderFooter(context_, 47, &r, nullptr, 1), c.result) << c.what;
  }
}

// ---- Text stamp ----

// Mode 0 only switches the function off; mode 1 switches it on with copy guard and no text.
TEST_F(StatusMarksTest, TextStampOffAndCopyGuard) {
  OpenWithFonts();
  Set(79, 1);
  Set(515, 0);
  SetText(524, "KEEP");
  ApiTextStampRecord off = GuardText(0);
  ASSERT_EQ(SetStatus(55, &off), 0);
  EXPECT_EQ(Get(79), 0u);
  EXPECT_EQ(Get(515), 0u);
  EXPECT_EQ(Text(524), "KEEP");

  ApiTextStampRecord guard = GuardText(1);
  FillWhole(guard.text);  // not read in this mode
  ASSERT_EQ(SetStatus(55, &guard), 0);
  EXPECT_EQ(Get(79), 1u);
  EXPECT_EQ(Get(515), 1u);
  EXPECT_EQ(Text(524), "");
}

// Masked text (2) and copy guard with text (3); 64 repeats the text, with its own range checks.
TEST_F(StatusMarksTest, TextStampModes) {
  struct Case {
    const char* what;
    DWORD mode;
    void (*edit)(ApiTextStampRecord&);
    LONG result;
    LONG error;
  };
  const Case cases[] = {
      {"masked", 2, [](ApiTextStampRecord&) {}, 0, 0},
      {"guard with text", 3, [](ApiTextStampRecord&) {}, 0, 0},
      {"repeat", 2, [](ApiTextStampRecord& r) { r.position = 64; r.linePitch = 20; r.reverse = 1; }, 0, 0},
      {"repeat pitch out of range", 2, [](ApiTextStampRecord& r) { r.position = 64; r.linePitch = 51; }, -1, 7},
      {"repeat reverse not 0 or 1", 3, [](ApiTextStampRecord& r) { r.position = 64; r.linePitch = 20; r.reverse = 2; },
       -1, 7},
      {"position not offered", 3, [](ApiTextStampRecord& r) { r.position = 4; }, -1, 7},
      {"angle out of range at the centre", 3, [](ApiTextStampRecord& r) { r.angle = 91; }, -1, 7},
      {"angle not read at a corner", 3, [](ApiTextStampRecord& r) { r.position = 1; r.angle = 91; }, 0, 0},
      {"colour not offered", 2, [](ApiTextStampRecord& r) { r.color = 6; }, -1, 7},
      {"colour not read in mode 3", 3, [](ApiTextStampRecord& r) { r.color = 6; }, 0, 0},
      {"mask not offered", 2, [](ApiTextStampRecord& r) { r.maskPattern = 3; }, -1, 7},
      {"font size out of range", 3, [](ApiTextStampRecord& r) { r.fontPoint = 145; }, -1, 7},
      {"outline 1", 3, [](ApiTextStampRecord& r) { r.outline = 1; }, -1, 7},
      {"font not installed", 3, [](ApiTextStampRecord& r) { Fill(r.fontName, "Nowhere"); }, -1, 8},
      {"text filling its field", 3, [](ApiTextStampRecord& r) { FillWhole(r.text); }, -1, 7},
      {"font filling its field", 2, [](ApiTextStampRecord& r) { FillWhole(r.fontName); }, -1, 8},
      {"empty text", 3, [](ApiTextStampRecord& r) { Fill(r.text, ""); }, -1, 7},
      {"mode 4", 4, [](ApiTextStampRecord&) {}, -1, 7},
  };
  OpenWithFonts();
  for (const Case& c : cases) {
    Set(79, 0);
    ApiTextStampRecord r = GuardText(c.mode);
    c.edit(r);
    EXPECT_EQ(SetStatus(55, &r), c.result) << c.what;
    if (c.result != 0) {
      EXPECT_EQ(LastError(), c.error) << c.what;
      EXPECT_EQ(Get(79), 0u) << c.what << ": a refused set is rolled back";
    }
  }
}

// What a masked text with the repeat and a white background leaves in the settings.
TEST_F(StatusMarksTest, TextStampStores) {
  OpenWithFonts();
  ApiTextStampRecord r = GuardText(2);
  Fill(r.text, std::string(64, 'T').c_str());
  r.position = 64;
  r.linePitch = 20;
  r.reverse = 1;
  r.outline = 255;
  ASSERT_EQ(SetStatus(55, &r), 0) << LastError();
  EXPECT_EQ(Text(524), std::string(64, 'T'));
  EXPECT_EQ(Text(525), "Arial");
  struct Expect {
    DWORD setting;
    ULONG_PTR value;
  };
  const Expect expected[] = {{79, 1},  {515, 0},  {512, 4},  {513, 3},   {516, 1},  {522, 2},  {514, 1},
                             {518, 1}, {517, 0},  {519, 1},  {520, 1},   {529, 20}, {528, 45}, {527, 36},
                             {526, 1}};
  for (const Expect& e : expected) EXPECT_EQ(Get(e.setting), e.value) << e.setting;

  ApiTextStampRecord corner = GuardText(3);
  corner.position = 1;
  corner.angle = 30;
  ASSERT_EQ(SetStatus(55, &corner), 0) << LastError();
  const Expect cornerExpected[] = {{515, 1}, {519, 0}, {523, 1}, {528, 0}, {517, 1}, {518, 0}};
  for (const Expect& e : cornerExpected) EXPECT_EQ(Get(e.setting), e.value) << e.setting;
}

}  // namespace

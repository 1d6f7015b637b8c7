// Value texts, illustrations and value pictures on a fixture page, with a language library of the
// test's own: value strings of the orientation and media items, and icons whose opaque bands show
// which were drawn.
#include <string>

#include "core/settings_store.h"
#include "kinds_test_support.h"
#include "picture_fixtures.h"
#include "sheets/kinds_text.h"
#include "winplat/gdi_host.h"

namespace {


constexpr WORD kPresetPage = 1001;
constexpr WORD kPortrait = 2026, kLandscape = 2027;  // the orientation item's value codes
constexpr WORD kMediaControl = 20561, kOutputControl = 2011, kIllustration = 20594;
constexpr COLORREF kPortraitRed = RGB(200, 0, 0), kLandscapeBlue = RGB(0, 0, 200);
constexpr int kPortraitBand = 0, kLandscapeBand = 16;  // first rows of the icons' bands

// The landscape value is disabled while the direction switch is on.
constexpr char kTextRules[] = R"(
*Judge 71=KindsTextLandscapeOff: WXD_IDC_OTHERS_CHOICE_DIRECTION == 1
*Item 71=KindsTextOrientationValues: { {IDC_PRESET_RADIO_LANDSCAPE KindsTextLandscapeOff NULL NULL} }
*Exclusive: { {WXD_RADIOLIST_1 NULL NULL KindsTextOrientationValues NULL NULL NULL NULL} }
)";

WORD MediaIndexCode() { return WORD(CfgFindValueNameByName("IDS_MEDIATYPE_INDEX")->valueId); }

class KindsTextTest : public KindsTest {
 protected:
  const char* ModelRules() const override { return kTextRules; }
  std::vector<UiresResource> LanguageResources() const override {
    // The last media value reads two numbers and a conversion no caller can fill; the output
    // item's values have no strings at all.
    std::vector<UiresResource> resources =
        UiresStringTable({{kPortrait, u"A %d"}, {kLandscape, u"B %d"}, {MediaIndexCode(), u"%n %d %d"}});
    for (UiresResource& r : picture_fixtures::BandIcon(kPortrait, kPortraitRed, kPortraitBand, 1))
      resources.push_back(std::move(r));
    for (UiresResource& r : picture_fixtures::BandIcon(kLandscape, kLandscapeBlue, kLandscapeBand, 2))
      resources.push_back(std::move(r));
    return resources;
  }
  void SetUp() override {
    KindsTest::SetUp();
    if (HasFatalFailure()) return;
    const NameEntry* name = CfgFindControlNameByName("WXD_IDC_OTHERS_CHOICE_DIRECTION");
    ASSERT_NE(name, nullptr);
    switch_ = name->settingId;
  }
  void LandscapeOff(bool off) { ASSERT_EQ(CfgSetOptionValue(context_, switch_, off ? 1 : 0), 1u); }

  // The preset page with the orientation's first button as a value text, its second as a value
  // picture, the media and output lists as value texts and an illustration.
  HWND OpenTexts() {
    Control(kPresetPage, kPortrait)->kind = 1;
    Control(kPresetPage, kLandscape)->kind = 3;
    Control(kPresetPage, kMediaControl)->kind = 5;
    Control(kPresetPage, kOutputControl)->kind = 1;
    winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 200, 200, u"");
    t.Item(0x82, u"", u"before", kPortrait, SS_LEFT, 5, 5, 150, 10);
    t.Item(0x82, u"", u"", kLandscape, SS_LEFT, 5, 20, 40, 40);
    t.Item(0x82, u"", u"before", kMediaControl, SS_LEFT, 5, 65, 150, 10);
    t.Item(0x82, u"", u"keep", kOutputControl, SS_LEFT, 5, 80, 150, 10);
    t.Item(0x82, u"", u"", kIllustration, SS_NOTIFY, 5, 95, 40, 40);
    return OpenFixturePage(kPresetPage, t);
  }
  std::u16string Text(WORD id) {
    WCHAR text[256] = {};
    GetWindowTextW(GetDlgItem(page_, id), text, 256);
    return text;
  }

  DWORD switch_ = 0;
};

std::u16string Number(DWORD value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Every value-text kind shows the last offered value's string, filled with the current value; a
// value the rules disable is passed over.
TEST_F(KindsTextTest, ValueTextShowsTheLastOfferedStringWithTheCurrentValue) {
  ASSERT_NE(OpenTexts(), nullptr);
  ControlRecord* text = Control(kPresetPage, kPortrait);
  EXPECT_EQ(Text(kPortrait), u"B 2026");  // shown by the page's refresh
  for (WORD kind : {1, 4, 5, 6, 44, 45, 46, 64, 65, 83, 101, 102}) {
    SCOPED_TRACE(kind);
    text->kind = kind;
    SetWindowTextW(text->window, u"");
    EXPECT_EQ(ShtShowControlValue(context_, Page(kPresetPage), text), 1u);
    EXPECT_EQ(Text(kPortrait), u"B 2026");
  }
  text->kind = 1;
  LandscapeOff(true);
  EXPECT_EQ(ShtShowControlValue(context_, Page(kPresetPage), text), 1u);
  EXPECT_EQ(Text(kPortrait), u"A 2026");
}

// A library string is filled only where the one number given fits: a conversion without an
// argument, or of another kind, stays as it stands. Values without strings never empty a text.
TEST_F(KindsTextTest, LibraryStringsFillOnlyTheirFirstNumberAndMissingOnesLeaveTheText) {
  ASSERT_NE(OpenTexts(), nullptr);
  const DWORD media = DWORD(ShtGetControlSettingValue(context_, Control(kPresetPage, kMediaControl)));
  ASSERT_NE(media, 0u);
  EXPECT_EQ(Text(kMediaControl), u"%n " + Number(media) + u" %d");
  EXPECT_EQ(ShtShowControlValue(context_, Page(kPresetPage), Control(kPresetPage, kOutputControl)), 0u);
  EXPECT_EQ(Text(kOutputControl), u"keep");
  // A control without a setting (a closing button) is left alone.
  ControlRecord closing = *Control(kPresetPage, kOutputControl);
  closing.setting = nullptr;
  closing.nameNumber = 0;
  EXPECT_EQ(ShtShowValueText(context_, Page(kPresetPage), &closing), 0u);
}

// A value picture of a PickOne item draws only its current value's icon at the origin, unless it
// has a partner: then every offered value's icon.
TEST_F(KindsTextTest, ValuePictureDrawsTheCurrentIconOrEveryOfferedOneWithAPartner) {
  ASSERT_NE(OpenTexts(), nullptr);
  ControlRecord* picture = Control(kPresetPage, kLandscape);
  HWND window = picture->window;
  const COLORREF background = WinplatGetWindowPixel(window, 0, kLandscapeBand);
  ASSERT_NE(background, kLandscapeBlue);
  struct Case {
    const char* what;
    SHORT partner;
    bool landscapeOff;
    bool red, blue;
  } cases[] = {
      {"no partner: the current value only", 0, false, true, false},
      {"partner: every offered value", 1, false, true, true},
      {"partner, landscape disabled", 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);  // the static paints its background over earlier icons
    ASSERT_EQ(WinplatGetWindowPixel(window, 0, kPortraitBand), background);
    picture->partner = c.partner;
    LandscapeOff(c.landscapeOff);
    EXPECT_EQ(ShtShowControlValue(context_, Page(kPresetPage), picture), 1u);
    EXPECT_EQ(WinplatGetWindowPixel(window, 0, kPortraitBand) == kPortraitRed, c.red);
    EXPECT_EQ(WinplatGetWindowPixel(window, 31, kPortraitBand + 7) == kPortraitRed, c.red);
    EXPECT_EQ(WinplatGetWindowPixel(window, 0, kLandscapeBand) == kLandscapeBlue, c.blue);
    EXPECT_EQ(WinplatGetWindowPixel(window, 0, kPortraitBand + 8), background);  // between the bands
  }
}

// An illustration is invalidated without erasing, for its paint to draw the pictures.
TEST_F(KindsTextTest, IllustrationIsInvalidatedWithoutErase) {
  ASSERT_NE(OpenTexts(), nullptr);
  PumpMessages();
  HWND window = GetDlgItem(page_, kIllustration);
  ValidateRect(window, nullptr);
  RECT update{};
  ASSERT_FALSE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(ShtShowControlValue(context_, Page(kPresetPage), Control(kPresetPage, kIllustration)), 1u);
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  EXPECT_FALSE(paint.fErase);
  EndPaint(window, &paint);
}

}  // namespace

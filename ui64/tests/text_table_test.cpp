// The escape-122 text table as GDI sees it: the installed printer interface's STARTDOC event on a
// printer DC whose escape handler records what arrives.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/escape_text_record.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/gdi_host.h"

namespace {

using DocumentEventFn = int(WINAPI*)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);

struct Recorded {
  int escape = 0;
  std::vector<BYTE> input;
  int calls = 0;
};

int RecordEscape(void* context, int escape, int inputBytes, const void* input, int, void*) {
  auto* recorded = static_cast<Recorded*>(context);
  recorded->escape = escape;
  recorded->input.assign(static_cast<const BYTE*>(input), static_cast<const BYTE*>(input) + inputBytes);
  ++recorded->calls;
  return 1;
}

bool g_helpCodeRan = false;
BOOL WINAPI HelpLibraryMain(HINSTANCE, DWORD, LPVOID) {
  g_helpCodeRan = true;
  return TRUE;
}

class UiTextTableTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    module_ = LoadLibraryW((std::u16string(kUiDriverDir) + u"TV52D430.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    documentEvent_ = reinterpret_cast<DocumentEventFn>(GetProcAddress(module_, "DrvDocumentEvent"));
    ASSERT_NE(documentEvent_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    WinplatUnregisterFakeModule(u"codehelp.dll");
    UiMachineTest::TearDown();
  }

  // STARTDOC on a fresh printer DC; what its escape handler received.
  Recorded StartDocument() {
    Recorded recorded;
    WinplatPrinterDcDesc desc{};
    desc.escape = RecordEscape;
    desc.context = &recorded;
    desc.dpi = 600;
    desc.pageWidth = 4961;
    desc.pageHeight = 7016;
    HDC dc = WinplatCreatePrinterDC(&desc);
    EXPECT_NE(dc, nullptr);
    EXPECT_EQ(documentEvent_(printer_, dc, DOCUMENTEVENT_STARTDOC, 0, nullptr, 0, nullptr), DOCUMENTEVENT_SUCCESS);
    DeleteDC(dc);
    return recorded;
  }
  static std::vector<EscapeTextRecord> Records(const Recorded& r) {
    std::vector<EscapeTextRecord> records(r.input.size() / sizeof(EscapeTextRecord));
    std::memcpy(records.data(), r.input.data(), records.size() * sizeof(EscapeTextRecord));
    return records;
  }
  // The table's shape: three rows with their keys and ids, then an all-zero end record.
  static void ExpectTable(const Recorded& r, const std::vector<std::u16string>& texts) {
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.escape, 122);
    ASSERT_EQ(r.input.size(), 2104u);
    const auto records = Records(r);
    const WORD keys[3] = {731, 733, 735}, ids[3] = {15000, 15001, 15002};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(records[i].key, keys[i]);
      EXPECT_EQ(records[i].stringId, ids[i]);
      EXPECT_EQ(std::u16string(records[i].text), texts[i]);
    }
    const BYTE* end = r.input.data() + 3 * sizeof(EscapeTextRecord);
    EXPECT_TRUE(std::all_of(end, end + sizeof(EscapeTextRecord), [](BYTE b) { return b == 0; }));
  }
  void WriteHelpLibrary(const std::u16string& path, const std::map<WORD, std::u16string>& texts) {
    ASSERT_EQ(UiresWriteResourceImage(path.c_str(), UiresStringTable(texts)), 1) << GetLastError();
  }

  HMODULE module_ = nullptr;
  DocumentEventFn documentEvent_ = nullptr;
};

TEST_F(UiTextTableTest, WithoutAHelpFileTheTableGoesOutWithEmptyTexts) {
  ExpectTable(StartDocument(), {u"", u"", u""});
}

TEST_F(UiTextTableTest, TextsComeFromTheHelpTextLibraryCutTo259Characters) {
  const std::u16string longText(300, u'x');
  WriteHelpLibrary(std::u16string(kUiDriverDir) + u"DeskHelp.dll", {{15000, longText}, {15002, u"Seite -1-"}});
  SetPrinterText(u"HelpFileName", u"DeskHelp.chm");
  // 15001 is missing from the library: its text stays empty.
  ExpectTable(StartDocument(), {longText.substr(0, 259), u"", u"Seite -1-"});
  // The library was freed after the escape: the interface holds no reference to it.
  EXPECT_EQ(GetModuleHandleW(u"DeskHelp.dll"), nullptr);
}

// The name is printer data: only a bare file name beside the driver is taken. Each refused name
// behaves as a missing library, and the table still goes out.
TEST_F(UiTextTableTest, ANameThatLeavesTheDriverFolderLoadsNothing) {
  WriteHelpLibrary(u"C:\\Windows\\System32\\spool\\drivers\\x64\\x.dll", {{15000, u"outside"}});
  WriteHelpLibrary(u"C:\\x.dll", {{15000, u"outside"}});
  for (const char16_t* name : {u"..\\x.chm", u"C:\\x.chm", u"C:x.chm", u"../x.chm", u"..", u"."}) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    SetPrinterText(u"HelpFileName", name);
    ExpectTable(StartDocument(), {u"", u"", u""});
  }
  // A name whose path would not fit in MAX_PATH gives no library either.
  SetPrinterText(u"HelpFileName", std::u16string(250, u'h') + u".chm");
  ExpectTable(StartDocument(), {u"", u"", u""});
}

TEST_F(UiTextTableTest, TheHelpLibraryIsLoadedAsDataAndNoneOfItsCodeRuns) {
  WinplatFakeExport exports[] = {{"DllMain", reinterpret_cast<FARPROC>(HelpLibraryMain)}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"codehelp.dll", exports, 1));
  SetPrinterText(u"HelpFileName", u"codehelp.chm");
  g_helpCodeRan = false;
  ExpectTable(StartDocument(), {u"", u"", u""});
  EXPECT_FALSE(g_helpCodeRan);
}

}  // namespace

// Escapes, the job's settings at the document's start and the device reset, on devices of the test
// machine printing into an in-process output library; streams read back with the stream reader.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/devmode_layout.h"
#include "escape_texts.h"
#include "escapes.h"
#include "gr_test_support.h"
#include "job_settings.h"
#include "pdev_settings.h"
#include "print_job.h"
#include "store/device_query.h"
#include "stream_writer.h"
#include "wenxstream.h"
#include "winplat/host.h"
// The forked holder of the settings mutex is shared with the settings library's own tests.
#include "../../common/tests/process_test_support.h"
#include "db/setting_ids.h"

namespace {

// The exported functions below get no context argument, so this pointer is how they reach the
// running fixture's byte buffer. OutWrite follows it without a null check, so the output library
// may be written to only between SetUp, which sets it, and TearDown, which clears it.
std::vector<uint8_t>* g_bytes = nullptr;
// An arbitrary non-null value that is compared but not dereferenced. It lets OutWrite tell that
// the driver hands back the handle it got from OutStartDoc.
const HANDLE kOutputHandle = reinterpret_cast<HANDLE>(0x7171);

HANDLE WINAPI OutStartDoc(HANDLE, DWORD) { return kOutputHandle; }
// Appends the driver's output to the fixture's buffer and reports the full length as written, so
// the driver sees no partial writes. A call with another handle fails and leaves both the buffer
// and the written count alone.
BOOL WINAPI OutWrite(HANDLE h, PVOID bytes, DWORD length, DWORD* written) {
  if (h != kOutputHandle) return FALSE;
  g_bytes->insert(g_bytes->end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + length);
  *written = length;
  return TRUE;
}
const WinplatFakeExport kOutputExports[] = {
    {"DrvSplStartDocEx", reinterpret_cast<FARPROC>(OutStartDoc)},
    {"DrvSplWritePrinter", reinterpret_cast<FARPROC>(OutWrite)},
};

// Fixture with two device slots and a separate scratch context. The slots serve the old and new
// device of a reset, or two devices running at once; the scratch context is a workbench for
// building and reading DEVMODE blocks without touching either device's settings.
class GrJobTest : public GrMachineTest {
 protected:
  void SetUp() override {
    GrMachineTest::SetUp();
    g_bytes = &bytes_;
    ASSERT_TRUE(WinplatRegisterFakeModule(u"TV52C424.DLL", kOutputExports, DWORD(std::size(kOutputExports))));
    scratch_ = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
    ASSERT_NE(scratch_, nullptr);
  }
  void TearDown() override {
    // Devices go first, while the fake output library is still registered and the byte buffer
    // still reachable. A test stopped by an ASSERT can leave a device enabled, and other slots
    // were not enabled or were already disabled by the test, so Disable has to accept those states
    // too.
    for (GrDevice& d : devices_) d.Disable();
    if (scratch_ != nullptr) CfgDestroyContext(scratch_, kReleaseDestroy);
    WinplatUnregisterFakeModule(u"TV52C424.DLL");
    g_bytes = nullptr;
    GrMachineTest::TearDown();
  }

  // This driver's full DEVMODE with the given settings.
  std::vector<BYTE> Devmode(const std::vector<std::pair<DWORD, LONG>>& values) {
    // The settings are written into the scratch block, copied out, and the block is put back
    // afterwards. Two calls therefore start from the same defaults: a sort value of 1 given to the
    // first does not show up in the second. The DWORD cast keeps a negative LONG from being
    // sign-extended into the wider ULONG_PTR.
    std::vector<BYTE> saved(scratch_->settingsBlock->bytes, scratch_->settingsBlock->bytes + kDevmodeSize);
    for (const auto& [id, value] : values) CfgSetSettingValue(scratch_, id, ULONG_PTR(DWORD(value)));
    std::vector<BYTE> out(scratch_->settingsBlock->bytes, scratch_->settingsBlock->bytes + kDevmodeSize);
    std::memcpy(scratch_->settingsBlock->bytes, saved.data(), kDevmodeSize);
    return out;
  }
  // A setting as a DEVMODE copy holds it.
  ULONG_PTR ValueIn(const DEVMODEW* devmode, DWORD id) {
    // The getter works on a context, not on a bare DEVMODE, so the block is laid over the scratch
    // context for one read and then undone. The argument must have kDevmodeSize readable bytes,
    // which a shortened DEVMODE does not. Use it for numeric settings; text settings come back as
    // an address.
    std::vector<BYTE> saved(scratch_->settingsBlock->bytes, scratch_->settingsBlock->bytes + kDevmodeSize);
    std::memcpy(scratch_->settingsBlock->bytes, devmode, kDevmodeSize);
    const ULONG_PTR value = CfgGetSettingValue(scratch_, id);
    std::memcpy(scratch_->settingsBlock->bytes, saved.data(), kDevmodeSize);
    return value;
  }

  Pdev* Enable(size_t n, std::vector<BYTE>* devmode = nullptr) {
    if (!devices_[n].Enable(printer_, devmode != nullptr ? reinterpret_cast<DEVMODEW*>(devmode->data()) : nullptr))
      return nullptr;
    // The Drv entry points find their device through the surface's dhpdev, so slot n's surface is
    // unusable until this runs. Enabling the slot again points the same surface at the new device.
    surfaces_[n].dhpdev = reinterpret_cast<DHPDEV>(devices_[n].pdev);
    return devices_[n].pdev;
  }
  SURFOBJ* Surface(size_t n) { return &surfaces_[n]; }

  ULONG Escape(ULONG escape, const void* in, ULONG inSize, void* out = nullptr, ULONG outSize = 0, size_t n = 0) {
    return DrvEscape(Surface(n), escape, inSize, const_cast<void*>(in), outSize, out);
  }
  // The marker text keeps a null setting apart from an empty one in a failed comparison, and
  // avoids building a std::string from a null pointer.
  std::string Text(Pdev* pdev, DWORD id) {
    const auto* text = reinterpret_cast<const char*>(CfgGetSettingValue(pdev->context, id));
    return text != nullptr ? std::string(text) : std::string("<none>");
  }

  // Parses everything written since the buffer was last empty, not just the latest document. A
  // test that prints once per case must clear bytes_ at the start of each case, as the reset test
  // does.
  WsStream Read() const {
    WsStream stream;
    WsParseStream(bytes_, &stream);
    return stream;
  }

  std::vector<uint8_t> bytes_;
  GrDevice devices_[2];
  SURFOBJ surfaces_[2]{};
  DriverContext* scratch_ = nullptr;
};

// --- Escapes ---------------------------------------------------------------------------------------

TEST_F(GrJobTest, EscapeAnswersAndTheirBufferChecks) {
  // The device has to exist before the case table is built, because the expected answers for
  // escapes 119, 120 and 126 are read from its settings.
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  const ULONG kMinus1 = ULONG(-1);
  struct Case {
    const char* what;
    ULONG escape;
    std::vector<BYTE> in;
    ULONG outSize;
    ULONG answer;
    std::vector<BYTE> out;  // the output's first bytes afterwards (out is filled with 0xEE first)
  };
  // Both helpers lay a value out low byte first, as the escapes read it: word(17) is {17, 0} and
  // dword(1000) is {0xE8, 0x03, 0, 0}.
  auto word = [](WORD v) { return std::vector<BYTE>{BYTE(v), BYTE(v >> 8)}; };
  auto dword = [](DWORD v) { return std::vector<BYTE>{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; };
  // The copy count is held to 1 through 999, and -5 ends at the upper limit just as 1000 does. A
  // trailing 0xEE in an expected output shows where writing must stop: the language name cut to 2
  // bytes leaves 'W', 'E' and an untouched third byte, so no terminator is squeezed in. The
  // printable area needs four floats, 16 bytes, so 15 are refused.
  const Case cases[] = {
      {"query copy count", 8, word(17), 0, 999, {}},
      {"query 42", 8, word(42), 0, 1, {}},
      {"query pass-through outside raw mode", 8, word(19), 0, 0, {}},
      {"query unknown", 8, word(7), 0, 0, {}},
      {"query without input", 8, {}, 0, 0, {}},
      {"query with one byte", 8, {17}, 0, 0, {}},
      {"copy count 0 becomes 1", 17, dword(0), 4, 1, dword(1)},
      {"copy count 1000 becomes 999", 17, dword(1000), 4, 1, dword(999)},
      {"copy count -5 becomes 999", 17, dword(DWORD(-5)), 4, 1, dword(999)},
      {"copy count into a short output", 17, dword(3), 3, 1, {0xEE, 0xEE, 0xEE}},
      {"copy count without input", 17, {}, 4, kMinus1, {0xEE}},
      {"copy count with 3 bytes", 17, {3, 0, 0}, 4, kMinus1, {0xEE}},
      {"pass-through outside raw mode", 19, {1, 0, 'x'}, 0, 0, {}},
      {"language name", 20, {}, 8, 1, {'W', 'E', 'N', 'X', 0, 0xEE}},
      {"language name cut", 20, {}, 2, 1, {'W', 'E', 0xEE}},
      {"language name without output", 20, {}, 0, 0, {}},
      {"printable area short", 42, {}, 15, 0, {0xEE}},
      {"version", 140, {}, 64, 1, {'V', 'E', 'L', 'D', 'R', 'U', 'N'}},
      {"version without output", 140, {}, 0, 0, {}},
      {"output library", 141, {}, 64, 1, {'T', 'V', '5', '2', 'C', '4', '2', '4', '.', 'D', 'L', 'L', 0}},
      {"output library cut", 141, {}, 4, 1, {'T', 'V', '5', '2', 0xEE}},
      {"default source", 119, {}, 2, 1, word(WORD(CfgGetSettingValue(pdev->context, 13)))},
      {"default source short output", 119, {}, 1, 1, {0xEE}},
      {"print method", 120, {}, 2, 1, word(WORD(CfgGetSettingValue(pdev->context, 209)))},
      {"api use flag", 126, {}, 2, 1, word(WORD(CfgGetSettingValue(pdev->context, 243)))},
      {"unknown escape", 110, {}, 0, 0, {}},
      {"unknown escape above", 127, {}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh buffer for each case, so bytes left by an earlier answer cannot pass for output of
    // this one. An outSize of 0 also sends a null pointer, and only as many bytes as the case
    // lists are compared.
    std::vector<BYTE> out(64, 0xEE);
    const ULONG answer = Escape(c.escape, c.in.empty() ? nullptr : c.in.data(), ULONG(c.in.size()),
                                c.outSize != 0 ? out.data() : nullptr, c.outSize);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.out.size()), c.out);
  }
  // The copy count is the device's and the setting's.
  const DWORD copies = 7;
  ASSERT_EQ(Escape(17, &copies, 4), 1u);
  EXPECT_EQ(pdev->copies, 7);
  EXPECT_EQ(CfgGetSettingValue(pdev->context, 12), 7u);
  // An invalid device answers 0 with the error.
  SURFOBJ stale{};
  // Clearing the last error first ties the code checked below to this call. The surface is zeroed,
  // so its device handle is null.
  SetLastError(0);
  EXPECT_EQ(DrvEscape(&stale, 8, 2, const_cast<DWORD*>(&copies), 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(GrJobTest, JobStringEscapesReadOnlyTheirInputAndCutToTheField) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  struct Case {
    ULONG escape;
    DWORD setting;
    std::string input;
    ULONG inSize;  // 0: the text and its terminator
    std::string stored;
  };
  // Long input is shortened to the setting's field, not refused: twelve characters of user code
  // keep eight, and forty of document name keep sixteen, with the escape still answering 1.
  const Case cases[] = {
      {111, kSetUserCode, "ABCDEFGHIJKL", 0, "ABCDEFGH"},
      {112, kSetOwnerName, "owner", 0, "owner"},
      {113, kSetJOBPassword, "1234", 0, "1234"},
      {114, kSetUserID, "id", 0, "id"},
      {115, kSetDocumentName, std::string(40, 'd'), 0, std::string(16, 'd')},
      {116, kSetTelNo, "0123", 0, "0123"},
      {118, kSetStoredPassword, "pw", 0, "pw"},
      {123, kSetAuthenticationUserName, "alice", 0, "alice"},
      {124, kSetAuthenticationNetworkKey, "key", 0, "key"},
      {125, kSetAuthenticationPassword, "secret", 0, "secret"},
      // Unterminated input: only the bytes given are read (the sanitizer build checks the rest).
      {111, kSetUserCode, "XYZ", 2, "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escape);
    // The extra byte makes the resize below append a zero, giving a terminated string. For "XYZ"
    // with a size of 2 the resize drops the 'Z' instead, leaving a two-byte buffer with no
    // terminator, so a read that looks for one would leave the buffer.
    const ULONG size = c.inSize != 0 ? c.inSize : ULONG(c.input.size() + 1);
    std::vector<char> in(c.input.begin(), c.input.end());
    in.resize(size);  // exactly the bytes the escape is told about
    EXPECT_EQ(Escape(c.escape, in.data(), size), 1u);
    EXPECT_EQ(Text(pdev, c.setting), c.stored);
  }
  // The telephone line is a number, not a string: the two digits are parsed to 42. They carry no
  // terminator, so parsing has to stop at the given size.
  const char line[] = {'4', '2'};
  EXPECT_EQ(Escape(117, line, 2), 1u);
  EXPECT_EQ(CfgGetSettingValue(pdev->context, kSetTelLine), 42u);
}

TEST_F(GrJobTest, SettingsIniPathEscapeIsCutToItsBuffer) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  // The escape's size is in bytes, so 300 characters are passed as 600, again without a
  // terminator. What is kept is MAX_PATH - 1, that is 259 characters, which leaves room for the
  // terminator in a MAX_PATH buffer.
  std::u16string path(300, u'p');
  EXPECT_EQ(Escape(121, path.data(), ULONG(path.size() * 2)), 1u);
  const WCHAR* held = CfgGetWorkArea(pdev->context)->settingsIniPath;
  EXPECT_EQ(std::u16string(held), std::u16string(MAX_PATH - 1, u'p'));
}

TEST_F(GrJobTest, PassThroughInRawModeChecksItsCount) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  // Raw mode is switched on directly in the device. The query for escape 19 then answers 1, where
  // the same query in the table of escape answers gives 0.
  pdev->rawMode = 1;
  const WORD code = 19;
  EXPECT_EQ(Escape(8, &code, 2), 1u);
  ASSERT_TRUE(DrvStartDoc(Surface(0), const_cast<LPWSTR>(u"raw"), 0));
  // The input is a 16-bit count, low byte first, followed by the data. Here the count of 3 matches
  // the three letters, and the answer is the number of bytes passed through.
  const BYTE good[] = {3, 0, 'a', 'b', 'c'};
  EXPECT_EQ(Escape(19, good, sizeof(good)), 3u);
  const size_t before = bytes_.size();
  // A count beyond the bytes passed writes nothing.
  const BYTE claims[] = {9, 0, 'x', 'y'};
  EXPECT_EQ(Escape(19, claims, sizeof(claims)), ULONG(-1));
  // One byte is only half of the count, so the escape must refuse before reading it.
  EXPECT_EQ(Escape(19, claims, 1), ULONG(-1));
  EXPECT_EQ(bytes_.size(), before);
  // Checked before the document ends, because DrvEndDoc may add output of its own. The letters
  // being the last bytes shows that pass-through data goes out with nothing after it and that the
  // refused calls added nothing.
  EXPECT_EQ(std::string(bytes_.end() - 3, bytes_.end()), "abc");
  ASSERT_TRUE(DrvEndDoc(Surface(0), 0));
}

TEST_F(GrJobTest, PrintableAreaCarriesOffsetsOnlyWhileAPageIsOpen) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  float area[4] = {};
  ASSERT_EQ(Escape(42, nullptr, 0, area, sizeof(area)), 1u);
  EXPECT_EQ(area[0], float(pdev->printableWidth));
  EXPECT_EQ(area[1], float(pdev->printableLength));
  EXPECT_EQ(area[2], 0.0f);
  EXPECT_EQ(area[3], 0.0f);
  ASSERT_TRUE(DrvStartDoc(Surface(0), const_cast<LPWSTR>(u"area"), 0));
  ASSERT_TRUE(DrvStartPage(Surface(0)));
  ASSERT_EQ(Escape(42, nullptr, 0, area, sizeof(area)), 1u);
  EXPECT_EQ(area[2], float(pdev->offsetX));
  EXPECT_EQ(area[3], float(pdev->offsetY));
  // Guards the two comparisons above: if both offsets were 0, an open page would look the same as
  // no page and the test would prove nothing.
  EXPECT_NE(pdev->offsetX + pdev->offsetY, 0);
  ASSERT_TRUE(DrvSendPage(Surface(0)));
  ASSERT_TRUE(DrvEndDoc(Surface(0), 0));
}

// --- Escape 122 --------------------------------------------------------------------------------------

// A received table: one record per text (keys and ids as the sender's), then the end record.
std::vector<BYTE> TextTable(const std::vector<std::u16string>& texts, bool endRecord = true) {
  // The vector starts zeroed, so the additional slot is already a valid end record with key 0.
  // Without endRecord the table stops right after the last text.
  std::vector<BYTE> table((texts.size() + (endRecord ? 1 : 0)) * sizeof(EscapeTextRecord));
  for (size_t n = 0; n < texts.size(); ++n) {
    EscapeTextRecord record{};
    record.key = WORD(731 + 2 * n);
    record.stringId = WORD(15000 + n);
    // At most 260 characters are copied. A shorter text is ended by the zeros of the record, but a
    // 300-character one goes in as 260 with no terminator written here, so the receiver has to cut
    // and end it; the test expects 259 to be stored.
    const size_t chars = texts[n].size() < 260 ? texts[n].size() : 260;  // a sender may leave it unended
    std::memcpy(record.text, texts[n].data(), chars * sizeof(WCHAR));
    std::memcpy(table.data() + n * sizeof(EscapeTextRecord), &record, sizeof(record));
  }
  return table;
}

// Copies the texts out while the access object is alive, so the result stays valid after it is
// gone. A record with key 0 ends the walk; blank texts before it are kept as empty strings, which
// is why the expected lists hold three entries.
std::vector<std::u16string> StoredTexts() {
  GrEscapeTextTableAccess access;
  std::vector<std::u16string> texts;
  for (const EscapeTextRecord& r : access.Records()) {
    if (r.key == 0) break;
    texts.emplace_back(r.text);
  }
  return texts;
}

// Clears the texts but leaves the keys, since StoredTexts stops at the first zero key. The table
// is shared by the devices and outlives a test, so tests that fill it call this when they finish.
void ResetTexts() {
  GrEscapeTextTableAccess access;
  for (EscapeTextRecord& r : access.Records()) std::memset(r.text, 0, sizeof(r.text));
}

TEST_F(GrJobTest, TextTableEscapeFillsByPositionWithinItsInput) {
  ASSERT_NE(Enable(0), nullptr);
  struct Case {
    const char* what;
    std::vector<BYTE> table;
    ULONG size;  // 0: the whole table
    std::vector<std::u16string> stored;
  };
  const std::u16string longText(300, u'L');
  // Only whole records are taken. A record is 526 bytes, so 826 bytes give one record and ignore
  // the 300 bytes of the second, while 525 bytes give none. The library's table has three texts,
  // so a fourth record is dropped without failing the escape.
  const Case cases[] = {
      {"two records fill two texts", TextTable({u"one", u"two"}), 0, {u"one", u"two", u""}},
      {"three records", TextTable({u"a", u"b", u"c"}), 0, {u"a", u"b", u"c"}},
      {"a long text is cut and ended", TextTable({longText}), 0, {std::u16string(259, u'L'), u"", u""}},
      {"half a record is not read", TextTable({u"one", u"two"}, false), 526 + 300, {u"one", u"", u""}},
      {"less than a record", TextTable({u"one"}), 525, {u"", u"", u""}},
      {"more records than the table", TextTable({u"a", u"b", u"c", u"d"}), 0, {u"a", u"b", u"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The empty strings in the expected lists rely on this, because an escape with fewer records
    // leaves the later texts as they were.
    ResetTexts();
    const ULONG size = c.size != 0 ? c.size : ULONG(c.table.size());
    // Exactly the bytes the escape is told about.
    std::vector<BYTE> in(c.table.begin(), c.table.begin() + size);
    EXPECT_EQ(Escape(122, in.data(), size), 1u);
    EXPECT_EQ(StoredTexts(), c.stored);
  }
  // Keys and string ids stay the library's own.
  EXPECT_EQ(GrFindPageFormStringId(733), 15001);
  EXPECT_EQ(Escape(122, nullptr, 0), 1u);
  ResetTexts();
}

TEST_F(GrJobTest, TwoDevicesSendingTextTablesAtOnceNeverMixThem) {
  ASSERT_NE(Enable(0), nullptr);
  ASSERT_NE(Enable(1), nullptr);
  const std::vector<BYTE> tables[2] = {
      TextTable({std::u16string(259, u'A'), std::u16string(259, u'A'), std::u16string(259, u'A')}),
      TextTable({std::u16string(259, u'B'), std::u16string(259, u'B'), std::u16string(259, u'B')})};
  // A plain bool is enough: only the main thread touches it, and the two senders report nothing
  // themselves.
  bool torn = false;
  auto send = [&](size_t n) {
    for (int i = 0; i < 300; ++i) {
      std::vector<BYTE> in = tables[n];
      Escape(122, in.data(), ULONG(in.size()), nullptr, 0, n);
    }
  };
  std::thread first(send, 0), second(send, 1);
  for (int i = 0; i < 300; ++i) {
    for (const std::u16string& text : StoredTexts()) {
      if (text.empty()) continue;
      // A text is whole when it has 259 characters that all equal its first. A shorter length or a
      // mix of A and B means a reader saw a half-written text. Empty texts are skipped, since a
      // read can come before the first send.
      torn = torn || text.size() != 259 || text.find_first_not_of(text[0]) != std::u16string::npos;
    }
  }
  first.join();
  second.join();
  EXPECT_FALSE(torn);
  // Which sender finishes last is not determined, so either letter is accepted.
  for (const std::u16string& text : StoredTexts()) EXPECT_TRUE(text == std::u16string(259, u'A') || text == std::u16string(259, u'B'));
  ResetTexts();
}

// --- The job's settings ----------------------------------------------------------------------------

TEST_F(GrJobTest, JobStringsAndCopyCountSetBeforeTheDocumentSurviveItsMerge) {
  // The DEVMODE asks for one copy, so the 7 found after the document's start can only have come
  // from the escape.
  std::vector<BYTE> oneCopy = Devmode({{12, 1}});
  Pdev* pdev = Enable(0, &oneCopy);
  ASSERT_NE(pdev, nullptr);
  const char code[] = "U1234";
  const char owner[] = "someone";
  const DWORD copies = 7;
  ASSERT_EQ(Escape(111, code, sizeof(code)), 1u);
  ASSERT_EQ(Escape(112, owner, sizeof(owner)), 1u);
  ASSERT_EQ(Escape(117, "7", 2), 1u);
  ASSERT_EQ(Escape(17, &copies, sizeof(copies)), 1u);
  ASSERT_TRUE(DrvStartDoc(Surface(0), const_cast<LPWSTR>(u"doc"), 0));
  EXPECT_EQ(Text(pdev, kSetUserCode), "U1234");
  EXPECT_EQ(Text(pdev, kSetOwnerName), "someone");
  EXPECT_EQ(CfgGetSettingValue(pdev->context, kSetTelLine), 7u);
  // The application's copy count, not the DEVMODE's.
  EXPECT_EQ(CfgGetSettingValue(pdev->context, 12), 7u);
  EXPECT_EQ(CfgGetSettingValue(pdev->context, 561), 1u);
  ASSERT_TRUE(DrvEndDoc(Surface(0), 0));
}

// A job that the settings mutex keeps from the printer's stored settings does not start: it would
// print without them. The document waits for the mutex once and writes nothing.
TEST_F(GrJobTest, ADocumentDoesNotStartWithoutTheStoredSettings) {
  ASSERT_NE(Enable(0), nullptr);
  {
    // The holder lives for this block only. When it ends the mutex is free again, and the same
    // device must then start a document normally, so a refused start may not leave the device half
    // started.
    MutexHeldElsewhere held;
    // The counter is cumulative, so the test compares against its value before the start. A
    // difference of 1 proves that the start does not run into the timeout a second time.
    const ULONG waits = WinplatTimedOutWaits();
    SetLastError(0);
    EXPECT_FALSE(DrvStartDoc(Surface(0), const_cast<LPWSTR>(u"doc"), 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
    EXPECT_EQ(WinplatTimedOutWaits() - waits, 1u);
    EXPECT_TRUE(bytes_.empty());
  }
  ASSERT_TRUE(DrvStartDoc(Surface(0), const_cast<LPWSTR>(u"doc"), 0));
  ASSERT_TRUE(DrvEndDoc(Surface(0), 0));
}

TEST_F(GrJobTest, CollationFollowsTheDevmode) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  // This points into the context's own settings block, so the edits below are what
  // GrApplyJobDevmodeRules reads.
  auto* dm = reinterpret_cast<DEVMODEW*>(context->settingsBlock->bytes);
  struct Case {
    DWORD fields;
    short collate;
    ULONG_PTR before, after;
  };
  // Without DM_COLLATE the dmCollate value is disregarded and sorting is switched off, 1 to 0.
  // With the flag, TRUE switches sorting on, while FALSE leaves the setting as it was: 1 stays 1
  // and 0 stays 0.
  const Case cases[] = {{0, DMCOLLATE_TRUE, 1, 0}, {DM_COLLATE, DMCOLLATE_TRUE, 0, 1}, {DM_COLLATE, DMCOLLATE_FALSE, 1, 1},
                        {DM_COLLATE, DMCOLLATE_FALSE, 0, 0}};
  for (const Case& c : cases) {
    CfgSetSettingValue(context, kSetFuncSelectSort, c.before);
    dm->dmFields = (dm->dmFields & ~DWORD(DM_COLLATE)) | c.fields;
    dm->dmCollate = c.collate;
    GrApplyJobDevmodeRules(context);
    EXPECT_EQ(CfgGetSettingValue(context, kSetFuncSelectSort), c.after) << c.fields << " " << c.collate;
  }
}

TEST_F(GrJobTest, SavedOutputPaperStatesComeBackOnlyWhenMarked) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  auto set = [&](DWORD paper, DWORD scale, DWORD type) {
    CfgSetSettingValue(context, kSetOutPaperSize, paper);
    CfgSetSettingValue(context, kSetFuncSelectScale, scale);
    CfgSetSettingValue(context, kSetScaleType, type);
  };
  auto values = [&] {
    return std::vector<ULONG_PTR>{CfgGetSettingValue(context, kSetOutPaperSize),
                                  CfgGetSettingValue(context, kSetFuncSelectScale),
                                  CfgGetSettingValue(context, kSetScaleType)};
  };
  set(1024, 0, 0);
  GrSaveFitState(context, TRUE);
  // Saved but not marked, in contrast to the fit state above. Its restore must therefore leave 9,
  // 1, 2 in place, while the fit restore brings back 1024, 0, 0.
  GrSaveAutoSizeState(context, FALSE);
  set(9, 1, 2);
  GrRestoreAutoSizeState(context);  // not marked: nothing
  EXPECT_EQ(values(), (std::vector<ULONG_PTR>{9, 1, 2}));
  GrRestoreFitState(context);
  EXPECT_EQ(values(), (std::vector<ULONG_PTR>{1024, 0, 0}));
  EXPECT_TRUE(GrIsFitStateSaved(context));
  // Restoring does not remove the mark, as the check above shows, so it is cleared by hand. The
  // saved values are then ignored and a second restore changes nothing.
  GrSetFitStateSaved(context, FALSE);
  set(9, 1, 2);
  GrRestoreFitState(context);
  EXPECT_EQ(values(), (std::vector<ULONG_PTR>{9, 1, 2}));
  // Without a context nothing happens.
  GrSaveFitState(nullptr, TRUE);
  GrRestoreFitState(nullptr);
  EXPECT_FALSE(GrIsFitStateSaved(nullptr));
}

TEST_F(GrJobTest, TheDevmodeRecordCarriesTheChosenOutputPaper) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  // Both passes build their value from this original, with bits 0x8 and 0x20 masked out first, so
  // exactly one of the two is on at a time.
  const ULONG_PTR front = CfgGetSettingValue(context, kSetFrontFunc);
  for (DWORD bit : {0x8u, 0x20u}) {
    SCOPED_TRACE(bit);
    CfgSetSettingValue(context, kSetFrontFunc, (front & ~ULONG_PTR(0x28)) | bit);
    // As the job's rules leave it: the application chose "same as source", the rules fitted A4.
    CfgSetSettingValue(context, kSetOutPaperSize, 1024);
    CfgSetSettingValue(context, kSetFuncSelectScale, 0);
    CfgSetSettingValue(context, kSetScaleType, 0);
    // Bit 0x8 goes with the fit state and 0x20 with the auto-size state. Saving the one that does
    // not match the bit would leave nothing for the restore to act on.
    if (bit == 0x8) GrSaveFitState(context, TRUE);
    else GrSaveAutoSizeState(context, TRUE);
    CfgSetSettingValue(context, kSetOutPaperSize, 9);
    CfgSetSettingValue(context, kSetFuncSelectScale, 1);
    CfgSetSettingValue(context, kSetScaleType, 2);
    // The two calls are a pair around the writing of the DEVMODE record. The first puts the
    // application's 1024 back for the record, and the second ends the exchange by clearing the
    // saved mark, so a later restore does not act on stale values.
    GrRestoreStatesForDevmodeRecord(context);
    EXPECT_EQ(CfgGetSettingValue(context, kSetOutPaperSize), 1024u);
    EXPECT_EQ(CfgGetSettingValue(context, kSetFuncSelectScale), 0u);
    GrReapplyStatesAfterDevmodeRecord(context);
    EXPECT_FALSE(GrIsFitStateSaved(context));
    EXPECT_FALSE(GrIsAutoSizeStateSaved(context));
  }
  // With the function off, a saved state stays where it is.
  CfgSetSettingValue(context, kSetFrontFunc, front & ~ULONG_PTR(0x28));
  CfgSetSettingValue(context, kSetOutPaperSize, 1024);
  GrSaveFitState(context, TRUE);
  CfgSetSettingValue(context, kSetOutPaperSize, 9);
  GrRestoreStatesForDevmodeRecord(context);
  EXPECT_EQ(CfgGetSettingValue(context, kSetOutPaperSize), 9u);
}

TEST_F(GrJobTest, TheBidiMarkerFollowsTheStoredAnswers) {
  Pdev* pdev = Enable(0);
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  struct Case {
    const char* what;
    ULONG_PTR server;
    int iniFlag;     // -1: no key in the status INI
    DWORD dataFlag;  // printer data "BidiFlag"
    ULONG_PTR marked;
  };
  // Without a server connection the INI key decides, even against the printer data. If the key is
  // missing, bit 0 of the data decides, so a value of 2 counts as clear. With a server connection
  // the INI is passed over and the data decides.
  const Case cases[] = {
      {"INI flag set", 0, 1, 0, 1},          {"INI flag clear", 0, 0, 1, 0},
      {"no INI key, data bit 0", 0, -1, 1, 1}, {"no INI key, data clear", 0, -1, 2, 0},
      {"server connection reads data", 1, 1, 0, 0}, {"server connection with data", 1, 0, 1, 1},
  };
  // The status INI's folder exists once anything was stored there.
  WCHAR ini[MAX_PATH] = {};
  ASSERT_EQ(StoGetBidiStatusIniPath(context, ini), 1u);
  const std::u16string path(ini);
  // Creates the folders from the top down. The search starts at index 3 to skip the drive root,
  // and the file name is left out because no backslash follows it. Failures for folders that
  // already exist are ignored.
  for (size_t at = path.find(u'\\', 3); at != std::u16string::npos; at = path.find(u'\\', at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the key an earlier case may have written; otherwise the cases with iniFlag -1 would
    // find it.
    StoDeleteBidiIniSection(context);
    if (c.iniFlag >= 0) {
      ASSERT_EQ(StoWriteBidiIniFlag(context, c.iniFlag != 0), 1u);
    }
    ASSERT_EQ(StoSetPrinterDataFlag(context, kIniKeyBidiFlag, c.dataFlag), 1u);
    CfgSetSettingValue(context, kSetServerClientMode, c.server);
    // Starts from the opposite of the expected mark, so a case passes only if the function really
    // writes the setting, in both directions.
    CfgSetSettingValue(context, kSetBiDirect, 1 - c.marked);
    GrMarkBidiFromStoredResults(context);
    EXPECT_EQ(CfgGetSettingValue(context, kSetBiDirect), c.marked);
  }
}

// --- Device reset --------------------------------------------------------------------------------
// The reset tests follow sorting (kSetFuncSelectSort), a job-level private setting: not a page-level
// field.

TEST_F(GrJobTest, ResetBeforeTheDocumentCarriesNothing) {
  std::vector<BYTE> a = Devmode({{kSetFuncSelectSort, 1}});
  std::vector<BYTE> b = Devmode({{kSetFuncSelectSort, 0}});
  Pdev* oldPdev = Enable(0, &a);
  Pdev* newPdev = Enable(1, &b);
  ASSERT_NE(oldPdev, nullptr);
  // Take-over is allowed here, so the missing carry-over can only be due to no document having
  // been started.
  oldPdev->takeOver = 1;
  ASSERT_NE(newPdev, nullptr);
  EXPECT_TRUE(DrvResetPDEV(reinterpret_cast<DHPDEV>(oldPdev), reinterpret_cast<DHPDEV>(newPdev)));
  EXPECT_EQ(newPdev->stateFlags & kPdevContinued, 0u);
  EXPECT_EQ(ValueIn(newPdev->devmodeCopy, kSetFuncSelectSort), 0u);
  SetLastError(0);
  EXPECT_FALSE(DrvResetPDEV(reinterpret_cast<DHPDEV>(oldPdev), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(GrJobTest, ResetCarriesTheJobToTheNewDeviceOnItsNewPaper) {
  struct Case {
    const char* what;
    LONG newQuality;  // 0: the same as the old device
    LONG takeOver;
    bool carried;
    LONG pagesBefore;  // pages the old device printed
  };
  const Case cases[] = {
      {"new paper, same colour, resolution and duplex", 0, 1, true, 1},
      {"no take-over", 0, 0, false, 1},
      {"another resolution", 1, 1, false, 1},
      {"reset before the first page", 0, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read parses the whole buffer, so the records of the previous case would spoil the counts
    // below.
    bytes_.clear();
    std::vector<BYTE> a = Devmode({{kSetFuncSelectSort, 1}, {8, 9}});
    // The quality comes from the finished DEVMODE so that the new one can match it or differ on
    // purpose: 600 becomes 1200, and another value becomes 600.
    const LONG quality = reinterpret_cast<DEVMODEW*>(a.data())->dmPrintQuality;
    std::vector<BYTE> b = Devmode({{kSetFuncSelectSort, 0},
                                   {8, 1},
                                   {14, c.newQuality != 0 ? (quality == 600 ? 1200 : 600) : quality}});
    Pdev* oldPdev = Enable(0, &a);
    ASSERT_NE(oldPdev, nullptr);
    // The take-over flag is a device setting of the printer, read at the device's creation.
    oldPdev->takeOver = DWORD(c.takeOver);
    // The application's copy count and job strings go with the job to the new device.
    const DWORD copies = 5;
    ASSERT_EQ(Escape(17, &copies, sizeof(copies)), 1u);
    const char userCode[] = "4711";
    ASSERT_EQ(Escape(111, userCode, sizeof(userCode)), 1u);
    ASSERT_TRUE(DrvStartDoc(Surface(0), const_cast<LPWSTR>(u"First"), 0));
    for (LONG page = 0; page < c.pagesBefore; ++page) {
      ASSERT_TRUE(DrvStartPage(Surface(0)));
      ASSERT_TRUE(DrvSendPage(Surface(0)));
    }
    Pdev* newPdev = Enable(1, &b);
    ASSERT_NE(newPdev, nullptr);
    ASSERT_TRUE(DrvResetPDEV(reinterpret_cast<DHPDEV>(oldPdev), reinterpret_cast<DHPDEV>(newPdev)));
    EXPECT_NE(newPdev->stateFlags & kPdevContinued, 0u);
    EXPECT_EQ(newPdev->pageCounter, c.pagesBefore);
    // The output module has moved rather than been shared. That is what allows the old device to
    // be disabled below while the new one goes on printing.
    EXPECT_EQ(oldPdev->commands.outputModule, nullptr);
    EXPECT_NE(newPdev->commands.outputModule, nullptr);
    // The sort value tells whose settings won. The old job's 1 arrives only with take-over on and
    // an equal resolution; otherwise the new device keeps its 0, although the job itself continues
    // in every case.
    EXPECT_EQ(ValueIn(newPdev->devmodeCopy, kSetFuncSelectSort), c.carried ? 1u : 0u);
    EXPECT_EQ(newPdev->devmodeCopy->dmPaperSize, 1);  // the new page's paper in every case
    devices_[0].Disable();

    // The new device continues the job: JobStart again; the job-name line goes with the job's
    // first page, whichever device prints it.
    ASSERT_TRUE(DrvStartDoc(Surface(1), const_cast<LPWSTR>(u"First"), 0));
    EXPECT_EQ(CfgGetSettingValue(newPdev->context, 12), copies);
    ASSERT_TRUE(DrvStartPage(Surface(1)));
    ASSERT_TRUE(DrvSendPage(Surface(1)));
    ASSERT_TRUE(DrvEndDoc(Surface(1), 0));
    WsStream stream = Read();
    std::vector<std::string> headers;
    for (const WsRecord& r : stream.records) {
      if (r.type != kRecordJobHeader) continue;
      auto p = stream.Payload(r);
      headers.emplace_back(p.begin(), p.end());
    }
    int jobStarts = 0, jobNames = 0, notifications = 0;
    std::string lastJobStart;
    for (const std::string& h : headers) {
      // A search with rfind at position 0 is a prefix test, and its result adds 0 or 1. Job
      // headers that are neither a job name nor a notification count as job starts.
      jobNames += h.rfind("@PJL SET JOBNAME", 0) == 0;
      notifications += h.rfind("@PJL COMMENT NOTIFICATION", 0) == 0;
      if (h.rfind("@PJL SET JOBNAME", 0) != 0 && h.rfind("@PJL COMMENT NOTIFICATION", 0) != 0) {
        ++jobStarts;
        lastJobStart = h;
      }
    }
    // A job start goes out with a device's first page, not with DrvStartDoc. If the old device
    // printed a page there are two, one per device; if it was reset before its first page there is
    // one.
    EXPECT_EQ(jobStarts, 1 + c.pagesBefore);
    // The new device's job header carries the application's copy count and user code.
    ASSERT_EQ(newPdev->rasterMode, 0);
    EXPECT_NE(lastJobStart.find("@PJL SET COPIES = 5\r\n"), std::string::npos);
    EXPECT_NE(lastJobStart.find("@PJL SET JOBUSERCODE = \"4711\"\r\n"), std::string::npos);
    EXPECT_EQ(jobNames, 1);
    ASSERT_FALSE(headers.empty());
    // The name line must follow directly on the first job start. The size test avoids indexing
    // past the end when there is a single header, so that the case fails with a readable message.
    EXPECT_EQ(headers.size() > 1 ? headers[1] : "", "@PJL SET JOBNAME = \"First\"\r\n");
    const bool notifies = GrIsItemAvailable(newPdev->context, 530, 0) || GrIsItemAvailable(newPdev->context, 531, 0);
    EXPECT_EQ(notifications, notifies ? 1 : 0);
    EXPECT_EQ(stream.pages.size(), size_t(1 + c.pagesBefore));
    devices_[1].Disable();
  }
}

TEST_F(GrJobTest, AShortOrForeignDevmodeCopyCarriesNothing) {
  std::vector<BYTE> full = Devmode({{kSetFuncSelectSort, 1}});
  const std::vector<BYTE> before = Devmode({{kSetFuncSelectSort, 0}});
  struct Case {
    const char* what;
    WORD driverExtra;
    WORD size;
  };
  // The header sizes add up to 220, 320 and 1172 bytes. The third has a large private part but a
  // public size of 156 where the others have 220, so checking dmDriverExtra alone would let it
  // through.
  const Case cases[] = {{"public part only", 0, 220}, {"short private part", 100, 220}, {"odd public size", 1016, 156}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Exactly as large as its header says, so the sanitizer build sees any read beyond it.
    std::vector<BYTE> hostile(before.begin(), before.begin() + c.size + c.driverExtra);
    auto* dm = reinterpret_cast<DEVMODEW*>(hostile.data());
    dm->dmSize = c.size;
    dm->dmDriverExtra = c.driverExtra;
    const std::vector<BYTE> copy = hostile;
    // The bad DEVMODE is tried first as the target and then, below, as the source. In both roles
    // the call must answer 0 and leave the target byte for byte as it was.
    EXPECT_EQ(GrCarryDevmodeAcrossReset(reinterpret_cast<DEVMODEW*>(full.data()), dm), 0u);
    EXPECT_EQ(hostile, copy);
    std::vector<BYTE> target = before;
    EXPECT_EQ(GrCarryDevmodeAcrossReset(dm, reinterpret_cast<DEVMODEW*>(target.data())), 0u);
    EXPECT_EQ(target, before);
  }
  EXPECT_EQ(GrCarryDevmodeAcrossReset(nullptr, reinterpret_cast<DEVMODEW*>(full.data())), 0u);
}

TEST_F(GrJobTest, PageFieldsComeFromTheNewPageAndTheRestFromTheOldJob) {
  std::vector<BYTE> oldJob = Devmode({{7, 1}, {12, 3}, {kSetOutPaperSize, 1024}, {13, 1}, {kSetFuncSelectSort, 1}});
  std::vector<BYTE> newPage = Devmode({{7, 2}, {12, 5}, {kSetOutPaperSize, 9}, {13, 2}, {kSetFuncSelectSort, 0}});
  std::vector<BYTE> target = oldJob;
  // The target begins as a copy of the old job and is changed in place. An output paper of 1024
  // means the job printed on its source paper, so the paper becomes 9 and the source 2 from the
  // new page. Sorting is not a page field and keeps the old 1.
  GrTakePageFields(reinterpret_cast<DEVMODEW*>(target.data()), reinterpret_cast<DEVMODEW*>(newPage.data()));
  const auto* t = reinterpret_cast<DEVMODEW*>(target.data());
  EXPECT_EQ(ValueIn(t, 7), 2u);
  EXPECT_EQ(ValueIn(t, 12), 5u);
  EXPECT_EQ(ValueIn(t, kSetOutPaperSize), 9u);  // the old job printed on the source paper
  EXPECT_EQ(ValueIn(t, 13), 2u);
  EXPECT_EQ(ValueIn(t, kSetFuncSelectSort), 1u);
  // With an output paper of its own, the old job keeps it and its source.
  std::vector<BYTE> ownOutput = Devmode({{kSetOutPaperSize, 9}, {13, 1}});
  std::vector<BYTE> page = Devmode({{kSetOutPaperSize, 8}, {13, 2}});
  GrTakePageFields(reinterpret_cast<DEVMODEW*>(ownOutput.data()), reinterpret_cast<DEVMODEW*>(page.data()));
  // The old job's output paper is 9 rather than 1024, so the new page's paper 8 and source 2 are
  // both left out.
  EXPECT_EQ(ValueIn(reinterpret_cast<DEVMODEW*>(ownOutput.data()), kSetOutPaperSize), 9u);
  EXPECT_EQ(ValueIn(reinterpret_cast<DEVMODEW*>(ownOutput.data()), 13), 1u);
}

}  // namespace

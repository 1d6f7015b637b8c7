// Names and paths of one printer as the interface sees them, the common bitmap library's name
// rule, the help file and its fallback, the LocalLow folder, and the installation's file steps:
// deleting by pattern, copying by rule and writing an INI key without touching the file's time.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <shlobj.h>

#include "core/interface_calls.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "model/model_cache.h"
#include "model/model_query.h"
#include "printer/work_paths.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "../../common/tests/process_test_support.h"

namespace {

using namespace winplat_testing;

// Casts each UTF-16 unit to one byte, so ASCII text alone comes out unchanged; that is enough for
// the paths shown in traces and failure messages. A null pointer gives an empty string.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (const char16_t* at = text; at != nullptr && *at != 0; ++at) out += char(*at);
  return out;
}

// First in the suite and with no context of its own: the terminal-server answer is kept once per
// process, and the child must be the first to ask.
class TerminalServerPathsTest : public UiMachineTest {};
// Stands in for the library's export. It has to be a plain function, since its address is
// registered as a FARPROC below.
int AnswerYes() { return 1; }

// The answer is set to yes inside a child process, so it ends with that process and the rest of
// the suite keeps the usual single-user paths.
TEST_F(TerminalServerPathsTest, TheSettingsIniFollowsTheFlagAndTheUserFolder) {
  WCHAR profile[MAX_PATH] = {};
  EXPECT_EQ(StoGetUserProfileFolderNoFallback(profile, MAX_PATH, printer_, nullptr), 1u);
  EXPECT_EQ(std::u16string(profile), u"C:\\Users\\User");
  InChild([this] {
    // The terminal-server test library in the driver folder answers yes.
    WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver", reinterpret_cast<FARPROC>(&AnswerYes)}};
    // Registered before the first context is built: once an answer has been kept in this process,
    // a library that turns up later would not be asked.
    ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1));
    DriverContext* perUser = CfgBuildContext(printer_, nullptr, nullptr, 4, kKindStatusApi, 0, nullptr, nullptr);
    ASSERT_NE(perUser, nullptr);
    EXPECT_EQ(std::u16string(StoGetSettingsIniPath(perUser)), u"C:\\Users\\User\\_wenx\\TV52D470.ini");
    CfgDestroyContext(perUser, kReleaseDestroy);
    // The terminal-server answer is still yes here. The added kKindMachineFolder flag is the one
    // difference from the context before, and it outranks that answer: the INI moves from the
    // user's folder to the machine's.
    DriverContext* machine =
        CfgBuildContext(printer_, nullptr, nullptr, 4, kKindStatusApi | kKindMachineFolder, 0, nullptr, nullptr);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(std::u16string(StoGetSettingsIniPath(machine)), u"C:\\_wenx\\TV52D470.ini");
    CfgDestroyContext(machine, kReleaseDestroy);
    // Swept before the profile is switched off, so that the next context has to work out its path
    // afresh and cannot take over one found while the profile was there.
    CfgSweepContextCaches(TRUE);
    // Without a per-user folder the machine folder stands in.
    WinplatSetMachineSetting("profile_unavailable", "1");
    DriverContext* noProfile = CfgBuildContext(printer_, nullptr, nullptr, 4, kKindStatusApi, 0, nullptr, nullptr);
    ASSERT_NE(noProfile, nullptr);
    const std::u16string path = StoGetSettingsIniPath(noProfile);
    // rfind with position 0 is a starts-with test: it gives 0 when the path begins with the
    // machine folder. The file name after it is left open.
    EXPECT_EQ(path.rfind(u"C:\\_wenx\\", 0), 0u) << Narrow(path.c_str());
    CfgDestroyContext(noProfile, kReleaseDestroy);
    // Filled beforehand so that the check on the first character shows the failing call empties
    // the buffer; a buffer that began as zeros would prove nothing.
    WCHAR stale[MAX_PATH] = u"stale";
    EXPECT_EQ(StoGetUserProfileFolderNoFallback(stale, MAX_PATH, printer_, nullptr), 0u);
    EXPECT_EQ(stale[0], 0);
    WinplatSetMachineSetting("profile_unavailable", "0");
  });
}

// Works with two printers: printer_ from the base, whose settings section is "Desk" and which
// context_ belongs to, and csr_, a connection whose name has the client-side rendering form. Calls
// on csr_ test the queue name, calls on context_ the paths.
class WorkPathsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    std::string error;
    // The third value, "Office", differs from the "Q1" in the connection's name on purpose: the
    // rebuilt name below ends in "Office", which shows that its last part does not come from
    // cutting up the connection name.
    ASSERT_EQ(wenxsetup::SetupAddConnection({kCsrQueue, kUiDriverName, u"Office"}, &error), 1) << error;
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kCsrQueue), &csr_, &all));
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  // Also runs when an assertion in SetUp has failed, so csr_ may still be null here. The context
  // and the connection go before the base class takes its own set-up down.
  void TearDown() override {
    CfgDestroyContext(context_, kReleaseDestroy);
    if (csr_ != nullptr) ClosePrinter(csr_);
    UiMachineTest::TearDown();
  }
  static constexpr char16_t kCsrQueue[] = u"\\\\CSR|srv\\Q1";
  HANDLE csr_ = nullptr;
  DriverContext* context_ = nullptr;
};

// Nearly all results are compared as full paths or names, so a change to a folder, a file name or
// a separator shows up here first. The buffer is reused from call to call, and each check of it
// belongs to the call just before.
TEST_F(WorkPathsTest, NamesAndPaths) {
  const std::u16string dir = kUiDriverDir;
  // Queue names of client-side rendering: rebuilt only for a server-held printer with a queue
  // after the server, and only when the rebuilt name leaves room in the buffer.
  PRINTER_INFO_2W noQueue{};
  noQueue.pServerName = const_cast<LPWSTR>(u"\\\\srv");
  noQueue.pPrinterName = const_cast<LPWSTR>(u"\\\\CSR|srv");
  PRINTER_INFO_2W local{};
  local.pPrinterName = const_cast<LPWSTR>(kCsrQueue);
  // One call per row. A null info makes the function take the printer's details from the handle;
  // "before" as the expected text means that the buffer was left as it was.
  struct QueueCase {
    const char* what;
    const PRINTER_INFO_2W* info;
    DWORD size;
    const char16_t* expected;
  } const queues[] = {
      {"no backslash after the server", &noQueue, MAX_PATH, u"before"},
      {"server and queue", nullptr, MAX_PATH, u"\\\\srv\\Office"},
      {"server + name + 3 equals the size", nullptr, 12, u"before"},
      {"server + name + 3 below the size", nullptr, 13, u"\\\\srv\\Office"},
      {"not held by a server", &local, MAX_PATH, u"before"},
  };
  for (const QueueCase& k : queues) {
    SCOPED_TRACE(k.what);
    WCHAR buffer[MAX_PATH] = u"before";
    // The buffer comes back as the result even where its text was not changed, so a caller cannot
    // tell from the pointer whether a name was rebuilt. For the sizes: "srv" has 3 characters,
    // "Office" 6, and the three backslashes make 12. The name therefore needs 13 with its
    // terminator, so size 12 changes nothing and 13 is the smallest that works.
    EXPECT_EQ(PrnGetSettingsQueueName(csr_, buffer, k.size, k.info), buffer);
    EXPECT_EQ(std::u16string(buffer), k.expected);
  }
  EXPECT_EQ(PrnGetSettingsQueueName(csr_, nullptr, MAX_PATH, nullptr), nullptr);
  // All fields are zero, so there is no printer name. Both functions given it report that as a
  // failure, one with null and the other with 0.
  PRINTER_INFO_2W unnamed{};
  WCHAR buffer[MAX_PATH] = {};
  EXPECT_EQ(PrnGetSettingsQueueName(csr_, buffer, MAX_PATH, &unnamed), nullptr);

  // The rows that are the settings library's functions under the interface's names.
  EXPECT_EQ(std::u16string(PrnGetPrinterQueueName(printer_, buffer, MAX_PATH)), u"Desk");
  // Without a printer info the name comes from the context's own printer. The next line checks the
  // same for the other function that takes both.
  EXPECT_EQ(std::u16string(PrnGetPrinterSectionName(nullptr, context_)), u"Desk");
  EXPECT_EQ(std::u16string(StoGetSettingsSectionFromInfo(context_, nullptr)), u"Desk");
  PRINTER_INFO_2W desk{};
  desk.pPrinterName = const_cast<LPWSTR>(u"Desk");
  EXPECT_EQ(PrnCopyQueueNameFromInfo(printer_, buffer, MAX_PATH, &desk), 1u);
  EXPECT_EQ(std::u16string(buffer), u"Desk");
  EXPECT_EQ(PrnCopyQueueNameFromInfo(printer_, buffer, MAX_PATH, &unnamed), 0u);
  EXPECT_EQ(std::u16string(StoGetSettingsIniPath(context_)), u"C:\\_wenx\\TV52D470.ini");
  EXPECT_EQ(std::u16string(StoGetSettingsIniPathFromInfo(context_, nullptr, nullptr)), u"C:\\_wenx\\TV52D470.ini");
  // The third argument picks the folder: 1 gives the user's, 0 the machine's. The by-mode function
  // below gives the machine path for 0 as well.
  EXPECT_EQ(PrnGetSettingsIniPathInFolder(buffer, MAX_PATH, 1, printer_), 1u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\Users\\User\\_wenx\\TV52D470.ini");
  EXPECT_EQ(PrnGetSettingsIniPathByMode(buffer, MAX_PATH, 0, printer_, nullptr), 1u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\_wenx\\TV52D470.ini");
  // The path has 3 + 5 + 1 + 12 = 21 characters and needs 22 with its terminator. The buffer still
  // holds the path from the call before, so the empty text checked next shows that a failure
  // clears it.
  EXPECT_EQ(PrnGetSettingsIniPathInFolder(buffer, 21, 0, printer_), 0u);  // one character short
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(std::u16string(PrnGetDriverDirectory(context_, nullptr)), dir);
  EXPECT_EQ(std::u16string(PrnGetDriverIniPathFromInfo(context_, nullptr)), dir + u"TV52D472.ini");
  EXPECT_EQ(PrnGetDriverIniPathByPrinter(printer_, buffer, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(buffer), dir + u"TV52D472.ini");
  EXPECT_EQ(std::u16string(PrnGetSetupIniPath(context_)), dir + u"TVINST.INI");
  EXPECT_EQ(std::u16string(PrnBuildDriverFilePathByPrinter(printer_, buffer, u"a.dat")), dir + u"a.dat");
  WCHAR relative[MAX_PATH] = u"sub\\a.dat";
  EXPECT_EQ(std::u16string(PrnMakePathAbsolute(relative, MAX_PATH, context_)), dir + u"sub\\a.dat");
  WCHAR expand[MAX_PATH] = u"%windir%\\a.dat";
  // The expansion is done in place, so the text sits in a writable array and the size passed is
  // that of the array, leaving room for a result longer than the input.
  EXPECT_TRUE(PrnExpandPathPrefix(expand, MAX_PATH, context_));
  EXPECT_EQ(std::u16string(expand), u"C:\\Windows\\a.dat");
  EXPECT_EQ(PrnGetWindowsDirectory(buffer, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\Windows");
  EXPECT_EQ(std::u16string(PrnGetBatchIniName()), u"WENX.ini");
  EXPECT_EQ(std::u16string(PrnGetBatchDoneKeyName()), u"BatchInstallDone");

  // A name with a drive is used as it stands, with or without a folder.
  WCHAR drive[MAX_PATH] = u"D:\\x.ini";
  EXPECT_EQ(std::u16string(PrnMakePathAbsolute(drive, MAX_PATH, context_)), u"D:\\x.ini");
  const WCHAR* driverIni = context_->identity->slots[kIdDriverIniName].text;
  // Lends the identity a literal in place of its INI name. The old pointer is kept and put back
  // before the next check, which needs the usual name again.
  context_->identity->slots[kIdDriverIniName].text = u"D:\\x.ini";
  DRIVER_INFO_3W info3{};
  info3.pDriverPath = const_cast<LPWSTR>(u"E:\\drivers\\TV52D400.DLL");
  // A full path in the slot wins over the folder from the driver info. With the usual bare name,
  // two lines on, that folder is used: "E:\drivers\TV52D400.DLL" is cut after its last backslash
  // and "TV52D472.ini" is added.
  EXPECT_EQ(std::u16string(PrnGetDriverIniPathFromInfo(context_, &info3)), u"D:\\x.ini");
  context_->identity->slots[kIdDriverIniName].text = driverIni;
  EXPECT_EQ(std::u16string(PrnGetDriverIniPathFromInfo(context_, &info3)), u"E:\\drivers\\TV52D472.ini");
  EXPECT_EQ(std::u16string(PrnGetDriverDirectory(context_, &info3)), u"E:\\drivers\\");

  // The driver name, and "JP" when there is none.
  EXPECT_EQ(PrnGetPrinterDriverName(printer_, buffer, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(buffer), kUiDriverName);
  // A null printer still counts as success, because the fallback name has been written; the result
  // 1 does not prove that a driver name was read.
  EXPECT_EQ(PrnGetPrinterDriverName(nullptr, buffer, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(buffer), u"JP");
}

TEST_F(WorkPathsTest, TheHelpFileIsTheNamedOneElseBesideTheLanguageLibrary) {
  const std::u16string dir = kUiDriverDir;
  // Without "HelpFileName": the language library's path with "hlp" for its extension.
  std::u16string library = StoGetResourceDllPath(context_);
  // Ensures at least one character of file name between the driver folder and the four of ".DLL",
  // so that the substr calls below cannot run out of range.
  ASSERT_GT(library.size(), dir.size() + 4);
  ASSERT_EQ(library.substr(library.size() - 4), u".DLL");
  // Dropping three characters keeps the dot, so "X.DLL" becomes "X.hlp".
  EXPECT_EQ(std::u16string(PrnGetHelpFilePath(context_)), library.substr(0, library.size() - 3) + u"hlp");
  // The same context is asked again after the setting has changed and must give the new path, so
  // the first result may not be kept for the context's lifetime.
  SetPrinterText(u"HelpFileName", u"TV52H0GE.chm");
  EXPECT_EQ(std::u16string(PrnGetHelpFilePath(context_)), dir + u"TV52H0GE.chm");
  // A name that is no bare file name is not joined to the driver directory.
  SetPrinterText(u"HelpFileName", u"..\\..\\evil.chm");
  // The refused name counts as no name at all: the result is the fallback from the first check,
  // not null and not an error.
  EXPECT_EQ(std::u16string(PrnGetHelpFilePath(context_)), library.substr(0, library.size() - 3) + u"hlp");
  EXPECT_EQ(PrnGetHelpFilePath(nullptr), nullptr);
}

TEST_F(WorkPathsTest, LocalLowThroughTheShell) {
  // The shell hands out a known folder's path in a task-memory block that the caller must free.
  // Comparing the number of live blocks at the end covers the successful calls and the failing
  // ones together.
  const ULONGLONG before = WinplatCoTaskMemBlocksLive();
  WCHAR folder[MAX_PATH] = {};
  EXPECT_EQ(PrnGetLocalAppDataLowFolder(folder, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(folder), u"C:\\Users\\User\\AppData\\LocalLow");
  // Taken now, while the buffer holds a good path, since a failing call may change it. The path
  // has 30 characters, so 30 must fail and 31 succeed.
  const DWORD length = DWORD(std::u16string(folder).size());
  EXPECT_EQ(PrnGetLocalAppDataLowFolder(folder, length), 0u);  // no room for the terminator
  EXPECT_EQ(PrnGetLocalAppDataLowFolder(folder, length + 1), 1u);
  EXPECT_EQ(PrnGetLocalAppDataLowFolder(nullptr, MAX_PATH), 0u);
  WinplatSetMachineSetting("known_folders_unavailable", "1");
  EXPECT_EQ(PrnGetLocalAppDataLowFolder(folder, MAX_PATH), 0u);
  WinplatSetMachineSetting("known_folders_unavailable", "0");
  // A shell without the export.
  const WinplatFakeExport none[] = {{"SHGetFolderPathW", reinterpret_cast<FARPROC>(&SHGetFolderPathW)}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"shell32.dll", none, 1));
  EXPECT_EQ(PrnGetLocalAppDataLowFolder(folder, MAX_PATH), 0u);
  ASSERT_TRUE(WinplatUnregisterFakeModule(u"shell32.dll"));
  EXPECT_EQ(WinplatCoTaskMemBlocksLive(), before);
}

// Last-write time of a file, as a number.
ULONGLONG WriteTime(const char16_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(GetFileAttributesExW(path, GetFileExInfoStandard, &data));
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}
// Sets the last-write time and leaves the creation and access times alone, which is what the two
// nulls mean. The file must exist and be writable, so a read-only attribute has to be set after
// this call. FILETIME takes the low half first.
void SetWriteTime(const char16_t* path, ULONGLONG time) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME ft{DWORD(time), DWORD(time >> 32)};
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
  CloseHandle(h);
}
// Replaces the whole file and writes the bytes without a terminator. A failed assertion here
// leaves this helper alone, and the calling test goes on.
void WriteText(const char16_t* path, const char* text) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, text, DWORD(std::char_traits<char>::length(text)), &written, nullptr);
  CloseHandle(h);
}
// Gives "<missing>" for a file that cannot be opened for whatever reason, and at most the first
// 256 bytes otherwise. A text comparison thus also tells whether the file is there.
std::string ReadText(const char16_t* path) {
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  char bytes[256];
  DWORD read = 0;
  ReadFile(h, bytes, sizeof bytes, &read, nullptr);
  CloseHandle(h);
  return std::string(bytes, read);
}

// Each row starts from a freshly written source and, where it asks for one, a read-only target, so
// that no row depends on what the one before copied.
TEST_F(WorkPathsTest, CopiesByRule) {
  constexpr ULONGLONG kTime = 133000000000000000ull;
  // File times count units of 100 nanoseconds: 3600 seconds times 10,000,000 is 36,000,000,000.
  constexpr ULONGLONG kHour = 36000000000ull;
  struct Case {
    const char* what;
    DWORD kind;
    bool targetThere;
    LONGLONG targetOffset;  // target's time against the source's
    // Not a sign that something was copied: kind 1 gives 1 when it leaves an existing target
    // alone, while kind 0 gives 0 when the times are equal. The text afterwards is what tells the
    // two apart.
    DWORD result;
    const char* target;  // the target's text afterwards
  } const cases[] = {
      {"kind 1 fills a gap", 1, false, 0, 1, "source"},
      {"kind 1 never overwrites a newer target", 1, true, +1, 1, "target"},
      {"kind 1 never overwrites an older target", 1, true, -1, 1, "target"},
      {"kind 0 replaces a newer target", 0, true, +1, 1, "source"},
      {"kind 0 replaces an older target", 0, true, -1, 1, "source"},
      {"kind 0 keeps a target of the same time", 0, true, 0, 0, "target"},
      {"kind 2 copies to a missing target", 2, false, 0, 1, "source"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WriteText(u"C:\\src.dat", "source");
    SetWriteTime(u"C:\\src.dat", kTime);
    // Works on the second and later rows because the loop's last line makes the target writable
    // again; DeleteFileW refuses a read-only file.
    DeleteFileW(u"C:\\dst.dat");
    if (k.targetThere) {
      WriteText(u"C:\\dst.dat", "target");
      // The offset turns unsigned in the product, so -1 wraps round, and the sum wraps back to
      // kTime less one hour.
      SetWriteTime(u"C:\\dst.dat", kTime + k.targetOffset * kHour);
      // Comes last, as both helpers above open the file for writing. It also makes the rows that
      // replace the target prove that a read-only one can be overwritten.
      SetFileAttributesW(u"C:\\dst.dat", FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_EQ(PrnCopyFileByRule(u"C:\\dst.dat", u"C:\\src.dat", k.kind), k.result);
    EXPECT_EQ(ReadText(u"C:\\dst.dat"), k.target);
    SetFileAttributesW(u"C:\\dst.dat", FILE_ATTRIBUTE_NORMAL);
  }
  EXPECT_EQ(PrnCopyFileByRule(u"C:\\dst.dat", u"C:\\none.dat", 0), 0u);  // no source
  EXPECT_EQ(PrnCopyFileByRule(u"dst.dat", u"C:\\src.dat", 0), 0u);       // no drive
  // The names differ in case alone. Equal times would give 0 under kind 0, so the 1 shows that the
  // same-file answer comes before the comparison of times.
  EXPECT_EQ(PrnCopyFileByRule(u"C:\\SRC.dat", u"C:\\src.dat", 0), 1u);   // the same file
}

TEST_F(WorkPathsTest, AnIniWriteKeepsTheFileTime) {
  constexpr ULONGLONG kTime = 133000000000000000ull;
  WriteText(u"C:\\batch.ini", "[S]\r\nKey=1\r\nOther=2\r\n");
  // A fixed time, not the present one, so that a plain write would move it and be noticed.
  SetWriteTime(u"C:\\batch.ini", kTime);
  // A null value removes the key; the time stays.
  EXPECT_EQ(PrnWriteIniKeepFileTime(u"S", u"Key", nullptr, u"C:\\batch.ini", 1), 1u);
  // 7 is the default for a missing key and is not written anywhere in this test, so reading 7
  // means that the key is not there.
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"Key", 7, u"C:\\batch.ini"), 7u);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"Other", 7, u"C:\\batch.ini"), 2u);
  EXPECT_EQ(WriteTime(u"C:\\batch.ini"), kTime);
  // A file that cannot be opened: mode 1 writes nothing, mode 0 writes (and sets no time).
  HANDLE held = CreateFileW(u"C:\\batch.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(PrnWriteIniKeepFileTime(u"S", u"New", u"3", u"C:\\batch.ini", 1), 0u);
  // Closed before the read below: with the file still held, the read would fall back to 7 whether
  // or not the key had been written.
  CloseHandle(held);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"New", 7, u"C:\\batch.ini"), 7u);
  // Mode 0 writes and also keeps the time.
  EXPECT_EQ(PrnWriteIniKeepFileTime(u"S", u"New", u"3", u"C:\\batch.ini", 0), 1u);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"New", 7, u"C:\\batch.ini"), 3u);
  EXPECT_EQ(WriteTime(u"C:\\batch.ini"), kTime);
  // Mode 1 writes only into a file that exists: a driver without an INI gets none.
  EXPECT_EQ(PrnWriteIniKeepFileTime(u"S", u"Key", u"4", u"C:\\fresh.ini", 1), 0u);
  // The refused write must not leave an empty file behind either, which the result 0 alone would
  // not show.
  EXPECT_EQ(GetFileAttributesW(u"C:\\fresh.ini"), INVALID_FILE_ATTRIBUTES);
  // Mode 0 makes a missing file.
  EXPECT_EQ(PrnWriteIniKeepFileTime(u"S", u"Key", u"4", u"C:\\fresh.ini", 0), 1u);
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"Key", 7, u"C:\\fresh.ini"), 4u);
}

// One folder serves all steps in turn: the pattern first takes two files and spares the third, "*"
// then takes the rest, and the last part puts a new file there for the attribute check.
TEST_F(WorkPathsTest, MatchingFilesGoReadOnlyOrNot) {
  ASSERT_TRUE(PrnCreateFolder(u"C:\\drop"));
  EXPECT_TRUE(PrnCreateFolder(u"C:\\drop"));  // already there
  EXPECT_FALSE(PrnCreateFolder(nullptr));
  for (const char16_t* name : {u"C:\\drop\\a.tmp", u"C:\\drop\\b.tmp", u"C:\\drop\\keep.ini"}) WriteText(name, "x");
  // DeleteFileW refuses a read-only file, so this one goes only if the function clears the
  // attribute first; being hidden must not keep it out of the search.
  SetFileAttributesW(u"C:\\drop\\b.tmp", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  // Two files go and the result is 1, so it says that something was deleted and is no count. A
  // pattern without a match gives 0 further down.
  EXPECT_EQ(PrnDeleteMatchingFiles(u"C:\\drop\\*.tmp"), 1u);
  EXPECT_EQ(GetFileAttributesW(u"C:\\drop\\a.tmp"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"C:\\drop\\b.tmp"), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(u"C:\\drop\\keep.ini"), INVALID_FILE_ATTRIBUTES);
  // "*" also lists "." and "..": they are skipped, the folder and its parent stay.
  EXPECT_EQ(PrnDeleteMatchingFiles(u"C:\\drop\\*"), 1u);
  EXPECT_NE(GetFileAttributesW(u"C:\\drop"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"C:\\drop\\keep.ini"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(PrnDeleteMatchingFiles(u"C:\\drop\\*.none"), 0u);
  EXPECT_EQ(PrnDeleteMatchingFiles(nullptr), 0u);

  WriteText(u"C:\\drop\\ro.ini", "x");
  SetFileAttributesW(u"C:\\drop\\ro.ini", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  // Takes away the one attribute and leaves the others: the file must still be hidden afterwards.
  // A missing file gives 1 too, so the result does not show that the file exists.
  EXPECT_EQ(PrnClearReadOnly(u"C:\\drop\\ro.ini"), 1u);
  EXPECT_EQ(GetFileAttributesW(u"C:\\drop\\ro.ini") & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            DWORD(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(PrnClearReadOnly(u"C:\\drop\\none.ini"), 1u);
}

// Has no fixture, because each case needs a machine set up from its own model file. The shipped
// model text is read once, and each round changes one line in a fresh copy of it.
TEST(UiCommonLibraryNameTest, OnlyANameThatCarriesTheRuleGivesAPath) {
  std::ifstream file(std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile);
  std::stringstream text;
  text << file.rdbuf();
  const std::string line = "*UIResDLLName: \"TV52C424.DLL\"";
  // The good name has "24" replaced by "XX" before its extension. The others each break one thing:
  // a stem that is too short, an extension that is cut off, and a folder in front of the name.
  struct Case {
    const char* name;
    const char16_t* file;  // after the driver folder; null: an empty path
  } cases[] = {{"TV52C424.DLL", u"TV52C4XX.DLL"}, {"A.DLL", nullptr}, {"TV52C424.D", nullptr},
               {"..\\TV52C424.DLL", nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempMachine machine;
    std::string model = text.str();
    // Without this stop a model file that lacks the line would make find return npos, and replace
    // would then throw.
    ASSERT_NE(model.find(line), std::string::npos);
    model.replace(model.find(line), line.size(), "*UIResDLLName: \"" + std::string(k.name) + "\"");
    // Has to be written before SetupMachine, which is given this file's path as the driver's
    // model.
    machine.WriteFile("model/" + std::string(kUiModelFile), model);
    std::string error;
    wenxsetup::DriverDefinition driver{kUiDriverName, BuildLibDir(), machine.root() + "/model/" + kUiModelFile, {}};
    ASSERT_EQ(wenxsetup::SetupMachine(machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                                      &error),
              1)
        << error;
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr));
    DriverContext* c = BaseCreateContext(printer, printer, nullptr, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    const WCHAR* path = PrnGetCommonResourceDllPath(c);
    // A refused name gives an empty text, not a null pointer, so a caller has to look at the first
    // character to know whether there is a library.
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::u16string(path), k.file != nullptr ? std::u16string(kUiDriverDir) + k.file : u"");
    // The driver folder itself is never touched.
    EXPECT_EQ(std::u16string(StoGetDriverDirectory(c)), kUiDriverDir);
    // Each round uses the same printer and driver names with a different model, so nothing kept
    // from this round may answer in the next. The context goes first, then the caches, then the
    // printer handle, all before the machine leaves scope at the end of the loop body.
    CfgDestroyContext(c, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
    MdlFreeDescriptionCache();  // the next machine's description has the same path
    ClosePrinter(printer);
  }
}

}  // namespace

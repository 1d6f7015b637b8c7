// Setting the status items that load or store whole sets of settings through WENXDrvSetStatus: the
// preset file, the sub-codes, the preset number, the chapter list and the quality set.
#include <windows.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "api_services.h"
#include "caps_test_support.h"
#include "companion_doubles.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "fake_companions.h"
#include "settings/module_chapters.h"
#include "status_records.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "winplat/host.h"
// The forked holder of the settings mutex is shared with the settings library's own tests.
#include "../../common/tests/process_test_support.h"
#include "db/setting_ids.h"

extern "C" {
LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);
LONG WINAPI WENXDrvGetDevmode(DWORD handle, DWORD flags, DEVMODEW* buffer);
}

namespace {

using namespace winplat_testing;

template <typename RecordType>
RecordType Zeroed(DWORD version) {
  RecordType r;
  std::memset(&r, 0, sizeof(r));
  r.version = version;
  return r;
}

class StatusSetsTest : public CapsTest {
 protected:
  void TearDown() override {
    if (store_ != nullptr) FreeLibrary(store_);
    store_ = nullptr;
    CapsTest::TearDown();
  }

  template <typename RecordType>
  LONG SetStatus(DWORD id, RecordType& record, BYTE* bitmap = nullptr) {
    return WENXDrvSetStatus(handle_, id, &record, bitmap, 1);
  }
  LONG LastError() { return WENXDrvGetLastError(handle_); }
  // Makes the handle's last error 2 through an id no row serves.
  void PresetLastError() {
    DWORD r[8] = {1};
    ASSERT_EQ(WENXDrvSetStatus(handle_, 80, r, nullptr, 1), -1);
    ASSERT_EQ(LastError(), 2);
  }
  std::string Text(DWORD id) {
    WCHAR buffer[600] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, id), buffer, 600);
    std::string out;
    for (const WCHAR* at = buffer; *at != 0; ++at) out += char(*at);
    return out;
  }
  void SetText(DWORD id, const char* text) { Set(id, reinterpret_cast<ULONG_PTR>(text)); }
  const WCHAR* Ini() { return StoGetSettingsIniPath(context_); }
  void WriteIni(const WCHAR* section, const WCHAR* key, const WCHAR* value) {
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(Ini())).parent_path());
    ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, Ini()));
  }
  void WriteHostFile(const std::u16string& winPath, const std::string& text) {
    const std::filesystem::path host = machine_.Host(winPath);
    std::filesystem::create_directories(host.parent_path());
    machine_.WriteFile(std::filesystem::relative(host, machine_.root()).string(), text);
  }

  // Installs the job-code store double under its DLL name and holds it, so that what the driver
  // stores lives on between its loads.
  FakeJobCodeControl* InstallStore() {
    const std::u16string path = InstallFakeCompanion(machine_, "fake_jobcode_store", kDriverDirectory, STO_JOBCODE_LIBRARY);
    EXPECT_FALSE(path.empty()) << "fake_jobcode_store was not built";
    store_ = LoadLibraryW(path.c_str());
    EXPECT_NE(store_, nullptr);
    auto control = reinterpret_cast<FakeJobCodeControlProc>(GetProcAddress(store_, FAKE_JOBCODE_CONTROL_EXPORT));
    FakeJobCodeControl* record = control != nullptr ? control() : nullptr;
    if (record != nullptr) std::memset(record, 0, sizeof(*record));
    return record;
  }
  std::u16string Queue() { return StoGetJobCodeQueueName(context_); }
  std::string StoredText(FakeJobCodeControl* control, DWORD item) {
    const FakeJobCodeValue* value = FakeJcFind(control, Queue().c_str(), item);
    if (value == nullptr) return "<none>";
    std::string out;
    for (const WCHAR* at = reinterpret_cast<const WCHAR*>(value->bytes); *at != 0; ++at) out += char(*at);
    return out;
  }

  // The printer-data value `name` with its type, or an empty vector when it is missing.
  std::vector<BYTE> PrinterData(const WCHAR* name, DWORD* type) {
    std::vector<BYTE> bytes(256);
    DWORD needed = 0;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<WCHAR*>(kApiPrinterName), &printer, nullptr)) return {};
    const DWORD status =
        GetPrinterDataW(printer, const_cast<WCHAR*>(name), type, bytes.data(), DWORD(bytes.size()), &needed);
    ClosePrinter(printer);
    if (status != ERROR_SUCCESS) return {};
    bytes.resize(needed);
    return bytes;
  }

  HMODULE store_ = nullptr;
};

// ---- Item 1: preset file ----

constexpr char16_t kPresetFile[] = u"C:\\presets\\desk.qst";

ApiPresetRecord PresetFileRecord(const char* path) {
  auto r = Zeroed<ApiPresetRecord>(1);
  std::strncpy(r.path, path, sizeof(r.path) - 1);
  return r;
}

class PresetFileTest : public StatusSetsTest {
 protected:
  // A settings file of this printer with 7 copies, the printer's copies then put back to 1.
  void SavePresetWithSevenCopies() {
    WithPrinter([&] {
      std::filesystem::create_directories(std::filesystem::path(machine_.Host(kPresetFile)).parent_path());
      Set(kSetCopies, 7);
      ASSERT_EQ(StoSaveSettingsFile(context_->printer, kPresetFile, 0x8002, context_), 1u);
      Set(kSetCopies, 1);
      StoSaveIniSettings(context_->printer, context_);
    });
  }  void ExpectEveryCallFailsWaitingOnce(const std::function<void()>& whileHeld, bool newThread);
};

// The file is loaded only for the jobs that carry no settings of their own, and only when it is a
// full path of a file the loader accepts.
TEST_F(PresetFileTest, IsLoadedOnlyWhenJobAndFileAllowIt) {
  Open();
  SavePresetWithSevenCopies();
  const std::string model = "[" + std::string("TAVEN ostira QT K3600 WENX") + "]\r\n";
  WriteHostFile(u"C:\\presets\\other.qst", model + "QstVersion=999\r\n");

  struct Case {
    const char* what;
    DWORD method;
    ApiPresetRecord record;
    LONG result;
    LONG error;
  };
  ApiPresetRecord unterminated = PresetFileRecord("");
  std::memset(unterminated.path, 'a', sizeof(unterminated.path));
  const Case cases[] = {
      {"a stored job", 3, PresetFileRecord("C:\\presets\\desk.qst"), -1, 7},
      {"a merge job", 5, PresetFileRecord("C:\\presets\\desk.qst"), -1, 7},
      {"an overlay job", 7, PresetFileRecord("C:\\presets\\desk.qst"), -1, 7},
      {"a relative path", 0, PresetFileRecord("presets\\desk.qst"), -1, 10},
      {"a missing file", 0, PresetFileRecord("C:\\presets\\none.qst"), -1, 10},
      {"a path that fills its field", 0, unterminated, -1, 10},
      {"a file of another driver version", 0, PresetFileRecord("C:\\presets\\other.qst"), -1, 1001},
      {"a normal job", 0, PresetFileRecord("C:\\presets\\desk.qst"), 0, 2},
  };
  for (const Case& c : cases) {
    PresetLastError();
    Set(kSetPrnMethod, c.method);
    WithPrinter([&] { StoSaveIniSettings(context_->printer, context_); });
    ApiPresetRecord record = c.record;
    EXPECT_EQ(SetStatus(1, record), c.result) << c.what;
    EXPECT_EQ(LastError(), c.error) << c.what;
    EXPECT_EQ(Get(kSetCopies), c.result == 0 ? 7u : 1u) << c.what;
  }
}

// While another process holds the settings mutex the file cannot be read: setting it and reading
// it back both fail with the error of a query that cannot take the mutex, and nothing is loaded.
TEST_F(PresetFileTest, WhileAnotherProcessHoldsTheSettingsMutex) {
  Open();
  SavePresetWithSevenCopies();
  ApiPresetRecord record = PresetFileRecord("C:\\presets\\desk.qst");
  {
    MutexHeldElsewhere held;
    PresetLastError();
    EXPECT_EQ(SetStatus(1, record), -1);
    EXPECT_EQ(LastError(), 100);
    EXPECT_EQ(Get(kSetCopies), 1u);
    PresetLastError();
    EXPECT_EQ(WENXDrvGetStatus(handle_, 1, &record, 1), -1);
    EXPECT_EQ(LastError(), 100);
  }
  EXPECT_EQ(WENXDrvGetStatus(handle_, 1, &record, 1), LONG(sizeof(ApiPresetRecord)));
  EXPECT_EQ(SetStatus(1, record), 0);
  EXPECT_EQ(Get(kSetCopies), 7u);
}

// Every regular file under the machine root with its bytes, but the named mutexes' own records.
std::map<std::string, std::string> MachineFiles(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    if (path.find("mutex") != std::string::npos || path.find("Mutex") != std::string::npos) continue;
    files[path] = ReadTextFile(path);
  }
  return files;
}

// While another process holds the settings mutex, each call below waits for it once, answers the
// failure of a call that cannot take it (-1, error 100) and changes no file: a refused load is never
// followed by a save, even when the mutex comes free within the call. `whileHeld` runs once the
// mutex is held elsewhere; the calls then run on a thread of their own when `newThread` is set.
void PresetFileTest::ExpectEveryCallFailsWaitingOnce(const std::function<void()>& whileHeld, bool newThread) {
  Open();
  SavePresetWithSevenCopies();
  // The interface's own quality set chosen: validating the settings then stores it.
  auto quality = Zeroed<ApiQualitySetRecord>(1);
  quality.userPrintMacro = 160;
  quality.useUserMacro = 1;
  ASSERT_EQ(SetStatus(262, quality), 0);
  ApiPresetRecord presetFile = PresetFileRecord("C:\\presets\\desk.qst");
  // A watermark switched off: the set stores the interface's own stamp.
  auto watermark = Zeroed<ApiWatermarkRecord>(1);
  struct Case {
    const char* what;
    std::function<LONG()> call;
  };
  DEVMODEW devmode[8];
  const Case cases[] = {
      {"watermark", [&] { std::array<BYTE, 420> r{3}; return WENXDrvGetStatus(handle_, 16, r.data(), 3); }},
      {"set the watermark", [&] { return SetStatus(16, watermark); }},
      {"chapters", [&] { std::array<BYTE, 36> r{1}; return WENXDrvGetStatus(handle_, 67, r.data(), 1); }},
      {"preset file", [&] { return WENXDrvGetStatus(handle_, 1, &presetFile, 1); }},
      {"set the preset file", [&] { return SetStatus(1, presetFile); }},
      {"set the quality set", [&] { return SetStatus(262, quality); }},
      {"defaults", [&] { return WENXDrvGetDevmode(handle_, 1, devmode); }},
      {"current", [&] { return WENXDrvGetDevmode(handle_, 2, devmode); }},
      {"validate", [&] { return WENXDrvGetDevmode(handle_, 4, devmode); }},
  };
  MutexHeldElsewhere held;
  whileHeld();
  auto run = [&] {
    for (const Case& c : cases) {
      const auto files = MachineFiles(machine_.root());
      const ULONG waits = WinplatTimedOutWaits();
      PresetLastError();
      EXPECT_EQ(c.call(), -1) << c.what;
      EXPECT_EQ(LastError(), 100) << c.what;
      EXPECT_EQ(WinplatTimedOutWaits() - waits, 1u) << c.what;
      EXPECT_TRUE(MachineFiles(machine_.root()) == files) << c.what;
    }
  };
  if (newThread) {
    std::thread(run).join();
  } else {
    run();
  }
}

TEST_F(PresetFileTest, EveryCallFailsWaitingOnceWhileAnotherProcessHoldsTheMutex) {
  ExpectEveryCallFailsWaitingOnce([] {}, false);
}

// A thread refused the mutex outside any call says so by its answer and last error, and keeps
// nothing once it ends: after six hundred such threads, a new one still waits once per call.
TEST_F(PresetFileTest, ThreadsRefusedOutsideACallLeaveTheRuleInForce) {
  ExpectEveryCallFailsWaitingOnce(
      [] {
        const DWORD wait = CfgSetSettingsMutexWait(1);
        for (int i = 0; i < 600; ++i) {
          std::thread([] {
            SetLastError(0);
            EXPECT_EQ(CfgLockSettingsMutex(nullptr), 0u);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
          }).join();
        }
        CfgSetSettingsMutexWait(wait);
      },
      true);
}

// A loaded file is followed by the job identity: the user code comes from the job-code store, the
// owner name (among the others) goes to it; the user code is not written back.
TEST_F(StatusSetsTest, PresetFileMovesJobCodeValues) {
  Open();
  FakeJobCodeControl* store = InstallStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(FakeJcPutText(store, Queue().c_str(), 1, u"4321"));
  WithPrinter([&] {
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(kPresetFile)).parent_path());
    SetText(kSetOwnerName, "alice");
    ASSERT_EQ(StoSaveSettingsFile(context_->printer, kPresetFile, 0x8002, context_), 1u);
    SetText(kSetOwnerName, "");
    StoSaveIniSettings(context_->printer, context_);
  });
  ApiPresetRecord record = PresetFileRecord("C:\\presets\\desk.qst");
  ASSERT_EQ(SetStatus(1, record), 0);
  EXPECT_EQ(Text(kSetUserCode), "4321");
  EXPECT_EQ(Text(kSetOwnerName), "alice");
  EXPECT_EQ(StoredText(store, 2), "alice");
  EXPECT_EQ(FakeJcCount(store, kFakeJcSetItem, 1), 0u) << "the user code is only read";
}

// While a setting is locked, a file that disagrees with the locked value is refused.
TEST_F(StatusSetsTest, PresetFileAgainstALockedTray) {
  Open();
  WithPrinter([&] {
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(kPresetFile)).parent_path());
    Set(kSetDefaultSource, 4);
    ASSERT_EQ(StoSaveSettingsFile(context_->printer, kPresetFile, 0x8002, context_), 1u);
    Set(kSetDefaultSource, 1);
    StoSaveIniSettings(context_->printer, context_);
  });
  Set(kSetLock000InfoBitTray, 1);
  ApiPresetRecord record = PresetFileRecord("C:\\presets\\desk.qst");
  EXPECT_EQ(SetStatus(1, record), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Get(kSetDefaultSource), 1u);
  Set(kSetLock000InfoBitTray, 0);
  EXPECT_EQ(SetStatus(1, record), 0);
  EXPECT_EQ(Get(kSetDefaultSource), 4u);
}

// ---- Item 50: sub-codes ----

ApiSubCodeRecord SubCode(DWORD subCode, DWORD value, const char* text = "") {
  auto r = Zeroed<ApiSubCodeRecord>(1);
  r.subCode = subCode;
  r.fields.value = value;
  std::strncpy(r.text, text, sizeof(r.text) - 1);
  return r;
}

// The user code is for administrators only and holds digits only.
TEST_F(StatusSetsTest, UserCodeRefusals) {
  Open();
  InstallStore();
  struct Case {
    const char* what;
    const char* admin;
    const char* code;
    LONG error;
  };
  const Case cases[] = {
      {"a caller who is no administrator", "0", "1234", 14},
      {"a letter", "1", "12a4", 11},
      {"a letter past the digits", "1", "1234567x", 11},
      {"an empty code", "1", "", 7},
      {"nine digits", "1", "123456789", 7},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WinplatSetMachineSetting("administrator", c.admin));
    ApiSubCodeRecord record = SubCode(246, 0, c.code);
    EXPECT_EQ(SetStatus(50, record), -1) << c.what;
    EXPECT_EQ(LastError(), c.error) << c.what;
    EXPECT_EQ(Text(kSetUserCode), "") << c.what;
  }
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "1"));
}

// A code goes to printer data "JCUserCode" (REG_SZ, NUL included) when the store can hand the
// printer's user code out; otherwise into the store itself.
TEST_F(StatusSetsTest, UserCodeGoesWhereThePrinterKeepsIt) {
  for (const bool storeHoldsCode : {false, true}) {
    SCOPED_TRACE(storeHoldsCode ? "store holds a code" : "store holds none");
    Open();
    FakeJobCodeControl* store = InstallStore();
    ASSERT_NE(store, nullptr);
    if (storeHoldsCode) {
      ASSERT_TRUE(FakeJcPutText(store, Queue().c_str(), 1, u"99"));
    }
    ApiSubCodeRecord record = SubCode(246, 0, "20261214");
    ASSERT_EQ(SetStatus(50, record), 0);
    EXPECT_EQ(Text(kSetUserCode), "20261214");
    DWORD type = 0;
    const std::vector<BYTE> data = PrinterData(u"JCUserCode", &type);
    if (storeHoldsCode) {
      EXPECT_EQ(type, DWORD(REG_SZ));
      const std::u16string expected = u"20261214";
      ASSERT_EQ(data.size(), (expected.size() + 1) * sizeof(WCHAR));
      EXPECT_EQ(std::memcmp(data.data(), expected.c_str(), data.size()), 0) << "the code with its NUL";
      EXPECT_EQ(StoredText(store, 1), "99") << "the store is left alone";
    } else {
      EXPECT_TRUE(data.empty());
      EXPECT_EQ(StoredText(store, 1), "20261214");
    }
    TearDown();
  }
}

// Sub-code 247 makes a stored stamp the interface's own, and leaves the current settings as they
// were; the reserved sub-codes are refused; a newer sub-code below its version changes nothing.
TEST_F(StatusSetsTest, StampCopyAndReservedSubCodes) {
  Open();  // the model has the stamp function, so stored stamps are listed
  WithPrinter([&] {
    WriteIni(CfgCopyLanguageCode(context_), u"StampCount", u"0");
    SetText(kSetWmChar, "DRAFT");
    ASSERT_TRUE(StoSaveStamp(context_, 0));
    SetText(kSetWmChar, "CURRENT");
    StoSaveIniSettings(context_->printer, context_);
  });
  const std::vector<BYTE> before = Settings();

  ApiSubCodeRecord copy = SubCode(247, 1);
  ASSERT_EQ(SetStatus(50, copy), 0);
  EXPECT_EQ(Text(kSetWmChar), "CURRENT") << "the current settings are put back";
  WithPrinter([&] {
    CfgPushDevmodeUndo(context_);
    ASSERT_TRUE(StoLoadStamp(context_, 256));
    EXPECT_EQ(Text(kSetWmChar), "DRAFT") << "the interface stamp holds the copy";
    CfgPopDevmodeUndo(context_, 1);
  });

  struct Case {
    const char* what;
    DWORD subCode;
    DWORD value;
    LONG result;
    LONG error;
  };
  const Case cases[] = {
      {"the interface stamp itself", 247, 256, -1, 7},
      {"a stamp past the stored ones", 247, 2, -1, 7},
      {"stamp 0", 247, 0, -1, 7},
      {"reserved 248", 248, 1, -1, 12},
      {"reserved 253", 253, 1, -1, 12},
      {"an unknown sub-code", 255, 1, 0, 2},
  };
  for (const Case& c : cases) {
    PresetLastError();
    ApiSubCodeRecord record = SubCode(c.subCode, c.value);
    EXPECT_EQ(SetStatus(50, record), c.result) << c.what;
    EXPECT_EQ(LastError(), c.error) << c.what;
  }
  EXPECT_EQ(Text(kSetWmChar), "CURRENT");
}

// The sub-codes that came with later interface versions change nothing below them.
TEST_F(StatusSetsTest, SubCodesBelowTheirVersion) {
  Open({}, 11);
  PresetLastError();
  for (DWORD subCode : {246u, 248u, 253u}) {
    ApiSubCodeRecord record = SubCode(subCode, 1, "1234");
    EXPECT_EQ(SetStatus(50, record), 0) << subCode;
    EXPECT_EQ(LastError(), 2) << subCode;
  }
  EXPECT_EQ(Text(kSetUserCode), "");
}

// The trace tag keeps the first 20 characters of the text, and only those are read: a text that
// fills its whole field is no error.
TEST_F(StatusSetsTest, TraceTagKeepsTwentyCharacters) {
  Open();
  ApiSubCodeRecord record = SubCode(256, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  ASSERT_EQ(SetStatus(50, record), 0);
  EXPECT_EQ(Text(kSetTraceTag), "ABCDEFGHIJKLMNOPQRST");
  std::memset(record.text, 'z', sizeof(record.text));
  ASSERT_EQ(SetStatus(50, record), 0);
  EXPECT_EQ(Text(kSetTraceTag), std::string(20, 'z'));
  // A line break would end the line the tag is saved on: the value is refused, the tag kept.
  record = SubCode(256, 0, "TAG\r\nxdmCopies=9");
  PresetLastError();
  EXPECT_EQ(SetStatus(50, record), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Text(kSetTraceTag), std::string(20, 'z'));
}

// ---- Item 56: preset number ----

ApiPresetRecord PresetNumber(DWORD version, DWORD number) {
  auto r = Zeroed<ApiPresetRecord>(version);
  r.presetNumber = number;
  return r;
}

// Presets are numbered from 1 up to the count; the number stays in xdmPresetNo, 0-based, and the
// preset's settings are loaded.
TEST_F(StatusSetsTest, PresetNumberWithinTheList) {
  Open();
  WithPrinter([&] {
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(kPresetFile)).parent_path());
    Set(kSetDefaultSource, 4);
    // A preset is read from the printer's own section.
    ASSERT_EQ(StoSaveSettingsFileInSection(context_->printer, kPresetFile, 0x8002, context_), 1u);
    Set(kSetDefaultSource, 1);
    StoSaveIniSettings(context_->printer, context_);
    WriteIni(StoGetSettingsSectionCached(context_), u"Count", u"0");
    CfgAppendPresetListEntry(context_, u"C:\\presets\\none.qst", u"First", u"");
    CfgAppendPresetListEntry(context_, kPresetFile, u"Second", u"");
    ASSERT_EQ(StoGetPresetCount(context_), 2u);
  });
  struct Case {
    const char* what;
    DWORD version;
    DWORD number;
    LONG result;
  };
  const Case cases[] = {
      {"number 0", 2, 0, -1},
      {"above the count", 2, 3, -1},
      {"a version-1 record", 1, 2, -1},
      {"the second preset", 2, 2, 0},
  };
  for (const Case& c : cases) {
    ApiPresetRecord record = PresetNumber(c.version, c.number);
    EXPECT_EQ(SetStatus(56, record), c.result) << c.what;
    if (c.result == -1) {
      EXPECT_EQ(LastError(), 7) << c.what;
    }
  }
  EXPECT_EQ(Get(kSetPresetNo), 1u);
  EXPECT_EQ(Get(kSetDefaultSource), 4u) << "the preset's tray";
}

// ---- Item 67: chapters ----

ApiChapterRecord Chapter(DWORD function, DWORD operation, std::initializer_list<std::pair<DWORD, DWORD>> fields = {}) {
  auto r = Zeroed<ApiChapterRecord>(2);
  r.function = function;
  r.operation = operation;
  for (auto [offset, value] : fields) std::memcpy(reinterpret_cast<BYTE*>(&r) + offset, &value, 4);
  return r;
}

class StatusChapterTest : public StatusSetsTest {
 protected:
  // Enables the handle again once the settings INI allows chapters.
  void OpenWithChapters(LONG version = 16) {
    Open();
    WithPrinter([&] {
      WriteIni(StoGetSettingsSectionCached(context_), u"ChapterMax", u"4");
      WriteIni(StoGetSettingsSectionCached(context_), u"ChapterTrayMax", u"2");
    });
    ASSERT_EQ(WENXDrvDisable(handle_), 1);
    handle_ = 0;
    entry_.reset();
    Open({}, version);
  }
  // A copy chapter at `page` from a tray the model allows.
  ApiChapterRecord AddCopy(DWORD page, DWORD side) {
    return Chapter(1, 1, {{20, page}, {24, 0}, {28, DWORD(Get(kSetChapterTray))}, {32, side}});
  }
};

// Operation 0 switches the function, but never on while no chapter exists.
TEST_F(StatusChapterTest, FunctionAloneNeedsAChapter) {
  OpenWithChapters();
  ASSERT_EQ(Get(kSetChapterNum), 0u);
  ApiChapterRecord on = Chapter(1, 0);
  ASSERT_EQ(SetStatus(67, on), 0);
  EXPECT_EQ(Get(kSetFuncSelectChapter), 0u);
  ApiChapterRecord bad = Chapter(2, 0);
  EXPECT_EQ(SetStatus(67, bad), -1);
}

// A page range is a kind of interface version 15; from there it keeps its last page.
TEST_F(StatusChapterTest, PageRangesFromVersionFifteen) {
  for (const LONG version : {14, 15}) {
    SCOPED_TRACE(version);
    OpenWithChapters(version);
    ApiChapterRecord range = Chapter(1, 1, {{20, 5}, {24, 3}, {28, DWORD(Get(kSetChapterTray))}, {36, 7}});
    range.version = version >= 15 ? 2 : 1;  // the newest layout each version accepts
    std::array<BYTE, 64> bitmap{};
    EXPECT_EQ(SetStatus(67, range, bitmap.data()), version >= 15 ? 0 : -1);
    EXPECT_EQ(Get(kSetChapterNum), version >= 15 ? 1u : 0u);
    if (version >= 15) {
      const ChapterRecord* entry = CfgGetChapterRecord(context_, 0);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->kind, 3);
      EXPECT_EQ(std::u16string(entry->range), u"5-7");
    }
    TearDown();
  }
}

// An addition: the page and print side reach the list; a duplex side without duplex is refused
// with 15; deletion and clearing empty the list and switch the function off.
TEST_F(StatusChapterTest, AddDeleteAndClear) {
  OpenWithChapters();
  ASSERT_GT(Get(kSetChapterMax), 0u);
  Set(kSetFuncSelectDuplex, 0);
  const DWORD tray = DWORD(Get(kSetChapterTray));
  struct Refused {
    const char* what;
    ApiChapterRecord record;
    LONG error;
  };
  const Refused refused[] = {
      {"a duplex side without duplex", AddCopy(3, 2), 15},
      {"page 0", AddCopy(0, 1), 7},
      {"a page past 30000", AddCopy(30001, 1), 7},
      {"a side the list does not know", AddCopy(3, 3), 7},
      {"an unknown kind", Chapter(1, 1, {{20, 3}, {24, 2}, {28, tray}}), 7},
      {"a range that ends before it starts", Chapter(1, 1, {{20, 5}, {24, 3}, {28, tray}, {36, 4}}), 7},
  };
  for (const Refused& c : refused) {
    ApiChapterRecord record = c.record;
    EXPECT_EQ(SetStatus(67, record), -1) << c.what;
    EXPECT_EQ(LastError(), c.error) << c.what;
    EXPECT_EQ(Get(kSetChapterNum), 0u) << c.what;
    EXPECT_EQ(Get(kSetFuncSelectChapter), 0u) << c.what;
  }

  std::array<BYTE, 64> bitmap{};
  ApiChapterRecord add = AddCopy(3, 1);
  ASSERT_EQ(SetStatus(67, add, bitmap.data()), 0);
  EXPECT_EQ(Get(kSetChapterNum), 1u);
  EXPECT_EQ(Get(kSetFuncSelectChapter), 1u);
  EXPECT_EQ(Text(kSetChapterPage), "3");
  EXPECT_EQ(Get(kSetChapterKind), 0u);
  EXPECT_EQ(Get(kSetChapterPrint), 1u);
  ApiChapterRecord second = AddCopy(9, 0);
  ASSERT_EQ(SetStatus(67, second, bitmap.data()), 0);
  ASSERT_EQ(Get(kSetChapterNum), 2u);

  struct Case {
    const char* what;
    ApiChapterRecord record;
    LONG result;
    ULONG_PTR count;
    ULONG_PTR function;
  };
  const Case cases[] = {
      {"entry past the list", Chapter(1, 2, {{16, 3}}), -1, 2, 1},
      {"entry 0", Chapter(1, 2, {{16, 0}}), -1, 2, 1},
      {"an unknown operation", Chapter(1, 4), -1, 2, 1},
      {"delete the first of two", Chapter(1, 2, {{16, 1}}), 0, 1, 1},
      {"delete the last one", Chapter(1, 2, {{16, 1}}), 0, 0, 0},
  };
  for (const Case& c : cases) {
    ApiChapterRecord record = c.record;
    EXPECT_EQ(SetStatus(67, record, bitmap.data()), c.result) << c.what;
    EXPECT_EQ(Get(kSetChapterNum), c.count) << c.what;
    EXPECT_EQ(Get(kSetFuncSelectChapter), c.function) << c.what;
  }

  for (DWORD page : {4u, 8u}) {
    ApiChapterRecord again = AddCopy(page, 0);
    ASSERT_EQ(SetStatus(67, again, bitmap.data()), 0) << page;
  }
  ASSERT_EQ(Get(kSetChapterNum), 2u);
  ApiChapterRecord clear = Chapter(1, 3);
  ASSERT_EQ(SetStatus(67, clear, bitmap.data()), 0);
  EXPECT_EQ(Get(kSetChapterNum), 0u);
  EXPECT_EQ(Get(kSetFuncSelectChapter), 0u);
}

// ---- Item 262: quality set ----

ApiQualitySetRecord Quality(DWORD use, DWORD user) {
  auto r = Zeroed<ApiQualitySetRecord>(1);
  r.useUserMacro = use;
  r.userPrintMacro = user;
  r.balanceMacro = 17;  // Fast, the model's balance by default
  return r;
}

// Selecting the interface's own set first saves the current quality settings as its set 128, with
// the selection they had before; then the set is selected. The model lists two stored quality sets.
TEST_F(StatusSetsTest, InterfaceQualitySetIsSavedBeforeItIsSelected) {
  Open();
  constexpr char16_t kOwnSet[] = u"C:\\_wenx\\quality\\owny.qsq";  // sets are written only in the work folders
  WithPrinter([&] {
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(kOwnSet)).parent_path());
    WriteIni(StoGetSettingsSectionCached(context_), u"QualityList128", kOwnSet);
  });
  Set(kSetBrightness, 3);
  Set(kSetUseUserMacro, 0);
  Set(kSetUserPrintMacro, 33);
  ApiQualitySetRecord own = Quality(1, 160);
  ASSERT_EQ(SetStatus(262, own), 0);
  EXPECT_EQ(Get(kSetUseUserMacro), 1u);
  EXPECT_EQ(Get(kSetUserPrintMacro), 160u);
  const std::string saved = ReadTextFile(machine_.Host(kOwnSet));
  EXPECT_NE(saved.find("xdmBrightness=3\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("xdmUserPrintMacro=33\r\n"), std::string::npos) << "saved before the selection\n" << saved;

  struct Case {
    const char* what;
    ApiQualitySetRecord record;
    LONG result;
    ULONG_PTR use;
  };
  const Case cases[] = {
      {"a set the model does not list", Quality(1, 40), -1, 1},
      {"no quality set", Quality(0, 0), 0, 0},
  };
  for (const Case& c : cases) {
    ApiQualitySetRecord record = c.record;
    EXPECT_EQ(SetStatus(262, record), c.result) << c.what;
    EXPECT_EQ(Get(kSetUseUserMacro), c.use) << c.what;
  }
}

// Without a stored set, only the lists the model has are judged and stored: the balance is kept
// and the selector goes back from the interface's set to the first stored one.
TEST_F(StatusSetsTest, QualitySetAgainstTheBalanceList) {
  Open();  // the model lists the balances Fine, Fast and High speed
  ASSERT_GT(Caps(268), 0) << "the balance list";
  ASSERT_LE(Caps(266), 0) << "no print-quality list";
  Set(kSetUseUserMacro, 1);
  Set(kSetUserPrintMacro, 160);
  ApiQualitySetRecord fast = Quality(0, 0);
  fast.balanceMacro = 17;
  ASSERT_EQ(SetStatus(262, fast), 0);
  EXPECT_EQ(Get(kSetUseUserMacro), 0u);
  EXPECT_EQ(Get(kSetBalanceMacro), 17u);
  EXPECT_EQ(Get(kSetUserPrintMacro), 32u);

  ApiQualitySetRecord unlisted = Quality(0, 0);
  unlisted.balanceMacro = 19;
  EXPECT_EQ(SetStatus(262, unlisted), -1);
  EXPECT_EQ(Get(kSetBalanceMacro), 17u);
}

// The balance decides the resolution whenever the rules pass over the settings (Fine 1200, Fast
// 600), so a resolution set here takes the balance that prints at it; the balances that name no
// resolution are kept.
TEST_F(StatusSetsTest, AResolutionSetTakesTheBalanceThatPrintsAtIt) {
  Open();
  ASSERT_GT(Caps(268), 0) << "the balance list";
  struct Case {
    const char* what;
    ULONG_PTR balanceBefore;
    DWORD code;  // the interface's resolution code
    ULONG_PTR dpi;
    ULONG_PTR balanceAfter;
  };
  const Case cases[] = {
      {"1200 from Fast", 17, 4, 1200, 18},
      {"600 from Fine", 18, 3, 600, 17},
      {"1200 at high speed", 20, 4, 1200, 20},
      {"600 from Fast", 17, 3, 600, 17},
  };
  for (const Case& c : cases) {
    Set(kSetBalanceMacro, c.balanceBefore);
    DWORD record[8] = {1, c.code};
    ASSERT_EQ(SetStatus(34, record), 0) << c.what;
    EXPECT_EQ(Get(kSetDstResolutionW), c.dpi) << c.what;
    EXPECT_EQ(Get(kSetBalanceMacro), c.balanceAfter) << c.what;
  }
}

}  // namespace

// Cases of the settings-file loader that every build runs, and the table of where the shared build
// and the printer interface's build part ways. A binary links one build, so each runs in a test of
// common/ through the shared build and in one of ui64/ through the interface's.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "winplat/script_host.h"

namespace settings_file_cases {

enum : DWORD {
  kDmFields = 6,
  kTray = 13,
  kIcmMethod = 27,
  kIcmIntent = 28,
  kAdjustMode = 128,
  kColorMatching = 130,
  kLanguage = 169,
  kOsKind = 707,
  kFirstTile = 1022,
  kTrayLock = 10419,
};

// `saveAndLoad` saves the context's settings into a file and loads it back as a full load.
template <class SaveAndLoad>
void ExpectOsKindSettling(DriverContext* c, SaveAndLoad saveAndLoad) {
  struct Case {
    DWORD osKind;
    DWORD method, colorMatching;
    bool icmBits, mediaBit;
  };
  const Case cases[] = {{0, 1, 0, false, true}, {1, 1, 0, false, false}, {2, 3, 1, true, false},
                        {3, 3, 1, true, true}};
  const auto value = [c](DWORD id) { return CfgGetSettingValue(c, id); };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.osKind);
    CfgSetSettingValue(c, kOsKind, k.osKind);
    CfgSetSettingValue(c, kIcmMethod, 3);
    CfgSetSettingValue(c, kIcmIntent, 3);
    CfgSetSettingValue(c, kColorMatching, 1);
    CfgSetSettingValue(c, kDmFields, value(kDmFields) | DM_ICMMETHOD | DM_ICMINTENT | DM_MEDIATYPE);
    ASSERT_NO_FATAL_FAILURE(saveAndLoad());
    EXPECT_EQ(value(kIcmMethod), k.method);
    EXPECT_EQ(value(kIcmIntent), k.method);
    EXPECT_EQ(value(kColorMatching), k.colorMatching);
    EXPECT_EQ((value(kDmFields) & (DM_ICMMETHOD | DM_ICMINTENT)) != 0, k.icmBits);
    EXPECT_EQ((value(kDmFields) & DM_MEDIATYPE) != 0, k.mediaBit);
    EXPECT_EQ(value(kOsKind), k.osKind);
  }
}

// Whether another thread can take the settings mutex right now (it is recursive for its holder,
// so the test's own thread cannot tell).
inline bool MutexIsFree() {
  bool free = false;
  std::thread([&] {
    HANDLE mutex = CfgCreateSettingsMutex();
    if (mutex == nullptr) return;
    const DWORD wait = WaitForSingleObject(mutex, 0);
    free = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    if (free) ReleaseMutex(mutex);
    CloseHandle(mutex);
  }).join();
  return free;
}

// The module events sent while it lives, each with the value xdmAdjustMode had when it was sent: a
// recording row goes in front of the context's modules and the list is given back afterwards.
class ModuleEventLog {
 public:
  struct Event {
    DWORD event;
    ULONG_PTR adjustMode;
  };
  explicit ModuleEventLog(DriverContext* c) : list_(CfgGetContextModules(c)) {
    if (list_ == nullptr) return;
    saved_ = *list_;
    rows_.push_back({0, this, nullptr, nullptr, &Record});
    for (LONG i = 0; saved_.rows != nullptr && i < saved_.count; ++i) rows_.push_back(saved_.rows[i]);
    list_->rows = rows_.data();
    list_->count = LONG(rows_.size());
  }
  ModuleEventLog(const ModuleEventLog&) = delete;
  ModuleEventLog& operator=(const ModuleEventLog&) = delete;
  ~ModuleEventLog() {
    if (list_ != nullptr) *list_ = saved_;
  }
  bool installed() const { return list_ != nullptr; }
  const std::vector<Event>& events() const { return events_; }
  // Where `event` was first sent, or -1.
  LONG IndexOf(DWORD event) const {
    for (size_t i = 0; i < events_.size(); ++i)
      if (events_[i].event == event) return LONG(i);
    return -1;
  }

 private:
  static DWORD Record(DriverContext* c, DWORD event, ULONG_PTR*, void* self) {
    static_cast<ModuleEventLog*>(self)->events_.push_back({event, CfgGetSettingValue(c, kAdjustMode)});
    return 0;  // not an answer: the modules behind it get the event as before
  }
  ExtensionModuleList* list_;
  ExtensionModuleList saved_{};
  std::vector<ExtensionModule> rows_;
  std::vector<Event> events_;
};

// --- Where the builds differ ----------------------------------------------------------------------

// The fixture's printer, its context and a settings file path on a drive whose folder exists.
struct Env {
  HANDLE printer;
  DriverContext* context;
  const WCHAR* file;
};

inline std::string ReadWhole(const WCHAR* path) {
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string text(GetFileSize(h, nullptr), '\0');
  DWORD read = 0;
  if (!ReadFile(h, text.data(), DWORD(text.size()), &read, nullptr)) read = 0;
  CloseHandle(h);
  text.resize(read);
  return text;
}

inline std::u16string Decimal(ULONG_PTR value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// The file stamped for this driver in the printer's section, or for another language.
inline void Stamp(const Env& e, const WCHAR* path, bool otherLanguage) {
  const WCHAR* section = StoGetSettingsSectionCached(e.context);
  StoWriteVersionStamp(path, nullptr, e.context, section, nullptr, FALSE);
  if (otherLanguage)
    WritePrivateProfileStringW(section, u"QstLanguage",
                               Decimal(CfgGetSettingValue(e.context, kLanguage) + 1).c_str(), path);
}

// The message boxes shown for a header stamped for another language and for a tray that
// contradicts its lock. Both are answered if they come; an answer left over is dropped.
inline ULONG_PTR RefusalMessages(const Env& e) {
  WinplatScriptClear();
  WinplatUiLogClear();
  for (int i = 0; i < 2; ++i) {
    WINPLAT_SCRIPT_ACTION ok{WINPLAT_ACT_ANSWER, IDOK, -1, 0, nullptr, FALSE, {}, {}};
    WinplatScriptPush(&ok);
  }
  DeleteFileW(e.file);
  Stamp(e, e.file, true);
  StoLoadSettingsFile(e.printer, e.file, 0, e.context);
  Stamp(e, e.file, false);
  const WCHAR* section = StoGetSettingsSectionCached(e.context);
  WritePrivateProfileStringW(section, CfgGetSettingName(e.context, kTray),
                             Decimal(CfgGetSettingValue(e.context, kTray) + 1).c_str(), e.file);
  CfgSetSettingValue(e.context, kTrayLock, 1);
  StoLoadSettingsFile(e.printer, e.file, 1, e.context);
  CfgSetSettingValue(e.context, kTrayLock, 0);
  ULONG_PTR boxes = 0;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[64] = {};
    WinplatUiLogLine(i, line, sizeof line);
    if (std::string(line).rfind("message box:", 0) == 0) ++boxes;
  }
  WinplatScriptClear();
  return boxes;
}

// 1 when a stamp section written from the context holds the first tile setting.
inline ULONG_PTR StampSectionHoldsTiles(const Env& e) {
  DeleteFileW(e.file);
  StoTransferSettingsSection(e.printer, e.file, 0x22, e.context);
  WCHAR value[32] = {};
  return GetPrivateProfileStringW(StoGetSettingsSectionCached(e.context), CfgGetSettingName(e.context, kFirstTile),
                                  u"", value, 32, e.file) != 0
             ? 1
             : 0;
}

// xdmAdjustMode (1 in the context) as the modules see it when the merge of a full load is done.
inline ULONG_PTR AdjustModeInTheMerge(const Env& e) {
  CfgSetSettingValue(e.context, kAdjustMode, 1);
  DeleteFileW(e.file);
  if (StoSaveSettingsFile(e.printer, e.file, 0x8002, e.context) != 1) return 99;
  ModuleEventLog log(e.context);
  StoLoadSettingsFile(e.printer, e.file, 0x8000, e.context);
  const LONG merged = log.IndexOf(kEventMergeComplete);
  return merged < 0 ? 99 : log.events()[size_t(merged)].adjustMode;
}

// A quality file stamped for another language, beside an older per-printer copy: 1 when the load
// rewrote the file, 2 when it wrote the copy.
inline ULONG_PTR QualityCopyWritten(const Env& e) {
  DWORD quality = 0;  // a named quality setting
  for (DWORD id = 1; id < 1249 && quality == 0; ++id) {
    const ContextSettingItem* item = CfgFindSettingItem(e.context, id);
    const WCHAR* name = CfgGetSettingName(e.context, id);
    if (item != nullptr && (item->stateBits & 0x10) != 0 && name != nullptr && name[0] != 0) quality = id;
  }
  WCHAR file[MAX_PATH + 1] = {}, folder[MAX_PATH + 1] = {}, copy[MAX_PATH + 1] = {};
  if (quality == 0 || StoBuildWorkFolderPath(file, MAX_PATH + 1, u"q\\fine.qsq", e.context) == nullptr ||
      StoBuildWorkFolderPath(folder, MAX_PATH + 1, u"q", e.context) == nullptr ||
      StoBuildUserQualityFilePath(copy, file, MAX_PATH + 1, e.context) == 0)
    return 99;
  CreateDirectoryW(folder, nullptr);
  const WCHAR* language = CfgCopyLanguageCode(e.context);
  const WCHAR* name = CfgGetSettingName(e.context, quality);
  const ULONG_PTR value = CfgGetSettingValue(e.context, quality);
  DeleteFileW(file);
  DeleteFileW(copy);
  Stamp(e, file, true);
  WritePrivateProfileStringW(language, name, Decimal(value + 1).c_str(), file);
  Stamp(e, copy, false);
  WritePrivateProfileStringW(language, name, Decimal(value).c_str(), copy);
  const std::string fileBefore = ReadWhole(file), copyBefore = ReadWhole(copy);
  StoLoadSettingsFile(e.printer, file, 0x10, e.context);
  return (ReadWhole(file) != fileBefore ? 1 : 0) | (ReadWhole(copy) != copyBefore ? 2 : 0);
}

struct BuildCase {
  const char* name;
  ULONG_PTR (*run)(const Env& e);
  ULONG_PTR shared;
  ULONG_PTR interface;
};

inline constexpr BuildCase kBuildCases[] = {
    {"message boxes for a refused header and a refused lock", RefusalMessages, 0, 2},
    {"a stamp section holds the tile settings", StampSectionHoldsTiles, 1, 0},
    {"xdmAdjustMode in the merge of a full load", AdjustModeInTheMerge, 0, 1},
    {"a quality file that does not fit: 1 file rewritten, 2 copy written", QualityCopyWritten, 1, 2},
};

// Runs every case on the fixture and compares with the build's column.
inline void ExpectBuildDifferences(bool interfaceBuild, const Env& e) {
  for (const BuildCase& k : kBuildCases) {
    EXPECT_EQ(k.run(e), interfaceBuild ? k.interface : k.shared) << k.name;
    EXPECT_TRUE(MutexIsFree()) << k.name;
  }
}

}  // namespace settings_file_cases

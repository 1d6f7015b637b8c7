// Test support for the per-printer stores: a machine with the test printer "Desk", a handle with
// administrator access and one without, contexts built on either, the raw printer data and the
// settings INI as a test sees them, and a chapter module stand-in for the alternative-key passes.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core_test_support.h"
#include "store/paths.h"
#include "store_test_support.h"

// Answers the alternative-key events as the chapter module does: every setting but the chapter
// settings 996-1009 keeps its place.
inline DWORD StoTestChapterEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* buffer) {
  if ((event == kEventSaveClassFilter || event == kEventLoadClassFilter) && args != nullptr) {
    const auto* item = reinterpret_cast<const ContextSettingItem*>(args[1]);
    args[2] = item != nullptr && item->id >= 996 && item->id <= 1009 ? 0 : 1;
    return 1;
  }
  return CfgHandleChapterEvent(context, event, args, buffer);
}

// Module commands seen by the lock module's slot.
inline std::vector<DWORD>& StoTestLockCommands() {
  static std::vector<DWORD> commands;
  return commands;
}
inline DWORD StoTestLockCommand(DriverContext* context, WORD command, void* buffer) {
  StoTestLockCommands().push_back(command);
  return CfgHandleLockCommand(context, command, buffer);
}

class StoPrinterTest : public ::testing::Test {
 protected:
  virtual const char* ModelFile() const { return "core_model.txt"; }

  void SetUp() override {
    LONG count = 0;
    const ExtensionModule* rows = CfgGetExtensionModuleTable(&count);
    ASSERT_EQ(count, kExtensionModuleCount);
    for (LONG i = 0; i < count; ++i) modules_[i] = rows[i];
    modules_[kModuleChapters - 1].eventHandler = StoTestChapterEvent;
    modules_[kModuleLocks - 1].commandHandler = StoTestLockCommand;
    table_ = {modules_, count};
    CfgSetExtensionModuleTable(&table_);
    StoTestLockCommands().clear();

    user_ = CoreOpenTestPrinter(machine_, ModelFile());
    ASSERT_NE(user_, nullptr);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &all));
    // The installer creates the machine work folder that holds the settings INI.
    WCHAR folder[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolderByHandle(folder, MAX_PATH, admin_), 0u);
    CreateDirectoryW(folder, nullptr);
  }
  void TearDown() override {
    for (DriverContext* c : contexts_) CfgDestroyContext(c, kReleaseDestroy);
    if (admin_ != nullptr) ClosePrinter(admin_);
    if (user_ != nullptr) ClosePrinter(user_);
    CfgSetExtensionModuleTable(nullptr);
  }

  // A full context of the printer as the status interface builds one (destroyed by TearDown).
  DriverContext* Build(HANDLE printer, DWORD flags = 0) {
    DriverContext* c = CfgBuildContext(printer, nullptr, nullptr, flags, kKindStatusApi, 0, nullptr, nullptr);
    if (c != nullptr) contexts_.push_back(c);
    return c;
  }
  DriverContext* BuildAdmin(DWORD flags = 0) { return Build(admin_, flags); }

  // The raw printer-data value; empty when it is missing.
  std::vector<BYTE> Raw(const WCHAR* name) {
    std::vector<BYTE> data(16384);
    DWORD type = 0, needed = 0;
    if (GetPrinterDataW(admin_, const_cast<LPWSTR>(name), &type, data.data(), DWORD(data.size()), &needed) !=
        ERROR_SUCCESS)
      return {};
    data.resize(needed);
    return data;
  }
  bool Present(const WCHAR* name) {
    BYTE data[16];
    DWORD type = 0, needed = 0;
    const DWORD rc = GetPrinterDataW(admin_, const_cast<LPWSTR>(name), &type, data, sizeof(data), &needed);
    return rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA;
  }
  void SetRaw(const WCHAR* name, const void* data, DWORD size, DWORD type = REG_BINARY) {
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(name), type, static_cast<BYTE*>(const_cast<void*>(data)),
                              size),
              DWORD(ERROR_SUCCESS))
        << StoTestNarrow(name);
  }

  // The settings INI of the printer and its printer section, as a context names them.
  std::u16string IniPath(DriverContext* c) { return StoGetSettingsIniPath(c); }
  std::u16string Section(DriverContext* c) { return StoGetSettingsSectionCached(c); }
  std::string ReadIni(const std::u16string& path, const WCHAR* section, const WCHAR* key) {
    WCHAR text[600] = {};
    GetPrivateProfileStringW(section, key, u"<missing>", text, 600, path.c_str());
    return StoTestNarrow(text);
  }
  void WriteIni(const std::u16string& path, const WCHAR* section, const WCHAR* key, const WCHAR* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, path.c_str()));
  }

  std::string Text(DriverContext* c, DWORD id) {
    WCHAR text[600] = {};
    CfgGetSettingText(c, CfgFindSettingItem(c, id), text, 600);
    return StoTestNarrow(text);
  }

  winplat_testing::TempMachine machine_;
  HANDLE user_ = nullptr;   // no administrator access: printer data cannot be written
  HANDLE admin_ = nullptr;  // administrator access
  ExtensionModule modules_[kExtensionModuleCount] = {};
  ExtensionModuleTable table_ = {};
  std::vector<DriverContext*> contexts_;
};

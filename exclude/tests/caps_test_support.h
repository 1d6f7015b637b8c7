// Test support for the capability queries: the printer installed with the test model description
// or a variant of it (text edits), a handle at a chosen interface version, and the language
// library double installed where the model says.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "api_test_support.h"
#include "caps_model_variants.h"
#include "model/model_cache.h"
#include "store/paths.h"
#include "winplat/host.h"

extern "C" {
LONG WINAPI WENXDrvGetCaps(DWORD handle, DWORD id, void* buffer);
LONG WINAPI WENXDrvInit(DWORD handle, const void* record);
LONG WINAPI WENXDrvGetLastError(DWORD handle);
}

inline std::string CapsBaseModel() { return CapsBaseModel(WENX_SOURCE_DIR); }
inline std::vector<ModelEdit> CompleteModel() { return CompleteModel(CapsBaseModel()); }

// Installs the driver and the printer "Desk" with the test model description changed by `edits`.
inline void CapsInstallPrinter(const winplat_testing::TempMachine& machine, const std::vector<ModelEdit>& edits,
                               int functionBits = 0) {
  const std::string base = CapsBaseModel();
  std::string model = base;
  ASSERT_TRUE(ApplyModelEdits(model, edits));
  // A variant changes an item in place: a second block of an item would leave which one counts to
  // the parser.
  const std::vector<std::string> had = ItemBlockSymbols(base);
  std::vector<std::string> has = ItemBlockSymbols(model);
  std::sort(has.begin(), has.end());
  for (size_t i = 1; i < has.size(); ++i) {
    if (has[i] == has[i - 1]) {
      ASSERT_GT(std::count(had.begin(), had.end(), has[i]), 1) << "a second block for " << has[i];
    }
  }
  machine.WriteFile("host-files/model/TV52Q179.WXD", model);
  machine.WriteFile("host-files/TV52D472.ini", ApiDriverIni(16, functionBits));
  std::string error;
  // The capability tests start from a printer its driver has not initialised: no stored DEVMODE
  // and no device settings in printer data.
  WinplatSetMachineSetting("driver_defaults", "0");
  wenxsetup::DriverDefinition driver{kApiDriverName, winplat_testing::BuildLibDir(),
                               machine.root() + "/host-files/model/TV52Q179.WXD",
                               {machine.root() + "/host-files/TV52D472.ini"}};
  ASSERT_EQ(wenxsetup::SetupMachine(machine.root(), driver,
                                    {kApiPrinterName, u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error),
            1)
      << error;
}

class CapsTest : public ::testing::Test {
 public:
  static std::string BaseModel() { return CapsBaseModel(); }

 protected:
  // Installs the printer with the edited model description and enables a handle at `version`.
  void Open(const std::vector<ModelEdit>& edits = {}, LONG version = 16, int functionBits = 0) {
    // Parsed descriptions are kept per process by their Windows path, which every test machine
    // shares: a variant must not meet the parse of another.
    MdlFreeDescriptionCache();
    CapsInstallPrinter(machine_, edits, functionBits);
    handle_ = WENXDrvEnable(kApiPrinterNameA);
    ASSERT_NE(handle_, 0u);
    const DWORD record[2] = {8, DWORD(version)};
    ASSERT_EQ(WENXDrvInit(handle_, record), 1);
    entry_ = ApiLookupHandle(handle_);
    ASSERT_NE(entry_, nullptr);
    context_ = entry_->context;
    InstallLanguageLibrary();
  }
  void TearDown() override {
    entry_.reset();
    if (handle_ != 0) WENXDrvDisable(handle_);
    handle_ = 0;
    MdlFreeDescriptionCache();
  }

  // The double goes into the driver folder under the name the model gives (with the language's
  // code in it).
  void InstallLanguageLibrary() {
    const std::string bytes = ReadTextFile(winplat_testing::BuildLibDir() + "/fake_language_library.so");
    const WCHAR* path = StoGetResourceDllPath(context_);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(path != nullptr && path[0] != 0);
    std::u16string name(path);
    name = name.substr(name.rfind(u'\\') + 1);
    // Written beside and renamed over: a context parked from an earlier handle may still hold the
    // library loaded, and rewriting a loaded library in place would change the code it runs.
    const std::string target = machine_.Host(std::u16string(kApiDriverDirectory) + name);
    {
      std::ofstream out(target + ".new", std::ios::binary);
      out << bytes;
      ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(std::rename((target + ".new").c_str(), target.c_str()), 0);
  }

  LONG Caps(DWORD id, void* buffer = nullptr) { return WENXDrvGetCaps(handle_, id, buffer); }

  // A value list: asked for its count, then filled into exactly that many entries (of `width`
  // values each).
  std::vector<LONG> List(DWORD id, size_t width = 1) {
    const LONG n = Caps(id);
    if (n <= 0) return {};
    std::vector<LONG> values(static_cast<size_t>(n) * width);
    EXPECT_EQ(Caps(id, values.data()), n) << id;
    return values;
  }
  // A name list in slots of `slot` bytes, likewise.
  std::vector<std::string> Names(DWORD id, size_t slot) {
    const LONG n = Caps(id);
    if (n <= 0) return {};
    std::vector<char> bytes(static_cast<size_t>(n) * slot);
    EXPECT_EQ(Caps(id, bytes.data()), n) << id;
    std::vector<std::string> names;
    for (LONG i = 0; i < n; ++i) {
      const char* s = bytes.data() + size_t(i) * slot;
      names.emplace_back(s, strnlen(s, slot));
    }
    return names;
  }

  std::vector<BYTE> Settings() {
    const BYTE* bytes = context_->settingsBlock->bytes;
    return {bytes, bytes + sizeof(context_->settingsBlock->bytes)};
  }
  // Runs `step` with the context's printer open, as during a call of the interface.
  template <typename Step>
  void WithPrinter(Step step) {
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<WCHAR*>(kApiPrinterName), &printer, nullptr));
    context_->printer = printer;
    step();
    context_->printer = nullptr;
    ClosePrinter(printer);
  }
  ULONG_PTR Get(DWORD id) { return CfgGetSettingValue(context_, id); }
  void Set(DWORD id, ULONG_PTR value) { CfgSetSettingValue(context_, id, value); }

  winplat_testing::TempMachine machine_;
  DWORD handle_ = 0;
  std::shared_ptr<ApiHandleEntry> entry_;
  DriverContext* context_ = nullptr;
};

// The context's pages with every control bound to `nameNumber` left out, in place while it lives.
class PagesWithout {
 public:
  PagesWithout(DriverContext* context, WORD nameNumber) : context_(context), saved_(context->pages) {
    pages_.assign(saved_->rows, saved_->rows + saved_->count);
    controls_.reserve(pages_.size());
    for (PageRecord& page : pages_) {
      controls_.emplace_back();
      for (WORD i = 0; page.controls != nullptr && i < page.controlCount; ++i) {
        if (page.controls[i].nameNumber != nameNumber) controls_.back().push_back(page.controls[i]);
      }
      page.controls = controls_.back().data();
      page.controlCount = WORD(controls_.back().size());
    }
    table_ = {pages_.size(), pages_.data()};
    context_->pages = &table_;
  }
  ~PagesWithout() { context_->pages = saved_; }

 private:
  DriverContext* context_;
  CountedTable<PageRecord>* saved_;
  std::vector<PageRecord> pages_;
  std::vector<std::vector<ControlRecord>> controls_;
  CountedTable<PageRecord> table_{};
};

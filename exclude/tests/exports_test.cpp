// The status and capability interface as another program uses it: the library loaded through the
// loader from the driver folder of a machine set up by the set-up tool.
#include <cstring>
#include <vector>

#include "api_test_support.h"
#include "winplat/host.h"

namespace {

using CheckApiVerFn = LONG(WINAPI*)(const char*);
using EnableFn = DWORD(WINAPI*)(const char*);
using InitFn = LONG(WINAPI*)(DWORD, const void*);
using DisableFn = LONG(WINAPI*)(DWORD);
using GetDevmodeFn = LONG(WINAPI*)(DWORD, DWORD, DEVMODEW*);
using GetDevmodeExFn = LONG(WINAPI*)(DWORD, DWORD, DEVMODEW*, const DEVMODEW*);
using GetCapsFn = LONG(WINAPI*)(DWORD, DWORD, void*);
using QualityFn = LONG(WINAPI*)(DWORD);
using LastErrorFn = LONG(WINAPI*)(DWORD);

constexpr LONG kDevmodeBytes = 1236;

struct InitRecord {
  DWORD size;
  LONG version;
};

class ApiExportsTest : public ::testing::Test {
 protected:
  // The driver INI of the machine; a case that wants another sets it and calls Load again.
  void Load(const std::string& driverIni) {
    Unload();
    ASSERT_EQ(ApiSetupPrinter(machine_, driverIni), 1);
    module_ = LoadLibraryW(kApiLibraryPath);
    ASSERT_NE(module_, nullptr);
    checkVer = Fn<CheckApiVerFn>("WENXDrvCheckAPIVer");
    enable = Fn<EnableFn>("WENXDrvEnable");
    init = Fn<InitFn>("WENXDrvInit");
    disable = Fn<DisableFn>("WENXDrvDisable");
    getDevmode = Fn<GetDevmodeFn>("WENXDrvGetDevmode");
    getDevmodeEx = Fn<GetDevmodeExFn>("WENXDrvGetDevmodeEx");
    getCaps = Fn<GetCapsFn>("WENXDrvGetCaps");
    saveQuality = Fn<QualityFn>("WENXDrvSaveQualityData");
    restoreQuality = Fn<QualityFn>("WENXDrvRestoreQualityData");
    lastError = Fn<LastErrorFn>("WENXDrvGetLastError");
  }
  void Unload() {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
  }
  void TearDown() override { Unload(); }

  template <typename T>
  T Fn(const char* name) {
    auto fn = reinterpret_cast<T>(GetProcAddress(module_, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  // An enabled and initialised handle at `version`.
  DWORD Open(LONG version) {
    const DWORD handle = enable(kApiPrinterNameA);
    EXPECT_NE(handle, 0u);
    const InitRecord record{sizeof(InitRecord), version};
    EXPECT_EQ(init(handle, &record), 1);
    return handle;
  }

  winplat_testing::TempMachine machine_;
  HMODULE module_ = nullptr;
  CheckApiVerFn checkVer = nullptr;
  EnableFn enable = nullptr;
  InitFn init = nullptr;
  DisableFn disable = nullptr;
  GetDevmodeFn getDevmode = nullptr;
  GetDevmodeExFn getDevmodeEx = nullptr;
  GetCapsFn getCaps = nullptr;
  QualityFn saveQuality = nullptr;
  QualityFn restoreQuality = nullptr;
  LastErrorFn lastError = nullptr;
};

TEST_F(ApiExportsTest, EnableReadsTheDevmodeAndDisables) {
  Load(ApiDriverIni(16));
  const DWORD handle = Open(16);
  EXPECT_EQ(getDevmode(handle, 1, nullptr), kDevmodeBytes);
  std::vector<BYTE> devmode(kDevmodeBytes + 16, 0xCC);
  ASSERT_EQ(getDevmode(handle, 1, reinterpret_cast<DEVMODEW*>(devmode.data())), kDevmodeBytes);
  const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
  EXPECT_EQ(dm->dmSize, 220);
  EXPECT_EQ(dm->dmDriverExtra, 1016);
  EXPECT_EQ(std::memcmp(devmode.data() + 220, "WENX", 4), 0);
  EXPECT_EQ(devmode[kDevmodeBytes], 0xCC) << "wrote past the DEVMODE";
  EXPECT_EQ(lastError(handle), 0);
  EXPECT_EQ(disable(handle), 1);
  EXPECT_EQ(getDevmode(handle, 1, nullptr), -1);
  EXPECT_EQ(lastError(handle), -1);
}

}  // namespace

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


// Setting a status item through the loaded library: handle 0, an id the version does not support,
// and a set that lands.
TEST_F(ApiExportsTest, SetStatusThroughTheLoader) {
  Load(ApiDriverIni(16));
  using SetStatusFn = LONG(WINAPI*)(DWORD, DWORD, void*, BYTE*, LONG);
  const auto setStatus = Fn<SetStatusFn>("WENXDrvSetStatus");
  ASSERT_NE(setStatus, nullptr);
  const DWORD handle = Open(16);
  DWORD record[8] = {1, 7};
  EXPECT_EQ(setStatus(0, 9, record, nullptr, 1), -1);
  EXPECT_EQ(setStatus(handle, 80, record, nullptr, 1), -1) << "no row at version 16";
  EXPECT_EQ(lastError(handle), 2);
  EXPECT_EQ(setStatus(handle, 9, record, nullptr, 1), 0);
  EXPECT_EQ(lastError(handle), 2) << "a success puts the previous last error back";
  std::vector<BYTE> devmode(kDevmodeBytes);
  ASSERT_EQ(getDevmode(handle, 4, reinterpret_cast<DEVMODEW*>(devmode.data())), kDevmodeBytes);
  EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(devmode.data())->dmCopies, 7);
  // Read back through the loader too.
  using GetStatusFn = LONG(WINAPI*)(DWORD, DWORD, void*, LONG);
  const auto getStatus = Fn<GetStatusFn>("WENXDrvGetStatus");
  ASSERT_NE(getStatus, nullptr);
  DWORD read[8] = {};
  EXPECT_EQ(getStatus(0, 9, read, 1), -1);
  EXPECT_EQ(getStatus(handle, 9, read, 1), 32);
  EXPECT_EQ(read[0], 1u);
  EXPECT_EQ(read[1], 7u);
  disable(handle);
}

TEST_F(ApiExportsTest, OnlyTheInterfaceIsExported) {
  Load(ApiDriverIni(16));
  for (const char* hidden : {"ApiGetStatusItem", "ApiEnableHandle", "CfgCreateContext"})
    EXPECT_EQ(GetProcAddress(module_, hidden), nullptr) << hidden;
}

// The model's version comes from the driver INI; versions above 3 leave the active version alone.
TEST_F(ApiExportsTest, VersionNegotiation) {
  Load(ApiDriverIni(16));
  const std::string ini = machine_.Host(std::u16string(kApiDriverDirectory) + u"TV52D472.ini");
  const struct {
    const char* text;
    LONG answer;
  } cases[] = {
      {"[WENXAPI]\r\nWENXAPIVer=20\r\n", 16}, {"[WENXAPI]\r\nWENXAPIVer=10\r\n", 10},
      {"[WENXAPI]\r\nWENXAPIVer=-5\r\n", 0},  {"[WENXAPI]\r\nWENXAPIVer=-1\r\n", 3},
      {"[WENXAPI]\r\nOther=1\r\n", 3},        {"", 3},
  };
  for (const auto& c : cases) {
    machine_.WriteFile(ini.substr(machine_.root().size() + 1), c.text);
    EXPECT_EQ(checkVer(kApiPrinterNameA), c.answer) << c.text;
  }
  EXPECT_EQ(checkVer(nullptr), 0);
  EXPECT_EQ(checkVer(""), 0);
  EXPECT_EQ(checkVer("No such printer"), 3);
  EXPECT_EQ(enable(""), 0u);
  EXPECT_EQ(enable(nullptr), 0u);
  EXPECT_EQ(enable("No such printer"), 0u);
  EXPECT_EQ(enable(std::string(300, 'D').c_str()), 0u) << "a name longer than 260 characters is not cut";

  // The active version shows in the status bitmap: version 0 has no ids, 3 has ids 1-35, 4 also 36.
  auto activeBits = [&](int model) {
    machine_.WriteFile(ini.substr(machine_.root().size() + 1), ApiDriverIni(model));
    const DWORD handle = enable(kApiPrinterNameA);
    std::vector<BYTE> map(64);
    EXPECT_EQ(getCaps(handle, 0, map.data()), model > 5 && model != 20 ? 64 : 32);
    disable(handle);
    return std::make_pair((map[0] & 0x80) != 0, (map[35 / 8] & (0x80 >> (35 % 8))) != 0);
  };
  EXPECT_EQ(activeBits(0), std::make_pair(false, false)) << "0 becomes the active version";
  EXPECT_EQ(activeBits(20), std::make_pair(false, false)) << "16 leaves the active version at 0";
  EXPECT_EQ(activeBits(3), std::make_pair(true, false)) << "3 becomes the active version";
  EXPECT_EQ(activeBits(4), std::make_pair(true, false)) << "4 leaves the active version at 3";
}

TEST_F(ApiExportsTest, InitTakesTheSmallerVersion) {
  const struct {
    int model;
    LONG caller;
    LONG mapSize;
    DWORD lastInRange;  // the last status id inside the resulting version's first range
  } cases[] = {
      {10, 12, 64, 54},  // version 10
      {16, 4, 32, 36},   // version 4
      {16, 6, 64, 45},   // version 6: the map grows to 64 bytes
      {16, -3, 32, 0},   // version 0
      {16, 16, 64, 79},  // version 16: its first range runs to 126, the table to 79
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " caller " << c.caller);
    Load(ApiDriverIni(c.model));
    const DWORD handle = Open(c.caller);
    std::vector<BYTE> map(64, 0xFF);
    ASSERT_EQ(getCaps(handle, 0, map.data()), c.mapSize);
    DWORD last = 0;
    for (DWORD id = 1; id <= 256; ++id) {
      if (map[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) last = id;
    }
    EXPECT_EQ(last, c.lastInRange);
    if (c.mapSize == 32) {
      EXPECT_EQ(map[32], 0xFF) << "the map is only cleared to its size";
    }
    disable(handle);
  }
  Load(ApiDriverIni(16));
  EXPECT_EQ(init(0, nullptr), 0);
  const DWORD handle = enable(kApiPrinterNameA);
  EXPECT_EQ(init(handle, nullptr), 0);
  disable(handle);
}

TEST_F(ApiExportsTest, StatusBitmapAtVersion16) {
  Load(ApiDriverIni(16));
  const DWORD handle = Open(16);
  std::vector<BYTE> map(64);
  ASSERT_EQ(getCaps(handle, 0, map.data()), 64);
  auto has = [&](DWORD id) { return (map[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) != 0; };
  for (DWORD id : {37u, 44u, 263u, 80u, 126u, 270u}) EXPECT_FALSE(has(id)) << id;
  for (DWORD id : {1u, 36u, 38u, 43u, 45u, 79u, 257u, 262u, 264u, 269u}) EXPECT_TRUE(has(id)) << id;
  // A capability outside the support set, one with a row but no handler yet, and a reserved row.
  EXPECT_EQ(getCaps(handle, 273, nullptr), 0);
  EXPECT_EQ(getCaps(handle, 58, nullptr), 0);
  EXPECT_EQ(getCaps(handle, 0x7FFFFFFF, nullptr), 0);
  disable(handle);
}

TEST_F(ApiExportsTest, LastErrorIsKeptFromVersion9) {
  Load(ApiDriverIni(16));
  for (const LONG version : {8, 9}) {
    const DWORD handle = Open(version);
    EXPECT_EQ(getDevmode(handle, 0, nullptr), -1);
    EXPECT_EQ(lastError(handle), version == 8 ? -1 : 1) << version;
    disable(handle);
  }
}

// Calls on a handle that was never given out or is disabled behave as for handle 0.
TEST_F(ApiExportsTest, StaleHandlesAreRefused) {
  Load(ApiDriverIni(16));
  const DWORD disabled = Open(16);
  ASSERT_EQ(disable(disabled), 1);
  const DWORD live = Open(16);
  EXPECT_NE(live, disabled) << "keys are not reused";
  for (const DWORD handle : {0u, disabled, live + 1000}) {
    SCOPED_TRACE(handle);
    std::vector<BYTE> buffer(2048);
    const InitRecord record{8, 16};
    EXPECT_EQ(init(handle, &record), 0);
    EXPECT_EQ(getDevmode(handle, 1, nullptr), -1);
    EXPECT_EQ(getDevmodeEx(handle, 8, nullptr, reinterpret_cast<DEVMODEW*>(buffer.data())), -1);
    EXPECT_EQ(getCaps(handle, 0, buffer.data()), -1);
    EXPECT_EQ(saveQuality(handle), 0);
    EXPECT_EQ(restoreQuality(handle), 0);
    EXPECT_EQ(lastError(handle), -1);
    EXPECT_EQ(disable(handle), 1);
  }
  EXPECT_EQ(getDevmode(live, 1, nullptr), kDevmodeBytes);
  disable(live);
}

TEST_F(ApiExportsTest, DevmodeFlagCases) {
  Load(ApiDriverIni(16));
  const DWORD handle = Open(16);
  std::vector<BYTE> a(kDevmodeBytes), b(kDevmodeBytes);
  auto* dmA = reinterpret_cast<DEVMODEW*>(a.data());
  auto* dmB = reinterpret_cast<DEVMODEW*>(b.data());
  const struct {
    const char* what;
    bool extended;
    DWORD flags;
    bool withDevmode;
    LONG result;
    LONG error;
  } cases[] = {
      {"no path", false, 0, false, -1, 1},
      {"defaults", false, 1, false, kDevmodeBytes, 0},
      {"defaults before current", false, 3, false, kDevmodeBytes, 0},
      {"current", false, 2, false, kDevmodeBytes, 0},
      {"validate", false, 4, false, kDevmodeBytes, 0},
      {"caller's bit without the extended call", false, 8, false, -1, 1},
      {"extended without a DEVMODE", true, 8, false, -1, 5},
      {"extended with another bit", true, 0x18, true, -1, 1},
      {"extended with none", true, 0, true, -1, 1},
      {"extended merges", true, 8, true, kDevmodeBytes, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(getDevmode(handle, 1, dmB), kDevmodeBytes);  // last error 0, a DEVMODE to hand in
    const LONG got = c.extended ? getDevmodeEx(handle, c.flags, dmA, c.withDevmode ? dmB : nullptr)
                                : getDevmode(handle, c.flags, dmA);
    EXPECT_EQ(got, c.result) << c.what;
    EXPECT_EQ(lastError(handle), c.error) << c.what;
  }
  // Flags with bit 1, 2 or 4 take the plain path also in the extended call.
  ASSERT_EQ(getDevmode(handle, 9, dmA), kDevmodeBytes);
  ASSERT_EQ(getDevmodeEx(handle, 9, dmB, nullptr), kDevmodeBytes);
  EXPECT_EQ(a, b);
  disable(handle);
}

// A caller's DEVMODE comes without its buffer size: only a known public size is taken, and no more
// than this driver's private part is read behind it.
TEST_F(ApiExportsTest, HostileCallerDevmode) {
  Load(ApiDriverIni(16));
  const DWORD handle = Open(16);
  std::vector<BYTE> good(kDevmodeBytes);
  ASSERT_EQ(getDevmode(handle, 1, reinterpret_cast<DEVMODEW*>(good.data())), kDevmodeBytes);
  const struct {
    const char* what;
    WORD size;
    WORD extra;
    size_t allocated;  // bytes of the caller's buffer (ASan sees any read past them)
    LONG result;
  } cases[] = {
      {"size beyond any DEVMODE", 0xFFFF, 0, kDevmodeBytes, -1},
      {"size of no DEVMODE", 100, 0, kDevmodeBytes, -1},
      {"ANSI size", 156, 0, kDevmodeBytes, -1},
      {"private part claimed far too long", 220, 60000, kDevmodeBytes, kDevmodeBytes},
      {"public part only", 220, 0, 220, kDevmodeBytes},
      {"older public size", 188, 0, 188, kDevmodeBytes},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> caller(good.begin(), good.begin() + c.allocated);
    caller.shrink_to_fit();
    auto* dm = reinterpret_cast<DEVMODEW*>(caller.data());
    if (c.allocated >= offsetof(DEVMODEW, dmDriverExtra) + 2) {
      dm->dmSize = c.size;
      dm->dmDriverExtra = c.extra;
    }
    std::vector<BYTE> out(kDevmodeBytes);
    EXPECT_EQ(getDevmodeEx(handle, 8, reinterpret_cast<DEVMODEW*>(out.data()), dm), c.result) << c.what;
    if (c.result == -1) {
      EXPECT_EQ(lastError(handle), 5) << c.what;
    }
  }
  disable(handle);
}

// Each handle keeps its own version: one handle's init never changes what another answers.
TEST_F(ApiExportsTest, TwoHandlesAtDifferentVersions) {
  Load(ApiDriverIni(16));
  const DWORD high = Open(16);
  const DWORD low = Open(5);
  EXPECT_EQ(getCaps(high, 0, nullptr), 64);
  EXPECT_EQ(getCaps(low, 0, nullptr), 32);
  std::vector<BYTE> map(32);
  EXPECT_EQ(getCaps(low, 0, map.data()), 32);
  // Version 8 keeps no last error, version 16 does.
  const DWORD eight = Open(8);
  getDevmode(high, 0, nullptr);
  getDevmode(eight, 0, nullptr);
  EXPECT_EQ(lastError(high), 1);
  EXPECT_EQ(lastError(eight), -1);
  EXPECT_EQ(getCaps(high, 0, nullptr), 64);
  for (DWORD h : {high, low, eight}) disable(h);
}


// The interface's stamp (slot 256) is written by the first handle only: later handles keep what is
// stored there.
TEST_F(ApiExportsTest, LaterHandlesKeepTheInterfaceStamp) {
  Load(ApiDriverIni(16));
  disable(Open(16));
  std::string ini = machine_.ReadFile("C/_wenx/TV52D470.ini");
  const size_t section = ini.find("[Stamp256");
  ASSERT_NE(section, std::string::npos) << ini;
  const size_t density = ini.find("wdmWmDensity=", section);
  ASSERT_NE(density, std::string::npos);
  ini.replace(density, ini.find('\n', density) - density, "wdmWmDensity=77\r");
  machine_.WriteFile("C/_wenx/TV52D470.ini", ini);
  disable(Open(16));
  const std::string after = machine_.ReadFile("C/_wenx/TV52D470.ini");
  EXPECT_NE(after.find("wdmWmDensity=77", after.find("[Stamp256")), std::string::npos) << after;
}

// Entry 128 of the quality list names the interface's quality file: entry 0's file with the
// character before its extension's dot made 'y'. An entry without a dot registers nothing.
TEST_F(ApiExportsTest, InterfaceQualitySetEntry) {
  const struct {
    const char* entry0;
    const char* entry128;  // null: no entry
  } cases[] = {
      {"C:\\q\\set1.qsx", "C:\\q\\sety.qsx"},
      {"C:\\q\\plain", nullptr},
      {".qsx", nullptr},
  };
  Load(ApiDriverIni(16));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry0);
    machine_.WriteFile("C/_wenx/TV52D470.ini", std::string("[Desk]\r\nQualityList0=") + c.entry0 + "\r\n");
    disable(Open(16));
    const std::string ini = machine_.ReadFile("C/_wenx/TV52D470.ini");
    if (c.entry128 == nullptr) {
      EXPECT_EQ(ini.find("QualityList128"), std::string::npos) << ini;
    } else {
      EXPECT_NE(ini.find(std::string("QualityList128=") + c.entry128), std::string::npos) << ini;
      EXPECT_NE(ini.find("QualityList128Name="), std::string::npos) << ini;
    }
  }
}

}  // namespace

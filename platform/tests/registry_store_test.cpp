// The hive file after a run of writes: each write formats again only the keys it changed, and the
// file must still hold every key and value as the tree does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "temp_machine.h"
#include "winplat/registry.h"

namespace {

using winplat_testing::TempMachine;

// Reads the hives from their files again, as a freshly started process would: the registry
// drops what it holds when the machine root changes.
void ReloadHives(const TempMachine& m) {
  setenv("WINPLAT_ROOT", (m.root() + "/elsewhere").c_str(), 1);
  RegFlushKey(HKEY_CURRENT_USER);
  DWORD n = 0;
  RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  setenv("WINPLAT_ROOT", m.root().c_str(), 1);
}

LONG Put(const char16_t* path, const char16_t* name, const std::string& data) {
  HKEY k = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(k, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                      static_cast<DWORD>(data.size()));
  RegCloseKey(k);
  return rc;
}

// The value's bytes, or "<missing>".
std::string Read(const char16_t* path, const char16_t* name) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return "<missing>";
  BYTE buf[256];
  DWORD size = sizeof buf;
  LONG rc = RegQueryValueExW(k, name, nullptr, nullptr, buf, &size);
  RegCloseKey(k);
  return rc == ERROR_SUCCESS ? std::string(reinterpret_cast<char*>(buf), size) : "<missing>";
}

TEST(RegistryStore, EveryChangeAndEverythingUnchangedReachTheFile) {
  TempMachine m;
  ASSERT_EQ(Put(u"Software\\A", u"one", "first"), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"Software\\B\\C", u"two", "a longer value"), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"Software\\D", u"keep", "untouched"), ERROR_SUCCESS);
  struct Expect {
    const char16_t* path;
    const char16_t* name;
    std::string data;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<Expect> expected;
  };
  const Step steps[] = {
      {"a value replaced by a shorter one", [] { Put(u"Software\\B\\C", u"two", "short"); },
       {{u"Software\\B\\C", u"two", "short"}, {u"Software\\A", u"one", "first"}}},
      {"a value added beside another", [] { Put(u"Software\\A", u"three", "added"); },
       {{u"Software\\A", u"one", "first"}, {u"Software\\A", u"three", "added"}}},
      {"a value deleted",
       [] {
         HKEY k = nullptr;
         RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\A", 0, KEY_ALL_ACCESS, &k);
         RegDeleteValueW(k, u"one");
         RegCloseKey(k);
       },
       {{u"Software\\A", u"one", "<missing>"}, {u"Software\\A", u"three", "added"}}},
      {"a key deleted and created again",
       [] {
         RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\B\\C");
         Put(u"Software\\B\\C", u"new", "again");
       },
       {{u"Software\\B\\C", u"two", "<missing>"}, {u"Software\\B\\C", u"new", "again"}}},
  };
  // Each change is made once on a tree written before (formatted lines kept) and once on a tree
  // just read from the file.
  for (bool reloadFirst : {false, true}) {
    for (const auto& s : steps) {
      if (reloadFirst) ReloadHives(m);
      s.change();
      ReloadHives(m);
      for (const auto& e : s.expected)
        EXPECT_EQ(Read(e.path, e.name), e.data) << s.what << (reloadFirst ? " after a reload" : "");
      EXPECT_EQ(Read(u"Software\\D", u"keep"), "untouched") << s.what;
    }
    ASSERT_EQ(Put(u"Software\\A", u"one", "first"), ERROR_SUCCESS);
    ASSERT_EQ(Put(u"Software\\B\\C", u"two", "a longer value"), ERROR_SUCCESS);
  }
}

}  // namespace

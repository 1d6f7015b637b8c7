// The registry: value protocols, names, enumeration, deletion, access rights, persistence and
// writers in several processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_machine.h"
#include "winplat/host.h"
#include "winplat/registry.h"

namespace {

using winplat_testing::TempMachine;

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }
// The length comes from the view, two bytes per code unit, so a terminator is stored only when the
// caller counts it: W(u"abc") gives 6 bytes, while W(std::u16string(u"Hello\0", 6)) gives 12 with
// the NUL among them.
std::string W(std::u16string_view s) { return Bytes(s.data(), s.size() * 2); }

// Makes this process forget its hives, so the next call reads them from their files as a freshly
// started process would: the registry notices a different machine root and back.
void ForgetCachedHives(const TempMachine& m) {
  std::string other = m.root() + "/other-machine";
  setenv("WINPLAT_ROOT", other.c_str(), 1);
  DWORD n = 0;
  // The result does not matter. The call is there to make the registry touch this hive while the
  // root points elsewhere, and the same is done for the machine hive because each one has to be
  // seen under the other root.
  RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  RegQueryInfoKeyW(HKEY_LOCAL_MACHINE, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  // Without the way back, the rest of the test would work on the other directory, and its keys
  // would seem to have vanished.
  setenv("WINPLAT_ROOT", m.root().c_str(), 1);
}

// Opens the key if it exists and creates it otherwise, so tests also use it as a plain open with
// full rights. A failure is recorded with EXPECT_EQ, because ASSERT_EQ cannot be used in a
// function that returns a value, and the test then goes on with a null handle. The caller closes
// the handle.
HKEY Create(HKEY parent, const char16_t* path, REGSAM sam = KEY_ALL_ACCESS) {
  HKEY k = nullptr;
  EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, sam, nullptr, &k, nullptr), ERROR_SUCCESS);
  return k;
}

// Passes exactly data.size() bytes and adds no terminator, so "1234" is a valid four-byte
// REG_DWORD. The error code is returned rather than checked, since many tests expect a refusal.
LONG Set(HKEY k, const char16_t* name, DWORD type, const std::string& data) {
  return RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

// Reads a value whole with the two-call protocol, checking the protocol on the way.
std::string Get(HKEY k, const char16_t* name, DWORD* type = nullptr) {
  DWORD size = 0, t = 0;
  LONG rc = RegQueryValueExW(k, name, nullptr, &t, nullptr, &size);
  // An error comes back as text, so one comparison covers both outcomes: a missing value reads as
  // "<error 2>", 2 being ERROR_FILE_NOT_FOUND.
  if (rc != ERROR_SUCCESS) return "<error " + std::to_string(rc) + ">";
  // Four guard bytes follow the room for the data. The second call is told only about size bytes,
  // so a change in the guard shows that it wrote too far. They also keep the buffer non-empty for
  // a value of zero length.
  std::string buf(size + 4, '\x55');
  DWORD got = size;
  rc = RegQueryValueExW(k, name, nullptr, &t, reinterpret_cast<BYTE*>(buf.data()), &got);
  EXPECT_EQ(rc, ERROR_SUCCESS);
  EXPECT_EQ(got, size);
  EXPECT_EQ(buf.substr(size), std::string(4, '\x55')) << "wrote past the data";
  if (type) *type = t;
  return buf.substr(0, size);
}

struct ValueCase {
  const char16_t* name;
  DWORD type;
  std::string data;
};

// The table is built once and returned by reference, so every call yields the same elements. The
// reload test relies on that when it subtracts data() from the address of a case to print its
// index.
const std::vector<ValueCase>& ValueCases() {
  static const std::vector<ValueCase> cases = {
      {u"sz", REG_SZ, W(std::u16string(u"Hello\0", 6))},
      {u"sz unterminated", REG_SZ, W(u"abc")},  // kept exactly, no terminator added
      {u"expand", REG_EXPAND_SZ, W(std::u16string(u"%SystemRoot%\\x\0", 15))},
      {u"multi", REG_MULTI_SZ, W(std::u16string(u"a\0bc\0\0", 6))},
      {u"dword", REG_DWORD, Bytes("\x78\x56\x34\x12", 4)},
      {u"dword short", REG_DWORD, Bytes("\x01\x02", 2)},  // odd sizes are the writer's business
      {u"qword", REG_QWORD, Bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
      {u"binary", REG_BINARY, Bytes("\0\n%\\ \xff K ", 9)},  // bytes the file format must escape
      {u"empty", REG_BINARY, ""},
      {u"", REG_SZ, W(std::u16string(u"default\0", 8))},  // the key's default value
      {u"odd type", 0x12345678, "x"},
      {u"name with\\backslash %25 and\nnewline", REG_DWORD, Bytes("\0\0\0\0", 4)},
  };
  return cases;
}

TEST(Registry, PredefinedKeysAreSignExtended) {
  // The predefined handles are negative 32-bit numbers widened to pointer size: 0x80000002 has its
  // top bit set, so the upper 32 bits are filled with ones.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_LOCAL_MACHINE), 0xFFFFFFFF80000002ULL);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_CURRENT_USER), 0xFFFFFFFF80000001ULL);
}

TEST(Registry, ValuesKeepTypeAndBytesAcrossReload) {
  TempMachine m;
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Test Vendor\\Values");
  for (const auto& c : ValueCases()) ASSERT_EQ(Set(k, c.name, c.type, c.data), ERROR_SUCCESS);
  // Pass 0 reads back what this process has just written; the hives are then forgotten, so pass 1
  // gets its answers from the files. The handle k was opened before the reload and has to keep
  // working after it.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : ValueCases()) {
      DWORD type = 0;
      EXPECT_EQ(Get(k, c.name, &type), c.data) << "pass " << pass << " case " << (&c - ValueCases().data());
      EXPECT_EQ(type, c.type);
    }
    ForgetCachedHives(m);
  }
  RegCloseKey(k);
}

TEST(Registry, QueryProtocol) {
  TempMachine m;
  HKEY k = Create(HKEY_CURRENT_USER, u"P");
  ASSERT_EQ(Set(k, u"v", REG_BINARY, "12345678"), ERROR_SUCCESS);
  BYTE buf[16] = {};
  // One byte less than the eight stored, the smallest shortfall that must be reported.
  DWORD size = 7, type = 0;
  // A short buffer: ERROR_MORE_DATA and the size needed.
  EXPECT_EQ(RegQueryValueExW(k, u"v", nullptr, &type, buf, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
  // Only the type.
  type = 0;
  EXPECT_EQ(RegQueryValueExW(k, u"v", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  // A buffer without its size, a reserved pointer, a missing value.
  EXPECT_EQ(RegQueryValueExW(k, u"v", nullptr, nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
  // Here &size stands in the reserved position, which has to be null. The other arguments would
  // make a valid size query, so the refusal can come only from that pointer.
  EXPECT_EQ(RegQueryValueExW(k, u"v", &size, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(k, u"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // Names compare without case.
  EXPECT_EQ(Get(k, u"V"), "12345678");
  RegCloseKey(k);
}

TEST(Registry, AnsiFormsConvertStrings) {
  TempMachine m;
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Caf\u00e9");
  ASSERT_EQ(Set(k, u"name", REG_SZ, W(std::u16string(u"Caf\u00e9\u4e00\0", 6))), ERROR_SUCCESS);
  ASSERT_EQ(Set(k, u"bin", REG_BINARY, "ab"), ERROR_SUCCESS);
  DWORD size = 0, type = 0;
  ASSERT_EQ(RegQueryValueExA(k, "NAME", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);  // ANSI bytes, not UTF-16 bytes
  char buf[8] = {};
  DWORD small = 5;
  EXPECT_EQ(RegQueryValueExA(k, "name", nullptr, &type, reinterpret_cast<BYTE*>(buf), &small), ERROR_MORE_DATA);
  EXPECT_EQ(small, 6u);
  // size still holds the 6 from the first query, as the short attempt used its own variable, so
  // this call offers exactly the room needed.
  ASSERT_EQ(RegQueryValueExA(k, "name", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, 6), std::string("Caf\xe9?\0", 6));
  // size is both input and output, so it is set back to the whole buffer before another value is
  // read.
  size = sizeof buf;
  ASSERT_EQ(RegQueryValueExA(k, "bin", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, size), "ab");  // binary data is not converted
  RegCloseKey(k);

  HKEY a = nullptr;
  // \xc9 is the capital form of \xe9, so this open succeeds only if case is ignored beyond ASCII
  // and after conversion from the code page.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\CAF\xc9", 0, KEY_READ, &a), ERROR_SUCCESS);
  HKEY sw = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &sw), ERROR_SUCCESS);
  char name[8];
  DWORD cch = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(sw, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, cch), "Caf\xe9");
  RegCloseKey(a);
  RegCloseKey(sw);
}

// On a Japanese machine names and string data cross the A forms in code page 932; the second
// byte of "\x95\x5C" is a backslash and must not split the key path.
TEST(Registry, AnsiFormsFollowADoubleByteCodePage) {
  TempMachine m;
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\\u8868\u65E5");
  ASSERT_EQ(Set(k, u"\u672C", REG_SZ, W(std::u16string(u"\u65E5\u672C\0", 3))), ERROR_SUCCESS);
  RegCloseKey(k);

  HKEY a = nullptr;
  // The bytes after the separator are 95 5C and 93 FA, one pair per character. A split at every 5C
  // byte would cut the first pair in half and look for a key that does not exist.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\\x95\x5C\x93\xFA", 0, KEY_READ, &a), ERROR_SUCCESS);
  DWORD size = 0, type = 0;
  ASSERT_EQ(RegQueryValueExA(a, "\x96\x7B", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  // Two characters of two bytes each and a NUL of one: 2 + 2 + 1. The stored UTF-16 form has 6
  // bytes, so the size has to be worked out from the converted text.
  EXPECT_EQ(size, 5u);
  char buf[8] = {};
  ASSERT_EQ(RegQueryValueExA(a, "\x96\x7B", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buf, size), std::string("\x93\xFA\x96\x7B\0", 5));
  RegCloseKey(a);

  HKEY sw = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &sw), ERROR_SUCCESS);
  char name[8];
  DWORD cch = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(sw, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, cch), "\x95\x5C\x93\xFA");
  RegCloseKey(sw);
}

TEST(Registry, KeyNamesKeepCaseOfCreation) {
  TempMachine m;
  DWORD disp = 0;
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\MixedCase", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                            &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(k);
  // Other case and a trailing backslash still name the same key, so the disposition must say that
  // it was opened, not created.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\mixedcase\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                            &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  ASSERT_EQ(Set(k, u"Value", REG_DWORD, "1234"), ERROR_SUCCESS);
  ASSERT_EQ(Set(k, u"VALUE", REG_BINARY, "5678"), ERROR_SUCCESS);  // the same value, rewritten
  RegCloseKey(k);
  HKEY sw = Create(HKEY_CURRENT_USER, u"software");
  WCHAR name[32];
  DWORD cch = 32;
  ASSERT_EQ(RegEnumKeyExW(sw, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, cch), u"MixedCase");
  HKEY mc = Create(sw, u"MIXEDCASE");
  // The enumeration calls overwrite cch with the length of the name, here 9 for "MixedCase", so
  // the capacity is set again before the next call.
  cch = 32;
  DWORD type = 0;
  ASSERT_EQ(RegEnumValueW(mc, 0, name, &cch, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  // The second write replaced type and data but not the spelling: the name is still the one first
  // used, while the type is that of the later write. Index 1 then has nothing, which proves that
  // no second value was added.
  EXPECT_EQ(std::u16string(name, cch), u"Value");
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(RegEnumValueW(mc, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(mc);
  RegCloseKey(sw);
  // Malformed paths.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"\\Lead", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_BAD_PATHNAME);
  // An empty component in the middle of a path makes it malformed, and that is reported as such
  // rather than as a key not found.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"a\\\\b", 0, KEY_READ, &k), ERROR_BAD_PATHNAME);
}

TEST(Registry, Enumeration) {
  TempMachine m;
  HKEY k = Create(HKEY_CURRENT_USER, u"E");
  // Created out of order and in mixed case, so the order checked below can come neither from
  // creation nor from a plain comparison of character codes, which would put "ALPHA2" before
  // "Alpha".
  for (const char16_t* n : {u"beta", u"Alpha", u"gamma", u"ALPHA2"}) RegCloseKey(Create(k, n));
  for (const char16_t* n : {u"z", u"a", u"middle"}) ASSERT_EQ(Set(k, n, REG_DWORD, "\1\0\0\0"), ERROR_SUCCESS);
  ASSERT_EQ(Set(k, u"long data", REG_BINARY, std::string(300, 'x')), ERROR_SUCCESS);

  // Subkeys in case-insensitive name order.
  const char16_t* keyOrder[] = {u"Alpha", u"ALPHA2", u"beta", u"gamma"};
  for (DWORD i = 0; i < 4; ++i) {
    WCHAR name[16];
    DWORD cch = 16;
    ASSERT_EQ(RegEnumKeyExW(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, cch), keyOrder[i]);
  }
  WCHAR name[16];
  DWORD cch = 16;
  EXPECT_EQ(RegEnumKeyExW(k, 4, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  cch = 5;  // "Alpha" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyExW(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // Values in creation order; data protocol as for a query.
  const char16_t* valueOrder[] = {u"z", u"a", u"middle", u"long data"};
  for (DWORD i = 0; i < 4; ++i) {
    cch = 16;
    ASSERT_EQ(RegEnumValueW(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, cch), valueOrder[i]);
  }
  BYTE data[10];
  DWORD cb = sizeof data;
  cch = 16;
  // Index 3 is "long data", whose 9 characters fit in the 16 offered; the data does not fit in 10
  // bytes. The error therefore concerns the data alone, and cb must come back as the full 300.
  EXPECT_EQ(RegEnumValueW(k, 3, name, &cch, nullptr, nullptr, data, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 300u);
  cch = 2;
  // "middle" needs 7 units with its NUL and gets 2, so here it is the name that does not fit.
  EXPECT_EQ(RegEnumValueW(k, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  DWORD subkeys = 0, maxKey = 0, values = 0, maxName = 0, maxData = 0;
  FILETIME ft{};
  ASSERT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subkeys, &maxKey, nullptr, &values, &maxName, &maxData,
                             nullptr, &ft),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 4u);
  EXPECT_EQ(maxKey, 6u);  // "ALPHA2"
  EXPECT_EQ(values, 4u);
  EXPECT_EQ(maxName, 9u);  // "long data"
  EXPECT_EQ(maxData, 300u);
  // A FILETIME counts steps of 100 ns since 1601, and its upper half grows by one about every 429
  // seconds, so any present-day time has a non-zero upper half. Zero would mean that no write time
  // was filled in.
  EXPECT_NE(ft.dwHighDateTime, 0u);
  // Cleared so that the 4 checked below must come from the A form and not from the call before it.
  subkeys = 0;
  ASSERT_EQ(RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 4u);
  RegCloseKey(k);
}

TEST(Registry, DeletionRules) {
  TempMachine m;
  // One call creates the whole chain D, Parent and Child; the two calls after it only open the
  // levels above.
  HKEY k = Create(HKEY_CURRENT_USER, u"D\\Parent\\Child");
  HKEY parent = Create(HKEY_CURRENT_USER, u"D\\Parent");
  HKEY d = Create(HKEY_CURRENT_USER, u"D");
  ASSERT_EQ(Set(k, u"v", REG_DWORD, "1111"), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteKeyW(d, u"Parent"), ERROR_ACCESS_DENIED);  // it has a subkey
  EXPECT_EQ(RegDeleteKeyW(d, u"Nothing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(d, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValueW(k, u"missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(k, u"V"), ERROR_SUCCESS);
  EXPECT_EQ(Get(k, u"v"), "<error 2>");

  EXPECT_EQ(RegDeleteKeyW(d, u"parent\\CHILD"), ERROR_SUCCESS);  // a path below the handle
  // A handle on a deleted key answers ERROR_KEY_DELETED; the parent can go now.
  EXPECT_EQ(Set(k, u"v", REG_DWORD, "1111"), ERROR_KEY_DELETED);
  DWORD n = 0;
  EXPECT_EQ(RegQueryInfoKeyW(parent, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(n, 0u);
  // The parent handle is still open at this point. An open handle does not hold up the deletion;
  // only subkeys do.
  EXPECT_EQ(RegDeleteKeyW(d, u"Parent"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"D\\Parent", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(gone, nullptr);
  // Two of these handles belong to deleted keys, but they still have to be closed.
  for (HKEY h : {k, parent, d}) RegCloseKey(h);
}

TEST(Registry, HandleRightsAreEnforced) {
  TempMachine m;
  RegCloseKey(Create(HKEY_CURRENT_USER, u"R\\Sub"));
  struct Case {
    REGSAM sam;
    LONG set, query, create, enumerate;
  };
  // Each row gives the handle's rights and the answers expected to set, query, create and
  // enumerate. The KEY_QUERY_VALUE row separates two rights that KEY_READ joins: values can be
  // queried, but subkeys cannot be listed.
  const Case cases[] = {
      {KEY_READ, ERROR_ACCESS_DENIED, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_SUCCESS},
      {KEY_WRITE, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
      {KEY_QUERY_VALUE, ERROR_ACCESS_DENIED, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
      {KEY_ALL_ACCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sam 0x" << std::hex << c.sam);
    // Every round deletes Sub at its end, so it is made again here. It also gives the enumeration
    // at index 0 an entry in rounds where creating New is refused.
    RegCloseKey(Create(HKEY_CURRENT_USER, u"R\\Sub"));
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"R", 0, c.sam, &k), ERROR_SUCCESS);
    EXPECT_EQ(Set(k, u"v", REG_DWORD, "1234"), c.set);
    DWORD size = 0;
    LONG q = RegQueryValueExW(k, u"v", nullptr, nullptr, nullptr, &size);
    // What counts is whether the query was permitted. With KEY_READ the set before it was refused,
    // so v does not exist and the query answers ERROR_FILE_NOT_FOUND; that still means the right
    // was there and is taken as success.
    EXPECT_EQ(q == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : q, c.query);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExW(k, u"New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), c.create);
    if (sub) RegCloseKey(sub);
    WCHAR name[8];
    DWORD cch = 8;
    EXPECT_EQ(RegEnumKeyExW(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), c.enumerate);
    // Deleting opens the subkey itself for DELETE: the rights of the handle below do not matter.
    EXPECT_EQ(RegDeleteKeyW(k, u"Sub"), ERROR_SUCCESS);
    RegCloseKey(k);
    // The tidying uses a handle with full rights, because k may not be allowed to delete the
    // value. Results are ignored, since New and v exist only after rounds that could create them.
    // A New left behind would make the next round's create find an existing key.
    HKEY r = Create(HKEY_CURRENT_USER, u"R");
    RegDeleteKeyW(r, u"New");
    RegDeleteValueW(r, u"v");
    RegCloseKey(r);
  }
}

TEST(Registry, MachineHiveRefusesWritesToNonAdministrators) {
  TempMachine m;
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor");
  ASSERT_EQ(Set(k, u"v", REG_DWORD, "1234"), ERROR_SUCCESS);
  RegCloseKey(k);
  // The key and its value had to be written first: from here on this process counts as a
  // non-administrator and could no longer set them up.
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "0"));

  // Reading stays allowed.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor", 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(Get(k, u"v"), "1234");
  RegCloseKey(k);
  // Write rights are refused when the key is opened or created, and writes through the
  // predefined key itself are refused.
  k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor", 0, KEY_WRITE, &k), ERROR_ACCESS_DENIED);
  EXPECT_EQ(k, nullptr);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\New", 0, nullptr, 0, KEY_READ, nullptr, &k, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(Set(HKEY_LOCAL_MACHINE, u"x", REG_DWORD, "1234"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor"), ERROR_ACCESS_DENIED);
  // MAXIMUM_ALLOWED gives a reading handle.
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor", &k), ERROR_SUCCESS);
  EXPECT_EQ(Get(k, u"v"), "1234");
  // RegCreateKeyW takes no rights argument and succeeded above, yet the handle it gave can only
  // read, so the refusal comes at the first attempt to change something.
  EXPECT_EQ(RegDeleteValueW(k, u"v"), ERROR_ACCESS_DENIED);
  RegCloseKey(k);
  // The user's own hive stays writable.
  k = Create(HKEY_CURRENT_USER, u"Software\\Mine");
  EXPECT_EQ(Set(k, u"v", REG_DWORD, "1234"), ERROR_SUCCESS);
  RegCloseKey(k);
}

// A handle stays with the key it was opened on: once that key is deleted, a key created again
// under the same path (here or by another process) is not reached through it.
TEST(Registry, HandleOfADeletedKeyNeverReachesAKeyCreatedAgain) {
  TempMachine m;
  HKEY parent = Create(HKEY_CURRENT_USER, u"Id");
  HKEY old = Create(HKEY_CURRENT_USER, u"Id\\Key");
  ASSERT_EQ(Set(old, u"v", REG_DWORD, "1111"), ERROR_SUCCESS);
  // Another process writing the hive makes this one read it again: the handle still holds.
  pid_t pid = fork();
  // The child leaves through _exit, so it neither runs on into the remaining tests nor destroys
  // its copy of the parent's objects. Its exit status is the only result the parent sees, hence 0
  // for success and 1 for failure.
  if (pid == 0) _exit(Set(HKEY_CURRENT_USER, u"other", REG_DWORD, "2222") == ERROR_SUCCESS ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The handle was opened before the other process wrote. A write through it must still succeed,
  // which shows that reading the hive again does not by itself make handles stale.
  EXPECT_EQ(Set(old, u"v", REG_DWORD, "3333"), ERROR_SUCCESS);

  for (bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere ? "deleted and created by another process" : "deleted and created here");
    if (elsewhere) {
      pid = fork();
      if (pid == 0) {
        // The child opens its own handle on Id, deletes Key through it and creates Key again. When
        // the parent looks next, the path exists as before, so a check of the path alone would not
        // notice the change.
        HKEY p = Create(HKEY_CURRENT_USER, u"Id");
        bool ok = RegDeleteKeyW(p, u"Key") == ERROR_SUCCESS;
        RegCloseKey(Create(HKEY_CURRENT_USER, u"Id\\Key"));
        _exit(ok ? 0 : 1);
      }
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
      ASSERT_EQ(RegDeleteKeyW(parent, u"Key"), ERROR_SUCCESS);
      RegCloseKey(Create(HKEY_CURRENT_USER, u"Id\\Key"));
    }
    EXPECT_EQ(Set(old, u"v", REG_DWORD, "4444"), ERROR_KEY_DELETED);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(old, u"v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExW(old, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_KEY_DELETED);
    // An empty path asks for the handle's own key, so it must fail too, although a key exists
    // under the old path.
    EXPECT_EQ(RegOpenKeyExW(old, u"", 0, KEY_READ, &sub), ERROR_KEY_DELETED);
    // The key of that path now is the new one, without the old one's value.
    HKEY fresh = Create(HKEY_CURRENT_USER, u"Id\\Key");
    EXPECT_EQ(Get(fresh, u"v"), "<error 2>");
    EXPECT_EQ(Set(fresh, u"v", REG_DWORD, "5555"), ERROR_SUCCESS);
    RegCloseKey(old);
    // The new key takes the place of the old one, so the second round starts with a live handle on
    // a key that holds a value, this time to be deleted by the other process.
    old = fresh;
  }
  RegCloseKey(old);
  RegCloseKey(parent);
}

// Hives written before keys had identities still open, and their keys take handles.
TEST(Registry, HiveWithoutKeyIdentitiesIsRead) {
  TempMachine m;
  // The last line stores value v of type 4 with its bytes in hexadecimal: x01000000 is read back
  // below as 01 00 00 00.
  m.WriteFile(".registry/HKCU", "winplat-registry 1\nK : 0\nK :Old 1d0\nV :v 4 x01000000\n");
  ForgetCachedHives(m);
  HKEY k = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Old", 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
  EXPECT_EQ(Get(k, u"v"), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(Set(k, u"w", REG_DWORD, "1234"), ERROR_SUCCESS);
  ForgetCachedHives(m);
  // k was opened before the hive was forgotten. Finding w through it shows that the write reached
  // the file and that the handle is matched to its key again after the reload.
  EXPECT_EQ(Get(k, u"w"), "1234");
  RegCloseKey(k);
}

TEST(Registry, StaleHandlesAreRefused) {
  TempMachine m;
  HKEY k = Create(HKEY_CURRENT_USER, u"S");
  EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  // Closing gives up the handle for good: a second close, or any use of the old value, is answered
  // with an error instead of reaching some other key.
  EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Set(k, u"v", REG_DWORD, "1234"), ERROR_INVALID_HANDLE);
  HKEY forged = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234));
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(forged, u"v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  // HKEY_CLASSES_ROOT is not among the predefined keys served here and is answered like an unknown
  // handle.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"x", 0, KEY_READ, &k), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST(Registry, CorruptHiveIsReportedAndLeftAlone) {
  TempMachine m;
  // ZZ is not hexadecimal. Only the value line is damaged, yet opening key A fails as well, so one
  // bad line makes the whole hive unusable.
  const std::string junk = "winplat-registry 1\nK :A 0\nV :x 4 xZZ\n";
  m.WriteFile(".registry/HKCU", junk);
  ForgetCachedHives(m);
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_READ, &k), ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(Set(HKEY_CURRENT_USER, u"v", REG_DWORD, "1234"), ERROR_REGISTRY_CORRUPT);
  // The refused write must not replace the file: it has to stay byte for byte as it was, so that
  // its contents are not lost.
  EXPECT_EQ(m.ReadFile(".registry/HKCU"), junk);
}

TEST(Registry, WritesLeaveNoTemporaryFiles) {
  TempMachine m;
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"T");
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Set(k, u"v", REG_DWORD, std::string(4, static_cast<char>(i))), ERROR_SUCCESS);
  RegCloseKey(k);
  EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(m.root() + "/.registry"))
    names.push_back(e.path().filename().string());
  // A directory iterator gives entries in no particular order, so they are sorted before the
  // comparison.
  std::sort(names.begin(), names.end());
  // The lock file is expected to remain beside the hive; anything else would be left over from one
  // of the writes. Only the machine hive was used, so no file for the user's hive appears.
  EXPECT_EQ(names, (std::vector<std::string>{"HKLM", "HKLM.lock"}));
}

TEST(Registry, TwoProcessesWritingTheSameKeyLoseNothing) {
  TempMachine m;
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Shared"));
  constexpr int kPerProcess = 40;
  pid_t kids[2];
  for (int p = 0; p < 2; ++p) {
    kids[p] = fork();
    ASSERT_GE(kids[p], 0);
    if (kids[p] == 0) {
      HKEY k = nullptr;
      // Failures in the child are told apart by exit status, 2 for the open and 3 for a write,
      // because a gtest assertion there would not be seen by the parent's test.
      if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Shared", 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) _exit(2);
      for (int i = 0; i < kPerProcess; ++i) {
        // The prefix keeps the two sets of names apart, a0 to a39 and b0 to b39. No process
        // overwrites the other's values, so a missing one can only be a lost update.
        std::u16string name = p ? u"b" : u"a";
        for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
        DWORD v = static_cast<DWORD>(p * 1000 + i);
        if (RegSetValueExW(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) != ERROR_SUCCESS)
          _exit(3);
      }
      _exit(0);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    // The exit status means something only if the child ended normally, so this is checked before
    // WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  // This process sees both writers' values without being told anything changed.
  HKEY k = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Shared", 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  // Both children have ended, so all 80 values must be there. If one writer had saved a hive it
  // read before the other's last write, the count would be lower.
  EXPECT_EQ(values, 2u * kPerProcess);
  // The second process stored 1 * 1000 + 39 = 1039, which is 0x040F, so the bytes in little-endian
  // order are 0F 04 00 00.
  EXPECT_EQ(Get(k, u"b39"), Bytes("\x0f\x04\0\0", 4));  // 1039
  EXPECT_EQ(Get(k, u"a7"), Bytes("\x07\0\0\0", 4));
  RegCloseKey(k);
}

}  // namespace

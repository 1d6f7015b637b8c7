// The query, reply and record exports, loaded with dlopen as a status monitor loads the library.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "management_info.h"
#include "status_api.h"
#include "status_support.h"

namespace {

// Keeps the library open for the life of the fixture; pointers obtained through Get are valid only
// that long.
struct Library {
  // RTLD_NOW resolves all functions at load time, so an unresolved one fails the open instead of a
  // later call.
  void* handle = dlopen(WENX_BINARY_DIR "/lib/Kx40Dt64.so", RTLD_NOW | RTLD_LOCAL);
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }
  template <typename Fn>
  Fn* Get(const char* name) {
    // The cast is unchecked: Fn has to be the function type declared in status_api.h, which the
    // fixture ensures with decltype.
    return reinterpret_cast<Fn*>(dlsym(handle, name));
  }
};

class StatusExports : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the lookups: dlsym with a null handle would search the symbols already
    // loaded in the process instead of failing.
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    createQuery = lib.Get<decltype(PatCreateQueryInfo)>("PatCreateQueryInfo");
    createEmulQuery = lib.Get<decltype(PatCreateEmulUniqQueryInfo)>("PatCreateEmulUniqQueryInfo");
    setCentroData = lib.Get<decltype(PatSetCentroDataTo)>("PatSetCentroDataTo");
    convertManagement = lib.Get<decltype(PatPMInfoToPrnInfoEx)>("PatPMInfoToPrnInfoEx");
    flatten = lib.Get<decltype(PatPrnInfoExToPrnInfo)>("PatPrnInfoExToPrnInfo");
    ASSERT_TRUE(createQuery && createEmulQuery && setCentroData && convertManagement && flatten);
  }
  Library lib;
  decltype(PatCreateQueryInfo)* createQuery = nullptr;
  decltype(PatCreateEmulUniqQueryInfo)* createEmulQuery = nullptr;
  decltype(PatSetCentroDataTo)* setCentroData = nullptr;
  decltype(PatPMInfoToPrnInfoEx)* convertManagement = nullptr;
  decltype(PatPrnInfoExToPrnInfo)* flatten = nullptr;
};

// The names a shared library defines in its dynamic symbol table, read from the file itself.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  // Compares by subtraction because offset + size could wrap: offset 100 with a size just below
  // 2^64 would otherwise seem to fit.
  auto fits = [&](uint64_t offset, uint64_t size) { return offset <= image.size() && size <= image.size() - offset; };
  Elf64_Ehdr header;
  // A file that is missing, too short or not 64-bit ELF yields an empty set, which then fails the
  // comparison in the test.
  if (!fits(0, sizeof(header))) return names;
  std::memcpy(&header, image.data(), sizeof(header));
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
  // Returns false past the last section header, and that is what ends the loop below. Headers are
  // copied out because the image gives no guarantee of alignment.
  auto section = [&](uint32_t index, Elf64_Shdr* out) {
    const uint64_t at = header.e_shoff + uint64_t{index} * sizeof(Elf64_Shdr);
    if (index >= header.e_shnum || !fits(at, sizeof(Elf64_Shdr))) return false;
    std::memcpy(out, image.data() + at, sizeof(Elf64_Shdr));
    return true;
  };
  Elf64_Shdr symbols, strings;
  for (uint32_t i = 0; section(i, &symbols); ++i) {
    // A symbol table names its string table through sh_link; symbol names are offsets into that
    // table.
    if (symbols.sh_type != SHT_DYNSYM || !section(symbols.sh_link, &strings)) continue;
    if (!fits(symbols.sh_offset, symbols.sh_size) || !fits(strings.sh_offset, strings.sh_size)) break;
    for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, image.data() + symbols.sh_offset + at, sizeof(symbol));
      const int binding = ELF64_ST_BIND(symbol.st_info);
      // Undefined entries are imports and local ones are not visible outside, so neither counts as
      // an export.
      if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      if (symbol.st_name >= strings.sh_size) continue;
      const char* name = image.data() + strings.sh_offset + symbol.st_name;
      // The length is bounded by the end of the string table, in case the last name has no NUL.
      names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
    }
  }
  return names;
}

// Sets are compared for equality: an export that disappears fails the test just as an additional
// one does, so a deliberate change to the exports needs a change here too.
TEST_F(StatusExports, OnlyTheListedNamesAreExported) {
  const std::set<std::string> expected = {
      "PatCreateBitmapInfo",    "PatDisposeBitmapInfo",       "PatLoadBitmap",       "PatGetStatusString",
      "PatGetDeviceName",       "PatPMInfoToPrnInfoEx",       "PatPrnInfoExToPrnInfo", "PatCreateQueryInfo",
      "PatCreateEmulUniqQueryInfo", "PatSetCentroDataTo",     "PatGetDllVersion",    "PatGetPeripheralProfile",
      "PatSetLocale",           "PatGetStatusHelpFileName",   "PatLoadDIBitmap",     "PatGetPalette",
      "DllMain",                "WinplatResources",
  };
  EXPECT_EQ(DefinedDynamicSymbols(WENX_BINARY_DIR "/lib/Kx40Dt64.so"), expected);
}

TEST_F(StatusExports, CreateQueryInfoChecksItsArguments) {
  Record record, old(403);
  struct Case {
    const char* what;
    PrinterInfoEx* info;
    DWORD version;
    bool ok;
    DWORD error;
  } cases[] = {
      {"null record", nullptr, 2, false, 87},
      {"wrong interface", record.get(), 3, false, 87},
      {"only the low byte counts", record.get(), 0x102, true, 0},
      {"old record", old.get(), 2, false, 87},
  };
  for (const Case& c : cases) {
    // A value that no case expects, so the successful call has to set the error to 0 itself.
    SetLastError(12345);
    Tree tree(createQuery(c.info, c.version, 0x10));
    EXPECT_EQ(tree.root != nullptr, c.ok) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
}

// The reference only has to be non-null here; a plain int will do. Kind 14 is refused with the
// same error as the null reference.
TEST_F(StatusExports, EmulationQueryNeedsAReferenceAndKindFifteen) {
  int reference = 0;
  Tree none(createEmulQuery(nullptr, 2, 15, 0));
  EXPECT_EQ(none.root, nullptr);
  EXPECT_EQ(GetLastError(), 87u);
  Tree wrongKind(createEmulQuery(&reference, 2, 14, 0));
  EXPECT_EQ(wrongKind.root, nullptr);
  EXPECT_EQ(GetLastError(), 87u);
  Tree ok(createEmulQuery(&reference, 2, 15, 0));
  ASSERT_NE(ok.root, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_NE(QueryText(ok.root).find("@PJL INFO WENX\r\n"), std::string::npos);
}

// Follows one exchange through the library: the query tree shapes the reply tree, the reply fills
// the record, and the record is flattened. The code 40100 and state 1 of the device ID come out as
// statusWord and state, and the three bins come from the fixture text.
TEST_F(StatusExports, QueryAnswerRoundTrip) {
  Record record;
  Tree query(createQuery(record.get(), 2, 0x10 | 0x2));
  ASSERT_NE(query.root, nullptr);
  const std::string bins = ReadFixture("outbinstatus.pjl");
  const std::string id = "MFG:Maker;MDL:Model;STS:40100,1,Cover open;";

  Tree answered(BuildReplyTree(2, query.root, &bins, &id));
  EXPECT_EQ(setCentroData(answered.root, nullptr, record.get(), 2), TRUE);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(record->outBinCount, 3u);
  EXPECT_STREQ(record->pMakerName, "Maker");

  PrinterInfoFlat flat;
  EXPECT_EQ(flatten(record.get(), &flat, 0x10 | 0x80000 | 0x400 | 0x2), TRUE);
  EXPECT_EQ(flat.statusWord, 40100u);
  EXPECT_EQ(flat.error, 1);
  EXPECT_EQ(flat.binCount, 3u);
  EXPECT_STREQ(flat.modelName, "Model");
  EXPECT_EQ(flat.state, 1u);

  // The same query with its device ID left unanswered must fail as a whole, although the bin
  // answer is there.
  Tree deviceIdMissing(BuildReplyTree(2, query.root, &bins, nullptr));
  EXPECT_EQ(setCentroData(deviceIdMissing.root, nullptr, record.get(), 2), FALSE);
  EXPECT_EQ(GetLastError(), 0x20000002u);
}

// The text breaks off in the middle of the tray heading. What was complete before it still counts:
// MEMORY=8192 is stored as 8, that is, divided by 1024.
TEST_F(StatusExports, ReplyEndingInsideASectionStillSucceeds) {
  Record record;
  const std::string pjl = "@PJL INFO CONFIG\r\nMEMORY=8192\r\nIN TRAYS [2 ENUM";
  Tree tree(BuildReplyTree(2, nullptr, &pjl, nullptr));
  EXPECT_EQ(setCentroData(tree.root, nullptr, record.get(), 2), TRUE);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(record->memorySize, 8);
}

TEST_F(StatusExports, SetCentroDataRefusals) {
  Record record, old(403);
  // The node's second argument makes the difference: a root made with 1 is refused as a reply
  // below, one made with 2 is accepted.
  Tree queryRoot(PatNewTreeNode(nullptr, 1, nullptr, 0));
  Tree reply(PatNewTreeNode(nullptr, 2, nullptr, 0));
  int reserved = 0;
  EXPECT_EQ(setCentroData(nullptr, &reserved, record.get(), 2), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(setCentroData(reply.root, nullptr, nullptr, 2), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(setCentroData(reply.root, nullptr, record.get(), 1), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(setCentroData(reply.root, nullptr, old.get(), 2), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(setCentroData(queryRoot.root, nullptr, record.get(), 2), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  // Only the low byte of the version is compared, so 0x302 passes as 2 where 1 was refused.
  EXPECT_EQ(setCentroData(reply.root, nullptr, record.get(), 0x302), TRUE);  // an empty reply is fine
  EXPECT_EQ(GetLastError(), 0u);
}

// Each refused call changes one argument of an otherwise usable set, so the error can be traced to
// that argument. The group "g" is accepted while "f" and null are not.
TEST_F(StatusExports, ManagementAndFlatteningRefusals) {
  Record record;
  uint32_t word = 0;
  // The device points at `word`, so that variable must outlive the conversions; its value 0 is
  // what yields the single ready status.
  MgmtDeviceRecord device{&word, nullptr};
  PrinterInfoFlat flat;
  EXPECT_EQ(convertManagement(4, nullptr, "g", 0, record.get()), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(convertManagement(4, &device, nullptr, 0, record.get()), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(convertManagement(4, &device, "f", 0, record.get()), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(convertManagement(4, &device, "g", 0x2, record.get()), TRUE);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(record->engineStatusCount, 1u);  // ready: 10001
  EXPECT_EQ(flatten(nullptr, &flat, 0), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(flatten(record.get(), nullptr, 0), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
}

}  // namespace

// The INI wrappers, file operations, file names, HKLM reads and locale defaults of the store.
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core_test_support.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store_test_support.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

// A context with nothing but a work area and an identity, for the functions that read only those.
class BareContext {
 public:
  explicit BareContext(const WCHAR* driverPath) {
    context_.workArea = static_cast<ContextWorkArea*>(std::calloc(1, sizeof(ContextWorkArea)));
    identity_ = *CfgGetContextTemplate()->identity;
    context_.identity = &identity_;
    driverInfo_.pDriverPath = const_cast<LPWSTR>(driverPath);
    context_.workArea->driverInfo = &driverInfo_;
  }
  ~BareContext() { std::free(context_.workArea); }
  DriverContext* get() { return &context_; }
  ContextWorkArea* work() { return context_.workArea; }

 private:
  DriverContext context_{};
  DriverIdentity identity_{};
  DRIVER_INFO_3W driverInfo_{};
};

TEST(StoIniWrappers, BracketsInSectionNamesBecomeCommasAndWritesReachTheFile) {
  TempMachine machine;
  machine.WriteFile("C/d/keep", "");
  const WCHAR* file = u"C:\\d\\s.ini";
  ASSERT_TRUE(StoWriteIniString(u"A[1]", u"Key", u"v1", file));
  // On disk as soon as the call returns, under the safe section name.
  EXPECT_EQ(machine.ReadFile("C/d/s.ini"), "[A,1,]\r\nKey=v1\r\n");
  WCHAR value[8];
  EXPECT_EQ(StoReadIniString(u"A[1]", u"Key", u"", value, 8, file), 2u);
  EXPECT_EQ(StoTestNarrow(value), "v1");
  ASSERT_TRUE(StoWriteIniString(u"A[1]", u"N", u"42", file));
  EXPECT_EQ(StoReadIniInt(u"A[1]", u"N", 7, file), 42u);
  EXPECT_EQ(StoReadIniInt(u"A[1]", u"Missing", 7, file), 7u);
  // A null value deletes the key, a null key the section.
  ASSERT_TRUE(StoWriteIniString(u"A[1]", u"Key", nullptr, file));
  EXPECT_EQ(machine.ReadFile("C/d/s.ini"), "[A,1,]\r\nN=42\r\n");
  ASSERT_TRUE(StoWriteIniString(u"A[1]", nullptr, nullptr, file));
  EXPECT_EQ(machine.ReadFile("C/d/s.ini"), "");
}

TEST(StoIniWrappers, WithoutScratchMemoryDefaultsAreAnsweredAndNothingIsWritten) {
  TempMachine machine;
  machine.WriteFile("C/d/s.ini", "[S]\r\nk=stored\r\n");
  const WCHAR* file = u"C:\\d\\s.ini";
  WCHAR value[4] = {u'#', u'#', u'#', u'#'};
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(StoReadIniString(u"S", u"k", u"default", value, 4, file), 3u);
  EXPECT_EQ(StoTestNarrow(value), "def");
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(StoReadIniInt(u"S", u"k", 5, file), 5u);
  WinplatFailGlobalAllocAt(1);
  EXPECT_FALSE(StoWriteIniString(u"S", u"k", u"new", file));
  WinplatFailGlobalAllocAt(0);
  EXPECT_EQ(machine.ReadFile("C/d/s.ini"), "[S]\r\nk=stored\r\n");
}

// Keys gathered for one write of their section leave the file as the same keys written one by one
// leave it: a key already there keeps its place and spelling (the first of two alike), a key
// without '=' takes its value, a new key follows the last entry ahead of the blank line, a key
// gathered twice keeps its last value, and a missing section or file is made.
TEST(StoIniWrappers, KeysGatheredForOneWriteLeaveTheFileAsWritesOfEachKeyWould) {
  struct Write {
    const WCHAR* key;
    const WCHAR* value;
  };
  const Write writes[] = {{u"size", u"new"}, {u"lonely", u"x"}, {u"fresh", u"3"}, {u"SIZE", u"last"}};
  struct Case {
    const char* start;  // null: no file
    const char* expected;
  };
  const Case cases[] = {
      {"[Other]\r\nA=1\r\n[S]\r\nkeep=1\r\nSIZE=old\r\nlonely\r\nsize=second\r\n\r\n[Next]\r\nB=2\r\n",
       "[Other]\r\nA=1\r\n[S]\r\nkeep=1\r\nSIZE=last\r\nlonely=x\r\nsize=second\r\nfresh=3\r\n\r\n[Next]\r\nB=2\r\n"},
      {"[Other]\nA=1\n", "[Other]\nA=1\n[S]\nsize=last\nlonely=x\nfresh=3\n"},
      {nullptr, "[S]\r\nsize=last\r\nlonely=x\r\nfresh=3\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start != nullptr ? k.start : "no file");
    TempMachine machine;
    machine.WriteFile("C/d/keep", "");
    if (k.start != nullptr) {
      machine.WriteFile("C/d/alone.ini", k.start);
      machine.WriteFile("C/d/batch.ini", k.start);
    }
    for (const Write& w : writes) ASSERT_TRUE(StoWriteIniString(u"S", w.key, w.value, u"C:\\d\\alone.ini"));
    StoIniKeyBatch batch(u"S", u"C:\\d\\batch.ini");
    for (const Write& w : writes) ASSERT_TRUE(batch.Add(w.key, w.value));
    ASSERT_TRUE(batch.Flush());
    EXPECT_EQ(machine.ReadFile("C/d/alone.ini"), k.expected);
    EXPECT_EQ(machine.ReadFile("C/d/batch.ini"), k.expected);
  }
}

// In a file that holds a zero byte the keys are written one by one: a NUL inside a line, which the
// section's list of entries takes for the end of an entry (or, at a line's start, of the list),
// neither cuts nor splits that line, and every other key of the file reads back as before. A
// UTF-16 file, with zero bytes in most characters, is written the same way.
TEST(StoIniWrappers, KeysWrittenToAFileHoldingZeroBytesLeaveEveryOtherLineAsItWas) {
  using namespace std::string_literals;
  const auto wide = [](const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) bytes += {c, '\0'};
    return bytes;
  };
  struct Case {
    std::string start;
    std::string expected;
  };
  const Case cases[] = {
      // A NUL ahead of text that the list would read as a second "size", before the real one.
      {"[S]\r\nkeep=1\r\neq=1\0size=phantom\r\nsize=real\r\nlast=z\r\n[T]\r\nsize=t\r\n"s,
       "[S]\r\nkeep=1\r\neq=1\0size=phantom\r\nsize=new\r\nlast=z\r\nfresh=3\r\n[T]\r\nsize=t\r\n"s},
      // A NUL at a line's start, where the list would end, with the section's keys after it.
      {"[S]\r\n\0lonely=1\r\nsize=after\r\nk=2\r\n\r\n[T]\r\nk=t\r\n"s,
       "[S]\r\n\0lonely=1\r\nsize=new\r\nk=2\r\nfresh=3\r\n\r\n[T]\r\nk=t\r\n"s},
      // A NUL inside quotes, and in a name.
      {"[S]\r\nquoted=\"a\0b\"\r\nsi\0ze=1\r\nsize=old\r\n"s,
       "[S]\r\nquoted=\"a\0b\"\r\nsi\0ze=1\r\nsize=new\r\nfresh=3\r\n"s},
      {wide("[S]\r\nkeep=1\r\nsize=old\r\n"), wide("[S]\r\nkeep=1\r\nsize=new\r\nfresh=3\r\n")},
  };
  const WCHAR pairs[] = u"size\0new\0fresh\0" u"3";
  const WCHAR* others[] = {u"keep", u"eq", u"lonely", u"k", u"last", u"quoted", u"si"};
  const WCHAR* file = u"C:\\d\\s.ini";
  // A read of a key with its count: a value holding a NUL is answered whole.
  const auto read = [&](const WCHAR* section, const WCHAR* key) {
    WCHAR value[64] = {};
    const DWORD n = StoReadIniString(section, key, u"(none)", value, 64, file);
    return std::u16string(value, n);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.start));
    TempMachine machine;
    machine.WriteFile("C/d/s.ini", k.start);
    std::u16string before[std::size(others)][2];
    for (size_t i = 0; i < std::size(others); ++i) {
      before[i][0] = read(u"S", others[i]);
      before[i][1] = read(u"T", others[i]);
    }
    ASSERT_TRUE(StoWriteIniKeys(u"S", pairs, 2, file));
    EXPECT_EQ(testing::PrintToString(machine.ReadFile("C/d/s.ini")), testing::PrintToString(k.expected));
    EXPECT_EQ(read(u"S", u"size"), u"new");
    EXPECT_EQ(read(u"S", u"fresh"), u"3");
    for (size_t i = 0; i < std::size(others); ++i) {
      EXPECT_EQ(read(u"S", others[i]), before[i][0]) << StoTestNarrow(others[i]);
      EXPECT_EQ(read(u"T", others[i]), before[i][1]) << StoTestNarrow(others[i]);
    }
  }
}

// Keys that the section already holds with the same values leave the file untouched: its bytes
// (a comment line and blanks that a write would drop), its inode and its last-write time. A value
// that differs, even one a read answers alike, a new key, a missing section or a missing file is
// written.
TEST(StoIniWrappers, KeysTheSectionAlreadyHoldsLeaveTheFileUntouched) {
  struct Case {
    const char* start;  // null: no file
    const char* expected;
    bool rewritten;
  };
  const Case cases[] = {
      // Blanks around '=', another case and a comment and blank line inside the section.
      {"[S]\r\n; note\r\nSIZE = 2\r\n\r\nmode=a\r\n\r\n[T]\r\nsize=9\r\n",
       "[S]\r\n; note\r\nSIZE = 2\r\n\r\nmode=a\r\n\r\n[T]\r\nsize=9\r\n", false},
      // The first of two alike takes the value; the second stays as it is.
      {"[S]\nsize=2\nmode=a\nsize=5\n", "[S]\nsize=2\nmode=a\nsize=5\n", false},
      {"[S]\r\n; note\r\nsize=3\r\nmode=a\r\n", "[S]\r\nsize=2\r\nmode=a\r\n", true},
      // Quotes a read strips: the entries differ, so the file is written.
      {"[S]\r\nsize=\"2\"\r\nmode=a\r\n", "[S]\r\nsize=2\r\nmode=a\r\n", true},
      {"[S]\r\nsize=2\r\n", "[S]\r\nsize=2\r\nmode=a\r\n", true},
      // The values are held by another section only.
      {"[T]\r\nsize=2\r\nmode=a\r\n", "[T]\r\nsize=2\r\nmode=a\r\n[S]\r\nsize=2\r\nmode=a\r\n", true},
      {nullptr, "[S]\r\nsize=2\r\nmode=a\r\n", true},
  };
  const WCHAR pairs[] = u"size\0" u"2\0mode\0a";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start != nullptr ? k.start : "no file");
    TempMachine machine;
    machine.WriteFile("C/d/keep", "");
    if (k.start != nullptr) machine.WriteFile("C/d/s.ini", k.start);
    const std::string host = machine.root() + "/C/d/s.ini";
    struct stat before {};
    const bool existed = stat(host.c_str(), &before) == 0;
    ASSERT_TRUE(StoWriteIniKeys(u"S", pairs, 2, u"C:\\d\\s.ini"));
    EXPECT_EQ(machine.ReadFile("C/d/s.ini"), k.expected);
    struct stat after {};
    ASSERT_EQ(stat(host.c_str(), &after), 0);
    // Every write puts a new file in place of the old one.
    const bool rewritten = !existed || after.st_ino != before.st_ino;
    EXPECT_EQ(rewritten, k.rewritten);
    if (!rewritten) {
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
  }
}

// A section reader answers every key, default and buffer size as a read of the file would: blanks
// around names and values, quotes, the first of two alike, a key without '=', a value holding '=',
// keys of other sections, a default's trailing blanks, a value cut to the buffer, a name beyond
// ASCII, a missing section or file, a UTF-16 file, a section name with brackets, NULs inside
// lines, and a section of many entries; its numbers are those of StoReadIniInt (signs, "0x", a
// value that wraps or is too long to hold); and it tells whether the section has keys as
// StoIniSectionHasKeys does.
TEST(StoIniWrappers, ASectionReaderAnswersEachKeyAsAReadOfTheFileWould) {
  const std::string latin = "[S]\r\nk\xE9y=latin\r\nK\xC9Y=upper\r\n";
  const std::string utf16 = [] {
    std::string bytes = "\xFF\xFE";
    for (char c : std::string("[S]\r\nsize=wide\r\n")) bytes += {c, '\0'};
    return bytes;
  }();
  using namespace std::string_literals;
  // Many entries, so that names share look-up slots: each name twice, the first answering.
  const std::string many = [] {
    std::string text = "[S]\r\n";
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 300; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(round * 1000 + i) + "\r\n";
      text += round == 0 ? "SIZE=first\r\n" : "size=second\r\n";
    }
    return text;
  }();
  // Then sections whose lines hold NULs, which the section's list of entries cannot tell from the
  // NULs between entries; and sections without keys.
  const std::string files[] = {
      "[Other]\r\nsize=other\r\n[S]\r\n; size=comment\r\n  Size  =  big value  \r\nsize=second\r\nlonely\r\n"
      "quoted=\"q v\"\r\nsingle='s'\r\nhalf=\"h\r\neq=a=b\r\nempty=\r\n=novalue\r\n\r\n[s]\r\nlate=1\r\n",
      "[Other]\nsize=other\n",
      latin,
      utf16,
      "[A,1,]\r\nsize=bracket\r\n",
      "[S]\r\neq=1\0size=phantom\r\nsize=real\r\n"s,
      "[S]\r\n\0lonely=1\r\nsize=after\r\n"s,
      "[S]\r\nquoted=\"a\0b\"\r\nsi\0ze=1\r\n"s,
      "\0\r\n[S]\r\n; only a comment\r\n"s,
      "[S]\r\n\r\n[A,1,]\r\n=\r\n",
      many,
      "[S]\r\nn1= -12 \r\nn2=+7\r\nn3=0x1F\r\nn4=0XfG\r\nn5=\"34\"\r\nn6='0x10'\r\nn7=99999999999\r\nn8=-0x10\r\n"
      "n9=12abc\r\nn10=abc\r\nn11=\r\nn13=0x\r\nn14=-\r\nn15=\" 5\"\r\nn12=" + std::string(60, '1') + "98765432\r\n",
      "[S]\r\nn1=\0 12\r\nn2=3\0" "4\r\n"s,
  };
  const WCHAR* sections[] = {u"S", u"A[1]"};
  const WCHAR* keys[] = {u"size", u"SIZE", u" size ", u"lonely", u"quoted", u"single", u"half", u"eq",
                         u"empty", u"late", u"missing", u"k\u00E9y", u"K\u00C9Y", u"", u" ", u"si", u"ze",
                         u"k7", u"K299", u"k300", u"n1", u"n2", u"n3", u"n4", u"n5", u"n6", u"n7", u"n8",
                         u"n9", u"n10", u"n11", u"n12", u"n13", u"n14", u"n15"};
  const WCHAR* defaults[] = {u"def  ", u"", nullptr};
  const DWORD sizes[] = {64, 4, 1};
  for (size_t f = 0; f <= std::size(files); ++f) {  // the last round has no file
    TempMachine machine;
    machine.WriteFile("C/d/keep", "");
    if (f < std::size(files)) machine.WriteFile("C/d/s.ini", files[f]);
    const WCHAR* file = u"C:\\d\\s.ini";
    for (const WCHAR* section : sections) {
      StoIniSectionReader reader(section, file);
      EXPECT_TRUE(reader.Takes(section, file));
      EXPECT_EQ(reader.HasKeys(), StoIniSectionHasKeys(section, file)) << "file " << f;
      for (const WCHAR* key : keys) {
        for (INT defaultNumber : {-3, 0x7FFF}) {
          EXPECT_EQ(reader.ReadInt(key, defaultNumber), StoReadIniInt(section, key, defaultNumber, file))
              << "file " << f << " key '" << StoTestNarrow(key) << "'";
        }
        for (const WCHAR* defaultValue : defaults) {
          for (DWORD size : sizes) {
            SCOPED_TRACE(testing::Message() << "file " << f << " section " << StoTestNarrow(section) << " key '"
                                            << StoTestNarrow(key) << "' size " << size);
            WCHAR expected[64] = {}, answered[64] = {};
            const DWORD expectedCount = StoReadIniString(section, key, defaultValue, expected, size, file);
            EXPECT_EQ(reader.Read(key, defaultValue, answered, size), expectedCount);
            EXPECT_EQ(std::u16string(answered), std::u16string(expected));
          }
        }
      }
    }
  }
  // The section is read once: a later change of the file is not seen by the same reader.
  TempMachine machine;
  machine.WriteFile("C/d/s.ini", "[S]\r\nk=1\r\n");
  StoIniSectionReader reader(u"S", u"C:\\d\\s.ini");
  EXPECT_FALSE(reader.Takes(u"s", u"C:\\d\\s.ini"));
  WCHAR value[8] = {};
  EXPECT_EQ(reader.Read(u"k", u"", value, 8), 1u);
  machine.WriteFile("C/d/s.ini", "[S]\r\nk=2\r\n");
  EXPECT_EQ(reader.Read(u"k", u"", value, 8), 1u);
  EXPECT_EQ(StoTestNarrow(value), "1");
}

TEST(StoIniWrappers, AKeyOrValueTheSectionWriteWouldMisreadLeavesTheFileUnchanged) {
  TempMachine machine;
  const std::string start = "[S]\r\nk=1\r\n";
  machine.WriteFile("C/d/s.ini", start);
  const WCHAR* file = u"C:\\d\\s.ini";
  // A good key first, then the one refused: no key of the call is written.
  const std::u16string refused[] = {std::u16string(u"a=b\0" u"2", 5), std::u16string(u"\0" u"2", 2),
                                    std::u16string(u"[x\0" u"2", 4), std::u16string(u";c\0" u"2", 4),
                                    std::u16string(u"k\r\0" u"2", 4), std::u16string(u"v\0" u"2\n3", 6)};
  for (const std::u16string& pair : refused) {
    const std::u16string pairs = std::u16string(u"k\0" u"9\0", 4) + pair + u'\0';
    EXPECT_FALSE(StoWriteIniKeys(u"S", pairs.c_str(), 2, file));
    EXPECT_EQ(machine.ReadFile("C/d/s.ini"), start);
    // A batch leaves such a key to a write of its own.
    StoIniKeyBatch batch(u"S", file);
    EXPECT_FALSE(batch.Add(pair.c_str(), pair.c_str() + std::char_traits<char16_t>::length(pair.c_str()) + 1));
  }
}

TEST(StoIniWrappers, AKeyWriteWithoutMemoryWritesAllOrNothing) {
  TempMachine machine;
  const std::string start = "[S]\r\nk=1\r\n";
  const WCHAR* file = u"C:\\d\\s.ini";
  const std::u16string pairs(u"k\0" u"2\0" u"n\0" u"3\0", 8);
  // Every allocation of the call fails in turn, until one falls after the call has ended.
  bool pending = false;
  for (DWORD failing = 1; !pending; ++failing) {
    SCOPED_TRACE(failing);
    machine.WriteFile("C/d/s.ini", start);
    WinplatFailGlobalAllocAt(failing);
    const bool written = StoWriteIniKeys(u"S", pairs.c_str(), 2, file) != FALSE;
    pending = WinplatGlobalAllocFailurePending() != FALSE;
    WinplatFailGlobalAllocAt(0);
    EXPECT_EQ(written, pending);
    EXPECT_EQ(machine.ReadFile("C/d/s.ini"), written ? "[S]\r\nk=2\r\nn=3\r\n" : start);
  }
}

TEST(StoIniWrappers, SectionNamesBeyondTheLimitAreRefusedNotCut) {
  TempMachine machine;
  machine.WriteFile("C/d/keep", "");
  const WCHAR* file = u"C:\\d\\s.ini";
  const std::u16string longest(260, u'n');
  const std::u16string tooLong = longest + u"x";
  ASSERT_TRUE(StoWriteIniString(longest.c_str(), u"k", u"1", file));
  // Cut to 260 characters the longer name would be the section above: it is refused instead.
  EXPECT_FALSE(StoWriteIniString(tooLong.c_str(), u"k", u"2", file));
  WCHAR value[4];
  EXPECT_EQ(StoReadIniString(tooLong.c_str(), u"k", u"d", value, 4, file), 1u);
  EXPECT_EQ(StoTestNarrow(value), "d");
  EXPECT_EQ(StoReadIniInt(longest.c_str(), u"k", 0, file), 1u);
  char* text = StoReadIniFileText(file, 0);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(StoFindIniSectionText(longest.c_str(), text), nullptr);
  EXPECT_EQ(StoFindIniSectionText(tooLong.c_str(), text), nullptr);
  StoFreeIniFileText(text);
  char lines[] = "k=3\r\n";
  EXPECT_EQ(StoWriteIniTextSection(tooLong.c_str(), lines, 5, file), 0u);
  EXPECT_EQ(StoReadIniInt(longest.c_str(), u"k", 0, file), 1u);
}

TEST(StoFileNames, PartsAndExtensions) {
  struct Case {
    const WCHAR* path;
    const char* fileName;
    const char* extension;  // "<none>" without a dot
    DWORD baseLength;
    BOOL shortExtension;
  } const cases[] = {
      {u"a.b.c", "a.b.c", "c", 1, TRUE},
      {u"C:\\d\\user0001.qsd", "user0001.qsd", "qsd", 8, TRUE},
      {u"C:\\d.x\\name", "name", "<none>", 4, FALSE},  // a dot in a folder is not the extension
      {u"C:\\d\\.qsd", ".qsd", "qsd", 0, FALSE},       // no base name
      {u"C:\\d\\a.long", "a.long", "long", 1, FALSE},
      {u"C:\\d\\a.", "a.", "", 1, FALSE},
      {u"C:\\d\\", "", "<none>", 0, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StoTestNarrow(c.path));
    EXPECT_EQ(StoTestNarrow(StoFindFileName(c.path)), c.fileName);
    DWORD length = 99;
    const WCHAR* extension = StoFindExtension(c.path, &length);
    EXPECT_EQ(extension != nullptr ? StoTestNarrow(extension) : "<none>", c.extension);
    EXPECT_EQ(length, extension != nullptr ? std::string(c.extension).size() : 0u);
    StoGetBaseNameLength(c.path, &length);
    EXPECT_EQ(length, c.baseLength);
    EXPECT_EQ(StoHasShortExtension(c.path), c.shortExtension);
  }
  EXPECT_EQ(StoFindFileName(nullptr), nullptr);
  EXPECT_EQ(StoFindExtension(nullptr, nullptr), nullptr);
  EXPECT_FALSE(StoHasShortExtension(nullptr));
}

TEST(StoFileNames, ExtensionIsReplaced) {
  struct Case {
    const WCHAR* source;
    const WCHAR* extension;
    DWORD capacity;
    DWORD result;
    const char* target;
  } const cases[] = {
      {u"C:\\d\\user0001.qsd", u"qsr", MAX_PATH, 1, "C:\\d\\user0001.qsr"},
      {u"C:\\d\\name", u"qsr", MAX_PATH, 1, "C:\\d\\qsr"},  // a name without a dot is replaced whole
      {u"C:\\d.x\\a.b.c", u"qsq", MAX_PATH, 1, "C:\\d.x\\a.b.qsq"},
      {u"a.q", u"qsr", 6, 1, "a.qsr"},
      {u"a.q", u"qsr", 5, 0, ""},  // one character short: refused, not cut
      {u"", u"qsr", MAX_PATH, 0, ""},
      {u"a.q", u"", MAX_PATH, 0, ""},
  };
  for (const Case& c : cases) {
    WCHAR target[MAX_PATH] = {u'#'};
    EXPECT_EQ(StoReplaceExtension(target, c.source, c.extension, c.capacity), c.result) << StoTestNarrow(c.source);
    EXPECT_EQ(StoTestNarrow(target), c.target) << StoTestNarrow(c.source);
  }
  WCHAR target[MAX_PATH];
  EXPECT_EQ(StoMakeRsqFileName(target, u"C:\\d\\q1.qst", MAX_PATH), 1u);
  EXPECT_EQ(StoTestNarrow(target), "C:\\d\\q1.qsq");
}

TEST(StoFiles, FullPaths) {
  EXPECT_TRUE(StoIsFullPath(u"C:\\x"));
  EXPECT_TRUE(StoIsFullPath(u"\\\\srv\\share"));
  EXPECT_FALSE(StoIsFullPath(u"C:x"));
  EXPECT_FALSE(StoIsFullPath(u"\\x"));
  EXPECT_FALSE(StoIsFullPath(u""));
  EXPECT_FALSE(StoIsFullPath(nullptr));
}

class StoFileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.WriteFile("C/drv/keep", "");
    machine_.WriteFile("C/out/keep", "");
  }
  void Write(const std::string& rel, const std::string& bytes, DWORD lowTime) {
    machine_.WriteFile(rel, bytes);
    SetTime(rel, lowTime);
  }
  void SetTime(const std::string& rel, DWORD lowTime) {
    std::u16string path = u"C:\\";
    for (char c : rel.substr(2)) path += c == '/' ? u'\\' : char16_t(c);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << rel;
    const FILETIME time = {lowTime, 0x01D00000};
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
  }

  TempMachine machine_;
  BareContext context_{u"C:\\drv\\TV52D400.DLL"};
};

TEST_F(StoFileOps, ExistenceDeletionAndTimes) {
  Write("C/out/a", "a", 100);
  Write("C/out/b", "b", 100);
  EXPECT_TRUE(StoFileExists(u"C:\\out\\a"));
  EXPECT_FALSE(StoFileExists(u"C:\\out"));  // a folder is not a file
  EXPECT_FALSE(StoFileExists(u"C:\\out\\none"));
  EXPECT_FALSE(StoFileExists(nullptr));

  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\a", u"C:\\out\\b", 0), 1u);
  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\a", u"C:\\out\\b", 1), 1u);
  SetTime("C/out/b", 50);
  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\a", u"C:\\out\\b", 0), 0u);
  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\a", u"C:\\out\\b", 1), 0u);  // second older
  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\b", u"C:\\out\\a", 1), 1u);
  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\a", u"C:\\out\\a", 2), 0u);
  EXPECT_EQ(StoCompareFileTimes(u"C:\\out\\a", u"C:\\out\\none", 1), 0u);

  ASSERT_TRUE(SetFileAttributesW(u"C:\\out\\a", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(StoDeleteFile(u"C:\\out\\a"), 1u);
  EXPECT_FALSE(StoFileExists(u"C:\\out\\a"));
  // A failed deletion is reported as one.
  EXPECT_EQ(StoDeleteFile(u"C:\\out\\a"), 0u);
  EXPECT_EQ(StoDeleteFile(u"C:\\out"), 0u);
}

TEST_F(StoFileOps, ShortReadsAreReported) {
  machine_.WriteFile("C/out/r", "abc");
  HANDLE file =
      CreateFileW(u"C:\\out\\r", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char bytes[8];
  EXPECT_EQ(StoReadFileBytes(file, bytes, 8), 3);
  CloseHandle(file);
  EXPECT_EQ(StoReadFileBytes(INVALID_HANDLE_VALUE, bytes, 8), -1);
}

TEST_F(StoFileOps, InstallKindsAndCompareModes) {
  struct Case {
    const char* name;
    DWORD kind;
    DWORD sourceTime;
    DWORD targetTime;  // 0: no target
    bool readOnlyTarget;
    DWORD result;
    const char* targetAfter;
  } const cases[] = {
      {"kind 1 copies a missing target", 1, 100, 0, false, 1, "new"},
      {"kind 1 never overwrites", 1, 100, 50, false, 1, "old"},
      {"kind 2 replaces an older target", 2, 100, 50, false, 1, "new"},
      {"kind 2 replaces a newer target", 2, 100, 150, false, 1, "new"},
      {"kind 2 keeps a target of the same time", 2, 100, 100, false, 0, "old"},
      {"kind 2 replaces a read-only target", 2, 100, 50, true, 1, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("C/drv/TV52D470.qst", "new", c.sourceTime);
    DeleteFileW(u"C:\\out\\t.qst");
    if (c.targetTime != 0) {
      Write("C/out/t.qst", "old", c.targetTime);
      if (c.readOnlyTarget) {
        ASSERT_TRUE(SetFileAttributesW(u"C:\\out\\t.qst", FILE_ATTRIBUTE_READONLY));
      }
    }
    EXPECT_EQ(StoInstallDriverFile(u"C:\\out\\t.qst", u"TV52D470.qst", c.kind, context_.get()), c.result);
    EXPECT_EQ(machine_.ReadFile("C/out/t.qst"), c.targetAfter);
    SetFileAttributesW(u"C:\\out\\t.qst", FILE_ATTRIBUTE_NORMAL);
  }
  // No source: nothing to install.
  EXPECT_EQ(StoInstallDriverFile(u"C:\\out\\u.qst", u"none.qst", 1, context_.get()), 0u);
  EXPECT_EQ(StoInstallDriverFile(u"C:\\out\\u.qst", u"none.qst", 2, context_.get()), 0u);
  // The source name defaults to the target's file name; a file onto itself is in place.
  Write("C/drv/same.qst", "x", 100);
  EXPECT_EQ(StoInstallDriverFile(u"C:\\DRV\\same.qst", nullptr, 2, context_.get()), 1u);
}

TEST_F(StoFileOps, SystemDirectoryInstallRefreshesOnlyOlderCopies) {
  machine_.WriteFile("C/Windows/System32/keep", "");
  Write("C/drv/lib.dll", "new", 100);
  EXPECT_EQ(StoInstallDriverFileTo(u"lib.dll", nullptr, 2, context_.get(), 0), 1u);  // missing target
  EXPECT_EQ(machine_.ReadFile("C/Windows/System32/lib.dll"), "new");
  Write("C/Windows/System32/lib.dll", "newer", 150);
  EXPECT_EQ(StoCopyDriverFileToSystemDir(u"lib.dll", nullptr, 2, context_.get()), 0u);
  EXPECT_EQ(machine_.ReadFile("C/Windows/System32/lib.dll"), "newer");
  Write("C/Windows/System32/lib.dll", "older", 50);
  EXPECT_EQ(StoCopyDriverFileToSystemDir(u"lib.dll", nullptr, 2, context_.get()), 1u);
  EXPECT_EQ(machine_.ReadFile("C/Windows/System32/lib.dll"), "new");
}

TEST(StoRegistry, CompanionsAndDriverValues) {
  TempMachine machine;
  auto set = [](const WCHAR* path, const WCHAR* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  };
  EXPECT_EQ(StoIsCompanionInstalled(2, nullptr), 0u);
  const DWORD zero = 0, three = 3;
  set(u"Software\\TAVEN\\Quorvel\\Sammelo", u"INSTALL_COUNT", REG_DWORD, &zero, 4);
  EXPECT_EQ(StoIsCompanionInstalled(2, nullptr), 0u);
  set(u"Software\\TAVEN\\Quorvel\\Sammelo", u"INSTALL_COUNT", REG_DWORD, &three, 4);
  set(u"Software\\TAVEN\\Quorvel\\Preview", u"VERSION", REG_DWORD, &three, 4);
  EXPECT_EQ(StoIsCompanionInstalled(2, nullptr), 1u);
  EXPECT_EQ(StoIsCompanionInstalled(8, nullptr), 1u);
  EXPECT_EQ(StoIsCompanionInstalled(4, nullptr), 0u);

  // A stored text without its terminator still reads as a terminated text of the buffer.
  const char16_t folder[] = {u'D', u':', u'\\', u'w'};
  set(u"SOFTWARE\\TAVEN\\WenxDrv", u"_WENXDirectory", REG_SZ, folder, sizeof(folder));
  WCHAR value[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(StoReadDriverRegistryValue(u"_WENXDirectory", value, sizeof(value)), 0u);  // does not fit
  WCHAR wide[8];
  EXPECT_EQ(StoReadDriverRegistryValue(u"_WENXDirectory", wide, sizeof(wide)), 1u);
  EXPECT_EQ(StoTestNarrow(wide), "D:\\w");
}

// The locale facts and the display name need a context with settings.
class StoContextFacts : public CoreContextTest {};

TEST_F(StoContextFacts, CountryCodesGiveRegionUnitAndPaper) {
  struct Case {
    const char* lcid;
    const char* country;
    DWORD regionClass;
    WORD inches;
    WORD paper;
  } const cases[] = {
      {"1031", "49", 0, 0, DMPAPER_A4},
      {"1033", "1", 1, 1, DMPAPER_LETTER},
      {"1046", "55", 5, 1, DMPAPER_LETTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    ASSERT_TRUE(WinplatSetMachineSetting("lcid", c.lcid));
    EXPECT_EQ(StoGetCountryCodeClass(context_), c.regionClass);
    StoSetLocaleRegionSetting(context_);
    EXPECT_EQ(context_->workArea->regionClass, c.regionClass);
    EXPECT_EQ(context_->workArea->inchUnits, c.inches);
    EXPECT_EQ(context_->workArea->regionPaperSize, c.paper);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetLocaleID), c.regionClass);
  }
}

TEST_F(StoContextFacts, DisplayNameComesFromTheDriverIniOrIsNull) {
  const std::u16string ini = StoGetDriverIniPath(context_);
  ASSERT_EQ(StoTestNarrow(ini.c_str()), "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D472.ini");
  EXPECT_EQ(StoGetModelDisplayName(context_), nullptr);
  ASSERT_TRUE(StoWriteIniString(u"Models", u"Other model", u"Other", ini.c_str()));
  EXPECT_EQ(StoGetModelDisplayName(context_), nullptr);  // no entry for this model: null, not ""
  ASSERT_TRUE(StoWriteIniString(u"Models", StoGetModelName(context_), u"QT K3600", ini.c_str()));
  EXPECT_EQ(StoTestNarrow(StoGetModelDisplayName(context_)), "QT K3600");
}

}  // namespace

// Which file paths read from settings files the driver may write, copy over or delete.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "store/paths.h"
#include "store_test_support.h"

namespace {

TEST(StoPathCheck, OnlySettingsFilesWithAFullDrivePath) {
  struct Case {
    const WCHAR* path;
    BOOL allowed;
  } const cases[] = {
      // The settings files the driver writes, in any case of letters.
      {u"C:\\_wenx\\user0001.qsd", TRUE},
      {u"C:\\_wenx\\user0001.qsr", TRUE},
      {u"c:\\w\\q.QSQ", TRUE},
      {u"D:\\presets\\stamp.qst", TRUE},
      {u"C:\\_wenx\\default.qsb", TRUE},
      {u"C:/_wenx/user.qsd", TRUE},
      {u"C:\\a.b\\x.y.qsd", TRUE},
      // Other extensions, or none.
      {u"C:\\Windows\\System32\\TV52D400.DLL", FALSE},
      {u"C:\\_wenx\\TV52D470.ini", FALSE},
      {u"C:\\_wenx\\user.qsd.exe", FALSE},
      {u"C:\\_wenx\\user.qsdx", FALSE},
      {u"C:\\_wenx\\qsd", FALSE},
      {u"C:\\_wenx.qsd\\name", FALSE},
      {u"C:\\_wenx\\user.qsd\\", FALSE},
      // Not a full path with a drive letter.
      {u"user.qsd", FALSE},
      {u"C:user.qsd", FALSE},
      {u"\\_wenx\\user.qsd", FALSE},
      {u"1:\\_wenx\\user.qsd", FALSE},
      {u"", FALSE},
      {nullptr, FALSE},
      // UNC and device paths.
      {u"\\\\srv\\share\\user.qsd", FALSE},
      {u"\\\\?\\C:\\_wenx\\user.qsd", FALSE},
      {u"\\\\.\\C:\\_wenx\\user.qsd", FALSE},
      {u"\\??\\C:\\_wenx\\user.qsd", FALSE},
      {u"C:\\_wenx\\CON.qsd", FALSE},
      {u"C:\\_wenx\\lpt1.qsr", FALSE},
      {u"C:\\_wenx\\nul .qsd", FALSE},
      {u"C:\\_wenx\\CONFIG.qsd", TRUE},
      // A stream of another file, and names no file system allows.
      {u"C:\\Windows\\win.ini:x.qsd", FALSE},
      {u"C:\\_wenx\\*.qsd", FALSE},
      {u"C:\\_wenx\\a?.qsd", FALSE},
      {u"C:\\_wenx\\a\x01.qsd", FALSE},
      // Components that lead out of the folder the path seems to lie in.
      {u"C:\\_wenx\\..\\Windows\\evil.qsr", FALSE},
      {u"C:\\_wenx/../Windows/evil.qsr", FALSE},
      {u"C:\\_wenx\\.\\user.qsd", FALSE},
      {u"C:\\..\\user.qsd", FALSE},
      {u"C:\\_wenx\\..user.qsd", TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoIsWritableSettingsFilePath(c.path), c.allowed) << StoTestNarrow(c.path);
  }
  // At most MAX_PATH - 1 characters.
  std::u16string longPath = u"C:\\";
  longPath += std::u16string(MAX_PATH, u'a');
  longPath += u".qsd";
  EXPECT_FALSE(StoIsWritableSettingsFilePath(longPath.c_str()));
}

}  // namespace

// The setting-lock module: lock keys in the preset and quality files follow the lock bits through
// lock, relock and unlock; the lockable values are copied; built-in commands reset a setting to its
// lock default only while the defaults are locked.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/module_handlers.h"
#include "settings/module_locks.h"
#include "store_lists_test_support.h"

namespace {

enum : DWORD {
  kTray = 13,
  kColor = 15,
  kMedia = 54,
  kResW = 38,
  kResH = 39,
  kResBoth = 152,
  kLockDefault = 10418,
  kLockTray = 10419,
  kLockResolution = 10425,
};

class CfgLockModuleTest : public StoListsTest {
 protected:
  std::string File(const std::string& keys) { return "[" + Section() + "]\r\n" + keys; }
  bool Has(const std::u16string& path, const std::string& line) {
    return ReadWin(path).find(line + "\r\n") != std::string::npos;
  }
  bool HasKey(const std::u16string& path, const std::string& key) {
    return ReadWin(path).find("\n" + key + "=") != std::string::npos;
  }
  DWORD Event(DWORD event) { return CfgHandleLockEvent(context_, event, nullptr, nullptr); }
  std::string KeyOf(DWORD id, LONG value) { return Name(id) + "=" + std::to_string(value); }
  std::string LockOf(DWORD id, LONG value) { return Name(id) + "Lock=" + std::to_string(value); }
};

TEST_F(CfgLockModuleTest, TrayLockKeysFollowTheLockBit) {
  const std::u16string p0 = u"C:\\_wenx\\p0.qsr", user = u"C:\\_wenx\\user0000.qst", none = u"C:\\_wenx\\none.qsr",
                       outside = u"C:\\Windows\\win.ini";
  WriteWin(p0, File(Key(kTray, 7) + Key(kMedia, 3)));
  WriteWin(user, File(Key(kTray, 7)));
  WriteWin(none, File(Key(kMedia, 3)));
  WriteWin(outside, File(Key(kTray, 7)));
  WriteWin(Ini(), File("Count=4\r\nPresetList0=C:\\_wenx\\p0.qsr\r\nPresetList1=C:\\Windows\\win.ini\r\n"
                       "PresetList2=C:\\_wenx\\user0000.qst\r\nPresetList3=C:\\_wenx\\none.qsr\r\n"));

  Set(kTray, 1);
  Set(kLockTray, 1);
  ASSERT_EQ(Event(59), 1u);
  for (const auto& path : {p0, user}) {
    EXPECT_TRUE(Has(path, KeyOf(kTray, 1))) << ReadWin(path);
    EXPECT_TRUE(Has(path, LockOf(kTray, 7))) << ReadWin(path);
  }
  // Unlocked groups and files without the setting get no keys; a file outside the settings
  // files is left alone while the others are updated.
  EXPECT_FALSE(HasKey(p0, Name(kMedia) + "Lock"));
  EXPECT_EQ(ReadWin(none), File(Key(kMedia, 3)));
  EXPECT_EQ(ReadWin(outside), File(Key(kTray, 7)));

  // Running again changes nothing.
  const std::string once = ReadWin(p0);
  ASSERT_EQ(Event(59), 1u);
  EXPECT_EQ(ReadWin(p0), once);

  // Relocking after a change keeps the first kept value.
  Set(kTray, 4);
  ASSERT_EQ(Event(59), 1u);
  EXPECT_TRUE(Has(p0, KeyOf(kTray, 4)));
  EXPECT_TRUE(Has(p0, LockOf(kTray, 7)));

  // Unlocking puts the file's own value back and removes the lock key.
  Set(kLockTray, 0);
  ASSERT_EQ(Event(59), 1u);
  for (const auto& path : {p0, user}) {
    EXPECT_TRUE(Has(path, KeyOf(kTray, 7))) << ReadWin(path);
    EXPECT_FALSE(HasKey(path, Name(kTray) + "Lock")) << ReadWin(path);
  }
  EXPECT_EQ(Event(61), 0u);
}

TEST_F(CfgLockModuleTest, ResolutionLockOfQualityFiles) {
  const std::u16string q0 = u"C:\\_wenx\\q0.qsq", q1 = u"C:\\_wenx\\q1.qsq";
  WriteWin(Ini(), File("QualityCount=2\r\nQualityList0=C:\\_wenx\\q0.qsq\r\nQualityList1=C:\\_wenx\\q1.qsq\r\n"));
  const std::string both = File(Key(kResBoth, 1) + Key(kResW, 300) + Key(kResH, 300));
  WriteWin(q0, both);
  WriteWin(q1, both);

  // Every file stores the combined resolution: it is locked, and the pair follows it.
  Set(kResBoth, 6);  // 200 x 200
  Set(kLockResolution, 1);
  ASSERT_EQ(Event(60), 1u);
  for (const auto& path : {q0, q1}) {
    EXPECT_TRUE(Has(path, KeyOf(kResBoth, 6))) << ReadWin(path);
    EXPECT_TRUE(Has(path, LockOf(kResBoth, 1)));
    EXPECT_TRUE(Has(path, KeyOf(kResW, 200)));
    EXPECT_TRUE(Has(path, LockOf(kResW, 300)));
    EXPECT_TRUE(Has(path, KeyOf(kResH, 200)));
    EXPECT_TRUE(Has(path, LockOf(kResH, 300)));
  }
  const std::string once = ReadWin(q0);
  ASSERT_EQ(Event(60), 1u);
  EXPECT_EQ(ReadWin(q0), once);
  // A second change rewrites the pair from the new value; the kept values stay.
  Set(kResBoth, 2);  // 400 x 400
  ASSERT_EQ(Event(60), 1u);
  EXPECT_TRUE(Has(q0, KeyOf(kResW, 400))) << ReadWin(q0);
  EXPECT_TRUE(Has(q0, LockOf(kResW, 300)));

  Set(kLockResolution, 0);
  ASSERT_EQ(Event(60), 1u);
  EXPECT_EQ(ReadWin(q0), both);

  // A file without the combined resolution: the pair is locked on its own in every file.
  WriteWin(q1, File(Key(kResW, 300) + Key(kResH, 300)));
  Set(kResW, 600);
  Set(kResH, 600);
  Set(kLockResolution, 1);
  ASSERT_EQ(Event(60), 1u);
  for (const auto& path : {q0, q1}) {
    EXPECT_TRUE(Has(path, KeyOf(kResW, 600))) << ReadWin(path);
    EXPECT_TRUE(Has(path, LockOf(kResW, 300)));
    EXPECT_TRUE(Has(path, LockOf(kResH, 300)));
  }
  // The files before the one without it were done with the combined resolution.
  EXPECT_TRUE(Has(q0, LockOf(kResBoth, 1)));
  EXPECT_FALSE(HasKey(q1, Name(kResBoth)));
}

// Unlocking while the current value equals a file's kept value still puts that value back into the
// file's key, which holds the locked value.
TEST_F(CfgLockModuleTest, UnlockingRestoresTheOwnValueWhateverTheCurrentValue) {
  const std::u16string p0 = u"C:\\_wenx\\p0.qsr";
  WriteWin(Ini(), File("Count=1\r\nPresetList0=C:\\_wenx\\p0.qsr\r\n"));
  WriteWin(p0, File(Key(kTray, 1) + LockOf(kTray, 7) + "\r\n"));
  Set(kTray, 7);
  Set(kLockTray, 0);
  ASSERT_EQ(Event(59), 1u);
  EXPECT_TRUE(Has(p0, KeyOf(kTray, 7))) << ReadWin(p0);
  EXPECT_FALSE(HasKey(p0, Name(kTray) + "Lock")) << ReadWin(p0);
}

TEST_F(CfgLockModuleTest, CommandsCopyAndResetLockedValues) {
  Set(kTray, 4);
  Set(kColor, 1);
  ASSERT_EQ(CfgHandleLockCommand(context_, 312, nullptr), 1u);
  EXPECT_EQ(Value(1202), 4u);
  EXPECT_EQ(Value(1209), 1u);

  // 10005 stands for setting 40: reset to its lock default only while the defaults are locked.
  const DWORD lockDefault = DWORD(CfgGetLockDefaultSettingById(context_, 40));
  Set(40, lockDefault + 1);
  EXPECT_EQ(CfgHandleLockCommand(context_, 10005, nullptr), 0u);
  EXPECT_EQ(Value(40), lockDefault + 1);
  Set(kLockDefault, 1);
  EXPECT_EQ(CfgHandleLockCommand(context_, 10005, nullptr), 1u);
  EXPECT_EQ(Value(40), lockDefault);
  // Outside the built-in range nothing is answered.
  EXPECT_EQ(CfgHandleLockCommand(context_, 11977, nullptr), 0u);
}

}  // namespace

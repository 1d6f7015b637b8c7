// The settling of colour matching and the media-type field after a full load, by the OS kind the
// context had before it. Every build of the loader settles them alike; a binary links one build, so
// the table runs in a test of common/ through the shared build and in one of ui64/ through the
// interface's.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/settings_store.h"

namespace full_load_settling {

// `saveAndLoad` saves the context's settings into a file and loads it back as a full load.
template <class SaveAndLoad>
void ExpectOsKindSettling(DriverContext* c, SaveAndLoad saveAndLoad) {
  enum : DWORD { kDmFields = 6, kIcmMethod = 27, kIcmIntent = 28, kColorMatching = 130, kOsKind = 707 };
  struct Case {
    DWORD osKind;
    DWORD method, colorMatching;
    bool icmBits, mediaBit;
  };
  const Case cases[] = {{0, 1, 0, false, true}, {1, 1, 0, false, false}, {2, 3, 1, true, false},
                        {3, 3, 1, true, true}};
  const auto value = [c](DWORD id) { return CfgGetSettingValue(c, id); };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.osKind);
    CfgSetSettingValue(c, kOsKind, k.osKind);
    CfgSetSettingValue(c, kIcmMethod, 3);
    CfgSetSettingValue(c, kIcmIntent, 3);
    CfgSetSettingValue(c, kColorMatching, 1);
    CfgSetSettingValue(c, kDmFields, value(kDmFields) | DM_ICMMETHOD | DM_ICMINTENT | DM_MEDIATYPE);
    ASSERT_NO_FATAL_FAILURE(saveAndLoad());
    EXPECT_EQ(value(kIcmMethod), k.method);
    EXPECT_EQ(value(kIcmIntent), k.method);
    EXPECT_EQ(value(kColorMatching), k.colorMatching);
    EXPECT_EQ((value(kDmFields) & (DM_ICMMETHOD | DM_ICMINTENT)) != 0, k.icmBits);
    EXPECT_EQ((value(kDmFields) & DM_MEDIATYPE) != 0, k.mediaBit);
    EXPECT_EQ(value(kOsKind), k.osKind);
  }
}

}  // namespace full_load_settling

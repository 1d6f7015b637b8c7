// Test support for the settings core: a machine root and a full context built the way an entry
// point builds one.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "temp_machine.h"

class CoreContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = CfgBuildContext(reinterpret_cast<HANDLE>(0x1234), nullptr, nullptr, 0, kKindStatusApi, 0, nullptr,
                               nullptr);
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(context_->settingsBlock, nullptr);
  }
  void TearDown() override { CfgDestroyContext(context_, kReleaseDestroy); }

  ContextSettingItem* Item(DWORD id) { return CfgFindSettingItem(context_, id); }
  BYTE* Block() { return context_->settingsBlock->bytes; }

  winplat_testing::TempMachine machine_;
  DriverContext* context_ = nullptr;
};

// A machine set up as the README's (the project's model, the build's libraries), on which the sheet
// tests open their sheets through the stand-in spooler.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "temp_machine.h"
#include "ui_host.h"

class ReadmeMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wenxui::MachineOptions options;
    options.root = machine_.root();
    options.libDir = winplat_testing::BuildLibDir();
    options.modelFile = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
    std::string error;
    ASSERT_EQ(wenxui::PrepareMachine(options, &report_, &error), 1) << error;
  }

  // Runs a sheet of the machine's printer as `options` say (the printer is filled in).
  wenxui::SheetResult RunOn(wenxui::SheetOptions options) {
    options.printer = report_.printer;
    wenxui::SheetResult result;
    wenxui::RunSheet(options, &result);
    return result;
  }

  winplat_testing::TempMachine machine_;
  wenxui::MachineReport report_;
};

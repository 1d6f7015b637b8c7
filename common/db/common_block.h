// The settings that the common-settings block of the private DEVMODE may set, in the order that
// gives each its bit in the block's change mask (bit n for the n-th setting).
#pragma once

#include <windows.h>

#include <span>

constexpr DWORD kCommonBlockSettingCount = 19;

std::span<const WORD, kCommonBlockSettingCount> CfgGetCommonBlockSettings();

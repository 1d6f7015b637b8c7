// Opening one property page outside its sheet, as the page tests do.
#pragma once

#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "db/db.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"
#include "ui_test_support.h"

// Opens page `pageId` of `context` modeless from the language library's template, shows it and lets
// it finish its layout pass; the window joins `windows`, which the caller destroys. Its record, or
// null (a failure of the test) when the page could not be made.
inline PageRecord* OpenPageModeless(DriverContext* context, WORD pageId, std::vector<HWND>& windows) {
  context->currentPage = pageId;
  HWND window = CreateDialogParamW(StoLoadResourceDll(context), MAKEINTRESOURCEW(pageId), nullptr,
                                   ShtPageDialogProc, reinterpret_cast<LPARAM>(context));
  EXPECT_NE(window, nullptr) << pageId;
  if (window == nullptr) return nullptr;
  windows.push_back(window);
  ShowWindow(window, SW_SHOW);
  PumpMessages();
  return CfgFindPageById(context, pageId);
}

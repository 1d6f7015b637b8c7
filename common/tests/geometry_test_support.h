// Comparison of a printable area with the expected rectangle and physical size.
#pragma once

#include <gtest/gtest.h>

#include "model/paper_geometry.h"

inline void ExpectArea(const PaperRect& rect, const PaperSize& size, const PaperRect& wantRect,
                       const PaperSize& wantSize, const char* what) {
  EXPECT_EQ(rect.left, wantRect.left) << what;
  EXPECT_EQ(rect.top, wantRect.top) << what;
  EXPECT_EQ(rect.right, wantRect.right) << what;
  EXPECT_EQ(rect.bottom, wantRect.bottom) << what;
  EXPECT_EQ(size.width, wantSize.width) << what;
  EXPECT_EQ(size.length, wantSize.length) << what;
}

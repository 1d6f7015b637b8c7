// Engine objects as a driver sees them: what the host builds is what the enumerators hand out,
// and every call stays inside its buffers and refuses objects it did not make.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "winplat/ddi_host.h"

namespace {

constexpr FIX F(LONG v) { return v * 16; }

// Every record of a path, in order.
std::vector<PATHDATA> Records(PATHOBJ* ppo, std::vector<std::vector<POINTFIX>>* points) {
  std::vector<PATHDATA> out;
  PATHOBJ_vEnumStart(ppo);
  PATHDATA pd;
  BOOL more;
  do {
    more = PATHOBJ_bEnum(ppo, &pd);
    out.push_back(pd);
    points->emplace_back(pd.pptfx, pd.pptfx + pd.count);
  } while (more);
  return out;
}

TEST(DdiPath, SplitOverRecordsEnumeratesWhatWasBuilt) {
  // One closed figure of five lines and two Béziers, then an open figure of two lines; at most
  // two segment points per record, so every figure spans several records.
  PATHOBJ* ppo = WinplatDdiNewPath(2);
  ASSERT_NE(ppo, nullptr);
  std::vector<POINTFIX> fig1 = {{F(0), F(0)}, {F(10), F(0)}, {F(10), F(10)}, {F(5), F(15)}, {F(0), F(10)}, {F(0), F(5)}};
  ASSERT_TRUE(WinplatDdiPathMoveTo(ppo, fig1[0].x, fig1[0].y));
  for (size_t i = 1; i < fig1.size(); ++i) ASSERT_TRUE(WinplatDdiPathLineTo(ppo, fig1[i].x, fig1[i].y));
  const POINTFIX bez[6] = {{F(1), F(4)}, {F(2), F(3)}, {F(3), F(3)}, {F(4), F(3)}, {F(5), F(2)}, {F(6), F(1)}};
  ASSERT_TRUE(WinplatDdiPathBezierTo(ppo, bez));
  ASSERT_TRUE(WinplatDdiPathBezierTo(ppo, bez + 3));
  ASSERT_TRUE(WinplatDdiPathClose(ppo));
  ASSERT_TRUE(WinplatDdiPathMoveTo(ppo, F(20), F(20)));
  ASSERT_TRUE(WinplatDdiPathLineTo(ppo, F(30), F(20)));
  ASSERT_TRUE(WinplatDdiPathLineTo(ppo, -F(3), F(25)));

  EXPECT_EQ(ppo->cCurves, 5u + 2u + 2u);
  EXPECT_TRUE(ppo->fl & PO_BEZIERS);

  std::vector<std::vector<POINTFIX>> pts;
  std::vector<PATHDATA> recs = Records(ppo, &pts);
  // Put the figures back together from the records and compare with what was built.
  std::vector<std::vector<POINTFIX>> figures;
  std::vector<bool> closed;
  for (size_t i = 0; i < recs.size(); ++i) {
    const FLONG f = recs[i].flags;
    if (f & PD_BEGINSUBPATH) {
      figures.emplace_back();
      closed.push_back(false);
    }
    ASSERT_FALSE(figures.empty()) << "record " << i << " before any figure";
    const size_t segs = recs[i].count - ((f & PD_BEGINSUBPATH) ? 1 : 0);
    EXPECT_LE(segs, 3u) << "record " << i;  // two points, or one whole Bézier
    if (f & PD_BEZIERS) {
      EXPECT_EQ(segs % 3, 0u) << "record " << i;
    }
    figures.back().insert(figures.back().end(), pts[i].begin(), pts[i].end());
    if (f & PD_CLOSEFIGURE) closed.back() = true;
    if (i + 1 == recs.size()) {
      EXPECT_TRUE(f & PD_ENDSUBPATH);
    }
  }
  ASSERT_EQ(figures.size(), 2u);
  std::vector<POINTFIX> want1 = fig1;
  want1.insert(want1.end(), bez, bez + 6);
  ASSERT_EQ(figures[0].size(), want1.size());
  for (size_t i = 0; i < want1.size(); ++i) {
    EXPECT_EQ(figures[0][i].x, want1[i].x) << i;
    EXPECT_EQ(figures[0][i].y, want1[i].y) << i;
  }
  EXPECT_TRUE(closed[0]);
  EXPECT_FALSE(closed[1]);
  ASSERT_EQ(figures[1].size(), 3u);
  EXPECT_EQ(figures[1][2].x, -F(3));

  RECTFX b;
  PATHOBJ_vGetBounds(ppo, &b);
  EXPECT_EQ(b.xLeft, -F(3));
  EXPECT_EQ(b.yTop, F(0));
  EXPECT_EQ(b.xRight, F(30));
  EXPECT_EQ(b.yBottom, F(25));

  // A second enumeration starts over.
  std::vector<std::vector<POINTFIX>> again;
  EXPECT_EQ(Records(ppo, &again).size(), recs.size());
  EngDeletePath(ppo);
}

TEST(DdiPath, CurvesCountedAsTheEngineCounts) {
  struct Case {
    const char* name;
    int lines, beziers, lonePoints;
    ULONG curves;
  } cases[] = {
      {"lines", 4, 0, 0, 4},
      {"one bezier", 0, 1, 0, 1},
      {"start point only", 0, 0, 1, 1},
      {"mixed with a lone point", 2, 3, 2, 7},
  };
  for (const Case& c : cases) {
    PATHOBJ* ppo = WinplatDdiNewPath(0);
    for (int i = 0; i < c.lonePoints; ++i) WinplatDdiPathMoveTo(ppo, F(i), 0);
    if (c.lines + c.beziers) {
      WinplatDdiPathMoveTo(ppo, 0, 0);
      for (int i = 0; i < c.lines; ++i) WinplatDdiPathLineTo(ppo, F(i + 1), F(1));
      const POINTFIX b[3] = {{1, 1}, {2, 2}, {3, 3}};
      for (int i = 0; i < c.beziers; ++i) WinplatDdiPathBezierTo(ppo, b);
    }
    EXPECT_EQ(ppo->cCurves, c.curves) << c.name;
    EngDeletePath(ppo);
  }
}

TEST(DdiPath, RefusesStepsWithoutAFigureAndForeignPointers) {
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  EXPECT_FALSE(WinplatDdiPathLineTo(ppo, 1, 1));
  WinplatDdiPathMoveTo(ppo, 0, 0);
  WinplatDdiPathClose(ppo);
  EXPECT_FALSE(WinplatDdiPathLineTo(ppo, 1, 1));  // closed: needs a new MoveTo
  EngDeletePath(ppo);
  PATHOBJ fake{};
  PATHDATA pd{};
  EXPECT_FALSE(PATHOBJ_bEnum(&fake, &pd));
  EngDeletePath(&fake);  // ignored, not freed
}

TEST(DdiClip, OneRectangleBufferWalksManyRectangles) {
  std::vector<RECTL> rects;
  for (LONG i = 0; i < 7; ++i) rects.push_back({i * 10, (6 - i) * 5, i * 10 + 5, (6 - i) * 5 + 3});
  CLIPOBJ* pco = WinplatDdiNewClip(DC_COMPLEX, rects.data(), static_cast<ULONG>(rects.size()), 42);
  ASSERT_NE(pco, nullptr);
  EXPECT_EQ(pco->iUniq, 42u);
  EXPECT_EQ(pco->iDComplexity, DC_COMPLEX);
  EXPECT_EQ(pco->iFComplexity, FC_COMPLEX);
  EXPECT_EQ(pco->rclBounds.left, 0);
  EXPECT_EQ(pco->rclBounds.right, 65);
  EXPECT_EQ(pco->rclBounds.bottom, 33);

  EXPECT_EQ(CLIPOBJ_cEnumStart(pco, TRUE, CT_RECTANGLES, CD_ANY, 0), 7u);
  // A buffer of exactly one rectangle, guarded by a canary that must survive.
  struct {
    ENUMRECTS er;
    ULONG canary;
  } buf;
  std::vector<RECTL> seen;
  BOOL more;
  int calls = 0;
  do {
    buf.canary = 0xDEADBEEF;
    more = CLIPOBJ_bEnum(pco, sizeof(ENUMRECTS), &buf.er.c);
    EXPECT_EQ(buf.canary, 0xDEADBEEFu);
    ASSERT_LE(buf.er.c, 1u);
    if (buf.er.c) seen.push_back(buf.er.arcl[0]);
    ASSERT_LT(++calls, 20);
  } while (more);
  ASSERT_EQ(seen.size(), rects.size());
  for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(seen[i].left, rects[i].left);

  // Directions sort as asked; a limit below the count answers 0xFFFFFFFF.
  EXPECT_EQ(CLIPOBJ_cEnumStart(pco, TRUE, CT_RECTANGLES, CD_RIGHTDOWN, 3), 0xFFFFFFFFu);
  struct {
    ULONG c;
    RECTL r[8];
  } all;
  EXPECT_FALSE(CLIPOBJ_bEnum(pco, sizeof(all), &all.c));
  ASSERT_EQ(all.c, 7u);
  for (ULONG i = 1; i < all.c; ++i) EXPECT_LE(all.r[i - 1].top, all.r[i].top);

  // A buffer too small for one rectangle gets a zero count, no bytes beyond it, and no loop.
  CLIPOBJ_cEnumStart(pco, TRUE, CT_RECTANGLES, CD_ANY, 0);
  ULONG tiny[2] = {99, 0xAAAAAAAA};
  EXPECT_FALSE(CLIPOBJ_bEnum(pco, sizeof(ULONG), tiny));
  EXPECT_EQ(tiny[0], 0u);
  EXPECT_EQ(tiny[1], 0xAAAAAAAAu);
  EXPECT_FALSE(CLIPOBJ_bEnum(pco, 3, tiny));
  EXPECT_TRUE(WinplatDdiFree(pco));
}

TEST(DdiClip, ComplexitiesAndTheRegionPath) {
  const RECTL one = {5, 6, 15, 16};
  const RECTL two[2] = {{0, 0, 4, 4}, {10, 0, 14, 4}};
  EXPECT_EQ(WinplatDdiNewClip(DC_RECT, two, 2, 1), nullptr);   // a rectangle clip has one rectangle
  EXPECT_EQ(WinplatDdiNewClip(DC_COMPLEX, nullptr, 0, 1), nullptr);
  const RECTL inverted = {10, 0, 0, 4};
  EXPECT_EQ(WinplatDdiNewClip(DC_COMPLEX, &inverted, 1, 1), nullptr);

  CLIPOBJ* trivial = WinplatDdiNewClip(DC_TRIVIAL, &one, 1, 0);
  CLIPOBJ* rect = WinplatDdiNewClip(DC_RECT, &one, 1, 7);
  CLIPOBJ* complex = WinplatDdiNewClip(DC_COMPLEX, two, 2, 8);
  ASSERT_TRUE(trivial && rect && complex);
  EXPECT_EQ(rect->iFComplexity, FC_RECT);
  EXPECT_EQ(complex->iFComplexity, FC_RECT4);
  EXPECT_EQ(rect->rclBounds.right, 15);

  PATHOBJ* ppo = CLIPOBJ_ppoGetPath(complex);
  ASSERT_NE(ppo, nullptr);
  EXPECT_EQ(ppo->cCurves, 6u);  // two closed rectangles of three lines each
  std::vector<std::vector<POINTFIX>> pts;
  std::vector<PATHDATA> recs = Records(ppo, &pts);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[1].flags, static_cast<FLONG>(PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE));
  EXPECT_EQ(pts[1][0].x, F(10));
  EngDeletePath(ppo);
  for (CLIPOBJ* c : {trivial, rect, complex}) EXPECT_TRUE(WinplatDdiFree(c));
  EXPECT_FALSE(WinplatDdiFree(rect));  // already gone
}

struct StringCase {
  const char* name;
  BOOL inPgp;
  ULONG batch;
  std::vector<ULONG> batches;  // glyph counts STROBJ_bEnum hands out
};

TEST(DdiString, BatchesWithAndWithoutPositions) {
  const std::u16string text = u"ABCDEFG";
  std::vector<POINTL> pos;
  for (LONG i = 0; i < 7; ++i) pos.push_back({100 + 12 * i, 50});
  const StringCase cases[] = {
      {"positions in pgp", TRUE, 3, {7}},
      {"batches of three", FALSE, 3, {3, 3, 1}},
      {"one batch", FALSE, 0, {7}},
      {"batches of seven", FALSE, 7, {7}},
  };
  for (const StringCase& c : cases) {
    WinplatDdiStringDesc d{};
    d.codes = text.c_str();
    d.count = 7;
    d.positions = pos.data();
    d.positionsInPgp = c.inPgp;
    d.batch = c.batch;
    d.flAccel = SO_HORIZONTAL;
    d.rclBkGround = {100, 40, 184, 60};
    STROBJ* s = WinplatDdiNewString(&d);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->cGlyphs, 7u);
    EXPECT_EQ(s->pgp != nullptr, c.inPgp != FALSE) << c.name;
    EXPECT_EQ(std::u16string(s->pwszOrg), text);
    for (int round = 0; round < 2; ++round) {  // enumeration starts over with vEnumStart
      STROBJ_vEnumStart(s);
      std::vector<ULONG> got;
      std::vector<GLYPHPOS> all;
      ULONG n;
      GLYPHPOS* gp;
      BOOL more;
      do {
        more = STROBJ_bEnum(s, &n, &gp);
        got.push_back(n);
        all.insert(all.end(), gp, gp + n);
      } while (more);
      EXPECT_EQ(got, c.batches) << c.name;
      ASSERT_EQ(all.size(), 7u);
      for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(all[i].hg, static_cast<HGLYPH>(text[i])) << c.name;
        EXPECT_EQ(all[i].ptl.x, pos[i].x) << c.name;
      }
    }
    WinplatDdiFree(s);
  }
}

// An emptied path is a new one (no curves, no flags, its record cap kept) and enumerates only the
// figures built after it; only a live path can be emptied.
TEST(DdiPath, ResetLeavesAFreshPathThatKeepsItsCap) {
  PATHOBJ* ppo = WinplatDdiNewPath(2);
  ASSERT_NE(ppo, nullptr);
  const POINTFIX bez[3] = {{F(1), F(4)}, {F(2), F(3)}, {F(3), 7}};  // not all integers
  ASSERT_TRUE(WinplatDdiPathMoveTo(ppo, F(0), F(0)));
  ASSERT_TRUE(WinplatDdiPathBezierTo(ppo, bez));
  ASSERT_TRUE(WinplatDdiPathClose(ppo));
  ASSERT_TRUE(WinplatDdiPathMoveTo(ppo, F(9), F(9)));
  std::vector<std::vector<POINTFIX>> pts;
  Records(ppo, &pts);  // enumerated once before it is emptied

  ASSERT_EQ(WinplatDdiResetPath(ppo), TRUE);
  EXPECT_EQ(ppo->cCurves, 0u);
  EXPECT_EQ(ppo->fl, 0u);
  ASSERT_TRUE(WinplatDdiPathMoveTo(ppo, F(0), F(0)));
  for (LONG i = 1; i <= 3; ++i) ASSERT_TRUE(WinplatDdiPathLineTo(ppo, F(i), F(2 * i)));
  EXPECT_EQ(ppo->cCurves, 3u);
  EXPECT_EQ(ppo->fl, FLONG(PO_ALL_INTEGERS));
  pts.clear();
  const std::vector<PATHDATA> recs = Records(ppo, &pts);
  ASSERT_EQ(recs.size(), 2u);  // three segment points, at most two a record
  EXPECT_EQ(recs[0].flags, FLONG(PD_BEGINSUBPATH));
  EXPECT_EQ(recs[1].flags, FLONG(PD_ENDSUBPATH));
  ASSERT_EQ(pts[0].size(), 3u);
  EXPECT_EQ(pts[0][0].x, F(0));
  EXPECT_EQ(pts[1].back().y, F(6));

  const XFORML identity = {1, 0, 0, 1, 0, 0};
  XFORMOBJ* notAPath = WinplatDdiNewXform(&identity);
  EXPECT_EQ(WinplatDdiResetPath(reinterpret_cast<PATHOBJ*>(notAPath)), FALSE);
  WinplatDdiFree(notAPath);
  WinplatDdiFree(ppo);
  EXPECT_EQ(WinplatDdiResetPath(ppo), FALSE);  // freed
}

// A string object filled again carries exactly the new run (a shorter run leaves nothing of the
// longer one behind, an enumeration starts over), and only a live string can be refilled.
TEST(DdiString, ResetCarriesOnlyTheNewRun) {
  const std::u16string first = u"ABCDEFG", second = u"xyz";
  std::vector<POINTL> pos;
  for (LONG i = 0; i < 7; ++i) pos.push_back({100 + 12 * i, 50});
  WinplatDdiStringDesc d{};
  d.codes = first.c_str();
  d.count = 7;
  d.positions = pos.data();
  d.batch = 3;
  STROBJ* s = WinplatDdiNewString(&d);
  ASSERT_NE(s, nullptr);
  ULONG n = 0;
  GLYPHPOS* gp = nullptr;
  STROBJ_vEnumStart(s);
  EXPECT_TRUE(STROBJ_bEnum(s, &n, &gp));  // part way through the first run

  const std::vector<POINTL> later = {{7, 8}, {9, 10}, {11, 12}};
  d.codes = second.c_str();
  d.count = 3;
  d.positions = later.data();
  d.batch = 0;
  d.positionsInPgp = TRUE;
  d.rclBkGround = {1, 2, 3, 4};
  ASSERT_EQ(WinplatDdiResetString(s, &d), TRUE);
  EXPECT_EQ(s->cGlyphs, 3u);
  EXPECT_EQ(std::u16string(s->pwszOrg), second);
  EXPECT_EQ(s->rclBkGround.right, 3);
  ASSERT_NE(s->pgp, nullptr);
  EXPECT_FALSE(STROBJ_bEnum(s, &n, &gp));
  ASSERT_EQ(n, 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gp[i].hg, static_cast<HGLYPH>(second[i]));
    EXPECT_EQ(gp[i].ptl.x, later[i].x);
    EXPECT_EQ(gp[i].pgdf, nullptr);  // no font: no glyph bits
  }

  WinplatDdiStringDesc bad = d;
  bad.positions = nullptr;
  EXPECT_EQ(WinplatDdiResetString(s, &bad), FALSE);
  EXPECT_EQ(s->cGlyphs, 3u);  // a refused refill leaves the string as it was
  PATHOBJ* notAString = WinplatDdiNewPath(0);
  EXPECT_EQ(WinplatDdiResetString(reinterpret_cast<STROBJ*>(notAString), &d), FALSE);
  WinplatDdiFree(notAString);
  WinplatDdiFree(s);
  EXPECT_EQ(WinplatDdiResetString(s, &d), FALSE);  // freed
}

FONTOBJ* NewFont(ULONG uniq, FLOATL scale) {
  WinplatDdiFontDesc d{};
  d.iUniq = uniq;
  d.flFontType = FO_TYPE_TRUETYPE;
  d.xform = {scale, 0, 0, scale, 0, 0};
  d.faceName = u"Face";
  return WinplatDdiNewFont(&d);
}

TEST(DdiFont, GlyphBitsFollowTheStandInDesignAtTheEmHeight) {
  FONTOBJ* pfo = NewFont(77, 16.0f / 2048);  // em of 16 pixels
  ASSERT_NE(pfo, nullptr);
  EXPECT_EQ(pfo->iUniq, 77u);
  IFIMETRICS* ifi = FONTOBJ_pifi(pfo);
  ASSERT_NE(ifi, nullptr);
  const auto* face = reinterpret_cast<const char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFaceName);
  EXPECT_EQ(std::u16string(face), u"Face");
  const auto* family = reinterpret_cast<const char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName);
  EXPECT_NE(std::u16string(family).find(u"Stand-in"), std::u16string::npos);
  XFORML m;
  EXPECT_EQ(XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(pfo), &m), static_cast<ULONG>(GX_SCALE));

  for (WCHAR ch : {u'A', u'~', static_cast<char16_t>(0xE000), static_cast<char16_t>(0x6F22)}) {
    HGLYPH hg = ch;
    GLYPHDATA* gd = nullptr;
    ASSERT_EQ(FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &hg, reinterpret_cast<PVOID*>(&gd)), 1u) << int(ch);
    GLYPHBITS* gb = gd->gdf.pgb;
    ASSERT_EQ(gb->sizlBitmap.cy, 16);
    ASSERT_EQ(gb->sizlBitmap.cx, 10);
    EXPECT_EQ(gb->ptlOrigin.y, -14);  // the top sits an ascent above the baseline
    BYTE rows[8];
    ASSERT_TRUE(WinplatDdiStandInGlyph(ch, rows));
    const LONG rowBytes = (gb->sizlBitmap.cx + 7) / 8;
    for (LONG y = 0; y < 16; ++y) {
      for (LONG x = 0; x < 10; ++x) {
        const bool on = gb->aj[y * rowBytes + x / 8] & (0x80 >> (x % 8));
        const bool want = rows[y / 2] & (0x10 >> (x / 2));  // every design dot is 2 x 2 pixels
        ASSERT_EQ(on, want) << "char " << int(ch) << " at " << x << "," << y;
      }
    }
    // The outline is one closed square per dot.
    GLYPHDATA* gp = nullptr;
    ASSERT_EQ(FONTOBJ_cGetGlyphs(pfo, FO_PATHOBJ, 1, &hg, reinterpret_cast<PVOID*>(&gp)), 1u);
    int dots = 0;
    for (BYTE r : rows) dots += __builtin_popcount(r);
    EXPECT_EQ(gp->gdf.ppo->cCurves, static_cast<ULONG>(3 * dots));
    EngDeletePath(gp->gdf.ppo);  // glyph outlines belong to the font: ignored
  }
  // A glyph the design lacks draws as the default character, '?', under its own handle.
  HGLYPH unknown = 0x4E00, question = u'?';
  GLYPHDATA* lacking = nullptr;
  GLYPHDATA* fallback = nullptr;
  ASSERT_EQ(FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &unknown, reinterpret_cast<PVOID*>(&lacking)), 1u);
  ASSERT_EQ(FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &question, reinterpret_cast<PVOID*>(&fallback)), 1u);
  EXPECT_EQ(lacking->hg, unknown);
  const size_t bytes = 2 * 16;  // two bytes a row of 10 pixels, 16 rows
  EXPECT_EQ(std::memcmp(lacking->gdf.pgb->aj, fallback->gdf.pgb->aj, bytes), 0);
  PVOID out = reinterpret_cast<PVOID>(1);
  HGLYPH two[2] = {'A', 'B'};
  EXPECT_EQ(FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 2, two, &out), 0u);
  EXPECT_TRUE(WinplatDdiFree(pfo));
}

TEST(DdiXform, TypesOfTransforms) {
  struct Case {
    XFORML m;
    ULONG type;
  } cases[] = {
      {{1, 0, 0, 1, 0, 0}, GX_IDENTITY},
      {{1, 0, 0, 1, 5, 0}, GX_OFFSET},
      {{2, 0, 0, 2, 0, 0}, GX_SCALE},
      {{0, -1, 1, 0, 0, 0}, GX_GENERAL},
  };
  for (const Case& c : cases) {
    XFORMOBJ* pxo = WinplatDdiNewXform(&c.m);
    XFORML got{};
    EXPECT_EQ(XFORMOBJ_iGetXform(pxo, &got), c.type);
    EXPECT_EQ(std::memcmp(&got, &c.m, sizeof(got)), 0);
    WinplatDdiFree(pxo);
  }
  XFORMOBJ bogus{};
  EXPECT_EQ(XFORMOBJ_iGetXform(&bogus, nullptr), DDI_ERROR);
}

TEST(DdiXlate, TableAndPalettes) {
  const ULONG table[2] = {0x000000, 0xFFFFFF};
  ULONG srcColors[2] = {0x112233, 0x445566};
  HPALETTE src = EngCreatePalette(PAL_INDEXED, 2, srcColors, 0, 0, 0);
  XLATEOBJ* x = WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, table, 2, src, nullptr);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->flXlate, static_cast<FLONG>(XO_TABLE));
  EXPECT_EQ(x->cEntries, 2u);
  EXPECT_EQ(x->pulXlate[1], 0xFFFFFFu);
  EXPECT_EQ(XLATEOBJ_iXlate(x, 1), 0xFFFFFFu);
  EXPECT_EQ(XLATEOBJ_iXlate(x, 5), 0u);  // outside the table: nothing read beyond it
  ULONG pal[4] = {};
  EXPECT_EQ(XLATEOBJ_cGetPalette(x, XO_SRCPALETTE, 0, nullptr), 2u);
  EXPECT_EQ(XLATEOBJ_cGetPalette(x, XO_SRCPALETTE, 1, pal), 1u);
  EXPECT_EQ(pal[0], 0x112233u);
  EXPECT_EQ(pal[1], 0u);
  WinplatDdiFree(x);
  EngDeletePalette(src);
}

TEST(DdiXlate, TranslatesBetweenPaletteModes) {
  // The same colours written in each mode: an index into a palette, 5-6-5 bit fields, red in
  // the low byte (PAL_RGB), blue in the low byte (PAL_BGR). Every pair of modes must carry each
  // colour across.
  ULONG entries[6] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF};
  struct Mode {
    const char* name;
    HPALETTE pal;
    ULONG value[6];  // each colour of entries, written in this mode
  } modes[] = {
      {"indexed", EngCreatePalette(PAL_INDEXED, 6, entries, 0, 0, 0), {0, 1, 2, 3, 4, 5}},
      {"5-6-5", EngCreatePalette(PAL_BITFIELDS, 0, nullptr, 0xF800, 0x07E0, 0x001F),
       {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0xFFFF}},
      {"rgb", EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0),
       {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFFFF}},
      {"bgr", EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0),
       {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF}},
  };
  for (const Mode& from : modes) {
    for (const Mode& to : modes) {
      XLATEOBJ* x = WinplatDdiNewXlate(0, 0, 0, nullptr, 0, from.pal, to.pal);
      ASSERT_NE(x, nullptr);
      for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(XLATEOBJ_iXlate(x, from.value[c]), to.value[c])
            << from.name << " to " << to.name << ", colour " << std::hex << entries[c];
      }
      WinplatDdiFree(x);
    }
  }
  // Without palettes the translation's types say the modes.
  XLATEOBJ* swap = WinplatDdiNewXlate(0, PAL_RGB, PAL_BGR, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(XLATEOBJ_iXlate(swap, 0x123456), 0x563412u);
  WinplatDdiFree(swap);
  // The bit-field masks of a side come back through XO_SRCBITFIELDS / XO_DESTBITFIELDS.
  XLATEOBJ* fields = WinplatDdiNewXlate(0, 0, 0, nullptr, 0, modes[1].pal, modes[3].pal);
  ULONG masks[3] = {};
  EXPECT_EQ(XLATEOBJ_cGetPalette(fields, XO_SRCBITFIELDS, 3, masks), 3u);
  EXPECT_EQ(masks[0], 0xF800u);
  EXPECT_EQ(masks[2], 0x001Fu);
  EXPECT_EQ(XLATEOBJ_cGetPalette(fields, XO_DESTBITFIELDS, 3, masks), 0u);  // not a bit-field palette
  WinplatDdiFree(fields);
  for (const Mode& m : modes) EngDeletePalette(m.pal);
  // Masks must be runs of bits that do not overlap.
  EXPECT_EQ(EngCreatePalette(PAL_BITFIELDS, 0, nullptr, 0xF0F0, 0x0F00, 0x000F), nullptr);
  EXPECT_EQ(EngCreatePalette(PAL_BITFIELDS, 0, nullptr, 0xFF00, 0x0FF0, 0x000F), nullptr);
}

struct BitmapCase {
  ULONG format;
  LONG cx, cy;
  LONG stride;  // asked; 0: aligned
  FLONG fl;
  LONG wantDelta;
};

TEST(DdiSurface, BitmapFormatsStridesAndRowOrder) {
  const BitmapCase cases[] = {
      {BMF_1BPP, 33, 3, 0, BMF_TOPDOWN, 8},    {BMF_4BPP, 9, 2, 0, 0, -8},
      {BMF_8BPP, 5, 4, 0, BMF_TOPDOWN, 8},     {BMF_16BPP, 3, 2, 0, 0, -8},
      {BMF_24BPP, 5, 2, 0, BMF_TOPDOWN, 16},   {BMF_32BPP, 3, 3, 0, 0, -12},
      {BMF_24BPP, 5, 2, 40, BMF_TOPDOWN, 40},  {BMF_1BPP, 8, 2, 1, BMF_TOPDOWN, 1},
  };
  for (const BitmapCase& c : cases) {
    HBITMAP hb = EngCreateBitmap(SIZEL{c.cx, c.cy}, c.stride, c.format, c.fl, nullptr);
    ASSERT_NE(hb, nullptr) << c.format;
    SURFOBJ* so = EngLockSurface(reinterpret_cast<HSURF>(hb));
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->iType, STYPE_BITMAP);
    EXPECT_EQ(so->iBitmapFormat, c.format);
    EXPECT_EQ(so->lDelta, c.wantDelta) << c.format;
    EXPECT_EQ(so->cjBits, static_cast<ULONG>(std::abs(c.wantDelta) * c.cy));
    // The first row in scan order is the top row: pvScan0 is the start of the bits for a
    // top-down bitmap and the last row of memory for a bottom-up one.
    const BYTE* bits = static_cast<BYTE*>(so->pvBits);
    EXPECT_EQ(static_cast<BYTE*>(so->pvScan0),
              (c.fl & BMF_TOPDOWN) ? bits : bits + static_cast<size_t>(std::abs(c.wantDelta)) * (c.cy - 1));
    EXPECT_EQ(bits[so->cjBits - 1], 0);  // zeroed without BMF_NOZEROINIT
    EngUnlockSurface(so);
    EXPECT_TRUE(EngDeleteSurface(reinterpret_cast<HSURF>(hb)));
    EXPECT_EQ(EngLockSurface(reinterpret_cast<HSURF>(hb)), nullptr);  // a stale handle is refused
  }
  // Refused: unknown format, empty size, a stride below one row.
  EXPECT_EQ(EngCreateBitmap(SIZEL{4, 4}, 0, BMF_8RLE, 0, nullptr), nullptr);
  EXPECT_EQ(EngCreateBitmap(SIZEL{0, 4}, 0, BMF_8BPP, 0, nullptr), nullptr);
  EXPECT_EQ(EngCreateBitmap(SIZEL{10, 4}, 20, BMF_24BPP, 0, nullptr), nullptr);
  EXPECT_EQ(EngCreateBitmap(SIZEL{0x7FFFFFFF, 0x7FFFFFFF}, 0, BMF_32BPP, 0, nullptr), nullptr);
}

TEST(DdiSurface, CallersBitsStayTheCallers) {
  std::vector<BYTE> mine(4 * 3, 0x5A);
  HBITMAP hb = EngCreateBitmap(SIZEL{4, 3}, 4, BMF_8BPP, BMF_TOPDOWN, mine.data());
  SURFOBJ* so = EngLockSurface(reinterpret_cast<HSURF>(hb));
  ASSERT_NE(so, nullptr);
  EXPECT_EQ(so->pvBits, mine.data());
  RECTL r = {-5, 1, 2, 99};  // sticks out of the bitmap: clipped
  EXPECT_TRUE(EngEraseSurface(so, &r, 0x11));
  EXPECT_EQ(mine[0], 0x5A);
  EXPECT_EQ(mine[4], 0x11);
  EXPECT_EQ(mine[5], 0x11);
  EXPECT_EQ(mine[6], 0x5A);
  EXPECT_EQ(mine[9], 0x11);
  EngUnlockSurface(so);
  EXPECT_TRUE(EngDeleteSurface(reinterpret_cast<HSURF>(hb)));
  EXPECT_EQ(mine[9], 0x11);  // not freed by the engine (ASan would say so)
}

TEST(DdiSurface, FailureHooksFireAsAsked) {
  auto make = [](LONG cx) { return EngCreateBitmap(SIZEL{cx, 10}, 0, BMF_8BPP, 0, nullptr); };
  std::vector<HBITMAP> made;
  WinplatDdiFailBitmapAt(3);
  made.push_back(make(4));
  made.push_back(make(4));
  EXPECT_EQ(make(4), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  made.push_back(make(4));  // only the third one failed
  WinplatDdiFailBitmapsAbove(100);
  EXPECT_EQ(make(12), nullptr);  // 12 x 10 bytes
  made.push_back(make(8));       // 80 bytes
  WinplatDdiFailBitmapsAbove(0);
  WinplatDdiFailEveryBitmap(TRUE);
  EXPECT_EQ(make(1), nullptr);
  WinplatDdiFailEveryBitmap(FALSE);
  made.push_back(make(1));
  for (HBITMAP h : made) {
    ASSERT_NE(h, nullptr);
    EngDeleteSurface(reinterpret_cast<HSURF>(h));
  }
}

TEST(DdiSurface, PalettesAndConstantsTheDriverNames) {
  ULONG two[2] = {0x000000, 0xFFFFFF};
  HPALETTE p1 = EngCreatePalette(PAL_INDEXED, 2, two, 0, 0, 0);
  HPALETTE p2 = EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0);
  EXPECT_NE(p1, nullptr);
  EXPECT_NE(p2, nullptr);
  EXPECT_EQ(EngCreatePalette(PAL_INDEXED, 0, nullptr, 0, 0, 0), nullptr);
  EXPECT_TRUE(EngDeletePalette(p1));
  EXPECT_FALSE(EngDeletePalette(p1));
  EXPECT_TRUE(EngDeletePalette(p2));
  // The hook and capability sets a printer graphics driver asks for, by name and by value.
  EXPECT_EQ(HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_STROKEPATH | HOOK_FILLPATH |
                HOOK_STROKEANDFILLPATH | HOOK_COPYBITS,
            0x4EB);
  EXPECT_EQ(HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT, 0xB);
  EXPECT_EQ(GCAPS_BEZIERS | GCAPS_GEOMETRICWIDE | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL | GCAPS_HALFTONE, 0x1F);
  EXPECT_EQ(GCAPS_HALFTONE | GCAPS_COLOR_DITHER | GCAPS_MONO_DITHER, 0x430);
}

}  // namespace

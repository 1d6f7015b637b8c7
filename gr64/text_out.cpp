// The text hook: state for the text colour and the opaque box, then the string as device text,
// as glyph outlines or as downloaded glyphs, whichever the font and the settings allow.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "db/print_methods.h"
#include "device_codes.h"
#include "encoder-private.h"
#include "graphics_state.h"
#include "hooks.h"
#include "paths.h"
#include "pdev.h"
#include "text.h"
#include "text/wide_text.h"
#include "text_math.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr SIZE_T kNameChars = 128;
// The kind decides both the selection command and the way the string is sent: 2 goes out as
// character codes, 4 as outlines, 5 as downloaded glyphs.
constexpr BYTE kKindDevice = 2;
constexpr BYTE kKindOutline = 4;
constexpr BYTE kKindDownload = 5;

const char kEudcName[] = "EUDC";
const BYTE kFullWidthDfg[] = {0x82, 0x63, 0x82, 0x65, 0x82, 0x66};
const WCHAR kGaijiWide[] = {0x5916, 0x5B57, 0};
// The printer's resident fonts: Mincho and half-width Gothic, each also in its vertical form.
const char* const kResidentNames[] = {"\x96\xBE\x92\xA9", "\xBA\xDE\xBC\xAF\xB8", "@\x96\xBE\x92\xA9",
                                      "@\xBA\xDE\xBC\xAF\xB8"};

bool IsVistaOrLater(const Pdev* pdev) { return pdev->osVersion.dwMajorVersion >= 6; }

const WCHAR* IfiName(const IFIMETRICS* ifi, PTRDIFF offset) {
  // A missing name becomes an empty string, so the name tests below need no null check.
  static const WCHAR kEmpty[] = {0};
  if (offset <= 0) return kEmpty;
  return reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + offset);
}

// The comparison cannot run past the end of the text, because its terminator matches no character
// of the part. An empty text contains nothing.
bool WideContains(const WCHAR* text, const WCHAR* part) {
  const SIZE_T n = wide::Length(part);
  for (; *text != 0; ++text) {
    SIZE_T i = 0;
    while (i < n && text[i] == part[i]) ++i;
    if (i == n) return true;
  }
  return false;
}

bool WideContainsAscii(const WCHAR* text, const char* part) {
  // Room for 7 characters and the terminator; a longer part would be cut.
  WCHAR wide[8] = {};
  for (SIZE_T i = 0; part[i] != 0 && i < 7; ++i) wide[i] = WCHAR(part[i]);
  return WideContains(text, wide);
}

bool HasTempMarker(const WCHAR* name) { return WideContainsAscii(name, ".tmp") || WideContainsAscii(name, ".TMP"); }

bool AllDigits(const WCHAR* name) {
  // An empty name must not pass as a number, or a font without a family name would be sent as
  // outlines.
  if (*name == 0) return false;
  for (; *name != 0; ++name) {
    if (*name < u'0' || *name > u'9') return false;
  }
  return true;
}

// Converts the first 128 characters of `wide` into `field`, leaving `reserve` bytes and the
// terminator free.
void ConvertName(const WCHAR* wide, char* field, SIZE_T reserve) {
  // The zero fill supplies the terminator: the conversion is never offered the last byte of the
  // field.
  std::memset(field, 0, kFontNameBytes);
  const SIZE_T chars = std::min(wide::Length(wide), kNameChars);
  GrConvertToDeviceCodes(field, kFontNameBytes - 1 - reserve, wide, chars * sizeof(WCHAR), kDeviceCodeMode);
}

// The pattern has no terminator, so its size sets the comparison length. The field behind the name
// is zero-filled, which makes short names harmless to compare.
bool StartsWithDfg(const char* name) { return std::memcmp(name, kFullWidthDfg, sizeof(kFullWidthDfg)) == 0; }

// The name rules shared by the family and the face name.
BYTE ApplyNameRules(const Pdev* pdev, const char* converted, const WCHAR* wide, BYTE kind) {
  // Runs once for the family and once for the face name, each time on the kind decided so far.
  // With EUDC support off, an exact EUDC name turns an earlier outline choice back into device
  // text; the rules after it can still choose outlines again.
  if (GrIsEudcName(converted)) {
    if (pdev->eudcSupport != 0) kind = kKindOutline;
    else if (kind == kKindOutline) kind = kKindDevice;
  }
  if (kind != kKindOutline && StartsWithDfg(converted)) kind = kKindOutline;
  if (pdev->eudcSupport != 0 && WideContains(wide, kGaijiWide)) kind = kKindOutline;
  return kind;
}

// Direction of the baseline in degrees counter-clockwise, 0-359.
SHORT Escapement(const XFORML* m) {
  // Only the direction counts, so the common factor 5000 cancels out; it keeps fractions of the
  // matrix terms that whole numbers would lose.
  LONG x = GrScaleFloat(m->eM11, 5000);
  LONG y = GrScaleFloat(m->eM12, 5000);
  // A large transform is scaled down rather than cut to 16 bits, which could flip its direction.
  while (!GrFitsI16(x) || !GrFitsI16(y)) {
    // Both terms are halved together to keep their ratio, and with it the angle.
    x /= 2;
    y /= 2;
  }
  const LONG g = GrVectorAngle(SHORT(x), SHORT(y));
  // Device y grows downward, so the sign is turned: a baseline pointing up (0, -5000) has the
  // vector angle -90 and gives 90, one pointing down gives 270. The result is never negative, as
  // GrSin and GrCos require.
  return SHORT(g <= 0 ? -g : 360 - g);
}

void FillCommonRecord(const Pdev* pdev, STROBJ* string, FONTOBJ* font, const IFIMETRICS* ifi, const XFORML* m,
                      const TextMetrics* metrics, TextFontRecord* record) {
  (void)pdev;
  std::memset(record, 0, sizeof(*record));
  record->italicSim = (font->flFontType & FO_SIM_ITALIC) != 0 ? 1 : 0;
  record->boldSim = (font->flFontType & FO_SIM_BOLD) != 0 ? 1 : 0;
  // Bold here means simulated bold; a face that is heavy by design shows in the weight only.
  record->bold = record->boldSim;
  record->vertical = (string->flAccel & SO_VERTICAL) != 0 ? 1 : 0;
  record->weight = ifi->usWinWeight;
  record->charSet = ifi->jWinCharSet;
  record->pitchAndFamily = ifi->jWinPitchAndFamily;
  record->defaultChar = ifi->wcDefaultChar;
  record->width = WORD(metrics->width);
  record->height = WORD(metrics->height);
  // The part of the cell beyond the em height: ascent 88, descent 22 and height 100 give 10. A
  // cell smaller than the em gives 0, since the field is unsigned.
  const LONG leading = metrics->ascent + metrics->descent - metrics->height;
  record->internalLeading = WORD(leading > 0 ? leading : 0);
  // Tells whether the string's codes are characters or glyph indices. SelectFont compares it too,
  // so the same font is selected again when the mode changes.
  record->glyphIndexMode = (string->flAccel & SO_GLYPHINDEX_TEXTOUT) != 0 ? 3 : 2;
  record->escapement = Escapement(m);
  ConvertName(IfiName(ifi, ifi->dpwszFamilyName), record->familyName, 0);
  ConvertName(IfiName(ifi, ifi->dpwszFaceName), record->faceName, 0);
}

bool HasPrivateUseCharacter(const STROBJ* string) {
  // Without the string's characters there is nothing to test, and the text counts as ordinary.
  if (string->pwszOrg == nullptr) return false;
  for (ULONG i = 0; i < string->cGlyphs; ++i) {
    if (string->pwszOrg[i] >= 0xE000 && string->pwszOrg[i] <= 0xF8FF) return true;
  }
  return false;
}

// Appends "_" and the font's number in hexadecimal, shortening the name when the field is full.
void AppendUniqueSuffix(const WCHAR* wide, char* field, ULONG uniq) {
  // Large enough for the underscore, 8 hexadecimal digits and the terminator.
  char suffix[16];
  const int length = std::snprintf(suffix, sizeof(suffix), "_%lx", static_cast<unsigned long>(uniq));
  // A full field is converted anew with the suffix length held back, so the append below always
  // fits. Number 0x1A2B gives "_1a2b", which holds back 5 bytes.
  if (std::strlen(field) + SIZE_T(length) > kFontNameBytes - 1) ConvertName(wide, field, SIZE_T(length));
  std::memcpy(field + std::strlen(field), suffix, SIZE_T(length) + 1);
}

// Writes the selection unless the page already has this font in force.
int SelectFont(Pdev* pdev, FONTOBJ* font, const TextFontRecord* record, bool eudcText) {
  auto& cache = pdev->state.font;
  // The key is the font's iUniq and the glyph mode alone. A change in any other field of the
  // record does not cause a new selection while the entry is valid.
  if (cache.valid != 0 && cache.identity == font->iUniq && cache.glyphIndexMode == record->glyphIndexMode) return 1;
  cache.identity = font->iUniq;
  cache.glyphIndexMode = record->glyphIndexMode;
  // Only kind 5 takes the download selection; device and outline kinds share the other command and
  // differ in its flags.
  const BYTE* written = record->fontKind == kKindDownload ? GrEmitDownloadFontSelect(&pdev->commands, record)
                                                          : GrEmitDeviceFontSelect(&pdev->commands, record);
  // Selected again next time when it did not reach the printer, or for renamed EUDC text.
  cache.valid = written != nullptr && !eudcText ? 1 : 0;
  return written != nullptr ? 1 : 0;
}

// Positions of the string's glyphs into `out` (cGlyphs entries); answers how many were given.
ULONG CollectPositions(STROBJ* string, POINTL* out) {
  // The caller must provide cGlyphs entries. When the enumeration ends early the answer is
  // smaller, and the entries beyond it are not set.
  const ULONG total = string->cGlyphs;
  if (string->pgp != nullptr) {
    for (ULONG i = 0; i < total; ++i) out[i] = string->pgp[i].ptl;
    return total;
  }
  ULONG got = 0;
  // Restarts the enumeration, since an earlier pass over the string may have left it in the
  // middle.
  STROBJ_vEnumStart(string);
  BOOL more = TRUE;
  while (more && got < total) {
    ULONG count = 0;
    GLYPHPOS* batch = nullptr;
    // The last batch arrives together with a FALSE answer, so it is copied before the loop tests
    // it.
    more = STROBJ_bEnum(string, &count, &batch);
    if (batch == nullptr) break;
    for (ULONG k = 0; k < count && got < total; ++k) out[got++] = batch[k].ptl;
    if (count == 0) break;
  }
  return got;
}

template <typename T>
T* PoolArray(Pdev* pdev, SIZE_T count) {
  // An empty array still asks for one element, so that a null answer means failure and not an
  // empty string.
  if (count == 0) count = 1;
  // Refuses a count whose size in bytes would wrap around to a small allocation.
  if (count > SIZE_T(-1) / sizeof(T)) return nullptr;
  return static_cast<T*>(GrPoolAlloc(pdev->pool, count * sizeof(T)));
}

int SendOneByOneWith(Pdev* pdev, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                     const TextFontRecord* record, const POINTL* positions, ULONG count) {
  const LONG e = record->escapement;
  // Steps from the baseline to the top of the cell along the rotated ascent; the shift by 14
  // removes the 16384 scale of the sines. With ascent 100, escapement 0 gives (0, 100) and 90
  // gives (100, 0). The product is 64-bit so that it cannot overflow first.
  const LONG dx = LONG((LONGLONG(ascent) * GrSin(e)) >> 14);
  const LONG dy = LONG((LONGLONG(ascent) * GrCos(e)) >> 14);
  for (ULONG i = 0; i < count; ++i) {
    const LONG x = positions[i].x - dx;
    const LONG y = positions[i].y - dy;
    const RECTL cell{x, y, x + metrics->width, y + metrics->height};
    if (GrEmitCharacter(&pdev->commands, &cell, x, y, GrGlyphCode(string, i, 0)) == nullptr) return 0;
  }
  return 1;
}

// The string as one command 82 with an advance per character, when every glyph is on one line
// and every advance fits; -1 when it does not qualify.
int TrySendTextRun(Pdev* pdev, STROBJ* string, LONG ascent, const POINTL* positions, ULONG count) {
  const ULONG n = string->cGlyphs;
  // The command's count is 16 bits wide and it needs character codes and a position for every
  // glyph; otherwise the caller sends the characters singly.
  if (n == 0 || n > 0xFFFF || count != n || string->pwszOrg == nullptr) return -1;
  const bool vertical = (string->flAccel & SO_VERTICAL) != 0;
  LONG* advances = PoolArray<LONG>(pdev, n);
  if (advances == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  bool fits = true;
  for (ULONG i = 0; i + 1 < n && fits; ++i) {
    const LONGLONG along = vertical ? LONGLONG(positions[i + 1].y) - positions[i].y
                                    : LONGLONG(positions[i + 1].x) - positions[i].x;
    const bool sameLine = vertical ? positions[i + 1].x == positions[i].x : positions[i + 1].y == positions[i].y;
    // One glyph off the line or one advance outside -32767 to 32767 ends the loop and rejects the
    // whole run.
    fits = sameLine && GrFitsI16(along) && along != INT16_MIN;
    advances[i] = LONG(along);
  }
  // The last character has no successor to measure against: x positions 10, 18 and 30 give
  // advances 8, 12 and 0.
  advances[n - 1] = 0;
  int result = -1;
  if (fits) {
    // The positions lie on the baseline, while the command takes the top of the text, hence the
    // ascent is subtracted.
    const BYTE* c = GrEmitText(&pdev->commands, &string->rclBkGround, positions[0].x, positions[0].y - ascent,
                               reinterpret_cast<const WORD*>(string->pwszOrg), advances, n, n);
    // A failed write is 0, not -1, so the caller does not retry the string character by character.
    result = c != nullptr ? 1 : 0;
  }
  GrPoolFree(pdev->pool, advances);
  return result;
}

}  // namespace

bool GrIsMirroredTransform(const XFORML* m) {
  // Terms that truncate to 0 count as no sign, so a quarter turn, whose diagonal is 0, is not
  // mirrored.
  const LONG a = GrScaleFloat(m->eM11, 5000);
  const LONG d = GrScaleFloat(m->eM22, 5000);
  return (a > 0 && d < 0) || (a < 0 && d > 0);
}

bool GrIsEudcName(const char* name) { return std::strcmp(name, kEudcName) == 0; }

POINTL GrFixedPitchPosition(const STROBJ* string, POINTL first, ULONG i) {
  // Multiplied in 64 bits before the sum is narrowed: first x 100 with an increment of 12 puts
  // glyph 3 at 136.
  const LONGLONG step = LONGLONG(i) * string->ulCharInc;
  if ((string->flAccel & SO_HORIZONTAL) != 0) first.x = LONG(first.x + step);
  else first.y = LONG(first.y + step);
  return first;
}

void GrComputeTextMetrics(const XFORML* m, const IFIMETRICS* ifi, TextMetrics* metrics) {
  // Works in tenths to round instead of truncating: term 0.5 and value 21 give 105 tenths, and
  // (105 + 5) / 10 = 11.
  auto r = [](FLOATL term, LONG v) { return (GrScaleFloat(term, v * 10) + 5) / 10; };
  const LONG units = ifi->fwdUnitsPerEm;
  // Each measure is the length of a transformed vector, so rotation does not change it. The first
  // matrix row gives the width, the second the height, ascent and descent.
  metrics->width = GrIntHypot(r(m->eM11, units), r(m->eM12, units));
  metrics->height = GrIntHypot(r(m->eM21, units), r(m->eM22, units));
  metrics->ascent = GrIntHypot(r(m->eM21, ifi->fwdWinAscender), r(m->eM22, ifi->fwdWinAscender));
  metrics->descent = GrIntHypot(r(m->eM21, ifi->fwdWinDescender), r(m->eM22, ifi->fwdWinDescender));
}

int GrSelectDeviceFont(Pdev* pdev, STROBJ* string, FONTOBJ* font, const IFIMETRICS* ifi, const XFORML* m,
                       const TextMetrics* metrics, TextFontRecord* record) {
  FillCommonRecord(pdev, string, font, ifi, m, metrics, record);
  const bool vista = IsVistaOrLater(pdev);
  const WCHAR* family = IfiName(ifi, ifi->dpwszFamilyName);
  const WCHAR* face = IfiName(ifi, ifi->dpwszFaceName);
  // From major version 6 on, bit 0x0008 of the font's fsType no longer forces outlines.
  const USHORT outlineBits = vista ? 0x0004 : 0x000C;
  BYTE kind = (ifi->fsType & outlineBits) != 0 ? kKindOutline : kKindDevice;
  // A mirrored transform starts as outlines, but the name rules that follow may still alter the
  // kind.
  if (GrIsMirroredTransform(m)) kind = kKindOutline;

  kind = ApplyNameRules(pdev, record->familyName, family, kind);
  if (kind != kKindOutline) {
    // These marks in the family name force outlines; three underscores and all-digit names count
    // only from major version 6 on.
    if (vista ? (HasTempMarker(family) || WideContainsAscii(family, "___") || AllDigits(family))
              : HasTempMarker(family)) {
      kind = kKindOutline;
    }
  }
  kind = ApplyNameRules(pdev, record->faceName, face, kind);
  // A temporary marker in the face name matters only for the merge print method or when one of the
  // two other settings is on.
  if (kind != kKindOutline &&
      (pdev->printMethod == kPrintMethodMerge || pdev->apiUseFlag != 0 || pdev->hookPrint != 0) &&
      HasTempMarker(face)) {
    kind = kKindOutline;
  }
  // Comes after the name rules, so that they cannot turn a glyph index string back into device
  // text.
  if ((string->flAccel & SO_GLYPHINDEX_TEXTOUT) != 0) kind = kKindOutline;

  bool eudcText = false;
  if (pdev->eudcSupport != 0) {
    if (HasPrivateUseCharacter(string)) {
      // Overrides everything decided before: one private use character sends the whole string as
      // outlines.
      kind = kKindOutline;
      eudcText = true;
    }
    if (GrIsEudcName(record->familyName) || GrIsEudcName(record->faceName)) eudcText = true;
    // The suffix keeps apart fonts that share a name. It must come after the name rules and the
    // EUDC tests, which compare the plain name and would no longer match.
    if (eudcText && kind == kKindOutline) {
      AppendUniqueSuffix(family, record->familyName, font->iUniq);
      AppendUniqueSuffix(face, record->faceName, font->iUniq);
    }
  }
  // Set before the selection is written, because the encoder derives its flags from the kind.
  record->fontKind = kind;
  return SelectFont(pdev, font, record, eudcText);
}

int GrSelectDownloadFont(Pdev* pdev, STROBJ* string, FONTOBJ* font, const IFIMETRICS* ifi, const XFORML* m,
                         const TextMetrics* metrics, TextFontRecord* record) {
  FillCommonRecord(pdev, string, font, ifi, m, metrics, record);
  record->fontKind = kKindDownload;
  // A font the printer already has is not downloaded: a match on either name switches to device
  // text, and DrvTextOut reads the kind back from the record.
  for (const char* resident : kResidentNames) {
    if (std::strcmp(record->familyName, resident) == 0 || std::strcmp(record->faceName, resident) == 0) {
      record->fontKind = kKindDevice;
    }
  }
  return SelectFont(pdev, font, record, false);
}

int GrSendCharactersOneByOne(Pdev* pdev, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                             const TextFontRecord* record, const POINTL* positions) {
  // The caller's array must hold a position for every glyph of the string, as the full count is
  // used.
  if (positions != nullptr) return SendOneByOneWith(pdev, string, metrics, ascent, record, positions, string->cGlyphs);
  POINTL* collected = PoolArray<POINTL>(pdev, string->cGlyphs);
  if (collected == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  const ULONG count = CollectPositions(string, collected);
  // Only the positions actually collected are sent.
  const int result = SendOneByOneWith(pdev, string, metrics, ascent, record, collected, count);
  GrPoolFree(pdev->pool, collected);
  return result;
}

int GrSendDeviceText(Pdev* pdev, FONTOBJ* /*font*/, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                     const TextFontRecord* record) {
  if (GrIsFixedPitch(string) && string->pwszOrg != nullptr && string->cGlyphs != 0 && string->cGlyphs <= 0xFFFF) {
    LONGLONG advance = string->ulCharInc;
    // Reversed strings run against the reading direction, so an increment of 12 is sent as -12.
    if ((string->flAccel & SO_REVERSED) != 0) advance = -advance;
    // An advance beyond 16 bits cannot ride in the text command: the characters go singly.
    if (GrFitsI16(advance)) {
      const LONG one = LONG(advance);
      const RECTL& box = string->rclBkGround;
      // A position count of 1 makes the advance apply to all characters. The text starts at the
      // corner of the background box, which needs no ascent correction.
      return GrEmitText(&pdev->commands, &box, box.left, box.top, reinterpret_cast<const WORD*>(string->pwszOrg),
                        &one, string->cGlyphs, 1) != nullptr
                 ? 1
                 : 0;
    }
  }
  POINTL* positions = PoolArray<POINTL>(pdev, string->cGlyphs);
  if (positions == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  const ULONG count = CollectPositions(string, positions);
  int result = -1;
  // A run has a single line and no angle, so only unrotated text marked horizontal or vertical
  // qualifies.
  if (record->escapement == 0 && (string->flAccel & (SO_HORIZONTAL | SO_VERTICAL)) != 0) {
    if (count == 0) {
      const RECTL& box = string->rclBkGround;
      // Adds the ascent that TrySendTextRun subtracts again, so the text lands at the top of the
      // box. The count passed lets only a single-glyph string through.
      POINTL start{box.left, box.top + ascent};
      result = TrySendTextRun(pdev, string, ascent, &start, string->cGlyphs == 1 ? 1 : 0);
    } else {
      result = TrySendTextRun(pdev, string, ascent, positions, count);
    }
  }
  // Only -1 falls back to single characters; 0 is a real failure and is passed on.
  if (result < 0) result = SendOneByOneWith(pdev, string, metrics, ascent, record, positions, count);
  GrPoolFree(pdev->pool, positions);
  return result;
}

int GrSendTextAsOutlines(Pdev* pdev, FONTOBJ* font, STROBJ* string) {
  const bool fixedPitch = GrIsFixedPitch(string);
  // Kept outside the visitor so that it outlives the first glyph: fixed-pitch positions are all
  // counted from it.
  POINTL first{};
  return GrForEachGlyph(string, [&](ULONG i, const GLYPHPOS& pos) {
    HGLYPH glyph = pos.hg;
    GLYPHDATA* data = nullptr;
    if (FONTOBJ_cGetGlyphs(font, FO_PATHOBJ, 1, &glyph, reinterpret_cast<PVOID*>(&data)) != 1 || data == nullptr ||
        data->gdf.ppo == nullptr) {
      return false;
    }
    PATHOBJ* path = data->gdf.ppo;
    RECTFX bounds{};
    PATHOBJ_vGetBounds(path, &bounds);
    if (i == 0) first = pos.ptl;
    const POINTL at = fixedPitch ? GrFixedPitchPosition(string, first, i) : pos.ptl;
    RECTL cell{};
    // Path coordinates have 4 fraction bits. The shift rounds toward minus infinity, so -24 (-1.5
    // pixels) becomes -2 and the cell starts at or before the outline's edge.
    cell.left = at.x + (bounds.xLeft >> 4);
    cell.top = at.y + (bounds.yTop >> 4);
    cell.right = cell.left + ((bounds.xRight - bounds.xLeft) >> 4);
    cell.bottom = cell.top + ((bounds.yBottom - bounds.yTop) >> 4);
    DWORD size = 0;
    BYTE* buffer = GrAllocPathBuffer(pdev, path->cCurves, &size);
    if (buffer == nullptr) return false;
    // Moves the outline to its own top left corner; the cell alone carries the place on the page.
    const DWORD used = GrBuildGlyphOutline(pdev, path, nullptr, buffer, size, -bounds.xLeft, -bounds.yTop);
    bool ok = true;
    // A glyph without figures (a space) draws nothing. The command carries the figures only:
    // the word count in front of them is the path command's, not the character's.
    if (used > 4) {
      ok = GrEmitCharacterBitmap(&pdev->commands, &cell, cell.left, cell.top, GrGlyphCode(string, i, glyph),
                                 buffer + 4, used - 4) != nullptr;
    }
    // Freed before the result is returned, so a failed command does not leak the buffer. A false
    // answer stops the remaining glyphs.
    GrPoolFree(pdev->pool, buffer);
    return ok;
  }) ? 1 : 0;
}

namespace {

// The state for painting in `brush`: colours, fill mode and raster operation. With `sendBrush`
// the brush's pattern is made the printer's brush as well.
bool SetTextColors(Pdev* pdev, BRUSHOBJ* brush, BRUSHOBJ* foreground, POINTL* origin, MIX mix, bool sendBrush) {
  ColorRecord colors{};
  GrInitColorRecord(pdev, mix, &colors, FALSE);
  const RealizedBrush* record = GrLookupBrush(pdev, brush, origin);
  // Text needs a realized brush and fails without one. The opaque box does not send it and falls
  // back to the solid colour, or to white for a pattern.
  if (sendBrush && (record == nullptr || !GrSetBrush(pdev, record))) return false;
  if (brush->iSolidColor != kPatternBrushColor) {
    colors.fillMode = 1;
    colors.foreground = record != nullptr ? record->foreground : brush->iSolidColor;
    colors.background = kWhite;
  } else {
    colors.fillMode = 2;
    colors.foreground = record != nullptr ? record->foreground : kWhite;
    colors.background = record != nullptr ? record->background : kWhite;
  }
  colors.drawingKind = 2;
  // Taken from the text's brush even while the opaque box is being set up.
  colors.hostIcm = foreground != nullptr && (foreground->flColorType & BR_HOST_ICM) != 0 ? 1 : 0;
  // Must run once all colours are filled in and before GrSetColors receives them.
  GrSwapRecordColors(&colors);
  return GrSetColors(pdev, &colors) && GrSetFillMode(pdev, BYTE(colors.fillMode)) &&
         GrSetRop(pdev, GrMixToRop3(colors.mix));
}

bool IsEmptyRect(const RECTL& r) { return r.left == r.right || r.top == r.bottom; }

// Downloading needs the text-as-graphics setting and none of the three conditions that rule it
// out; otherwise the device font path is taken.
bool UsesDownload(const Pdev* pdev) {
  return pdev->textAsGraphics != 0 && pdev->printMethod != kPrintMethodMerge && pdev->apiUseFlag == 0 &&
         pdev->hookPrint == 0;
}

}  // namespace

BOOL WINAPI DrvTextOut(SURFOBJ* surface, STROBJ* string, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                       RECTL* opaque, BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* brushOrigin, MIX mix) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  // A null string or font leaves ifi null as well, so one test below covers all three cases.
  IFIMETRICS* ifi = string != nullptr && font != nullptr ? FONTOBJ_pifi(font) : nullptr;
  if (ifi == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Suppressed drawing reports success and is tested before the aborted job, which reports
  // failure.
  if (pdev->drawingSuppressed != 0) return TRUE;
  if ((pdev->stateFlags & kPdevJobAborted) != 0) return FALSE;
  if (pdev->rasterMode != 0) {
    POINTL zero{0, 0};
    // In raster mode the engine draws the text, and a null brush origin is replaced by (0, 0).
    return EngTextOut(surface, string, font, clip, extra, opaque, foreground, opaqueBrush,
                      brushOrigin != nullptr ? brushOrigin : &zero, mix);
  }
  // The clip comes first because it applies to the box, the text and the extra rectangles alike.
  if (GrSetClip(pdev, clip) == -1) return FALSE;
  if (opaqueBrush != nullptr && opaque != nullptr && !IsEmptyRect(*opaque)) {
    if (!SetTextColors(pdev, opaqueBrush, foreground, brushOrigin, mix, false)) return FALSE;
    // The box goes out before the text so that the glyphs lie on top of it.
    if (GrEmitRectangle(&pdev->commands, opaque, opaque, 1) == nullptr) return FALSE;
  }
  // Sets the colours again, since the box has left its own in force. They then hold for the text
  // and for the extra rectangles.
  if (foreground == nullptr || !SetTextColors(pdev, foreground, foreground, brushOrigin, mix, true)) return FALSE;

  XFORMOBJ* xform = FONTOBJ_pxoGetXform(font);
  if (xform == nullptr) return FALSE;
  XFORML m{};
  XFORMOBJ_iGetXform(xform, &m);
  TextMetrics metrics{};
  // The metrics must be ready before either selection, which copies them into the font record.
  GrComputeTextMetrics(&m, ifi, &metrics);

  TextFontRecord record{};
  int sent = 0;
  if (UsesDownload(pdev)) {
    if (!GrSelectDownloadFont(pdev, string, font, ifi, &m, &metrics, &record)) return FALSE;
    // The selection may have answered with a device kind for a resident font, so the record
    // decides here, not the setting.
    sent = record.fontKind == kKindDevice
               ? GrSendDeviceText(pdev, font, string, &metrics, metrics.ascent, &record)
               : GrSendDownloadedText(pdev, font, string, &metrics, metrics.ascent, metrics.descent, &m, &record);
  } else {
    if (!GrSelectDeviceFont(pdev, string, font, ifi, &m, &metrics, &record)) return FALSE;
    sent = record.fontKind == kKindDevice ? GrSendDeviceText(pdev, font, string, &metrics, metrics.ascent, &record)
                                          : GrSendTextAsOutlines(pdev, font, string);
  }
  if (!sent) return FALSE;

  if (extra != nullptr) {
    // The array carries no count: it ends at the first rectangle with no width or no height, which
    // is not drawn.
    for (const RECTL* r = extra; !IsEmptyRect(*r); ++r) {
      if (GrEmitRectangle(&pdev->commands, r, r, 1) == nullptr) return FALSE;
    }
  }
  return TRUE;
}

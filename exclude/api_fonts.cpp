// Whether a TrueType face is installed.
#include <algorithm>

#include "api_services.h"
#include "core/system_services.h"

namespace {

constexpr DWORD kFaceChars = 32;  // LF_FACESIZE

struct FontSearch {
  WCHAR face[kFaceChars];
  bool found;
};

// Returning 1 continues the enumeration and 0 ends it, so the search stops at the first match.
int CALLBACK MatchTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
  auto* search = reinterpret_cast<FontSearch*>(param);
  // Vertical-writing faces ("@...") and faces of other technologies do not count.
  if (!(type & TRUETYPE_FONTTYPE) || font->lfFaceName[0] == u'@') return 1;
  // An exact comparison of the whole array, in which upper and lower case differ.
  if (std::equal(search->face, search->face + kFaceChars, font->lfFaceName)) {
    search->found = true;
    return 0;
  }
  return 1;
}

}  // namespace

BOOL ApiIsFontInstalled(DriverContext*, const char* faceName) {
  if (faceName == nullptr) return FALSE;
  // Zeroed, so that `found` stays false if the callback never matches.
  FontSearch search{};
  CfgAnsiToWide(search.face, faceName, kFaceChars);
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return FALSE;
  LOGFONTW wanted{};
  // Asks for the faces of every character set, so a face is not missed for lacking one.
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &wanted, MatchTrueTypeFamily, reinterpret_cast<LPARAM>(&search), 0);
  ReleaseDC(nullptr, dc);
  return search.found ? TRUE : FALSE;
}

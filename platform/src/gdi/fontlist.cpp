// The machine's font list and EnumFontFamiliesExW over it: the faces the list names (by default
// the dot face), then the TrueType families the registry lists as installed.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ddi/truetype.h"
#include "files_private.h"
#include "gdi_internal.h"
#include "registry_store.h"
#include "winplat/registry.h"
#include "winplat/gdi_host.h"

using namespace wp::gdi;

namespace {

// One face as the enumeration reports it: each charset gives one callback, and a vertical face is
// walked a second time under its "@" name. Both places that build entries leave at least one
// charset in them, since an entry without charsets would never reach the callback.
struct FaceEntry {
  std::u16string face;
  std::vector<BYTE> charsets;
  bool trueType = false;
  bool vertical = false;
};

std::string ListPath() { return wp::Root() + "/fonts.list"; }

// Compares each family, ignoring case, with all entries so far, including those added earlier in
// this loop. A face already listed therefore keeps its own charsets and flags. A name too long for
// LF_FACESIZE is skipped here, whereas ReadList shortens it: 31 characters pass, 32 do not.
void AddInstalled(std::vector<FaceEntry>* out) {
  for (const std::u16string& family : wp::tt::RegisteredFamilies()) {
    const bool listed = std::any_of(out->begin(), out->end(), [&](const FaceEntry& e) { return wp::EqualNoCase(e.face, family); });
    if (!listed && family.size() < LF_FACESIZE) out->push_back({family, {ANSI_CHARSET}, true, false});
  }
}

// Parses the file afresh on every call, so a list written by WinplatSetFontList shows at the next
// enumeration. A line holds tab-separated columns: face, comma-separated charset numbers, flags.
// Only the face is required.
std::vector<FaceEntry> ReadList() {
  std::ifstream in(ListPath());
  std::vector<FaceEntry> out;
  // A list that cannot be opened differs from an empty one: the dot face is supplied here only,
  // while an empty file leaves just the installed families.
  if (!in) {
    out.push_back({u"Winplat Stand-in Dots", {ANSI_CHARSET}, true, false});
    AddInstalled(&out);
    return out;
  }
  std::string line;
  // The cap bounds the entries taken from the file; AddInstalled may still go beyond it.
  while (std::getline(in, line) && out.size() < 4096) {
    // Without this, the "\r" of a CRLF file would stay on the last column, which is the face name
    // itself when the line has no other.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cols;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
    if (cols.empty() || cols[0].empty()) continue;
    FaceEntry e;
    e.face = wp::FromUtf8(cols[0]);
    if (cols.size() > 1) {
      std::stringstream cs(cols[1]);
      for (std::string v; std::getline(cs, v, ',');) {
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        // When no digits were read, end still equals the start and the item is dropped. Text after
        // the digits is tolerated: "128x" gives 128, while "300" is out of range and ignored.
        if (end != v.c_str() && n >= 0 && n <= 255) e.charsets.push_back(static_cast<BYTE>(n));
      }
    }
    if (e.charsets.empty()) e.charsets.push_back(ANSI_CHARSET);
    if (cols.size() > 2) {
      e.trueType = cols[2].find("truetype") != std::string::npos;
      e.vertical = cols[2].find("vertical") != std::string::npos;
    }
    // A face name fills LF_FACESIZE with its NUL; a face with an "@" form keeps room for the "@".
    e.face.resize(std::min<size_t>(e.face.size(), e.vertical ? LF_FACESIZE - 2 : LF_FACESIZE - 1));
    out.push_back(std::move(e));
  }
  AddInstalled(&out);
  return out;
}

const char16_t* ScriptName(BYTE cs) {
  switch (cs) {
    case ANSI_CHARSET: return u"Western";
    case SYMBOL_CHARSET: return u"Symbol";
    case SHIFTJIS_CHARSET: return u"Japanese";
    case HANGUL_CHARSET: return u"Hangul";
    case GB2312_CHARSET: return u"CHINESE_GB2312";
    case CHINESEBIG5_CHARSET: return u"CHINESE_BIG5";
    case GREEK_CHARSET: return u"Greek";
    case TURKISH_CHARSET: return u"Turkish";
    case VIETNAMESE_CHARSET: return u"Vietnamese";
    case HEBREW_CHARSET: return u"Hebrew";
    case ARABIC_CHARSET: return u"Arabic";
    case BALTIC_CHARSET: return u"Baltic";
    case RUSSIAN_CHARSET: return u"Cyrillic";
    case THAI_CHARSET: return u"Thai";
    case EASTEUROPE_CHARSET: return u"Central European";
    case OEM_CHARSET: return u"OEM/DOS";
    default: return u"";
  }
}

// Cuts the text to room - 1 characters and always terminates it. room must be at least 1, because
// room - 1 would wrap round at zero.
void CopyName(WCHAR* dst, size_t room, std::u16string_view s) {
  const size_t n = std::min(room - 1, s.size());
  std::copy_n(s.data(), n, dst);
  dst[n] = 0;
}

// Whether `copy` is a file of its own (no link) holding the bytes of `original`.
bool SameFileBytes(const std::filesystem::path& original, const std::filesystem::path& copy) {
  // symlink_status looks at the link itself, so a link to an identical file still answers false,
  // as does a missing copy.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(copy, ec)) ||
      std::filesystem::file_size(copy, ec) != std::filesystem::file_size(original, ec) || ec)
    return false;
  std::ifstream a(original, std::ios::binary), b(copy, std::ios::binary);
  std::vector<char> x(1 << 16), y(1 << 16);
  // The last, short read sets the fail bit and ends the loop, but only after its bytes are
  // compared. A file of 70000 bytes is compared as 65536 and then 4464.
  while (a && b) {
    a.read(x.data(), std::streamsize(x.size()));
    b.read(y.data(), std::streamsize(y.size()));
    if (a.gcount() != b.gcount() || std::memcmp(x.data(), y.data(), size_t(a.gcount())) != 0) return false;
  }
  // Both streams must have stopped at the end of their file; one that failed to open or broke off
  // on a read error has no eof bit, and the answer is false.
  return a.eof() && b.eof();
}

}  // namespace

// Builds the whole text before touching the disk, so one bad entry leaves the previous list in
// place. A count of 0 is valid and writes an empty list.
WINPLAT_API BOOL WinplatSetFontList(const WinplatFontFace* faces, ULONG count) {
  if (count > 0 && !faces) return FALSE;
  std::string text;
  for (ULONG i = 0; i < count; ++i) {
    const std::string face = wp::ToUtf8(wp::WView(faces[i].face));
    // Tab and line breaks are what ReadList splits on; a name holding one would be read back as
    // other columns or faces.
    if (face.empty() || face.find_first_of("\t\r\n") != std::string::npos || (faces[i].charsetCount && !faces[i].charsets)) {
      return FALSE;
    }
    // Both tabs are written even when a column is empty, so the flags stay in the third. Charsets
    // 0 and 128 with both flags give the name, then "0,128", then "truetype vertical".
    text += face + "\t";
    for (ULONG k = 0; k < faces[i].charsetCount; ++k) text += (k ? "," : "") + std::to_string(faces[i].charsets[k]);
    text += "\t";
    if (faces[i].trueType) text += "truetype ";
    if (faces[i].vertical) text += "vertical";
    text += "\n";
  }
  const std::string path = ListPath(), tmp = path + ".tmp";
  {
    // The enclosing block closes the file before the rename. The flush is checked because a
    // buffered write may fail only at that point.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return FALSE;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0 ? TRUE : FALSE;
}

WINPLAT_API BOOL WinplatInstallFont(const WCHAR* face, const char* hostFile) {
  const std::u16string name(wp::WView(face));
  if (name.empty() || name.size() > 200 || !hostFile || !wp::tt::Readable(hostFile)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::filesystem::path source(hostFile);
  const std::string file = source.filename().string();
  std::string folder;
  DWORD error = 0;
  if (!wp::MapPath(u"C:\\Windows\\Fonts", &folder, &error)) {
    SetLastError(error);
    return FALSE;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path target = std::filesystem::path(folder) / file;
  // Resolves links so that the font's real file is read, while the target keeps the name the
  // caller gave. On success it also clears ec, so a failure to create the folder shows up only in
  // the copy below.
  const std::filesystem::path real = std::filesystem::canonical(source, ec);
  if (ec) return FALSE;
  // The face is copied into the machine, never linked to the host's file: a program that writes
  // the machine's font must not reach the host's. A copy holding the same bytes is kept; a link
  // (an older machine's, or a copied one's) is replaced, the copy renamed over it.
  if (!SameFileBytes(real, target)) {
    // Copying straight onto the target would follow a link there and write into the file it points
    // to. Renaming replaces the link itself.
    const std::string partial = wp::fs::WriterSideFilePrefix(folder, "font") + file;
    std::filesystem::copy_file(real, partial, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(partial, target, ec);
    if (ec) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  // The system registers its fonts itself: the caller's rights do not apply.
  const std::u16string value = name + u" (TrueType)";
  const std::u16string data = wp::FromUtf8(file);
  const LONG st = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* key = root.Create(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", nullptr);
    if (!key) return ERROR_CANTWRITE;
    // The data is the bare file name with its NUL counted: "a.ttf" is 6 characters, 12 bytes.
    key->SetValue(value, REG_SZ,
                  std::string_view(reinterpret_cast<const char*>(data.c_str()), (data.size() + 1) * sizeof(char16_t)));
    return ERROR_SUCCESS;
  });
  wp::tt::ForgetFound();
  if (st != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(st));
    return FALSE;
  }
  return TRUE;
}

// Answers the last callback's value, 1 when nothing matched, and 0 when the callback stopped the
// walk or an argument was refused. The DC only has to exist; its state plays no part in the
// matching.
WINPLAT_API int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD) {
  {
    Guard g(Lock());
    if (!FindDc(hdc)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
  }
  if (!lpLogfont || !lpProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The search stops at LF_FACESIZE, so an unterminated name is not read past its array. An empty
  // name matches every face.
  const std::u16string_view want(lpLogfont->lfFaceName,
                                 std::find(lpLogfont->lfFaceName, lpLogfont->lfFaceName + LF_FACESIZE, u'\0') -
                                     lpLogfont->lfFaceName);
  const BYTE wantSet = lpLogfont->lfCharSet;
  int last = 1;
  // The callback runs without the GDI lock: it may draw or enumerate again.
  for (const FaceEntry& e : ReadList()) {
    for (int vertical = 0; vertical <= (e.vertical ? 1 : 0); ++vertical) {
      const std::u16string face = vertical ? u"@" + e.face : e.face;
      if (!want.empty() && !wp::EqualNoCase(want, face)) continue;
      for (BYTE cs : e.charsets) {
        if (wantSet != DEFAULT_CHARSET && wantSet != cs) continue;
        ENUMLOGFONTEXW elf{};
        NEWTEXTMETRICEXW ntm{};
        LOGFONTW& lf = elf.elfLogFont;
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = cs;
        lf.lfOutPrecision = e.trueType ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        const FontMetrics m = MetricsOf(lf);
        // TMPF_FIXED_PITCH has the reverse of its name's sense: when set, the pitch is variable. A
        // value of 0x27 thus becomes VARIABLE_PITCH with family 0x20, or 0x22.
        if (m.tt) lf.lfPitchAndFamily = static_cast<BYTE>(m.pitchAndFamily & TMPF_FIXED_PITCH ? VARIABLE_PITCH | (m.pitchAndFamily & 0xF0) : FIXED_PITCH | FF_MODERN);
        lf.lfEscapement = lf.lfOrientation = vertical ? 2700 : 0;
        CopyName(lf.lfFaceName, LF_FACESIZE, face);
        CopyName(elf.elfFullName, LF_FULLFACESIZE, face);
        CopyName(elf.elfStyle, LF_FACESIZE, u"Regular");
        CopyName(elf.elfScript, LF_FACESIZE, ScriptName(cs));
        NEWTEXTMETRICW& tm = ntm.ntmTm;
        tm.tmHeight = m.em;
        tm.tmAscent = m.ascent;
        tm.tmDescent = m.descent;
        tm.tmAveCharWidth = CharAdvance(m);
        tm.tmMaxCharWidth = m.maxAdvance;
        tm.tmInternalLeading = m.internalLeading;
        tm.tmExternalLeading = m.externalLeading;
        tm.tmWeight = FW_NORMAL;
        tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xE000;
        tm.tmDefaultChar = u'?';
        tm.tmBreakChar = u' ';
        tm.tmPitchAndFamily = static_cast<BYTE>(m.tt ? m.pitchAndFamily : FF_MODERN | (e.trueType ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
        tm.tmCharSet = cs;
        tm.ntmFlags = NTM_REGULAR;
        // TrueType faces give their design units; others their pixels.
        tm.ntmSizeEM = e.trueType ? 2048 : static_cast<UINT>(m.em);
        tm.ntmCellHeight = e.trueType ? 2048 : static_cast<UINT>(m.em);
        tm.ntmAvgWidth = e.trueType ? 1536 : static_cast<UINT>(CharAdvance(m));
        CHARSETINFO csi{};
        // With TCI_SRCCHARSET the pointer argument carries the charset number itself, hence the
        // casts. If the call fails, the signature stays zero.
        if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(cs)), &csi, TCI_SRCCHARSET)) {
          ntm.ntmFontSig = csi.fs;
        }
        // Each structure begins with the smaller one the callback's type names, so the callback
        // may cast back to the extended form. Both are locals and last only for the call.
        last = lpProc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&ntm),
                      e.trueType ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, lParam);
        if (last == 0) return 0;
      }
    }
  }
  return last;
}

// Answers 1 or 0 for a face that is found and -1 for a null or unknown family. The dot face
// answers 1 for every code, without a lookup.
WINPLAT_API int WinplatFaceHasCharacter(const WCHAR* family, UINT code) {
  if (!family) return -1;
  const std::u16string name(wp::WView(family));
  if (wp::EqualNoCase(name, u"Winplat Stand-in Dots")) return 1;
  wp::tt::Face* face = wp::tt::Find(name, false, nullptr);
  if (!face) return -1;
  return wp::tt::HasGlyph(face, code) ? 1 : 0;
}

// Lists the registered families and then the dot face, each ended by a NUL, with one more NUL
// closing the list. Faces named only in the font list file do not appear.
WINPLAT_API ULONG WinplatListFaces(WCHAR* buffer, ULONG size) {
  std::u16string all;
  for (const std::u16string& family : wp::tt::RegisteredFamilies()) all += family + u'\0';
  all += u"Winplat Stand-in Dots";
  all += u'\0';
  // Counted in characters, closing NUL included: with no registered families, 21 for the dot
  // face's name and 2 NULs make 23. The full size is returned even when the buffer is null or too
  // small, so a caller can ask first and allocate after.
  const ULONG needed = ULONG(all.size() + 1);
  if (buffer && size > 0) {
    const size_t n = std::min<size_t>(all.size(), size - 1);
    std::copy(all.begin(), all.begin() + n, reinterpret_cast<char16_t*>(buffer));
    buffer[n] = 0;
  }
  return needed;
}

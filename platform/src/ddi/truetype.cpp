// TrueType faces through FreeType. The layer keeps one FreeType library, one opened face per
// font file and one FreeType size per face, em height and hinting target (1-bit glyphs, or the
// advances and grey glyphs), so that the hinting program of a size runs once: FreeType runs it
// again whenever one size switches between the two, which a glyph's bits and advance would do
// at every glyph. Advances are remembered per size, since text measuring asks for them again and
// again.
//
// FreeType is opened at the first face a caller asks for (lazy_library.h): a process that draws
// no TrueType text never loads it. Its functions are called through the table below.
#include "truetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "core.h"
#include "lazy_library.h"
#include "winplat/registry.h"

namespace wp::tt {

namespace {

#define WP_FREETYPE_CALLS(X)                                                                                  \
  X(FT_Init_FreeType) X(FT_New_Face) X(FT_Done_Face) X(FT_Select_Charmap) X(FT_Get_Sfnt_Table) X(FT_New_Size) \
  X(FT_Done_Size) X(FT_Activate_Size) X(FT_Set_Char_Size) X(FT_Set_Transform) X(FT_Get_Char_Index)            \
  X(FT_Load_Glyph) X(FT_Render_Glyph) X(FT_Outline_Decompose)

WP_LAZY_TABLE(FreeType, WP_FREETYPE_CALLS)

// FreeType's functions, bound at the first call; null when the library or one of them is missing.
const FreeType* LoadFreeType() { return LoadLazyTable<FreeType>(WINPLAT_FREETYPE_SONAME, "TrueType text"); }

// Only reached once a face is open, which needed the table.
const FreeType& Ft() { return *LoadFreeType(); }

}  // namespace

struct Face {
  FT_Face ft = nullptr;
  std::u16string family;
  Design design;
  struct Size {
    FT_Size ft = nullptr;
    std::unordered_map<uint32_t, long> advances;
  };
  std::map<long, Size> sizes;  // by twice the ppem in 1/64 pixel, plus 1 for the 1-bit target
};

namespace {

constexpr char16_t kFontsKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr size_t kMaxSizesPerFace = 64;  // sizes beyond this are dropped, oldest ppem first

struct State {
  std::mutex lock;
  FT_Library lib = nullptr;
  bool libFailed = false;
  std::map<std::string, std::unique_ptr<Face>> byFile;  // by canonical host path
  // What a machine answered for a family: its face (null: none) and whether it is the bold one.
  std::map<std::tuple<std::string, std::u16string, bool>, std::pair<Face*, bool>> found;
};

State& S() {
  static State* s = new State;  // lives as long as the process: faces are handed out freely
  return *s;
}

std::u16string Lower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

// The registered file of a face name, as a host path; empty when the face is not registered.
std::string RegisteredFile(const std::u16string& face) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR data[260] = {};
  DWORD type = 0, size = sizeof data - sizeof(WCHAR);
  const std::u16string value = face + u" (TrueType)";
  const LSTATUS st = RegQueryValueExW(key, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (st != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  std::u16string file(data, std::min<size_t>(size / sizeof(WCHAR), 259));
  while (!file.empty() && file.back() == 0) file.pop_back();
  if (file.empty()) return {};
  // A bare file name lives in the fonts folder, as the system keeps it.
  if (file.find(u'\\') == std::u16string::npos && file.find(u':') == std::u16string::npos) {
    file = u"C:\\Windows\\Fonts\\" + file;
  }
  std::string host;
  DWORD error = 0;
  if (!wp::MapPath(file, &host, &error)) return {};
  return host;
}

Design DesignOfFt(FT_Face ft, const std::u16string& family) {
  Design d;
  d.unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 2048;
  d.ascender = ft->ascender;
  d.descender = -ft->descender;
  d.maxAdvance = ft->max_advance_width;
  d.avgWidth = d.maxAdvance / 2;
  d.lineGap = std::max(0, ft->height - (d.ascender + d.descender));
  d.underlinePos = ft->underline_position;
  d.underlineSize = ft->underline_thickness;
  d.xHeight = d.ascender / 2;
  d.capHeight = d.ascender;
  d.strikeSize = d.underlineSize;
  d.strikePos = d.ascender / 3;
  if (auto* os2 = static_cast<TT_OS2*>(Ft().FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      d.ascender = os2->usWinAscent;
      d.descender = os2->usWinDescent;
    }
    if (os2->xAvgCharWidth > 0) d.avgWidth = os2->xAvgCharWidth;
    if (os2->version >= 2 && os2->sxHeight > 0) d.xHeight = os2->sxHeight;
    if (os2->version >= 2 && os2->sCapHeight > 0) d.capHeight = os2->sCapHeight;
    if (os2->yStrikeoutSize > 0) d.strikeSize = os2->yStrikeoutSize;
    if (os2->yStrikeoutPosition > 0) d.strikePos = os2->yStrikeoutPosition;
    d.weight = os2->usWeightClass;
    d.firstChar = os2->usFirstCharIndex;
    d.lastChar = os2->usLastCharIndex;
  }
  d.fixedPitch = FT_IS_FIXED_WIDTH(ft);
  const std::u16string low = Lower(family);
  d.serif = low.find(u"serif") != std::u16string::npos && low.find(u"sans") == std::u16string::npos;
  return d;
}

Face* OpenFile(State& s, const std::string& host, const std::u16string& family) {
  std::error_code ec;
  const std::string real = std::filesystem::canonical(host, ec).string();
  if (ec) return nullptr;
  if (auto it = s.byFile.find(real); it != s.byFile.end()) {
    if (it->second->family.empty() && !family.empty()) {
      it->second->family = family;
      it->second->design = DesignOfFt(it->second->ft, family);
    }
    return it->second.get();
  }
  if (!s.lib && !s.libFailed && (!LoadFreeType() || Ft().FT_Init_FreeType(&s.lib) != 0)) s.libFailed = true;
  if (!s.lib) return nullptr;
  FT_Face ft = nullptr;
  if (Ft().FT_New_Face(s.lib, real.c_str(), 0, &ft) != 0) return nullptr;
  if (!FT_IS_SCALABLE(ft)) {
    Ft().FT_Done_Face(ft);
    return nullptr;
  }
  Ft().FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
  auto f = std::make_unique<Face>();
  f->ft = ft;
  f->family = family;
  f->design = DesignOfFt(ft, family);
  Face* raw = f.get();
  s.byFile.emplace(real, std::move(f));
  return raw;
}

// The face's size of this em height and target, made current. Null when FreeType refuses the size.
Face::Size* UseSize(Face* f, double ppem, bool mono = false) {
  const long key = std::lround(std::clamp(ppem, 1.0, 4096.0) * 64);
  const long slot = key * 2 + (mono ? 1 : 0);
  auto it = f->sizes.find(slot);
  if (it == f->sizes.end()) {
    if (f->sizes.size() >= kMaxSizesPerFace) {
      Ft().FT_Done_Size(f->sizes.begin()->second.ft);
      f->sizes.erase(f->sizes.begin());
    }
    FT_Size size = nullptr;
    if (Ft().FT_New_Size(f->ft, &size) != 0) return nullptr;
    if (Ft().FT_Activate_Size(size) != 0 || Ft().FT_Set_Char_Size(f->ft, 0, key, 72, 72) != 0) {
      Ft().FT_Done_Size(size);
      return nullptr;
    }
    it = f->sizes.emplace(slot, Face::Size{size, {}}).first;
  }
  if (Ft().FT_Activate_Size(it->second.ft) != 0) return nullptr;
  Ft().FT_Set_Transform(f->ft, nullptr, nullptr);
  return &it->second;
}

FT_UInt IndexOf(Face* f, uint32_t code) { return Ft().FT_Get_Char_Index(f->ft, code); }  // 0: the default glyph

}  // namespace

Face* Find(std::u16string_view family, bool bold, bool* realBold) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  const auto key = std::make_tuple(wp::Root(), Lower(family), bold);
  if (auto it = s.found.find(key); it != s.found.end()) {
    if (realBold) *realBold = it->second.second;
    return it->second.first;
  }
  std::pair<Face*, bool> answer{nullptr, false};
  if (!family.empty()) {
    const std::u16string name(family);
    if (bold) {
      const std::string file = RegisteredFile(name + u" Bold");
      if (!file.empty()) answer = {OpenFile(s, file, name), true};
    }
    if (!answer.first) {
      const std::string file = RegisteredFile(name);
      if (!file.empty()) answer = {OpenFile(s, file, name), false};
    }
  }
  s.found[key] = answer;
  if (realBold) *realBold = answer.second;
  return answer.first;
}

std::vector<std::u16string> RegisteredFamilies() {
  std::vector<std::u16string> out;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
  constexpr std::u16string_view kTail = u" (TrueType)", kBold = u" Bold";
  for (DWORD i = 0; i < 1024; ++i) {
    WCHAR name[256];
    DWORD len = 256;
    if (RegEnumValueW(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    std::u16string_view v(name, std::min<DWORD>(len, 255));
    if (v.size() <= kTail.size() || v.substr(v.size() - kTail.size()) != kTail) continue;
    v.remove_suffix(kTail.size());
    if (v.size() > kBold.size() && v.substr(v.size() - kBold.size()) == kBold) continue;
    if (std::find(out.begin(), out.end(), v) == out.end()) out.emplace_back(v);
  }
  RegCloseKey(key);
  return out;
}

bool Readable(const std::string& hostFile) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return OpenFile(s, hostFile, u"") != nullptr;
}

void ForgetFound() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.found.clear();
}

const Design& DesignOf(const Face* f) { return f->design; }
std::u16string FamilyOf(const Face* f) { return f->family; }

long Advance(Face* f, double ppem, uint32_t code) {
  std::lock_guard<std::mutex> g(S().lock);
  Face::Size* size = UseSize(f, ppem);
  if (!size) return 0;
  if (auto it = size->advances.find(code); it != size->advances.end()) return it->second;
  long adv = 0;
  if (Ft().FT_Load_Glyph(f->ft, IndexOf(f, code), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) adv = f->ft->glyph->advance.x;
  size->advances.emplace(code, adv);
  return adv;
}

bool Render(Face* f, double ppem, const double m[4], bool mono, uint32_t code, Bitmap* out) {
  std::lock_guard<std::mutex> g(S().lock);
  if (!UseSize(f, ppem, mono)) return false;
  const bool turned = m[0] != 1 || m[1] != 0 || m[2] != 0 || m[3] != 1;
  if (turned) {
    // FreeType's axes point up: the design's upward y is the negated downward one, and the
    // device's upward y the negated device y.
    FT_Matrix mat{static_cast<FT_Fixed>(std::lround(m[0] * 65536)), static_cast<FT_Fixed>(std::lround(-m[2] * 65536)),
                  static_cast<FT_Fixed>(std::lround(-m[1] * 65536)), static_cast<FT_Fixed>(std::lround(m[3] * 65536))};
    Ft().FT_Set_Transform(f->ft, &mat, nullptr);
  }
  const FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  FT_Error err = Ft().FT_Load_Glyph(f->ft, IndexOf(f, code), flags);
  if (err == 0) err = Ft().FT_Render_Glyph(f->ft->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
  if (turned) Ft().FT_Set_Transform(f->ft, nullptr, nullptr);
  if (err != 0) return false;
  const FT_GlyphSlot slot = f->ft->glyph;
  const FT_Bitmap& b = slot->bitmap;
  out->grey = !mono;
  out->width = static_cast<int>(b.width);
  out->rows = static_cast<int>(b.rows);
  out->left = slot->bitmap_left;
  out->top = -slot->bitmap_top;
  out->pitch = mono ? (out->width + 7) / 8 : out->width;
  out->advX = slot->advance.x;
  out->advY = -slot->advance.y;
  out->bits.assign(static_cast<size_t>(out->pitch) * out->rows, 0);
  const bool sourceMono = b.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < out->rows; ++y) {
    const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(y) * b.pitch
                                            : b.buffer + static_cast<ptrdiff_t>(out->rows - 1 - y) * -b.pitch;
    uint8_t* dst = out->bits.data() + static_cast<size_t>(y) * out->pitch;
    if (mono == sourceMono) {
      std::memcpy(dst, row, static_cast<size_t>(out->pitch));
      continue;
    }
    for (int x = 0; x < out->width; ++x) {  // a mode FreeType chose itself: converted
      const bool on = sourceMono ? (row[x / 8] & (0x80 >> (x & 7))) != 0 : row[x] >= 128;
      if (mono && on) dst[x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
      if (!mono) dst[x] = on ? 255 : 0;
    }
  }
  return true;
}

namespace {

struct Decomposer {
  std::vector<Contour>* out;
  long lastX = 0, lastY = 0;
  void Point(long x, long y, bool bezier) {
    Contour& c = out->back();
    c.x.push_back(x);
    c.y.push_back(-y);
    c.bezier.push_back(bezier ? 1 : 0);
    lastX = x, lastY = y;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  d->out->push_back({{to->x}, {-to->y}, {}});
  d->lastX = to->x, d->lastY = to->y;
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  static_cast<Decomposer*>(user)->Point(to->x, to->y, false);
  return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  // The quadratic curve as the cubic that traces it.
  const long x0 = d->lastX, y0 = d->lastY;
  d->Point(x0 + (2 * (c->x - x0)) / 3, y0 + (2 * (c->y - y0)) / 3, true);
  d->Point(to->x + (2 * (c->x - to->x)) / 3, to->y + (2 * (c->y - to->y)) / 3, true);
  d->Point(to->x, to->y, true);
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  d->Point(c1->x, c1->y, true);
  d->Point(c2->x, c2->y, true);
  d->Point(to->x, to->y, true);
  return 0;
}

}  // namespace

bool Outline(Face* f, double ppem, uint32_t code, std::vector<Contour>* out) {
  std::lock_guard<std::mutex> g(S().lock);
  out->clear();
  if (!UseSize(f, ppem)) return false;
  if (Ft().FT_Load_Glyph(f->ft, IndexOf(f, code), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  if (f->ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  Decomposer d{out};
  return Ft().FT_Outline_Decompose(&f->ft->glyph->outline, &funcs, &d) == 0;
}

bool HasGlyph(Face* f, uint32_t code) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return IndexOf(f, code) != 0;
}

}  // namespace wp::tt

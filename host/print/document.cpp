// Reader of the print host's document format. Every statement is one line: a keyword, its
// positional arguments, then name=value options. Every number and count is checked against the
// caps in document.h before it is used.
#include "document.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "text/utf8.h"

namespace wenxprint {
namespace {

struct Token {
  // A run of the line itself, or, for a token whose text differs from its bytes (escapes, a
  // quoted option value), a piece of the line's decoded text.
  std::string_view text;
  bool quoted = false;
  size_t decodedAt = std::string::npos;  // where its text starts in the decoded text, if there
  bool byteEscape = false;               // its text holds a \xNN escape
};

// Why a quoted text is refused as not UTF-8; a \xNN escape is the likely cause when the token has
// one, taken as a Latin-1 character instead of one byte of UTF-8.
std::string NotUtf8(const char* what, const Token& t) {
  return std::string(what) + " is not valid UTF-8" +
         (t.byteEscape
              ? " (\\xNN is one byte of UTF-8, not a character: write \"\\xC3\\xA9\" or \"\\u00E9\" for \u00E9)"
              : "");
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes that end a bare word's plain run: the separators and a quote.
constexpr auto kEndsWord = [] {
  std::array<bool, 256> table{};
  table[' '] = table['\t'] = table['\r'] = table['"'] = true;
  return table;
}();

// The tokens of a line and what the statement makes of them, kept from line to line so that
// reading a document allocates only while its longest lines are first met.
struct LineScratch {
  std::vector<Token> tokens;  // the first `count` are this line's
  size_t count = 0;
  std::string decoded;        // the text of this line's tokens that are not runs of the line
  struct Opt {
    std::string_view name, value;
    bool used;
  };
  std::vector<const Token*> positional;
  std::vector<Opt> options;
};

// Splits one line into tokens. A quoted token takes \" \\ \n \r \t \xNN (a byte) and \uXXXX.
// '#' outside quotes starts a comment. Most tokens are plain runs of the line and are taken as
// they stand; the others are written out into the scratch's decoded text.
bool Tokenize(std::string_view line, LineScratch* scratch, std::string* error) {
  scratch->count = 0;
  std::string& decoded = scratch->decoded;
  decoded.clear();
  bool anyDecoded = false;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    if (scratch->count == scratch->tokens.size()) scratch->tokens.emplace_back();
    Token& t = scratch->tokens[scratch->count++];
    t.quoted = false;
    t.decodedAt = std::string::npos;
    t.byteEscape = false;
    if (c == '"') {
      t.quoted = true;
      ++i;
      // Plain bytes up to the next quote or escape.
      size_t run = i;
      while (run < line.size() && line[run] != '"' && line[run] != '\\') ++run;
      if (run < line.size() && line[run] == '"') {
        t.text = line.substr(i, run - i);
        i = run + 1;
        continue;
      }
      t.decodedAt = decoded.size();
      anyDecoded = true;
      bool closed = false;
      while (i < line.size()) {
        run = i;
        while (run < line.size() && line[run] != '"' && line[run] != '\\') ++run;
        decoded.append(line.data() + i, run - i);
        i = run;
        if (i >= line.size()) break;
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
          case '"': decoded.push_back('"'); break;
          case '\\': decoded.push_back('\\'); break;
          case 'n': decoded.push_back('\n'); break;
          case 'r': decoded.push_back('\r'); break;
          case 't': decoded.push_back('\t'); break;
          case 'x':
          case 'u': {
            const size_t digits = e == 'x' ? 2 : 4;
            if (i + digits > line.size()) {
              *error = "escape \\" + std::string(1, e) + " needs " + std::to_string(digits) + " hex digits";
              return false;
            }
            uint32_t v = 0;
            for (size_t k = 0; k < digits; ++k) {
              const int h = HexDigit(line[i + k]);
              if (h < 0) {
                *error = "escape \\" + std::string(1, e) + " needs hex digits";
                return false;
              }
              v = v * 16 + uint32_t(h);
            }
            i += digits;
            if (e == 'x') decoded.push_back(char(v)), t.byteEscape = true;
            else wenxtext::AppendUtf8(&decoded, v);
            break;
          }
          default: *error = std::string("unknown escape \\") + e; return false;
        }
      }
      if (!closed) {
        *error = "unterminated string";
        return false;
      }
    } else {
      // A bare word without a quote is taken in one piece.
      size_t run = i;
      while (run < line.size() && !kEndsWord[uint8_t(line[run])]) ++run;
      if (run == line.size() || line[run] != '"') {
        t.text = line.substr(i, run - i);
        i = run;
        continue;
      }
      t.decodedAt = decoded.size();
      anyDecoded = true;
      decoded.append(line.data() + i, run - i);
      i = run;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        // An option's value may be quoted to hold spaces (font="DejaVu Sans"); \" and \\ escape.
        if (line[i] == '"' && decoded.size() > t.decodedAt && decoded.back() == '=') {
          bool closed = false;
          for (++i; i < line.size();) {
            char d = line[i++];
            if (d == '"') {
              closed = true;
              break;
            }
            if (d == '\\' && i < line.size()) d = line[i++];
            decoded.push_back(d);
          }
          if (!closed) {
            *error = "unterminated string";
            return false;
          }
          continue;
        }
        decoded.push_back(line[i++]);
      }
    }
  }
  // The decoded pieces are viewed once the decoded text has stopped growing.
  if (anyDecoded) {
    Token* tokens = scratch->tokens.data();
    for (size_t k = 0; k < scratch->count; ++k) {
      if (tokens[k].decodedAt == std::string::npos) continue;
      const size_t next = k + 1;
      size_t endAt = decoded.size();
      for (size_t m = next; m < scratch->count; ++m) {
        if (tokens[m].decodedAt != std::string::npos) {
          endAt = tokens[m].decodedAt;
          break;
        }
      }
      tokens[k].text = std::string_view(decoded).substr(tokens[k].decodedAt, endAt - tokens[k].decodedAt);
    }
  }
  return true;
}

// A decimal number within +-kMaxCoordinate: an optional minus sign and digits, nothing else.
bool ParseInt(std::string_view s, int32_t* out) {
  const bool negative = !s.empty() && s[0] == '-';
  size_t i = negative ? 1 : 0;
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    const unsigned digit = unsigned(s[i]) - '0';
    if (digit > 9) return false;
    v = v * 10 + digit;
    if (v > kMaxCoordinate) return false;  // and no further digit brings it back
  }
  *out = int32_t(negative ? -v : v);
  return true;
}

bool ParseColor(std::string_view s, uint32_t* out) {
  if (s.size() != 6) return false;
  uint32_t v = 0;
  for (char c : s) {
    const int h = HexDigit(c);
    if (h < 0) return false;
    v = v * 16 + uint32_t(h);
  }
  *out = v;
  return true;
}

bool ParseByte(std::string_view s, int* out) {
  if (s.size() < 1 || s.size() > 2) return false;
  int v = 0;
  for (char c : s) {
    const int h = HexDigit(c);
    if (h < 0) return false;
    v = v * 16 + h;
  }
  *out = v;
  return true;
}

bool ParseList(std::string_view s, std::vector<int32_t>* out, size_t max) {
  out->clear();
  size_t start = 0;
  while (start <= s.size()) {
    const size_t comma = std::min(s.find(',', start), s.size());
    int32_t v = 0;
    if (!ParseInt(s.substr(start, comma - start), &v) || out->size() >= max) return false;
    out->push_back(v);
    start = comma + 1;
  }
  return !out->empty();
}

struct NamedValue {
  const char* name;
  uint32_t value;
};
constexpr NamedValue kHatches[] = {{"horizontal", 0}, {"vertical", 1}, {"fdiagonal", 2},
                                   {"bdiagonal", 3},  {"cross", 4},    {"diagcross", 5}};
constexpr NamedValue kJoins[] = {{"round", 0}, {"bevel", 1}, {"miter", 2}};
constexpr NamedValue kCaps[] = {{"round", 0}, {"square", 1}, {"butt", 2}};

template <size_t N>
bool Named(const NamedValue (&table)[N], std::string_view s, uint32_t* out) {
  for (const NamedValue& n : table) {
    if (s == n.name) return *out = n.value, true;
  }
  return false;
}

// One statement being read: its tokens, which of them are options, and the error it raises.
class Statement {
 public:
  // The statement of the line tokenized into `scratch` (its tokens outlive the statement).
  Statement(int line, LineScratch* scratch)
      : line_(line), keyword_(scratch->tokens[0].text), positional_(scratch->positional), options_(scratch->options) {
    positional_.clear();
    options_.clear();
    for (size_t i = 1; i < scratch->count; ++i) {
      const Token& t = scratch->tokens[i];
      // Words are short: a plain loop, not a library call per word.
      size_t eq = std::string::npos;
      for (size_t k = 0; !t.quoted && k < t.text.size(); ++k) {
        if (t.text[k] == '=') {
          eq = k;
          break;
        }
      }
      if (eq != std::string::npos && eq > 0) {
        const std::string_view text = t.text;
        options_.push_back({text.substr(0, eq), text.substr(eq + 1), false});
      } else if (options_.empty()) {
        positional_.push_back(&t);
      } else {
        extra_ = t.text;
      }
    }
  }
  std::string_view keyword() const { return keyword_; }
  size_t count() const { return positional_.size(); }
  const Token& arg(size_t i) const { return *positional_[i]; }
  // The value of an option, marked as used; null when absent.
  const std::string_view* Option(std::string_view name) {
    for (auto& o : options_) {
      if (o.name == name) return o.used = true, &o.value;
    }
    return nullptr;
  }
  // Every option, marked as used.
  std::vector<std::pair<std::string, std::string>> TakeOptions() {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& o : options_) {
      o.used = true;
      out.emplace_back(o.name, o.value);
    }
    return out;
  }
  bool Fail(std::string* error, const std::string& what) const {
    *error = At(line_) + std::string(keyword_) + ": " + what;
    return false;
  }
  // Fails on options nobody asked for, or words after the options.
  bool Done(std::string* error) const {
    if (!extra_.empty()) return Fail(error, "unexpected \"" + std::string(extra_) + "\" after the options");
    for (const auto& o : options_) {
      if (!o.used) return Fail(error, "unknown option \"" + std::string(o.name) + "\"");
    }
    return true;
  }
  int line() const { return line_; }

 private:
  int line_;
  std::string_view keyword_;
  std::vector<const Token*>& positional_;
  std::vector<LineScratch::Opt>& options_;
  std::string_view extra_;
};

constexpr char16_t kNoFaceGlyph = 0xFFFF;
constexpr char kChanged[] = "names a bitmap the document did not name when it was first read: the file changed";

// One page's statements read piece by piece: the operations' buffers are kept from page to page,
// so that a steady stream of pages allocates nothing.
struct PageStore {
  DocPage next;              // the page whose "page" statement was read last
  bool pageStarted = false;  // the statement just read was a "page"
  std::vector<DocOp> ops;
  size_t used = 0;
  size_t pages = 0;          // pages read so far
  bool frozen = false;       // the bitmaps are known: a new name means the file changed
  bool warnedBeyondPlane = false;  // said once a document, by whichever reading meets it first
  size_t longestPage = 0;    // lines of the document's longest page, once the first reading knows it
};

// The statements, by what reads them.
enum class Keyword { kUnknown, kTitle, kPage, kPen, kBrush, kFill, kClip, kPoints, kRect, kText, kImage, kEscape };

// Whether `k` is the word: the length is known, so the compare is inlined.
template <size_t N>
bool Is(std::string_view k, const char (&word)[N]) {
  return k.size() == N - 1 && std::memcmp(k.data(), word, N - 1) == 0;
}

// One look at the first letter, then at most two whole words: every line of a page passes here.
Keyword Classify(std::string_view k) {
  if (k.empty()) return Keyword::kUnknown;
  switch (k[0]) {
    case 'b': return Is(k, "brush") ? Keyword::kBrush : Is(k, "bezier") ? Keyword::kPoints : Keyword::kUnknown;
    case 'c': return Is(k, "clip") ? Keyword::kClip : Keyword::kUnknown;
    case 'e': return Is(k, "escape") ? Keyword::kEscape : Keyword::kUnknown;
    case 'f': return Is(k, "fill") ? Keyword::kFill : Keyword::kUnknown;
    case 'g': return Is(k, "glyphs") ? Keyword::kText : Keyword::kUnknown;
    case 'i': return Is(k, "image") ? Keyword::kImage : Keyword::kUnknown;
    case 'l': return Is(k, "line") ? Keyword::kPoints : Keyword::kUnknown;
    case 'p':
      if (Is(k, "pen")) return Keyword::kPen;
      if (Is(k, "page")) return Keyword::kPage;
      if (Is(k, "polyline") || Is(k, "polygon")) return Keyword::kPoints;
      return Is(k, "patblt") ? Keyword::kRect : Keyword::kUnknown;
    case 'r': return Is(k, "rectangle") ? Keyword::kRect : Keyword::kUnknown;
    case 't': return Is(k, "text") ? Keyword::kText : Is(k, "title") ? Keyword::kTitle : Keyword::kUnknown;
    default: return Keyword::kUnknown;
  }
}

class Reader {
 public:
  explicit Reader(PrintDocument* doc, PageStore* store = nullptr) : doc_(doc), store_(store) {}

  bool Statement(::wenxprint::Statement& s, std::string* error) {
    const std::string_view k = s.keyword();
    if (!sawHeader_) {
      if (k != "wxp" || s.count() != 1 || s.arg(0).text != "1") return s.Fail(error, "a document starts with \"wxp 1\"");
      sawHeader_ = true;
      return s.Done(error);
    }
    const Keyword keyword = Classify(k);
    if (keyword == Keyword::kTitle) return Title(s, error);
    if (keyword == Keyword::kPage) return Page(s, error);
    if (keyword == Keyword::kUnknown) {
      static const std::vector<std::string> kStatements = {
          "bezier", "brush",   "clip",     "escape",    "fill", "glyphs", "image", "line",
          "page",   "patblt", "pen",      "polygon",   "polyline", "rectangle", "text", "title"};
      const std::string near = NearestNames(k, kStatements);
      return s.Fail(error, near.empty() ? "unknown statement (the statements are listed in docs/usage.md, \"The "
                                          "document format\")"
                                        : "unknown statement (did you mean " + near + "?)");
    }
    const bool beforePages = store_ != nullptr ? store_->pages == 0 : doc_->pages.empty();
    if (beforePages && keyword != Keyword::kEscape) return s.Fail(error, "drawing before the first \"page\"");
    std::vector<DocOp>* ops = beforePages ? &doc_->preamble : store_ != nullptr ? nullptr : &doc_->pages.back().ops;
    if ((ops != nullptr ? ops->size() : store_->used) >= kMaxOpsPerPage)
      return s.Fail(error, "too many statements on one page");
    DocOp& op = FreshSlot(ops);
    op.line = s.line();
    bool ok = false;
    switch (keyword) {
      case Keyword::kPen: ok = Pen(s, &op, error); break;
      case Keyword::kBrush: ok = Brush(s, &op, error); break;
      case Keyword::kFill: ok = Fill(s, &op, error); break;
      case Keyword::kClip: ok = Clip(s, &op, error); break;
      case Keyword::kPoints: ok = Points(s, &op, error); break;
      case Keyword::kRect: ok = Rect(s, &op, error); break;
      case Keyword::kText: ok = Text(s, &op, error); break;
      case Keyword::kImage: ok = Image(s, &op, error); break;
      case Keyword::kEscape: ok = Escape(s, &op, error); break;
      default: return s.Fail(error, "unknown statement (the statements are listed in docs/usage.md, \"The document format\")");
    }
    if (!ok || !s.Done(error)) return false;
    Count(ops);
    return true;
  }

  // A page's line of the plain forms that make up most pages (a rectangle, a line, polyline,
  // polygon or curve of numbers alone, a solid brush), read straight from the line. It is taken
  // only when it is valid as it stands; anything else (options, quotes, comments, a number out of
  // range, a count the statement does not take) is left to the full reading, which gives the
  // same operation or the message.
  bool Quick(std::string_view line, int lineNumber) {
    if (!sawHeader_ || (store_ != nullptr ? store_->pages == 0 : doc_->pages.empty())) return false;
    size_t i = 0;
    const auto blanks = [&] {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    const auto separated = [&] { return i == line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == '\r'; };
    blanks();
    const size_t start = i;
    while (i < line.size() && line[i] >= 'a' && line[i] <= 'z') ++i;
    const std::string_view k = line.substr(start, i - start);
    if (!separated()) return false;
    const Keyword keyword = Classify(k);
    uint32_t color = 0;
    int32_t* numbers = quick_.data();
    size_t count = 0;
    if (keyword == Keyword::kBrush) {
      blanks();
      if (line.substr(i, 6) != "solid ") return false;
      i += 6;
      blanks();
      if (i + 6 > line.size() || !ParseColor(line.substr(i, 6), &color)) return false;
      i += 6;
      blanks();
      if (i != line.size()) return false;
    } else if (keyword == Keyword::kPoints || (keyword == Keyword::kRect && Is(k, "rectangle"))) {
      for (;;) {
        blanks();
        if (i == line.size()) break;
        const bool negative = line[i] == '-';
        if (negative) ++i;
        const size_t digits = i;
        int64_t v = 0;
        while (i < line.size() && unsigned(line[i] - '0') <= 9) {
          v = v * 10 + (line[i] - '0');
          if (v > kMaxCoordinate) return false;
          ++i;
        }
        if (i == digits || !separated() || count == quick_.size()) return false;
        numbers[count++] = int32_t(negative ? -v : v);
      }
      const size_t points = count / 2;
      if (keyword == Keyword::kRect) {
        if (count != 4 || numbers[0] == numbers[2] || numbers[1] == numbers[3]) return false;
      } else if (count % 2 != 0 || (Is(k, "line") && points != 2) || (Is(k, "polyline") && points < 2) ||
                 (Is(k, "polygon") && points < 3) || (Is(k, "bezier") && (points < 4 || (points - 1) % 3 != 0))) {
        return false;
      }
    } else {
      return false;
    }
    std::vector<DocOp>* ops = store_ != nullptr ? nullptr : &doc_->pages.back().ops;
    if ((ops != nullptr ? ops->size() : store_->used) >= kMaxOpsPerPage) return false;
    DocOp& op = FreshSlot(ops);
    op.line = lineNumber;
    if (keyword == Keyword::kBrush) {
      op.kind = OpKind::kBrush;
      op.brush.kind = BrushKind::kSolid;
      op.brush.color = color;
    } else {
      op.kind = Is(k, "rectangle") ? OpKind::kRectangle : Is(k, "line") ? OpKind::kLine
              : Is(k, "polyline")  ? OpKind::kPolyline  : Is(k, "polygon") ? OpKind::kPolygon
                                                                             : OpKind::kBezier;
      op.numbers.assign(numbers, numbers + count);
      if (op.kind == OpKind::kRectangle) OrderRects(&op, false);
    }
    Count(ops);
    return true;
  }

  // The next slot a statement is read into; it counts only once the statement is complete.
  DocOp& FreshSlot(std::vector<DocOp>* ops) {
    if (ops != nullptr) {
      slot_ = kFreshOp;
      return slot_;
    }
    if (store_->used < store_->ops.size()) {
      store_->ops[store_->used] = kFreshOp;  // keeps the slot's buffers
    } else {
      // Room for the longest page at once: grown a slot at a time, the slots would be moved a
      // dozen times over on the first page.
      const size_t room = std::min(store_->longestPage, kMaxOpsPerPage);
      if (store_->ops.capacity() < room) store_->ops.reserve(room);
      store_->ops.emplace_back();
    }
    return store_->ops[store_->used];
  }

  void Count(std::vector<DocOp>* ops) {
    if (ops != nullptr) ops->push_back(std::move(slot_));
    else ++store_->used;
  }

  bool Finish(std::string* error) {
    if (!sawHeader_) return *error = "the document is empty: it starts with \"wxp 1\"", false;
    if (store_ != nullptr ? store_->pages == 0 : doc_->pages.empty()) return *error = "the document has no page", false;
    return true;
  }

 private:
  bool Title(::wenxprint::Statement& s, std::string* error) {
    if (s.count() != 1 || !s.arg(0).quoted) return s.Fail(error, "expects one quoted title");
    if (s.arg(0).text.size() > kMaxTextChars) return s.Fail(error, "title too long");
    std::u16string title;
    if (!wenxtext::DecodeUtf8(s.arg(0).text, &title)) return s.Fail(error, NotUtf8("the title", s.arg(0)));
    doc_->title = std::move(title);
    return s.Done(error);
  }

  bool Page(::wenxprint::Statement& s, std::string* error) {
    if (s.count() != 0) return s.Fail(error, "takes only name=value page settings");
    if ((store_ != nullptr ? store_->pages : doc_->pages.size()) >= kMaxPages) return s.Fail(error, "too many pages");
    DocPage& page = store_ != nullptr ? store_->next : doc_->pages.emplace_back();
    page.line = s.line();
    // Every option of a page line is a page-setup change; the setting names are checked when
    // the page is printed, against the driver's settings.
    page.setup = s.TakeOptions();
    if (page.setup.size() > 64) return s.Fail(error, "too many page settings");
    if (store_ == nullptr || !store_->frozen) {
      const size_t index = store_ != nullptr ? store_->pages : doc_->pages.size() - 1;
      for (const auto& setting : page.setup) doc_->pageSettings.push_back({s.line(), setting, index});
    }
    if (store_ != nullptr) {
      ++store_->pages;
      store_->pageStarted = true;
    }
    return s.Done(error);
  }

  bool Pen(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kPen;
    if (s.count() != 1) return s.Fail(error, "expects none, cosmetic or geometric");
    const std::string_view kind = s.arg(0).text;
    if (kind == "none") {
      op->pen.none = true;
      return true;
    }
    if (kind != "cosmetic" && kind != "geometric") return s.Fail(error, "expects none, cosmetic or geometric");
    op->pen.geometric = kind == "geometric";
    if (const std::string_view* v = s.Option("color"); v != nullptr && !ParseColor(*v, &op->pen.color))
      return s.Fail(error, "color is six hex digits RRGGBB");
    if (const std::string_view* v = s.Option("dash")) {
      if (!ParseList(*v, &op->pen.dash, 16)) return s.Fail(error, "dash is a list of up to 16 lengths");
      for (int32_t d : op->pen.dash) {
        if (d <= 0) return s.Fail(error, "dash lengths are positive");
      }
    }
    if (op->pen.geometric) {
      const std::string_view* w = s.Option("width");
      if (w == nullptr || !ParseInt(*w, &op->pen.width) || op->pen.width <= 0 || op->pen.width > 6000)
        return s.Fail(error, "a geometric pen needs width=1..6000");
      op->pen.join = 0;
      op->pen.cap = 0;
      if (const std::string_view* v = s.Option("join"); v != nullptr && !Named(kJoins, *v, &op->pen.join))
        return s.Fail(error, "join is round, bevel or miter");
      if (const std::string_view* v = s.Option("cap"); v != nullptr && !Named(kCaps, *v, &op->pen.cap))
        return s.Fail(error, "cap is round, square or butt");
      // The printer draws dashes only on thin lines, and the print host widens no path itself.
      if (!op->pen.dash.empty() && op->pen.width >= 2)
        return s.Fail(error, "a wide dashed pen cannot be printed here: use a cosmetic dashed pen "
                             "(pen cosmetic dash=...) or a solid wide pen (pen geometric width=N)");
    }
    return true;
  }

  bool Brush(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kBrush;
    const std::string_view kind = s.count() > 0 ? std::string_view(s.arg(0).text) : std::string_view();
    if (kind == "none" && s.count() == 1) {
      op->brush.kind = BrushKind::kNone;
      return true;
    }
    if (kind == "solid" && s.count() == 2) {
      op->brush.kind = BrushKind::kSolid;
      if (!ParseColor(s.arg(1).text, &op->brush.color)) return s.Fail(error, "color is six hex digits RRGGBB");
      return true;
    }
    if (kind == "hatch" && s.count() == 3) {
      op->brush.kind = BrushKind::kHatch;
      if (!Named(kHatches, s.arg(1).text, &op->brush.hatch))
        return s.Fail(error, "hatch is horizontal, vertical, fdiagonal, bdiagonal, cross or diagcross");
      if (!ParseColor(s.arg(2).text, &op->brush.color)) return s.Fail(error, "color is six hex digits RRGGBB");
      if (const std::string_view* v = s.Option("background"); v != nullptr && !ParseColor(*v, &op->brush.background))
        return s.Fail(error, "background is six hex digits RRGGBB");
      return true;
    }
    if (kind == "pattern" && s.count() == 2) {
      op->brush.kind = BrushKind::kPattern;
      op->brush.bitmap = BitmapIndex(s.arg(1).text, s.line());
      if (op->brush.bitmap < 0) return s.Fail(error, kChanged);
      return true;
    }
    return s.Fail(error, "expects none, solid RRGGBB, hatch STYLE RRGGBB or pattern FILE");
  }

  bool Fill(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kFillMode;
    if (s.count() != 1 || (s.arg(0).text != "alternate" && s.arg(0).text != "winding"))
      return s.Fail(error, "expects alternate or winding");
    op->winding = s.arg(0).text == "winding";
    return true;
  }

  bool Numbers(::wenxprint::Statement& s, size_t from, DocOp* op, std::string* error, size_t to = SIZE_MAX) {
    to = std::min(to, s.count());
    if (to - from > kMaxPointsPerOp * 2) return s.Fail(error, "too many numbers");
    for (size_t i = from; i < to; ++i) {
      int32_t v = 0;
      if (s.arg(i).quoted || !ParseInt(s.arg(i).text, &v))
        return s.Fail(error, "\"" + std::string(s.arg(i).text) + "\" is not a number within +-" +
                                 std::to_string(kMaxCoordinate));
      op->numbers.push_back(v);
    }
    return true;
  }

  // Orders each rectangle's corners, as GDI does; an empty one is refused where it must not be.
  static bool OrderRects(DocOp* op, bool allowEmpty) {
    for (size_t i = 0; i + 3 < op->numbers.size(); i += 4) {
      int32_t* r = &op->numbers[i];
      if (r[0] > r[2]) std::swap(r[0], r[2]);
      if (r[1] > r[3]) std::swap(r[1], r[3]);
      if (!allowEmpty && (r[0] == r[2] || r[1] == r[3])) return false;
    }
    return true;
  }

  bool Clip(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kClip;
    const std::string_view kind = s.count() > 0 ? std::string_view(s.arg(0).text) : std::string_view();
    if (kind == "none" && s.count() == 1) {
      op->clip = ClipKind::kNone;
      return true;
    }
    if ((kind == "rect" && s.count() == 5) || (kind == "region" && s.count() >= 5 && (s.count() - 1) % 4 == 0)) {
      op->clip = kind == "rect" ? ClipKind::kRect : ClipKind::kRegion;
      if (!Numbers(s, 1, op, error)) return false;
      if (!OrderRects(op, false)) return s.Fail(error, "a clip rectangle is empty");
      return true;
    }
    return s.Fail(error, "expects none, rect L T R B or region L T R B [L T R B ...]");
  }

  bool Points(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    const std::string_view k = s.keyword();
    op->kind = k == "line" ? OpKind::kLine : k == "polyline" ? OpKind::kPolyline : k == "polygon" ? OpKind::kPolygon
                                                                                                  : OpKind::kBezier;
    if (!Numbers(s, 0, op, error)) return false;
    const size_t n = op->numbers.size();
    const size_t points = n / 2;
    if (n % 2 != 0) return s.Fail(error, "expects x y pairs");
    if (op->kind == OpKind::kLine && points != 2) return s.Fail(error, "expects x1 y1 x2 y2");
    if (op->kind == OpKind::kPolyline && points < 2) return s.Fail(error, "expects at least two points");
    if (op->kind == OpKind::kPolygon && points < 3) return s.Fail(error, "expects at least three points");
    if (op->kind == OpKind::kBezier && (points < 4 || (points - 1) % 3 != 0))
      return s.Fail(error, "expects a start point and three points per curve");
    return true;
  }

  bool Rect(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = s.keyword() == "rectangle" ? OpKind::kRectangle : OpKind::kPatBlt;
    if (s.count() != 4 || !Numbers(s, 0, op, error)) return s.count() != 4 ? s.Fail(error, "expects L T R B") : false;
    if (!OrderRects(op, false)) return s.Fail(error, "the rectangle is empty");
    if (op->kind == OpKind::kPatBlt && !Rop(s, op, error)) return false;
    return true;
  }

  bool Rop(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    if (const std::string_view* v = s.Option("rop"); v != nullptr && !ParseByte(*v, &op->rop))
      return s.Fail(error, "rop is a raster operation of two hex digits");
    return true;
  }

  bool Text(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kText;
    op->glyphIndices = s.keyword() == "glyphs";
    if (s.count() != 3) return s.Fail(error, op->glyphIndices ? "expects X Y I,I,..." : "expects X Y \"text\"");
    if (!Numbers(s, 0, op, error, 2)) return false;
    if (op->glyphIndices) {
      std::vector<int32_t> glyphs;
      if (!ParseList(s.arg(2).text, &glyphs, kMaxTextChars)) return s.Fail(error, "expects a list of glyph indices");
      for (int32_t g : glyphs) {
        if (g < 0 || g > 0xFFFF) return s.Fail(error, "glyph indices are 0..65535");
        op->text.push_back(char16_t(g));
      }
    } else {
      if (!s.arg(2).quoted) return s.Fail(error, "the text is quoted");
      if (!wenxtext::DecodeUtf8(s.arg(2).text, &op->text)) return s.Fail(error, NotUtf8("the text", s.arg(2)));
      // Glyphs go by 16-bit character code: a character beyond the basic plane (a surrogate pair)
      // prints as one default glyph of the face, U+FFFF being a code no face maps.
      size_t kept = 0;
      bool beyond = false;
      for (size_t i = 0; i < op->text.size(); ++i) {
        const char16_t c = op->text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < op->text.size()) {
          op->text[kept++] = kNoFaceGlyph;
          ++i;
          beyond = true;
        } else {
          op->text[kept++] = c;
        }
      }
      op->text.resize(kept);
      bool& warned = store_ != nullptr ? store_->warnedBeyondPlane : warnedBeyondPlane_;
      if (beyond && !warned) {
        warned = true;
        doc_->warnings.push_back("line " + std::to_string(s.line()) +
                                 ": the text has characters beyond the basic plane; each prints as the face's "
                                 "default glyph (this is said for the first such line only)");
      }
      if (op->text.empty() || op->text.size() > kMaxTextChars)
        return s.Fail(error, "the text holds 1.." + std::to_string(kMaxTextChars) + " characters");
    }
    if (const std::string_view* v = s.Option("size");
        v != nullptr && (!ParseInt(*v, &op->size) || op->size < 8 || op->size > 6000))
      return s.Fail(error, "size is 8..6000 units");
    if (const std::string_view* v = s.Option("angle");
        v != nullptr && (!ParseInt(*v, &op->angle) || op->angle < -360 || op->angle > 360))
      return s.Fail(error, "angle is -360..360 degrees");
    if (const std::string_view* v = s.Option("color"); v != nullptr && !ParseColor(*v, &op->color))
      return s.Fail(error, "color is six hex digits RRGGBB");
    if (const std::string_view* v = s.Option("opaque")) {
      if (!ParseColor(*v, &op->background)) return s.Fail(error, "opaque is six hex digits RRGGBB");
      op->opaque = true;
    }
    if (const std::string_view* v = s.Option("underline")) {
      if (*v != "yes" && *v != "no") return s.Fail(error, "underline is yes or no");
      op->underline = *v == "yes";
    }
    if (const std::string_view* v = s.Option("font");
        v != nullptr && (!wenxtext::DecodeUtf8(*v, &op->font) || op->font.empty() || op->font.size() > 31))
      return s.Fail(error, "font is a face name of 1..31 characters");
    return true;
  }

  bool Image(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kImage;
    if (s.count() != 3 && s.count() != 5) return s.Fail(error, "expects FILE X Y [W H]");
    op->bitmap = BitmapIndex(s.arg(0).text, s.line());
    if (op->bitmap < 0) return s.Fail(error, kChanged);
    if (!Numbers(s, 1, op, error)) return false;
    if (op->numbers.size() == 4 && (op->numbers[2] <= 0 || op->numbers[3] <= 0))
      return s.Fail(error, "width and height are positive");
    if (const std::string_view* v = s.Option("mirror")) {
      if (*v != "x" && *v != "y" && *v != "xy") return s.Fail(error, "mirror is x, y or xy");
      op->mirrorX = v->find('x') != std::string::npos;
      op->mirrorY = v->find('y') != std::string::npos;
    }
    if (const std::string_view* v = s.Option("mask"); v != nullptr && (op->mask = BitmapIndex(*v, s.line())) < 0)
      return s.Fail(error, kChanged);
    return Rop(s, op, error);
  }

  bool Escape(::wenxprint::Statement& s, DocOp* op, std::string* error) {
    op->kind = OpKind::kEscape;
    const std::string_view kind = s.count() >= 2 ? std::string_view(s.arg(0).text) : std::string_view();
    if (kind == "copies" && s.count() == 2) {
      op->escape = EscapeKind::kCopies;
      if (!ParseInt(s.arg(1).text, &op->value) || op->value < 1 || op->value > 9999)
        return s.Fail(error, "copies is 1..9999");
      return true;
    }
    if (kind == "jobstring" && s.count() == 3 && s.arg(2).quoted) {
      op->escape = EscapeKind::kJobString;
      if (!ParseInt(s.arg(1).text, &op->value) ||
          !((op->value >= 111 && op->value <= 118) || (op->value >= 123 && op->value <= 125)))
        return s.Fail(error, "a job string escape is 111-118 or 123-125");
      op->bytes = s.arg(2).text;
      if (op->bytes.size() > 256 || op->bytes.find('\0') != std::string::npos)
        return s.Fail(error, "a job string is up to 256 bytes without a zero byte");
      return true;
    }
    if (kind == "passthrough" && s.count() == 2 && s.arg(1).quoted) {
      op->escape = EscapeKind::kPassThrough;
      op->bytes = s.arg(1).text;
      if (op->bytes.empty() || op->bytes.size() > 4096) return s.Fail(error, "the bytes are 1..4096");
      return true;
    }
    return s.Fail(error, "expects copies N, jobstring CODE \"TEXT\" or passthrough \"BYTES\"");
  }

  int BitmapIndex(std::string_view name, int line) {
    for (size_t i = 0; i < doc_->bitmaps.size(); ++i) {
      if (doc_->bitmaps[i].name == name) return int(i);
    }
    // A name the first reading did not see: the file changed since; the statement is refused.
    if (store_ != nullptr && store_->frozen) return -1;
    doc_->bitmaps.push_back({std::string(name), line, {}});
    return int(doc_->bitmaps.size() - 1);
  }

  static const DocOp kFreshOp;
  PrintDocument* doc_;
  bool warnedBeyondPlane_ = false;
  PageStore* store_;
  DocOp slot_;
  bool sawHeader_ = false;
  std::array<int32_t, kMaxPointsPerOp * 2> quick_;  // the numbers of a line read straight
};

const DocOp Reader::kFreshOp{};

}  // namespace

namespace {

// One line of a document through the reader.
bool ReadLine(std::string_view line, int lineNumber, LineScratch* scratch, Reader* reader, std::string* error) {
  if (reader->Quick(line, lineNumber)) return true;
  std::string why;
  if (!Tokenize(line, scratch, &why)) return *error = At(lineNumber) + why, false;
  if (scratch->count == 0) return true;
  if (scratch->tokens[0].quoted) return *error = At(lineNumber) + "a statement starts with a keyword", false;
  Statement s(lineNumber, scratch);
  return reader->Statement(s, error);
}

// Editors that save "UTF-8 with signature" put a byte-order mark first; it is no statement.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Editors that save "Unicode" write UTF-16 behind its byte-order mark (little- or big-endian): read
// as UTF-8, its every other byte is a NUL and no line makes sense.
bool IsUtf16(std::string_view text) {
  return text.size() >= 2 && ((uint8_t(text[0]) == 0xFF && uint8_t(text[1]) == 0xFE) ||
                              (uint8_t(text[0]) == 0xFE && uint8_t(text[1]) == 0xFF));
}
constexpr char kUtf16[] = "is UTF-16: save it as UTF-8";

// The bare word at `*i` (after blanks), moving `*i` past it; empty at a quote, a comment or the end.
std::string_view NextWord(std::string_view line, size_t* i) {
  while (*i < line.size() && (line[*i] == ' ' || line[*i] == '\t' || line[*i] == '\r')) ++*i;
  const size_t start = *i;
  while (*i < line.size() && line[*i] != ' ' && line[*i] != '\t' && line[*i] != '\r' && line[*i] != '"' &&
         line[*i] != '#')
    ++*i;
  return line.substr(start, *i - start);
}

// Whether a line inside a page starts with a statement that only draws: it names no bitmap and
// changes no page setup, so a document file's first reading leaves it to the page's printing.
// A brush names a bitmap only as a pattern: the plain kinds only draw. A keyword told wrongly
// here costs nothing but a later message: the printing reads every line.
bool OnlyDraws(std::string_view line) {
  size_t i = 0;
  switch (Classify(NextWord(line, &i))) {
    case Keyword::kPen:
    case Keyword::kFill:
    case Keyword::kClip:
    case Keyword::kPoints:
    case Keyword::kRect:
    case Keyword::kText: return true;
    case Keyword::kBrush: {
      // The kind must stand as a whole bare word: a quoted or run-on one is read now.
      const std::string_view kind = NextWord(line, &i);
      const bool whole = i == line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == '\r';
      return whole && (Is(kind, "none") || Is(kind, "solid") || Is(kind, "hatch"));
    }
    default: return false;
  }
}

}  // namespace

std::string NearestNames(std::string_view name, const std::vector<std::string>& names) {
  // Edit distance without regard to case: a typo, a missing or doubled letter, a British spelling.
  auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  auto distance = [&](std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= b.size(); ++j) {
        const size_t above = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
        diagonal = above;
      }
    }
    return row[b.size()];
  };
  const size_t limit = std::max<size_t>(2, name.size() / 4);
  std::vector<std::pair<size_t, std::string>> near;
  for (const std::string& candidate : names) {
    const size_t d = distance(name, candidate);
    if (d <= limit) near.emplace_back(d, candidate);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string list;
  for (size_t i = 0; i < near.size() && i < 3; ++i) list += (i == 0 ? "" : ", ") + near[i].second;
  return list;
}

int ReadDocumentText(std::string_view text, PrintDocument* doc, std::string* error) {
  *doc = PrintDocument{};
  if (text.size() > kMaxDocumentBytes) return *error = "the document is larger than 16 MiB", 0;
  if (IsUtf16(text)) return *error = std::string("the document ") + kUtf16, 0;
  Reader reader(doc);
  LineScratch scratch;
  int lineNumber = 0;
  size_t start = 0;
  if (text.substr(0, 3) == kByteOrderMark) start = 3;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!ReadLine(line, ++lineNumber, &scratch, &reader, error)) return 0;
  }
  return reader.Finish(error) ? 1 : 0;
}

// The file read through a buffer of fixed size, line by line; a line longer than the buffer is
// gathered apart, up to kMaxLineBytes. The generated document is read the same way, its text made
// a page at a time as the buffer asks for more.
struct DocumentReader::Impl {
  static constexpr size_t kBuffer = size_t(64) << 10;
  std::string path;        // in messages: the file, or what stands for the generated document
  bool generated = false;
  int generatedPages = 0;
  bool generatedImages = false;
  std::string made;        // generated text not yet read
  size_t madeAt = 0;
  int madePages = -1;      // pages made so far; -1 before the head
  FILE* file = nullptr;
  // Left unfilled: a short document touches only the pages it is read into, and a fresh page
  // costs more than the bytes it holds.
  std::unique_ptr<char[]> buffer{new char[kBuffer]};
  size_t begin = 0, end = 0;  // unread bytes of the buffer
  bool atEnd = false, failed = false;
  bool lineTooLong = false;
  bool utf16 = false;
  std::string longLine;
  int lineNumber = 0;
  uint64_t bytesRead = 0;
  PrintDocument head;
  PageStore store;
  LineScratch scratch;
  std::unique_ptr<Reader> reader;
  bool pending = false;  // a page's statement was read and its statements follow
  size_t pagesCounted = 0;
  DocPage current;       // the page NextPage answered last

  ~Impl() { Close(); }
  void Close() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }

  bool Start(std::string* error) {
    Close();
    if (generated) {
      made.clear();
      madeAt = 0;
      madePages = -1;
    } else {
      file = std::fopen(path.c_str(), "rb");
      if (file == nullptr) return *error = "cannot read " + path + ": " + std::strerror(errno), false;
    }
    begin = end = 0;
    atEnd = failed = lineTooLong = utf16 = false;
    lineNumber = 0;
    bytesRead = 0;
    longLine.clear();
    return true;
  }

  // Up to `n` bytes of the generated text, the next page made when the last one is used up.
  size_t Make(char* to, size_t n) {
    size_t got = 0;
    while (got < n) {
      if (madeAt == made.size()) {
        if (madePages == generatedPages) break;
        made.clear();
        madeAt = 0;
        if (madePages < 0) {
          made = GenerateDocumentHead(generatedPages);
          madePages = 0;
        } else {
          GenerateDocumentPage(++madePages, generatedPages, generatedImages, &made);
        }
      }
      const size_t take = std::min(n - got, made.size() - madeAt);
      std::memcpy(to + got, made.data() + madeAt, take);
      madeAt += take;
      got += take;
    }
    return got;
  }

  // The next line (without its newline); false at the end of the file, on a read error or at a
  // line longer than kMaxLineBytes (failed set for both).
  bool NextLine(std::string_view* line) {
    longLine.clear();
    bool gathering = false;
    for (;;) {
      const char* from = buffer.get() + begin;
      const void* nl = std::memchr(from, '\n', end - begin);
      if (nl != nullptr) {
        const size_t n = size_t(static_cast<const char*>(nl) - from);
        if (longLine.size() + n > kMaxLineBytes) return failed = lineTooLong = true, false;
        begin += n + 1;
        if (!gathering) return *line = std::string_view(from, n), true;
        longLine.append(from, n);
        return *line = longLine, true;
      }
      // The line goes on past the buffer: it is gathered, while it is within the line cap.
      if (longLine.size() + (end - begin) > kMaxLineBytes) return failed = lineTooLong = true, false;
      longLine.append(from, end - begin);
      gathering = true;
      begin = end = 0;
      if (atEnd) break;
      const size_t got = generated ? Make(buffer.get(), kBuffer) : std::fread(buffer.get(), 1, kBuffer, file);
      if (got < kBuffer) {
        atEnd = true;
        failed = !generated && std::ferror(file) != 0;
      }
      end = got;
      if (bytesRead == 0 && std::string_view(buffer.get(), got).substr(0, 3) == kByteOrderMark) begin = 3;
      if (bytesRead == 0 && IsUtf16(std::string_view(buffer.get(), got))) return failed = utf16 = true, false;
      bytesRead += got;
    }
    if (longLine.empty() || failed) return false;
    return *line = longLine, true;
  }

  // Why NextLine stopped early: the file could not be read, or a line is longer than the cap.
  std::string ReadError() const {
    if (utf16) return path + " " + kUtf16;
    if (lineTooLong)
      return path + ": line " + std::to_string(lineNumber + 1) + " is longer than " +
             std::to_string(kMaxLineBytes >> 20) + " MiB (a statement is far shorter: is this a document?)";
    return "cannot read " + path;
  }

  // The first reading: what must be known before anything prints (see Open).
  int FirstReading(std::string* error);
};

DocumentReader::DocumentReader() : impl_(std::make_unique<Impl>()) {}
DocumentReader::~DocumentReader() = default;

int DocumentReader::Open(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  m.path = path;
  m.generated = false;
  // A document file is read a page at a time, so its size is not capped: its lines and pages are.
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) == uintmax_t(-1) || ec)
    return *error = "cannot read " + path + ": " + ec.message(), 0;
  if (!m.FirstReading(error)) return 0;
  const size_t slash = path.find_last_of('/');
  if (!LoadDocumentBitmaps(&m.head, slash == std::string::npos ? "." : path.substr(0, slash), error))
    return *error = path + ": " + *error, 0;
  return Rewind(error);
}

int DocumentReader::OpenGenerated(int pages, bool images, std::string* error) {
  Impl& m = *impl_;
  m.path = "the generated document";
  m.generated = true;
  m.generatedPages = pages;
  m.generatedImages = images;
  if (!m.FirstReading(error)) return 0;
  if (!AttachDocumentBitmaps(&m.head, GeneratedBitmaps(), error)) return *error = m.path + ": " + *error, 0;
  return Rewind(error);
}

int DocumentReader::Impl::FirstReading(std::string* error) {
  head = PrintDocument{};
  store = PageStore{};
  if (!Start(error)) return 0;
  // A first reading learns what must be known before anything prints: the head, the pages with
  // their setup changes, and the bitmaps. Statements that only draw are judged once, as their page
  // prints; a fault there ends the job, which then leaves no stream.
  Reader first(&head, &store);
  std::string_view line;
  size_t pageStart = 0, longest = 0;  // line numbers
  while (NextLine(&line)) {
    ++lineNumber;
    if (store.pages != 0 && OnlyDraws(line)) continue;
    if (!ReadLine(line, lineNumber, &scratch, &first, error)) return *error = path + ": " + *error, 0;
    if (store.pageStarted) {
      store.pageStarted = false, store.used = 0;
      longest = std::max(longest, size_t(lineNumber) - pageStart);
      pageStart = size_t(lineNumber);
    }
  }
  if (failed) return *error = ReadError(), 0;
  if (!first.Finish(error)) return *error = path + ": " + *error, 0;
  pagesCounted = store.pages;
  store.longestPage = std::max(longest, size_t(lineNumber) - pageStart);
  return 1;
}

const PrintDocument& DocumentReader::head() const { return impl_->head; }
size_t DocumentReader::pages() const { return impl_->pagesCounted; }

int DocumentReader::Rewind(std::string* error) {
  Impl& m = *impl_;
  if (!m.Start(error)) return 0;
  const size_t preamble = m.head.preamble.size();
  m.head.preamble.clear();
  m.store.next = DocPage{};
  m.store.used = m.store.pages = 0;
  m.store.pageStarted = false;
  m.store.frozen = true;
  m.reader = std::make_unique<Reader>(&m.head, &m.store);
  m.pending = false;
  // Up to the first page: the header, the title and the preamble, read again as they were.
  std::string_view line;
  while (!m.store.pageStarted && m.NextLine(&line)) {
    if (!ReadLine(line, ++m.lineNumber, &m.scratch, m.reader.get(), error)) return *error = m.path + ": " + *error, 0;
  }
  m.store.pageStarted = false;
  m.pending = m.store.pages == 1;
  if (!m.pending || m.head.preamble.size() != preamble)
    return *error = m.path + ": the file changed since it was first read", 0;
  return 1;
}

int DocumentReader::NextPage(const DocPage** page, std::span<const DocOp>* ops, std::string* error) {
  Impl& m = *impl_;
  error->clear();
  if (!m.pending || m.reader == nullptr) return 0;
  m.current = std::move(m.store.next);
  m.store.next = DocPage{};
  m.store.used = 0;
  m.pending = false;
  std::string_view line;
  while (m.NextLine(&line)) {
    if (!ReadLine(line, ++m.lineNumber, &m.scratch, m.reader.get(), error)) return *error = m.path + ": " + *error, 0;
    if (m.store.pages > m.pagesCounted) return *error = m.path + ": the file changed since it was first read", 0;
    if (m.store.pageStarted) {
      // The next page's statement: this page is complete.
      m.store.pageStarted = false;
      m.pending = true;
      // Its statements are read after this page is printed; the last one read is not part of it.
      break;
    }
  }
  if (m.failed) return *error = m.ReadError(), 0;
  if (!m.pending && m.store.pages != m.pagesCounted)
    return *error = m.path + ": the file changed since it was first read", 0;
  *page = &m.current;
  *ops = std::span<const DocOp>(m.store.ops.data(), m.store.used);
  return 1;
}

}  // namespace wenxprint

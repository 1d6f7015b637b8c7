// The clip setter with its one-entry cache, the rectangle clip command and the span-list fill of
// a complex clip region.
#include <algorithm>

#include "clip_cache.h"
#include "encoder-private.h"
#include "graphics_state.h"
#include "hooks.h"
#include "paths.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kSpansPerRecord = 2000;
constexpr LONG kNarrowSpanLimit = 32767;
constexpr BYTE kSpanFirst = 0x02;
constexpr BYTE kSpanContinued = 0x04;
constexpr BYTE kSpanLast = 0x08;
constexpr BYTE kSpanWide = 0x10;

constexpr LONG_PTR kClipFailed = -1;

bool SameRect(const RECTL& a, const RECTL& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lifts the clip in force, if any: 0, or -1 when the reset cannot be written.
LONG_PTR ResetClip(Pdev* pdev, ClipCache* cache, bool always) {
  if (always || cache->kind != 0) {
    if (GrEmitClipReset(&pdev->commands) == nullptr) return kClipFailed;
    cache->kind = 0;
  }
  return 0;
}

void RememberClip(ClipCache* cache, DWORD identity, BYTE* command, DWORD kind, const RECTL& rect) {
  cache->valid = 1;
  cache->identity = identity;
  cache->lastCommand = command;
  cache->kind = kind;
  cache->rect = rect;
}

// Span records of one fill: the spans collect in a pool block and leave 2,000 at a time.
class SpanWriter {
 public:
  SpanWriter(CommandBuffer* buffer, const RECTL& target) : buffer_(buffer), target_(target) {
    wide_ = target.left > kNarrowSpanLimit || target.top > kNarrowSpanLimit || target.right > kNarrowSpanLimit ||
            target.bottom > kNarrowSpanLimit;
    spanSize_ = wide_ ? 12 : 6;
    pool_ = buffer->pdev != nullptr ? buffer->pdev->pool : nullptr;
    spans_ = pool_ != nullptr ? static_cast<BYTE*>(GrPoolAlloc(pool_, kSpansPerRecord * spanSize_)) : nullptr;
  }
  ~SpanWriter() {
    if (spans_ != nullptr) GrPoolFree(pool_, spans_);
  }
  SpanWriter(const SpanWriter&) = delete;
  SpanWriter& operator=(const SpanWriter&) = delete;

  bool ready() const { return spans_ != nullptr; }

  bool Add(LONG y, LONG x0, LONG x1) {
    if (count_ == kSpansPerRecord && !Write(written_ ? kSpanContinued : kSpanFirst)) return false;
    BYTE* at = spans_ + count_ * spanSize_;
    if (wide_) {
      GrPutI32(at, y);
      GrPutI32(at + 4, x0);
      GrPutI32(at + 8, x1);
    } else {
      GrPutU16(at, WORD(y));
      GrPutU16(at + 2, WORD(x0));
      GrPutU16(at + 4, WORD(x1));
    }
    ++count_;
    return true;
  }

  // The spans left, as the last record. The last record written, or null.
  BYTE* Finish() {
    if (count_ != 0 && !Write(written_ ? kSpanContinued | kSpanLast : kSpanFirst | kSpanLast)) return nullptr;
    return last_;
  }

 private:
  bool Write(BYTE flags) {
    if (wide_) flags |= kSpanWide;
    last_ = GrEmitSpanList(buffer_, count_ * spanSize_, flags, &target_, spans_);
    count_ = 0;
    written_ = true;
    return last_ != nullptr;
  }

  CommandBuffer* buffer_;
  RECTL target_;
  bool wide_ = false;
  DWORD spanSize_ = 6;
  PdevPool* pool_ = nullptr;
  BYTE* spans_ = nullptr;
  DWORD count_ = 0;
  bool written_ = false;
  BYTE* last_ = nullptr;
};

// The inclusive pixel range [lo, hi] of a rectangle's edges a and b.
void SpanRange(LONG a, LONG b, LONGLONG* lo, LONGLONG* hi) {
  *lo = std::min(a, b);
  *hi = std::max<LONGLONG>(LONGLONG(std::max(a, b)) - 1, 0);
}

}  // namespace

BYTE* GrWriteClipRectCommand(CommandBuffer* buffer, const CLIPOBJ* clip) {
  if (clip == nullptr) return nullptr;
  return GrEmitRectangle(buffer, &clip->rclBounds, nullptr, kRectClip);
}

LONG_PTR GrSetClip(Pdev* pdev, CLIPOBJ* clip) {
  if (pdev == nullptr || pdev->clipCache == nullptr) return kClipFailed;
  ClipCache* cache = pdev->clipCache;
  const BYTE complexity = clip != nullptr ? clip->iDComplexity : DC_TRIVIAL;
  switch (complexity) {
    case DC_TRIVIAL:
      return ResetClip(pdev, cache, false);
    case DC_RECT: {
      // Rectangles are compared by value: GDI gives the same rectangle new identities freely.
      if (cache->valid != 0 && cache->kind == 1 && SameRect(cache->rect, clip->rclBounds)) {
        return reinterpret_cast<LONG_PTR>(cache->lastCommand);
      }
      // Drawing on without the clip would paint outside it: a clip that cannot be sent fails.
      BYTE* command = GrWriteClipRectCommand(&pdev->commands, clip);
      if (command == nullptr) return kClipFailed;
      RememberClip(cache, clip->iUniq, command, 1, clip->rclBounds);
      return reinterpret_cast<LONG_PTR>(command);
    }
    case DC_COMPLEX: {
      // Identity 0 marks a region GDI does not track, so it is never taken as already sent.
      if (clip->iUniq != 0 && cache->valid != 0 && cache->kind == 3 && cache->identity == clip->iUniq) {
        return reinterpret_cast<LONG_PTR>(cache->lastCommand);
      }
      PATHOBJ* path = CLIPOBJ_ppoGetPath(clip);
      if (path == nullptr) return kClipFailed;
      BYTE* command = GrEmitPath(pdev, path, kPathClip);
      EngDeletePath(path);
      if (command == nullptr) return kClipFailed;
      RememberClip(cache, clip->iUniq, command, 3, cache->rect);
      return reinterpret_cast<LONG_PTR>(command);
    }
    default:
      return ResetClip(pdev, cache, true);
  }
}

void GrInvalidateClipCache(ClipCache* cache) {
  if (cache != nullptr) cache->valid = 0;
}

BYTE* GrFillClipSpans(CommandBuffer* buffer, CLIPOBJ* clip, const RECTL* target) {
  if (buffer == nullptr || clip == nullptr || target == nullptr) return nullptr;
  SpanWriter writer(buffer, *target);
  if (!writer.ready()) return nullptr;
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, 0);
  BOOL more = TRUE;
  while (more) {
    ENUMRECTS rects{};
    more = CLIPOBJ_bEnum(clip, sizeof(rects), reinterpret_cast<ULONG*>(&rects));
    if (rects.c == 0) continue;
    const RECTL& r = rects.arcl[0];
    LONGLONG y0, y1, x0, x1;
    SpanRange(r.top, r.bottom, &y0, &y1);
    SpanRange(r.left, r.right, &x0, &x1);
    for (LONGLONG y = y0; y <= y1; ++y) {
      if (!writer.Add(LONG(y), LONG(x0), LONG(x1))) return nullptr;
    }
  }
  return writer.Finish();
}

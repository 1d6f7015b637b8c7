// Test support for the drawing state and the path hooks: a stream device with its clip cache and
// an engine surface that leads to it, path and clip builders, and the opcodes of a page.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "clip_cache.h"
#include "graphics_state.h"
#include "hooks.h"
#include "paths.h"
#include "stream_test_support.h"
#include "winplat/ddi_host.h"

// Frees an object built by the stand-in when the test is done with it.
template <typename T>
class DdiObject {
 public:
  explicit DdiObject(T* object = nullptr) : object_(object) {}
  ~DdiObject() {
    if (object_ != nullptr) WinplatDdiFree(object_);
  }
  DdiObject(const DdiObject&) = delete;
  DdiObject& operator=(const DdiObject&) = delete;
  T* get() const { return object_; }
  operator T*() const { return object_; }
  T* operator->() const { return object_; }

 private:
  T* object_;
};

// Whole pixels in 28.4 fixed point.
constexpr FIX Px(LONG pixels) { return FIX(pixels * 16); }

// Adds a closed rectangle figure.
inline void AddRect(PATHOBJ* path, LONG l, LONG t, LONG r, LONG b) {
  WinplatDdiPathMoveTo(path, Px(l), Px(t));
  WinplatDdiPathLineTo(path, Px(r), Px(t));
  WinplatDdiPathLineTo(path, Px(r), Px(b));
  WinplatDdiPathLineTo(path, Px(l), Px(b));
  WinplatDdiPathClose(path);
}

// An open polyline of `points` (pixels).
inline PATHOBJ* NewPolyline(std::initializer_list<POINTL> points) {
  PATHOBJ* path = WinplatDdiNewPath(0);
  bool first = true;
  for (const POINTL& p : points) {
    if (first) WinplatDdiPathMoveTo(path, Px(p.x), Px(p.y));
    else WinplatDdiPathLineTo(path, Px(p.x), Px(p.y));
    first = false;
  }
  return path;
}

// A path of `count` line segments along a staircase.
inline PATHOBJ* NewStaircase(ULONG count) {
  PATHOBJ* path = WinplatDdiNewPath(0);
  WinplatDdiPathMoveTo(path, 0, 0);
  for (ULONG i = 1; i <= count; ++i) WinplatDdiPathLineTo(path, Px(LONG(i)), Px(LONG((i + 1) / 2)));
  return path;
}

// Line attributes of a cosmetic solid line.
inline LINEATTRS* NewCosmeticLine(const FLOAT_LONG* style = nullptr, ULONG count = 0, FLONG extra = 0) {
  FLOAT_LONG width{};
  width.l = 1;
  return WinplatDdiNewLineAttrs(extra | (style != nullptr ? LA_STYLED : 0), JOIN_ROUND, ENDCAP_ROUND, width, 10.0f,
                                style, count, FLOAT_LONG{});
}

inline LINEATTRS* NewGeometricLine(float width, ULONG join = JOIN_MITER, ULONG cap = ENDCAP_BUTT, float miter = 4.0f,
                                   const FLOAT_LONG* style = nullptr, ULONG count = 0) {
  FLOAT_LONG w{};
  w.e = width;
  return WinplatDdiNewLineAttrs(LA_GEOMETRIC, join, cap, w, miter, style, count, FLOAT_LONG{});
}

// A stream device with a clip cache and an engine bitmap whose device is it, so that the hooks
// find their device and the engine fallbacks have a surface to draw on.
class PathDevice : public StreamDevice {
 public:
  PathDevice() {
    pdev()->clipCache = GrCreateClipCache(pdev());
    bitmap_ = reinterpret_cast<HSURF>(EngCreateBitmap(SIZEL{64, 64}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr));
    surface_ = bitmap_ != nullptr ? EngLockSurface(bitmap_) : nullptr;
    if (surface_ != nullptr) surface_->dhpdev = reinterpret_cast<DHPDEV>(pdev());
    WinplatDdiClearCallLog();
  }
  ~PathDevice() {
    if (surface_ != nullptr) EngUnlockSurface(surface_);
    if (bitmap_ != nullptr) EngDeleteSurface(bitmap_);
  }
  SURFOBJ* surface() { return surface_; }

 private:
  HSURF bitmap_ = nullptr;
  SURFOBJ* surface_ = nullptr;
};

// Makes the next command that needs room fail: more than the flush threshold pending, the current
// block left with `room` bytes (at least 4), and an output that refuses the forced flush.
inline void ArmFailingFlush(StreamDevice& device, DWORD room = 4) {
  CommandBuffer* b = device.buffer();
  BYTE* big = GrReserveCommand(b, kCommandFlushThreshold + 4096);
  ASSERT_NE(big, nullptr);
  FillWithCommands(big, kCommandFlushThreshold + 4096);
  const DWORD left = DWORD(b->current->end - b->current->writePos);
  ASSERT_GE(left, room);
  if (left > room) FillWithCommands(GrReserveCommand(b, left - room), left - room);
  device.sink.answerFalse = true;
}

// The opcodes of the page's drawing commands, in order.
inline std::vector<int> Opcodes(const std::vector<const WsCommand*>& commands) {
  std::vector<int> out;
  for (const WsCommand* c : commands) out.push_back(c->opcode);
  return out;
}

// The engine's drawing calls, one name a line.
inline std::vector<std::string> EngineCalls() {
  std::string log(WinplatDdiCallLog(nullptr, 0) + 1, '\0');
  WinplatDdiCallLog(log.data(), ULONG(log.size()));
  std::vector<std::string> calls;
  size_t at = 0;
  while (at < log.size() && log[at] != '\0') {
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    calls.push_back(line.substr(0, line.find(' ')));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return calls;
}

// Runs each step on a page of its own (the drawing state carries over, as within one page) and
// answers the opcodes each step wrote. The stream must read back without a fault.
inline std::vector<std::vector<int>> OpcodesPerStep(PathDevice& device,
                                                    const std::vector<std::function<void(Pdev*)>>& steps) {
  device.StartJob();
  for (const auto& step : steps) {
    device.StartPage();
    step(device.pdev());
    device.EndPage();
  }
  const WsStream stream = device.Read();
  EXPECT_TRUE(stream.faults.empty()) << Faults(stream);
  std::vector<std::vector<int>> out;
  for (const WsPage& page : stream.pages) {
    std::vector<int> codes;
    for (size_t i = page.firstCommand; i < page.firstCommand + page.commandCount; ++i) {
      const int op = stream.commands[i].opcode;
      if (op != kOpBeginPage && op != kOpEndPage) codes.push_back(op);
    }
    out.push_back(codes);
  }
  return out;
}

// The drawing commands of every page, in order.
inline std::vector<const WsCommand*> DrawingCommands(const WsStream& stream) {
  std::vector<const WsCommand*> out;
  for (const WsCommand& c : stream.commands) {
    if (c.opcode != kOpBeginPage && c.opcode != kOpEndPage) out.push_back(&c);
  }
  return out;
}

using Ops = std::vector<int>;

#include "model/scratch_settings.h"

#include <cstring>
#include <vector>

namespace {

// The thread's saved copies, one guard after another up to `top`: each guard's block (as words),
// then its items' marks. The buffer only ever grows, and what a guard gives back is not cleared:
// the next guard overwrites it.
struct Saves {
  std::vector<ULONG_PTR> words;
  size_t top = 0;
};
Saves& TheSaves() {
  thread_local Saves saves;
  return saves;
}

// The marks' copies in and out. Left out of the fuzzers' coverage tracing: a copy has no branch an
// input could steer, and a traced compare on every item cost more than the copy itself.
#if defined(__clang__)
#define SCRATCH_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define SCRATCH_UNTRACED
#endif

SCRATCH_UNTRACED void SaveMarks(const ContextSettingItem* rows, size_t count, ULONG_PTR* to) {
  for (size_t i = 0; i < count; ++i) to[i] = rows[i].stateBits;
}

SCRATCH_UNTRACED void PutBackMarks(ContextSettingItem* rows, size_t count, const ULONG_PTR* from) {
  for (size_t i = 0; i < count; ++i) rows[i].stateBits = from[i];
}

constexpr size_t kBlockWords = sizeof(SettingsBlock) / sizeof(ULONG_PTR);
static_assert(sizeof(SettingsBlock) % sizeof(ULONG_PTR) == 0);

}  // namespace

ScratchSettings::ScratchSettings(DriverContext* context) : context_(context) {
  Saves& saves = TheSaves();
  base_ = saves.top;
  if (context_->items != nullptr && context_->items->rows != nullptr) markCount_ = context_->items->count;
  saves.top = base_ + kBlockWords + markCount_;
  if (saves.words.size() < saves.top) saves.words.resize(saves.top);
  ULONG_PTR* at = saves.words.data() + base_;
  // Without a block the saved one is zero-filled, and so is what a block set meanwhile gets.
  if (context_->settingsBlock != nullptr) std::memcpy(at, context_->settingsBlock, sizeof(SettingsBlock));
  else std::memset(at, 0, sizeof(SettingsBlock));
  at += kBlockWords;
  if (markCount_ > 0) SaveMarks(context_->items->rows, markCount_, at);
  if (CfgGetChangeState(context_, &state_)) {
    ContextChangeState quiet = state_;
    quiet.modules = nullptr;
    CfgSetChangeState(context_, &quiet);
  }
}

ScratchSettings::~ScratchSettings() {
  Saves& saves = TheSaves();
  const ULONG_PTR* at = saves.words.data() + base_;
  if (context_->settingsBlock != nullptr) std::memcpy(context_->settingsBlock, at, sizeof(SettingsBlock));
  at += kBlockWords;
  if (markCount_ > 0) PutBackMarks(context_->items->rows, markCount_, at);
  saves.top = base_;
  CfgSetChangeState(context_, &state_);
}

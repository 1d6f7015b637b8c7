// What the parts of the status set share: setting ids, the chapter-list copy, the walk over the
// enabled items and the checks both the refusals and the changed-items bitmap make.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "api_items.h"
#include "api_lookups.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_blob.h"
#include "settings/module_chapters.h"
#include "status_set.h"

namespace status_set {

constexpr DWORD kDmPaperSizeBit = 0x2;
constexpr DWORD kDmPaperLengthBit = 0x4;
constexpr DWORD kDmPaperWidthBit = 0x8;


// Status ids of the active version in the order the matrix and the bitmap walk them.
template <typename Visit>
void ForEachEnabledItem(Visit visit) {
  const LONG first = ApiGetStatusIdLimit(0);
  const LONG second = ApiGetStatusIdLimit(1);
  for (LONG id = 1; id <= first; ++id) {
    const ApiItemRecord* item = ApiStatusRow(DWORD(id));
    if (item != nullptr && item->enabled == 1) visit(item);
  }
  for (LONG id = kApiSecondRangeStart; id <= second; ++id) {
    const ApiItemRecord* item = ApiStatusRow(DWORD(id));
    if (item != nullptr && item->enabled == 1) visit(item);
  }
}

// The matrix slot of an item's feature, or null when the status buffer does not reach it (the
// buffer is sized for the handle's maximum version).
BYTE* MatrixSlot(DriverContext* context, DWORD id, DWORD slot);

// The rule of the node disables or restricts the whole setting.
bool WholeDisabledOrRestricted(DriverContext* context, const DescriptionItemNode* node);

// The chapter list as an owned copy of (capacity) records; the count that settings name can come
// from a settings file, so the work area's own capacity bounds it.
struct ChapterCopy {
  ChapterRecord* records = nullptr;
  LONG count = 0;
  bool ok = true;
  ChapterCopy() = default;
  ChapterCopy(DriverContext* context, LONG wanted) { Take(context, wanted); }
  void Take(DriverContext* context, LONG wanted) {
    ContextWorkArea* work = CfgGetWorkArea(context);
    if (work == nullptr || work->chapterRecords == nullptr || work->chapterCapacity <= 0) return;
    count = std::clamp<LONG>(wanted, 0, work->chapterCapacity);
    if (count == 0) return;
    records = static_cast<ChapterRecord*>(CfgAllocZeroed(SIZE_T(count) * sizeof(ChapterRecord)));
    if (records == nullptr) {
      ok = false;
      count = 0;
      return;
    }
    std::memcpy(records, work->chapterRecords, SIZE_T(count) * sizeof(ChapterRecord));
  }
  ~ChapterCopy() { CfgFreeIfSet(records); }
  ChapterCopy(const ChapterCopy&) = delete;
  ChapterCopy& operator=(const ChapterCopy&) = delete;
  // True when the context's list holds the copied records as they are.
  bool Matches(DriverContext* context) const {
    ContextWorkArea* work = CfgGetWorkArea(context);
    if (records == nullptr || work == nullptr || work->chapterRecords == nullptr) return false;
    return std::memcmp(work->chapterRecords, records,
                       SIZE_T(std::min(count, work->chapterCapacity)) * sizeof(ChapterRecord)) == 0;
  }
  void RestoreInto(DriverContext* context) const {
    ContextWorkArea* work = CfgGetWorkArea(context);
    if (records == nullptr || work == nullptr || work->chapterRecords == nullptr) return;
    std::memcpy(work->chapterRecords, records, SIZE_T(std::min(count, work->chapterCapacity)) * sizeof(ChapterRecord));
  }
};

// Writes the chapter list to the settings INI after the chapter item was set or the rules changed
// the list, whether or not the caller asked for the bitmap: the list is read back from there.
// True when the rules changed it.
bool SaveChaptersIfChanged(DriverContext* context, DWORD setId, const ChapterCopy& chapters);

// The changed-items bitmap after the rule pass of the item `setItem`.
void FillChangedBitmap(DriverContext* context, const ApiItemRecord* setItem, const void* record, BYTE* bitmap,
                       const ChapterCopy& chapters);

}  // namespace status_set

// Undo stack of the settings block and the item-table snapshot.
#include "core/module_undo.h"

#include <cstring>

#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"

// A copy below the three blocks: its block owns its list arrays, as the blocks of the work area do.
struct UndoDeeperCopy {
  UndoDeeperCopy* next;
  DWORD mask;
  DWORD reserved;
  SettingsBlock block;
};

namespace {

// The list settings: a 16-bit count and the pointer to the array it counts.
struct ListSetting {
  DWORD countId;
  DWORD arrayId;
};
constexpr ListSetting kListSettings[] = {
    {kSetFontTableNum, kSetFontTable},
    {kSetDeviceFontNum, kSetDeviceFont},
    {kSetOptionFontNum, kSetOptionFont},
    {kSetInstOptionFontNum, kSetInstOptionFont},
};

constexpr DWORD kDmSizeOffset = offsetof(DEVMODEW, dmSize);

// Every settings block of a context carries its public DEVMODE size; an undo copy that was never
// filled is all zero.
bool HoldsSettings(const SettingsBlock* block) {
  WORD size;
  std::memcpy(&size, block->bytes + kDmSizeOffset, sizeof(size));
  return size != 0;
}

// Gives a block that now shares its list arrays with another block copies of its own. A list that
// cannot be copied is left empty (count 0) rather than shared; the answer is false when one was.
bool OwnLists(DriverContext* context, SettingsBlock* block) {
  bool all = true;
  for (const ListSetting& list : kListSettings) {
    void** slot = CfgGetListSettingSlot(block, list.arrayId);
    if (slot == nullptr || *slot == nullptr) continue;
    *slot = CfgCopyListArray(*slot);
    if (*slot != nullptr) continue;
    all = false;
    BYTE* count = CfgGetBlockSettingAddress(block, CfgFindSettingItem(context, list.countId));
    if (count != nullptr) std::memset(count, 0, sizeof(SHORT));
  }
  return all;
}

void FreeLists(SettingsBlock* block) {
  for (const ListSetting& list : kListSettings) {
    void** slot = CfgGetListSettingSlot(block, list.arrayId);
    if (slot == nullptr) continue;
    CfgFreeIfSet(*slot);
    *slot = nullptr;
  }
}

// After its arrays moved to another block.
void ForgetLists(SettingsBlock* block) {
  for (const ListSetting& list : kListSettings) {
    if (void** slot = CfgGetListSettingSlot(block, list.arrayId)) *slot = nullptr;
  }
}

bool HoldsArray(SettingsBlock* block, const void* array) {
  for (const ListSetting& list : kListSettings) {
    void** slot = CfgGetListSettingSlot(block, list.arrayId);
    if (slot != nullptr && *slot == array) return true;
  }
  return false;
}

void CopyBlock(SettingsBlock* to, const SettingsBlock* from) { std::memcpy(to->bytes, from->bytes, kSettingsBlockSize); }

// The previous font table that a change of it kept for the undo stack. Every copy on the stack has
// its own arrays, so the kept buffer is freed once a pop settles the change, unless a block still
// holds it.
void ReleaseKeptFontTable(DriverContext* context, ContextWorkArea* work) {
  void* kept = work->undoFontTable;
  if (kept == nullptr) return;
  work->undoFontTable = nullptr;
  if (HoldsArray(context->settingsBlock, kept)) return;
  for (SettingsBlock* copy : work->undo) {
    if (HoldsArray(copy, kept)) return;
  }
  for (UndoDeeperCopy* deeper = work->undoOverflow.deeper; deeper != nullptr; deeper = deeper->next) {
    if (HoldsArray(&deeper->block, kept)) return;
  }
  CfgFreeIfSet(kept);
}

// The work area when the context has a current block and all three undo copies.
ContextWorkArea* UndoWorkArea(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->settingsBlock == nullptr) return nullptr;
  for (SettingsBlock* copy : work->undo) {
    if (copy == nullptr) return nullptr;
  }
  return work;
}

}  // namespace

DWORD CfgPushDevmodeUndo(DriverContext* context) {
  ContextWorkArea* work = UndoWorkArea(context);
  if (work == nullptr) return 0;
  SettingsBlock** copies = work->undo;
  DWORD* masks = work->pendingRefresh;
  UndoOverflowState& overflow = work->undoOverflow;
  if (overflow.depth >= 3) {
    // The oldest block still belongs to an open bracket: it moves down the list, arrays and all.
    auto* deeper = static_cast<UndoDeeperCopy*>(CfgAllocZeroed(sizeof(UndoDeeperCopy)));
    if (deeper == nullptr) return 0;
    CopyBlock(&deeper->block, copies[2]);
    ForgetLists(copies[2]);
    deeper->mask = masks[2];
    deeper->next = overflow.deeper;
    overflow.deeper = deeper;
  }
  ++overflow.depth;
  FreeLists(copies[2]);
  CopyBlock(copies[2], copies[1]);  // the arrays move with the bytes
  masks[2] = masks[1];
  CopyBlock(copies[1], copies[0]);
  masks[1] = masks[0];
  CopyBlock(copies[0], context->settingsBlock);
  OwnLists(context, copies[0]);
  masks[0] = masks[3];
  CfgSendModuleEvent(context, kEventUndoPushed, nullptr);
  return 1;
}

DWORD CfgPopDevmodeUndo(DriverContext* context, DWORD restore) {
  ContextWorkArea* work = UndoWorkArea(context);
  if (work == nullptr) return 0;
  SettingsBlock** copies = work->undo;
  DWORD* masks = work->pendingRefresh;
  // Restoring a copy that never held settings would wipe the current ones.
  const bool held = HoldsSettings(copies[0]);
  ReleaseKeptFontTable(context, work);
  if (held && restore != 0) {
    FreeLists(context->settingsBlock);
    CopyBlock(context->settingsBlock, copies[0]);
    ForgetLists(copies[0]);
    masks[3] = masks[0];
    work->settingsChanged = 0;
    CountedTable<ContextSettingItem>* items = context->items;
    for (ULONG_PTR i = 0; items != nullptr && items->rows != nullptr && i < items->count; ++i)
      items->rows[i].stateBits &= ~kStateChangeMask;
    CfgSendModuleEvent(context, kEventUndoRestored, nullptr);
  } else {
    FreeLists(copies[0]);
  }
  CopyBlock(copies[0], copies[1]);
  masks[0] = masks[1];
  CopyBlock(copies[1], copies[2]);  // the oldest copy keeps its contents and its own arrays
  OwnLists(context, copies[1]);
  masks[1] = masks[2];
  UndoOverflowState& overflow = work->undoOverflow;
  if (UndoDeeperCopy* deeper = overflow.deeper) {
    FreeLists(copies[2]);
    CopyBlock(copies[2], &deeper->block);
    masks[2] = deeper->mask;
    overflow.deeper = deeper->next;
    CfgFreeIfSet(deeper);
  }
  if (overflow.depth > 0) --overflow.depth;
  return held ? 1 : 0;
}

void CfgFreeUndoListCopies(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  for (SettingsBlock* copy : work->undo) {
    if (copy != nullptr) FreeLists(copy);
  }
  while (UndoDeeperCopy* deeper = work->undoOverflow.deeper) {
    work->undoOverflow.deeper = deeper->next;
    FreeLists(&deeper->block);
    CfgFreeIfSet(deeper);
  }
  work->undoOverflow.depth = 0;
}

DWORD CfgTakeSettingsBlockCopy(DriverContext* context, SettingsBlock* copy) {
  if (context == nullptr || context->settingsBlock == nullptr || copy == nullptr) return 0;
  CopyBlock(copy, context->settingsBlock);
  // A copy that lost a list would put back settings without it: it is no copy at all.
  if (!OwnLists(context, copy)) {
    FreeLists(copy);
    std::memset(copy->bytes, 0, kSettingsBlockSize);
    return 0;
  }
  return 1;
}

void CfgPutBackSettingsBlockCopy(DriverContext* context, SettingsBlock* copy, DWORD restore) {
  if (copy == nullptr) return;
  if (restore != 0 && context != nullptr && context->settingsBlock != nullptr) {
    FreeLists(context->settingsBlock);
    CopyBlock(context->settingsBlock, copy);  // the arrays move with the bytes
    ForgetLists(copy);
    return;
  }
  FreeLists(copy);
}

ItemTableSnapshot* CfgSaveItemTableState(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return nullptr;
  auto* snapshot = static_cast<ItemTableSnapshot*>(CfgAllocZeroed(sizeof(ItemTableSnapshot)));
  if (snapshot == nullptr) return nullptr;
  snapshot->header = *context->items;
  const ULONG_PTR count = snapshot->header.count;
  if (count != 0 && snapshot->header.rows != nullptr) {
    snapshot->rows = static_cast<ContextSettingItem*>(CfgAllocZeroed(count * sizeof(ContextSettingItem)));
    if (snapshot->rows != nullptr) std::memcpy(snapshot->rows, snapshot->header.rows, count * sizeof(ContextSettingItem));
  }
  return snapshot;
}

void CfgRestoreItemTableState(DriverContext* context, ItemTableSnapshot* snapshot) {
  if (snapshot == nullptr) return;
  CountedTable<ContextSettingItem>* items = context != nullptr ? context->items : nullptr;
  // Rows go back only into the table they came from, never more than it holds.
  if (snapshot->rows != nullptr && items != nullptr && items->rows == snapshot->header.rows) {
    const ULONG_PTR count = items->count < snapshot->header.count ? items->count : snapshot->header.count;
    std::memcpy(items->rows, snapshot->rows, count * sizeof(ContextSettingItem));
  }
  CfgFreeIfSet(snapshot->rows);
  CfgFreeIfSet(snapshot);
}

struct SettingsSnapshot {
  SettingsBlock* block;
  DWORD pendingRefresh;
  DWORD settingsChanged;
  ItemTableSnapshot* items;
};

SettingsSnapshot* CfgSaveSettingsSnapshot(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->settingsBlock == nullptr) return nullptr;
  auto* snapshot = static_cast<SettingsSnapshot*>(CfgAllocZeroed(sizeof(SettingsSnapshot)));
  if (snapshot == nullptr) return nullptr;
  snapshot->block = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  snapshot->items = CfgSaveItemTableState(context);
  if (snapshot->block == nullptr || snapshot->items == nullptr || snapshot->items->rows == nullptr) {
    CfgFreeIfSet(snapshot->block);
    CfgRestoreItemTableState(nullptr, snapshot->items);
    CfgFreeIfSet(snapshot);
    return nullptr;
  }
  CopyBlock(snapshot->block, context->settingsBlock);
  OwnLists(context, snapshot->block);
  snapshot->pendingRefresh = work->pendingRefresh[3];
  snapshot->settingsChanged = work->settingsChanged;
  CfgSendModuleEvent(context, kEventUndoPushed, nullptr);
  return snapshot;
}

void CfgRestoreSettingsSnapshot(DriverContext* context, SettingsSnapshot* snapshot) {
  if (snapshot == nullptr) return;
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work != nullptr && context->settingsBlock != nullptr) {
    FreeLists(context->settingsBlock);
    CopyBlock(context->settingsBlock, snapshot->block);  // the arrays move with the bytes
    ForgetLists(snapshot->block);
    ReleaseKeptFontTable(context, work);
    work->pendingRefresh[3] = snapshot->pendingRefresh;
    work->settingsChanged = snapshot->settingsChanged;
    CfgRestoreItemTableState(context, snapshot->items);
    snapshot->items = nullptr;
    CfgSendModuleEvent(context, kEventUndoRestored, nullptr);
  }
  FreeLists(snapshot->block);
  CfgFreeIfSet(snapshot->block);
  CfgRestoreItemTableState(nullptr, snapshot->items);
  CfgFreeIfSet(snapshot);
}

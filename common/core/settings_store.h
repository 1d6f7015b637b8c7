// The settings store: every setting read and written by its numeric id through the context's
// item table, with value-map translation between stored values and option codes, text settings
// and the fixed private fields of a settings block. Values travel as 64-bit integers: signed 8- and
// 16-bit settings as their sign-extended 32-bit pattern, unsigned ones zero-extended, bits as 0 or
// 1, texts as the address of their field. No lock is taken: a context has one user at a time. Unit
// conversions are in core/settings_units.h, the output paper in core/output_paper.h.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "db/db.h"
#include "db/setting_ids.h"

// Which settings block of a context an access addresses.
enum SettingsBlockKind : DWORD {
  kBlockCurrent = 0,
  kBlockSnapshot = 1,
  kBlockLockDefaults = 2,
};

// --- Addresses -----------------------------------------------------------------------------------

// The context's block of that kind, or null when it has none.
SettingsBlock* CfgGetBlockOfKind(const DriverContext* context, DWORD kind);
// Address of the item's value in a block: block + class sub-block start + item offset. Null for a
// null block or item, class 0, or a value that would not lie inside the block.
BYTE* CfgGetBlockSettingAddress(SettingsBlock* block, const ContextSettingItem* item);
BYTE* CfgGetSettingAddress(DriverContext* context, const ContextSettingItem* item);
BYTE* CfgGetInitialSettingAddress(DriverContext* context, const ContextSettingItem* item);
BYTE* CfgGetLockDefaultSettingAddress(DriverContext* context, const ContextSettingItem* item);
// Whether the setting is one of the four list settings whose value is a pointer to an array.
BOOL CfgIsListSetting(DWORD settingId);
// Address of a list setting's pointer slot (10005, 10007, 10009, 10011) in `block`; null for any
// other setting or a null block.
void** CfgGetListSettingSlot(SettingsBlock* block, DWORD settingId);
// A list array's own copy, at the size of its GlobalAlloc block (its real extent, whatever the
// count setting claims); null for null, a block of unknown size or no memory.
void* CfgCopyListArray(const void* array);

// --- By item -------------------------------------------------------------------------------------

// Decoded value of the item in the snapshot or lock-default block (the current block:
// CfgReadSettingValue); 0 when none.
ULONG_PTR CfgGetInitialSettingValue(DriverContext* context, const ContextSettingItem* item);
ULONG_PTR CfgGetLockDefaultSettingValue(DriverContext* context, const ContextSettingItem* item);
ULONG_PTR CfgReadOptionValue(DriverContext* context, const ContextSettingItem* item);
// Stores into the current block with the changed marks, the scale-sync of 89/90 and the pending
// refresh. A text setting takes 0 (clear) or the address of a NUL-terminated source, copied up to
// the field size and always terminated. Returns 1, or 0 when the item has no address or the part
// of the text the field keeps holds a CR or LF (stored nothing; ERROR_INVALID_DATA).
DWORD CfgWriteSettingValue(DriverContext* context, ContextSettingItem* item, ULONG_PTR value);
DWORD CfgWriteOptionValue(DriverContext* context, ContextSettingItem* item, ULONG_PTR optionCode);
// Stores into the initial snapshot, without marks or side effects.
DWORD CfgWriteInitialSettingValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value);

// --- By id (each optionally returns the item; the reads and writes the model uses are in
// core/context_services.h) -------------------------------------------------------------------------

ULONG_PTR CfgGetInitialSettingById(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut = nullptr);
DWORD CfgSetOptionValue(DriverContext* context, DWORD settingId, ULONG_PTR optionCode);
DWORD CfgSetInitialSettingValue(DriverContext* context, DWORD settingId, ULONG_PTR value);

// --- Texts ---------------------------------------------------------------------------------------

// Clears the field (with the marks) and stores `text`, cut to the field and terminated. Returns
// the field's address, or null (a text holding CR or LF: nothing stored, ERROR_INVALID_DATA).
BYTE* CfgSetSettingText(DriverContext* context, ContextSettingItem* item, const WCHAR* text);
// How many text sets this thread has refused for a line break within its settings-mutex call
// (CfgSettingsMutexCall): a caller that sets several values compares it before and after to learn
// whether one was refused.
void CfgNoteRefusedText();
DWORD CfgCountRefusedTexts();

// --- The status of the last settings load, kept in the work area (reads 0 without one) ----------

void CfgSetLastLoadStatus(DriverContext* context, DWORD status);
DWORD CfgGetLastLoadStatus(DriverContext* context);

// --- Blocks and fixed private fields -------------------------------------------------------------

// Block start + dmSize (the private part), or null.
BYTE* CfgGetPrivatePart(const DriverContext* context);
BYTE* CfgGetClass2Block(const DriverContext* context);
BYTE* CfgGetClass3Block(const DriverContext* context);

// Typed accessors of fixed private DEVMODE fields, without the item table and without marks. Each
// field is one row of the field table (devmode_fields.cpp), found by its DevmodeFieldId; the Block
// forms take a settings block, the others the context's current block. A missing block reads 0 and
// is not written; a write stores the full width of its field.
enum DevmodeFieldId : DWORD {
  kFieldQvInstalled,       // 705 xdmQVInstalled
  kFieldCallSrc,           // 706 xdmCallSrc
  kFieldOsKind,            // 707 xdmOSKind
  kFieldBatchInst,         // 708 xdmBatchInst
  kFieldPrintLog,          // 709 xdmPrintLog
  kFieldBiDirect,          // 710 xdmBiDirect
  kFieldNoPermission,      // 711 xdmNoPermission
  kFieldPresentUiMode,     // 712 xdmPresentUIMode
  kFieldBidiSupport,       // 713 xdmBidiSupport
  kFieldServerClientMode,  // 714 xdmServerClientMode
  kFieldUserCodeFix,       // 715 xdmUserCodeFIX
  kFieldUserCodeGet,       // 716 xdmUserCodeGet
  kFieldZbInstalled,       // 717 xdmZBInstalled
  kFieldPropertyType,      // 718 xdmPropertyType
  kFieldUserCodeDll,       // 719 xdmUserCodeDLL
  kFieldTse,               // 720 xdmTSE
  kFieldAdmin,             // 721 xdmAdmin
  kFieldBidiFunc,          // 722 xdmBidiFunc
  kFieldFrontFunc,         // 348 xdmFrontFunc
  kFieldQualityFuncBits,   // 153-168 xdmQualityFunc* bits
  kFieldHidden2Func,       // 447-478 xdmHidden2Func* bits
  kFieldLockPrnMethod,     // 689 xdmLockPrnMethod
  kDevmodeFieldCount,
};
// A row of the field table: where the field sits in the DEVMODE and which setting of the item
// table holds it (the first of a run of bit settings).
struct DevmodeField {
  const char* name;  // the field's name, as in its accessors (CfgGetBlock<name>)
  DWORD settingId;
  DWORD offset;      // DEVMODE byte offset
  DWORD width;       // 1, 2 or 4 bytes
};
// The row of `field`, or null for an id past the table.
const DevmodeField* CfgGetDevmodeField(DWORD field);
// Field `field` of `block`; an id past the table reads 0 and is not written.
DWORD CfgGetBlockField(const SettingsBlock* block, DWORD field);
void CfgSetBlockField(SettingsBlock* block, DWORD field, DWORD value);
// The accessors by name that callers use, each over its row.
inline void CfgSetBlockCallSrc(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldCallSrc, value); }
inline DWORD CfgGetBlockCallSrc(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldCallSrc); }
inline void CfgSetBlockOsKind(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldOsKind, value); }
inline DWORD CfgGetBlockOsKind(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldOsKind); }
inline void CfgSetBlockBatchInst(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldBatchInst, value);
}
inline DWORD CfgGetBlockBatchInst(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldBatchInst); }
inline void CfgSetBlockPrintLog(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldPrintLog, value); }
inline DWORD CfgGetBlockPrintLog(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldPrintLog); }
inline void CfgSetBlockBiDirect(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldBiDirect, value); }
inline DWORD CfgGetBlockBiDirect(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldBiDirect); }
inline void CfgSetBlockNoPermission(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldNoPermission, value);
}
inline DWORD CfgGetBlockNoPermission(const SettingsBlock* block) {
  return CfgGetBlockField(block, kFieldNoPermission);
}
inline void CfgSetBlockServerClientMode(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldServerClientMode, value);
}
inline DWORD CfgGetBlockServerClientMode(const SettingsBlock* block) {
  return CfgGetBlockField(block, kFieldServerClientMode);
}
inline void CfgSetBlockPropertyType(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldPropertyType, value);
}
inline DWORD CfgGetBlockPropertyType(const SettingsBlock* block) {
  return CfgGetBlockField(block, kFieldPropertyType);
}
inline void CfgSetBlockTse(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldTse, value); }
inline DWORD CfgGetBlockTse(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldTse); }
inline void CfgSetBlockAdmin(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldAdmin, value); }
inline DWORD CfgGetBlockAdmin(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldAdmin); }
inline void CfgSetBlockBidiFunc(SettingsBlock* block, DWORD value) { CfgSetBlockField(block, kFieldBidiFunc, value); }
inline DWORD CfgGetBlockBidiFunc(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldBidiFunc); }
inline void CfgSetBlockFrontFunc(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldFrontFunc, value);
}
inline DWORD CfgGetBlockFrontFunc(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldFrontFunc); }
inline void CfgSetBlockQualityFuncBits(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldQualityFuncBits, value);
}
inline DWORD CfgGetBlockQualityFuncBits(const SettingsBlock* block) {
  return CfgGetBlockField(block, kFieldQualityFuncBits);
}
inline void CfgSetBlockHidden2Func(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldHidden2Func, value);
}
inline DWORD CfgGetBlockHidden2Func(const SettingsBlock* block) { return CfgGetBlockField(block, kFieldHidden2Func); }
inline void CfgSetBlockLockPrnMethod(SettingsBlock* block, DWORD value) {
  CfgSetBlockField(block, kFieldLockPrnMethod, value);
}
inline DWORD CfgGetBlockLockPrnMethod(const SettingsBlock* block) {
  return CfgGetBlockField(block, kFieldLockPrnMethod);
}
inline void CfgSetContextField(DriverContext* context, DWORD field, DWORD value) {
  CfgSetBlockField(CfgGetSettingsBlock(context), field, value);
}
inline DWORD CfgGetContextField(const DriverContext* context, DWORD field) {
  return CfgGetBlockField(CfgGetSettingsBlock(context), field);
}
inline void CfgSetQvInstalled(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldQvInstalled, value);
}
inline void CfgSetCallSrc(DriverContext* context, DWORD value) { CfgSetContextField(context, kFieldCallSrc, value); }
inline void CfgSetOsKind(DriverContext* context, DWORD value) { CfgSetContextField(context, kFieldOsKind, value); }
inline void CfgSetPrintLog(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldPrintLog, value);
}
inline void CfgSetNoPermission(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldNoPermission, value);
}
inline void CfgSetPresentUiMode(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldPresentUiMode, value);
}
inline void CfgSetBidiSupport(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldBidiSupport, value);
}
inline void CfgSetServerClientMode(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldServerClientMode, value);
}
inline void CfgSetUserCodeFix(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldUserCodeFix, value);
}
inline void CfgSetUserCodeGet(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldUserCodeGet, value);
}
inline void CfgSetZbInstalled(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldZbInstalled, value);
}
inline void CfgSetPropertyType(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldPropertyType, value);
}
inline void CfgSetUserCodeDll(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldUserCodeDll, value);
}
inline void CfgSetTse(DriverContext* context, DWORD value) { CfgSetContextField(context, kFieldTse, value); }
inline void CfgSetAdmin(DriverContext* context, DWORD value) { CfgSetContextField(context, kFieldAdmin, value); }
inline void CfgSetBidiFunc(DriverContext* context, DWORD value) {
  CfgSetContextField(context, kFieldBidiFunc, value);
}
inline DWORD CfgGetCallSrc(const DriverContext* context) { return CfgGetContextField(context, kFieldCallSrc); }
inline DWORD CfgGetOsKind(const DriverContext* context) { return CfgGetContextField(context, kFieldOsKind); }
inline DWORD CfgGetServerClientMode(const DriverContext* context) {
  return CfgGetContextField(context, kFieldServerClientMode);
}
inline DWORD CfgGetTse(const DriverContext* context) { return CfgGetContextField(context, kFieldTse); }
inline DWORD CfgGetAdmin(const DriverContext* context) { return CfgGetContextField(context, kFieldAdmin); }
inline DWORD CfgGetBidiFunc(const DriverContext* context) { return CfgGetContextField(context, kFieldBidiFunc); }
// Aliases of context setters whose names the callers know as Store.
void CfgStoreBatchInst(DriverContext* context, DWORD value);
void CfgStoreBiDirect(DriverContext* context, DWORD value);
// Support-function bits at byte 1020: copy bit 0 / bit 1 of `value` into the field.
void CfgSetBlockJobCompleteNotice(SettingsBlock* block, DWORD value);
void CfgSetBlockJobErrorNotice(SettingsBlock* block, DWORD value);
DWORD CfgGetBlockSupportFunc2(const SettingsBlock* block);
DWORD CfgGetBlockMachineId(const SettingsBlock* block);
DWORD CfgGetBlockDriverType(const SettingsBlock* block);
DWORD CfgGetBlockPrivateTag(const SettingsBlock* block);
DWORD CfgGetBlockPrivateSize(const SettingsBlock* block);
DWORD CfgGetBlockPrivateVersion(const SettingsBlock* block);

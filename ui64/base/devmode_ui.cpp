// DEVMODE in the printer interface.
#include "base/devmode_ui.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_merge.h"
#include "settings/devmode_version.h"
#include "db/setting_ids.h"
#include "store/user_sizes.h"

namespace {

// Converts DEVMODE records into the shape a caller asks for, and turns paper codes into source
// geometry or a tray. The conversions share one pattern: the target's size fields are settled and
// checked against the buffer first, then CfgCopyDevmodeAcrossVersions fills the record. Most
// refusals go through Fail, which sets the last error and answers 0.
constexpr WORD k351SpecVersion = 0x320;
constexpr WORD k351Size = 188;
constexpr WORD k351DriverVersion = 0x350;
// The bytes from the record's start through dmDriverExtra, 72 in a DEVMODEW. A shorter record
// could not hold its own size fields.
constexpr SIZE_T kSizeFieldsEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);

// User codes map in order from slot 0, the custom code takes slot kUserSizeCount, and any other
// code shares the one after it. The slot array therefore needs kUserSizeCount + 2 entries.
DWORD SlotOfUserCode(DWORD code) {
  if (code >= kPaperUserFirst && code <= kPaperUserLast) return code - kPaperUserFirst;
  return code == kPaperCustom ? kUserSizeCount : kUserSizeCount + 1;
}

DWORD Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

DWORD BaseComputeSourcePaperMetrics(DWORD paperCode, DWORD settingId, DriverContext* context, DEVMODEW* devmode,
                                  BOOL landscapeSwap) {
  if (landscapeSwap) return CfgUpdateSourcePaperGeometryOriented(paperCode, settingId, context, devmode);
  return CfgUpdateSourcePaperGeometry(paperCode, settingId, context, devmode);
}

LONG BaseCopyDevmodeToCaller(const DEVMODEW* source, const DEVMODEW* shape, DEVMODEW* target, SIZE_T capacity,
                           DriverContext* context) {
  // The missing target has its own answer, -1, and leaves the last error alone.
  if (target == nullptr) return -1;
  if (source == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  if (shape == nullptr) {
    // Without a shape the record is copied byte for byte. The length comes from the source's own
    // size fields, capped at this driver's full record.
    const SIZE_T length = std::min<SIZE_T>(SIZE_T(source->dmSize) + source->dmDriverExtra, kDevmodeSize);
    if (length > capacity) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(target, source, length);
    return 1;
  }
  // Sizes that name no DEVMODE version cannot shape a record: nothing is written, not even them.
  if (CfgGetDevmodeSpecVersion(shape) == 0) return Fail(ERROR_INVALID_PARAMETER);
  // The public part takes the smaller dmSize, and the spec version comes from the same side so the
  // two agree. A shape of 188 against a source of 220 gives 188 and the shape's version.
  const bool shapeSmaller = shape->dmSize < source->dmSize;
  const WORD size = shapeSmaller ? shape->dmSize : source->dmSize;
  // The private part keeps the source's size and driver version when the shape has room for it, or
  // when the shape has none and the setting is on. Otherwise the shape's smaller size wins: source
  // 1000 and shape 600 give 600.
  const bool ours = shape->dmDriverExtra >= source->dmDriverExtra ||
                    (shape->dmDriverExtra == 0 && CfgGetSettingValue(context, kSetHidden3Func0) != 0);
  const WORD extra = ours ? source->dmDriverExtra : shape->dmDriverExtra;
  // The size fields themselves lie inside the record, and the copy writes at most the record they
  // describe: it must fit the caller's buffer.
  if (size < kSizeFieldsEnd) return Fail(ERROR_INVALID_PARAMETER);
  if (SIZE_T(size) + extra > capacity) return Fail(ERROR_INSUFFICIENT_BUFFER);
  target->dmSpecVersion = shapeSmaller ? shape->dmSpecVersion : source->dmSpecVersion;
  target->dmSize = size;
  target->dmDriverVersion = ours ? source->dmDriverVersion : shape->dmDriverVersion;
  target->dmDriverExtra = extra;
  return CfgCopyDevmodeAcrossVersions(source, target) > 0 ? 1 : Fail(ERROR_INVALID_PARAMETER);
}

DWORD BaseCopyDevmodeIntoBuffer(const DEVMODEW* source, DEVMODEW* target, SIZE_T capacity) {
  // The buffer's header is input here, so the caller must fill in its size fields before the call.
  if (source == nullptr || !CfgCheckDevmodeExtent(target, capacity)) return 0;
  return CfgCopyDevmodeAcrossVersions(source, target) > 0 ? 1 : 0;
}

DWORD BaseCheckConvertDevmodeRequest(const WCHAR* /*printerName*/, const DEVMODEW* in, DEVMODEW* out, DWORD* needed,
                                   DWORD mode) {
  if (needed == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  switch (mode) {
    case CDM_CONVERT: {
      // In this mode `out` arrives with its size fields set and `*needed` holds the buffer's
      // capacity; on success `*needed` becomes the size of the converted record.
      if (out == nullptr || !CfgCheckDevmodeExtent(out, *needed)) return Fail(ERROR_INVALID_PARAMETER);
      if (CfgCopyDevmodeAcrossVersions(in, out) <= 0) return Fail(ERROR_INVALID_PARAMETER);
      *needed = DWORD(out->dmSize) + out->dmDriverExtra;
      return 1;
    }
    case CDM_CONVERT351: {
      // The fixed 188-byte public part plus the whole private part; a shorter or missing buffer
      // gets this size back in `*needed`.
      constexpr DWORD kNeeded = kPrivateDevmodeSize + k351Size;
      if (out == nullptr || *needed < kNeeded) {
        *needed = kNeeded;
        return Fail(ERROR_INSUFFICIENT_BUFFER);
      }
      // Unlike CDM_CONVERT, the header is written here and the caller's is ignored. It must be in
      // place before the copy, which takes the target's shape from it.
      out->dmSpecVersion = k351SpecVersion;
      out->dmSize = k351Size;
      out->dmDriverVersion = k351DriverVersion;
      out->dmDriverExtra = WORD(kPrivateDevmodeSize);
      if (CfgCopyDevmodeAcrossVersions(in, out) <= 0) return Fail(ERROR_INVALID_PARAMETER);
      *needed = kNeeded;
      return 1;
    }
    case CDM_DRIVER_DEFAULT: {
      // Compared before `*needed` is overwritten, since that still holds the caller's capacity.
      // Answer 2 means the buffer is large enough but has not been filled.
      const bool fits = out != nullptr && *needed >= kDevmodeSize;
      *needed = kDevmodeSize;
      return fits ? 2 : Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    default:
      return 2;
  }
}

DWORD BaseGetCustomPaperTray(DriverContext* context, DWORD paperCode, DWORD action) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || !CfgIsCustomPaperCode(paperCode, context)) return 0;
  const DWORD slot = SlotOfUserCode(paperCode);
  // The capture comes before the tray is read and before `action` is looked at, so an unknown
  // action also captures and then answers 0.
  StoCaptureCustomPaperToSlot(context, paperCode, slot);
  const DWORD tray = work->customSizes[slot].tray;
  if (action == 0) return tray;
  if (action == 1) {
    CfgSetSettingValue(context, kSetDefaultSource, tray);
    return 1;
  }
  return 0;
}

// Status items of the page marks: the interface's watermark, header and footer, text stamp.
#include "status_setters_marks.h"

#include <cstddef>
#include <cstring>

#include "api_fixed_tables.h"
#include "api_frame.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_answers.h"
#include "caps_lists.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "status_records.h"
#include "status_set.h"
#include "store/user_lists.h"

namespace {

using namespace status_set;

enum : DWORD {
  kIdMarginFunction = 67,
  kIdCopyProtect = 79,
  kIdHfDate = 100,
  kIdHfPage = 101,
  kIdHfText = 102,
  kIdHfOrder = 103,
  kIdHfString = 114,
  kIdHfFontName = 115,
  kIdHfFontPoint = 116,
  kIdWmKind = 117,
  kIdCpColor = 512,
  kIdCpDensity = 513,
  kIdCpSwitchPattern = 514,
  kIdCpCopyGuard = 515,
  kIdCpMaskOn = 516,
  kIdCpOutline = 517,
  kIdCpWhiteBackground = 518,
  kIdCpRepeat = 519,
  kIdCpReverse = 520,
  kIdCpMaskPattern = 522,
  kIdCpPosition = 523,
  kIdCpText = 524,
  kIdCpFontName = 525,
  kIdCpFontStyle = 526,
  kIdCpFontPoint = 527,
  kIdCpAngle = 528,
  kIdCpLinePitch = 529,
  kIdWmText = 929,
  kIdWmImage = 930,
  kIdWmOpaque = 935,
  kIdWmUnit = 936,
  kIdWmDensity = 937,
  kIdWmEffect = 938,
  kIdWmPosition = 939,
  kIdWmPage = 941,
  kIdWmStartPage = 942,
  kIdWmEndPage = 943,
  kIdWmAngle = 944,
  kIdWmFontName = 945,
  kIdWmFontPoint = 946,
  kIdWmColor = 947,
  kIdWmColorR = 948,
  kIdWmColorG = 949,
  kIdWmColorB = 950,
  kIdWmFontStyle = 951,
  kIdWmFontScale = 952,
  kIdWmLinePitch = 1022,
  kIdWmTextPattern = 1023,
  kIdWmTilePattern = 1024,
  kIdWmTileColor = 1025,
  kIdWmTileColorR = 1026,
  kIdWmTileColorG = 1027,
  kIdWmTileColorB = 1028,
  kIdWmTileDensity = 1029,
  kIdWmTileMask = 1030,
  kIdWmTileRotate = 1031,
  kIdWmSecretPattern = 1032,
  kIdWmTwoPlane = 1081,
  kIdWmSelectOrder = 1098,
};

// The interface's own stamp: a slot outside the user's stamp list.
constexpr DWORD kInterfaceStamp = 256;
// A position of the watermark or the text stamp that repeats it over the page.
constexpr DWORD kRepeatPosition = 64;

enum : DWORD {
  kKindOff = 0,
  kKindText = 1,
  kKindImage = 2,
  kKindOverlay = 3,
  kKindPattern = 128,
};

// A text field of the caller's record, copied out only when it ends inside its field.
template <size_t Width>
struct RecordText {
  char text[Width];
  bool ok;
  RecordText(const void* record, size_t offset)
      : ok(ApiReadRecordText(static_cast<const char*>(record) + offset, Width, text, Width)) {
    if (!ok) text[0] = 0;
  }
  bool empty() const { return text[0] == 0; }
};

// The texts of the marks are ANSI settings: stored from and compared with the record's text as
// they are.
void StoreText(DriverContext* context, DWORD setting, const char* text) { Set(context, setting, ULONG_PTR(text)); }

// Whether the text setting holds `text`, compared within the setting's field.
bool TextEquals(DriverContext* context, DWORD setting, const char* text) {
  ContextSettingItem* item = CfgFindSettingItem(context, setting);
  if (item == nullptr || CfgTypeWordValueType(item->typeWord) != kTypeAnsiText) return false;
  const auto* field = reinterpret_cast<const char*>(CfgReadSettingValue(context, item));
  if (field == nullptr) return false;
  const size_t width = CfgTypeWordSize(item->typeWord);
  return strnlen(field, width) == std::strlen(text) && std::strncmp(field, text, width) == 0;
}

bool StoredTextEmpty(DriverContext* context, DWORD setting) {
  const auto* field = reinterpret_cast<const char*>(Get(context, setting));
  return field == nullptr || field[0] == 0;
}

bool Listed(DWORD setting, DWORD value) { return CfgIsValueInSettingList(setting, LONG(value)) != FALSE; }
bool ZeroOrOne(DWORD value) { return value <= 1; }

bool FontUsable(DriverContext* context, const char* name) {
  return name[0] != 0 && ApiIsFontInstalled(context, name);
}

LONG Refuse(DriverContext* context, DWORD code) {
  ApiSetContextLastError(context, code);
  return -1;
}

// Stores a colour code and, when the code has a row of the colour table, its red, green and blue.
void StoreColor(DriverContext* context, DWORD code, DWORD codeSetting, DWORD redSetting) {
  Set(context, codeSetting, code);
  if (const ApiColorCodeRow* row = ApiFindColorCode(code)) {
    Set(context, redSetting, row->red);
    Set(context, redSetting + 1, row->green);
    Set(context, redSetting + 2, row->blue);
  }
}

// Which two-plane stamps the model offers (capability 77: 1 text, 2 image). False when the list
// cannot be allocated.
bool ReadTwoPlaneKinds(bool* text, bool* image) {
  *text = *image = false;
  ApiHandleEntry* entry = ApiCurrentHandle();
  const LONG count = ApiAskCapability(77);
  if (entry == nullptr || count <= 0) return true;
  ApiWorkArray<LONG> list{SIZE_T(count)};
  if (list.get() == nullptr) return false;
  const LONG filled = ApiGetCapsCore(entry->key, 77, list.get());
  for (LONG i = 0; i < filled && i < count; ++i) {
    *text = *text || list[i] == 1;
    *image = *image || list[i] == 2;
  }
  return true;
}

// Field offsets of the watermark record.
constexpr size_t kWmKind = offsetof(ApiWatermarkRecord, kind);
constexpr size_t kWmPosition = offsetof(ApiWatermarkRecord, position);
constexpr size_t kWmOpaque = offsetof(ApiWatermarkRecord, opaque);
constexpr size_t kWmPages = offsetof(ApiWatermarkRecord, pages);
constexpr size_t kWmFontStyle = offsetof(ApiWatermarkRecord, fontStyle);
constexpr size_t kWmEffect = offsetof(ApiWatermarkRecord, effect);
constexpr size_t kWmColor = offsetof(ApiWatermarkRecord, color);
constexpr size_t kWmDensity = offsetof(ApiWatermarkRecord, density);
constexpr size_t kWmSize = offsetof(ApiWatermarkRecord, size);
constexpr size_t kWmAngle = offsetof(ApiWatermarkRecord, angle);
constexpr size_t kWmText = offsetof(ApiWatermarkRecord, text);
constexpr size_t kWmFontName = offsetof(ApiWatermarkRecord, fontName);
constexpr size_t kWmImage = offsetof(ApiWatermarkRecord, image);
constexpr size_t kWmLinePitch = offsetof(ApiWatermarkRecord, linePitch);
constexpr size_t kWmTileDensity = offsetof(ApiWatermarkRecord, tileDensity);
constexpr size_t kWmTileMask = offsetof(ApiWatermarkRecord, tileMask);
constexpr size_t kWmTileFlags = offsetof(ApiWatermarkRecord, tileFlags);
constexpr size_t kWmPattern = offsetof(ApiWatermarkRecord, pattern);
constexpr size_t kWmTwoPlane = offsetof(ApiWatermarkRecord, twoPlanePrint);
constexpr size_t kWmSelectOrder = offsetof(ApiWatermarkRecord, selectOrder);
constexpr size_t kPatternCodeChars = 32;

LONG SetWatermark(DriverContext* context, void* record) {
  if (!ApiPassesRecordVersionGate(16, record)) return -1;
  // Fields past the layout of the caller's version are never read: the record has no size.
  const DWORD version = ApiEffectiveRecordVersion(16, record);
  const DWORD kind = Field(record, kWmKind);
  const bool textOrImage = kind == kKindText || kind == kKindImage;
  bool textTwoPlane = false;
  bool imageTwoPlane = false;
  if (version >= 3 && textOrImage && !ReadTwoPlaneKinds(&textTwoPlane, &imageTwoPlane)) return Refuse(context, 100);
  if (!Listed(kIdWmKind, kind)) return -1;
  if (kind == kKindPattern && (ApiGetActiveVersion() < 3 || version < 2 || !ApiHasOptionBit0(context))) return -1;

  const RecordText<sizeof(ApiWatermarkRecord::text)> text(record, kWmText);
  const RecordText<sizeof(ApiWatermarkRecord::fontName)> fontName(record, kWmFontName);
  const RecordText<sizeof(ApiWatermarkRecord::image)> image(record, kWmImage);
  // The security pattern carries text when the text field does not start with a NUL.
  const bool patternText = kind == kKindPattern && static_cast<const char*>(record)[kWmText] != 0;
  const bool lettered = kind == kKindText || patternText;
  // A field the kind uses must end inside itself; it is refused before anything is stored, with
  // the code a bad value of that field gets.
  if (lettered && !text.ok) return -1;
  if (lettered && !fontName.ok) return Refuse(context, 8);
  if ((kind == kKindImage || kind == kKindOverlay) && !image.ok) return Refuse(context, 10);
  if (kind == kKindPattern && !image.ok) return -1;

  // The current settings keep neither the text nor the image of the interface's watermark.
  StoreText(context, kIdWmText, "");
  StoreText(context, kIdWmImage, "");

  if ((textOrImage || patternText) && !Listed(kIdWmPosition, Field(record, kWmPosition))) return -1;
  if ((textOrImage || kind == kKindOverlay || patternText) && !ZeroOrOne(Field(record, kWmOpaque))) return -1;
  if (!ZeroOrOne(Field(record, kWmPages))) return -1;
  if (lettered) {
    if (!Listed(kIdWmFontStyle, Field(record, kWmFontStyle)) || !Listed(kIdWmEffect, Field(record, kWmEffect)))
      return -1;
    const DWORD color = Field(record, kWmColor);
    if (kind == kKindText) {
      // Two-plane text prints in one fixed colour; callers read the colour back from their record.
      if (version >= 3 && textTwoPlane)
        ApiRecordPutDword(record, kWmColor, 0);
      else if (!Listed(kIdWmColor, color))
        return -1;
    } else if (color != 0 && color != 4 && color != 5) {
      return -1;
    }
    if (Field(record, kWmDensity) > 100) return -1;
    if (Field(record, kWmSize) < 6 || Field(record, kWmSize) > 999) return -1;
    if (Field(record, kWmAngle) > 359) return -1;
    if (!FontUsable(context, fontName.text)) return Refuse(context, 8);
    if (kind == kKindText && text.empty()) return -1;
  }
  if (kind == kKindImage && (Field(record, kWmSize) < 30 || Field(record, kWmSize) > 999)) return -1;
  if ((kind == kKindImage || kind == kKindOverlay) &&
      (image.empty() || !ApiIsValidStampFile(context, kind, image.text)))
    return Refuse(context, 10);
  if (kind == kKindPattern && std::strlen(image.text) > kPatternCodeChars) return -1;
  if (lettered) {
    const DWORD position = Field(record, kWmPosition);
    if (position != 0 && position != kRepeatPosition && Field(record, kWmAngle) != 0) return -1;
  }
  if (patternText) {
    if (Field(record, kWmLinePitch) > 999) return -1;
    const DWORD listedFields[][2] = {{kIdWmTextPattern, kWmLinePitch + 4},
                                     {kIdWmTilePattern, kWmLinePitch + 8},
                                     {kIdWmTileColor, kWmLinePitch + 12},
                                     {kIdWmTileMask, kWmTileMask}};
    for (const auto& [setting, offset] : listedFields) {
      if (!Listed(setting, Field(record, offset))) return -1;
    }
    if (Field(record, kWmTileDensity) > 100) return -1;
  }
  if (kind == kKindPattern && !Listed(kIdWmSecretPattern, Field(record, kWmPattern))) return -1;
  const bool twoPlane = (kind == kKindText && textTwoPlane) || (kind == kKindImage && imageTwoPlane);
  const bool orderValid = version >= 3 && textOrImage && ApiIsCapabilityValid(78);
  if (version >= 3 && textOrImage) {
    if (twoPlane && !ZeroOrOne(Field(record, kWmTwoPlane))) return -1;
    if (orderValid && !ZeroOrOne(Field(record, kWmSelectOrder))) return -1;
  }

  // The definition goes into the interface's stamp; the current settings are put back after it.
  DWORD saved = 0;
  {
    ApiUndoBracket undo(context);
    if (!undo.pushed()) return Refuse(context, 100);
    Set(context, kIdWmKind, kind);
    if (lettered) {
      Set(context, kIdWmUnit, 0);
      Set(context, kIdWmFontStyle, Field(record, kWmFontStyle));
      Set(context, kIdWmEffect, Field(record, kWmEffect));
      StoreColor(context, Field(record, kWmColor), kIdWmColor, kIdWmColorR);
      Set(context, kIdWmDensity, Field(record, kWmDensity));
      Set(context, kIdWmFontPoint, Field(record, kWmSize));
      Set(context, kIdWmAngle, Field(record, kWmAngle));
      StoreText(context, kIdWmText, text.text);
      StoreText(context, kIdWmFontName, fontName.text);
    }
    if (textOrImage || patternText) Set(context, kIdWmPosition, Field(record, kWmPosition));
    Set(context, kIdWmOpaque, Field(record, kWmOpaque));
    Set(context, kIdWmPage, Field(record, kWmPages));
    Set(context, kIdWmStartPage, 1);
    Set(context, kIdWmEndPage, 1);
    if (kind == kKindImage) Set(context, kIdWmFontScale, Field(record, kWmSize));
    if (kind == kKindImage || kind == kKindOverlay || kind == kKindPattern) StoreText(context, kIdWmImage, image.text);
    if (patternText) {
      Set(context, kIdWmLinePitch, Field(record, kWmLinePitch));
      Set(context, kIdWmTextPattern, Field(record, kWmLinePitch + 4));
      Set(context, kIdWmTilePattern, Field(record, kWmLinePitch + 8));
      StoreColor(context, Field(record, kWmLinePitch + 12), kIdWmTileColor, kIdWmTileColorR);
      Set(context, kIdWmTileDensity, Field(record, kWmTileDensity));
      Set(context, kIdWmTileMask, Field(record, kWmTileMask));
      Set(context, kIdWmTileRotate, (Field(record, kWmTileFlags) & 1) ? 2 : 0);
    }
    if (kind == kKindPattern) {
      StoreText(context, kIdWmText, text.text);
      Set(context, kIdWmSecretPattern, Field(record, kWmPattern));
    }
    if (twoPlane && version >= 3) Set(context, kIdWmTwoPlane, Field(record, kWmTwoPlane));
    if (orderValid) Set(context, kIdWmSelectOrder, Field(record, kWmSelectOrder));
    saved = StoSaveStamp(context, kInterfaceStamp);
  }
  // A stamp that was not written must not be reported as set: selecting stamp 256 afterwards
  // would print whatever it held before.
  return saved != 0 ? 1 : Refuse(context, 100);
}

// ---- Header and footer ----

constexpr size_t kHfFlags = offsetof(ApiHeaderFooterRecord, flags);
constexpr size_t kHfFontName = offsetof(ApiHeaderFooterRecord, fontName);
constexpr size_t kHfFontPoint = offsetof(ApiHeaderFooterRecord, fontPoint);
constexpr size_t kHfText = offsetof(ApiHeaderFooterRecord, text);
constexpr size_t kHfOrder = offsetof(ApiHeaderFooterRecord, order);
constexpr DWORD kHfTextForm = 2;

// The three parts in flag-bit order: {select setting, position setting, record offset of the
// position (the form follows it)}.
struct HfPart {
  DWORD select;
  DWORD position;
  size_t offset;
};
constexpr HfPart kHfParts[] = {
    {kIdHfDate, 108, offsetof(ApiHeaderFooterRecord, datePosition)},
    {kIdHfPage, 110, offsetof(ApiHeaderFooterRecord, pagePosition)},
    {kIdHfText, 112, offsetof(ApiHeaderFooterRecord, textPosition)},
};
constexpr size_t kHfTextPart = 2;

bool HfOrderApplies(DWORD version) { return version >= 2 && ApiIsCapabilityValid(79); }

LONG SetHeaderFooter(DriverContext* context, void* record) {
  if (!ApiPassesRecordVersionGate(47, record)) return -1;
  const DWORD version = ApiEffectiveRecordVersion(47, record);
  const DescriptionItemNode* margin = ApiFindDisplayedItemNode(kIdMarginFunction, context);
  if (margin != nullptr && MdlIsValueRestricted(margin, 0, context) == 1) return -1;
  const DWORD flags = Field(record, kHfFlags) & 7;
  // Callers read the flags they set back from their record.
  ApiRecordPutDword(record, kHfFlags, flags);

  RecordText<sizeof(ApiHeaderFooterRecord::text)> text(record, kHfText);
  for (size_t i = 0; i < std::size(kHfParts); ++i) {
    if ((flags & (1u << i)) == 0) continue;
    const HfPart& part = kHfParts[i];
    const DWORD form = Field(record, part.offset + 4);
    if (!ApiIsValueAllowed(context, part.position, Field(record, part.offset)) ||
        !ApiIsValueAllowed(context, part.position + 1, form))
      return -1;
    if (i == kHfTextPart && form == kHfTextForm && (!text.ok || text.empty())) return -1;
  }
  const RecordText<sizeof(ApiHeaderFooterRecord::fontName)> fontName(record, kHfFontName);
  if (flags != 0) {
    if (!fontName.ok || !FontUsable(context, fontName.text)) return Refuse(context, 8);
    if (!ApiIsValueAllowed(context, kIdHfFontPoint, Field(record, kHfFontPoint))) return -1;
    if (HfOrderApplies(version) && !ApiIsValueAllowed(context, kIdHfOrder, Field(record, kHfOrder))) return -1;
  }

  for (size_t i = 0; i < std::size(kHfParts); ++i) {
    const HfPart& part = kHfParts[i];
    if ((flags & (1u << i)) == 0) {
      Set(context, part.select, 0);
      continue;
    }
    Set(context, part.select, 1);
    Set(context, part.position, Field(record, part.offset));
    Set(context, part.position + 1, Field(record, part.offset + 4));
    if (i == kHfTextPart && Field(record, part.offset + 4) == kHfTextForm) StoreText(context, kIdHfString, text.text);
  }
  if (flags == 0) return 1;
  Set(context, kIdMarginFunction, 1);
  StoreText(context, kIdHfFontName, fontName.text);
  Set(context, kIdHfFontPoint, Field(record, kHfFontPoint));
  if (HfOrderApplies(version)) Set(context, kIdHfOrder, Field(record, kHfOrder));
  return 1;
}

LONG VerifyHeaderFooter(DriverContext* context, void* record) {
  const DWORD version = ApiEffectiveRecordVersion(47, record);
  const DWORD flags = Field(record, kHfFlags) & 7;
  for (size_t i = 0; i < std::size(kHfParts); ++i) {
    const HfPart& part = kHfParts[i];
    const bool present = (flags & (1u << i)) != 0;
    if ((Get(context, part.select) != 0) != present) return -1;
    if (!present) continue;
    if (!Equal(context, part.position, record, DWORD(part.offset)) ||
        !Equal(context, part.position + 1, record, DWORD(part.offset + 4)))
      return -1;
    if (i == kHfTextPart && Field(record, part.offset + 4) == kHfTextForm) {
      const RecordText<sizeof(ApiHeaderFooterRecord::text)> text(record, kHfText);
      if (!text.ok || !TextEquals(context, kIdHfString, text.text)) return -1;
    }
  }
  if (flags == 0) return 1;
  const RecordText<sizeof(ApiHeaderFooterRecord::fontName)> fontName(record, kHfFontName);
  if (!fontName.ok || !TextEquals(context, kIdHfFontName, fontName.text)) return -1;
  if (!Equal(context, kIdHfFontPoint, record, kHfFontPoint)) return -1;
  if (HfOrderApplies(version) && !Equal(context, kIdHfOrder, record, kHfOrder)) return -1;
  return 1;
}

// ---- Text stamp ----

constexpr size_t kCpMode = offsetof(ApiTextStampRecord, mode);
constexpr size_t kCpColor = offsetof(ApiTextStampRecord, color);
constexpr size_t kCpDensity = offsetof(ApiTextStampRecord, density);
constexpr size_t kCpMask = offsetof(ApiTextStampRecord, maskPattern);
constexpr size_t kCpSwitch = offsetof(ApiTextStampRecord, switchPattern);
constexpr size_t kCpText = offsetof(ApiTextStampRecord, text);
constexpr size_t kCpFontName = offsetof(ApiTextStampRecord, fontName);
constexpr size_t kCpFontPoint = offsetof(ApiTextStampRecord, fontPoint);
constexpr size_t kCpFontStyle = offsetof(ApiTextStampRecord, fontStyle);
constexpr size_t kCpAngle = offsetof(ApiTextStampRecord, angle);
constexpr size_t kCpPosition = offsetof(ApiTextStampRecord, position);
constexpr size_t kCpLinePitch = offsetof(ApiTextStampRecord, linePitch);
constexpr size_t kCpReverse = offsetof(ApiTextStampRecord, reverse);
constexpr size_t kCpOutline = offsetof(ApiTextStampRecord, outline);

enum : DWORD {
  kStampOff = 0,
  kStampGuard = 1,
  kStampMasked = 2,
  kStampGuardText = 3,
};
enum : DWORD {
  kOutlineNone = 0,
  kOutlineOn = 3,
  kOutlineWhite = 255,
};

// Within the range of the setting's Numeric item in the model description; false without one.
bool WithinModelRange(DriverContext* context, DWORD setting, DWORD value) {
  LONG minimum = 0;
  LONG maximum = 0;
  if (!MdlGetNumericRange(context, setting, &minimum, &maximum)) return false;
  return LONGLONG(value) >= minimum && LONGLONG(value) <= maximum;
}

LONG SetTextStamp(DriverContext* context, void* record) {
  const DWORD mode = Field(record, kCpMode);
  if (mode == kStampOff && CfgFindSettingItem(context, kIdCopyProtect) != nullptr) {
    Set(context, kIdCopyProtect, 0);
    return 1;
  }
  // The texts of the lettered modes must end inside their fields; that is settled before the
  // function is switched on.
  const bool lettered = mode == kStampMasked || mode == kStampGuardText;
  const RecordText<sizeof(ApiTextStampRecord::text)> text(record, kCpText);
  const RecordText<sizeof(ApiTextStampRecord::fontName)> fontName(record, kCpFontName);
  if (lettered && !text.ok) return -1;
  if (lettered && !fontName.ok) return Refuse(context, 8);
  Set(context, kIdCopyProtect, 1);
  if (mode == kStampGuard) {
    Set(context, kIdCpCopyGuard, 1);
    StoreText(context, kIdCpText, "");
    return 1;
  }
  if (!lettered) return -1;

  const DWORD mask = Field(record, kCpMask);
  if (mode == kStampMasked) {
    if (!ApiIsValueAllowed(context, kIdCpColor, Field(record, kCpColor)) ||
        !ApiIsValueAllowed(context, kIdCpDensity, Field(record, kCpDensity)) ||
        (mask != 0 && !ApiIsValueAllowed(context, kIdCpMaskPattern, mask)) || !ZeroOrOne(Field(record, kCpSwitch)))
      return -1;
  }
  if (!FontUsable(context, fontName.text)) return Refuse(context, 8);
  if (!WithinModelRange(context, kIdCpFontPoint, Field(record, kCpFontPoint))) return -1;
  if (!ApiIsValueAllowed(context, kIdCpFontStyle, Field(record, kCpFontStyle))) return -1;
  const DWORD position = Field(record, kCpPosition);
  // The model lists the fixed positions only; 64 asks for the text repeated over the page.
  const bool repeat = position == kRepeatPosition;
  if (!repeat && !ApiIsValueAllowed(context, kIdCpPosition, position)) return -1;
  if (repeat && (!WithinModelRange(context, kIdCpLinePitch, Field(record, kCpLinePitch)) ||
                 !ZeroOrOne(Field(record, kCpReverse))))
    return -1;
  const bool angled = repeat || position == 0;
  if (angled && !WithinModelRange(context, kIdCpAngle, Field(record, kCpAngle))) return -1;
  const DWORD outline = Field(record, kCpOutline);
  if (outline != kOutlineNone && outline != kOutlineOn && outline != kOutlineWhite) return -1;

  if (mode == kStampGuardText) {
    Set(context, kIdCpCopyGuard, 1);
  } else {
    Set(context, kIdCpCopyGuard, 0);
    Set(context, kIdCpColor, Field(record, kCpColor));
    Set(context, kIdCpDensity, Field(record, kCpDensity));
    Set(context, kIdCpMaskOn, mask != 0 ? 1 : 0);
    if (mask != 0) Set(context, kIdCpMaskPattern, mask);
    Set(context, kIdCpSwitchPattern, Field(record, kCpSwitch));
    if (outline == kOutlineWhite) {
      Set(context, kIdCpWhiteBackground, 1);
      Set(context, kIdCpOutline, 0);
    }
  }
  if (repeat) {
    Set(context, kIdCpRepeat, 1);
    Set(context, kIdCpReverse, Field(record, kCpReverse));
    Set(context, kIdCpLinePitch, Field(record, kCpLinePitch));
  } else {
    Set(context, kIdCpPosition, position);
    Set(context, kIdCpRepeat, 0);
  }
  Set(context, kIdCpAngle, angled ? Field(record, kCpAngle) : 0);
  if (outline == kOutlineOn || outline == kOutlineNone) {
    Set(context, kIdCpOutline, outline == kOutlineOn ? 1 : 0);
    Set(context, kIdCpWhiteBackground, 0);
  }
  StoreText(context, kIdCpText, text.text);
  StoreText(context, kIdCpFontName, fontName.text);
  Set(context, kIdCpFontPoint, Field(record, kCpFontPoint));
  Set(context, kIdCpFontStyle, Field(record, kCpFontStyle));
  return 1;
}

LONG VerifyTextStamp(DriverContext* context, void* record) {
  const DWORD mode = Field(record, kCpMode);
  if (mode == kStampOff) return 1;
  if (Get(context, kIdCopyProtect) == 0) return -1;
  if (mode == kStampGuard) return Get(context, kIdCpCopyGuard) != 0 && StoredTextEmpty(context, kIdCpText) ? 1 : -1;
  if (mode == kStampGuardText && Get(context, kIdCpCopyGuard) == 0) return -1;
  if (mode != kStampMasked && mode != kStampGuardText) return 1;
  if (StoredTextEmpty(context, kIdCpText)) return -1;
  const DWORD outline = Field(record, kCpOutline);
  if (mode == kStampMasked) {
    const DWORD mask = Field(record, kCpMask);
    if (!Equal(context, kIdCpColor, record, kCpColor) || !Equal(context, kIdCpDensity, record, kCpDensity) ||
        !Equal(context, kIdCpSwitchPattern, record, kCpSwitch))
      return -1;
    if (mask != 0 ? (Get(context, kIdCpMaskOn) == 0 || !Equal(context, kIdCpMaskPattern, record, kCpMask))
                  : Get(context, kIdCpMaskOn) != 0)
      return -1;
    if (outline == kOutlineWhite && Get(context, kIdCpWhiteBackground) == 0) return -1;
  }
  const DWORD position = Field(record, kCpPosition);
  const bool repeat = position == kRepeatPosition;
  if (repeat) {
    if (Get(context, kIdCpRepeat) == 0 || !Equal(context, kIdCpReverse, record, kCpReverse) ||
        !Equal(context, kIdCpLinePitch, record, kCpLinePitch))
      return -1;
  } else if (!Equal(context, kIdCpPosition, record, kCpPosition)) {
    return -1;
  }
  if ((repeat || position == 0) && !Equal(context, kIdCpAngle, record, kCpAngle)) return -1;
  if (outline == kOutlineOn && (Get(context, kIdCpOutline) == 0 || Get(context, kIdCpWhiteBackground) != 0)) return -1;
  if (outline == kOutlineNone && (Get(context, kIdCpOutline) != 0 || Get(context, kIdCpWhiteBackground) != 0))
    return -1;
  const RecordText<sizeof(ApiTextStampRecord::text)> text(record, kCpText);
  const RecordText<sizeof(ApiTextStampRecord::fontName)> fontName(record, kCpFontName);
  if (!text.ok || !fontName.ok || !TextEquals(context, kIdCpText, text.text) ||
      !TextEquals(context, kIdCpFontName, fontName.text))
    return -1;
  return Equal(context, kIdCpFontPoint, record, kCpFontPoint) && Equal(context, kIdCpFontStyle, record, kCpFontStyle)
             ? 1
             : -1;
}

}  // namespace

LONG ApiSetWatermark(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 16 ? SetWatermark(context, record) : -1;
}

LONG ApiSetHeaderFooter(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 47 ? SetHeaderFooter(context, record) : -1;
}

LONG ApiVerifyHeaderFooter(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 47 ? VerifyHeaderFooter(context, record) : -1;
}

LONG ApiSetTextStamp(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 55 ? SetTextStamp(context, record) : -1;
}

LONG ApiVerifyTextStamp(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  return id == 55 ? VerifyTextStamp(context, record) : -1;
}

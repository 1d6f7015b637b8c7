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
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "status_records.h"
#include "status_set.h"
#include "store/user_lists.h"

namespace {

using namespace status_set;

// The interface's own stamp: a slot outside the user's stamp list.
constexpr DWORD kInterfaceStamp = 256;
// A position of the watermark or the text stamp that repeats it over the page.
constexpr DWORD kRepeatPosition = 64;

// SetWatermark stores the record's kind unchanged in kSetWmKind, so these values must match that
// setting's list. The kind decides which fields count: 1 carries text, 2 and 3 an image name, and
// 128 a code in the image field plus optional text. A position belongs to 1, to 2 and to 128 with
// text.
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
  // False for a field that does not end inside itself. The caller decides whether that matters: a
  // field the chosen kind or mode does not use may hold anything.
  bool ok;
  // Width and offset come separately from the caller, so both must name the same record member.
  RecordText(const void* record, size_t offset)
      : ok(ApiReadRecordText(static_cast<const char*>(record) + offset, Width, text, Width)) {
    // A rejected field becomes an empty string, so code that goes on without needing this text can
    // still call empty() or strlen on it.
    if (!ok) text[0] = 0;
  }
  bool empty() const { return text[0] == 0; }
};

// The texts of the marks are ANSI settings: stored from and compared with the record's text as
// they are.
void StoreText(DriverContext* context, DWORD setting, const char* text) { Set(context, setting, ULONG_PTR(text)); }

// Whether the text setting holds `text`, compared within the setting's field.
bool TextEquals(DriverContext* context, DWORD setting, const char* text) {
  // The item is looked up directly because the comparison needs its type word twice: for the value
  // type, since a wide text cannot be compared byte by byte, and for the field width.
  ContextSettingItem* item = CfgFindSettingItem(context, setting);
  if (item == nullptr || CfgTypeWordValueType(item->typeWord) != kTypeAnsiText) return false;
  const auto* field = reinterpret_cast<const char*>(CfgReadSettingValue(context, item));
  if (field == nullptr) return false;
  const size_t width = CfgTypeWordSize(item->typeWord);
  // strnlen keeps the read inside the setting's field even when the text fills it without a NUL.
  // The lengths must match first, so a stored "AB" does not equal "ABC".
  return strnlen(field, width) == std::strlen(text) && std::strncmp(field, text, width) == 0;
}

// For text settings only, because the value is used as a pointer. A setting without a value counts
// as empty.
bool StoredTextEmpty(DriverContext* context, DWORD setting) {
  const auto* field = reinterpret_cast<const char*>(Get(context, setting));
  return field == nullptr || field[0] == 0;
}

// The list is searched with signed values: a field of 0xFFFFFFFF is looked up as -1.
bool Listed(DWORD setting, DWORD value) { return CfgIsValueInSettingList(setting, LONG(value)) != FALSE; }
bool ZeroOrOne(DWORD value) { return value <= 1; }

// An empty name is refused here, before the font lookup is asked.
bool FontUsable(DriverContext* context, const char* name) {
  return name[0] != 0 && ApiIsFontInstalled(context, name);
}

// Sets the last error and hands back the -1 that the setters return. A bare return -1 elsewhere in
// these setters leaves the last error as it was.
LONG Refuse(DriverContext* context, DWORD code) {
  ApiSetContextLastError(context, code);
  return -1;
}

// Stores a colour code and, when the code has a row of the colour table, its red, green and blue.
void StoreColor(DriverContext* context, DWORD code, DWORD codeSetting, DWORD redSetting) {
  // redSetting must be the id of the red setting, with green and blue on the next two ids. A code
  // without a table row changes only the code setting and keeps the old three colour parts.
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
  // No current handle or an empty list is a normal answer: both flags stay false and the result is
  // still true. Only a failed allocation gives false.
  if (entry == nullptr || count <= 0) return true;
  ApiWorkArray<LONG> list{SIZE_T(count)};
  if (list.get() == nullptr) return false;
  const LONG filled = ApiGetCapsCore(entry->key, 77, list.get());
  // The count and the filled number come from two separate calls, so the loop stops at the smaller
  // one. With a count of 2 and 3 reported as filled, two entries are read and the array is not
  // overrun.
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
// SetWatermark also reads the three DWORDs behind this one as +4 text pattern, +8 tile pattern and
// +12 tile colour. The members after linePitch must therefore keep their order and size.
constexpr size_t kWmLinePitch = offsetof(ApiWatermarkRecord, linePitch);
constexpr size_t kWmTileDensity = offsetof(ApiWatermarkRecord, tileDensity);
constexpr size_t kWmTileMask = offsetof(ApiWatermarkRecord, tileMask);
constexpr size_t kWmTileFlags = offsetof(ApiWatermarkRecord, tileFlags);
constexpr size_t kWmPattern = offsetof(ApiWatermarkRecord, pattern);
constexpr size_t kWmTwoPlane = offsetof(ApiWatermarkRecord, twoPlanePrint);
constexpr size_t kWmSelectOrder = offsetof(ApiWatermarkRecord, selectOrder);
// Longest code, in characters without the NUL, that the pattern kind may carry in the image field.
constexpr size_t kPatternCodeChars = 32;

// Runs in phases: version gate, copies of the three texts, checks of the fields the kind uses,
// then the writes inside an undo bracket that ends with the save into the stamp slot. A new field
// needs its check before the bracket and its Set before StoSaveStamp, or the saved stamp misses
// it.
LONG SetWatermark(DriverContext* context, void* record) {
  if (!ApiPassesRecordVersionGate(16, record)) return -1;
  // Fields past the layout of the caller's version are never read: the record has no size.
  const DWORD version = ApiEffectiveRecordVersion(16, record);
  const DWORD kind = Field(record, kWmKind);
  const bool textOrImage = kind == kKindText || kind == kKindImage;
  bool textTwoPlane = false;
  bool imageTwoPlane = false;
  // Asked only for text and image in records of version 3 or later, so both flags stay false
  // otherwise and twoPlane below can be true only for such records.
  if (version >= 3 && textOrImage && !ReadTwoPlaneKinds(&textTwoPlane, &imageTwoPlane)) return Refuse(context, 100);
  if (!Listed(kSetWmKind, kind)) return -1;
  // The pattern needs all three together: an active version of at least 3, a record layout of at
  // least 2 and the option bit.
  if (kind == kKindPattern && (ApiGetActiveVersion() < 3 || version < 2 || !ApiHasOptionBit0(context))) return -1;

  const RecordText<sizeof(ApiWatermarkRecord::text)> text(record, kWmText);
  const RecordText<sizeof(ApiWatermarkRecord::fontName)> fontName(record, kWmFontName);
  const RecordText<sizeof(ApiWatermarkRecord::image)> image(record, kWmImage);
  // The security pattern carries text when the text field does not start with a NUL.
  const bool patternText = kind == kKindPattern && static_cast<const char*>(record)[kWmText] != 0;
  // Lettered kinds share the font, colour, density, size and angle checks. A pattern whose text
  // starts with a NUL skips them all, so its font name may be empty.
  const bool lettered = kind == kKindText || patternText;
  // A field the kind uses must end inside itself; it is refused before anything is stored, with
  // the code a bad value of that field gets.
  if (lettered && !text.ok) return -1;
  if (lettered && !fontName.ok) return Refuse(context, 8);
  if ((kind == kKindImage || kind == kKindOverlay) && !image.ok) return Refuse(context, 10);
  // For the pattern this field holds a code and not a file name, so the refusal does not set last
  // error 10.
  if (kind == kKindPattern && !image.ok) return -1;

  // The current settings keep neither the text nor the image of the interface's watermark.
  StoreText(context, kSetWmChar, "");
  // Both texts are cleared before the undo bracket opens, so the end of the bracket brings back
  // the emptied texts and not the caller's.
  StoreText(context, kSetWmImage, "");

  if ((textOrImage || patternText) && !Listed(kSetWmPosi, Field(record, kWmPosition))) return -1;
  if ((textOrImage || kind == kKindOverlay || patternText) && !ZeroOrOne(Field(record, kWmOpaque))) return -1;
  if (!ZeroOrOne(Field(record, kWmPages))) return -1;
  if (lettered) {
    if (!Listed(kSetWmFontStyle, Field(record, kWmFontStyle)) || !Listed(kSetWmEffect, Field(record, kWmEffect)))
      return -1;
    // Copied before the two-plane branch may overwrite the field. StoreColor reads the record
    // again later, so it stores the 0 and not this value.
    const DWORD color = Field(record, kWmColor);
    // The text of a pattern is held to codes 0, 4 and 5 and does not consult the list of
    // kSetWmColor.
    if (kind == kKindText) {
      // Two-plane text prints in one fixed colour; callers read the colour back from their record.
      if (version >= 3 && textTwoPlane)
        ApiRecordPutDword(record, kWmColor, 0);
      else if (!Listed(kSetWmColor, color))
        return -1;
    } else if (color != 0 && color != 4 && color != 5) {
      return -1;
    }
    // The fields are unsigned, so a caller's -1 arrives as 4294967295 and fails the upper bound.
    // No separate test for negative values is needed.
    if (Field(record, kWmDensity) > 100) return -1;
    if (Field(record, kWmSize) < 6 || Field(record, kWmSize) > 999) return -1;
    if (Field(record, kWmAngle) > 359) return -1;
    if (!FontUsable(context, fontName.text)) return Refuse(context, 8);
    if (kind == kKindText && text.empty()) return -1;
  }
  // The size field has two meanings: font size from 6 for lettered kinds, scale from 30 for an
  // image. A size of 20 passes for text and is refused here.
  if (kind == kKindImage && (Field(record, kWmSize) < 30 || Field(record, kWmSize) > 999)) return -1;
  // The kind goes along with the name, so the file is judged as an image or as an overlay. An
  // empty name is refused without asking.
  if ((kind == kKindImage || kind == kKindOverlay) &&
      (image.empty() || !ApiIsValidStampFile(context, kind, image.text)))
    return Refuse(context, 10);
  // A code of 32 characters passes and one of 33 is refused. An empty code passes too.
  if (kind == kKindPattern && std::strlen(image.text) > kPatternCodeChars) return -1;
  if (lettered) {
    const DWORD position = Field(record, kWmPosition);
    // Only position 0 and the repeated position may be turned. Angle 45 passes with position 0 or
    // 64, while any other position needs angle 0.
    if (position != 0 && position != kRepeatPosition && Field(record, kWmAngle) != 0) return -1;
  }
  if (patternText) {
    if (Field(record, kWmLinePitch) > 999) return -1;
    // Each row pairs a setting with the record offset whose value must be in that setting's list.
    // The three offsets from kWmLinePitch must agree with the ones used when storing below.
    const DWORD listedFields[][2] = {{kSetWmTextPattern, kWmLinePitch + 4},
                                     {kSetWmTilePattern, kWmLinePitch + 8},
                                     {kSetWmTileColor, kWmLinePitch + 12},
                                     {kSetWmTileMask, kWmTileMask}};
    for (const auto& [setting, offset] : listedFields) {
      if (!Listed(setting, Field(record, offset))) return -1;
    }
    if (Field(record, kWmTileDensity) > 100) return -1;
  }
  if (kind == kKindPattern && !Listed(kSetWmSecretPattern, Field(record, kWmPattern))) return -1;
  const bool twoPlane = (kind == kKindText && textTwoPlane) || (kind == kKindImage && imageTwoPlane);
  // Kept in a flag because the check and the store both depend on it: the select order is written
  // only after its value was checked.
  const bool orderValid = version >= 3 && textOrImage && ApiIsCapabilityValid(78);
  if (version >= 3 && textOrImage) {
    if (twoPlane && !ZeroOrOne(Field(record, kWmTwoPlane))) return -1;
    if (orderValid && !ZeroOrOne(Field(record, kWmSelectOrder))) return -1;
  }

  // The definition goes into the interface's stamp; the current settings are put back after it.
  DWORD saved = 0;
  {
    ApiUndoBracket undo(context);
    // Tested before the first Set: without a pushed state nothing would put the current settings
    // back, and the watermark would stay in them.
    if (!undo.pushed()) return Refuse(context, 100);
    Set(context, kSetWmKind, kind);
    if (lettered) {
      Set(context, kSetWmUnit, 0);
      Set(context, kSetWmFontStyle, Field(record, kWmFontStyle));
      Set(context, kSetWmEffect, Field(record, kWmEffect));
      StoreColor(context, Field(record, kWmColor), kSetWmColor, kSetWmColorR);
      Set(context, kSetWmDensity, Field(record, kWmDensity));
      // The same size field goes to the font size here and to kSetWmFontScale for an image further
      // down.
      Set(context, kSetWmFontPoint, Field(record, kWmSize));
      Set(context, kSetWmAngle, Field(record, kWmAngle));
      StoreText(context, kSetWmChar, text.text);
      StoreText(context, kSetWmFontName, fontName.text);
    }
    if (textOrImage || patternText) Set(context, kSetWmPosi, Field(record, kWmPosition));
    Set(context, kSetWmOpaque, Field(record, kWmOpaque));
    Set(context, kSetWmPage, Field(record, kWmPages));
    Set(context, kSetWmStartPage, 1);
    Set(context, kSetWmEndPage, 1);
    if (kind == kKindImage) Set(context, kSetWmFontScale, Field(record, kWmSize));
    if (kind == kKindImage || kind == kKindOverlay || kind == kKindPattern) StoreText(context, kSetWmImage, image.text);
    if (patternText) {
      Set(context, kSetWmLinePitch, Field(record, kWmLinePitch));
      Set(context, kSetWmTextPattern, Field(record, kWmLinePitch + 4));
      Set(context, kSetWmTilePattern, Field(record, kWmLinePitch + 8));
      StoreColor(context, Field(record, kWmLinePitch + 12), kSetWmTileColor, kSetWmTileColorR);
      Set(context, kSetWmTileDensity, Field(record, kWmTileDensity));
      Set(context, kSetWmTileMask, Field(record, kWmTileMask));
      // Only bit 0 of the flags counts, and it is stored as 2 or 0: flags 5 give 2, flags 4 give
      // 0.
      Set(context, kSetWmTileRotate, (Field(record, kWmTileFlags) & 1) ? 2 : 0);
    }
    if (kind == kKindPattern) {
      // Also reached by a pattern without text, which stores the empty string so that no earlier
      // text gets into the stamp.
      StoreText(context, kSetWmChar, text.text);
      Set(context, kSetWmSecretPattern, Field(record, kWmPattern));
    }
    if (twoPlane && version >= 3) Set(context, kSetWMPrinterStamp2PlanePrint, Field(record, kWmTwoPlane));
    if (orderValid) Set(context, kSetWMFuncSelectOrder, Field(record, kWmSelectOrder));
    // Receives only the context and the slot, so it must run while the settings above are in
    // place, before the closing brace ends the bracket. The result is kept outside the block to be
    // judged afterwards.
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
// The form of the text part that uses the record's own string. With other forms the text field is
// neither required, stored nor compared.
constexpr DWORD kHfTextForm = 2;

// The three parts in flag-bit order: {select setting, position setting, record offset of the
// position (the form follows it)}.
struct HfPart {
  DWORD select;
  // The form setting is the id after this one: 108 is a position and 109 its form.
  DWORD position;
  size_t offset;
};
constexpr HfPart kHfParts[] = {
    {kSetHFFuncSelectDate, 108, offsetof(ApiHeaderFooterRecord, datePosition)},
    {kSetHFFuncSelectPage, 110, offsetof(ApiHeaderFooterRecord, pagePosition)},
    {kSetHFFuncSelectString, 112, offsetof(ApiHeaderFooterRecord, textPosition)},
};
// Index of the text row in kHfParts and at the same time its flag bit, so flag value 4. It must
// follow the row if the table is reordered.
constexpr size_t kHfTextPart = 2;

// Asked by the setter and the verifier alike, so an order field the setter skipped is not compared
// later. Version 1 records do not have the field read.
bool HfOrderApplies(DWORD version) { return version >= 2 && ApiIsCapabilityValid(79); }

// The first loop only checks and the second only stores, with the font checks between them, so a
// refused record leaves the settings unchanged. Keep new checks above the second loop.
LONG SetHeaderFooter(DriverContext* context, void* record) {
  if (!ApiPassesRecordVersionGate(47, record)) return -1;
  const DWORD version = ApiEffectiveRecordVersion(47, record);
  const DescriptionItemNode* margin = ApiFindDisplayedItemNode(kSetFuncSelectMargin, context);
  // A model that does not display the margin item passes. Only an item whose value 0 is restricted
  // refuses the call.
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
    // An unended or empty text is bad input only when the text part is selected and its form is 2.
    if (i == kHfTextPart && form == kHfTextForm && (!text.ok || text.empty())) return -1;
  }
  const RecordText<sizeof(ApiHeaderFooterRecord::fontName)> fontName(record, kHfFontName);
  if (flags != 0) {
    if (!fontName.ok || !FontUsable(context, fontName.text)) return Refuse(context, 8);
    if (!ApiIsValueAllowed(context, kSetHFFontPoint, Field(record, kHfFontPoint))) return -1;
    if (HfOrderApplies(version) && !ApiIsValueAllowed(context, kSetHFFuncSelectOrder, Field(record, kHfOrder))) return -1;
  }

  for (size_t i = 0; i < std::size(kHfParts); ++i) {
    const HfPart& part = kHfParts[i];
    if ((flags & (1u << i)) == 0) {
      // An unselected part is only switched off. Its position and form keep their old values, and
      // the verifier does not look at them.
      Set(context, part.select, 0);
      continue;
    }
    Set(context, part.select, 1);
    Set(context, part.position, Field(record, part.offset));
    Set(context, part.position + 1, Field(record, part.offset + 4));
    if (i == kHfTextPart && Field(record, part.offset + 4) == kHfTextForm) StoreText(context, kSetHFString, text.text);
  }
  // With no part selected the font was not checked above, so it must not be stored. The margin
  // function also stays as it is.
  if (flags == 0) return 1;
  Set(context, kSetFuncSelectMargin, 1);
  StoreText(context, kSetHFFontName, fontName.text);
  Set(context, kSetHFFontPoint, Field(record, kHfFontPoint));
  if (HfOrderApplies(version)) Set(context, kSetHFFuncSelectOrder, Field(record, kHfOrder));
  return 1;
}

// Mirrors the setter field by field: whatever SetHeaderFooter skips for a flag, form or version
// must be skipped here too, or a correct set is reported as failed.
LONG VerifyHeaderFooter(DriverContext* context, void* record) {
  const DWORD version = ApiEffectiveRecordVersion(47, record);
  const DWORD flags = Field(record, kHfFlags) & 7;
  for (size_t i = 0; i < std::size(kHfParts); ++i) {
    const HfPart& part = kHfParts[i];
    const bool present = (flags & (1u << i)) != 0;
    // Works both ways: a selected part must be on and an unselected one must be off.
    if ((Get(context, part.select) != 0) != present) return -1;
    if (!present) continue;
    if (!Equal(context, part.position, record, DWORD(part.offset)) ||
        !Equal(context, part.position + 1, record, DWORD(part.offset + 4)))
      return -1;
    if (i == kHfTextPart && Field(record, part.offset + 4) == kHfTextForm) {
      const RecordText<sizeof(ApiHeaderFooterRecord::text)> text(record, kHfText);
      if (!text.ok || !TextEquals(context, kSetHFString, text.text)) return -1;
    }
  }
  if (flags == 0) return 1;
  const RecordText<sizeof(ApiHeaderFooterRecord::fontName)> fontName(record, kHfFontName);
  if (!fontName.ok || !TextEquals(context, kSetHFFontName, fontName.text)) return -1;
  if (!Equal(context, kSetHFFontPoint, record, kHfFontPoint)) return -1;
  if (HfOrderApplies(version) && !Equal(context, kSetHFFuncSelectOrder, record, kHfOrder)) return -1;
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

// Modes 2 and 3 are the lettered ones, which need text and font. Modes 1 and 3 switch the copy
// guard on, and mode 2 switches it off.
enum : DWORD {
  kStampOff = 0,
  kStampGuard = 1,
  kStampMasked = 2,
  kStampGuardText = 3,
};
// One record field drives two settings: 0 turns outline and white background off, 3 turns on the
// outline alone, and 255, in the masked mode, the white background alone.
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
  // Compared in 64 bits so that a large unsigned value does not turn negative: 0xFFFFFFFF counts
  // as 4294967295 and not as -1.
  return LONGLONG(value) >= minimum && LONGLONG(value) <= maximum;
}

// Modes 0 and 1 return early. Modes 2 and 3 share the checks of font, position, angle and outline,
// and mode 2 adds colour, density, mask and switch pattern. VerifyTextStamp follows the same
// split, so a field moved between modes here must move there as well.
LONG SetTextStamp(DriverContext* context, void* record) {
  const DWORD mode = Field(record, kCpMode);
  if (mode == kStampOff && CfgFindSettingItem(context, kSetFuncSelectCopyProtect) != nullptr) {
    Set(context, kSetFuncSelectCopyProtect, 0);
    return 1;
  }
  // The texts of the lettered modes must end inside their fields; that is settled before the
  // function is switched on.
  const bool lettered = mode == kStampMasked || mode == kStampGuardText;
  const RecordText<sizeof(ApiTextStampRecord::text)> text(record, kCpText);
  const RecordText<sizeof(ApiTextStampRecord::fontName)> fontName(record, kCpFontName);
  if (lettered && !text.ok) return -1;
  if (lettered && !fontName.ok) return Refuse(context, 8);
  Set(context, kSetFuncSelectCopyProtect, 1);
  if (mode == kStampGuard) {
    Set(context, kSetCopyProtectFuncSelectCopyGuard, 1);
    // The empty text tells the plain copy guard from the one with text: the verifier accepts mode
    // 1 only while this setting is empty.
    StoreText(context, kSetCopyProtectChar, "");
    return 1;
  }
  // Modes above 3 end here, and so does mode 0 when the model has no setting to switch off.
  if (!lettered) return -1;

  const DWORD mask = Field(record, kCpMask);
  if (mode == kStampMasked) {
    // A mask of 0 means no mask and skips the model's list. Any other value must be allowed, since
    // it is stored as the tile mask.
    if (!ApiIsValueAllowed(context, kSetCopyProtectColor, Field(record, kCpColor)) ||
        !ApiIsValueAllowed(context, kSetCopyProtectDensity, Field(record, kCpDensity)) ||
        (mask != 0 && !ApiIsValueAllowed(context, kSetCopyProtectTileMask, mask)) || !ZeroOrOne(Field(record, kCpSwitch)))
      return -1;
  }
  if (!FontUsable(context, fontName.text)) return Refuse(context, 8);
  if (!WithinModelRange(context, kSetCopyProtectFontPoint, Field(record, kCpFontPoint))) return -1;
  if (!ApiIsValueAllowed(context, kSetCopyProtectFontStyle, Field(record, kCpFontStyle))) return -1;
  const DWORD position = Field(record, kCpPosition);
  // The model lists the fixed positions only; 64 asks for the text repeated over the page.
  const bool repeat = position == kRepeatPosition;
  if (!repeat && !ApiIsValueAllowed(context, kSetCopyProtectPosi, position)) return -1;
  if (repeat && (!WithinModelRange(context, kSetCopyProtectLinePitch, Field(record, kCpLinePitch)) ||
                 !ZeroOrOne(Field(record, kCpReverse))))
    return -1;
  // The angle counts only for the repeated text and for position 0. For other positions the field
  // is not checked, and 0 is stored further down.
  const bool angled = repeat || position == 0;
  if (angled && !WithinModelRange(context, kSetCopyProtectAngle, Field(record, kCpAngle))) return -1;
  const DWORD outline = Field(record, kCpOutline);
  if (outline != kOutlineNone && outline != kOutlineOn && outline != kOutlineWhite) return -1;

  if (mode == kStampGuardText) {
    Set(context, kSetCopyProtectFuncSelectCopyGuard, 1);
  } else {
    Set(context, kSetCopyProtectFuncSelectCopyGuard, 0);
    Set(context, kSetCopyProtectColor, Field(record, kCpColor));
    Set(context, kSetCopyProtectDensity, Field(record, kCpDensity));
    // The mask field is split into an on/off setting and the pattern itself. With mask 0 the old
    // pattern stays stored but is switched off.
    Set(context, kSetCopyProtectFuncSelectMaskPattern, mask != 0 ? 1 : 0);
    if (mask != 0) Set(context, kSetCopyProtectTileMask, mask);
    Set(context, kSetCopyProtectFuncSelectSwitchPattern, Field(record, kCpSwitch));
    // The white background belongs to the masked mode alone, and the outline goes off with it. The
    // verifier expects it only in that mode too.
    if (outline == kOutlineWhite) {
      Set(context, kSetCopyProtectFuncSelectWhiteBackground, 1);
      Set(context, kSetCopyProtectFuncSelectOutline, 0);
    }
  }
  if (repeat) {
    Set(context, kSetCopyProtectFuncSelectRepeat, 1);
    Set(context, kSetCopyProtectFuncSelectReverse, Field(record, kCpReverse));
    // Line pitch and reverse are stored only for the repeated text. Position 64 itself is not
    // written to the position setting; the repeat setting stands for it.
    Set(context, kSetCopyProtectLinePitch, Field(record, kCpLinePitch));
  } else {
    Set(context, kSetCopyProtectPosi, position);
    Set(context, kSetCopyProtectFuncSelectRepeat, 0);
  }
  Set(context, kSetCopyProtectAngle, angled ? Field(record, kCpAngle) : 0);
  // Values 0 and 3 are handled for both lettered modes, and the white background is cleared so
  // that the two settings are not on together.
  if (outline == kOutlineOn || outline == kOutlineNone) {
    Set(context, kSetCopyProtectFuncSelectOutline, outline == kOutlineOn ? 1 : 0);
    Set(context, kSetCopyProtectFuncSelectWhiteBackground, 0);
  }
  StoreText(context, kSetCopyProtectChar, text.text);
  StoreText(context, kSetCopyProtectFontName, fontName.text);
  Set(context, kSetCopyProtectFontPoint, Field(record, kCpFontPoint));
  Set(context, kSetCopyProtectFontStyle, Field(record, kCpFontStyle));
  return 1;
}

LONG VerifyTextStamp(DriverContext* context, void* record) {
  const DWORD mode = Field(record, kCpMode);
  if (mode == kStampOff) return 1;
  if (Get(context, kSetFuncSelectCopyProtect) == 0) return -1;
  if (mode == kStampGuard) return Get(context, kSetCopyProtectFuncSelectCopyGuard) != 0 && StoredTextEmpty(context, kSetCopyProtectChar) ? 1 : -1;
  if (mode == kStampGuardText && Get(context, kSetCopyProtectFuncSelectCopyGuard) == 0) return -1;
  if (mode != kStampMasked && mode != kStampGuardText) return 1;
  // A lettered mode whose stored text is empty does not count as set, even if the record's text is
  // empty as well.
  if (StoredTextEmpty(context, kSetCopyProtectChar)) return -1;
  const DWORD outline = Field(record, kCpOutline);
  if (mode == kStampMasked) {
    const DWORD mask = Field(record, kCpMask);
    if (!Equal(context, kSetCopyProtectColor, record, kCpColor) || !Equal(context, kSetCopyProtectDensity, record, kCpDensity) ||
        !Equal(context, kSetCopyProtectFuncSelectSwitchPattern, record, kCpSwitch))
      return -1;
    // With a mask the function must be on and hold that pattern. Without one it only has to be
    // off, and the leftover pattern is ignored.
    if (mask != 0 ? (Get(context, kSetCopyProtectFuncSelectMaskPattern) == 0 || !Equal(context, kSetCopyProtectTileMask, record, kCpMask))
                  : Get(context, kSetCopyProtectFuncSelectMaskPattern) != 0)
      return -1;
    if (outline == kOutlineWhite && Get(context, kSetCopyProtectFuncSelectWhiteBackground) == 0) return -1;
  }
  const DWORD position = Field(record, kCpPosition);
  const bool repeat = position == kRepeatPosition;
  if (repeat) {
    if (Get(context, kSetCopyProtectFuncSelectRepeat) == 0 || !Equal(context, kSetCopyProtectFuncSelectReverse, record, kCpReverse) ||
        !Equal(context, kSetCopyProtectLinePitch, record, kCpLinePitch))
      return -1;
  } else if (!Equal(context, kSetCopyProtectPosi, record, kCpPosition)) {
    return -1;
  }
  // Limited to the cases in which the setter stores the record's angle. A record with another
  // position and angle 45 has 0 stored, and comparing it would fail a correct set.
  if ((repeat || position == 0) && !Equal(context, kSetCopyProtectAngle, record, kCpAngle)) return -1;
  if (outline == kOutlineOn && (Get(context, kSetCopyProtectFuncSelectOutline) == 0 || Get(context, kSetCopyProtectFuncSelectWhiteBackground) != 0)) return -1;
  if (outline == kOutlineNone && (Get(context, kSetCopyProtectFuncSelectOutline) != 0 || Get(context, kSetCopyProtectFuncSelectWhiteBackground) != 0))
    return -1;
  const RecordText<sizeof(ApiTextStampRecord::text)> text(record, kCpText);
  const RecordText<sizeof(ApiTextStampRecord::fontName)> fontName(record, kCpFontName);
  // The texts come last and are read from the record again. A field that does not end inside
  // itself cannot equal a stored text and fails.
  if (!text.ok || !fontName.ok || !TextEquals(context, kSetCopyProtectChar, text.text) ||
      !TextEquals(context, kSetCopyProtectFontName, fontName.text))
    return -1;
  return Equal(context, kSetCopyProtectFontPoint, record, kCpFontPoint) && Equal(context, kSetCopyProtectFontStyle, record, kCpFontStyle)
             ? 1
             : -1;
}

}  // namespace

// The unnamed bitmap and mode parameters of this and the next four functions are there for the
// shared handler signature and are not used.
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

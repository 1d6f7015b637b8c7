// List operations the capability handlers share: allowed values and their names, value codes and
// their names, and the adapters from the model's 16-bit code and wide-name listers to the answer
// forms (32-bit values, fixed-width ANSI slots in the system code page). Each answers the number
// of entries (also without a buffer) or -1; buffers are the caller's and are written only when
// given.
#pragma once

#include <windows.h>

#include "db/db.h"

// A model lister of 16-bit codes and one of wide names in slots of `slotChars` characters.
typedef LONG (*ApiCodeLister)(DriverContext* context, WORD* buffer, DWORD settingId);
typedef LONG (*ApiWideNameLister)(DriverContext* context, WCHAR* buffer, DWORD slotChars, DWORD settingId);

// The value ids of a setting that the rules allow now. The output tray (53) leads with the default
// tray 0 and answers only that entry when fewer than two other trays are allowed.
LONG ApiListAllowedValues(DriverContext* context, DWORD id, LONG* buffer, DWORD settingId);
// One name per allowed value, in `slotBytes`-byte slots: the name at the position of the equal
// model code, string 204 for a value without one. -1 when nothing is allowed, the two listers
// disagree on their counts, or a text cannot be converted.
LONG ApiListAllowedValueNames(DriverContext* context, DWORD id, char* buffer, DWORD settingId, DWORD slotBytes,
                              ApiCodeLister codes, ApiWideNameLister names);
// The codes of a PickOne setting's values that are not disabled.
LONG ApiListValueCodes(DriverContext* context, DWORD id, LONG* buffer, DWORD settingId);
// One name per code of ApiListValueCodes, found through the setting's value map: mode 1 loads the
// map entry's string, mode 0 the string ApiValueStringMap gives for the entry (no entry there:
// the slot stays as it was). Slots are `slotBytes` wide. Another mode answers -1.
LONG ApiListValueCodeNames(DriverContext* context, DWORD id, char* buffer, DWORD settingId, DWORD slotBytes,
                           DWORD mode);
LONG ApiWidenCodeList(DriverContext* context, DWORD id, LONG* buffer, DWORD settingId, ApiCodeLister lister);
LONG ApiNarrowNameList(DriverContext* context, DWORD id, char* buffer, DWORD slotBytes, DWORD settingId,
                       ApiWideNameLister lister);

// The UI string of a value-map entry id, 0 when the entry has none.
WORD ApiFindValueString(DWORD entryId);

// `text` converted to ANSI into a slot of `slotBytes` bytes; false (slot emptied) when it does not
// fit or cannot be converted.
bool ApiWideToAnsiSlot(const WCHAR* text, char* slot, DWORD slotBytes);
// `text` converted to ANSI and cut to fit the slot (at most slotBytes - 1 bytes, never inside a
// double-byte character), always terminated.
void ApiWideToAnsiCut(const WCHAR* text, char* slot, DWORD slotBytes);
// String `stringId` of the language library converted into the slot; false when it does not fit.
bool ApiLoadStringToSlot(DriverContext* context, DWORD stringId, char* slot, DWORD slotBytes);

// A zero-filled work array of the settings library's allocator, freed when it leaves scope.
template <typename T>
class ApiWorkArray {
 public:
  explicit ApiWorkArray(SIZE_T count);
  ~ApiWorkArray();
  ApiWorkArray(const ApiWorkArray&) = delete;
  ApiWorkArray& operator=(const ApiWorkArray&) = delete;
  T* get() const { return data_; }
  T& operator[](SIZE_T i) const { return data_[i]; }

 private:
  T* data_;
};

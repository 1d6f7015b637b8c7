// Spooler forms. The form list comes from the spooler and is checked as outside input: every
// record and name must lie inside the block the spooler said it needs.
#include "sheets/forms.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/settings_store.h"
#include "model/model_parse.h"
#include "model/model_query.h"

namespace {

// Matches a DEVMODE's paper request to a spooler form and decides whether the model can carry that
// form. ShtEnumSpoolerForms returns the checked list as one block; ShtMatchDevmodeForm searches
// it, copies the chosen form into the record and the DEVMODE, then frees the block.
// ShtIsFormPrintable needs only such a record and compares its size with the model's page values.
// Forms are measured in thousandths of a millimetre, DEVMODE and model pages in tenths, hence the
// factor 100.
constexpr LONG kFormTolerance = 1000;  // 1 mm in thousandths
constexpr LONG kPaperTolerance = 1;

// Whether a terminated name starts at `name` inside [begin, end).
bool NameInside(const WCHAR* name, const BYTE* begin, const BYTE* end) {
  const auto* at = reinterpret_cast<const BYTE*>(name);
  // Range and alignment come first, so the search below starts on a whole character inside the
  // block.
  if (at < begin || at >= end || (at - begin) % alignof(WCHAR) != 0) return false;
  const size_t chars = size_t(end - at) / sizeof(WCHAR);
  return std::find(name, name + chars, WCHAR(0)) != name + chars;
}

// Copies `text` into `target` of `chars` characters, cut to fit and always terminated.
void CopyCut(WCHAR* target, size_t chars, const WCHAR* text) {
  size_t n = 0;
  if (text != nullptr)
    while (n + 1 < chars && text[n] != 0) ++n;
  if (n != 0) std::memcpy(target, text, n * sizeof(WCHAR));
  // At least one zero is written, since n stops at chars - 1: a target of 32 takes 31 characters.
  // A null text clears the target.
  std::fill(target + n, target + chars, WCHAR(0));
}

bool SameName(const WCHAR* form, const WCHAR (&asked)[CCHFORMNAME]) {
  // The asked name may fill its array without a terminator, so the array size ends the count too.
  size_t n = 0;
  while (n < CCHFORMNAME && asked[n] != 0) ++n;
  return form != nullptr && std::memcmp(form, asked, n * sizeof(WCHAR)) == 0 && form[n] == 0;
}

LONG Distance(LONG a, LONG b) { return a > b ? a - b : b - a; }

}  // namespace

FORM_INFO_1W* ShtEnumSpoolerForms(HANDLE printer, DWORD* count) {
  if (count != nullptr) *count = 0;
  DWORD needed = 0, returned = 0;
  // This call is expected to fail and only tells the size; success without a buffer means there
  // are no forms.
  if (EnumFormsW(printer, 1, nullptr, 0, &needed, &returned) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
      needed == 0)
    return nullptr;
  auto* block = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
  if (block == nullptr) return nullptr;
  DWORD second = 0;
  returned = 0;
  // The list can change between the two calls, so the second size is checked against the block as
  // well.
  bool sound = EnumFormsW(printer, 1, block, needed, &second, &returned) && second <= needed &&
               SIZE_T(returned) * sizeof(FORM_INFO_1W) <= needed;
  auto* forms = reinterpret_cast<FORM_INFO_1W*>(block);
  for (DWORD i = 0; sound && i < returned; ++i)
    sound = forms[i].pName != nullptr && NameInside(forms[i].pName, block, block + needed);
  if (!sound) {
    GlobalFree(block);
    return nullptr;
  }
  if (count != nullptr) *count = returned;
  return forms;
}

DWORD ShtMatchDevmodeForm(HANDLE printer, DEVMODEW* devmode, ShtFormRecord* record) {
  ShtFormRecord scratch;
  ShtFormRecord* out = record != nullptr ? record : &scratch;
  // Done before any return, so the caller finds an empty but usable record even when the answer is
  // kFormUnknown.
  std::memset(out, 0, sizeof(*out));
  out->info.pName = out->name;
  if (devmode == nullptr) return kFormUnknown;
  DWORD count = 0;
  FORM_INFO_1W* forms = ShtEnumSpoolerForms(printer, &count);
  if (forms == nullptr || count == 0) {
    if (forms != nullptr) GlobalFree(forms);
    return kFormUnknown;
  }
  const DWORD fields = devmode->dmFields;
  const FORM_INFO_1W* match = nullptr;
  DWORD result = kFormUnknown;
  // A positive size in both directions outranks the paper code, and the code outranks the name;
  // only one of the three is tried.
  if ((fields & DM_PAPERLENGTH) && (fields & DM_PAPERWIDTH) && devmode->dmPaperLength > 0 &&
      devmode->dmPaperWidth > 0) {
    const LONG width = LONG(devmode->dmPaperWidth) * 100;
    const LONG length = LONG(devmode->dmPaperLength) * 100;
    // The first form within 1 mm in both directions wins, not the nearest. A width of 2100 becomes
    // 210000 and accepts 209000 to 211000.
    for (DWORD i = 0; i < count && match == nullptr; ++i)
      if (Distance(width, forms[i].Size.cx) <= kFormTolerance && Distance(length, forms[i].Size.cy) <= kFormTolerance)
        match = &forms[i];
    if (match == nullptr) {
      out->info.Flags = FORM_USER;
      out->info.Size = {width, length};
      out->info.ImageableArea = {0, 0, width, length};
      result = kFormCustom;
    }
  } else if (fields & DM_PAPERSIZE) {
    // Only the position counts: a paper code outside the list names no form, whatever the name says.
    const LONG position = devmode->dmPaperSize;
    // Positions count from 1, so 3 means forms[2]. Testing for 1 first keeps zero and negative
    // codes out of the unsigned comparison.
    if (position >= 1 && DWORD(position) <= count) match = &forms[position - 1];
  } else if (fields & DM_FORMNAME) {
    for (DWORD i = 0; i < count && match == nullptr; ++i)
      if (SameName(forms[i].pName, devmode->dmFormName)) match = &forms[i];
  }
  if (match != nullptr) {
    out->info = *match;
    // The copied pName still points into the block freed below, so it is turned to the record's
    // own name.
    out->info.pName = out->name;
    CopyCut(out->name, kUiFormNameChars, match->pName);
    devmode->dmPaperWidth = SHORT(match->Size.cx / 100);
    devmode->dmPaperLength = SHORT(match->Size.cy / 100);
    devmode->dmPaperSize = SHORT(match - forms + 1);
    CopyCut(devmode->dmFormName, CCHFORMNAME, match->pName);
    devmode->dmFields |= DM_FORMNAME;
    result = kFormMatched;
  }
  GlobalFree(forms);
  return result;
}

DWORD ShtIsFormPrintable(const ShtFormRecord* record, DriverContext* context) {
  if (record == nullptr) return 0;
  // Forms that are not built in pass without a look at the model's papers.
  if ((record->info.Flags & FORM_BUILTIN) == 0) return 1;
  const DescriptionItemNode* at = MdlLookupItemNode(kSetPaperSize, context);
  if (at == nullptr) return 0;
  const DescriptionItemNode node = MdlReadRecord<DescriptionItemNode>(at);
  const LONG count = MdlGetItemValueCount(kSetPaperSize, context);
  if (count <= 0 || node.values == 0 || node.type != kMdlTypePickPage) return 0;
  const LONG cx = record->info.Size.cx;
  const LONG cy = record->info.Size.cy;
  bool candidate = false;
  LONG best = std::numeric_limits<LONG>::max();
  LONG walked = 0;
  for (const void* entry = MdlAddress(node.values); entry != nullptr && walked < count;
       entry = MdlNextValue(entry), ++walked) {
    const PageValueEntry page = MdlReadRecord<PageValueEntry>(entry);
    // Computed in 64 bits so that large sizes cannot overflow. For a form 210000 wide, a page of
    // 2970 gives dx = 87000.
    const LONGLONG dx = LONGLONG(page.width) * 100 - cx;
    const LONGLONG dy = LONGLONG(page.length) * 100 - cy;
    if (dx >= -kPaperTolerance && dx <= kPaperTolerance && dy >= -kPaperTolerance && dy <= kPaperTolerance) return 1;
    if (dx >= 0 && dy >= 0 && dx + dy < best) {
      best = LONG(std::min<LONGLONG>(dx + dy, best));
      candidate = true;
    }
  }
  return candidate ? 1 : 0;
}

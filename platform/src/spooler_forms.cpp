// The standard forms of the system. Sizes are in 1/1000 mm: forms defined in inches are converted at
// 25,400 per inch, metric forms at 1,000 per millimetre. The first rows follow the DMPAPER_* codes
// (row n is code n + 1), so a driver can match a form to its paper code. Forms added to the machine
// (FORM_USER) are kept in its registry, one binary value per form in the order they were added, and
// listed after the standard ones.
#include <cstring>
#include <string>
#include <vector>

#include "spooler_internal.h"

using namespace wp::spool;

namespace {

// Serves paper forms from two sources: a constant table of standard forms and the forms added to
// the machine's registry. Listing and lookup take the table first and then the registry values,
// and pack both kinds into the same FORM_INFO_1W layout. Adding and deleting touch the registry
// only and refuse the names of the table, so a stored form cannot hide a standard one. Names are
// compared without regard to case. The stored bytes have a fixed layout, which the writing in
// AddFormW and the reading in AddedForms must share.
struct FormRow {
  const char16_t* name;
  LONG cx, cy;  // 1/1000 mm
};

// The cast cuts off the fraction, so adding 0.5 first rounds to the nearest unit: In(8.5) computes
// 215900.5 and gives 215900. This works for sizes that are not negative.
constexpr LONG In(double inches) { return static_cast<LONG>(inches * 25400 + 0.5); }
// Rounded in the same way: Mm(297) gives 297000.
constexpr LONG Mm(double mm) { return static_cast<LONG>(mm * 1000 + 0.5); }

// EnumFormsW returns the rows in this order, so the position of a row is part of what callers rely
// on. Letter Small, for instance, is row 1 and has paper code 2. New standard forms belong at the
// end.
constexpr FormRow kForms[] = {
    {u"Letter", In(8.5), In(11)},                          // DMPAPER_LETTER
    {u"Letter Small", In(8.5), In(11)},                    // DMPAPER_LETTERSMALL
    {u"Tabloid", In(11), In(17)},                          // DMPAPER_TABLOID
    {u"Ledger", In(17), In(11)},                           // DMPAPER_LEDGER
    {u"Legal", In(8.5), In(14)},                           // DMPAPER_LEGAL
    {u"Statement", In(5.5), In(8.5)},                      // DMPAPER_STATEMENT
    {u"Executive", In(7.25), In(10.5)},                    // DMPAPER_EXECUTIVE
    {u"A3", Mm(297), Mm(420)},                             // DMPAPER_A3
    {u"A4", Mm(210), Mm(297)},                             // DMPAPER_A4
    {u"A4 Small", Mm(210), Mm(297)},                       // DMPAPER_A4SMALL
    {u"A5", Mm(148), Mm(210)},                             // DMPAPER_A5
    {u"B4 (JIS)", Mm(257), Mm(364)},                       // DMPAPER_B4
    {u"B5 (JIS)", Mm(182), Mm(257)},                       // DMPAPER_B5
    {u"Folio", In(8.5), In(13)},                           // DMPAPER_FOLIO
    {u"Quarto", Mm(215), Mm(275)},                         // DMPAPER_QUARTO
    {u"10x14", In(10), In(14)},                            // DMPAPER_10X14
    {u"11x17", In(11), In(17)},                            // DMPAPER_11X17
    {u"Note", In(8.5), In(11)},                            // DMPAPER_NOTE
    {u"Envelope #9", In(3.875), In(8.875)},                // DMPAPER_ENV_9
    {u"Envelope #10", In(4.125), In(9.5)},                 // DMPAPER_ENV_10
    {u"Envelope #11", In(4.5), In(10.375)},                // DMPAPER_ENV_11
    {u"Envelope #12", In(4.75), In(11)},                   // DMPAPER_ENV_12
    {u"Envelope #14", In(5), In(11.5)},                    // DMPAPER_ENV_14
    {u"C size sheet", In(17), In(22)},                     // DMPAPER_CSHEET
    {u"D size sheet", In(22), In(34)},                     // DMPAPER_DSHEET
    {u"E size sheet", In(34), In(44)},                     // DMPAPER_ESHEET
    {u"Envelope DL", Mm(110), Mm(220)},                    // DMPAPER_ENV_DL
    {u"Envelope C5", Mm(162), Mm(229)},                    // DMPAPER_ENV_C5
    {u"Envelope C3", Mm(324), Mm(458)},                    // DMPAPER_ENV_C3
    {u"Envelope C4", Mm(229), Mm(324)},                    // DMPAPER_ENV_C4
    {u"Envelope C6", Mm(114), Mm(162)},                    // DMPAPER_ENV_C6
    {u"Envelope C65", Mm(114), Mm(229)},                   // DMPAPER_ENV_C65
    {u"Envelope B4", Mm(250), Mm(353)},                    // DMPAPER_ENV_B4
    {u"Envelope B5", Mm(176), Mm(250)},                    // DMPAPER_ENV_B5
    {u"Envelope B6", Mm(176), Mm(125)},                    // DMPAPER_ENV_B6
    {u"Envelope", Mm(110), Mm(230)},                       // DMPAPER_ENV_ITALY
    {u"Envelope Monarch", In(3.875), In(7.5)},             // DMPAPER_ENV_MONARCH
    {u"6 3/4 Envelope", In(3.625), In(6.5)},               // DMPAPER_ENV_PERSONAL
    {u"US Std Fanfold", In(14.875), In(11)},               // DMPAPER_FANFOLD_US
    {u"German Std Fanfold", In(8.5), In(12)},              // DMPAPER_FANFOLD_STD_GERMAN
    {u"German Legal Fanfold", In(8.5), In(13)},            // DMPAPER_FANFOLD_LGL_GERMAN
    {u"B4 (ISO)", Mm(250), Mm(353)},                       // DMPAPER_ISO_B4
    {u"Japanese Postcard", Mm(100), Mm(148)},              // DMPAPER_JAPANESE_POSTCARD
    {u"9x11", In(9), In(11)},                              // DMPAPER_9X11
    {u"10x11", In(10), In(11)},                            // DMPAPER_10X11
    {u"15x11", In(15), In(11)},                            // DMPAPER_15X11
    {u"Envelope Invite", Mm(220), Mm(220)},                // DMPAPER_ENV_INVITE
};
// The last row's code has to equal the number of rows, so a row added or lost stops the build. Two
// swapped rows would not be noticed here.
static_assert(sizeof(kForms) / sizeof(kForms[0]) == DMPAPER_ENV_INVITE);

// A standard form has no margins: its imageable area is the entire sheet, from 0,0 to cx,cy.
void FillForm(Packer& pk, BYTE* rec, const FormRow& f) {
  auto* r = reinterpret_cast<FORM_INFO_1W*>(rec);
  r->Flags = FORM_BUILTIN;
  r->pName = pk.Str(f.name);
  r->Size = {f.cx, f.cy};
  r->ImageableArea = {0, 0, f.cx, f.cy};
}

// The key lies outside the keys of single printers, so every printer of the machine shares the
// added forms.
constexpr std::u16string_view kFormsKey = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms";

// An added form as stored: its size and imageable area, six LONGs.
struct AddedForm {
  // The name is the registry value's name and is not part of the stored bytes.
  std::u16string name;
  SIZEL size{};
  RECTL area{};
};
// Two LONGs for the size and four for the area make 24 bytes. AddFormW writes this many, and
// AddedForms skips values of any other length, so a change here makes forms already stored
// disappear from the list.
constexpr size_t kAddedFormBytes = sizeof(SIZEL) + sizeof(RECTL);

// Reads the added forms into a list of copies. The result of the read is not passed on: a missing
// key or a failed read gives an empty list, and callers go on with the standard forms alone.
std::vector<AddedForm> AddedForms() {
  std::vector<AddedForm> forms;
  wp::reg::Read(wp::reg::Hive::Machine, [&](const wp::reg::Key& root) -> LONG {
    const wp::reg::Key* k = root.Find(kFormsKey);
    if (!k) return ERROR_SUCCESS;
    for (const auto& v : k->values) {
      // A value of another shape is no form of ours.
      if (v.type != REG_BINARY || v.data.size() != kAddedFormBytes || v.name.empty()) continue;
      AddedForm f;
      f.name = v.name;
      // The data is a plain byte string without promised alignment, so the parts are copied out:
      // the size from bytes 0 to 7, the area from bytes 8 to 23.
      std::memcpy(&f.size, v.data.data(), sizeof f.size);
      std::memcpy(&f.area, v.data.data() + sizeof f.size, sizeof f.area);
      forms.push_back(std::move(f));
    }
    return ERROR_SUCCESS;
  });
  return forms;
}

void FillAddedForm(Packer& pk, BYTE* rec, const AddedForm& f) {
  auto* r = reinterpret_cast<FORM_INFO_1W*>(rec);
  // This flag is how a caller tells an added form from a standard one, which carries FORM_BUILTIN.
  r->Flags = FORM_USER;
  r->pName = pk.Str(f.name);
  r->Size = f.size;
  r->ImageableArea = f.area;
}

// Guards the table's names in both directions: AddFormW refuses to add such a name and DeleteFormW
// refuses to remove it.
bool IsBuiltinName(std::u16string_view name) {
  for (const auto& f : kForms)
    if (wp::EqualNoCase(f.name, name)) return true;
  return false;
}

// Forms are the machine's: changing them needs administer access on the handle.
bool MayAdminister(HANDLE hPrinter) {
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return false;
  // Two things are needed together: a handle with administer access, to either a printer or the
  // server, and a caller who is an administrator. The error is set here because callers just
  // return FALSE.
  if (!(ph->access & (PRINTER_ACCESS_ADMINISTER | SERVER_ACCESS_ADMINISTER)) || !CallerIsAdministrator()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace

WINPLAT_API BOOL WINAPI EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                                   LPDWORD pcReturned) {
  // Listing needs only a valid handle, with no particular access.
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (!pcReturned) return Fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  constexpr size_t builtin = sizeof(kForms) / sizeof(kForms[0]);
  // The registry is read once and the copy is used for both the count and the filling, so the
  // space reserved always matches the records written.
  const std::vector<AddedForm> added = AddedForms();
  const size_t n = builtin + added.size();
  DWORD rc = PackRecords(pForm, cbBuf, pcbNeeded, n * sizeof(FORM_INFO_1W), [&](Packer& pk, BYTE* recs) {
    for (size_t i = 0; i < builtin; ++i) FillForm(pk, recs + i * sizeof(FORM_INFO_1W), kForms[i]);
    // Added forms follow the table directly: with 47 standard rows, the first added form becomes
    // record 47, counted from 0.
    for (size_t i = 0; i < added.size(); ++i) FillAddedForm(pk, recs + (builtin + i) * sizeof(FORM_INFO_1W), added[i]);
  });
  // On failure, including a buffer that is too small, the count remains 0.
  if (rc != ERROR_SUCCESS) return Fail(rc);
  *pcReturned = static_cast<DWORD>(n);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                                 LPDWORD pcbNeeded) {
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!pFormName) return Fail(ERROR_INVALID_FORM_NAME);
  for (const auto& f : kForms) {
    if (!wp::EqualNoCase(f.name, wp::WView(pFormName))) continue;
    DWORD rc = PackRecords(pForm, cbBuf, pcbNeeded, sizeof(FORM_INFO_1W),
                           [&](Packer& pk, BYTE* rec) { FillForm(pk, rec, f); });
    return rc == ERROR_SUCCESS ? TRUE : Fail(rc);
  }
  // The list returned by AddedForms lives until the loop ends, so the reference used while packing
  // stays valid. This search is reached only when no standard form matched.
  for (const AddedForm& f : AddedForms()) {
    if (!wp::EqualNoCase(f.name, wp::WView(pFormName))) continue;
    DWORD rc = PackRecords(pForm, cbBuf, pcbNeeded, sizeof(FORM_INFO_1W),
                           [&](Packer& pk, BYTE* rec) { FillAddedForm(pk, rec, f); });
    return rc == ERROR_SUCCESS ? TRUE : Fail(rc);
  }
  return Fail(ERROR_INVALID_FORM_NAME);
}

WINPLAT_API BOOL WINAPI AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm) {
  // Rights come first, so a caller without them gets the access error whatever the other arguments
  // are.
  if (!MayAdminister(hPrinter)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!pForm) return Fail(ERROR_INVALID_PARAMETER);
  FORM_INFO_1W in;
  // The structure is copied because a byte pointer promises no alignment. The copy is shallow:
  // pName still points into the caller's memory, and the text itself is copied below.
  std::memcpy(&in, pForm, sizeof in);
  if (!in.pName || in.pName[0] == 0) return Fail(ERROR_INVALID_FORM_NAME);
  const std::u16string name(wp::WView(in.pName));
  // Counted in UTF-16 units without the terminator: 255 passes and 256 is refused.
  if (name.size() > 255) return Fail(ERROR_INVALID_FORM_NAME);
  const RECTL& a = in.ImageableArea;
  // The sheet must have a positive size, and the imageable area must be non-empty and lie within
  // it. On a sheet 100000 wide, a right edge of 100000 passes and 100001 is refused.
  if (in.Size.cx <= 0 || in.Size.cy <= 0 || a.left < 0 || a.top < 0 || a.right <= a.left || a.bottom <= a.top ||
      a.right > in.Size.cx || a.bottom > in.Size.cy)
    return Fail(ERROR_INVALID_FORM_SIZE);
  if (IsBuiltinName(name)) return Fail(ERROR_FILE_EXISTS);
  std::string data(kAddedFormBytes, '\0');
  // The size goes first and the area after it, the order in which AddedForms takes them apart.
  std::memcpy(data.data(), &in.Size, sizeof in.Size);
  std::memcpy(data.data() + sizeof in.Size, &in.ImageableArea, sizeof in.ImageableArea);
  const LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    // The key comes into being with the first form added, which is why the readers treat its
    // absence as an empty list.
    wp::reg::Key* k = root.Create(kFormsKey, nullptr);
    if (!k) return ERROR_OUTOFMEMORY;
    // The search and SetValue share one write callback, so both see the same key. Adding never
    // replaces a form. Every value's name is compared, even of values that AddedForms would skip,
    // so such a value also blocks its name.
    for (const auto& v : k->values)
      if (wp::EqualNoCase(v.name, name)) return ERROR_FILE_EXISTS;
    k->SetValue(name, REG_BINARY, data);
    return ERROR_SUCCESS;
  });
  return rc == ERROR_SUCCESS ? TRUE : Fail(static_cast<DWORD>(rc));
}

WINPLAT_API BOOL WINAPI DeleteFormW(HANDLE hPrinter, LPWSTR pFormName) {
  if (!MayAdminister(hPrinter)) return FALSE;
  if (!pFormName) return Fail(ERROR_INVALID_FORM_NAME);
  const std::u16string_view name = wp::WView(pFormName);
  // Standard forms exist only in the table and cannot be deleted, so their names get a different
  // error from unknown ones.
  if (IsBuiltinName(name)) return Fail(ERROR_INVALID_PARAMETER);
  const LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Find(kFormsKey);
    // A missing key and a missing value both mean that there is no such form, so they share one
    // error.
    return k && k->DeleteValue(name) ? ERROR_SUCCESS : ERROR_INVALID_FORM_NAME;
  });
  return rc == ERROR_SUCCESS ? TRUE : Fail(static_cast<DWORD>(rc));
}

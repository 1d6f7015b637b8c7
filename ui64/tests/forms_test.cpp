// The form lookup over the stand-in spooler's forms, and the paper test against the model's papers.
#include <cstring>
#include <string>

#include "sheets/forms.h"
#include "ui_test_support.h"

namespace {

// Supplies the two inputs of the form lookup: a DEVMODE built field by field, and an extra form
// added to the spooler of the fixture's machine. Sizes use two units: a DEVMODEW counts tenths of
// a millimetre, a spooler form thousandths, so A4's width is 2100 in one and 210000 in the other.
class UiFormsTest : public UiMachineTest {
 protected:
  static DEVMODEW Devmode(DWORD fields, SHORT paperSize, SHORT length, SHORT width, const char16_t* formName) {
    DEVMODEW dm{};
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmFields = fields;
    dm.dmPaperSize = paperSize;
    dm.dmPaperLength = length;
    dm.dmPaperWidth = width;
    // Copies the characters without their terminator; the zeroed structure supplies it, so a name
    // must stay below CCHFORMNAME characters.
    if (formName != nullptr) std::memcpy(dm.dmFormName, formName, std::u16string(formName).size() * 2);
    return dm;
  }
  // cx and cy are thousandths of a millimetre. Adding a form needs administer access, so this
  // opens its own handle instead of using printer_. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void AddForm(const std::u16string& name, LONG cx, LONG cy) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h, &admin));
    FORM_INFO_1W form{FORM_USER, const_cast<LPWSTR>(name.c_str()), {cx, cy}, {0, 0, cx, cy}};
    ASSERT_TRUE(AddFormW(h, 1, reinterpret_cast<LPBYTE>(&form))) << GetLastError();
    ClosePrinter(h);
  }
};

TEST_F(UiFormsTest, TheSpoolerListComesWholeWithItsCount) {
  DWORD count = 0;
  FORM_INFO_1W* forms = ShtEnumSpoolerForms(printer_, &count);
  ASSERT_NE(forms, nullptr);
  // The list holds one form per paper code in code order, so a code's form sits at index code - 1,
  // as the A4 lookup below relies on.
  EXPECT_EQ(count, DWORD(DMPAPER_ENV_INVITE));
  EXPECT_EQ(std::u16string(forms[DMPAPER_A4 - 1].pName), u"A4");
  GlobalFree(forms);
  // Without a printer the count must be reset to 0, not left at the value of the earlier call.
  EXPECT_EQ(ShtEnumSpoolerForms(nullptr, &count), nullptr);
  EXPECT_EQ(count, 0u);
}

TEST_F(UiFormsTest, ADevmodeFindsItsForm) {
  const std::u16string longName = u"Continuous label stock, 123 by 234 mm";  // 37 characters
  const std::u16string fortyName = longName + u" XL";                      // 40 characters
  AddForm(fortyName, 123456, 234567);
  // The built-in codes end at 47, so the added form gets 48, and 49 is the first code past the
  // list.
  const DWORD added = DMPAPER_ENV_INVITE + 1;  // the added form's position + 1
  struct Case {
    const char* what;
    DEVMODEW dm;
    DWORD result;
    // In tenths of a millimetre, taken from the form found and not from the request: asking for
    // 2975 by 2105 gives back A4's 2970 by 2100. The added form's 123456 by 234567 is cut to width
    // 1234 and length 2345.
    SHORT paperSize, length, width;  // written back on a match
    std::u16string formName;         // on a match
  } cases[] = {
      {"A4 by size", Devmode(DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2970, 2100, nullptr), kFormMatched, DMPAPER_A4,
       2970, 2100, u"A4"},
      {"half a millimetre off", Devmode(DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2975, 2105, nullptr), kFormMatched,
       DMPAPER_A4, 2970, 2100, u"A4"},
      {"by paper code", Devmode(DM_PAPERSIZE, DMPAPER_B5, 0, 0, nullptr), kFormMatched, DMPAPER_B5, 2570, 1820,
       u"B5 (JIS)"},
      {"the size wins over the code", Devmode(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, DMPAPER_B5, 2970, 2100,
                                              nullptr),
       kFormMatched, DMPAPER_A4, 2970, 2100, u"A4"},
      {"a negative size is no size", Devmode(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, DMPAPER_A5, -2970, 2100,
                                             nullptr),
       kFormMatched, DMPAPER_A5, 2100, 1480, u"A5"},
      {"paper code 0 with a form name", Devmode(DM_PAPERSIZE | DM_FORMNAME, 0, 0, 0, u"A4"), kFormUnknown, 0, 0, 0,
       u""},
      {"paper code past the list", Devmode(DM_PAPERSIZE | DM_FORMNAME, SHORT(added + 1), 0, 0, u"A4"), kFormUnknown,
       0, 0, 0, u""},
      {"form name alone", Devmode(DM_FORMNAME, 0, 0, 0, u"Legal"), kFormMatched, DMPAPER_LEGAL, 3556, 2159,
       u"Legal"},
      {"form name of another case", Devmode(DM_FORMNAME, 0, 0, 0, u"legal"), kFormUnknown, 0, 0, 0, u""},
      {"nothing asked", Devmode(0, DMPAPER_A4, 2970, 2100, u"A4"), kFormUnknown, 0, 0, 0, u""},
      {"an added form with a long name", Devmode(DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2346, 1235, nullptr),
       kFormMatched, SHORT(added), 2345, 1234, fortyName.substr(0, 31)},
      {"the added form by code", Devmode(DM_PAPERSIZE, SHORT(added), 0, 0, nullptr), kFormMatched, SHORT(added), 2345,
       1234, fortyName.substr(0, 31)},
  };
  // Not const, because a match writes the form's code, size and name into the case's own DEVMODE.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DEVMODEW before = c.dm;
    ShtFormRecord record;
    // The filler shows that the call itself sets pName, even when no form is found.
    std::memset(&record, 0xAB, sizeof(record));
    EXPECT_EQ(ShtMatchDevmodeForm(printer_, &c.dm, &record), c.result);
    // The name pointer leads into the same record, so a plain copy of a record would still point
    // at the original's buffer.
    EXPECT_EQ(record.info.pName, record.name);
    if (c.result != kFormMatched) {
      EXPECT_EQ(std::memcmp(&c.dm, &before, sizeof(DEVMODEW)), 0) << "the DEVMODE changed";
      continue;
    }
    EXPECT_EQ(c.dm.dmPaperSize, c.paperSize);
    EXPECT_EQ(c.dm.dmPaperLength, c.length);
    EXPECT_EQ(c.dm.dmPaperWidth, c.width);
    EXPECT_TRUE(c.dm.dmFields & DM_FORMNAME);
    // A 40-character name is cut to 31 so that the last of the 32 places keeps the terminator.
    EXPECT_EQ(c.dm.dmFormName[CCHFORMNAME - 1], 0);
    EXPECT_EQ(std::u16string(c.dm.dmFormName), c.formName);
    // Only the first 31 characters can agree, since the record keeps the whole name and the
    // DEVMODE the cut one.
    EXPECT_EQ(std::u16string(record.name).substr(0, 31), c.formName.substr(0, 31));
  }
  // The whole long name stays in the record.
  ShtFormRecord record;
  DEVMODEW dm = Devmode(DM_PAPERSIZE, SHORT(added), 0, 0, nullptr);
  ASSERT_EQ(ShtMatchDevmodeForm(printer_, &dm, &record), DWORD(kFormMatched));
  EXPECT_EQ(std::u16string(record.name), fortyName);
  EXPECT_EQ(record.info.Flags, DWORD(FORM_USER));
}

TEST_F(UiFormsTest, ASizeNoFormHasIsACustomForm) {
  // The A4 code is set as well, but a given size that matches no form must not fall back to it.
  DEVMODEW dm = Devmode(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE, DMPAPER_A4, 1234, 567, nullptr);
  const DEVMODEW before = dm;
  ShtFormRecord record;
  ASSERT_EQ(ShtMatchDevmodeForm(printer_, &dm, &record), DWORD(kFormCustom));
  EXPECT_EQ(std::memcmp(&dm, &before, sizeof(DEVMODEW)), 0);
  EXPECT_EQ(record.info.Flags, DWORD(FORM_USER));
  // Tenths become thousandths, and width goes to cx, length to cy: 567 * 100 = 56700 and 1234 *
  // 100 = 123400.
  EXPECT_EQ(record.info.Size.cx, 56700);
  EXPECT_EQ(record.info.Size.cy, 123400);
  EXPECT_EQ(record.info.ImageableArea.right, 56700);
  EXPECT_EQ(record.info.ImageableArea.bottom, 123400);
  // A custom form has no name, yet pName must still point at the record's empty buffer.
  EXPECT_EQ(record.name[0], 0);
  EXPECT_EQ(record.info.pName, record.name);
}

TEST_F(UiFormsTest, APrintableFormHasAPaperAtLeastAsLarge) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  struct Case {
    const char* what;
    DWORD flags;
    LONG cx, cy;
    // Only built-in forms are measured against the model's papers; user and printer forms pass
    // even at 900 mm square.
    DWORD printable;
  } cases[] = {
      {"a user form of any size", FORM_USER, 900000, 900000, 1},
      {"a printer's form", FORM_PRINTER, 900000, 900000, 1},
      {"a built-in form larger than every paper", FORM_BUILTIN, 863600, 1117600, 0},
      {"larger than every paper in one direction", FORM_BUILTIN, 290000, 430000, 0},
      {"A4 exactly", FORM_BUILTIN, 210000, 297000, 1},
      {"within 1 of Letter", FORM_BUILTIN, 215901, 279399, 1},
      {"a smaller form, carried by a larger paper", FORM_BUILTIN, 100000, 100000, 1},
  };
  for (const Case& c : cases) {
    ShtFormRecord record{};
    record.info = {c.flags, record.name, {c.cx, c.cy}, {0, 0, c.cx, c.cy}};
    EXPECT_EQ(ShtIsFormPrintable(&record, context), c.printable) << c.what;
  }
  // Without a model description there is no paper node: no built-in form is printable.
  ShtFormRecord a4{};
  a4.info = {FORM_BUILTIN, a4.name, {210000, 297000}, {0, 0, 210000, 297000}};
  // The same A4 form passed above with a context, so only the absent model description makes it
  // fail here.
  EXPECT_EQ(ShtIsFormPrintable(&a4, nullptr), 0u);
  CfgDestroyContext(context, kReleaseDestroy);
}

}  // namespace

// The stand-in spooler: printers, drivers, printer data, forms and jobs, each with its size protocol,
// its errors and its access rights.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "temp_machine.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/spooler_host.h"
#include <windows.h>
#include <winspool.h>
#include <winddi.h>

namespace {

using winplat_testing::TempMachine;

// Kept as an array, so sizeof counts bytes with the terminator: 15 characters of two bytes, or 30.
// The DEVMODE test copies the name that way.
constexpr char16_t kPrinter[] = u"Office Printer";
constexpr char16_t kDriver[] = u"Test Model Driver";
const std::string kDriverDir = "C/Windows/System32/spool/drivers/x64/3/";

// Building a string from a null pointer is undefined, so null gets a visible text. A comparison
// with a real name then fails with a readable message instead of crashing.
std::u16string S(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

// A BOOL call of the two-call protocol, given its buffer and size.
using SizedCall = std::function<BOOL(LPBYTE buf, DWORD cb, LPDWORD needed)>;

// Runs a call with no buffer, with a buffer one byte short and with the size it asked for; checks
// the protocol on the way and returns the filled buffer.
std::vector<BYTE> TwoCalls(const SizedCall& call, size_t fixed) {
  // The parameter fixed is the least size that can be right, normally that of the records without
  // their strings. Failures are recorded with EXPECT, so the caller still gets a buffer back after
  // one.
  DWORD need = 0;
  SetLastError(0);
  EXPECT_FALSE(call(nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_GE(need, fixed);
  // With a size of zero, need - 1 below would wrap round to the largest DWORD. Callers that go on
  // to read a record have to allow for the empty result.
  if (need == 0) return {};
  std::vector<BYTE> shortBuf(need - 1);  // exact size: a write past it is caught by the sanitizer
  // A separate variable, so the size reported for the short buffer can be compared with the first
  // answer. A call that reported the missing byte alone would fail here.
  DWORD again = 0;
  EXPECT_FALSE(call(shortBuf.data(), need - 1, &again));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(again, need);
  std::vector<BYTE> buf(need);
  EXPECT_TRUE(call(buf.data(), need, &again)) << "error " << GetLastError();
  return buf;
}

// What a record points to lies in the caller's buffer, after the fixed records.
void ExpectPacked(const std::vector<BYTE>& buf, size_t fixed, const void* p) {
  // Null passes, since a record may leave a string out. A test that needs the pointer has to check
  // for null itself.
  if (!p) return;
  auto at = static_cast<const BYTE*>(p);
  // Just the start of the item is checked. It must lie past the records, where it can't overlap
  // them, and before the end of the buffer.
  EXPECT_GE(at, buf.data() + fixed);
  EXPECT_LT(at, buf.data() + buf.size());
}

class Spooler : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver names these files, and AddPrinterDriverW refuses a driver whose files are not in
    // the folder, so they are written first.
    for (const char* f : {"TV52D400.DLL", "TV52D430.DLL", "TV52D440.DLL", "model.txt"})
      machine_.WriteFile(kDriverDir + f, std::string("placeholder for ") + f);
    // The list of dependent files ends with two nulls. The count of 13 keeps the 12 characters and
    // the null after them, which a plain literal would lose, and the added null closes the list at
    // 14.
    std::u16string deps = std::u16string(u"TV52D440.DLL\0", 13) + u'\0';
    DRIVER_INFO_3W di{};
    di.cVersion = 3;
    di.pName = const_cast<LPWSTR>(kDriver);
    di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    di.pDriverPath = const_cast<LPWSTR>(u"TV52D400.DLL");
    di.pDataFile = const_cast<LPWSTR>(u"C:\\somewhere\\model.txt");  // only the file name counts
    di.pConfigFile = const_cast<LPWSTR>(u"TV52D430.DLL");
    di.pDependentFiles = deps.data();
    // The record holds bare pointers, so deps has to live until this call returns.
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di))) << GetLastError();
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<LPWSTR>(kPrinter);
    pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
    pi.pDriverName = const_cast<LPWSTR>(kDriver);
    pi.pLocation = const_cast<LPWSTR>(u"Room 12");
    // The local attribute is left out on purpose of the request; the level 2 check expects the
    // spooler to have added it.
    pi.Attributes = PRINTER_ATTRIBUTE_ENABLE_BIDI;
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
    ASSERT_NE(h, nullptr) << GetLastError();
    ClosePrinter(h);
  }

  // Asks for exactly the given access, which the handle then keeps. A failure is recorded but does
  // not stop the test, and the result is then null. The caller closes the handle.
  HANDLE Open(ACCESS_MASK access, const char16_t* name = kPrinter) {
    PRINTER_DEFAULTSW d{nullptr, nullptr, access};
    HANDLE h = nullptr;
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name), &h, &d)) << GetLastError();
    return h;
  }

  // The printer data calls return their error code directly instead of a BOOL, so callers compare
  // the result with ERROR_SUCCESS and don't ask GetLastError.
  static DWORD SetDword(HANDLE h, const char16_t* name, DWORD value) {
    return SetPrinterDataW(h, const_cast<LPWSTR>(name), REG_DWORD, reinterpret_cast<LPBYTE>(&value), 4);
  }

  // The strings and the DEVMODE of the record point into the returned vector, so it must outlive
  // each use of them.
  std::vector<BYTE> Info2(HANDLE h) {
    return TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetPrinterW(h, 2, b, cb, n); },
                    sizeof(PRINTER_INFO_2W));
  }

  TempMachine machine_;
};

TEST_F(Spooler, OpenPrinterGrantsRightsByRole) {
  // One attempt to open the printer: who asks, whether any defaults are passed, which access is
  // wanted and what comes of it.
  struct Case {
    const char* admin;
    bool defaults;  // false: no PRINTER_DEFAULTS at all
    ACCESS_MASK access;
    DWORD error;  // 0: opens
  };
  // An administrator gets what is asked for. A user may open the printer without defaults or for
  // use, but is refused as soon as the request includes administering, also when it comes as the
  // generic right.
  const Case cases[] = {
      {"1", false, 0, 0},
      {"1", true, PRINTER_ACCESS_USE, 0},
      {"1", true, PRINTER_ACCESS_ADMINISTER, 0},
      {"1", true, PRINTER_ALL_ACCESS, 0},
      {"0", false, 0, 0},
      {"0", true, PRINTER_ACCESS_USE, 0},
      {"0", true, PRINTER_ACCESS_ADMINISTER, ERROR_ACCESS_DENIED},
      {"0", true, PRINTER_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {"0", true, GENERIC_ALL, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "admin " << c.admin << " access 0x" << std::hex << c.access);
    // The printer itself was added in SetUp before this switch, so a row for a plain user still
    // finds it.
    WinplatSetMachineSetting("administrator", c.admin);
    PRINTER_DEFAULTSW d{nullptr, nullptr, c.access};
    HANDLE h = nullptr;
    SetLastError(0);
    // Spelled in another case than the stored name, so each row also shows that names are compared
    // without case.
    BOOL ok = OpenPrinterW(const_cast<LPWSTR>(u"office PRINTER"), &h, c.defaults ? &d : nullptr);
    EXPECT_EQ(ok, c.error == 0);
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error);
      // A refused open must not leave something in h that looks like a handle.
      EXPECT_EQ(h, nullptr);
    } else {
      EXPECT_TRUE(ClosePrinter(h));
    }
  }
  HANDLE h = nullptr;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"No Such Printer"), &h, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  // The last row left the machine without administrator rights, so this opens the printer as a
  // plain user.
  h = Open(PRINTER_ACCESS_USE);
  EXPECT_TRUE(ClosePrinter(h));
  // A closed handle must be recognised as such. Closing it twice fails with an error, and so does
  // reading through it below, instead of reaching the printer.
  EXPECT_FALSE(ClosePrinter(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  DWORD need = 0;
  EXPECT_FALSE(GetPrinterW(h, 2, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Spooler, GetPrinterLevels) {
  HANDLE h = Open(PRINTER_ACCESS_USE);
  struct Case {
    DWORD level;
    size_t fixed;
  };
  // Each level has its own record, so the smallest acceptable size changes with it.
  for (const Case& c : {Case{1, sizeof(PRINTER_INFO_1W)}, Case{2, sizeof(PRINTER_INFO_2W)},
                        Case{4, sizeof(PRINTER_INFO_4W)}, Case{7, sizeof(PRINTER_INFO_7W)}}) {
    SCOPED_TRACE(c.level);
    auto buf = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetPrinterW(h, c.level, b, cb, n); }, c.fixed);
    // Without a buffer the casts below would read through a null pointer. The failure is already
    // recorded at this point.
    if (buf.empty()) continue;
    switch (c.level) {
      case 1: {
        auto* p = reinterpret_cast<PRINTER_INFO_1W*>(buf.data());
        EXPECT_EQ(S(p->pName), kPrinter);
        // The description is put together from the name, the driver and the location with commas
        // between them, here Office Printer, Test Model Driver and Room 12.
        EXPECT_EQ(S(p->pDescription), u"Office Printer,Test Model Driver,Room 12");
        ExpectPacked(buf, c.fixed, p->pDescription);
        break;
      }
      case 2: {
        auto* p = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
        EXPECT_EQ(p->pServerName, nullptr);
        EXPECT_EQ(S(p->pPrinterName), kPrinter);
        EXPECT_EQ(S(p->pPortName), u"LPT1:");
        EXPECT_EQ(S(p->pDriverName), kDriver);
        EXPECT_EQ(S(p->pLocation), u"Room 12");
        EXPECT_EQ(S(p->pPrintProcessor), u"winprint");
        EXPECT_EQ(S(p->pDatatype), u"RAW");
        EXPECT_EQ(p->pDevMode, nullptr);  // nothing stored yet
        // SetUp asked for bidirectional support alone, so the local bit comes from the spooler.
        EXPECT_EQ(p->Attributes, static_cast<DWORD>(PRINTER_ATTRIBUTE_ENABLE_BIDI | PRINTER_ATTRIBUTE_LOCAL));
        // The share name and the parameters were never given. They may come back null or as text
        // in the buffer, but not as pointers to somewhere else.
        for (const void* s : {(const void*)p->pPrinterName, (const void*)p->pShareName, (const void*)p->pParameters})
          ExpectPacked(buf, c.fixed, s);
        break;
      }
      case 4: {
        auto* p = reinterpret_cast<PRINTER_INFO_4W*>(buf.data());
        EXPECT_EQ(S(p->pPrinterName), kPrinter);
        EXPECT_EQ(p->pServerName, nullptr);
        EXPECT_TRUE(p->Attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI);
        break;
      }
      case 7: {
        auto* p = reinterpret_cast<PRINTER_INFO_7W*>(buf.data());
        EXPECT_EQ(p->pszObjectGUID, nullptr);
        // A printer that was never published reports the unpublish action together with a null
        // identifier.
        EXPECT_EQ(p->dwAction, static_cast<DWORD>(DSPRINT_UNPUBLISH));
        break;
      }
    }
  }
  DWORD need = 0;
  // Level 3 is not offered for reading, and the level is refused even though no buffer was passed.
  EXPECT_FALSE(GetPrinterW(h, 3, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
  ClosePrinter(h);
}

TEST_F(Spooler, SetPrinterStoresTheDefaultDevmode) {
  // A DEVMODE with a private part whose bytes must come back unchanged.
  std::vector<BYTE> dmBytes(sizeof(DEVMODEW) + 20, 0);
  auto* dm = reinterpret_cast<DEVMODEW*>(dmBytes.data());
  // Copies 30 bytes with the terminator, which fit the 32 characters of the device name field.
  std::memcpy(dm->dmDeviceName, kPrinter, sizeof kPrinter);
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmSize = sizeof(DEVMODEW);
  // Has to match the 20 bytes allocated behind the structure. The whole block is dmSize plus
  // dmDriverExtra bytes long, and a larger number here would make the spooler read past the
  // vector.
  dm->dmDriverExtra = 20;
  dm->dmFields = DM_PAPERSIZE;
  dm->dmPaperSize = DMPAPER_A4;
  // The private bytes run from 0xA0 to 0xB3, so a lost, zeroed or shifted byte shows in the
  // comparison below.
  for (int i = 0; i < 20; ++i) dmBytes[sizeof(DEVMODEW) + i] = static_cast<BYTE>(0xA0 + i);

  // The rights come from the handle. This test runs as an administrator throughout, and still this
  // handle, opened for use alone, may not change the printer.
  HANDLE user = Open(PRINTER_ACCESS_USE);
  PRINTER_INFO_2W in{};
  in.pDevMode = dm;
  in.pComment = const_cast<LPWSTR>(u"second floor");
  in.Attributes = PRINTER_ATTRIBUTE_ENABLE_BIDI | PRINTER_ATTRIBUTE_LOCAL;
  EXPECT_FALSE(SetPrinterW(user, 2, reinterpret_cast<LPBYTE>(&in), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  ASSERT_TRUE(SetPrinterW(admin, 2, reinterpret_cast<LPBYTE>(&in), 0)) << GetLastError();
  // Read through the handle that was opened before the change, so the settings belong to the
  // printer and are not a copy held by each handle.
  auto buf = Info2(user);  // another handle sees it
  auto* p = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
  ASSERT_NE(p->pDevMode, nullptr);
  // The DEVMODE is packed together with strings whose lengths are multiples of two bytes, so its
  // alignment to eight is not a matter of course and has to be arranged.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p->pDevMode) % 8, 0u);
  ExpectPacked(buf, sizeof(PRINTER_INFO_2W), p->pDevMode);
  // Compares the public and the private part at once, 20 bytes beyond sizeof(DEVMODEW).
  EXPECT_EQ(std::memcmp(p->pDevMode, dmBytes.data(), dmBytes.size()), 0);
  EXPECT_EQ(S(p->pComment), u"second floor");
  EXPECT_EQ(S(p->pPortName), u"LPT1:");  // fields given as null stay

  // A DEVMODE whose size field is beyond any DEVMODE is refused, not read.
  dm->dmSize = 0xFFFF;
  // The request still points to the same DEVMODE, so the size changed above takes effect without
  // filling the record again.
  EXPECT_FALSE(SetPrinterW(admin, 2, reinterpret_cast<LPBYTE>(&in), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A name no printer may take and unknown drivers are refused.
  PRINTER_INFO_2W rename{};
  // The other fields stay null and so ask for no change, which leaves the name as the one reason
  // for the refusal.
  rename.pPrinterName = const_cast<LPWSTR>(u"Other,Name");
  EXPECT_FALSE(SetPrinterW(admin, 2, reinterpret_cast<LPBYTE>(&rename), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  PRINTER_INFO_2W badDriver{};
  // Again a single field is set, so the error can be put down to the driver name.
  badDriver.pDriverName = const_cast<LPWSTR>(u"Unknown Driver");
  EXPECT_FALSE(SetPrinterW(admin, 2, reinterpret_cast<LPBYTE>(&badDriver), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNKNOWN_PRINTER_DRIVER));
  ClosePrinter(user);
  ClosePrinter(admin);
}

// A new name through SetPrinterW level 2: the printer, its data and its jobs are found under it,
// the published names follow, and no trace is left under the old one.
TEST_F(Spooler, RenamingKeepsThePrintersData) {
  const struct {
    const char16_t* newName;
    DWORD error;  // 0: renamed
  } cases[] = {
      {u"Front Desk", 0},
      {u"DESK", 0},  // another case is another name to show
      {u"Second", ERROR_PRINTER_ALREADY_EXISTS},
      {u"SECOND", ERROR_PRINTER_ALREADY_EXISTS},
      {u"Bad\\Name", ERROR_INVALID_PRINTER_NAME},
      {u"\\\\srv\\Q", ERROR_INVALID_PRINTER_NAME},
  };
  // Returns whether the printer was added and its handle closed. It is called again for each row,
  // because a row ends by deleting the printer it renamed.
  auto add = [](const char16_t* name) {
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<LPWSTR>(name);
    pi.pPortName = const_cast<LPWSTR>(u"LPT2:");
    pi.pDriverName = const_cast<LPWSTR>(kDriver);
    pi.pLocation = const_cast<LPWSTR>(u"Room 12");
    return ClosePrinter(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi)));
  };
  // Stays for the whole test as the name that is taken. The rows Second and SECOND both have to
  // meet it.
  ASSERT_TRUE(add(u"Second"));
  for (const auto& c : cases) {
    // The trace wants a narrow string, so each character is cut to a char. That works because the
    // names in the table are ASCII.
    SCOPED_TRACE(std::string(c.newName, c.newName + std::char_traits<char16_t>::length(c.newName)));
    ASSERT_TRUE(add(u"Desk")) << GetLastError();
    HANDLE admin = Open(PRINTER_ALL_ACCESS, u"Desk");
    // A value with a known number, looked for again after the renaming to show that the data moved
    // along.
    ASSERT_EQ(SetDword(admin, u"Kept", 7), DWORD(ERROR_SUCCESS));
    // One queued job, so that the job count below can show whether the queue followed the printer.
    const DWORD job = WinplatAddJob(u"Desk", u"doc", nullptr, nullptr, nullptr, 1);
    ASSERT_NE(job, 0u);
    // As a caller does: the whole record, with the name changed.
    auto buf = Info2(admin);
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
    // The new name lies outside the buffer. That is allowed on the way in, since the spooler
    // follows the pointer.
    info->pPrinterName = const_cast<LPWSTR>(c.newName);
    SetLastError(0);
    EXPECT_EQ(SetPrinterW(admin, 2, buf.data(), 0), c.error == 0);
    // The name the printer must answer to from here on. A refused row has to leave it entirely as
    // Desk.
    const char16_t* now = c.error ? u"Desk" : c.newName;
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error);
    } else if (std::u16string_view(c.newName) != u"DESK") {
      // The old name must be gone. The row DESK is left out, because names compare without case
      // and Desk would still open the printer.
      HANDLE old = nullptr;
      EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &old, nullptr));
    }
    // The renaming handle follows the printer; a new one opens it under its name now.
    for (HANDLE h : {admin, Open(PRINTER_ACCESS_USE, now)}) {
      // The same checks run twice, through the handle that did the renaming and through one opened
      // afterwards, so a handle bound to the old name would be noticed.
      auto after = Info2(h);
      const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(after.data());
      EXPECT_EQ(S(p->pPrinterName), now);
      EXPECT_EQ(S(p->pLocation), u"Room 12");
      // Counts the job queued under Desk. A queue left behind under the old name would give 0.
      EXPECT_EQ(p->cJobs, 1u);
      DWORD type = 0, value = 0, need = 0;
      EXPECT_EQ(GetPrinterDataW(h, const_cast<LPWSTR>(u"Kept"), &type, reinterpret_cast<LPBYTE>(&value), 4, &need),
                DWORD(ERROR_SUCCESS));
      EXPECT_EQ(value, 7u);
      WCHAR published[64] = {};
      EXPECT_EQ(GetPrinterDataExW(h, u"DsSpooler", u"printerName", &type, reinterpret_cast<LPBYTE>(published),
                                  sizeof published, &need),
                DWORD(ERROR_SUCCESS));
      // The name published under DsSpooler is a stored value of its own, so it has to be rewritten
      // by a renaming and kept by a refused one.
      EXPECT_EQ(S(published), now);
      // The renaming handle is still needed for the deletion after the loop, so just the second
      // one is closed here.
      if (h != admin) ClosePrinter(h);
    }
    // Deletes the printer under whatever name it now has. The next row can then add Desk again,
    // and no renamed printer stands in its way.
    EXPECT_TRUE(DeletePrinter(admin)) << GetLastError();
    ClosePrinter(admin);
  }
  // The other printer was never touched.
  ClosePrinter(Open(PRINTER_ACCESS_USE, u"Second"));
}

TEST_F(Spooler, DirectoryPublication) {
  // The log is compared as a complete list at the end, so entries from earlier have to go.
  WinplatUiLogClear();
  HANDLE admin = Open(PRINTER_ACCESS_ADMINISTER);
  // Reads the state afresh after each action. Assigning the result to buf frees the previous
  // buffer and with it the strings that older records point to.
  auto level7 = [&] {
    return TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetPrinterW(admin, 7, b, cb, n); },
                    sizeof(PRINTER_INFO_7W));
  };
  PRINTER_INFO_7W in{nullptr, DSPRINT_PUBLISH};
  ASSERT_TRUE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&in), 0));
  auto buf = level7();
  auto* p = reinterpret_cast<PRINTER_INFO_7W*>(buf.data());
  EXPECT_EQ(p->dwAction, static_cast<DWORD>(DSPRINT_PUBLISH));
  ASSERT_NE(p->pszObjectGUID, nullptr);
  // Copied out, because the pointer would dangle once buf is filled again, and the identifier is
  // needed for the comparison after the update.
  std::u16string guid = p->pszObjectGUID;
  // An identifier in braces has 32 hexadecimal digits, 4 hyphens and 2 braces, together 38
  // characters.
  EXPECT_EQ(guid.size(), 38u);
  in.dwAction = DSPRINT_UPDATE;  // what the printer interface sends after its device sheet
  EXPECT_TRUE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&in), 0));
  buf = level7();
  // An update must keep the identifier; a new one would mean that the printer had been published a
  // second time.
  EXPECT_EQ(S(reinterpret_cast<PRINTER_INFO_7W*>(buf.data())->pszObjectGUID), guid);
  in.dwAction = DSPRINT_UNPUBLISH;
  EXPECT_TRUE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&in), 0));
  buf = level7();
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_7W*>(buf.data())->pszObjectGUID, nullptr);
  // Not one of the known actions. It appears in the log in decimal, as action 64, with error 87,
  // which is ERROR_INVALID_PARAMETER.
  in.dwAction = 0x40;
  EXPECT_FALSE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&in), 0));
  // This level takes no command, so a command of 1 is refused with an error of its own. The
  // refusal comes before the logging, and the expected list has no entry for it.
  EXPECT_FALSE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&in), 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_COMMAND));
  ClosePrinter(admin);
  // Every publication request is a line of the user-interface log; a user without the right to
  // administer the printer is logged with the refusal.
  HANDLE user = Open(PRINTER_ACCESS_USE);
  in.dwAction = DSPRINT_PUBLISH;
  // Logged with error 5, ERROR_ACCESS_DENIED, although nothing is published.
  EXPECT_FALSE(SetPrinterW(user, 7, reinterpret_cast<LPBYTE>(&in), 0));
  ClosePrinter(user);
  std::vector<std::string> lines;
  char line[300];
  // A negative result marks the end of the log, so the number of entries need not be known
  // beforehand.
  for (DWORD i = 0; WinplatUiLogLine(i, line, sizeof line) >= 0; ++i) lines.push_back(line);
  const std::string name = "printer directory: \"Office Printer\" ";
  EXPECT_EQ(lines, (std::vector<std::string>{name + "publish (error 0)", name + "update (error 0)",
                                             name + "unpublish (error 0)", name + "action 64 (error 87)",
                                             name + "publish (error 5)"}));
}

TEST_F(Spooler, DriverInformation) {
  HANDLE h = Open(PRINTER_ACCESS_USE);
  const std::u16string dir = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  // A null environment has to mean the same as naming the 64-bit one, so both go through the same
  // checks.
  for (LPWSTR env : {static_cast<LPWSTR>(nullptr), const_cast<LPWSTR>(u"Windows x64")}) {
    auto buf = TwoCalls(
        [&](LPBYTE b, DWORD cb, LPDWORD n) { return GetPrinterDriverW(h, env, 3, b, cb, n); }, sizeof(DRIVER_INFO_3W));
    auto* d = reinterpret_cast<DRIVER_INFO_3W*>(buf.data());
    EXPECT_EQ(d->cVersion, 3u);
    EXPECT_EQ(S(d->pName), kDriver);
    EXPECT_EQ(S(d->pEnvironment), u"Windows x64");
    EXPECT_EQ(S(d->pDriverPath), dir + u"TV52D400.DLL");
    EXPECT_EQ(S(d->pConfigFile), dir + u"TV52D430.DLL");
    // SetUp gave a path in another folder. The answer names the driver folder, since just the file
    // name was taken over.
    EXPECT_EQ(S(d->pDataFile), dir + u"model.txt");
    EXPECT_EQ(d->pHelpFile, nullptr);
    ASSERT_NE(d->pDependentFiles, nullptr);
    // Reads the folder, the 12 characters of the name and both closing nulls, hence the 14. Giving
    // the length keeps the nulls in the comparison, and a list closed by one null would fail.
    EXPECT_EQ(std::u16string(d->pDependentFiles, dir.size() + 14), dir + std::u16string(u"TV52D440.DLL\0\0", 14));
    ExpectPacked(buf, sizeof(DRIVER_INFO_3W), d->pDependentFiles);
  }
  // Level 2 uses a shorter record without the help file and the dependent files, but the paths
  // must come out the same.
  auto buf2 = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetPrinterDriverW(h, nullptr, 2, b, cb, n); },
                       sizeof(DRIVER_INFO_2W));
  EXPECT_EQ(S(reinterpret_cast<DRIVER_INFO_2W*>(buf2.data())->pDataFile), dir + u"model.txt");
  DWORD need = 0;
  // The driver was installed for one environment, so asking for another is an error and not an
  // empty answer.
  EXPECT_FALSE(GetPrinterDriverW(h, const_cast<LPWSTR>(u"Windows x86"), 3, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ENVIRONMENT));
  EXPECT_FALSE(GetPrinterDriverW(h, nullptr, 1, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));

  // There is no record here, just text, so the least size is the two bytes of a terminator. The
  // folder comes without the version number 3 that the driver's own files have in their path.
  auto dirBuf = TwoCalls(
      [&](LPBYTE b, DWORD cb, LPDWORD n) { return GetPrinterDriverDirectoryW(nullptr, nullptr, 1, b, cb, n); }, 2);
  EXPECT_EQ(S(reinterpret_cast<WCHAR*>(dirBuf.data())), u"C:\\Windows\\System32\\spool\\drivers\\x64");
  ClosePrinter(h);
}

TEST_F(Spooler, AddingDriversAndPrintersIsChecked) {
  DRIVER_INFO_3W di{};
  di.cVersion = 3;
  di.pName = const_cast<LPWSTR>(u"Second Driver");
  di.pDriverPath = const_cast<LPWSTR>(u"TV52D400.DLL");
  // The one file here that SetUp did not write. The others exist, so the error must come from this
  // one.
  di.pDataFile = const_cast<LPWSTR>(u"missing.txt");
  di.pConfigFile = const_cast<LPWSTR>(u"TV52D430.DLL");
  EXPECT_FALSE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  PRINTER_INFO_2W pi{};
  pi.pPrinterName = const_cast<LPWSTR>(u"OFFICE printer");
  pi.pPortName = const_cast<LPWSTR>(u"LPT2:");
  pi.pDriverName = const_cast<LPWSTR>(kDriver);
  struct Case {
    const char16_t* name;
    const char16_t* driver;
    const char* admin;
    DWORD error;
  };
  // Each row has one thing wrong with it, so the expected error can't come from another check that
  // happens to run first.
  const Case cases[] = {
      {u"OFFICE printer", kDriver, "1", ERROR_PRINTER_ALREADY_EXISTS},  // names compare without case
      {u"Back\\slash", kDriver, "1", ERROR_INVALID_PRINTER_NAME},
      {u"New", u"No Driver", "1", ERROR_UNKNOWN_PRINTER_DRIVER},
      {u"New", kDriver, "0", ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    // Set for each row, since the last one runs without administrator rights.
    WinplatSetMachineSetting("administrator", c.admin);
    pi.pPrinterName = const_cast<LPWSTR>(c.name);
    pi.pDriverName = const_cast<LPWSTR>(c.driver);
    EXPECT_EQ(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi)), nullptr);
    EXPECT_EQ(GetLastError(), c.error) << "case " << (&c - cases);
  }
  WinplatSetMachineSetting("administrator", "0");
  // The file now exists, which leaves the missing rights as the reason for the refusal.
  di.pDataFile = const_cast<LPWSTR>(u"model.txt");
  EXPECT_FALSE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// One value as it is stored. The string serves as a byte container, so it may hold nulls and its
// size is the length of the value.
struct DataCase {
  const char16_t* name;
  DWORD type;
  std::string data;
};

TEST_F(Spooler, PrinterDataKeepsTypesAndBytes) {
  HANDLE admin = Open(PRINTER_ACCESS_ADMINISTER);
  // The lengths are spelled out because the bytes contain nulls, at which a plain literal would
  // end. Text is stored with two bytes a character: help and its terminator make 10 bytes, and so
  // does the list of a and b with its closing null.
  const DataCase cases[] = {
      {u"xdmLockInfo", REG_BINARY, std::string("\x01\x00\x00\x80", 4)},
      {u"RAMType", REG_BINARY, std::string("\x07", 1)},
      {u"Logging", REG_DWORD, std::string("\x02\x00\x00\x00", 4)},
      {u"HelpFileName", REG_SZ, std::string("h\0e\0l\0p\0\0\0", 10)},
      {u"Fonts", REG_MULTI_SZ, std::string("a\0\0\0b\0\0\0\0\0", 10)},
      {u"Empty", REG_BINARY, ""},
  };
  for (const auto& c : cases)
    ASSERT_EQ(SetPrinterDataW(admin, const_cast<LPWSTR>(c.name), c.type,
                              reinterpret_cast<LPBYTE>(const_cast<char*>(c.data.data())),
                              static_cast<DWORD>(c.data.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
  // Reading needs no more than the right to use the printer, so the values are read back through a
  // second, weaker handle.
  HANDLE user = Open(PRINTER_ACCESS_USE);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    DWORD type = 0, need = 0;
    BYTE buf[16];
    // An empty value fits a buffer of no bytes, so there is no size error to expect, and need - 1
    // would wrap round.
    if (!c.data.empty()) {
      EXPECT_EQ(GetPrinterDataW(user, const_cast<LPWSTR>(c.name), &type, nullptr, 0, &need),
                static_cast<DWORD>(ERROR_MORE_DATA));
      EXPECT_EQ(need, c.data.size());
      EXPECT_EQ(GetPrinterDataW(user, const_cast<LPWSTR>(c.name), &type, buf, need - 1, &need),
                static_cast<DWORD>(ERROR_MORE_DATA));
    }
    // The plain and the Ex form under "PrinterDriverData" read the same value.
    EXPECT_EQ(GetPrinterDataExW(user, u"PrinterDriverData", c.name, &type, buf, sizeof buf, &need),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(type, c.type);
    // After a successful read, need holds the length of the value, so the comparison covers its
    // exact bytes and nothing of what an earlier value left in buf.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), need), c.data);
  }
  DWORD need = 0;
  // A missing value and, below, a missing key give the same error.
  EXPECT_EQ(GetPrinterDataW(user, const_cast<LPWSTR>(u"Missing"), nullptr, nullptr, 0, &need),
            static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetPrinterDataExW(user, u"NoSuchKey", u"x", nullptr, nullptr, 0, &need),
            static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // EnumPrinterDataW: the largest sizes first, then each value in creation order.
  DWORD cbName = 0, cbData = 0, type = 0;
  ASSERT_EQ(EnumPrinterDataW(user, 0, nullptr, 0, &cbName, nullptr, nullptr, 0, &cbData),
            static_cast<DWORD>(ERROR_SUCCESS));
  // The longest name is HelpFileName: 12 characters and the terminator, or 26 bytes. Name sizes
  // are counted in bytes and include the terminator.
  EXPECT_EQ(cbName, sizeof(u"HelpFileName"));
  EXPECT_EQ(cbData, 10u);
  WCHAR name[32];
  BYTE data[16];
  DWORD gotName = 0, gotData = 0;
  // Index 2 is the third value stored. In alphabetical order it would be HelpFileName, so the
  // result tells the two orders apart.
  ASSERT_EQ(EnumPrinterDataW(user, 2, name, sizeof name, &gotName, &type, data, sizeof data, &gotData),
            static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(S(name), u"Logging");
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  // Four bytes hold two characters, too few for Logging. The call must then report the 16 bytes
  // that are needed, terminator included.
  EXPECT_EQ(EnumPrinterDataW(user, 2, name, 4, &gotName, &type, data, sizeof data, &gotData),
            static_cast<DWORD>(ERROR_MORE_DATA));
  EXPECT_EQ(gotName, sizeof(u"Logging"));
  // The six values have the indexes 0 to 5, so 6 is the first past the end, which is where a
  // caller's loop stops.
  EXPECT_EQ(EnumPrinterDataW(user, 6, name, sizeof name, &gotName, &type, data, sizeof data, &gotData),
            static_cast<DWORD>(ERROR_NO_MORE_ITEMS));

  // EnumPrinterDataExW packs records, names and data into one buffer.
  DWORD cb = 0, count = 0;
  // Reports a size problem through its return value like the other data calls, so the two-call
  // helper, which expects a BOOL, can't be used.
  EXPECT_EQ(EnumPrinterDataExW(user, u"PrinterDriverData", nullptr, 0, &cb, &count), static_cast<DWORD>(ERROR_MORE_DATA));
  std::vector<BYTE> all(cb);
  ASSERT_EQ(EnumPrinterDataExW(user, u"PrinterDriverData", all.data(), cb, &cb, &count),
            static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_EQ(count, 6u);
  auto* v = reinterpret_cast<PRINTER_ENUM_VALUESW*>(all.data());
  EXPECT_EQ(S(v[1].pValueName), u"RAMType");
  EXPECT_EQ(v[1].cbData, 1u);
  EXPECT_EQ(v[1].pData[0], 0x07);
  // The value without data is still listed but has a null pointer, so a reader has to look at
  // cbData before following it.
  EXPECT_EQ(v[5].pData, nullptr);
  // The records stand together at the front, so the data must begin after all six and not merely
  // after its own.
  ExpectPacked(all, 6 * sizeof(PRINTER_ENUM_VALUESW), v[3].pData);
  ClosePrinter(user);
  ClosePrinter(admin);
}

TEST_F(Spooler, PrinterDataWritesNeedAdministerAccess) {
  HANDLE admin = Open(PRINTER_ACCESS_ADMINISTER);
  ASSERT_EQ(SetDword(admin, u"Locked", 1), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE user = Open(PRINTER_ACCESS_USE);
  // Four bytes are not meaningful text for this type, but the refusal is about the access, so the
  // content does not matter.
  DWORD two = 2;
  EXPECT_EQ(SetDword(user, u"Locked", 2), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(SetPrinterDataExW(user, u"DsSpooler", u"printerName", REG_SZ, reinterpret_cast<LPBYTE>(&two), 4),
            static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(DeletePrinterDataW(user, const_cast<LPWSTR>(u"Locked")), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Deleting a key would take its values with it, so it needs the same right as writing a single
  // value.
  EXPECT_EQ(DeletePrinterKeyW(user, u"PrinterDriverData"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  DWORD got = 0, need = 0;
  // The value can still be read through the weaker handle, and it shows that neither the write nor
  // the two deletions had an effect.
  EXPECT_EQ(GetPrinterDataW(user, const_cast<LPWSTR>(u"Locked"), nullptr, reinterpret_cast<LPBYTE>(&got), 4, &need),
            static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(got, 1u);  // unchanged
  ClosePrinter(user);
  ClosePrinter(admin);
}

// The armed write fails with its error and stores nothing; both write calls count towards it, the
// writes before and after it go through, and reads are not counted.
TEST_F(Spooler, PrinterDataWriteFailureHookFailsExactlyTheNthWrite) {
  HANDLE admin = Open(PRINTER_ACCESS_ADMINISTER);
  DWORD v = 5;
  // The second way to write, into the same key that SetDword uses. Mixing both shows that they
  // share one count.
  auto setEx = [&](const char16_t* name) {
    return SetPrinterDataExW(admin, u"PrinterDriverData", name, REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4);
  };
  // Gives -1 for a value that can't be read. The values stored in this test are positive, so the
  // two can't be confused.
  auto read = [&](const char16_t* name) {
    DWORD got = 0, need = 0;
    const DWORD rc = GetPrinterDataW(admin, const_cast<LPWSTR>(name), nullptr, reinterpret_cast<LPBYTE>(&got), 4, &need);
    return rc == ERROR_SUCCESS ? LONG(got) : -1;
  };
  // Counts from here: First is write 1, Second is write 2 and Third is write 3, which fails. If
  // the reading of First in between counted as well, Second would be the one to fail.
  WinplatFailPrinterDataWriteAt(3, ERROR_DISK_FULL);
  EXPECT_EQ(SetDword(admin, u"First", 1), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(read(u"First"), 1);
  EXPECT_EQ(setEx(u"Second"), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(SetDword(admin, u"Third", 3), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(read(u"Third"), -1) << "a refused write stores nothing";
  EXPECT_EQ(setEx(u"Fourth"), static_cast<DWORD>(ERROR_SUCCESS)) << "the failure is armed once";
  // A count of 1 means the very next write, here through the other call than the one that failed
  // before.
  WinplatFailPrinterDataWriteAt(1, ERROR_DISK_FULL);
  EXPECT_EQ(setEx(u"Fifth"), static_cast<DWORD>(ERROR_DISK_FULL));
  WinplatFailPrinterDataWriteAt(1, ERROR_DISK_FULL);
  // A count of 0 takes back what was armed just before, so the sixth write goes through.
  WinplatFailPrinterDataWriteAt(0, 0);  // disarmed
  EXPECT_EQ(SetDword(admin, u"Sixth", 6), static_cast<DWORD>(ERROR_SUCCESS));
  ClosePrinter(admin);
}

TEST_F(Spooler, PrinterDataKeys) {
  HANDLE admin = Open(PRINTER_ACCESS_ADMINISTER);
  // The spooler publishes the queue name under "DsSpooler".
  WCHAR name[64];
  DWORD need = 0, type = 0;
  ASSERT_EQ(GetPrinterDataExW(admin, u"DsSpooler", u"printerName", &type, reinterpret_cast<LPBYTE>(name), sizeof name,
                              &need),
            static_cast<DWORD>(ERROR_SUCCESS));
  // No test code wrote this value; it was there once the printer had been added.
  EXPECT_EQ(S(name), kPrinter);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  DWORD v = 7;
  // Writing a value into a key that does not exist creates the key. The backslash separates the
  // levels, so Fonts becomes a child of PrinterDriverData.
  ASSERT_EQ(SetPrinterDataExW(admin, u"PrinterDriverData\\Fonts", u"Count", REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4),
            static_cast<DWORD>(ERROR_SUCCESS));
  // Reads the names of the child keys with their nulls. Sizes are in bytes, so the string gets
  // half as many characters, and the short attempt leaves out one character, not one byte.
  auto keys = [&](const char16_t* key) {
    DWORD cb = 0;
    EXPECT_EQ(EnumPrinterKeyW(admin, key, nullptr, 0, &cb), static_cast<DWORD>(ERROR_MORE_DATA));
    std::u16string list(cb / 2, u'\0');
    DWORD small = cb - 2;
    EXPECT_EQ(EnumPrinterKeyW(admin, key, list.data(), small, &small), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(EnumPrinterKeyW(admin, key, list.data(), cb, &cb), static_cast<DWORD>(ERROR_SUCCESS));
    return list;
  };
  // The empty name stands for the top level. 9 and 17 characters, a null after each and one more
  // to close the list make 29.
  EXPECT_EQ(keys(u""), std::u16string(u"DsSpooler\0PrinterDriverData\0\0", 29));
  EXPECT_EQ(keys(u"PrinterDriverData"), std::u16string(u"Fonts\0\0", 7));
  // A key without children still gives a list of two nulls, 4 bytes, so even here the first call
  // reports that more room is needed.
  EXPECT_EQ(keys(u"PrinterDriverData\\Fonts"), std::u16string(u"\0\0", 2));

  EXPECT_EQ(DeletePrinterDataExW(admin, u"PrinterDriverData\\Fonts", u"Count"), static_cast<DWORD>(ERROR_SUCCESS));
  // Deleting a value that is gone is an error, not a silent success.
  EXPECT_EQ(DeletePrinterDataExW(admin, u"PrinterDriverData\\Fonts", u"Count"), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The key outlives its last value and has to be deleted by itself.
  EXPECT_EQ(DeletePrinterKeyW(admin, u"PrinterDriverData\\Fonts"), static_cast<DWORD>(ERROR_SUCCESS));
  DWORD cb = 0;
  // A key that does not exist is told apart from one without children, which would have asked for
  // 4 bytes.
  EXPECT_EQ(EnumPrinterKeyW(admin, u"PrinterDriverData\\Fonts", nullptr, 0, &cb), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The empty name is good for listing the top level, but a value can't be stored there.
  EXPECT_EQ(SetPrinterDataExW(admin, u"", u"x", REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4),
            static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ClosePrinter(admin);
}

TEST_F(Spooler, StandardForms) {
  HANDLE h = Open(PRINTER_ACCESS_USE);
  DWORD count = 0;
  // The count is filled in by the same call as the buffer, so after the helper it holds the answer
  // of the last, complete call.
  auto buf = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return EnumFormsW(h, 1, b, cb, n, &count); },
                      sizeof(FORM_INFO_1W));
  // Paper codes start at 1 and the form for a code stands one place before it, so the code of the
  // last standard form is also their number.
  ASSERT_EQ(count, static_cast<DWORD>(DMPAPER_ENV_INVITE));
  auto* forms = reinterpret_cast<FORM_INFO_1W*>(buf.data());
  ExpectPacked(buf, count * sizeof(FORM_INFO_1W), forms[0].pName);
  struct Case {
    int paper;  // DMPAPER_* code, the form's position + 1
    const char16_t* name;
    LONG cx, cy;
  };
  // Sizes are in thousandths of a millimetre: A4 is 210 by 297 mm, so 210000 by 297000, and the
  // 8.5 inches of Letter are 215.9 mm, so 215900.
  const Case cases[] = {
      {DMPAPER_LETTER, u"Letter", 215900, 279400},     {DMPAPER_LEGAL, u"Legal", 215900, 355600},
      {DMPAPER_A4, u"A4", 210000, 297000},             {DMPAPER_A3, u"A3", 297000, 420000},
      {DMPAPER_A5, u"A5", 148000, 210000},             {DMPAPER_B4, u"B4 (JIS)", 257000, 364000},
      {DMPAPER_B5, u"B5 (JIS)", 182000, 257000},       {DMPAPER_EXECUTIVE, u"Executive", 184150, 266700},
      {DMPAPER_TABLOID, u"Tabloid", 279400, 431800},   {DMPAPER_STATEMENT, u"Statement", 139700, 215900},
      {DMPAPER_ENV_10, u"Envelope #10", 104775, 241300},
  };
  for (const auto& c : cases) {
    // Letter has code 1 and so stands at index 0. A form left out or moved would shift those
    // behind it and fail here by name.
    const FORM_INFO_1W& f = forms[c.paper - 1];
    EXPECT_EQ(S(f.pName), c.name);
    EXPECT_EQ(f.Flags, static_cast<DWORD>(FORM_BUILTIN));
    EXPECT_EQ(f.Size.cx, c.cx) << S(f.pName).size();
    EXPECT_EQ(f.Size.cy, c.cy);
    // Standard forms have no margin on the right: the printable area reaches the edge of the
    // sheet.
    EXPECT_EQ(f.ImageableArea.right, c.cx);
  }
  auto one = TwoCalls(
      [&](LPBYTE b, DWORD cb, LPDWORD n) { return GetFormW(h, const_cast<LPWSTR>(u"b5 (jis)"), 1, b, cb, n); },
      sizeof(FORM_INFO_1W));
  // Found without regard to case, but returned in the stored spelling and not in the one asked
  // for.
  EXPECT_EQ(S(reinterpret_cast<FORM_INFO_1W*>(one.data())->pName), u"B5 (JIS)");
  DWORD need = 0;
  EXPECT_FALSE(GetFormW(h, const_cast<LPWSTR>(u"Napkin"), 1, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FORM_NAME));
  ClosePrinter(h);
}

// Forms added to the machine: listed after the standard ones in the order added, found by name,
// refused for a name that exists or without administer access, removed again.
TEST_F(Spooler, AddedForms) {
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  HANDLE user = Open(PRINTER_ACCESS_USE);
  // Longer than the 32 characters a DEVMODE has for a form name, so a list that cut names to that
  // length would be noticed.
  const std::u16string longName(40, u'W');
  struct Case {
    std::u16string name;
    SIZEL size;
    RECTL area;
    DWORD error;  // 0: added
  };
  // Two rows are added, the others refused. A taken name counts in whatever case, for a standard
  // form as for an added one and for accented letters too. A side of 0 is no size, and an area
  // reaching to 11 on a sheet 10 wide does not fit.
  const Case cases[] = {
      {longName, {123457, 98765}, {1, 2, 123456, 98764}, 0},
      {u"Odd \u00e9tiquette", {1, 7}, {0, 0, 1, 7}, 0},
      {u"a4", {210000, 297000}, {0, 0, 210000, 297000}, ERROR_FILE_EXISTS},
      {u"ODD \u00c9TIQUETTE", {5, 5}, {0, 0, 5, 5}, ERROR_FILE_EXISTS},
      {u"", {5, 5}, {0, 0, 5, 5}, ERROR_INVALID_FORM_NAME},
      {u"Empty", {0, 5}, {0, 0, 0, 5}, ERROR_INVALID_FORM_SIZE},
      {u"Spill", {10, 10}, {0, 0, 11, 10}, ERROR_INVALID_FORM_SIZE},
  };
  for (const Case& c : cases) {
    // Claims to be a standard form. The listing below shows the added form marked as the user's,
    // so the flag given here is not believed.
    FORM_INFO_1W f{FORM_BUILTIN, const_cast<LPWSTR>(c.name.c_str()), c.size, c.area};
    SetLastError(0);
    EXPECT_EQ(AddFormW(admin, 1, reinterpret_cast<LPBYTE>(&f)), c.error == 0 ? TRUE : FALSE);
    if (c.error != 0) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
  // A valid new form, so the refusal can come from nothing but the access of the handle.
  FORM_INFO_1W denied{FORM_USER, const_cast<LPWSTR>(u"Mine"), {10, 10}, {0, 0, 10, 10}};
  EXPECT_FALSE(AddFormW(user, 1, reinterpret_cast<LPBYTE>(&denied)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  DWORD count = 0;
  auto buf = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return EnumFormsW(user, 1, b, cb, n, &count); },
                      sizeof(FORM_INFO_1W));
  // The two accepted rows follow the standard forms. A refused row that was stored after all would
  // make the count larger.
  ASSERT_EQ(count, static_cast<DWORD>(DMPAPER_ENV_INVITE + 2));
  const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buf.data());
  // The standard forms fill the indexes below this one, so it is the first added form.
  const FORM_INFO_1W& first = forms[DMPAPER_ENV_INVITE];
  EXPECT_EQ(S(first.pName), longName);
  EXPECT_EQ(first.Flags, static_cast<DWORD>(FORM_USER));
  EXPECT_EQ(first.Size.cx, 123457);
  // Top, bottom and sheet height all differ in this row, so mixed-up fields would show.
  EXPECT_EQ(first.ImageableArea.top, 2);
  EXPECT_EQ(first.ImageableArea.bottom, 98764);
  ExpectPacked(buf, count * sizeof(FORM_INFO_1W), first.pName);
  EXPECT_EQ(S(forms[DMPAPER_ENV_INVITE + 1].pName), u"Odd \u00e9tiquette");

  // Neither the first letter nor the accented one is in the stored case, and the form is still
  // found.
  auto one = TwoCalls(
      [&](LPBYTE b, DWORD cb, LPDWORD n) { return GetFormW(user, const_cast<LPWSTR>(u"odd \u00c9tiquette"), 1, b, cb, n); },
      sizeof(FORM_INFO_1W));
  EXPECT_EQ(reinterpret_cast<const FORM_INFO_1W*>(one.data())->Size.cy, 7);

  EXPECT_FALSE(DeleteFormW(user, const_cast<LPWSTR>(longName.c_str())));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // A standard form can't be removed, not even through a handle with full access.
  EXPECT_FALSE(DeleteFormW(admin, const_cast<LPWSTR>(u"A4")));
  EXPECT_TRUE(DeleteFormW(admin, const_cast<LPWSTR>(longName.c_str())));
  EXPECT_FALSE(DeleteFormW(admin, const_cast<LPWSTR>(longName.c_str())));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FORM_NAME));
  DWORD need = 0;
  // Asks for the size again, since the list has become shorter. The old buffer can't serve for
  // this, because forms still points into it.
  EXPECT_FALSE(EnumFormsW(user, 1, nullptr, 0, &need, &count));
  std::vector<BYTE> after(need);
  ASSERT_TRUE(EnumFormsW(user, 1, after.data(), need, &need, &count));
  EXPECT_EQ(count, static_cast<DWORD>(DMPAPER_ENV_INVITE + 1));
  ClosePrinter(user);
  ClosePrinter(admin);
}

// The spooler steps out of a client's identity and back in: as itself it administers the printer,
// and the client it puts back is the one that called, with or without a thread token.
TEST_F(Spooler, PrinterSelfAndClient) {
  // With the process itself no longer an administrator, full access can come from just two places:
  // the spooler's own identity or an administrator's token on the thread.
  WinplatSetMachineSetting("administrator", "0");
  struct Case {
    const char* name;
    int client;  // -1: no thread token (the process, not an administrator), 0 user, 1 administrator
  } cases[] = {{"process", -1}, {"user", 0}, {"administrator", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row for the bare process sets no token at all, which is a different state from carrying
    // the token of a plain user.
    HANDLE client = c.client < 0 ? nullptr : WinplatCreateClientToken(c.client == 1);
    if (client != nullptr) {
      ASSERT_TRUE(SetThreadToken(nullptr, client));
    }
    // Has to give a handle even when the thread had no token, because the way back needs something
    // to hand over.
    HANDLE self = RevertToPrinterSelf();
    ASSERT_NE(self, nullptr);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE h = nullptr;
    // Succeeds in each row, also for clients who would be refused under their own identity.
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &h, &all)) << "the spooler administers";
    if (h != nullptr) ClosePrinter(h);
    ASSERT_TRUE(ImpersonatePrinterClient(self));
    // Going back uses up the handle, so it works once. Nobody has to close it afterwards.
    EXPECT_FALSE(ImpersonatePrinterClient(self)) << "the token was closed";
    HANDLE thread = nullptr;
    // Looks for the token on the thread itself. The bare process must end up without one again,
    // and not with a token that merely has the same rights.
    EXPECT_EQ(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &thread) != FALSE, c.client >= 0);
    if (thread != nullptr) CloseHandle(thread);
    // The handle from above is closed but its value is still in h, so without the reset a refused
    // open could lead to a second close.
    h = nullptr;
    // Shows whose identity came back: full access is given to the administrator's token and
    // refused to the other two.
    EXPECT_EQ(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &h, &all) != FALSE, c.client == 1);
    if (h != nullptr) ClosePrinter(h);
    // Takes the client off the thread, so the next row starts without a token. The token handle
    // itself is closed separately.
    RevertToSelf();
    if (client != nullptr) CloseHandle(client);
  }
}

TEST_F(Spooler, JobsQueuedByTheHost) {
  DEVMODEW dm{};
  dm.dmSize = sizeof dm;
  dm.dmCopies = 3;
  // The null stands for the data type, which then reads RAW below. A job number of 0 means that
  // nothing was queued.
  DWORD first = WinplatAddJob(kPrinter, u"Report.doc", u"alice", nullptr, &dm, 4);
  // The printer is found without regard to case. This job leaves out the user and the DEVMODE but
  // names its own data type, the reverse of the first.
  DWORD second = WinplatAddJob(u"office printer", u"Memo", nullptr, u"NT EMF 1.008", nullptr, 1);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(WinplatAddJob(u"Nobody", u"x", nullptr, nullptr, nullptr, 1), 0u);
  // Sets the state and the number of pages printed together; the job total of 4 stays as it was
  // queued.
  ASSERT_TRUE(WinplatSetJobStatus(first, JOB_STATUS_PRINTING, 2));
  HANDLE h = Open(PRINTER_ACCESS_USE);

  auto j1 = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetJobW(h, first, 1, b, cb, n); },
                     sizeof(JOB_INFO_1W));
  auto* a = reinterpret_cast<JOB_INFO_1W*>(j1.data());
  EXPECT_EQ(a->JobId, first);
  EXPECT_EQ(S(a->pUserName), u"alice");
  EXPECT_EQ(S(a->pDocument), u"Report.doc");
  EXPECT_EQ(S(a->pDatatype), u"RAW");
  EXPECT_EQ(a->Status, static_cast<DWORD>(JOB_STATUS_PRINTING));
  EXPECT_EQ(a->TotalPages, 4u);
  EXPECT_EQ(a->PagesPrinted, 2u);
  // Positions start at 1, not 0.
  EXPECT_EQ(a->Position, 1u);
  EXPECT_GE(a->Submitted.wYear, 2000);

  auto j2 = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetJobW(h, first, 2, b, cb, n); },
                     sizeof(JOB_INFO_2W));
  auto* b = reinterpret_cast<JOB_INFO_2W*>(j2.data());
  // The job record names the printer's driver, which was not given when the job was queued.
  EXPECT_EQ(S(b->pDriverName), kDriver);
  ASSERT_NE(b->pDevMode, nullptr);
  EXPECT_EQ(b->pDevMode->dmCopies, 3);
  ExpectPacked(j2, sizeof(JOB_INFO_2W), b->pDevMode);

  auto j3 = TwoCalls([&](LPBYTE b, DWORD cb, LPDWORD n) { return GetJobW(h, second, 2, b, cb, n); },
                     sizeof(JOB_INFO_2W));
  auto* c = reinterpret_cast<JOB_INFO_2W*>(j3.data());
  // A job queued without a DEVMODE has none to show, and this printer has no default stored
  // either.
  EXPECT_EQ(c->pDevMode, nullptr);
  EXPECT_EQ(c->Position, 2u);
  EXPECT_EQ(S(c->pDatatype), u"NT EMF 1.008");

  DWORD need = 0;
  // An unknown job number is an invalid parameter, and so is the number of a removed job below.
  EXPECT_FALSE(GetJobW(h, 9999, 1, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  auto info = Info2(h);
  // The count in the printer record comes from the same queue the host filled.
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(info.data())->cJobs, 2u);
  EXPECT_TRUE(WinplatRemoveJob(first));
  EXPECT_FALSE(GetJobW(h, first, 1, nullptr, 0, &need));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ClosePrinter(h);
}

TEST_F(Spooler, DeletingAPrinterRemovesItsData) {
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  ASSERT_EQ(SetDword(admin, u"Locked", 1), static_cast<DWORD>(ERROR_SUCCESS));
  // Opened before the deletion and kept, to see what becomes of a handle whose printer disappears.
  HANDLE user = Open(PRINTER_ACCESS_USE);
  EXPECT_FALSE(DeletePrinter(user));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(DeletePrinter(admin));

  HKEY k = nullptr;
  // The printer's registry key must be gone as well, since its data would otherwise wait there for
  // the next printer of that name.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Office Printer", 0,
                          KEY_READ, &k),
            ERROR_FILE_NOT_FOUND);
  DWORD need = 0;
  EXPECT_FALSE(GetPrinterW(user, 2, nullptr, 0, &need));
  // The handle is still known, so the error says that the printer is deleted and not that the
  // handle is invalid.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINTER_DELETED));
  HANDLE h = nullptr;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &h, nullptr));
  // Both handles still have to be closed, though their printer no longer exists.
  ClosePrinter(user);
  ClosePrinter(admin);

  // A printer added again under the same name starts without the old data.
  PRINTER_INFO_2W pi{};
  pi.pPrinterName = const_cast<LPWSTR>(kPrinter);
  pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
  pi.pDriverName = const_cast<LPWSTR>(kDriver);
  h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
  ASSERT_NE(h, nullptr);
  // Asking through the handle of the new printer shows that the value did not come back with the
  // name.
  EXPECT_EQ(GetPrinterDataW(h, const_cast<LPWSTR>(u"Locked"), nullptr, nullptr, 0, &need),
            static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  ClosePrinter(h);
}

TEST_F(Spooler, EnumPrintersLevels) {
  PRINTER_INFO_2W pi{};
  // Added after the printer from SetUp but expected first in the listing, so the order is not that
  // of adding.
  pi.pPrinterName = const_cast<LPWSTR>(u"A Second Printer");
  pi.pPortName = const_cast<LPWSTR>(u"FILE:");
  pi.pDriverName = const_cast<LPWSTR>(kDriver);
  ClosePrinter(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi)));
  struct Case {
    DWORD level;
    size_t size;
  };
  for (const Case& c : {Case{1, sizeof(PRINTER_INFO_1W)}, Case{2, sizeof(PRINTER_INFO_2W)},
                        Case{4, sizeof(PRINTER_INFO_4W)}}) {
    SCOPED_TRACE(c.level);
    DWORD count = 0;
    // The records of both printers have to fit, so the least size is twice that of one.
    auto buf = TwoCalls(
        [&](LPBYTE b, DWORD cb, LPDWORD n) { return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, c.level, b, cb, n, &count); },
        2 * c.size);
    ASSERT_EQ(count, 2u);
    auto nameOf = [&](size_t i) {
      // The records stand one after another without gaps, and their strings come after the last of
      // them. The step therefore depends on the level.
      BYTE* rec = buf.data() + i * c.size;
      switch (c.level) {
        case 1: return S(reinterpret_cast<PRINTER_INFO_1W*>(rec)->pName);
        case 2: return S(reinterpret_cast<PRINTER_INFO_2W*>(rec)->pPrinterName);
        default: return S(reinterpret_cast<PRINTER_INFO_4W*>(rec)->pPrinterName);
      }
    };
    EXPECT_EQ(nameOf(0), u"A Second Printer");
    EXPECT_EQ(nameOf(1), kPrinter);
  }
}

}  // namespace

namespace {

// A job's bytes reach its output file; the job is in the queue from its start to its end.
TEST_F(Spooler, JobDataGoesToTheOutputFile) {
  HANDLE h = Open(PRINTER_ACCESS_USE);
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"Letter"), const_cast<LPWSTR>(u"C:\\Out\\job.prn"), nullptr};
  // Creates the folder for the output by putting a file into it.
  machine_.WriteFile("C/Out/.keep", "");
  const DWORD job = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(job, 0u) << GetLastError();
  // The second start is refused while the first document is open, and it must not disturb that
  // one: the writes below still go to it.
  EXPECT_EQ(StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u) << "one document per handle";
  DWORD needed = 0;
  // The result is not looked at, because without a buffer the call fails anyway. A size above 0 is
  // what shows that the job was found.
  GetJobW(h, job, 1, nullptr, 0, &needed);
  EXPECT_GT(needed, 0u) << "the job is queued";
  ASSERT_TRUE(StartPagePrinter(h));
  DWORD written = 0;
  ASSERT_TRUE(WritePrinter(h, const_cast<char*>("page one"), 8, &written));
  EXPECT_EQ(written, 8u);
  // The call from the driver interface writes to the same open document, so its single byte
  // follows the eight before it.
  ASSERT_TRUE(EngWritePrinter(h, const_cast<char*>("+"), 1, &written));
  ASSERT_TRUE(EndPagePrinter(h));
  ASSERT_TRUE(EndDocPrinter(h));
  // Read after the document has ended, since written bytes may be gathered before they go to the
  // file.
  EXPECT_EQ(machine_.ReadFile("C/Out/job.prn"), "page one+");
  SetLastError(0);
  // The job leaves the queue with the end of its document, without being removed by the host.
  EXPECT_FALSE(GetJobW(h, job, 1, nullptr, 0, &needed));
  EXPECT_FALSE(WritePrinter(h, const_cast<char*>("x"), 1, &written)) << "no document";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SPL_NO_STARTDOC));
  ClosePrinter(h);
}

// A long job's bytes arrive whole and in order: blocks smaller and larger than what is gathered
// into one write, past the length where the gathered writes grow.
TEST_F(Spooler, ALongJobsBytesArriveWholeInOrder) {
  HANDLE h = Open(PRINTER_ACCESS_USE);
  machine_.WriteFile("C/Out/.keep", "");
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"Long"), const_cast<LPWSTR>(u"C:\\Out\\long.prn"), nullptr};
  ASSERT_NE(StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u) << GetLastError();
  std::string expected;
  // Lengths just below, at and above round sizes, so that the borders between blocks fall in ever
  // different places. One round is 1716598 bytes; the loop stops after 78 blocks with 22315774
  // bytes, the first total above 20 MiB.
  const size_t blocks[] = {1, 4093, 4096, 70001, 1 << 16, 1536 * 1024 + 7};
  for (size_t i = 0; expected.size() < (size_t(20) << 20); ++i) {
    std::string block(blocks[i % std::size(blocks)], '\0');
    // Each byte depends on its position in the whole job and not in its block: position 1 gives
    // 131, position 2 gives 262 % 251 = 11. The pattern repeats after 251 bytes, which none of the
    // round block sizes is a multiple of, so swapped or repeated pieces show.
    for (size_t k = 0; k < block.size(); ++k) block[k] = static_cast<char>((expected.size() + k) * 131 % 251);
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(h, block.data(), DWORD(block.size()), &written)) << "block " << i;
    // No limit is set here, so even the largest block must be taken in a single call.
    ASSERT_EQ(written, block.size());
    expected += block;
  }
  ASSERT_TRUE(EndDocPrinter(h));
  ClosePrinter(h);
  // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both strings of more than
  // 20 MiB on a failure.
  EXPECT_TRUE(machine_.ReadFile("C/Out/long.prn") == expected) << "the file differs from the bytes written";
}

// A job's output file is a file of the machine: a link its name holds to a file outside is
// replaced, not written through, and a folder linked to outside takes no output.
TEST_F(Spooler, JobOutputNeverLeavesTheMachineThroughALink) {
  // The process number keeps test runs at the same time apart, since this folder lies outside the
  // temporary machine.
  const std::string outside = std::filesystem::temp_directory_path().string() + "/wenx-job-outside-" +
                              std::to_string(getpid());
  std::filesystem::create_directories(outside);
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before the link to it is made.
  std::ofstream(outside + "/job.prn") << "outside";
  machine_.WriteFile("C/Out/.keep", "");
  // The first link stands in place of the output file itself, the second in place of the folder
  // the output goes to. They are treated differently: one is replaced, the other refused.
  std::filesystem::create_symlink(outside + "/job.prn", machine_.root() + "/C/Out/job.prn");
  std::filesystem::create_directory_symlink(outside, machine_.root() + "/C/Linked");
  HANDLE h = Open(PRINTER_ACCESS_USE);
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"Letter"), const_cast<LPWSTR>(u"C:\\Out\\job.prn"), nullptr};
  ASSERT_NE(StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u) << GetLastError();
  DWORD written = 0;
  ASSERT_TRUE(WritePrinter(h, const_cast<char*>("job"), 3, &written));
  ASSERT_TRUE(EndDocPrinter(h));
  // The name now belongs to an ordinary file holding the job, so the link was removed before the
  // bytes were written.
  EXPECT_FALSE(std::filesystem::is_symlink(machine_.root() + "/C/Out/job.prn"));
  EXPECT_EQ(machine_.ReadFile("C/Out/job.prn"), "job");
  DOC_INFO_1W linked{const_cast<LPWSTR>(u"Letter"), const_cast<LPWSTR>(u"C:\\Linked\\new.prn"), nullptr};
  // Refused when the document starts, before a file could be created behind the link.
  EXPECT_EQ(StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&linked)), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  ClosePrinter(h);
  std::ifstream in(outside + "/job.prn");
  // The file the link pointed to still has its old text, neither emptied nor overwritten.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
  EXPECT_FALSE(std::filesystem::exists(outside + "/new.prn"));
  // The test made this folder outside the machine, so it has to remove it itself.
  std::filesystem::remove_all(outside);
}

TEST_F(Spooler, LimitedJobWritesFallShortOrFailAndAbortRemovesTheFile) {
  HANDLE h = Open(PRINTER_ACCESS_USE);
  machine_.WriteFile("C/Out/.keep", "");
  // With a limit of 3 and 6 bytes to write, the first row takes 3 and still reports success. The
  // second reports failure and takes none, so a caller has to look at both the answer and the
  // count.
  const struct {
    BOOL fail;
    BOOL answer;
    DWORD written;
  } cases[] = {{FALSE, TRUE, 3}, {TRUE, FALSE, 0}};
  for (const auto& c : cases) {
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"Letter"), const_cast<LPWSTR>(u"C:\\Out\\cut.prn"), nullptr};
    ASSERT_NE(StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    WinplatLimitJobWrites(3, c.fail);
    // A number neither row expects, so the call has to set the count itself, also when it fails.
    DWORD written = 99;
    EXPECT_EQ(WritePrinter(h, const_cast<char*>("abcdef"), 6, &written), c.answer);
    EXPECT_EQ(written, c.written);
    // The largest DWORD as the limit, so that it no longer cuts anything and does not carry over
    // to later writes.
    WinplatLimitJobWrites(DWORD(-1), FALSE);
    ASSERT_TRUE(AbortPrinter(h));
    // In the first row three bytes had been accepted, so an empty result means that aborting
    // discarded them. It also ends the document, which lets the next row start one on the same
    // handle.
    EXPECT_EQ(machine_.ReadFile("C/Out/cut.prn"), "");
  }
  ClosePrinter(h);
}

}  // namespace

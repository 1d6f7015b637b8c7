// The job-code store: a companion library ("ZORJC64.DLL" in the driver directory) that keeps, per
// printer queue, the job identification a user entered (user code, owner name, passwords, user
// id, document name, fax number and line, authentication user name, password and network key).
// The settings library binds it per context, opens it for the context's queue and moves those
// items between the store and the settings. Every entry of the store answers a 32-bit status, 0
// meaning success. No item value is ever logged; buffers that held a secret are cleared.
#pragma once

#include <windows.h>

#include <cstddef>

#include "core/job_code_binding.h"
#include "db/db.h"

// Companion library file and its two exports.
#define STO_JOBCODE_LIBRARY u"ZORJC64.DLL"
#define STO_JOBCODE_GET_INTERFACE "JCGetInterface"
#define STO_JOBCODE_DISPOSE_INTERFACE "JCDisposeInterface"

// Interface versions: 517 the item store, 642 the cipher the graphics library protects the
// authentication password with.
constexpr DWORD kJobCodeVersionStore = 517;
constexpr DWORD kJobCodeVersionCipher = 642;

// Statuses with a meaning of their own.
constexpr DWORD kJobCodeStatusOk = 0;
constexpr DWORD kJobCodeStatusNoValue = 13;            // the store has no value for the item
constexpr DWORD kJobCodeStatusNotHandled = 0x20000001;  // an item the driver does not handle

// Data types of get/set item.
constexpr DWORD kJobCodeTypeText = 1;
constexpr DWORD kJobCodeTypeNumber = 4;

// The record a message to the store carries: the display language of the settings.
struct JobCodeLanguageRecord {
  DWORD size;         // 8
  WORD primaryLangId;  // primary language id of setting 169 (xdmLanguageID)
  WORD subLangId;      // its sublanguage id
};
static_assert(sizeof(JobCodeLanguageRecord) == 8);
static_assert(offsetof(JobCodeLanguageRecord, primaryLangId) == 4);
static_assert(offsetof(JobCodeLanguageRecord, subLangId) == 6);

// The table of entry points the store hands out for version 517. It crosses the library
// boundary, so the place of every entry is fixed.
struct JobCodeInterface {
  DWORD(WINAPI* open)(const WCHAR* queueName, void** store);
  DWORD(WINAPI* close)(void* store);
  DWORD(WINAPI* getItem)(void* store, DWORD item, DWORD dataType, void* buffer, DWORD size, DWORD* needed);
  DWORD(WINAPI* setItem)(void* store, DWORD item, DWORD dataType, const void* data, DWORD size);
  DWORD(WINAPI* forgetItem)(void* store, DWORD item);  // the store drops its value of the item
  DWORD(WINAPI* message)(void* store, DWORD code, const JobCodeLanguageRecord* language);
  DWORD(WINAPI* setMode)(void* store, DWORD setBits, DWORD clearBits);
  DWORD(WINAPI* getProperty)(void* store, DWORD propertyId, DWORD one, DWORD four, void* buffer, DWORD size,
                             DWORD* needed);
  DWORD(WINAPI* itemAttributes)(void* store, DWORD item, DWORD* attributes);
};
static_assert(offsetof(JobCodeInterface, open) == 0x00);
static_assert(offsetof(JobCodeInterface, close) == 0x08);
static_assert(offsetof(JobCodeInterface, getItem) == 0x10);
static_assert(offsetof(JobCodeInterface, setItem) == 0x18);
static_assert(offsetof(JobCodeInterface, forgetItem) == 0x20);
static_assert(offsetof(JobCodeInterface, message) == 0x28);
static_assert(offsetof(JobCodeInterface, setMode) == 0x30);
static_assert(offsetof(JobCodeInterface, getProperty) == 0x38);
static_assert(offsetof(JobCodeInterface, itemAttributes) == 0x40);

// The cipher interface of version 642: create a context in a mode, destroy it, set a property,
// transform bytes (a null output asks for the output length).
struct JobCodeCipherInterface {
  DWORD(WINAPI* create)(DWORD mode, void** cipher);
  DWORD(WINAPI* destroy)(void* cipher);
  DWORD(WINAPI* setProperty)(void* cipher, DWORD propertyId, const void* data, DWORD size);
  DWORD(WINAPI* transform)(void* cipher, const BYTE* input, DWORD inputLength, BYTE* output, DWORD outputSize,
                           DWORD* outputLength);
};
static_assert(offsetof(JobCodeCipherInterface, transform) == 0x18);

// The exports' types and the per-context binding: core/job_code_binding.h.

// Request codes of StoJobCodeRequest.
enum JobCodeRequest : DWORD {
  kJobCodeRead = 0x100,
  kJobCodeWrite = 0x200,
  kJobCodeReset = 0x400,
  kJobCodeBindOpen = 0x10004,
  kJobCodeBindOpenReadAll = 0x10010,
  kJobCodeCloseUnbind = 0x20008,
  kJobCodeCloseUnbind2 = 0x20020,
  kJobCodeClearSourceFlags = 0x30001,
  kJobCodeReadOnce = 0x30040,
  kJobCodeWriteOnce = 0x30080,
};

// The store's items by number: the job's identification (1-8), the log-in items (9-11) and what
// the driver itself writes (256-258).
enum JobCodeItem : DWORD {
  kJobCodeItemUserCode = 1,
  kJobCodeItemOwnerName = 2,
  kJobCodeItemJobPassword = 3,
  kJobCodeItemUserId = 4,
  kJobCodeItemDocumentName = 5,
  kJobCodeItemTelNo = 6,
  kJobCodeItemTelLine = 7,
  kJobCodeItemStoredPassword = 8,
  kJobCodeItemAuthUserName = 9,
  kJobCodeItemAuthPassword = 10,
  kJobCodeItemNetworkKey = 11,
  kJobCodeItemPdlName = 256,
  kJobCodeItemDriverVersion = 257,
  kJobCodeItemLanguage = 258,
};

// The items as their request bits (`JobCodeItemRow::requestBit`), and the groups of them the
// drivers move together. Every mask of items passed to the store's walks is spelt here.
enum JobCodeItemBits : DWORD {
  kJobCodeBitUserCode = 0x1,
  kJobCodeBitOwnerName = 0x2,
  kJobCodeBitJobPassword = 0x4,
  kJobCodeBitUserId = 0x8,
  kJobCodeBitDocumentName = 0x10,
  kJobCodeBitTelNo = 0x20,
  kJobCodeBitTelLine = 0x40,
  kJobCodeBitStoredPassword = 0x80,
  kJobCodeBitPdlName = 0x100,
  kJobCodeBitDriverVersion = 0x200,
  kJobCodeBitLanguage = 0x400,
  kJobCodeBitAuthUserName = 0x800,
  kJobCodeBitAuthPassword = 0x1000,
  kJobCodeBitNetworkKey = 0x2000,
  // The job's identification: owner name, job password, user id, document name, stored password
  // (158).
  kJobCodeGroupJob = kJobCodeBitOwnerName | kJobCodeBitJobPassword | kJobCodeBitUserId |
                     kJobCodeBitDocumentName | kJobCodeBitStoredPassword,
  // The job's identification and the log-in user name and password (6302).
  kJobCodeGroupJobLogin = kJobCodeGroupJob | kJobCodeBitAuthUserName | kJobCodeBitAuthPassword,
  // The log-in items, present with feature kind 0: user name, password, network key.
  kJobCodeGroupAuth = kJobCodeBitAuthUserName | kJobCodeBitAuthPassword | kJobCodeBitNetworkKey,
  // What a user enters but the user code: the job's identification and the log-in items (14494).
  kJobCodeGroupNoUserCode = kJobCodeGroupJob | kJobCodeGroupAuth,
  // What a user enters, the user code with it (14495).
  kJobCodeGroupUser = kJobCodeBitUserCode | kJobCodeGroupNoUserCode,
  // What the driver itself writes: the language name, driver version and UI language (1792).
  kJobCodeGroupDriver = kJobCodeBitPdlName | kJobCodeBitDriverVersion | kJobCodeBitLanguage,
  // Every item.
  kJobCodeGroupAll = 0x3FFF,
};
static_assert(kJobCodeGroupJob == 158 && kJobCodeGroupJobLogin == 6302 && kJobCodeGroupNoUserCode == 14494 &&
              kJobCodeGroupUser == 14495 && kJobCodeGroupDriver == 1792 && kJobCodeGroupAuth == 0x3800);

// How an item's value is made and kept.
enum class JobCodeItemKind : BYTE {
  kText,           // a text setting, both directions
  kTelLine,        // xdmTelLine, a number travelling as decimal text
  kPdlName,        // the page-description language name, written only
  kDriverVersion,  // the text of wdmDriverVersion, written only
  kLanguage,       // the UI language as a LANGID (a 4-byte number), written only
};

// One item of the store: its number, its request bit and the setting it moves.
struct JobCodeItemRow {
  WORD item;
  DWORD requestBit;
  WORD settingId;  // 0: none
  WORD capacity;   // UTF-16 characters (the setting's size for text settings)
  JobCodeItemKind kind;
};

// The largest capacity of an item, in UTF-16 characters (the authentication password's).
constexpr DWORD kJobCodeMaxCapacity = 193;

// The item table; its order is the order of every walk. `count` receives the number of rows.
const JobCodeItemRow* StoGetJobCodeItemTable(DWORD* count);
// The row of store item `item`, or null.
const JobCodeItemRow* StoFindJobCodeItem(DWORD item);
// `itemBits` without the authentication items 9-11 (0x3800) when feature kind 0 is unavailable.
DWORD StoReduceJobCodeItemBits(DriverContext* context, DWORD itemBits);

// The dispatcher. Walks follow the item table; single item statuses are dropped, only binding and
// opening decide the result (0, or their status).
DWORD StoJobCodeRequest(DriverContext* context, DWORD request, DWORD itemBits);
// Requests 0x30040 and 0x30080; the IfEnabled forms do the same while the job-code switch is on.
DWORD StoGetJobCodeItems(DriverContext* context, DWORD itemBits);
DWORD StoSetJobCodeItems(DriverContext* context, DWORD itemBits);

// Loads the driver directory's store library (when not yet held), resolves both exports and asks
// for interface 517. 0, or the error (the load or lookup's last error, or the store's last
// status), in which case everything is unbound again.
DWORD StoBindJobCodeComponent(JobCodeBinding* binding, DriverContext* context);
// Disposes the interface and frees the library; the store handle is left alone. 0.
DWORD StoUnbindJobCodeComponent(JobCodeBinding* binding, DriverContext* context);
// Opens the store for the context's job-code queue name (succeeds at once when open).
DWORD StoOpenJobCodeSession(DriverContext* context);
// Closes the open store; 0 when nothing was open.
DWORD StoCloseJobCodeSession(DriverContext* context);
// One item from the store into its setting (items 1-11), or from the setting to the store (items
// 1-11, 256-258; `request` 0x400 first resets the setting). 0 without an open store.
DWORD StoGetJobCodeItem(DriverContext* context, DWORD item);
DWORD StoSetJobCodeItem(DriverContext* context, DWORD item, DWORD request);

// Thin calls of the store's entries; property 9 answers 0 when it cannot be read.
DWORD StoGetJobCodeProperty9(JobCodeInterface* iface, void* store);
DWORD StoSetJobCodeMode(JobCodeInterface* iface, void* store, DWORD setBits, DWORD clearBits);
DWORD StoGetJobCodeProperty(JobCodeInterface* iface, void* store, DWORD propertyId, DWORD* value);

// Capacity in bytes of an item for a stand-alone read (2 for items it does not know).
DWORD StoGetJobCodeItemCapacity(DWORD item);
// Reads one item of the printer's queue without a context: binds, opens, reads, releases. At
// most `bufferBytes` bytes (and at most the item's capacity) are copied, the text terminated
// within them. 1 when a value was copied, else 0 (the buffer then keeps its contents).
DWORD StoReadJobCodeItemForQueue(HANDLE printer, DWORD item, DWORD dataType, WCHAR* buffer, DWORD bufferBytes);
// Binds the store of the printer's driver directory (by its full path) into `binding`, zeroed
// first, without a context, and gives the printer's client-side queue name in `queue`
// (`queueChars` characters). 0, or an error with nothing left loaded.
DWORD StoBindJobCodeForPrinter(HANDLE printer, JobCodeBinding* binding, WCHAR* queue, DWORD queueChars);

// Item values may be passwords or keys: every buffer that held one is cleared before it goes.
// Clears `bytes` bytes in a way the compiler keeps.
void StoWipeSecret(void* block, size_t bytes);
// A zeroed heap block for an item value, cleared and freed on every way out; data() is null when
// no memory could be had.
class JobCodeWipedBlock {
 public:
  explicit JobCodeWipedBlock(DWORD bytes);
  ~JobCodeWipedBlock();
  JobCodeWipedBlock(const JobCodeWipedBlock&) = delete;
  JobCodeWipedBlock& operator=(const JobCodeWipedBlock&) = delete;
  BYTE* data() const { return data_; }

 private:
  DWORD bytes_;
  BYTE* data_;
};

// Empties the setting of one job-code item kind (1-11): a text becomes empty, xdmTelLine 0; the
// authentication kinds 9-11 only while feature kind 0 is available. 0, or 0x20000001 for a kind
// it does not know. Kept beside the binding so that the printer interface and the graphics library
// clear an item the same way.
DWORD InstClearJobCodeSetting(DriverContext* context, DWORD kind);

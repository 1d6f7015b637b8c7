// The process-wide table of localized texts that the printer interface sends through escape 122 at
// the start of each document: the names of the three page-number forms of header and footer. The
// escape writes the texts on the application's thread while the header generator reads the keys
// on the device's thread, so every access goes through GrEscapeTextTableAccess.
#pragma once

#include <windows.h>

#include <cstddef>
#include <mutex>
#include <span>

#include "core/escape_text_record.h"

// Holds the table's lock for its own lifetime and hands out the table's records (the end record
// included). Keep the guard short-lived: nothing else may be waited for while it is held.
class GrEscapeTextTableAccess {
 public:
  GrEscapeTextTableAccess();
  GrEscapeTextTableAccess(const GrEscapeTextTableAccess&) = delete;
  GrEscapeTextTableAccess& operator=(const GrEscapeTextTableAccess&) = delete;
  std::span<EscapeTextRecord, kEscapeTextRows + 1> Records();

 private:
  std::lock_guard<std::mutex> guard_;
};

// Escape 122 stores into the table through GrStoreEscapeTexts (escapes.h).

// The resource string id of page-number form `optionCode` (a key of the table, never the end
// record's 0); 0 when the code is none of the table's keys.
WORD GrFindPageFormStringId(WORD optionCode);

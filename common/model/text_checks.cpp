/*
 * Checks text for characters other than ASCII digits.
 */
#include "model/text_checks.h"

BOOL MdlIsAllDigits(const char* text) {
  if (text == nullptr) return FALSE;
  for (const char* at = text; *at != 0; ++at)
    if (*at < '0' || *at > '9') return FALSE;
  // Empty text also ends here.
  return TRUE;
}

/*
 * Turns the judge's narrow sentence about a damaged settings INI into wide text and shows it,
 * returning only once the user closes the box.
 */
#include "settings_ini_notice.h"

#include "store/settings_ini_check.h"

int UiSayDamagedSettingsIni(HANDLE printer, const WCHAR* printerName, HWND owner) {
  char message[1024];
  if (StoJudgePrinterSettingsIni(printer, printerName, message, sizeof message) != kStoIniDamagedKept) return 0;
  // The sentence names a Windows path and ASCII words only.
  WCHAR text[1024];
  size_t n = 0;
  // Going through unsigned char keeps a byte above 127 from sign-extending; stopping at 1023
  // characters leaves room for the terminator.
  for (; message[n] != 0 && n + 1 < 1024; ++n) text[n] = WCHAR(static_cast<unsigned char>(message[n]));
  text[n] = 0;
  if (text[0] >= u'a' && text[0] <= u'z') text[0] = WCHAR(text[0] - u'a' + u'A');
  MessageBoxW(owner, text, printerName, MB_OK | MB_ICONWARNING);
  return 1;
}

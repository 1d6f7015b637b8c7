// The pictures drawn beside the entries of owner-drawn combo boxes: one row per (dialog item,
// value) pair.
#pragma once

#include <windows.h>

struct EntryPictureRow {
  WORD controlId;       // dialog item id of the combo box
  WORD valueCode;       // option value of the entry; 0 ends the table
  WORD pictureId;       // picture of an enabled control
  WORD greyPictureId;   // picture of a grey control, 0 = the enabled picture
  WORD tipStringId;     // hover tip of the entry, 0 = none
};

// The compiled-in table, ended by a row whose value code is 0.
const EntryPictureRow* CfgGetEntryPictureTable();
// The first row of (control id, value code), or null.
const EntryPictureRow* CfgFindEntryPicture(DWORD controlId, DWORD valueCode);

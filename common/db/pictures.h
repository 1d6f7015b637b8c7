// The picture tables of the printer interface: which resource library holds a picture id, and
// where the preview painter places each picture.
#pragma once

#include <windows.h>

// Which library holds a picture.
enum BitmapLibrary : DWORD {
  kBitmapLanguageLibrary = 0,  // the language resource library
  kBitmapCommonLibrary = 1,    // the common bitmap library
};

// {first id, last id, library}; a row with first id 0 ends the table.
struct BitmapRangeRow {
  LONG first;
  LONG last;
  DWORD library;
};

// The range table (12 rows and the end row), searched in order.
const BitmapRangeRow* CfgGetBitmapRangeTable();
// The first row that holds `id`, or null (ids outside 6001-10000 belong to no library).
const BitmapRangeRow* CfgFindBitmapRange(DWORD id);

// One placement of the preview painter. A row with picture id 0 ends the table.
struct PreviewLayoutRow {
  WORD pictureId;
  WORD basePictureId;  // drawn first under this one; 0 none
  SHORT x;             // added to the picture's position
  SHORT y;
  DWORD flags;         // picture flags merged into the caller's
  SHORT width;         // the picture's hot area
  SHORT height;
  SHORT kind;          // 3: the row sets the picture background colour to `value`
  WORD reserved;
  DWORD value;
};
static_assert(sizeof(PreviewLayoutRow) == 24);

const PreviewLayoutRow* CfgGetPreviewLayoutTable();
// The first row of `pictureId` and its index in the table, or null (index 0).
const PreviewLayoutRow* CfgFindPreviewLayoutRow(DWORD pictureId, DWORD* index);

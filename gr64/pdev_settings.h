// The settings a device reads from its context when it is created.
#pragma once

#include <windows.h>

struct Pdev;

// Settings the graphics library reads by id.
enum GrSettingId : DWORD {
  kGrSetOrientation = 7,
  kGrSetPaperSize = 8,
  kGrSetCopies = 12,
  kGrSetPrintQuality = 14,
  kGrSetColor = 15,
  kGrSetSrcPaperLengthDot = 40,
  kGrSetSrcPaperWidthDot = 41,
  kGrSetSrcPaperPrnLengthDot = 42,
  kGrSetSrcPaperPrnWidthDot = 43,
  kGrSetSrcXOffset = 44,
  kGrSetSrcYOffset = 45,
  kGrSetDstPaperPrnLengthDot = 49,
  kGrSetDstPaperPrnWidthDot = 50,
  kGrSetFuncSelectNup = 56,
  kGrSetScaleH = 89,
  kGrSetScaleV = 90,
  kGrSetNupPostKind = 91,
  kGrSetColorMatching = 130,
  kGrSetIcmType = 131,
  kGrSetTextBitmapSupport = 166,
  kGrSetTextBitmap = 167,
  kGrSetLanguageId = 169,
  kGrSetExtPrintArea = 173,
  kGrSetImagePrint = 174,
  kGrSetColorProcess = 175,
  kGrSetExtOutputEmfSpool = 193,
  kGrSetPrnMethod = 209,
  kGrSetMachineTypeColor = 234,
  kGrSetFrontFunc = 348,
  kGrSetHiddenFunc4 = 353,
  kGrSetHiddenFunc5 = 354,
  kGrSetHiddenFunc15 = 364,
  kGrSetHiddenFunc18 = 367,
  kGrSetHiddenFunc26 = 375,
  kGrSetHiddenFunc30 = 379,
  kGrSetHidden2Func9 = 456,
  kGrSetHidden2Func11 = 458,
  kGrSetSammelo = 704,
  kGrSetPrnFuncTakeOver = 10356,
};

// Category of the output-filter plug-ins the device looks for.
inline constexpr char kFilterCategory[] = "iWENXFilter";

// Reads the device's settings, page geometry, driver directory and output filters (state flags
// and page counter cleared).
void GrReadPdevSettings(Pdev* pdev);
// Paper code, physical and printable size (pixels and 0.1 mm), current paper size, offsets.
void GrReadPageGeometry(Pdev* pdev);

// Stand-in area: colour management. Profiles opened from memory and colour transforms are
// handles of their own; the transform carries no colour science, it only has to exist and be
// released once.
#pragma once

#include "winplat/ddi.h"
#include "winplat/files.h"  // FILE_SHARE_READ, OPEN_EXISTING of a profile opened by name

typedef HANDLE HPROFILE;
typedef HPROFILE* PHPROFILE;
typedef HANDLE HTRANSFORM;

typedef struct tagPROFILE {
  DWORD dwType;
  PVOID pProfileData;
  DWORD cbDataSize;
} PROFILE, *PPROFILE, *LPPROFILE;
static_assert(offsetof(PROFILE, pProfileData) == 8 && sizeof(PROFILE) == 24);

#define PROFILE_FILENAME 1
#define PROFILE_MEMBUFFER 2
#define PROFILE_READ 1
#define PROFILE_READWRITE 2
#define PROOF_MODE 0x00000001
#define NORMAL_MODE 0x00000002
#define BEST_MODE 0x00000003
#define ENABLE_GAMUT_CHECKING 0x00010000
#define USE_RELATIVE_COLORIMETRIC 0x00020000
#define FAST_TRANSLATE 0x00040000
#ifndef ERROR_INVALID_PROFILE
#define ERROR_INVALID_PROFILE 2011L
#endif
#ifndef ERROR_INVALID_COLORSPACE
#define ERROR_INVALID_COLORSPACE 2017L
#endif

// Opens a profile. Only PROFILE_MEMBUFFER is served: the buffer must hold an ICC header (at least
// 128 bytes with the "acsp" signature at offset 36) and is copied. Null with
// ERROR_INVALID_PARAMETER or ERROR_INVALID_PROFILE otherwise.
WINPLAT_API HPROFILE WINAPI OpenColorProfileW(PPROFILE pProfile, DWORD dwDesiredAccess, DWORD dwShareMode,
                                              DWORD dwCreationMode);
WINPLAT_API BOOL WINAPI CloseColorProfile(HPROFILE hProfile);
// A transform towards an open destination profile (target profile optional). The logical colour
// space must carry LCS_SIGNATURE.
WINPLAT_API HTRANSFORM WINAPI CreateColorTransformW(LPLOGCOLORSPACEW pLogColorSpace, HPROFILE hDestProfile,
                                                   HPROFILE hTargetProfile, DWORD dwFlags);
// Releasing a handle twice fails with ERROR_INVALID_HANDLE.
WINPLAT_API BOOL WINAPI DeleteColorTransform(HTRANSFORM hxform);

// Linkage and calling-convention macros of the stand-in platform.
#pragma once

#ifdef __cplusplus
#define WINPLAT_EXTERN_C extern "C"
#else
#define WINPLAT_EXTERN_C
#endif

// Functions the stand-in OS offers to drivers and hosts (exported from libwinplat.so).
#define WINPLAT_API WINPLAT_EXTERN_C __attribute__((visibility("default")))

// Calling conventions are meaningless on x86-64 Linux; kept so that signatures read as on Windows.
#define WINAPI
#define APIENTRY
#define CALLBACK
#define STDMETHODCALLTYPE

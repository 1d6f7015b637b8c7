// The Win32 surface that driver code includes carries nothing of the stand-in's module format:
// each declaration below would clash with one that leaked through.
#include <windows.h>
#include <winddi.h>
#include <winspool.h>
#include <commctrl.h>

#if defined(WINPLAT_RESOURCE_SYMBOL) || defined(WINPLAT_RESOURCE_MAGIC)
#error "the resource carrier's macros reach driver code"
#endif
struct _WINPLAT_RESOURCE_DIRECTORY {
  char leaked;
};
typedef char WINPLAT_RESOURCE;
typedef char WINPLAT_VERSION_RESOURCE;
static int WinplatVersionResource;
static_assert(sizeof(_WINPLAT_RESOURCE_DIRECTORY) == 1);

// The resource calls themselves stay.
static_assert(sizeof(&FindResourceW) == sizeof(void*) && RT_STRING_ID == 6);

// Nor anything of the window manager's scripted input.
static int WinplatClick;
typedef char WINPLAT_USER_LOG_ENTRY;
static_assert(sizeof(&SendMessageW) == sizeof(void*) && sizeof(&InitCommonControlsEx) == sizeof(void*));

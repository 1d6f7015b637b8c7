// Compiled-in switches: the build options, the feature kinds, the model feature test and the
// printer interface's fixed switches. Each option and kind has one name here; code that tests one
// names it, never its number. Bits this build leaves clear keep their names so that the code they
// would switch reads as what it is.
#pragma once

#include <windows.h>

struct DriverContext;

// --- Build options -------------------------------------------------------------------------------

// Bits of the compiled-in 64-bit option set; this build sets 7, 8, 11 and 23. Besides the bits
// below, option k (0-15) also decides whether the user-information setting 1169 + k is read from
// the user-information file and whether setting 1185 + k reads 1 (settings/printer data).
enum BuildOption : DWORD {
  // The status link through the other status-communication component (its own registry flag and
  // library): the same answers as kBuildOptionStatusLink gives for its component. Clear.
  kBuildOptionOtherStatusLink = 0,
  // The per-user "Enabled" registry value feeds the second user-information setting (1170). Clear.
  kBuildOptionUserSettingsEnabled = 1,
  // Typed text accepts characters up to 255 instead of 126, and text of kind 1 the colon. Clear.
  kBuildOptionWideTextChars = 2,
  // The edge-and-corner, creep and crop-mark controls of the header-and-footer dialog stay; when
  // clear, the dialog is laid out without them. Clear.
  kBuildOptionEdgeCreep = 6,
  // The status link through the status-communication component: the device query is skipped while
  // the link holds; printer initialisation writes only the font tables then and copies the print
  // server's settings; DEVMODE conversion brings in the server's DEVMODE; the document sheet
  // applies pending server settings; a connection is added under the settings mutex. Set.
  kBuildOptionStatusLink = 7,
  // The tint-block user-interface plug-in: the device sheet loads and unloads its page, the DEVMODE
  // merge switches its setting by the plug-in's presence, and installation records printer data
  // "QCapability". Together with feature kind kFeatureTintBlock. Set.
  kBuildOptionTintBlock = 8,
  // The "UIControl" plug-in category (plug-ins that take over copy guard and watermark) is read;
  // when clear, that category is never looked up. Clear.
  kBuildOptionUiControl = 10,
  // With kBuildOptionCustomMedia: the device query asks for the custom media too. Set.
  kBuildOptionCustomMediaQuery = 11,
  // The custom media list: kept in printer data and the settings section, named in the value
  // texts, and asked of the device (with kBuildOptionCustomMediaQuery and model feature
  // kModelFeatureCustomMedia). Clear: the slots live in the context only.
  kBuildOptionCustomMedia = 12,
  // A tray's media code 0 from the device query stays 0 instead of becoming plain paper. Clear.
  kBuildOptionKeepMediaZero = 13,
  // The alternate custom-size limit rows of a tray (the programming interface's limits). Clear.
  kBuildOptionAlternateLimitRows = 15,
  // Which value list the programming interface's allowed-values query reads. Set.
  kBuildOptionApiValueList = 23,
  // No device query at all: the bidirectional flag stays clear and the query calls answer at once.
  // Clear.
  kBuildOptionNoDeviceQuery = 37,
};

// 1 when `bit` is set in the build options, else 0.
BOOL CfgIsBuildOptionSet(DWORD bit);

// --- Feature kinds -------------------------------------------------------------------------------

// Compiled-in feature kinds; kinds 0-5 are available in this build, any other is not.
enum FeatureKind : DWORD {
  // Authentication: the login items of the job-code store (user name, password, network key), the
  // login-name item at the start of a document, and their request bits.
  kFeatureAuthentication = 0,
  // Print notification: the notification capability is asked at installation, conversion and when
  // the document sheet opens.
  kFeaturePrintNotification = 1,
  // Setting locks: locked values, lock badges and messages, the lock dialog, the lock-default block
  // and the files' lock checks.
  kFeatureLocks = 2,
  // The tint-block plug-in, with kBuildOptionTintBlock.
  kFeatureTintBlock = 3,
  // Custom media: asked of the device and named in the value texts, with kBuildOptionCustomMedia.
  kFeatureCustomMedia = 5,
  kLastFeatureKind = 5,
};

// 1 for feature kinds 0-5 (compiled in), 0 for any other; the context and `unused` are not read.
BOOL CfgIsFeatureKindAvailable(const DriverContext* context, DWORD kind, ULONG_PTR unused);

// --- The model feature mask ----------------------------------------------------------------------

// Bits of the model feature mask, taken from the model list when a context is made.
enum ModelFeature : DWORD {
  kModelFeatureCustomMedia = 0x2,  // bit 1: the model keeps a custom media list
};

// 1 when any bit of `mask` is set in the context's model feature mask; 0 without a work area.
BOOL CfgHasModelFeature(const DriverContext* context, DWORD mask);

// --- The printer interface's switches ------------------------------------------------------------

// The printer interface's job-code requests: compiled in and on.
constexpr bool kCfgJobCodeRequestsOn = true;
// The printer interface's user-code provider: compiled in and off; nothing behind it exists in this
// build.
constexpr bool kCfgUserCodeProviderOn = false;
// The process-wide feature flag word; bit 1 (kCfgFlagLoginNameItem) asks for the login-name item:
// at the start of a document, and for the card authentication of a prompted document sheet.
constexpr DWORD kCfgFeatureFlagWord = 2;
constexpr DWORD kCfgFlagLoginNameItem = 0x2;

// Message boxes and the progress window of the printer interface.
#include "base/message_boxes.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "base/resource_format.h"
#include "core/driver_context.h"
#include "core/system_services.h"
#include "store/display_texts.h"
#include "store/paths.h"

namespace {

// Each of the three blocks of a box holds this much and the room of the prefix, insert and suffix.
constexpr ULONGLONG kBaseBlockBytes = 2048;
// The room of one number of a kind-2 insert.
constexpr ULONGLONG kNumberBytes = 32;
// The line breaks the text adds: two after a prefix, two before and two after a suffix.
constexpr ULONGLONG kPrefixBreakBytes = 4 * sizeof(WCHAR), kSuffixBreakBytes = 8 * sizeof(WCHAR);
// No box shows a text this long; a request that would need blocks larger is refused as if memory
// had run out, so that the sizes below never come near the limits of their types.
constexpr ULONGLONG kMaxBlockBytes = 1ull << 24;
// Characters read of the message string (it fits the smallest block) and of the caption string.
constexpr DWORD kMessageChars = 1024;
constexpr DWORD kCaptionChars = kQueueNameChars;
constexpr DWORD kMaxInsertNumbers = 8;
constexpr std::u16string_view kTwoLineBreaks = u"\r\n\r\n";

constexpr WORD kProgressTemplate = 4006;
constexpr int kProgressTextControl = 5005;

// Bytes of a text with its terminator; 0 for none.
ULONGLONG TextBytes(const WCHAR* text) {
  return text != nullptr ? (ULONGLONG(std::u16string_view(text).size()) + 1) * sizeof(WCHAR) : 0;
}

bool HasInsert(const MessageRequest& r) { return r.insert != nullptr; }

// The size of each block of the request, or 0 when it would exceed kMaxBlockBytes. Each text
// brings its own room and that of the line breaks around it, so that a message of full length
// shows whole with its prefix and suffix.
SIZE_T BlockBytes(const MessageRequest& r) {
  ULONGLONG size = kBaseBlockBytes;
  if (r.prefix != nullptr) size += TextBytes(r.prefix) + kPrefixBreakBytes;
  if (r.suffix != nullptr) size += TextBytes(r.suffix) + kSuffixBreakBytes;
  if (r.insertKind == kUiInsertText) size += TextBytes(static_cast<const WCHAR*>(r.insert));
  if (r.insertKind == kUiInsertNumbers) size += ULONGLONG(r.insertCount) * kNumberBytes;
  return size <= kMaxBlockBytes ? SIZE_T(size) : 0;
}

// Joins the parts into `block` (`capacity` characters, at least 1), cut at its end and terminated.
void Join(WCHAR* block, size_t capacity, std::initializer_list<std::u16string_view> parts) {
  size_t length = 0;
  for (std::u16string_view part : parts) {
    const size_t n = std::min(part.size(), capacity - 1 - length);
    std::copy_n(part.data(), n, block + length);
    length += n;
  }
  block[length] = 0;
}

std::u16string_view OrEmpty(const WCHAR* text) { return text != nullptr ? std::u16string_view(text) : u""; }

// The caption of a box: string `captionId`, or the queue name for 0.
void LoadCaption(DriverContext* context, WORD captionId, WCHAR (&caption)[kCaptionChars]) {
  if (captionId != 0) {
    StoLoadResourceString(context, captionId, caption, kCaptionChars, FALSE);
    return;
  }
  Join(caption, kCaptionChars, {OrEmpty(StoGetSettingsSectionCached(context))});
}

// Fills the raw message from the request's insert into `formatted` (`room` characters).
void FormatMessageText(const MessageRequest& r, const WCHAR* raw, WCHAR* formatted, DWORD room) {
  if (r.insertKind == kUiInsertText) {
    BaseFormatResourceString(raw, kUiInsertText, static_cast<const WCHAR*>(r.insert), nullptr, 0, formatted, room);
    return;
  }
  // Each number is widened to an integer; a count outside 1-8 passes the first number alone.
  const DWORD count = r.insertCount >= 1 && r.insertCount <= kMaxInsertNumbers ? r.insertCount : 1;
  const WORD* given = static_cast<const WORD*>(r.insert);
  LONG numbers[kMaxInsertNumbers] = {};
  for (DWORD i = 0; i < count; ++i) numbers[i] = given[i];
  BaseFormatResourceString(raw, kUiInsertNumbers, nullptr, numbers, count, formatted, room);
}

int ShowWarningKind(DriverContext* context, HWND owner, WORD messageId, DWORD style, DWORD extraStyle,
                    const WCHAR* text) {
  MessageRequest request{};
  request.messageId = messageId;
  request.style = WORD(style);
  request.extraStyle = WORD(extraStyle);
  request.insertKind = kUiInsertText;
  request.insert = text;
  return BaseShowMessageRequest(context, &request, owner != nullptr ? owner : GetActiveWindow());
}

}  // namespace

int BaseShowMessageRequest(DriverContext* context, const MessageRequest* request, HWND owner) {
  if (request == nullptr) return 0;
  const MessageRequest& r = *request;
  // Insert data that cannot be read (no kind, an unknown kind, or no numbers) shows nothing.
  if (HasInsert(r) && (r.insertKind == kUiInsertNone || r.insertKind > kUiInsertNumbers ||
                       (r.insertKind == kUiInsertNumbers && r.insertCount == 0))) {
    return 0;
  }
  const SIZE_T bytes = BlockBytes(r);
  if (bytes == 0) return 0;
  auto* text = static_cast<WCHAR*>(CfgAllocZeroed(bytes));
  auto* formatted = text != nullptr ? static_cast<WCHAR*>(CfgAllocZeroed(bytes)) : nullptr;
  auto* raw = formatted != nullptr ? static_cast<WCHAR*>(CfgAllocZeroed(bytes)) : nullptr;
  int answer = 0;
  if (raw != nullptr) {
    const DWORD chars = DWORD(bytes / sizeof(WCHAR));  // blocks are at most kMaxBlockBytes
    WCHAR caption[kCaptionChars] = {};
    LoadCaption(context, r.captionId, caption);
    StoLoadResourceString(context, r.messageId, raw, kMessageChars, FALSE);
    const WCHAR* message = raw;
    if (HasInsert(r)) {
      FormatMessageText(r, raw, formatted, chars);
      message = formatted;
    }
    const bool prefix = r.prefix != nullptr, suffix = r.suffix != nullptr;
    Join(text, chars,
         {OrEmpty(r.prefix), prefix ? kTwoLineBreaks : u"", message, suffix ? kTwoLineBreaks : u"", OrEmpty(r.suffix),
          suffix ? kTwoLineBreaks : u""});
    answer = MessageBoxW(owner, text, caption, UINT(r.style) | UINT(r.extraStyle));
  }
  CfgFreeIfSet(raw);
  CfgFreeIfSet(formatted);
  CfgFreeIfSet(text);
  return answer;
}

int BaseShowWarningMessage(DriverContext* context, HWND owner, WORD messageId, DWORD extraStyle) {
  return ShowWarningKind(context, owner, messageId, MB_ICONEXCLAMATION, extraStyle, nullptr);
}

int BaseShowWarningOk(DriverContext* context, HWND owner, WORD messageId) {
  return BaseShowWarningMessage(context, owner, messageId, MB_OK);
}

int BaseAskOkCancelWarning(DriverContext* context, HWND owner, WORD messageId) {
  return BaseShowWarningMessage(context, owner, messageId, MB_OKCANCEL);
}

int BaseShowWarningMessageWithText(DriverContext* context, HWND owner, WORD messageId, const WCHAR* text) {
  return ShowWarningKind(context, owner, messageId, MB_ICONEXCLAMATION, MB_OK, text);
}

int BaseShowWarningWithNumber(DriverContext* context, HWND owner, WORD messageId, WORD number) {
  MessageRequest request{};
  request.messageId = messageId;
  request.style = MB_ICONWARNING;
  request.extraStyle = MB_OK;
  request.insertKind = 2;
  request.insertCount = 1;
  request.insert = &number;
  return BaseShowMessageRequest(context, &request, owner != nullptr ? owner : GetActiveWindow());
}

int BaseShowMessageWithStyle(DriverContext* context, HWND owner, WORD messageId, DWORD style, DWORD extraStyle) {
  MessageRequest request{};
  request.messageId = messageId;
  request.style = WORD(style);
  request.extraStyle = WORD(extraStyle);
  return BaseShowMessageRequest(context, &request, owner != nullptr ? owner : GetActiveWindow());
}

DWORD BaseShowSystemErrorMessage(DriverContext* context, DWORD errorCode, HWND owner) {
  WCHAR* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, errorCode,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  if (length != 0 && text != nullptr) {
    WCHAR caption[kCaptionChars] = {};
    LoadCaption(context, 0, caption);
    MessageBoxW(owner, text, caption, MB_ICONWARNING);
  }
  if (text != nullptr) LocalFree(text);
  return 1;
}

HWND BaseShowProgressWindow(DriverContext* context, DWORD messageId) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  HMODULE library = StoLoadResourceDll(context);
  if (work == nullptr || library == nullptr) return nullptr;
  // Modeless: the template is visible and has no procedure; the caller goes on with its work.
  HWND window = CreateDialogParamW(library, MAKEINTRESOURCEW(kProgressTemplate), GetActiveWindow(), nullptr, 0);
  if (window == nullptr) return nullptr;
  StoLoadResourceString(context, messageId, work->scratch, kScratchTextChars, FALSE);
  WCHAR caption[kCaptionChars] = {};
  LoadCaption(context, 0, caption);
  SetWindowTextW(window, caption);
  SetDlgItemTextW(window, kProgressTextControl, work->scratch);
  return window;
}

BOOL BaseCloseProgressWindow(HWND window) { return DestroyWindow(window); }

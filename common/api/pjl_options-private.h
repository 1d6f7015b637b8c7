// What the parts of the PJL option queries share: a setting's current value as the tables compare
// it, and the copy of an answer into a caller's buffer.
#pragma once

#include <windows.h>

#include <cstring>

#include "core/settings_store.h"
#include "model/model_blob.h"

namespace pjl {

constexpr DWORD kMaxTextBytes = 1040;  // larger than any text setting's field

inline LONG CurrentValue(DriverContext* context, DWORD settingId) {
  return LONG(DWORD(CfgGetSettingValue(context, settingId)));
}

// Every answer that copies into a caller's buffer goes through CopyIfFits, so a size is always
// reported and a partial text is never left behind.
inline DWORD CopyIfFits(const char* text, DWORD size, DWORD capacity, char* buffer) {
  if (buffer != nullptr && size != 0 && capacity >= size) std::memcpy(buffer, text, size);
  return size;
}

inline DWORD AnswerText(const char* text, DWORD capacity, char* buffer) {
  if (text == nullptr) return 0;
  return CopyIfFits(text, DWORD(std::strlen(text) + 1), capacity, buffer);
}

inline DescriptionItemNode ReadNode(const DescriptionItemNode* node) {
  return MdlReadRecord<DescriptionItemNode>(node);
}

}  // namespace pjl

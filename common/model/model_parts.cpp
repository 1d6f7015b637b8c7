// The parts every model description has: see model_parts.h.
#include "model/model_parts.h"

#include <cstdio>
#include <cstring>

#include "model/model_blob.h"

namespace {

// Checks that a built model description has the parts a job needs, and words what is wrong for the
// caller. Presence is tested first and the content of the JobStart list second, since the second
// test follows offsets that the first has shown to be set.
constexpr char kUniversalExit[] = "\x1B%-12345X";

// Whether the job's start opens with the universal exit sequence: its first entry is a command
// string whose text begins with it. Every job goes out with what the list sends first.
bool JobStartOpensWithUniversalExit(const ModelDescription* model) {
  const auto list = MdlReadRecord<CommandBlock>(MdlAddress(model->commandLists[kMdlListJobStart]));
  if (list.thenNodes == 0) return false;
  const unsigned char* at = MdlAddress(list.thenNodes);
  // The kind is read by itself first, so an entry that is not a command string is turned down
  // before its other fields are looked at.
  uint64_t kind = 0;
  std::memcpy(&kind, at + offsetof(CommandNode, kind), sizeof kind);
  if (kind != 2) return false;
  const auto node = MdlReadRecord<CommandNode>(at);
  const size_t exitBytes = sizeof kUniversalExit - 1;
  // The sequence is 9 bytes without its NUL, and the length must exceed that, so 10 is the least
  // that passes.
  return node.string != 0 && node.u.length > exitBytes &&
         std::memcmp(MdlAddress(node.string), kUniversalExit, exitBytes) == 0;
}

void Put(char* text, size_t chars, const char* what) {
  if (text != nullptr && chars != 0) std::snprintf(text, chars, "%s", what);
}

}  // namespace

// The text is emptied first and stays empty when the model is complete. A null model is allowed
// and reports all four parts as lacking.
int MdlCheckRequiredParts(const ModelDescription* model, char* text, size_t chars) {
  Put(text, chars, "");
  const struct {
    bool present;
    const char* what;
  } parts[] = {
      {model != nullptr && model->version[0] != 0, "its file version (*FileVersion)"},
      {model != nullptr && model->uiResDllName != 0, "its resource library name (*UIResDLLName)"},
      {model != nullptr && model->commandLists[kMdlListJobStart] != 0,
       "the JobStart command list (*CommandGroup: JobStart)"},
      {model != nullptr && model->commandLists[kMdlListJobEnd] != 0, "the JobEnd command list (*CommandGroup: JobEnd)"},
  };
  char lacks[512] = "";
  for (const auto& part : parts) {
    if (part.present) continue;
    // Each missing part is appended at the current end, with a comma before all but the first;
    // snprintf cuts the list at the buffer's size.
    const size_t used = std::strlen(lacks);
    std::snprintf(lacks + used, sizeof lacks - used, "%s%s", used == 0 ? "" : ", ", part.what);
  }
  // Past this return the model is non-null and has a JobStart list, which the next check relies
  // on.
  if (lacks[0] != 0) {
    Put(text, chars, lacks);
    return kMdlPartsLacking;
  }
  if (!JobStartOpensWithUniversalExit(model)) {
    Put(text, chars,
        "its JobStart command list does not begin with the universal exit sequence (a *CommandString starting "
        "<1B>%%-12345X), so no job would reset the printer before its header");
    return kMdlPartsNoReset;
  }
  return kMdlPartsComplete;
}

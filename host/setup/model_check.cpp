#include "model_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "model/model_parse.h"
#include "wenxstream.h"

namespace wenxsetup {
namespace {

constexpr int kLinesNamed = 5;  // a wrong file skips every statement: name the first few

struct Skipped {
  std::string lines;
  int count = 0;
};

void OnSkipped(void* context, uint32_t line, const char* keyword) {
  auto* s = static_cast<Skipped*>(context);
  if (++s->count > kLinesNamed) return;
  s->lines += "\n  line " + std::to_string(line) + ": ";
  s->lines += *keyword ? "*" + std::string(keyword) + " is skipped (an unknown keyword or name, or a value it cannot read)"
                       : std::string("a statement it cannot read (check the quotes, brackets and colon)");
}

// Whether the job's start opens with the universal exit sequence: its first entry is a command
// string whose text begins with it. Every job goes out with what the list sends first.
bool JobStartOpensWithUniversalExit(const DescriptionParseState* state) {
  const MdlCommandBlock* list = state->commandLists[kMdlJobStart];
  const MdlCommandNode* first = list != nullptr ? list->thenNodes : nullptr;
  if (first == nullptr || first->kind != 2) return false;
  const MdlCommandString* text = MdlFindCommandString(state, first->stringNumber);
  return text != nullptr && text->bytes != nullptr &&
         WsOpensWithUniversalExit({reinterpret_cast<const uint8_t*>(text->bytes), size_t(text->length - 1)});
}

}  // namespace

int CheckModelDescription(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) {
    if (error) *error = "cannot read the model description " + path;
    return 0;
  }
  Skipped skipped;
  MdlParseOptions options = *MdlGetSystemParseOptions();
  options.onSkipped = OnSkipped;
  options.skippedContext = &skipped;
  DescriptionParseState* state =
      MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &options);
  if (!state) {
    if (error) *error = "not enough memory to read the model description " + path;
    return 0;
  }
  const uint32_t read = state->statementsRead;
  // What every model has: a file cut short, or one written without them, reads without a skipped
  // statement, yet its jobs would go out without the job's start and end (no language switch).
  std::string lacks;
  const struct {
    bool present;
    const char* what;
  } kParts[] = {
      {state->version[0] != 0, "its file version (*FileVersion)"},
      {state->uiResDllName != nullptr, "its resource library name (*UIResDLLName)"},
      {state->commandLists[kMdlJobStart] != nullptr, "the JobStart command list (*CommandGroup: JobStart)"},
      {state->commandLists[kMdlJobEnd] != nullptr, "the JobEnd command list (*CommandGroup: JobEnd)"},
  };
  for (const auto& part : kParts) {
    if (!part.present) lacks += (lacks.empty() ? "" : ", ") + std::string(part.what);
  }
  const bool opensWithExit = state->commandLists[kMdlJobStart] == nullptr || JobStartOpensWithUniversalExit(state);
  MdlFreeParseState(state);
  if (read != 0 && !lacks.empty()) {
    if (error) {
      *error = "the model description " + path + " is not complete (cut short?): it lacks " + lacks;
      if (skipped.count > 0) *error += "; the driver would also skip" + skipped.lines;
    }
    return 0;
  }
  if (skipped.count > 0) {
    if (error) {
      *error = "the model description " + path + " is not valid: the driver would skip " +
               std::to_string(skipped.count) + (skipped.count == 1 ? " statement" : " statements") + skipped.lines;
      if (skipped.count > kLinesNamed) *error += "\n  and " + std::to_string(skipped.count - kLinesNamed) + " more";
    }
    return 0;
  }
  if (!opensWithExit) {
    if (error)
      *error = "the model description " + path +
               " is not valid: its JobStart command list does not begin with the universal exit sequence "
               "(a *CommandString starting <1B>%%-12345X), so no job would reset the printer before its header";
    return 0;
  }
  if (read == 0) {
    if (error)
      *error = path + " is not a model description: it has no statement (lines of the form *Keyword: value)";
    return 0;
  }
  return 1;
}

}  // namespace wenxsetup

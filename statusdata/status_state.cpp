#include "status_state.h"

#include <atomic>

namespace {
std::atomic<HMODULE> g_module{nullptr};
// A monitor may switch the language while another thread loads texts; either language is fine,
// but the value itself is never torn.
std::atomic<WORD> g_language{0x0400};
}  // namespace

HMODULE PatModule() { return g_module.load(); }
void PatSetModule(HMODULE module) { g_module.store(module); }
WORD PatCurrentLanguage() { return g_language.load(); }
void PatSetCurrentLanguage(WORD language) { g_language.store(language); }

// The entries the settings library installs for the store.
#include "store/settings_entries.h"

#include <atomic>

namespace {

constexpr StoreEntries kNoEntries{};
std::atomic<const StoreEntries*> g_entries{&kNoEntries};

}  // namespace

void StoInstallSettingsEntries(const StoreEntries* entries) {
  g_entries.store(entries != nullptr ? entries : &kNoEntries, std::memory_order_release);
}

const StoreEntries& StoGetSettingsEntries() { return *g_entries.load(std::memory_order_acquire); }

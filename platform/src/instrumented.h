// Whether this build's heap is a sanitizer's rather than the system allocator's. Memory tricks
// that lean on the system allocator, or that would lose the sanitizer's guards around blocks,
// stay off then.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WINPLAT_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define WINPLAT_SANITIZER_HEAP 1
#endif
#endif
#ifndef WINPLAT_SANITIZER_HEAP
#define WINPLAT_SANITIZER_HEAP 0
#endif

namespace wp {
constexpr bool kSanitizerHeap = WINPLAT_SANITIZER_HEAP != 0;
}  // namespace wp

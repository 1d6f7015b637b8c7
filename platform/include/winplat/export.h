// The one way a deliverable exports an entry point; the linker version script lists the same names.
#pragma once

#define WENX_EXPORT extern "C" __attribute__((visibility("default")))

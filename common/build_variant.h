// Which deliverable a settings-library file is being compiled for. Only the files listed as
// variant sources in common/CMakeLists.txt may include this header; they are compiled once per
// build and choose their build-specific steps with these constants. Everything else is compiled
// once and behaves the same in every deliverable.
#pragma once

#if !defined(WENX_VARIANT_GRAPHICS) || !defined(WENX_VARIANT_INTERFACE)
#error "build_variant.h is for the variant sources listed in common/CMakeLists.txt"
#endif

// The graphics library's build: contexts share the read-only page and control table, and a
// context built from the printer's stored DEVMODE keeps its work settings as stored.
inline constexpr bool kCfgGraphicsBuild = WENX_VARIANT_GRAPHICS != 0;

// The printer interface's build: contexts take the display language from the driver's help file
// and hand over batch-installed job codes, and the DEVMODE steps call the interface's own services
// (core/interface_calls.h), which the printer interface defines.
inline constexpr bool kCfgInterfaceBuild = WENX_VARIANT_INTERFACE != 0;
static_assert(!(kCfgGraphicsBuild && kCfgInterfaceBuild), "a build serves one deliverable");

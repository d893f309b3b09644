#pragma once

#include "utils/math/tex_engine.h"

#include <memory>

// The web TeX engine lives in a module of its own beside this library: it
// brings the web engine (tens of megabytes mapped, thousands of relocations),
// which the program then loads when the first formula is typeset, not at start.
namespace tex_engine_module {

// The module's file name, looked for in this library's folder.
inline constexpr const char *fileName = "libZolvaniWebTex.so";

// A new web TeX engine. When the module cannot be opened, an engine that
// fails to start, so formulas show their error instead of waiting forever.
std::unique_ptr<TexEngine> createWebEngine();

} // namespace tex_engine_module

#pragma once

#include <string_view>

namespace tradorel {

// The program's version, as the build gives it (the project's version).
inline constexpr std::string_view kVersion = TRADOREL_VERSION;

} // namespace tradorel

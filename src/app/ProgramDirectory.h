#pragma once

#include <filesystem>

namespace tradorel {

// The folder of the running program file, as the operating system knows it (not the current
// folder). Every relative path of the system is resolved against it.
std::filesystem::path programDirectory();

} // namespace tradorel

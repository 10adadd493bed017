/*
 * Finds the running program's folder through the /proc/self/exe link, or gives the current folder
 * when that link cannot be read.
 */
#include "app/ProgramDirectory.h"

namespace tradorel {

std::filesystem::path programDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
}

} // namespace tradorel

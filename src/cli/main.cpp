#include "cli/Cli.h"
#include "core/HeapTuning.h"
#include "core/ProgramDirectory.h"

#include <iostream>

int main(int argc, char** argv) {
    tradorel::restartWithHugePageHeap(argv);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> words(argv + 1, argv + argc);
    return tradorel::cli::run(words, tradorel::programDirectory(), std::cout, std::cerr);
}

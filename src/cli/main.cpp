#include <cstdio>

int main() {
    std::puts("tradorel-cli");
    return 0;
}

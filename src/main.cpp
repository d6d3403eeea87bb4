/*
 * Prints a version line for --version; otherwise it just returns 0.
 */
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("TIPLUX 5.01");
        return 0;
    }
    return 0;
}

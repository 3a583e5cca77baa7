// The desktop program: starts the game on the engine's SDL backends.
#include <cstdio>

int main() {
    std::puts("brisvale: the game is not wired yet");
    return 0;
}

// Entry point of the game; the game window and its loop arrive with the shell.
#include <cstdio>

int main() {
  std::puts("Starweave Pub. Version: 1.08");
  return 0;
}

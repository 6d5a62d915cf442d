#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--help") == 0) {
      printf("usage: %s [options] [<rom>]\n", argv[0]);
      return 0;
    }
  }
  fprintf(stderr, "Error: the game host is not built yet\n");
  return 1;
}

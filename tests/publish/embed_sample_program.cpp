// Embedded by the build tests, written out and run again.
#include <cstdio>

int main() {
    std::puts("embedded sample ran");
    return 7;
}

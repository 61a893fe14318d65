// Checks a screenshot: that it is not blank, and that screen points have the colours
// they should.
//   ui_picture_check shot.png [x y r g b]...   (origin bottom left; 0..255 each)
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 5 != 0) {
        std::fprintf(stderr, "usage: %s shot.png [x y r g b]...\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 1;
    }
    std::set<int> colours;
    for (int i = 0; i < w * h && colours.size() < 64; i += 7) colours.insert(px[i * 3] << 16 | px[i * 3 + 1] << 8 | px[i * 3 + 2]);
    int failures = 0;
    if (colours.size() < 8) {
        std::fprintf(stderr, "%s: blank (%zu colours)\n", argv[1], colours.size());
        ++failures;
    }
    constexpr int kTolerance = 40;  // tints and filtering move colours a little
    for (int a = 2; a + 4 < argc; a += 5) {
        const int x = std::atoi(argv[a]), y = std::atoi(argv[a + 1]);
        const int want[3] = {std::atoi(argv[a + 2]), std::atoi(argv[a + 3]), std::atoi(argv[a + 4])};
        if (x < 0 || y < 0 || x >= w || y >= h) {
            std::fprintf(stderr, "(%d, %d) is outside the %dx%d picture\n", x, y, w, h);
            ++failures;
            continue;
        }
        const unsigned char* p = &px[((size_t)(h - 1 - y) * w + x) * 3];
        bool ok = true;
        for (int c = 0; c < 3; ++c) ok = ok && std::abs(p[c] - want[c]) <= kTolerance;
        std::printf("(%d, %d): %d %d %d, want %d %d %d%s\n", x, y, p[0], p[1], p[2], want[0], want[1], want[2], ok ? "" : "  <- wrong");
        if (!ok) ++failures;
    }
    stbi_image_free(px);
    return failures == 0 ? 0 : 1;
}

// Draws the sixteen marks as several people would, for measuring recognition across
// people: each person keeps their own habits (tools/people_hands.h, or a second,
// separate model, tools/other_people.h) over all their drawings.
//   zintara-draw-people [--pen WIDTH] MODEL DIR PEOPLE COUNT SEED [CLASS...]
// MODEL: people or others. Writes DIR/pNN/CLASS-II.bmp, COUNT drawings of each class
// (all sixteen unless named) by each of PEOPLE people, person NN drawn from SEED and NN.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/bmp_writer.h"
#include "other_people.h"
#include "people_hands.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: zintara-draw-people [--pen WIDTH] people|others DIR PEOPLE COUNT SEED [CLASS...]\n");
    return 2;
}

std::string Two(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1, pen = 0;
    if (arg + 1 < argc && std::string(argv[arg]) == "--pen") pen = std::atoi(argv[arg + 1]), arg += 2;
    if (argc - arg < 5 || pen < 0 || pen > 16) return Usage();
    const std::string model = argv[arg], dir = argv[arg + 1];
    const int people = std::atoi(argv[arg + 2]), count = std::atoi(argv[arg + 3]);
    const auto seed = static_cast<uint64_t>(std::strtoull(argv[arg + 4], nullptr, 10));
    if ((model != "people" && model != "others") || people < 1 || people > 99 || count < 1 || count > 999) return Usage();
    std::vector<int> classes;
    for (int i = arg + 5; i < argc; ++i) {
        const int c = zintara::people::ClassIndex(argv[i]);
        if (c < 0) {
            std::fprintf(stderr, "zintara-draw-people: unknown class '%s'\n", argv[i]);
            return 2;
        }
        classes.push_back(c);
    }
    if (classes.empty())
        for (int c = 0; c < zintara::people::kClassCount; ++c) classes.push_back(c);
    for (int n = 0; n < people; ++n) {
        const std::string folder = dir + "/p" + Two(n);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const uint64_t who = seed * 1000 + static_cast<uint64_t>(n);
        const auto person = zintara::people::NewPerson(who, pen);
        const auto other = zintara::other_people::NewPerson(who, pen);
        for (const int c : classes) {
            zintara::people::Random random(who * 131 + static_cast<uint64_t>(c) * 7 + 1);
            zintara::other_hands::Rng rng(static_cast<unsigned>(who * 131 + static_cast<uint64_t>(c) * 7 + 3));
            for (int i = 0; i < count; ++i) {
                uint8_t pixels[zintara::kImageBytes];
                if (model == "people")
                    zintara::people::Draw(c, person, random, pixels);
                else
                    zintara::other_people::Draw(c, other, rng, pixels);
                const std::string path = folder + "/" + zintara::people::kClasses[c] + "-" + Two(i) + ".bmp";
                if (zintara::WriteGreyBmp(path.c_str(), pixels) != zintara::Reason::kNone) {
                    std::fprintf(stderr, "zintara-draw-people: cannot write %s\n", path.c_str());
                    return 1;
                }
            }
        }
    }
    return 0;
}

// Writes the large seeds of the template set fuzzers: the largest set a file may hold
// (8 classes of 256 examples, matched by polar maps), the four shapes padded with
// white space to the 8 MiB cap, and 8 MiB of '[' (refused early). Inputs that cost
// seconds each under the sanitizer are kept to the one that must be there.
//   zintara-fuzz-set-seeds DIR

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/image_size.h"
#include "recognition/template_set.h"
#include "recognition/template_set_file.h"

namespace {

using namespace zintara;

uint32_t state = 12345;
uint8_t Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<uint8_t>(state >> 16);
}

TemplateSet Largest(bool proportioned) {
    TemplateSet set = NewPolarSet();
    set.proportioned = proportioned;
    std::vector<uint8_t> drawing(kImageBytes);
    for (uint8_t& pixel : drawing) pixel = Next() & 1 ? 255 : 0;
    for (int k = 0; k < kMaxClasses; ++k) set.classes.push_back(NewTemplateClass("class-" + std::to_string(k)));
    for (size_t k = 0; k < set.classes.size(); ++k) {
        for (size_t e = 0; e < kMaxExamplesPerClass; ++e) {
            PolarMap map;
            for (uint8_t& cell : map) cell = Next();
            AddPolarExample(set.classes[k], drawing.data(), map);
        }
        Retrain(set, static_cast<int>(k));
    }
    return set;
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zintara-fuzz-set-seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::string padded = EncodeTemplateSet(BuiltInTemplateSet());
    padded.resize(kMaxTemplateSetFileBytes, ' ');
    const bool written = Write(dir + "/largest-polar.json", EncodeTemplateSet(Largest(false))) &&
                         Write(dir + "/largest-version3.json", EncodeTemplateSet(Largest(true))) &&
                         Write(dir + "/padded.json", padded) &&
                         Write(dir + "/brackets.json", std::string(kMaxTemplateSetFileBytes, '['));
    return written ? 0 : 1;
}

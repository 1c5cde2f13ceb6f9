// The analyzer's lines for BMP files, built to WebAssembly and run under Node, so that
// a test can hold them against zintara-analyze's own: [--json] [--templates SET] FILE...
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cli/report.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "recognition/named_sets.h"

// Reads the arguments once, left to right, so an option affects only the files after it: for
// "a.bmp --json b.bmp", a gets a plain line and b a JSON one. Result lines go to stdout and
// refusals to stderr.
int main(int argc, char** argv) {
    using namespace zintara;
    bool json = false;
    TemplateSet set = BuiltInTemplateSet();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
            continue;
        }
        if (std::strcmp(argv[i], "--templates") == 0 && i + 1 < argc) {
            // The ++i steps past SET, so the loop does not take it for a file.
            if (const Refusal refusal = OpenTemplateSet(argv[++i], set); refusal.reason != Reason::kNone) {
                std::fprintf(stderr, "%s: %s\n", argv[i], RefusalText(refusal).c_str());
                // Stops here, since later files would be matched against a set not asked for.
                return 2;
            }
            continue;
        }
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        const Reason refusal = LoadBmp(argv[i], header, pixels);
        auto analysis = std::make_unique<Analysis>();
        // The || leaves the pixels unread when loading failed.
        if (refusal != Reason::kNone || !AnalyzeImage(pixels.get(), set, *analysis)) {
            std::fprintf(stderr, "%s: refused\n", argv[i]);
            // Later files still run, and their success does not clear this.
            status = 1;
            continue;
        }
        std::fputs((json ? cli::JsonLine(argv[i], *analysis) : cli::PlainLine(argv[i], *analysis)).c_str(), stdout);
    }
    return status;
}

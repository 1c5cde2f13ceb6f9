// BM_Analysis's work for a page to time: the analyzer's analysis (the spectrum's
// central band) of the benchmark's corpus, image after image; and the page's own,
// the whole spectrum. Not loaded by the page: the tests load it to measure.
#include <emscripten/emscripten.h>

#include <memory>

#include "image_corpus.h"
#include "recognition/analysis.h"

namespace {

const std::vector<zintara::testing::CorpusImage>& Corpus() {
    static const auto corpus = zintara::testing::MakeCorpus(8);  // the benchmark's 88 images
    return corpus;
}

}  // namespace

extern "C" {

// Analyses `count` images of the corpus from image `first` on; whole: the whole
// spectrum, else the band. Gives the last best class, so that none is left out.
EMSCRIPTEN_KEEPALIVE int zb_analyse(int first, int count, int whole) {
    static auto analysis = std::make_unique<zintara::Analysis>();
    const auto& corpus = Corpus();
    const auto cells = whole ? zintara::SpectrumCells::kWhole : zintara::SpectrumCells::kBand;
    for (int i = 0; i < count; ++i)
        zintara::AnalyzeImage(corpus[(first + i) % corpus.size()].data(), zintara::BuiltInTemplateSet(), *analysis,
                              zintara::kDefaultUnsureAbove, cells);
    return analysis->match.best;
}

EMSCRIPTEN_KEEPALIVE int zb_corpus_size() { return static_cast<int>(Corpus().size()); }

}  // extern "C"

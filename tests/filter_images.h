#pragma once

// The images the filter tests run on: the bundled samples and a slice of the corpus
// (noise, sparse and faint images, shapes).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image/open_image.h"
#include "image_corpus.h"

namespace zintara::testing {

inline const char* const kSampleNames[] = {
    "circle-large",  "circle-offset", "circle-small",   "cross-large",     "cross-offset",    "cross-small",
    "square-large",  "square-offset", "square-small",   "triangle-large",  "triangle-offset", "triangle-small"};

inline CorpusImage ReadSample(const std::string& name) {
    const std::string path = std::string(ZINTARA_SOURCE_DIR) + "/samples/" + name + ".bmp";
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    EXPECT_EQ(LoadBmp(path.c_str(), header, pixels), Reason::kNone) << path;
    return pixels ? CorpusImage(pixels.get(), pixels.get() + kImageBytes) : CorpusImage(kImageBytes, 0);
}

inline std::vector<CorpusImage> FilterTestImages(int corpusPerKind) {
    std::vector<CorpusImage> images;
    for (const char* name : kSampleNames) images.push_back(ReadSample(name));
    for (const auto& image : MakeCorpus(corpusPerKind)) images.push_back(image);
    return images;
}

}  // namespace zintara::testing

#include "recognition/features.h"

#include "base/image_size.h"

namespace zintara {

namespace {
constexpr int kGridOrigin = 32;  // first spectrum row and column the grid covers
constexpr int kBlock = 4;
}  // namespace

void ExtractFeatures(const uint8_t* spectrum, int32_t feature[kFeatureCells]) {
    for (int r = 0; r < kFeatureSide; ++r) {
        for (int c = 0; c < kFeatureSide; ++c) {
            int32_t sum = 0;
            for (int y = 0; y < kBlock; ++y) {
                const uint8_t* row =
                    spectrum + (kGridOrigin + kBlock * r + y) * kImageSide + kGridOrigin + kBlock * c;
                for (int x = 0; x < kBlock; ++x) sum += row[x];
            }
            feature[kFeatureSide * r + c] = sum / 16;
        }
    }

    int32_t minimum = 256;
    int32_t maximum = 0;
    for (int i = 0; i < kFeatureCells; ++i) {
        if (feature[i] < minimum) minimum = feature[i];
        if (feature[i] > maximum) maximum = feature[i];
    }
    if (maximum <= minimum) return;  // a uniform grid keeps its means

    // Quotient first, then the product: the maximum cell may come out as 254.
    const double factor = 255.0 / (maximum - minimum);
    for (int i = 0; i < kFeatureCells; ++i)
        feature[i] = static_cast<int32_t>(static_cast<double>(feature[i] - minimum) * factor);
}

int32_t GridDistance(const int32_t a[kFeatureCells], const int32_t b[kFeatureCells]) {
    int32_t sum = 0;
    for (int i = 0; i < kFeatureCells; ++i) {
        const int32_t d = a[i] - b[i];
        sum += d * d;
    }
    return sum;
}

void ScoresFromDistances(const int32_t* distance, float* score, int count) {
    // The distances pass through the score array as floats, as the dialog keeps them.
    for (int k = 0; k < count; ++k) score[k] = static_cast<float>(distance[k]);

    float smallest = 10000000.0f;
    for (int k = 0; k < count; ++k)
        if (smallest > score[k]) smallest = score[k];
    if (smallest < 1.0f) smallest = 1.0f;

    const double numerator = static_cast<double>(smallest) * 100.0;
    for (int k = 0; k < count; ++k) {
        const double divisor = score[k] >= 1.0f ? static_cast<double>(score[k]) : 1.0;
        score[k] = static_cast<float>(numerator / divisor);
    }
}

int BestClass(const float* score, int count) {
    int best = 0;
    for (int k = 1; k < count; ++k)
        if (score[k] > score[best]) best = k;
    return best;
}

}  // namespace zintara

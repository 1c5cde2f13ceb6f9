#pragma once

// A class's map without each of its examples in turn, as PolarClassMap works it out
// from the others, from the whole class's sums: the others' total is the whole total
// less the example, and an example keeps its turn against the map without one example
// unless the map's few changed cells make another turn best (see Without).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "recognition/polar_match.h"

namespace zintara {

class PolarMapsWithout {
public:
    // Borrows the examples, which must outlive the object.
    PolarMapsWithout(const std::vector<PolarMap>& examples, bool acrossBands);

    // PolarClassMap(examples but e, nullptr, acrossBands), byte for byte; safe to call
    // from several threads at once.
    PolarMap Without(size_t e) const;

private:
    // One turning of the whole class: each example's best turn against `map`, how much
    // further the next best turn is, and the examples' sum read at their turns.
    struct Turning {
        PolarMap map{};
        std::vector<int> turn;
        std::vector<int64_t> margin;
        std::vector<int32_t> distance;  // each example's turned distances, kTurns each
        std::vector<int64_t> total;  // kPolarCells
        int64_t turns = 0;
    };
    void Turn(Turning& turning) const;
    void AddTurned(size_t x, int turn, int64_t sign, int64_t* total) const;

    const std::vector<PolarMap>& examples_;
    bool acrossBands_;
    std::vector<PaddedPolarMap> padded_;
    std::vector<int64_t> squares_;   // each example's sum of squared cells
    std::vector<int64_t> sum_;       // every byte summed over the examples
    Turning turnings_[2];
};

}  // namespace zintara

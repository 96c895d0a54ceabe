#include "encoder/symbol/ReedSolomon.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "encoder/symbol/GaloisField.h"

namespace korvel::encoder::symbol {
namespace {

constexpr int kMaxDegree = kMaxErrorCorrectionCodewords;

// Generator polynomials of every degree 1..30, as the logarithms of their coefficients below
// the leading 1, highest power first: logs[e][0..e-1].
struct Generators {
    std::array<std::array<uint8_t, kMaxDegree>, kMaxDegree + 1> logs{};
    bool everyCoefficientNonZero = true;
};

// Multiplies out (x - 2^0)...(x - 2^(e-1)) for each degree e; in GF(256) minus is plus.
constexpr Generators MakeGenerators() {
    Generators generators;
    for (int degree = 1; degree <= kMaxDegree; ++degree) {
        // coefficients[0] is the leading 1; coefficients[k] belongs to x^(degree - k).
        std::array<uint8_t, kMaxDegree + 1> coefficients{1};
        for (int root = 0; root < degree; ++root) {
            const uint8_t rootValue = kField.exp[root];
            for (int k = root + 1; k >= 1; --k) {
                coefficients[k] = static_cast<uint8_t>(coefficients[k] ^ FieldMultiply(coefficients[k - 1], rootValue));
            }
        }
        for (int k = 1; k <= degree; ++k) {
            if (coefficients[k] == 0) generators.everyCoefficientNonZero = false;
            generators.logs[degree][k - 1] = kField.log[coefficients[k]];
        }
    }
    return generators;
}

constexpr Generators kGenerators = MakeGenerators();
// Kept as logarithms, so each step of the division is a table look-up; that needs every
// coefficient to have one.
static_assert(kGenerators.everyCoefficientNonZero);

}  // namespace

// Long division kept as a shift register: each data codeword shifts the remainder along by one
// and adds the generator times the codeword that fell out.
void ErrorCorrectionCodewords(std::span<const uint8_t> data, std::span<uint8_t> out) {
    const int degree = static_cast<int>(out.size());
    assert(degree >= 1 && degree <= kMaxDegree);
    const uint8_t* generator = kGenerators.logs[static_cast<std::size_t>(degree)].data();
    std::array<uint8_t, kMaxDegree + 1> remainder{};
    for (const uint8_t codeword : data) {
        const uint8_t factor = codeword ^ remainder[0];
        std::copy(remainder.begin() + 1, remainder.begin() + degree, remainder.begin());
        remainder[static_cast<std::size_t>(degree - 1)] = 0;
        if (factor == 0) continue;
        const int factorLog = kField.log[factor];
        for (int k = 0; k < degree; ++k) remainder[k] ^= kField.exp[generator[k] + factorLog];
    }
    std::copy_n(remainder.begin(), degree, out.begin());
}

}  // namespace korvel::encoder::symbol

#pragma once
// Arithmetic in GF(256) as QR Code symbols use it: bytes are polynomials over GF(2) reduced
// by x^8 + x^4 + x^3 + x^2 + 1 (0x11D), and 2 (the polynomial x) generates every non-zero byte.
#include <array>
#include <cstdint>

namespace korvel::encoder::symbol {

inline constexpr unsigned kFieldPolynomial = 0x11D;

struct FieldTables {
    // exp[i] = 2^i for i 0..509: twice round the 255 powers, so exp[log a + log b] needs no
    // reduction modulo 255.
    std::array<uint8_t, 510> exp{};
    // log[a] for a 1..255, 0..254; log[0] is unused and left 0.
    std::array<uint8_t, 256> log{};
};

constexpr FieldTables MakeFieldTables() {
    FieldTables tables;
    unsigned power = 1;
    for (unsigned i = 0; i < 255; ++i) {
        tables.exp[i] = tables.exp[i + 255] = static_cast<uint8_t>(power);
        tables.log[power] = static_cast<uint8_t>(i);
        power <<= 1;
        if (power & 0x100) power ^= kFieldPolynomial;
    }
    return tables;
}

inline constexpr FieldTables kField = MakeFieldTables();

// The product of two field elements, any bytes.
constexpr uint8_t FieldMultiply(uint8_t a, uint8_t b) {
    if (a == 0 || b == 0) return 0;
    return kField.exp[kField.log[a] + kField.log[b]];
}

}  // namespace korvel::encoder::symbol

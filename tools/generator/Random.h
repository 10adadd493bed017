#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tradorel::gen {

// Seeded draws that give the same sequence with every standard library: std::mt19937's output is
// fixed by the standard, the std distributions are not, so every draw is made here by hand.
class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

    // Uniform in [0, n); n must be positive. Multiply-shift: no division, bias below 2^-32 * n.
    std::uint32_t below(std::uint32_t n) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(next()) * n) >> 32);
    }
    std::size_t index(std::size_t size) { return below(static_cast<std::uint32_t>(size)); }

    // Uniform in [low, high], both included.
    std::int32_t between(std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(below(static_cast<std::uint32_t>(high - low) + 1));
    }

    // True with the given chance, in percent.
    bool percent(std::uint32_t chance) { return below(100) < chance; }

    template <typename T> const T& pick(std::span<const T> items) {
        return items[index(items.size())];
    }
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[index(items.size())];
    }

    // An index drawn with the given (non-negative, not all zero) weights.
    std::size_t weighted(std::span<const std::uint32_t> weights) {
        std::uint32_t total = 0;
        for (std::uint32_t weight : weights) {
            total += weight;
        }
        std::uint32_t draw = below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (draw < weights[i]) {
                return i;
            }
            draw -= weights[i];
        }
        return weights.size() - 1;
    }

    // `count` arbitrary bytes (binary subrecord contents).
    std::string bytes(std::size_t count) {
        std::string out(count, '\0');
        std::size_t i = 0;
        while (i < count) {
            std::uint32_t word = next();
            for (int k = 0; k < 4 && i < count; ++k, ++i) {
                out[i] = static_cast<char>(word & 0xFFu);
                word >>= 8;
            }
        }
        return out;
    }

  private:
    std::mt19937 engine_;
};

} // namespace tradorel::gen

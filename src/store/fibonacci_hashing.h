#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace vorlin {

// The home slot of a key in an open-addressing table of a power-of-two size: Fibonacci
// hashing, whose top bits spread keys that differ in few bits. `shift` comes from
// FibonacciShift of the table's size.
constexpr std::size_t FibonacciHome(std::uint64_t key, unsigned shift) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

// The shift that leaves as many bits as index a table of `capacity` slots (a power of two,
// at least two).
constexpr unsigned FibonacciShift(std::size_t capacity) {
    return 64u - static_cast<unsigned>(std::countr_zero(capacity));
}

}  // namespace vorlin

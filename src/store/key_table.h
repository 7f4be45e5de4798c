#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlin {

// Finds the node filed under a key in one or two cache misses, where a walk down a tree of
// 100,000 items costs a dozen or more: an open-addressing hash table (linear probing,
// backward-shift deletion) beside each key tree. It holds borrowed pointers only.
template <typename Node>
class KeyTable {
  public:
    Node* Find(std::int64_t key) const {
        if (size_ == 0) {
            return nullptr;
        }
        for (std::size_t index = Home(key);; index = (index + 1) & mask_) {
            const Slot& slot = slots_[index];
            if (slot.node == nullptr) {
                return nullptr;
            }
            if (slot.key == key) {
                return slot.node;
            }
        }
    }

    // The key must not be present yet.
    void Insert(std::int64_t key, Node* node) {
        if ((size_ + 1) * 10 > slots_.size() * 7) {
            Grow();
        }
        std::size_t index = Home(key);
        while (slots_[index].node != nullptr) {
            index = (index + 1) & mask_;
        }
        slots_[index] = Slot{key, node};
        ++size_;
    }

    void Erase(std::int64_t key) {
        if (size_ == 0) {
            return;
        }
        std::size_t hole = Home(key);
        while (slots_[hole].key != key || slots_[hole].node == nullptr) {
            if (slots_[hole].node == nullptr) {
                return;
            }
            hole = (hole + 1) & mask_;
        }
        // Move later members of the probe run back so that no run has a gap.
        for (std::size_t next = (hole + 1) & mask_; slots_[next].node != nullptr;
             next = (next + 1) & mask_) {
            const std::size_t home = Home(slots_[next].key);
            const bool hole_between_home_and_next =
                hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
            if (hole_between_home_and_next) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
        --size_;
    }

    void Clear() {
        slots_.clear();
        size_ = 0;
        mask_ = 0;
        shift_ = 64;
    }

    std::size_t Size() const { return size_; }
    std::size_t MemoryBytes() const { return slots_.capacity() * sizeof(Slot); }

  private:
    struct Slot {
        std::int64_t key = 0;
        Node* node = nullptr;
    };

    std::size_t Home(std::int64_t key) const {
        // Fibonacci hashing spreads keys that differ in few bits.
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >>
                                        shift_);
    }

    void Grow() {
        const std::size_t capacity = slots_.empty() ? 16 : slots_.size() * 2;
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t bits = capacity; bits > 1; bits >>= 1) {
            --shift_;
        }
        size_ = 0;
        for (const Slot& slot : old) {
            if (slot.node != nullptr) {
                Insert(slot.key, slot.node);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
};

}  // namespace vorlin

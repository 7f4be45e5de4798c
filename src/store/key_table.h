#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/fibonacci_hashing.h"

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

    // False when the key was not present.
    bool Erase(std::int64_t key) {
        if (size_ == 0) {
            return false;
        }
        std::size_t hole = Home(key);
        while (slots_[hole].key != key || slots_[hole].node == nullptr) {
            if (slots_[hole].node == nullptr) {
                return false;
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
        return true;
    }

  private:
    struct Slot {
        std::int64_t key = 0;
        Node* node = nullptr;
    };

    std::size_t Home(std::int64_t key) const {
        return FibonacciHome(static_cast<std::uint64_t>(key), shift_);
    }

    void Grow() {
        const std::size_t capacity = slots_.empty() ? 16 : slots_.size() * 2;
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = FibonacciShift(capacity);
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

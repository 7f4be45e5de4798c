/*
 * A hash map from 32-bit part keys to lists of completion keys: open addressing with linear
 * probing over a power-of-two vector of slots, homed by Fibonacci hashing. A list of one entry
 * sits in the slot's payload; a second distinct entry moves the list into long_lists_, and payload
 * then holds its index there. No slot ever returns to unused: removal only empties a list. Append
 * goes through SlotForAppend, which grows the table at 70% load before probing. Find and Remove go
 * through FindSlot, which stops at the first unused slot.
 */
#include "store/completion_index.h"

#include <algorithm>
#include <utility>

#include "store/fibonacci_hashing.h"

namespace vorlin {

namespace {

// Only keys in 0..0xFFFFFFFF fit the 32-bit slot key; every public method ignores any other key.
bool IsPartKey(std::int64_t key) {
    return key >= 0 && key <= 0xFFFF'FFFFll;
}

}  // namespace

std::size_t CompletionIndex::Home(std::uint32_t part_key) const {
    return FibonacciHome(part_key, shift_);
}

const CompletionIndex::Slot* CompletionIndex::FindSlot(std::uint32_t part_key) const {
    // Until the first Grow, slots_ is empty and shift_ is 64, so no probe may start; size_ stays 0
    // until then.
    if (size_ == 0) {
        return nullptr;
    }
    // The loop ends because the load stays below 70%, which leaves at least one unused slot.
    for (std::size_t index = Home(part_key);; index = (index + 1) & mask_) {
        const Slot& slot = slots_[index];
        if (slot.state == kUnused) {
            return nullptr;
        }
        if (slot.part_key == part_key) {
            return &slot;
        }
    }
}

CompletionIndex::Slot* CompletionIndex::FindSlot(std::uint32_t part_key) {
    return const_cast<Slot*>(std::as_const(*this).FindSlot(part_key));
}

CompletionIndex::Slot& CompletionIndex::SlotForAppend(std::uint32_t part_key) {
    // Growing first, even when the part turns out to be known, keeps this to one probe.
    if ((size_ + 1) * 10 > slots_.size() * 7) {
        Grow();
    }
    for (std::size_t index = Home(part_key);; index = (index + 1) & mask_) {
        Slot& slot = slots_[index];
        if (slot.state == kUnused) {
            // A new part starts with an empty list, so the caller's switch turns it into a single
            // entry.
            slot = Slot{part_key, kEmptyList, 0};
            ++size_;
            return slot;
        }
        if (slot.part_key == part_key) {
            return slot;
        }
    }
}

void CompletionIndex::Grow() {
    // The first table has 64 slots and each growth doubles it, so the size stays a power of two,
    // as mask_ and FibonacciShift need.
    const std::size_t capacity = slots_.empty() ? 64 : slots_.size() * 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = FibonacciShift(capacity);
    // Each used slot is placed again by probing from its new home; size_ and long_lists_ stay as
    // they are, since payload indices do not change.
    for (const Slot& slot : old) {
        if (slot.state != kUnused) {
            std::size_t index = Home(slot.part_key);
            while (slots_[index].state != kUnused) {
                index = (index + 1) & mask_;
            }
            slots_[index] = slot;
        }
    }
}

std::optional<std::span<const std::int64_t>> CompletionIndex::Find(std::int64_t part_key) const {
    if (!IsPartKey(part_key)) {
        return std::nullopt;
    }
    const Slot* slot = FindSlot(static_cast<std::uint32_t>(part_key));
    if (slot == nullptr) {
        return std::nullopt;
    }
    switch (slot->state) {
        case kSingleEntry:
            return std::span<const std::int64_t>(&slot->payload, 1);
        case kLongList:
            return std::span<const std::int64_t>(
                long_lists_[static_cast<std::size_t>(slot->payload)]);
        // A known part with an emptied list gives an empty span, not nullopt.
        default:
            return std::span<const std::int64_t>();
    }
}

void CompletionIndex::Append(std::int64_t part_key, std::int64_t completion_key,
                             bool search_whole_list) {
    if (!IsPartKey(part_key)) {
        return;
    }
    Slot& slot = SlotForAppend(static_cast<std::uint32_t>(part_key));
    switch (slot.state) {
        case kEmptyList:
            slot.state = kSingleEntry;
            slot.payload = completion_key;
            return;
        case kSingleEntry:
            if (slot.payload == completion_key) {
                return;
            }
            // The first two distinct keys form the new long list. Its index, e.g. 0 for the first
            // such list, goes into payload.
            long_lists_.push_back({slot.payload, completion_key});
            slot.state = kLongList;
            slot.payload = static_cast<std::int64_t>(long_lists_.size() - 1);
            return;
        default: {
            std::vector<std::int64_t>& list = long_lists_[static_cast<std::size_t>(slot.payload)];
            // Checking only the last entry is enough when a completion's entries arrive together;
            // the full search is for re-indexing.
            const bool present = (!list.empty() && list.back() == completion_key) ||
                                 (search_whole_list && std::find(list.begin(), list.end(),
                                                                 completion_key) != list.end());
            if (!present) {
                list.push_back(completion_key);
            }
        }
    }
}

void CompletionIndex::Prefetch(std::int64_t part_key) const {
    if (!slots_.empty() && IsPartKey(part_key)) {
        // Only the home slot is fetched; probing past it still misses the cache.
        __builtin_prefetch(&slots_[Home(static_cast<std::uint32_t>(part_key))]);
    }
}

void CompletionIndex::AppendAll(std::span<const std::int64_t> part_keys,
                                std::int64_t completion_key, bool search_whole_list) {
    for (const std::int64_t part_key : part_keys) {
        Prefetch(part_key);
    }
    for (const std::int64_t part_key : part_keys) {
        Append(part_key, completion_key, search_whole_list);
    }
}

void CompletionIndex::Remove(std::int64_t part_key, std::int64_t completion_key) {
    if (!IsPartKey(part_key)) {
        return;
    }
    Slot* slot = FindSlot(static_cast<std::uint32_t>(part_key));
    if (slot == nullptr) {
        return;
    }
    if (slot->state == kSingleEntry && slot->payload == completion_key) {
        // The slot stays used, so the part remains known and later parts' probe runs stay
        // unbroken.
        slot->state = kEmptyList;
    } else if (slot->state == kLongList) {
        // The list keeps its place in long_lists_ and its kLongList state, even when it becomes
        // empty.
        std::erase(long_lists_[static_cast<std::size_t>(slot->payload)], completion_key);
    }
}

}  // namespace vorlin

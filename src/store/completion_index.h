#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vorlin {

// The completion index: for each word part's key, the keys of the completions that part
// leads to, in the order they were indexed. A part stays known once indexed, even when its
// list is emptied. Most parts lead to one completion only, so a list of one lives inside
// the hash slot; longer lists live beside the table.
class CompletionIndex {
  public:
    // The list of a part key, or nothing when the part was never indexed. The span is
    // valid until the index next changes.
    std::optional<std::span<const std::int64_t>> Find(std::int64_t part_key) const;

    // Makes the part known and appends the completion key to its list, unless the list
    // already holds it. Only the last entry is checked for that unless
    // `search_whole_list` is set: a completion's entries are appended together.
    void Append(std::int64_t part_key, std::int64_t completion_key, bool search_whole_list);

    // Append for each part key in turn; the slots are fetched from memory all at once
    // first, since a large index is far bigger than the caches.
    void AppendAll(std::span<const std::int64_t> part_keys, std::int64_t completion_key,
                   bool search_whole_list);

    // Removes every entry of the completion key from the part's list.
    void Remove(std::int64_t part_key, std::int64_t completion_key);

  private:
    // What a slot's `state` says: unused, a known part with an empty list, a list of one
    // entry held in `payload`, or a longer list at position `payload` of long_lists_
    // (a list that has grown stays there).
    static constexpr std::uint32_t kUnused = 0xFFFF'FFFF;
    static constexpr std::uint32_t kEmptyList = 0;
    static constexpr std::uint32_t kSingleEntry = 1;
    static constexpr std::uint32_t kLongList = 2;

    struct Slot {
        std::uint32_t part_key = 0;
        std::uint32_t state = kUnused;
        std::int64_t payload = 0;
    };

    Slot* FindSlot(std::uint32_t part_key);
    const Slot* FindSlot(std::uint32_t part_key) const;
    Slot& SlotForAppend(std::uint32_t part_key);
    std::size_t Home(std::uint32_t part_key) const;
    void Grow();
    void Prefetch(std::int64_t part_key) const;

    std::vector<Slot> slots_;
    std::vector<std::vector<std::int64_t>> long_lists_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
};

}  // namespace vorlin

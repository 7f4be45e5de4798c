#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace vorlin {

// An immutable-size UTF-16 text in one pointer: nothing allocated when empty, else one
// block holding the length and the code units. Items carry seven texts, most of them empty
// or short, and a well-used registry holds hundreds of thousands of items, so a full
// std::u16string (32 bytes before any character) per field costs more than the text.
// Reads as a std::u16string_view; assigning replaces the whole text.
class CompactText {
  public:
    CompactText() = default;
    CompactText(std::u16string_view text) { Assign(text); }  // NOLINT: reads like a string
    CompactText(const std::u16string& text) : CompactText(std::u16string_view(text)) {}
    CompactText(const char16_t* text) : CompactText(std::u16string_view(text)) {}
    CompactText(const CompactText& other) : CompactText(other.view()) {}
    CompactText(CompactText&& other) noexcept = default;
    CompactText& operator=(const CompactText& other) {
        if (this != &other) {
            Assign(other.view());
        }
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept = default;
    CompactText& operator=(std::u16string_view text) {
        Assign(text);
        return *this;
    }
    CompactText& operator=(const std::u16string& text) { return *this = std::u16string_view(text); }
    CompactText& operator=(const char16_t* text) { return *this = std::u16string_view(text); }

    std::u16string_view view() const {
        if (!block_) {
            return {};
        }
        std::uint32_t size = 0;
        std::memcpy(&size, block_.get(), sizeof size);
        return {block_.get() + kHeaderUnits, size};
    }
    operator std::u16string_view() const { return view(); }  // NOLINT: reads like a string
    std::u16string str() const { return std::u16string(view()); }

    bool empty() const { return !block_; }
    std::size_t size() const { return view().size(); }
    void clear() { block_.reset(); }

    friend bool operator==(const CompactText& left, const CompactText& right) {
        return left.view() == right.view();
    }
    friend bool operator==(const CompactText& left, std::u16string_view right) {
        return left.view() == right;
    }
    friend bool operator==(const CompactText& left, const std::u16string& right) {
        return left.view() == std::u16string_view(right);
    }
    friend bool operator==(const CompactText& left, const char16_t* right) {
        return left.view() == std::u16string_view(right);
    }
    friend std::u16string operator+(const CompactText& left, std::u16string_view right) {
        return left.str() + std::u16string(right);
    }
    friend std::u16string operator+(std::u16string_view left, const CompactText& right) {
        return std::u16string(left) + right.str();
    }

  private:
    // The length is stored in the first two code units of the block.
    static constexpr std::size_t kHeaderUnits = 2;

    void Assign(std::u16string_view text) {
        if (text.empty()) {
            block_.reset();
            return;
        }
        auto block = std::make_unique_for_overwrite<char16_t[]>(kHeaderUnits + text.size());
        const auto size = static_cast<std::uint32_t>(text.size());
        std::memcpy(block.get(), &size, sizeof size);
        std::memcpy(block.get() + kHeaderUnits, text.data(), text.size() * sizeof(char16_t));
        block_ = std::move(block);
    }

    std::unique_ptr<char16_t[]> block_;
};

}  // namespace vorlin

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/regex.h"

namespace vorlin {

// The texts of the pattern triggers, sorted without regard to case (a text equal in that
// sense to one present is ignored), each compiled once when it is added. A pattern that
// does not compile stays listed but never matches.
class PatternList {
  public:
    struct Entry {
        std::u16string text;
        std::unique_ptr<RegexPattern> compiled;  // nullptr when the pattern does not compile
    };

    void Add(std::u16string_view pattern);
    void Remove(std::u16string_view pattern);

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

  private:
    // Where the pattern is listed, or where it would be inserted, and whether it is listed.
    std::pair<std::size_t, bool> Locate(std::u16string_view pattern) const;

    std::vector<Entry> entries_;
};

}  // namespace vorlin

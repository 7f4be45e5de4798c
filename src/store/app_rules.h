#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlin {

// How keystrokes are treated: per-application rule and the engine's current mode.
enum TApplicationAction : std::uint8_t {
    aaAllow = 0,
    aaCompatibility = 1,
    aaBlock = 2,
};

// The per-application rules: program paths sorted without regard to case, each with its
// action; a path equal in that sense to a listed one is the same program.
class AppRules {
  public:
    struct Rule {
        std::u16string path;
        TApplicationAction action = aaAllow;
    };

    // Adds the rule, or replaces the action of the listed path.
    void Add(std::u16string_view path, TApplicationAction action);
    void Remove(std::u16string_view path);
    // Changes the action of a listed path; nothing when the path is not listed.
    void Update(std::u16string_view path, TApplicationAction action);
    std::optional<TApplicationAction> Find(std::u16string_view path) const;

    const std::vector<Rule>& Rules() const { return rules_; }

  private:
    // Where the path is listed, or where it would be inserted, and whether it is listed.
    std::pair<std::size_t, bool> Locate(std::u16string_view path) const;

    std::vector<Rule> rules_;
};

}  // namespace vorlin

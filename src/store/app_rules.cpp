#include "store/app_rules.h"

#include <algorithm>

#include "text/compare.h"

namespace vorlin {

std::pair<std::size_t, bool> AppRules::Locate(std::u16string_view path) const {
    const auto position = std::lower_bound(
        rules_.begin(), rules_.end(), path, [](const Rule& rule, std::u16string_view wanted) {
            return CompareTextIgnoringCase(rule.path, wanted) < 0;
        });
    const bool listed =
        position != rules_.end() && CompareTextIgnoringCase(position->path, path) == 0;
    return {static_cast<std::size_t>(position - rules_.begin()), listed};
}

void AppRules::Add(std::u16string_view path, TApplicationAction action) {
    const auto [index, listed] = Locate(path);
    if (listed) {
        rules_[index].action = action;
        return;
    }
    rules_.insert(rules_.begin() + static_cast<std::ptrdiff_t>(index),
                  Rule{std::u16string(path), action});
}

void AppRules::Remove(std::u16string_view path) {
    const auto [index, listed] = Locate(path);
    if (listed) {
        rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void AppRules::Update(std::u16string_view path, TApplicationAction action) {
    const auto [index, listed] = Locate(path);
    if (listed) {
        rules_[index].action = action;
    }
}

std::optional<TApplicationAction> AppRules::Find(std::u16string_view path) const {
    const auto [index, listed] = Locate(path);
    if (listed) {
        return rules_[index].action;
    }
    return std::nullopt;
}

}  // namespace vorlin

#include "store/app_rules.h"

#include <algorithm>

#include "text/compare.h"

namespace vorlin {

namespace {

bool PathBefore(const AppRules::Rule& rule, std::u16string_view path) {
    return CompareTextIgnoringCase(rule.path, path) < 0;
}

}  // namespace

std::vector<AppRules::Rule>::iterator AppRules::LowerBound(std::u16string_view path) {
    return std::lower_bound(rules_.begin(), rules_.end(), path, PathBefore);
}

std::vector<AppRules::Rule>::const_iterator AppRules::LowerBound(std::u16string_view path) const {
    return std::lower_bound(rules_.begin(), rules_.end(), path, PathBefore);
}

void AppRules::Add(std::u16string_view path, TApplicationAction action) {
    const auto position = LowerBound(path);
    if (position != rules_.end() && CompareTextIgnoringCase(position->path, path) == 0) {
        position->action = action;
        return;
    }
    rules_.insert(position, Rule{std::u16string(path), action});
}

void AppRules::Remove(std::u16string_view path) {
    const auto position = LowerBound(path);
    if (position != rules_.end() && CompareTextIgnoringCase(position->path, path) == 0) {
        rules_.erase(position);
    }
}

void AppRules::Update(std::u16string_view path, TApplicationAction action) {
    const auto position = LowerBound(path);
    if (position != rules_.end() && CompareTextIgnoringCase(position->path, path) == 0) {
        position->action = action;
    }
}

std::optional<TApplicationAction> AppRules::Find(std::u16string_view path) const {
    const auto position = LowerBound(path);
    if (position != rules_.end() && CompareTextIgnoringCase(position->path, path) == 0) {
        return position->action;
    }
    return std::nullopt;
}

}  // namespace vorlin

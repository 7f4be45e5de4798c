#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xkb_context;
struct xkb_compose_table;
struct xkb_compose_state;

namespace vorlin {

// What a dead key and the key after it type, from the compose table of the user's locale
// (the same table X applications consult, ~/.XCompose included).
class XkbDeadKeys {
  public:
    // The locale from LC_ALL, LC_CTYPE or LANG; "C" when none is set or its table is
    // missing. Throws std::runtime_error when not even that table can be read.
    explicit XkbDeadKeys(xkb_context* context);
    ~XkbDeadKeys();
    XkbDeadKeys(const XkbDeadKeys&) = delete;
    XkbDeadKeys& operator=(const XkbDeadKeys&) = delete;

    static bool IsDeadKeysym(std::uint32_t keysym);

    // The dead key's own character as Windows shows it while the key waits: the spacing
    // form of its accent (´ for the acute, ¨ for the diaeresis).
    char16_t SpacingCharacter(std::uint32_t dead_keysym);

    // The text of the dead key followed by the keysym; nothing when the pair does not
    // combine.
    std::optional<std::u16string> Combine(std::uint32_t dead_keysym, std::uint32_t next_keysym);

  private:
    struct TableDeleter {
        void operator()(xkb_compose_table* table) const;
    };
    struct StateDeleter {
        void operator()(xkb_compose_state* state) const;
    };
    std::unique_ptr<xkb_compose_table, TableDeleter> table_;
    std::unique_ptr<xkb_compose_state, StateDeleter> state_;
};

}  // namespace vorlin

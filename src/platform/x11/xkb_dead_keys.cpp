#include "platform/x11/xkb_dead_keys.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "text/utf.h"

namespace vorlin {

namespace {

std::string LocaleOfCharacterTypes() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

xkb_compose_table* CreateTable(xkb_context* context) {
    const std::string locale = LocaleOfCharacterTypes();
    xkb_compose_table* table =
        xkb_compose_table_new_from_locale(context, locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (table == nullptr && locale != "C") {
        // A locale without a compose table of its own: the default one still knows the
        // accents.
        table = xkb_compose_table_new_from_locale(context, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
    }
    if (table == nullptr) {
        throw std::runtime_error("Cannot read the compose table of the locale \"" + locale +
                                 "\" (dead keys need the X locale data, libx11-data)");
    }
    return table;
}

struct SpacingAccent {
    std::uint32_t dead_keysym;
    char16_t character;
};

constexpr std::array kSpacingAccents = {
    SpacingAccent{XKB_KEY_dead_grave, u'`'},
    SpacingAccent{XKB_KEY_dead_acute, u'\u00B4'},
    SpacingAccent{XKB_KEY_dead_circumflex, u'^'},
    SpacingAccent{XKB_KEY_dead_tilde, u'~'},
    SpacingAccent{XKB_KEY_dead_macron, u'\u00AF'},
    SpacingAccent{XKB_KEY_dead_breve, u'\u02D8'},
    SpacingAccent{XKB_KEY_dead_abovedot, u'\u02D9'},
    SpacingAccent{XKB_KEY_dead_diaeresis, u'\u00A8'},
    SpacingAccent{XKB_KEY_dead_abovering, u'\u02DA'},
    SpacingAccent{XKB_KEY_dead_doubleacute, u'\u02DD'},
    SpacingAccent{XKB_KEY_dead_caron, u'\u02C7'},
    SpacingAccent{XKB_KEY_dead_cedilla, u'\u00B8'},
    SpacingAccent{XKB_KEY_dead_ogonek, u'\u02DB'},
    SpacingAccent{XKB_KEY_dead_iota, u'\u037A'},
    SpacingAccent{XKB_KEY_dead_voiced_sound, u'\u309B'},
    SpacingAccent{XKB_KEY_dead_semivoiced_sound, u'\u309C'},
};

}  // namespace

void XkbDeadKeys::TableDeleter::operator()(xkb_compose_table* table) const {
    xkb_compose_table_unref(table);
}

void XkbDeadKeys::StateDeleter::operator()(xkb_compose_state* state) const {
    xkb_compose_state_unref(state);
}

XkbDeadKeys::XkbDeadKeys(xkb_context* context)
    : table_(CreateTable(context)),
      state_(xkb_compose_state_new(table_.get(), XKB_COMPOSE_STATE_NO_FLAGS)) {
    if (!state_) {
        throw std::runtime_error("Cannot create a compose state");
    }
}

XkbDeadKeys::~XkbDeadKeys() = default;

bool XkbDeadKeys::IsDeadKeysym(std::uint32_t keysym) {
    // The dead keys' block of the keysym space (dead_grave ... dead_greek and the
    // lower- and upper-case dead vowels).
    return keysym >= XKB_KEY_dead_grave && keysym <= 0xFE8F;
}

char16_t XkbDeadKeys::SpacingCharacter(std::uint32_t dead_keysym) {
    for (const SpacingAccent& accent : kSpacingAccents) {
        if (accent.dead_keysym == dead_keysym) {
            return accent.character;
        }
    }
    // The rarer accents: what the compose table types for the accent before a space, or
    // for the key pressed twice.
    for (const std::uint32_t next : {std::uint32_t{XKB_KEY_space}, dead_keysym}) {
        const std::optional<std::u16string> text = Combine(dead_keysym, next);
        if (text && text->size() == 1) {
            return text->front();
        }
    }
    return u' ';
}

std::optional<std::u16string> XkbDeadKeys::Combine(std::uint32_t dead_keysym,
                                                   std::uint32_t next_keysym) {
    xkb_compose_state_reset(state_.get());
    xkb_compose_state_feed(state_.get(), dead_keysym);
    xkb_compose_state_feed(state_.get(), next_keysym);
    std::optional<std::u16string> result;
    if (xkb_compose_state_get_status(state_.get()) == XKB_COMPOSE_COMPOSED) {
        std::array<char, 64> utf8{};
        const int length = xkb_compose_state_get_utf8(state_.get(), utf8.data(), utf8.size());
        if (length > 0 && static_cast<std::size_t>(length) < utf8.size()) {
            try {
                result =
                    Utf8ToUtf16(std::string_view(utf8.data(), static_cast<std::size_t>(length)));
            } catch (const Utf8Error&) {
                // A broken entry of the user's compose file combines nothing.
            }
        }
    }
    xkb_compose_state_reset(state_.get());
    return result;
}

}  // namespace vorlin

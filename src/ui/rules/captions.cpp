/*
 * Fills the caption table once at construction, taking each caption from a fixed list indexed in
 * TTextEnum order, or "xxx" for every entry in test mode.
 */
#include "ui/rules/captions.h"

namespace vorlin {

namespace {

// The position of each entry must match its TTextEnum value, since Text() indexes the table by
// that value.
constexpr std::array<const char16_t*, kTextCount> kCaptions = {
    u"&About",          u"Action",       u"Backup",
    u"Case sensitive",  u"Clean Up",     u"Delete",
    u"Erase trigger",   u"E&xit",        u"Export to CSV",
    u"Export to XML",   u"&File",        u"Gauges",
    u"&Help",           u"Icon",         u"Import External Text",
    u"Mnemonic",        u"Name",         u"New",
    u"New from Wizard", u"Options",      u"Organise",
    u"RegEx",           u"Restore",      u"Status",
    u"&Tools",          u"Triggered by", u"Usage Statistics",
    u"&View",
};

}  // namespace

TTexts::TTexts(bool test_mode) {
    for (std::size_t index = 0; index < kTextCount; ++index) {
        Texts[index] = test_mode ? u"xxx" : kCaptions[index];
    }
}

}  // namespace vorlin

/*
 * Fills a combo box with swatch-and-name entries for the standard colours, each carrying its
 * 0x00BBGGRR value as item data, followed by a "Custom ..." entry marked through kCustomRole.
 * SetColour selects a colour quietly, inserting a new entry before "Custom ..." when none matches.
 * OnActivated turns the user's choice, or a colour from the picker, into colour_ and emits
 * ColourChosen.
 */
#include "ui/views/colour_box.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include "ui/views/qt_text.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

namespace {

struct NamedColour {
    std::int32_t value;
    const char* name;
};

// The standard colours, as 0x00BBGGRR.
constexpr NamedColour kStandardColours[] = {
    {0x000000, "Black"},  {0x000080, "Maroon"},  {0x008000, "Green"}, {0x008080, "Olive"},
    {0x800000, "Navy"},   {0x800080, "Purple"},  {0x808000, "Teal"},  {0x808080, "Gray"},
    {0xC0C0C0, "Silver"}, {0x0000FF, "Red"},     {0x00FF00, "Lime"},  {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},   {0xFF00FF, "Fuchsia"}, {0xFFFF00, "Aqua"},  {0xFFFFFF, "White"},
};

// This role is kept apart from Qt::UserRole, where each colour entry keeps its value, and only the
// "Custom ..." entry sets it.
constexpr int kCustomRole = Qt::UserRole + 1;

QIcon Swatch(std::int32_t colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(FromWindowsColour(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // The dark grey frame lies inside the 16×12 pixmap's edge, around the filled colour.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

}  // namespace

ColourBox::ColourBox(UserPrompts& prompts, QWidget* parent) : QComboBox(parent), prompts_(prompts) {
    for (const NamedColour& colour : kStandardColours) {
        AddColour(colour.value, QString::fromLatin1(colour.name), count());
    }
    addItem(QStringLiteral("Custom ..."));
    setItemData(count() - 1, true, kCustomRole);
    connect(this, &QComboBox::activated, this, &ColourBox::OnActivated);
    // The box starts on 0, which is Black. SetColour blocks signals, so this sends no
    // ColourChosen.
    SetColour(0);
}

void ColourBox::AddColour(std::int32_t colour, const QString& name, int position) {
    insertItem(position, Swatch(colour), name, colour);
}

int ColourBox::IndexOf(std::int32_t colour) const {
    for (int index = 0; index < count(); ++index) {
        // The first match wins. Entries without valid data, and the "Custom ..." entry, are
        // skipped.
        if (!itemData(index, kCustomRole).toBool() && itemData(index).isValid() &&
            itemData(index).toInt() == colour) {
            return index;
        }
    }
    return -1;
}

void ColourBox::SetColour(std::int32_t colour) {
    // QSignalBlocker mutes currentIndexChanged while the index is set from code.
    const QSignalBlocker quiet(this);
    colour_ = colour;
    int index = IndexOf(colour);
    if (index < 0) {
        // Ahead of "Custom ...": the list keeps every colour chosen in this window.
        AddColour(colour, FromWindowsColour(colour).name().toUpper(), count() - 1);
        index = count() - 2;
    }
    setCurrentIndex(index);
}

void ColourBox::OnActivated(int index) {
    if (itemData(index, kCustomRole).toBool()) {
        const auto picked = prompts_.PickColour(this, FromWindowsColour(colour_));
        // A cancelled pick selects the previous colour again in place of "Custom ...", and returns
        // before any ColourChosen.
        if (!picked) {
            SetColour(colour_);
            return;
        }
        SetColour(ToWindowsColour(*picked));
    } else {
        SetColour(itemData(index).toInt());
    }
    emit ColourChosen(colour_);
}

}  // namespace vorlin

/*
 * Shows the Basic Multilingual Plane as a grid whose cell (row, column) stands for character row ×
 * kCharacterMapColumns + column. The model computes each cell's text, tooltip, alignment and flags
 * only when asked. The view turns a double click on an insertable character into CharacterChosen,
 * and IndexOf maps a character back to its cell.
 */
#include "ui/views/character_map.h"

#include <QHeaderView>

#include "ui/rules/editor_contents.h"

namespace vorlin {

namespace {

// Characters that draw nothing of their own: the controls of C0 and C1.
bool IsControl(char16_t character) {
    // 0x7F (DEL) is grouped with the C1 range 0x80 to 0x9F; the upper bound is exclusive, so 0xA0,
    // the no-break space, is still drawn.
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

}  // namespace

char16_t CharacterMapModel::CharacterAt(const QModelIndex& index) {
    // For example, with 32 columns, row 2 and column 1 give 2 × 32 + 1 = 65, which is 'A'.
    return static_cast<char16_t>(index.row() * kCharacterMapColumns + index.column());
}

int CharacterMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCharacterMapRows;
}

int CharacterMapModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCharacterMapColumns;
}

QVariant CharacterMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const char16_t character = CharacterAt(index);
    switch (role) {
        case Qt::DisplayRole:
            // A non-insertable or control character gets an empty cell but keeps its tooltip, so
            // its code point can still be read.
            if (!CharacterInsertable(character) || IsControl(character)) {
                return QString();
            }
            return QString(QChar(character));
        case Qt::ToolTipRole:
            // The code point is shown as at least four upper-case hex digits, zero-padded: 233
            // gives "U+00E9".
            return QStringLiteral("U+%1")
                .arg(static_cast<int>(character), 4, 16, QLatin1Char('0'))
                .toUpper();
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant CharacterMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the row labels carry text; CharacterMap hides the horizontal header.
    if (role != Qt::DisplayRole || orientation != Qt::Vertical) {
        return {};
    }
    // Each row is labelled with its first code point. For example, section 3 with 32 columns gives
    // 96, which is shown as "0060".
    return QStringLiteral("%1")
        .arg(section * kCharacterMapColumns, 4, 16, QLatin1Char('0'))
        .toUpper();
}

Qt::ItemFlags CharacterMapModel::flags(const QModelIndex& index) const {
    // A cell whose character can't be inserted is neither enabled nor selectable.
    if (!index.isValid() || !CharacterInsertable(CharacterAt(index))) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

CharacterMap::CharacterMap(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("CharacterMap"));
    setModel(&model_);
    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(10);
    // Column width and row height both equal the font's line height plus 6 pixels. Neither can be
    // resized, so the cells stay square.
    horizontalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Insertability is checked again before emitting, so CharacterChosen only ever carries an
    // insertable character.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const char16_t character = CharacterMapModel::CharacterAt(index);
        if (CharacterInsertable(character)) {
            emit CharacterChosen(QChar(character));
        }
    });
}

QModelIndex CharacterMap::IndexOf(char16_t character) const {
    // This is the inverse of CharacterAt: 65 with 32 columns gives row 2, column 1.
    return model_.index(character / kCharacterMapColumns, character % kCharacterMapColumns);
}

}  // namespace vorlin

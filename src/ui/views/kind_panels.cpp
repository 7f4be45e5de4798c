/*
 * Builds the kind-specific panels of the item editor: replacement text with caret position, tokens
 * and a character map; the purge weeks of a completion; and a program with its parameters. Each
 * constructor creates child widgets owned by the panel and wires user edits to the panel's
 * signals. Show methods fill the widgets from stored values with their signals held back where
 * needed, so loading an item does not look like an edit. ShownText and StoredText convert between
 * stored CR LF line ends and the single line breaks the box displays.
 */
#include "ui/views/kind_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/rules/editor_contents.h"
#include "ui/views/character_map.h"
#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

// The box shows lines; the item keeps them separated by CR LF.
QString ShownText(const std::u16string& stored) {
    QString text = ToQString(stored);
    // CR LF must be replaced before a lone CR; the other way round would turn each CR LF into two
    // line breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

TReplacementForm::TReplacementForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReplacementPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Replacement"), this));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("ReplacementText"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars
    text_->setTabChangesFocus(false);                // Tab is typed as text
    layout->addWidget(text_, 1);

    auto* cursor_row = new QHBoxLayout();
    cursor_row->addWidget(new QLabel(QStringLiteral("Reposition cursor to "), this));
    cursor_ = new QSpinBox(this);
    cursor_->setRange(-1, 99999);
    // The spin box starts at 0, so this setValue does change the value. No handler is connected
    // yet, though, so the note is filled by hand just below.
    cursor_->setValue(-1);
    cursor_row->addWidget(cursor_);
    cursor_note_ = new QLabel(ToQString(CursorNote(-1)), this);
    cursor_row->addWidget(cursor_note_);
    cursor_row->addStretch();
    layout->addLayout(cursor_row);

    auto* token_row = new QHBoxLayout();
    token_row->addWidget(new QLabel(QStringLiteral("Add predefined text"), this));
    tokens_ = new QComboBox(this);
    // Entry 0 is the heading, so token i sits at combo index i + 1. Choosing index 3 inserts
    // TokenOfEntry(2), and the list then shows the heading again.
    tokens_->addItem(ToQString(kTokensHeading));
    for (const char16_t* entry : kTokenEntries) {
        tokens_->addItem(ToQString(entry));
    }
    token_row->addWidget(tokens_, 1);
    show_map_ = new QCheckBox(QStringLiteral("Show Char Map"), this);
    token_row->addWidget(show_map_);
    layout->addLayout(token_row);

    map_ = new CharacterMap(this);
    map_->setVisible(false);
    map_->setMinimumHeight(160);
    layout->addWidget(map_, 1);

    connect(text_, &QPlainTextEdit::textChanged, this, &TReplacementForm::ReplacementEdited);
    // Show blocks this signal, so only edits made outside Show update the note and report the
    // position.
    connect(cursor_, &QSpinBox::valueChanged, this, [this](int position) {
        cursor_note_->setText(ToQString(CursorNote(position)));
        emit CursorPositionEdited(position);
    });
    connect(tokens_, &QComboBox::activated, this, [this](int entry) {
        if (entry > 0) {
            Insert(ToQString(TokenOfEntry(entry - 1)));
            tokens_->setCurrentIndex(0);
        }
    });
    // The checkbox drives the map's visibility directly; no other state records it.
    connect(show_map_, &QCheckBox::toggled, map_, &QWidget::setVisible);
    connect(map_, &CharacterMap::CharacterChosen, this,
            [this](QChar character) { Insert(QString(character)); });
}

void TReplacementForm::Insert(const QString& text) {
    // Inserted text replaces any selection and leaves the caret after it. The box's textChanged
    // then reports the edit as ReplacementEdited.
    QTextCursor cursor = text_->textCursor();
    cursor.insertText(text);  // in place of the selection
    text_->setTextCursor(cursor);
    text_->setFocus();
}

void TReplacementForm::Show(const std::u16string& replacement, int cursor_position) {
    // The blockers last until Show returns, so filling the boxes emits neither ReplacementEdited
    // nor CursorPositionEdited. For the same reason the note is updated here by hand.
    const QSignalBlocker block_text(text_);
    const QSignalBlocker block_cursor(cursor_);
    text_->setPlainText(ShownText(replacement));
    cursor_->setValue(cursor_position);
    cursor_note_->setText(ToQString(CursorNote(cursor_position)));
}

std::u16string StoredText(const QPlainTextEdit& box) {
    // The raw text keeps characters the plain form would change (a non-breaking space
    // becomes a blank there); paragraphs and line breaks inside them end lines.
    QString text = box.document()->toRawText();
    // For example, two lines "a" and "b" are read as "a", U+2029, "b" and stored as "a\r\nb".
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return FromQString(text);
}

std::u16string TReplacementForm::Replacement() const {
    return StoredText(*text_);
}

TCompletionForm::TCompletionForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CompletionPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Show fills only the weeks box, and no box here is wired to a signal.
    remove_ = new QCheckBox(QStringLiteral("Remove this entry if unused after "), this);
    layout->addWidget(remove_);
    weeks_ = new QSpinBox(this);
    weeks_->setRange(0, 9999);
    layout->addWidget(weeks_);
    layout->addWidget(new QLabel(QStringLiteral("weeks"), this));
    layout->addStretch();
}

void TCompletionForm::Show(int purge_weeks) {
    weeks_->setValue(purge_weeks);
}

TRunForm::TRunForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RunPanel"));
    // Row 0 holds a label across both columns, row 1 the program box and the browse button, row 2
    // a label, row 3 the parameters box. The empty stretching row 4 pushes everything to the top.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Program / Web Page / Location"), this), 0, 0, 1,
                      2);
    program_ = new QLineEdit(this);
    program_->setObjectName(QStringLiteral("ProgramBox"));
    layout->addWidget(program_, 1, 0);
    browse_ = new QToolButton(this);
    browse_->setText(QStringLiteral("..."));
    browse_->setToolTip(QStringLiteral("Browse"));
    layout->addWidget(browse_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Optional parameters"), this), 2, 0, 1, 2);
    parameters_ = new QLineEdit(this);
    parameters_->setObjectName(QStringLiteral("ParametersBox"));
    layout->addWidget(parameters_, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);

    // textEdited fires only on typing, not on setText, so Show needs no blocker. For the same
    // reason the browse handler emits ProgramEdited itself.
    connect(program_, &QLineEdit::textEdited, this, &TRunForm::ProgramEdited);
    connect(parameters_, &QLineEdit::textEdited, this, &TRunForm::ParametersEdited);
    connect(browse_, &QToolButton::clicked, this, [this] {
        // With no chooser set, the button does nothing. A cancelled choice (no value) leaves the
        // box unchanged.
        if (!ChooseFile) {
            return;
        }
        if (const std::optional<QString> file = ChooseFile()) {
            program_->setText(*file);
            emit ProgramEdited(*file);
        }
    });
}

void TRunForm::Show(const std::u16string& run, const std::u16string& parameters) {
    program_->setText(ToQString(run));
    parameters_->setText(ToQString(parameters));
}

}  // namespace vorlin

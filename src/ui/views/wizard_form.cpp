/*
 * Builds the new-item wizard as a dialog with a two-row kind list and a stacked widget that holds
 * one "step two" page per kind. Selecting a row switches the page. Each change to the kind or to
 * any of the three text fields reruns Check, which asks WizardAcceptable about the current texts
 * and enables or disables OK accordingly. Choice reads the result: a completion gives the phrase
 * only, and a replacement gives the word and the text box's contents through StoredText. Both
 * pages keep their text while hidden, so switching kinds back and forth loses nothing typed.
 */
#include "ui/views/wizard_form.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/rules/editor_contents.h"
#include "ui/views/kind_panels.h"
#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

// Builds an italic, word-wrapped label for the hints under the fields, parented to the page it is
// placed on.
QLabel* Hint(const QString& text, QWidget* parent) {
    auto* hint = new QLabel(text, parent);
    hint->setWordWrap(true);
    QFont font = hint->font();
    font.setItalic(true);
    hint->setFont(font);
    return hint;
}

QLabel* StepTwo(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Step Two. "), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TWizardForm::TWizardForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("WizardForm"));
    setWindowTitle(QStringLiteral("Vorlin - New Item Wizard"));
    auto* layout = new QVBoxLayout(this);

    auto* heading =
        new QLabel(QStringLiteral("This wizard will help you to create some automatic text"), this);
    QFont heading_font = heading->font();
    // The heading is 1.3 times the default point size; for example, 9 pt becomes 11.7 pt.
    heading_font.setPointSizeF(heading_font.pointSizeF() * 1.3);
    heading_font.setBold(true);
    heading->setFont(heading_font);
    layout->addWidget(heading);

    auto* step_one = new QLabel(QStringLiteral("Step One."), this);
    QFont bold = step_one->font();
    bold.setBold(true);
    step_one->setFont(bold);
    layout->addWidget(step_one);
    layout->addWidget(new QLabel(QStringLiteral("I want to have Vorlin"), this));
    kinds_ = new QListWidget(this);
    kinds_->setObjectName(QStringLiteral("KindList"));
    kinds_->addItem(QStringLiteral("replace a word I type with some other text (\"Replacement\")"));
    kinds_->addItem(
        QStringLiteral("suggest words or phrases that match what I am typing (\"Completion\")"));
    // Starting on row 0 makes Replacement the default kind and its page the one shown first.
    kinds_->setCurrentRow(0);
    // The height fits two rows, the frame on both sides and 4 pixels spare; for example, 20-pixel
    // rows and a 1-pixel frame give 20*2+2+4 = 46.
    kinds_->setMaximumHeight(kinds_->sizeHintForRow(0) * 2 + 2 * kinds_->frameWidth() + 4);
    layout->addWidget(kinds_);

    steps_ = new QStackedWidget(this);
    replacement_step_ = new QWidget(steps_);
    auto* replacement = new QVBoxLayout(replacement_step_);
    replacement->setContentsMargins(0, 0, 0, 0);
    replacement->addWidget(StepTwo(replacement_step_));
    replacement->addWidget(new QLabel(QStringLiteral("When I type this word:"), replacement_step_));
    word_ = new QLineEdit(replacement_step_);
    word_->setObjectName(QStringLiteral("WordBox"));
    replacement->addWidget(word_);
    replacement->addWidget(
        Hint(QStringLiteral("Hint: choose something that is easy to remember, and that does not "
                            "clash with any real words you need to type!"),
             replacement_step_));
    replacement->addWidget(
        new QLabel(QStringLiteral("... replace it with this text:"), replacement_step_));
    text_ = new QPlainTextEdit(replacement_step_);
    text_->setObjectName(QStringLiteral("TextBox"));
    // Stretch 1 lets the replacement text box take the page's spare height.
    replacement->addWidget(text_, 1);
    replacement->addWidget(Hint(QStringLiteral("Hint: you can enter any text you like here, "
                                               "including special characters and line breaks"),
                                replacement_step_));

    completion_step_ = new QWidget(steps_);
    auto* completion = new QVBoxLayout(completion_step_);
    completion->setContentsMargins(0, 0, 0, 0);
    completion->addWidget(StepTwo(completion_step_));
    completion->addWidget(
        new QLabel(QStringLiteral("When I start typing this word or phrase:"), completion_step_));
    phrase_ = new QLineEdit(completion_step_);
    phrase_->setObjectName(QStringLiteral("PhraseBox"));
    completion->addWidget(phrase_);
    completion->addWidget(new QLabel(
        QStringLiteral("... pop-up a suggestion window to help me complete it automatically"),
        completion_step_));
    completion->addWidget(Hint(
        QStringLiteral("Hint: you can control how many letters you need to type to make Vorlin "
                       "show its suggestion window by using the Options feature from the menu"),
        completion_step_));
    completion->addStretch();
    // Pages are added in row order, replacement at index 0 and completion at index 1, which the
    // row handler relies on.
    steps_->addWidget(replacement_step_);
    steps_->addWidget(completion_step_);
    layout->addWidget(steps_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(QStringLiteral("Cancel"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(kinds_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Any row other than 1 shows the replacement page, including -1 when nothing is selected.
        // This matches CompletionChosen, which is true only for row 1.
        steps_->setCurrentIndex(row == 1 ? 1 : 0);
        Check();
    });
    connect(word_, &QLineEdit::textChanged, this, &TWizardForm::Check);
    connect(text_, &QPlainTextEdit::textChanged, this, &TWizardForm::Check);
    connect(phrase_, &QLineEdit::textChanged, this, &TWizardForm::Check);
    // Run once here so OK's state fits the empty fields before any edit.
    Check();
    resize(520, 460);
}

bool TWizardForm::CompletionChosen() const {
    return kinds_->currentRow() == 1;
}

void TWizardForm::Check() {
    // All three texts are passed whatever the kind, with the completion flag alongside.
    ok_->setEnabled(WizardAcceptable(CompletionChosen(), FromQString(word_->text()),
                                     StoredText(*text_), FromQString(phrase_->text())));
}

WizardChoice TWizardForm::Choice() const {
    if (CompletionChosen()) {
        // For a completion the replacement text is left empty, even if the hidden page still holds
        // some.
        return {true, FromQString(phrase_->text()), {}};
    }
    return {false, FromQString(word_->text()), StoredText(*text_)};
}

}  // namespace vorlin

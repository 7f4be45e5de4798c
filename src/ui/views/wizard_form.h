#pragma once

#include <QDialog>

#include "ui/rules/item_editing.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace vorlin {

// The new-item wizard: a replacement (a word and the text that replaces it) or a completion
// (a word or phrase to suggest). "OK" is enabled once the chosen kind has what it needs.
class TWizardForm final : public QDialog {
    Q_OBJECT

  public:
    explicit TWizardForm(QWidget* parent = nullptr);

    // What the user described, the texts as typed.
    WizardChoice Choice() const;

    QListWidget* KindList() const { return kinds_; }
    QLineEdit* WordBox() const { return word_; }
    QPlainTextEdit* TextBox() const { return text_; }
    QLineEdit* PhraseBox() const { return phrase_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The step two of the replacement and of the completion.
    QWidget* ReplacementStep() const { return replacement_step_; }
    QWidget* CompletionStep() const { return completion_step_; }

  private:
    bool CompletionChosen() const;
    void Check();

    QListWidget* kinds_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QWidget* replacement_step_ = nullptr;
    QWidget* completion_step_ = nullptr;
    QLineEdit* word_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLineEdit* phrase_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vorlin

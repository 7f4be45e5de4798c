#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace vorlin {

class CharacterMap;

// A multi-line box's text as items store it: lines separated by CR LF, every character kept.
std::u16string StoredText(const QPlainTextEdit& box);

// The kind-specific panels the editor shows under its fields. Each only shows values and
// reports what the user changes; the editor decides what is written where.

// "Replace typing" and "Fast Replace": the replacement text (lines end with CR LF), where
// the caret goes afterwards, tokens to insert and the character map.
class TReplacementForm final : public QWidget {
    Q_OBJECT

  public:
    explicit TReplacementForm(QWidget* parent = nullptr);

    void Show(const std::u16string& replacement, int cursor_position);
    // The text as the item stores it: lines separated by CR LF, every character kept.
    std::u16string Replacement() const;
    QPlainTextEdit* TextBox() const { return text_; }
    QSpinBox* CursorBox() const { return cursor_; }
    QLabel* CursorNoteLabel() const { return cursor_note_; }
    QComboBox* TokenList() const { return tokens_; }
    QCheckBox* CharacterMapCheck() const { return show_map_; }
    CharacterMap* Map() const { return map_; }

  signals:
    void ReplacementEdited();
    void CursorPositionEdited(int position);

  private:
    void Insert(const QString& text);

    QPlainTextEdit* text_ = nullptr;
    QSpinBox* cursor_ = nullptr;
    QLabel* cursor_note_ = nullptr;
    QComboBox* tokens_ = nullptr;
    QCheckBox* show_map_ = nullptr;
    CharacterMap* map_ = nullptr;
};

// "Auto-Complete": the weeks after which an unused completion would go (shown only).
class TCompletionForm final : public QWidget {
    Q_OBJECT

  public:
    explicit TCompletionForm(QWidget* parent = nullptr);
    void Show(int purge_weeks);
    QSpinBox* WeeksBox() const { return weeks_; }

  private:
    QCheckBox* remove_ = nullptr;
    QSpinBox* weeks_ = nullptr;
};

// "Run a program / Go to a folder or URL": what to open and its parameters.
class TRunForm final : public QWidget {
    Q_OBJECT

  public:
    explicit TRunForm(QWidget* parent = nullptr);
    void Show(const std::u16string& run, const std::u16string& parameters);
    QLineEdit* ProgramBox() const { return program_; }
    QLineEdit* ParametersBox() const { return parameters_; }
    QToolButton* BrowseButton() const { return browse_; }

    // Asks for a file to run; set by the editor's owner.
    std::function<std::optional<QString>()> ChooseFile;

  signals:
    void ProgramEdited(const QString& text);
    void ParametersEdited(const QString& text);

  private:
    QLineEdit* program_ = nullptr;
    QLineEdit* parameters_ = nullptr;
    QToolButton* browse_ = nullptr;
};

}  // namespace vorlin

#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "persist/options.h"
#include "store/list_handler.h"
#include "text/clock.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace vorlin {

class BackgroundJob;
class UserPrompts;

// "Import External Text": a text, opened from a file or pasted, is scanned for its
// frequent long words, and the checked ones become completions in the folder "Imported".
// Reading and scanning run on a worker thread with a progress bar and "Cancel", so a text
// of tens of megabytes never freezes the window. A large file is scanned whole while the
// text area shows its beginning; editing the text area makes the text area what is
// scanned.
class TImportForm final : public QDialog {
    Q_OBJECT

  public:
    TImportForm(TListHandler& registry, TOptions& options, const Clock& clock, UserPrompts& prompts,
                QWidget* parent = nullptr);
    ~TImportForm() override;

    // Reads a file into the window, as "Open" does after its dialog.
    void OpenFile(const QString& file);
    // Scans the text ("Begin").
    void Begin();
    // Files the checked words ("Add to Vorlin"); returns how many were offered.
    int AddToVorlin();
    // Whether a file is being read or a text scanned.
    bool Busy() const;

    QPlainTextEdit* TextArea() const { return text_; }
    QListWidget* ResultList() const { return results_; }
    QSpinBox* WordLengthBox() const { return word_length_; }
    QSpinBox* WordFrequencyBox() const { return word_frequency_; }
    QCheckBox* CaseSensitiveBox() const { return case_sensitive_; }
    QLineEdit* PrependBox() const { return prepend_; }
    QLineEdit* AppendBox() const { return append_; }
    QLabel* StatusLine() const { return status_; }
    QProgressBar* ProgressBar() const { return progress_; }
    QPushButton* OpenButton() const { return open_; }
    QPushButton* BeginButton() const { return begin_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* CancelButton() const { return cancel_; }

    // The most characters the text area is given; a longer file shows its beginning.
    static constexpr int kShownCharacters = 200000;

  signals:
    // Completions were filed.
    void WordsImported(int count);

  public slots:
    // Closing stops the work under way.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Open();
    void SetBusy(bool busy);
    void ShowText(std::shared_ptr<const std::u16string> text);

    TListHandler& registry_;
    TOptions& options_;
    const Clock& clock_;
    UserPrompts& prompts_;
    BackgroundJob* job_ = nullptr;
    // The whole text of a file too large for the text area; none when the text area holds
    // the text to scan.
    std::shared_ptr<const std::u16string> file_text_;
    bool filling_ = false;

    QPlainTextEdit* text_ = nullptr;
    QListWidget* results_ = nullptr;
    QSpinBox* word_length_ = nullptr;
    QSpinBox* word_frequency_ = nullptr;
    QSpinBox* phrase_length_ = nullptr;
    QSpinBox* phrase_frequency_ = nullptr;
    QCheckBox* case_sensitive_ = nullptr;
    QLineEdit* prepend_ = nullptr;
    QLineEdit* append_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* begin_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace vorlin

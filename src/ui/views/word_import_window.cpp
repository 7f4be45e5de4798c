/*
 * Builds the import dialog and drives its three steps, Open, Begin and Add to Vorlin, with reading
 * and scanning handed to one BackgroundJob. Each start removes any earlier Finished handler and
 * connects a fresh one that disconnects itself. SetBusy locks the controls and shows the progress
 * bar and Cancel until that handler unlocks them. The worker and the window share results only
 * through shared pointers that both lambdas capture: the read text, the harvest and the elapsed
 * seconds. The text to scan is file_text_ when a large file is loaded and otherwise the text area,
 * and filling_ keeps the program's own writes to the area from dropping file_text_.
 */
#include "ui/views/word_import_window.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include "persist/import.h"
#include "ui/rules/import_texts.h"
#include "ui/views/background_job.h"
#include "ui/views/qt_text.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

namespace {

// The range is set before the value, so a value above the spin box's default maximum of 99 is kept
// rather than clamped.
QSpinBox* NumberBox(int minimum, int maximum, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QLabel* ThenLabel(QWidget* parent) {
    return new QLabel(QStringLiteral("then->"), parent);
}

}  // namespace

TImportForm::TImportForm(TListHandler& registry, TOptions& options, const Clock& clock,
                         UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      registry_(registry),
      options_(options),
      clock_(clock),
      prompts_(prompts),
      job_(new BackgroundJob(this)) {
    setWindowTitle(QStringLiteral("Import External Text"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    text_ = new QPlainTextEdit(splitter);
    text_->setPlainText(ToQString(kWordImportIntroduction));
    results_ = new QListWidget(splitter);
    splitter->addWidget(text_);
    splitter->addWidget(results_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* settings = new QGridLayout;
    // The word length cannot go below 6 and the frequency cannot go below 1; the boxes start at 7
    // and 3.
    word_length_ = NumberBox(6, 999, 7, this);
    word_frequency_ = NumberBox(1, 999999, 3, this);
    phrase_length_ = NumberBox(2, 999, 6, this);
    phrase_frequency_ = NumberBox(1, 999999, 3, this);
    settings->addWidget(new QLabel(QStringLiteral("Minimum word length"), this), 0, 0);
    settings->addWidget(word_length_, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("Minimum frequency"), this), 0, 2);
    settings->addWidget(word_frequency_, 0, 3);
    settings->addWidget(new QLabel(QStringLiteral("Minimum phrase length"), this), 1, 0);
    settings->addWidget(phrase_length_, 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("Minimum frequency"), this), 1, 2);
    settings->addWidget(phrase_frequency_, 1, 3);
    // The scan finds single words only; the phrase settings wait for a phrase scan.
    for (QSpinBox* box : {phrase_length_, phrase_frequency_}) {
        box->setEnabled(false);
        box->setToolTip(QStringLiteral("Phrases are not collected from imported texts yet"));
    }
    case_sensitive_ = new QCheckBox(QStringLiteral("Case-sensitive"), this);
    settings->addWidget(case_sensitive_, 0, 4);
    prepend_ = new QLineEdit(this);
    append_ = new QLineEdit(this);
    settings->addWidget(new QLabel(QStringLiteral("Prepend"), this), 0, 5);
    settings->addWidget(prepend_, 0, 6);
    settings->addWidget(new QLabel(QStringLiteral("Append"), this), 1, 5);
    settings->addWidget(append_, 1, 6);
    settings->setColumnStretch(6, 1);
    layout->addLayout(settings);

    auto* status_row = new QHBoxLayout;
    status_ = new QLabel(ToQString(kWordImportNote), this);
    status_row->addWidget(status_, 1);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setVisible(false);
    status_row->addWidget(progress_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setVisible(false);
    status_row->addWidget(cancel_);
    layout->addLayout(status_row);

    auto* buttons = new QHBoxLayout;
    open_ = new QPushButton(QStringLiteral("Open"), this);
    begin_ = new QPushButton(QStringLiteral("Begin"), this);
    add_ = new QPushButton(QStringLiteral("Add to Vorlin"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(open_);
    buttons->addWidget(ThenLabel(this));
    buttons->addWidget(begin_);
    buttons->addWidget(ThenLabel(this));
    buttons->addWidget(add_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    // With auto-default off, pressing Enter in the prepend, append or other fields does not
    // trigger one of these buttons.
    for (QPushButton* button : {open_, begin_, add_, close_, cancel_}) {
        button->setAutoDefault(false);
    }

    connect(open_, &QPushButton::clicked, this, &TImportForm::Open);
    connect(begin_, &QPushButton::clicked, this, &TImportForm::Begin);
    connect(add_, &QPushButton::clicked, this, &TImportForm::AddToVorlin);
    connect(close_, &QPushButton::clicked, this, &TImportForm::reject);
    // Cancel goes straight to the job's Stop; the scan below checks StopRequested after each step.
    connect(cancel_, &QPushButton::clicked, job_, &BackgroundJob::Stop);
    // The worker's progress values go directly to the bar. While a file is read, the bar is a busy
    // indicator with range 0 to 0 instead.
    connect(job_, &BackgroundJob::Progress, progress_, &QProgressBar::setValue);
    // Typing into the text area makes it the text to scan.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            // Once the user edits the area, its own text is scanned and the large file behind it
            // is dropped.
            file_text_.reset();
        }
    });
    resize(900, 600);
}

TImportForm::~TImportForm() = default;

void TImportForm::showEvent(QShowEvent* event) {
    // Each showing resets the two length boxes to their starting values; the frequency, case and
    // affix settings keep their last values.
    word_length_->setValue(7);
    phrase_length_->setValue(6);
    QDialog::showEvent(event);
}

void TImportForm::reject() {
    // Closing stops the work under way; the job waits for it when it goes.
    job_->Stop();
    QDialog::reject();
}

bool TImportForm::Busy() const {
    return job_->Running();
}

void TImportForm::SetBusy(bool busy) {
    // The phrase boxes are not in this list, so they stay disabled after work ends. The case and
    // affix fields stay editable during work.
    for (QWidget* control : std::initializer_list<QWidget*>{open_, begin_, add_, word_length_,
                                                            word_frequency_, text_}) {
        control->setEnabled(!busy);
    }
    // Each change of busy state starts the bar at 0.
    progress_->setValue(0);
    progress_->setVisible(busy);
    cancel_->setVisible(busy);
}

void TImportForm::Open() {
    const QString file =
        prompts_.OpenFileName(this, QStringLiteral("Open"), ToQString(options_.ImportPath),
                              QStringLiteral("Text files (*.txt);;All Files (*)"));
    if (!file.isEmpty()) {
        OpenFile(file);
    }
}

void TImportForm::OpenFile(const QString& file) {
    auto text = std::make_shared<std::u16string>();
    const std::filesystem::path path(FromQString(QFileInfo(file).absoluteFilePath()));
    SetBusy(true);
    status_->setText(QStringLiteral("Reading %1 ...").arg(QFileInfo(file).fileName()));
    // The handler restores the range to 0 to 100 before SetBusy, so the next scan shows
    // percentages.
    progress_->setRange(0, 0);  // reading says nothing of its progress
    // This removes a Finished handler left connected by an earlier run, so only this read's
    // handler reacts.
    disconnect(job_, &BackgroundJob::Finished, this, nullptr);
    connect(job_, &BackgroundJob::Finished, this, [this, text, file](const QString& error) {
        // The handler disconnects itself first, so a later job's Finished does not run it again.
        disconnect(job_, &BackgroundJob::Finished, this, nullptr);
        progress_->setRange(0, 100);
        SetBusy(false);
        // A non-empty error means the read failed; the text area and file_text_ stay as they were.
        if (!error.isEmpty()) {
            status_->setText(ToQString(kWordImportNote));
            prompts_.Tell(this, UserPrompts::Icon::Error,
                          QStringLiteral("The file could not be read:\r\n\r\n") + error);
            return;
        }
        // Only a successful read remembers the folder for the next Open dialog.
        options_.ImportPath = FromQString(QFileInfo(file).absolutePath());
        ShowText(text);
    });
    // The worker writes only into the shared string; the handler holds the same pointer and passes
    // it to ShowText once the job finishes.
    job_->Start([text, path](JobControl&) { *text = ReadTextFile(path); });
}

void TImportForm::ShowText(std::shared_ptr<const std::u16string> text) {
    // The old results belong to the previous text, so they are cleared.
    results_->clear();
    // setPlainText emits textChanged; with filling_ set, the handler leaves file_text_ alone.
    filling_ = true;
    // For example, a file of 150000 characters is shown whole and scanned from the area. A file of
    // 500000 characters shows its first 200000 while file_text_ keeps all of it for the scan.
    if (text->size() <= static_cast<std::size_t>(kShownCharacters)) {
        text_->setPlainText(ToQString(*text));
        file_text_.reset();
        status_->setText(ToQString(kWordImportNote));
    } else {
        text_->setPlainText(ToQString(
            std::u16string_view(*text).substr(0, static_cast<std::size_t>(kShownCharacters))));
        status_->setText(
            ToQString(LargeFileNote(kShownCharacters, static_cast<long long>(text->size()))));
        file_text_ = std::move(text);
    }
    filling_ = false;
}

void TImportForm::Begin() {
    results_->clear();
    // The area's contents are copied into a new shared string, so the worker never reads the
    // widget.
    const auto text =
        file_text_ ? file_text_
                   : std::make_shared<const std::u16string>(FromQString(text_->toPlainText()));
    // The settings are read on this thread before the start, and the worker gets plain copies.
    const int minimum_length = word_length_->value();
    const int minimum_count = word_frequency_->value();
    // An empty harvest is reported as a cancelled scan in the handler below.
    auto harvest = std::make_shared<std::optional<WordHarvest>>();
    // The scan's own time, measured where it runs.
    auto seconds = std::make_shared<double>(0.0);
    SetBusy(true);
    status_->setText(QStringLiteral("Searching ..."));
    disconnect(job_, &BackgroundJob::Finished, this, nullptr);
    connect(job_, &BackgroundJob::Finished, this, [this, harvest, seconds](const QString& error) {
        disconnect(job_, &BackgroundJob::Finished, this, nullptr);
        SetBusy(false);
        // Scan errors are shown as they come, without the prefix used for read errors.
        if (!error.isEmpty()) {
            status_->setText(ToQString(kWordImportNote));
            prompts_.Tell(this, UserPrompts::Icon::Error, error);
            return;
        }
        if (!harvest->has_value()) {
            status_->setText(QStringLiteral("The scan was cancelled"));
            return;
        }
        // Every found word is listed checked, with its count as the tooltip, so Add to Vorlin
        // takes all of them unless some are unchecked.
        for (const HarvestedWord& word : (*harvest)->words) {
            auto* entry = new QListWidgetItem(ToQString(word.word), results_);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Checked);
            entry->setToolTip(QString::number(word.count));
        }
        status_->setText(
            ToQString(WordImportSummary(static_cast<int>((*harvest)->words.size()),
                                        static_cast<int>((*harvest)->candidates), *seconds)));
    });
    job_->Start([text, minimum_length, minimum_count, harvest, seconds](JobControl& control) {
        QElapsedTimer scan_time;
        scan_time.start();
        // At least 1, so an empty text does not divide by zero in the percentage.
        const double size = std::max<std::size_t>(1, text->size());
        int steps = 0;
        *harvest = HarvestWords(
            *text, minimum_length, minimum_count,
            [&control, &steps, size](const HarvestStep& step) {
                // Progress is sent every 4096 steps rather than at each one. For example, a step
                // position of 250000 in a text of 1000000 characters sets the bar to 25.
                if (++steps % 4096 == 0) {
                    control.SetProgress(static_cast<int>(step.position * 100.0 / size));
                }
                // Returning false ends the scan once Cancel or closing has asked the job to stop.
                return !control.StopRequested();
            });
        *seconds = static_cast<double>(scan_time.nsecsElapsed()) / 1e9;
    });
}

int TImportForm::AddToVorlin() {
    std::vector<std::u16string> words;
    // Only checked rows are taken, with their text as the list shows it.
    for (int index = 0; index < results_->count(); ++index) {
        if (results_->item(index)->checkState() == Qt::Checked) {
            words.push_back(FromQString(results_->item(index)->text()));
        }
    }
    // The prepend and append texts are passed as typed, without trimming, together with the case
    // setting and the clock's current time.
    const int count = AddWordsAsCompletions(registry_, words, FromQString(prepend_->text()),
                                            FromQString(append_->text()),
                                            case_sensitive_->isChecked(), clock_.Now());
    // When the count is zero, neither the message nor the signal is sent.
    if (count > 0) {
        prompts_.Tell(this, UserPrompts::Icon::Information, ToQString(WordsImportedMessage(count)));
        emit WordsImported(count);
    }
    return count;
}

}  // namespace vorlin

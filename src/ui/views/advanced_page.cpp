/*
 * Lays out the Advanced options page and ties its controls to the shared options: the delay range
 * slider and the fuzzy slider write into TOptions as they move, the log button writes a diagnostic
 * file, and the re-index button runs ReKeyItems over the registry with a progress bar. UpdateForm
 * loads the options into the controls with user_input_ off, so the change handlers that loading
 * fires only refresh the labels and write nothing back. The options, registry and prompts are held
 * by reference and must outlive the page.
 */
#include "ui/views/advanced_page.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/rules/options_rules.h"
#include "ui/rules/rekeying.h"
#include "ui/views/qt_text.h"
#include "ui/views/range_slider.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

TAdvancedForm::TAdvancedForm(TOptions& options, TListHandler& registry, UserPrompts& prompts,
                             std::function<LogFacts()> log_facts, QWidget* parent)
    : QWidget(parent),
      options_(options),
      registry_(registry),
      prompts_(prompts),
      log_facts_(std::move(log_facts)) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Advanced Program Options"), this);
    QFont heading_font = heading->font();
    heading_font.setBold(true);
    heading->setFont(heading_font);
    layout->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Typing delay (1/10th sec)"), this), 0, 0);
    // The slider works in delay steps, not milliseconds; DelayStep converts options into steps
    // when loading and DelayMilliseconds converts back on each change.
    delay_ = new RangeSlider(kDelayStepRange.minimum, kDelayStepRange.maximum, this);
    grid->addWidget(delay_, 0, 1, 1, 3);
    delay_text_ = new QLabel(this);
    delay_text_->setMinimumWidth(110);
    grid->addWidget(delay_text_, 0, 4);

    grid->addWidget(new QLabel(QStringLiteral("Fuzzy Matching"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Off"), this), 2, 1);
    fuzzy_ = new QSlider(Qt::Horizontal, this);
    fuzzy_->setRange(kFuzzyMatchingRange.minimum, kFuzzyMatchingRange.maximum);
    fuzzy_->setTickPosition(QSlider::TicksBelow);
    fuzzy_->setPageStep(1);
    grid->addWidget(fuzzy_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Max"), this), 2, 3);
    fuzzy_text_ = new QLabel(this);
    grid->addWidget(fuzzy_text_, 2, 4);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addSpacing(12);

    auto* log_row = new QHBoxLayout;
    log_row->addWidget(
        new QLabel(QStringLiteral("Create Log File (No personal data is stored)"), this));
    log_row->addStretch(1);
    create_log_ = new QPushButton(QStringLiteral("Create ..."), this);
    log_row->addWidget(create_log_);
    layout->addLayout(log_row);

    auto* rekey_row = new QHBoxLayout;
    rekey_row->addWidget(new QLabel(QStringLiteral("Re-index textual database"), this));
    rekey_progress_ = new QProgressBar(this);
    rekey_progress_->setVisible(false);
    rekey_row->addWidget(rekey_progress_, 1);
    rekey_row->addStretch(0);
    rekey_ = new QPushButton(QStringLiteral("Now ..."), this);
    rekey_row->addWidget(rekey_);
    layout->addLayout(rekey_row);
    layout->addStretch(1);

    // Both ends are written on every move, so MinDelay and MaxDelay always come from one pair of
    // slider values.
    connect(delay_, &RangeSlider::ValuesChanged, this, [this](int lower, int upper) {
        if (user_input_) {
            options_.MinDelay = DelayMilliseconds(lower);
            options_.MaxDelay = DelayMilliseconds(upper);
        }
        ShowValues();
    });
    connect(fuzzy_, &QSlider::valueChanged, this, [this](int value) {
        if (user_input_) {
            options_.FuzzyMatching = value;
        }
        ShowValues();
    });
    connect(create_log_, &QPushButton::clicked, this, &TAdvancedForm::CreateLog);
    connect(rekey_, &QPushButton::clicked, this, &TAdvancedForm::ReKey);
    UpdateForm();
}

void TAdvancedForm::UpdateForm() {
    user_input_ = false;
    delay_->SetValues(DelayStep(options_.MinDelay), DelayStep(options_.MaxDelay));
    // Clamped so a stored value outside the slider's range shows at the nearest end, while the
    // option itself is left as stored because user_input_ is off.
    fuzzy_->setValue(kFuzzyMatchingRange.Clamp(options_.FuzzyMatching));
    ShowValues();
    user_input_ = true;
}

void TAdvancedForm::ShowValues() {
    delay_text_->setText(QStringLiteral("%1 to %2 ms")
                             .arg(DelayMilliseconds(delay_->Lower()))
                             .arg(DelayMilliseconds(delay_->Upper())));
    // Zero reads "off", matching the slider's Off end.
    fuzzy_text_->setText(fuzzy_->value() == 0 ? QStringLiteral("off")
                                              : QString::number(fuzzy_->value()));
}

void TAdvancedForm::CreateLog() {
    const QString file =
        prompts_.SaveFileName(this, QStringLiteral("Create Log File"), QString(),
                              QStringLiteral("Log files (*.log)"), QStringLiteral("log"));
    if (file.isEmpty()) {
        return;
    }
    // Without a facts source the log still holds the page's three settings, which always replace
    // whatever the source gave for them.
    LogFacts facts = log_facts_ ? log_facts_() : LogFacts{};
    facts.min_delay = options_.MinDelay;
    facts.max_delay = options_.MaxDelay;
    facts.fuzzy_matching = options_.FuzzyMatching;
    // QSaveFile writes to a temporary file and replaces the chosen file only on commit, so a
    // failed write leaves any earlier file with that name untouched.
    QSaveFile log(file);
    bool written = log.open(QIODevice::WriteOnly);
    for (const std::u16string& line : GatherLogInfo(facts)) {
        // After the first failed write the remaining lines are skipped, and the failure carries
        // through to the error message.
        if (written) {
            // Each line is written as UTF-8 and ended with CR LF.
            written = log.write(ToQString(line).toUtf8() + QByteArrayLiteral("\r\n")) >= 0;
        }
    }
    written = written && log.commit();
    if (written) {
        prompts_.Tell(this, UserPrompts::Icon::Information, ToQString(kLogCreatedMessage));
    } else {
        log.cancelWriting();
        prompts_.Tell(this, UserPrompts::Icon::Error, ToQString(kLogFailedMessage));
    }
}

void TAdvancedForm::ReKey() {
    // The button stays disabled and the bar visible for the whole re-keying, which runs before
    // this method returns.
    rekey_->setEnabled(false);
    rekey_progress_->setValue(0);
    rekey_progress_->setVisible(true);
    ReKeyItems(registry_, [this](int done, int total) {
        // A total of 0 still sets a maximum of 1, since a QProgressBar whose range is 0 to 0 shows
        // a busy indicator instead of a fill.
        rekey_progress_->setMaximum(std::max(1, total));
        rekey_progress_->setValue(done);
    });
    // Filled to the end afterwards whatever the last report said; the bar stays visible until the
    // page is rebuilt.
    rekey_progress_->setValue(rekey_progress_->maximum());
    rekey_->setEnabled(true);
    // Emitted only after ReKeyItems has returned and the button is enabled again.
    emit ItemsReKeyed();
}

}  // namespace vorlin

/*
 * Builds the statistics page: the chart widget on top takes all spare height, over a row with the
 * productivity boost bar, the mega-total label and the Reset button. UpdateForm reads the day list
 * from TStats and hands it to the chart, the boost bar and the total label. The constructor calls
 * it once, and Reset calls it again after clearing the statistics.
 */
#include "ui/views/stats_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/rules/options_rules.h"
#include "ui/views/qt_text.h"
#include "ui/views/stats_chart_widget.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

TStatsViewForm::TStatsViewForm(TStats& stats, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), stats_(stats), prompts_(prompts) {
    auto* layout = new QVBoxLayout(this);
    charts_ = new StatsChartWidget(this);
    // A stretch of 1 gives the chart every pixel the bottom row does not need.
    layout->addWidget(charts_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Productivity Boost"), this));
    boost_ = new QProgressBar(this);
    boost_->setRange(0, 100);
    boost_->setValue(0);
    bottom->addWidget(boost_, 1);
    bottom->addSpacing(16);
    bottom->addWidget(new QLabel(QStringLiteral("Mega-Total"), this));
    mega_total_ = new QLabel(this);
    bottom->addWidget(mega_total_);
    bottom->addSpacing(16);
    reset_ = new QPushButton(QStringLiteral("Reset"), this);
    bottom->addWidget(reset_);
    layout->addLayout(bottom);

    connect(reset_, &QPushButton::clicked, this, &TStatsViewForm::Reset);
    UpdateForm();
}

void TStatsViewForm::UpdateForm() {
    const auto& days = stats_.GetStatsList();
    charts_->SetDays(days);
    // With no day recorded the bar keeps its position.
    if (const auto boost = ProductivityBoost(days)) {
        boost_->setValue(*boost);
    }
    mega_total_->setText(ToQString(MegaTotalText(days)));
}

void TStatsViewForm::Reset() {
    // Nothing is cleared unless the user answers yes.
    if (!prompts_.AskYesNo(this, UserPrompts::Icon::Question,
                           ToQString(kResetStatisticsQuestion))) {
        return;
    }
    stats_.Reset();
    // The bar is zeroed here because UpdateForm leaves it where it is once no day remains.
    boost_->setValue(0);
    UpdateForm();
    emit StatisticsReset();
}

}  // namespace vorlin

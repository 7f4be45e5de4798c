#pragma once

#include <QWidget>

#include "persist/stats.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vorlin {

class StatsChartWidget;
class UserPrompts;

// "Statistics": the daily charts of keystrokes typed, saved and activations, the last
// day's productivity boost, the totals of all days, and "Reset".
class TStatsViewForm final : public QWidget {
    Q_OBJECT

  public:
    TStatsViewForm(TStats& stats, UserPrompts& prompts, QWidget* parent = nullptr);

    void UpdateForm();

    StatsChartWidget* Charts() const { return charts_; }
    QProgressBar* BoostBar() const { return boost_; }
    QLabel* MegaTotal() const { return mega_total_; }
    QPushButton* ResetButton() const { return reset_; }

  signals:
    // The user reset the statistics: every day is gone.
    void StatisticsReset();

  private:
    void Reset();

    TStats& stats_;
    UserPrompts& prompts_;
    StatsChartWidget* charts_ = nullptr;
    QProgressBar* boost_ = nullptr;
    QLabel* mega_total_ = nullptr;
    QPushButton* reset_ = nullptr;
};

}  // namespace vorlin

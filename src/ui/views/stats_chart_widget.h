#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "persist/stats.h"
#include "ui/rules/stats_chart.h"

namespace vorlin {

// The statistics page's three bar charts, stacked: "Characters Typed" in red, "Characters
// Saved" in blue and "Number of Activations" in green, each scaled to its own largest bar,
// with the values shown where the bars are wide enough. Bars are at least a few pixels
// wide; days that do not fit are added up by week, month or year.
class StatsChartWidget final : public QWidget {
    Q_OBJECT

  public:
    explicit StatsChartWidget(QWidget* parent = nullptr);

    // Copies the figures of the days, in their order.
    void SetDays(const std::vector<std::unique_ptr<TStat>>& days);
    // The bars as laid out for the current width.
    const ChartSeries& Series() const { return series_; }

    QSize sizeHint() const override { return {480, 360}; }
    QSize minimumSizeHint() const override { return {200, 180}; }

    // The bar under a point of the widget, if any.
    const ChartBar* BarAt(int x) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void LayOut();
    int MaximumBars() const;

    std::vector<std::unique_ptr<TStat>> days_;
    ChartSeries series_;
};

}  // namespace vorlin

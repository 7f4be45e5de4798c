/*
 * Draws the statistics as three stacked bar charts over one shared series of bars. Each entry of
 * kCharts reads its own count of a ChartBar through a member pointer. SetDays copies the days, and
 * LayOut rebuilds series_ through BuildChartSeries for as many bars as the current width allows;
 * each resize lays out again. paintEvent and BarAt split the width between the side margins evenly
 * among the bars, so the tooltip names the bar drawn under the mouse.
 */
#include "ui/views/stats_chart_widget.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <functional>

#include "ui/views/qt_text.h"

namespace vorlin {

namespace {

// Bars are never laid out narrower than this: a 480-pixel widget allows (480 - 16) / 3 = 154 bars.
constexpr int kMinimumBarWidth = 3;
constexpr int kSideMargin = 8;
constexpr int kCaptionOffset = 20;  // the caption's distance from the top of its chart
constexpr int kLabelHeight = 14;

struct Chart {
    const char* caption;
    QColor colour;
    // Member pointer that picks which count of a ChartBar this chart draws and scales.
    std::int64_t ChartBar::*value;
};

const Chart kCharts[] = {
    {"Characters Typed", QColor(Qt::red), &ChartBar::typed},
    {"Characters Saved", QColor(Qt::blue), &ChartBar::saved},
    {"Number of Activations", QColor(0, 160, 0), &ChartBar::activations},
};

}  // namespace

StatsChartWidget::StatsChartWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void StatsChartWidget::SetDays(const std::vector<std::unique_ptr<TStat>>& days) {
    days_.clear();
    for (const auto& day : days) {
        // Each day becomes a new TStat built from its date, with the three counts copied, so the
        // widget keeps figures of its own.
        auto copy = std::make_unique<TStat>(day->Date);
        copy->KeyStrokesMade = day->KeyStrokesMade;
        copy->KeyStrokesSaved = day->KeyStrokesSaved;
        copy->Triggers = day->Triggers;
        days_.push_back(std::move(copy));
    }
    LayOut();
    update();
}

int StatsChartWidget::MaximumBars() const {
    // At least one bar, even when the widget is narrower than its two margins.
    return std::max(1, (width() - 2 * kSideMargin) / kMinimumBarWidth);
}

void StatsChartWidget::LayOut() {
    series_ = BuildChartSeries(days_, MaximumBars());
}

void StatsChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

const ChartBar* StatsChartWidget::BarAt(int x) const {
    const int bar_count = static_cast<int>(series_.bars.size());
    const int chart_width = width() - 2 * kSideMargin;
    // Points in the side margins, or any point when there are no bars, hit nothing.
    if (bar_count == 0 || x < kSideMargin || x >= kSideMargin + chart_width) {
        return nullptr;
    }
    // Scales the offset into the chart to a bar index. With 100 bars over 464 pixels, x = 240
    // gives 232 * 100 / 464 = 50. The clamp keeps the index inside the vector.
    const int index = (x - kSideMargin) * bar_count / chart_width;
    return &series_.bars[static_cast<std::size_t>(std::clamp(index, 0, bar_count - 1))];
}

bool StatsChartWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const ChartBar* bar = BarAt(help->pos().x())) {
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("%1\nTyped %2\nSaved %3\nActivations %4")
                               .arg(ToQString(ChartBarLabel(*bar, series_.period)))
                               .arg(bar->typed)
                               .arg(bar->saved)
                               .arg(bar->activations),
                           this);
    } else {
        // With no bar under the mouse, any tooltip shown is hidden and the event is marked not
        // accepted. The event still counts as handled.
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void StatsChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    QFont value_font = font();
    // A font set in pixels reports no point size. In that case the value font is scaled to four
    // fifths in pixels, never below 6.
    if (font().pointSizeF() > 0) {
        value_font.setPointSizeF(font().pointSizeF() * 0.8);
    } else {
        value_font.setPixelSize(std::max(6, font().pixelSize() * 4 / 5));
    }
    const QFontMetrics value_metrics(value_font);
    // The top and middle charts take a third of the height each, the bottom one the rest.
    const int third = static_cast<int>(std::lround(height() / 3.0));
    // With a height of 361, third is 120, so the charts start at 0, 120 and 240, and the last one
    // gets 121 pixels.
    const int tops[] = {0, third, 2 * third, height()};
    const int bar_count = static_cast<int>(series_.bars.size());
    const double slot =
        bar_count == 0 ? 0.0 : static_cast<double>(width() - 2 * kSideMargin) / bar_count;
    // The gap between bars shrinks with the slot: 2 pixels from a 6-pixel slot, 1 from a 3-pixel
    // slot, none below that.
    const int gap = slot >= 6 ? 2 : (slot >= 3 ? 1 : 0);
    for (int index = 0; index < 3; ++index) {
        const Chart& chart = kCharts[index];
        const QRect area(0, tops[index], width(), tops[index + 1] - tops[index]);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(area.left(), area.top(), area.right(), area.top());
        painter.setPen(palette().color(QPalette::WindowText));
        const QString caption =
            QString::fromLatin1(chart.caption) + ToQString(ChartPeriodNote(series_.period));
        painter.drawText(kSideMargin, area.top() + kCaptionOffset, caption);

        std::int64_t largest = 0;
        for (const ChartBar& bar : series_.bars) {
            largest = std::max(largest, bar.*chart.value);
        }
        // The value that a full-height bar stands for, taken from ChartScaleMaximum on the largest
        // bar. It is printed right-aligned on the caption's line.
        const std::int64_t scale = ChartScaleMaximum(largest);
        painter.drawText(QRect(kSideMargin, area.top() + kCaptionOffset - metrics.ascent(),
                               width() - 2 * kSideMargin, metrics.height()),
                         Qt::AlignRight, QString::number(scale));
        // Room for the caption above and the bars' dates below.
        const int bars_top = area.top() + kCaptionOffset + metrics.height();
        const int bars_bottom = area.bottom() - kLabelHeight;
        const int bars_height = std::max(1, bars_bottom - bars_top);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(kSideMargin, bars_bottom, width() - kSideMargin, bars_bottom);
        int last_label_end = -1;
        for (int bar_index = 0; bar_index < bar_count; ++bar_index) {
            const ChartBar& bar = series_.bars[static_cast<std::size_t>(bar_index)];
            const std::int64_t value = bar.*chart.value;
            // Both bar edges come from the fractional slot, so rounding does not add up along the
            // row. With a slot of 4.64, bar 3 runs from 21 to 26, less a 1-pixel gap.
            const int left = kSideMargin + static_cast<int>(bar_index * slot);
            const int right = kSideMargin + static_cast<int>((bar_index + 1) * slot) - gap;
            const int bar_width = std::max(1, right - left);
            // The height is proportional to the scale: a value of 50 on a scale of 200 with 80
            // pixels gives 20.
            const int bar_height = static_cast<int>(static_cast<double>(value) /
                                                    static_cast<double>(scale) * bars_height);
            painter.fillRect(QRect(left, bars_bottom - bar_height, bar_width, bar_height),
                             chart.colour);
            // The value over its bar, where it fits.
            const QString value_text = QString::number(value);
            // The text may spread into the gap on each side of the bar. Zero values get no label.
            if (value_metrics.horizontalAdvance(value_text) <= bar_width + gap && value > 0) {
                painter.setPen(palette().color(QPalette::WindowText));
                painter.setFont(value_font);
                painter.drawText(
                    QRect(left - gap, bars_bottom - bar_height - value_metrics.height(),
                          bar_width + 2 * gap, value_metrics.height()),
                    Qt::AlignHCenter | Qt::AlignBottom, value_text);
                // Restores the widget's font for the date labels and for the next chart's caption.
                painter.setFont(font());
            }
            // Dates under the bars, as many as there is room for.
            const QString label = ToQString(ChartBarLabel(bar, series_.period));
            const int label_width = metrics.horizontalAdvance(label);
            // A date is drawn only if it starts more than 8 pixels past the end of the last date
            // drawn and fits inside the widget. Labels therefore skip bars rather than overlap.
            if (left > last_label_end + 8 && left + label_width <= width()) {
                painter.setPen(palette().color(QPalette::Dark));
                painter.drawText(left, bars_bottom + metrics.ascent() + 1, label);
                last_label_end = left + label_width;
            }
        }
    }
}

}  // namespace vorlin

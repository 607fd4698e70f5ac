/*
 * Draws a series of numbers as a line over a fading area and turns a pointer position back into
 * the nearest value. setValues stores the lowest value and the span, with which pointAt maps an
 * index to item coordinates; linePoints collects and thins these points, and paint strokes and
 * fills them. Hovering runs the other way, from x to an index, and the hover point and text are
 * worked out from that index when asked for.
 */
#include "app/pages/devices/detail/SeriesChart.h"

#include "monitoring/Formatters.h"

#include <QDateTime>
#include <QHoverEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr qreal Inset = 5; // the line keeps off the edges by this much
constexpr qreal LineWidth = 2.2;

} // namespace

SeriesChart::SeriesChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setImplicitSize(520, 92);
}

void SeriesChart::setValues(const QList<qreal> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    // shownValues returns at least two finite numbers, so the iterators below can be dereferenced
    // even for an empty series.
    const QList<qreal> shown = shownValues();
    const auto [low, high] = std::minmax_element(shown.begin(), shown.end());
    m_min = *low;
    // The minimum of 1 prevents a division by zero in pointAt for a flat series. It also keeps
    // small changes small: values from 40.2 to 40.6 rise over only 40 % of the drawing height.
    m_span = std::max<qreal>(1, *high - *low);
    // The old index may lie beyond the end of the new list.
    setHoverIndex(-1);
    Q_EMIT valuesChanged();
    update();
}

void SeriesChart::setTimes(const QList<qreal> &times)
{
    if (times == m_times)
        return;
    m_times = times;
    // Times have no part in the drawn line, so no repaint is requested.
    Q_EMIT valuesChanged();
}

void SeriesChart::setUnit(const QString &unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    Q_EMIT valuesChanged();
}

void SeriesChart::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT styleChanged();
    update();
}

void SeriesChart::setGridColor(const QColor &color)
{
    if (color == m_gridColor)
        return;
    m_gridColor = color;
    Q_EMIT styleChanged();
    update();
}

void SeriesChart::setFillOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_fillOpacity))
        return;
    m_fillOpacity = opacity;
    Q_EMIT styleChanged();
    update();
}

QList<qreal> SeriesChart::shownValues() const
{
    // Fewer than two values (or values that are no numbers) draw the flat placeholder.
    QList<qreal> shown;
    shown.reserve(m_values.size());
    for (qreal v : m_values)
        shown.append(std::isfinite(v) ? v : 0);
    return shown.size() >= 2 ? shown : QList<qreal>{0, 0};
}

QPointF SeriesChart::pointAt(int index) const
{
    static const QList<qreal> flat{0, 0};
    const QList<qreal> &v = m_values.size() >= 2 ? m_values : flat;
    const qreal n = qreal(std::max<qsizetype>(1, v.size() - 1));
    const qreal value = std::isfinite(v.at(index)) ? v.at(index) : 0;
    // The points share the width between the insets evenly: at width 110 with five values, index 1
    // lies at 5 + 1/4 * 100 = 30.
    const qreal x = Inset + index / n * std::max<qreal>(0, width() - 2 * Inset);
    // y grows downwards, so the value's share is subtracted from the bottom. At height 92 the
    // lowest value lies at 87 and one a full span higher at 5.
    const qreal y = height() - Inset - (value - m_min) / m_span * std::max<qreal>(0, height() - 2 * Inset);
    return {x, y};
}

QPolygonF SeriesChart::linePoints() const
{
    // The placeholder for a short series has two points, which pointAt also supplies.
    const int n = int(std::max<qsizetype>(2, m_values.size()));
    QPolygonF points;
    points.reserve(n);
    // More points than pixel columns: each column keeps its first, lowest,
    // highest and last point, which draws the same line at a fraction of the
    // stroking cost.
    int column = INT_MIN;
    QPointF first, low, high, last;
    // Writes out the finished column. Lowest and highest point go in by their x, so the line never
    // runs backwards within a column.
    const auto flush = [&] {
        if (column == INT_MIN)
            return;
        points.append(first);
        if (low.x() <= high.x()) {
            points.append(low);
            points.append(high);
        } else {
            points.append(high);
            points.append(low);
        }
        points.append(last);
    };
    for (int i = 0; i < n; ++i) {
        const QPointF p = pointAt(i);
        const int c = int(std::floor(p.x()));
        // Points arrive with rising x, so a new column number means the previous column is
        // complete. At width 520, 6000 values fall into columns 5 to 515, which leaves at most 511
        // * 4 = 2044 points.
        if (c != column) {
            flush();
            column = c;
            first = low = high = last = p;
            continue;
        }
        // The larger y is the lower point on the screen.
        if (p.y() > low.y())
            low = p;
        if (p.y() < high.y())
            high = p;
        last = p;
    }
    // The loop writes a column only when the next one begins, so the last column is still waiting
    // here.
    flush();
    // Consecutive duplicates (a column of one point) add nothing to the path.
    QPolygonF unique;
    unique.reserve(points.size());
    for (const QPointF &p : std::as_const(points)) {
        if (unique.isEmpty() || unique.constLast() != p)
            unique.append(p);
    }
    // All points can coincide, for instance with a flat series at a width of 10 or less; the
    // repeat keeps two ends for the line.
    if (unique.size() == 1)
        unique.append(unique.constFirst());
    return unique;
}

void SeriesChart::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    painter->setRenderHint(QPainter::Antialiasing, true);

    // Dashed grid lines (3 on, 5 off) at 32 % and 68 % of the height.
    QPen grid(m_gridColor, 1);
    grid.setDashPattern({3, 5});
    grid.setCapStyle(Qt::FlatCap);
    painter->setPen(grid);
    for (const qreal share : {0.32, 0.68}) {
        // The half pixel centres the thin line on a pixel row, so antialiasing does not smear it
        // over two. At height 92 the lines lie at 29.5 and 63.5.
        const qreal y = std::round(h * share) + 0.5;
        painter->drawLine(QPointF(0, y), QPointF(w, y));
    }

    const QPolygonF points = linePoints();
    QPainterPath line;
    line.addPolygon(points);

    // The area beneath the line, fading out towards the bottom edge.
    QPainterPath area = line;
    // The outline drops from the last point to the bottom edge and returns beneath the first. Only
    // the copy is closed, so the line stroked later gets no sides or base.
    area.lineTo(points.constLast().x(), h);
    area.lineTo(points.constFirst().x(), h);
    area.closeSubpath();
    QColor top = m_color;
    top.setAlphaF(float(m_color.alphaF() * m_fillOpacity));
    QColor bottom = m_color;
    bottom.setAlphaF(0);
    QLinearGradient fade(0, 0, 0, h);
    fade.setColorAt(0, top);
    fade.setColorAt(1, bottom);
    painter->setPen(Qt::NoPen);
    painter->fillPath(area, fade);

    painter->setPen(QPen(m_color, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(line);
}

void SeriesChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // pointAt depends on the size alone, so a mere move needs no new picture.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SeriesChart::hoverMoveEvent(QHoverEvent *event) { hoverAt(event->position().x()); }

void SeriesChart::hoverLeaveEvent(QHoverEvent *) { hoverAt(-1); }

void SeriesChart::hoverAt(qreal x)
{
    // These conditions also keep the step below above zero and its divisor at 1 or more.
    if (x < 0 || m_values.size() < 2 || width() <= 2 * Inset) {
        setHoverIndex(-1);
        return;
    }
    const qreal step = (width() - 2 * Inset) / qreal(m_values.size() - 1);
    // Reverses pointAt's x: at width 110 with five values the step is 25, so x = 70 gives 2.6 and
    // picks index 3. The clamp lets the inset margins pick the first or last point.
    setHoverIndex(int(std::clamp<qreal>(std::round((x - Inset) / step), 0, qreal(m_values.size() - 1))));
}

void SeriesChart::setHoverIndex(int index)
{
    if (index == m_hoverIndex)
        return;
    m_hoverIndex = index;
    Q_EMIT hoverChanged();
}

QPointF SeriesChart::hoverPoint() const { return m_hoverIndex < 0 ? QPointF() : pointAt(m_hoverIndex); }

QString SeriesChart::hoverText() const
{
    if (m_hoverIndex < 0 || m_hoverIndex >= m_values.size())
        return {};
    // A value that is no number is drawn as 0 but goes to the formatter as nullopt, which keeps it
    // distinct from a real 0.
    const qreal value = m_values.at(m_hoverIndex);
    QString text
        = Formatters::formatValue(std::isfinite(value) ? std::optional<double>(value) : std::nullopt, m_unit);
    // Values and times are set separately, so their lengths can differ for a while; the time is
    // left out until they agree.
    if (m_times.size() == m_values.size() && std::isfinite(m_times.at(m_hoverIndex)))
        text += QStringLiteral(" · ")
            + QDateTime::fromMSecsSinceEpoch(qint64(m_times.at(m_hoverIndex)))
                  .toLocalTime()
                  .toString(QStringLiteral("HH:mm"));
    return text;
}

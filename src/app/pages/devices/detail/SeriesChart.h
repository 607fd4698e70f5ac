#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

// A line chart painted in one pass (line, fading area beneath, dashed grid):
// drawn with QPainter so that it shows on every scene-graph backend, the
// software renderer included, and a series of thousands of points costs
// one paint per change. Points are
// spaced evenly by position, the line spans the values' range (at least 1).
// Hovering picks the nearest point and offers its value and time as text.
class SeriesChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QList<qreal> values READ values WRITE setValues NOTIFY valuesChanged)
    // ms since the epoch, one per value; empty when unknown.
    Q_PROPERTY(QList<qreal> times READ times WRITE setTimes NOTIFY valuesChanged)
    // The unit of formatValue for the hover text ("percent", "bytes_per_second", ...).
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)
    Q_PROPERTY(qreal fillOpacity READ fillOpacity WRITE setFillOpacity NOTIFY styleChanged)
    // -1 while the pointer is not over the chart.
    Q_PROPERTY(int hoverIndex READ hoverIndex NOTIFY hoverChanged)
    Q_PROPERTY(QPointF hoverPoint READ hoverPoint NOTIFY hoverChanged)
    // "42 % · 09:15" (the time when known).
    Q_PROPERTY(QString hoverText READ hoverText NOTIFY hoverChanged)

public:
    explicit SeriesChart(QQuickItem *parent = nullptr);

    QList<qreal> values() const { return m_values; }
    void setValues(const QList<qreal> &values);
    QList<qreal> times() const { return m_times; }
    void setTimes(const QList<qreal> &times);
    QString unit() const { return m_unit; }
    void setUnit(const QString &unit);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    qreal fillOpacity() const { return m_fillOpacity; }
    void setFillOpacity(qreal opacity);

    int hoverIndex() const { return m_hoverIndex; }
    QPointF hoverPoint() const;
    QString hoverText() const;

    // Picks the point nearest to x (item coordinates); -1 clears.
    Q_INVOKABLE void hoverAt(qreal x);
    // The point of a value in item coordinates.
    QPointF pointAt(int index) const;

Q_SIGNALS:
    void valuesChanged();
    void styleChanged();
    void hoverChanged();

protected:
    void paint(QPainter *painter) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    QList<qreal> shownValues() const;
    // The line's points in item coordinates, at most four per pixel column.
    QPolygonF linePoints() const;
    void setHoverIndex(int index);

    QList<qreal> m_values;
    QList<qreal> m_times;
    QString m_unit;
    QColor m_color{QStringLiteral("#77b7ff")};
    QColor m_gridColor{QStringLiteral("#29313c")};
    qreal m_fillOpacity = 0.28;
    int m_hoverIndex = -1;
    qreal m_min = 0;
    qreal m_span = 1;
};

#include "app/pages/devices/detail/SeriesChart.h"

#include "monitoring/Formatters.h"

#include <QDateTime>
#include <QHoverEvent>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal Inset = 5;    // the line keeps off the edges by this much
constexpr qreal LineWidth = 2.2;

QSGGeometryNode *flatNode(QSGGeometry::DrawingMode mode)
{
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    geometry->setDrawingMode(mode);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGFlatColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

QSGGeometryNode *colouredNode()
{
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

void setColour(QSGGeometryNode *node, const QColor &colour)
{
    auto *material = static_cast<QSGFlatColorMaterial *>(node->material());
    if (material->color() != colour) {
        material->setColor(colour);
        node->markDirty(QSGNode::DirtyMaterial);
    }
}

// Premultiplied colour bytes, as the vertex colour material expects.
void setVertex(QSGGeometry::ColoredPoint2D &v, QPointF p, const QColor &c, qreal alpha)
{
    const qreal a = c.alphaF() * alpha;
    v.set(float(p.x()), float(p.y()), uchar(c.red() * a), uchar(c.green() * a), uchar(c.blue() * a), uchar(255 * a));
}

} // namespace

SeriesChart::SeriesChart(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
    setImplicitSize(520, 92);
}

void SeriesChart::setValues(const QList<qreal> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    const QList<qreal> shown = shownValues();
    const auto [low, high] = std::minmax_element(shown.begin(), shown.end());
    m_min = *low;
    m_span = std::max<qreal>(1, *high - *low);
    setHoverIndex(-1);
    Q_EMIT valuesChanged();
    update();
}

void SeriesChart::setTimes(const QList<qreal> &times)
{
    if (times == m_times)
        return;
    m_times = times;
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
    const QList<qreal> &v = m_values.size() >= 2 ? m_values : QList<qreal>{0, 0};
    const qreal n = qreal(std::max<qsizetype>(1, v.size() - 1));
    const qreal value = std::isfinite(v.at(index)) ? v.at(index) : 0;
    const qreal x = Inset + index / n * std::max<qreal>(0, width() - 2 * Inset);
    const qreal y = height() - Inset - (value - m_min) / m_span * std::max<qreal>(0, height() - 2 * Inset);
    return {x, y};
}

QSGNode *SeriesChart::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QSGNode *root = old;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(flatNode(QSGGeometry::DrawLines)); // grid
        root->appendChildNode(colouredNode());                   // area
        root->appendChildNode(flatNode(QSGGeometry::DrawTriangleStrip)); // line
    }
    auto *grid = static_cast<QSGGeometryNode *>(root->childAtIndex(0));
    auto *area = static_cast<QSGGeometryNode *>(root->childAtIndex(1));
    auto *line = static_cast<QSGGeometryNode *>(root->childAtIndex(2));
    const qreal w = width();
    const qreal h = height();
    const int n = int(std::max<qsizetype>(2, m_values.size()));

    // Dashed grid lines (3 on, 5 off) at 32 % and 68 % of the height.
    const int dashes = int(std::ceil(w / 8));
    grid->geometry()->allocate(dashes * 4);
    auto *g = grid->geometry()->vertexDataAsPoint2D();
    for (int row = 0; row < 2; ++row) {
        const float y = float(std::round(h * (row ? 0.68 : 0.32))) + 0.5f;
        for (int i = 0; i < dashes; ++i) {
            g++->set(float(i * 8), y);
            g++->set(float(std::min<qreal>(w, i * 8 + 3)), y);
        }
    }
    grid->geometry()->setLineWidth(1);
    setColour(grid, m_gridColor);
    grid->markDirty(QSGNode::DirtyGeometry);

    // The area: a strip between each point and the bottom edge, fading out.
    area->geometry()->allocate(n * 2);
    auto *a = area->geometry()->vertexDataAsColoredPoint2D();
    for (int i = 0; i < n; ++i) {
        const QPointF p = pointAt(i);
        setVertex(a[2 * i], p, m_color, m_fillOpacity * (1 - p.y() / std::max<qreal>(1, h)));
        setVertex(a[2 * i + 1], {p.x(), h}, m_color, 0);
    }
    area->markDirty(QSGNode::DirtyGeometry);

    // The line as a strip of quads, so its width is the same on every backend.
    line->geometry()->allocate(n * 2);
    auto *l = line->geometry()->vertexDataAsPoint2D();
    for (int i = 0; i < n; ++i) {
        const QPointF before = pointAt(std::max(0, i - 1));
        const QPointF after = pointAt(std::min(n - 1, i + 1));
        QPointF normal(-(after.y() - before.y()), after.x() - before.x());
        const qreal length = std::hypot(normal.x(), normal.y());
        normal = length > 0 ? normal * (LineWidth / 2 / length) : QPointF(0, LineWidth / 2);
        const QPointF p = pointAt(i);
        l[2 * i].set(float(p.x() + normal.x()), float(p.y() + normal.y()));
        l[2 * i + 1].set(float(p.x() - normal.x()), float(p.y() - normal.y()));
    }
    setColour(line, m_color);
    line->markDirty(QSGNode::DirtyGeometry);
    return root;
}

void SeriesChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SeriesChart::hoverMoveEvent(QHoverEvent *event) { hoverAt(event->position().x()); }

void SeriesChart::hoverLeaveEvent(QHoverEvent *) { hoverAt(-1); }

void SeriesChart::hoverAt(qreal x)
{
    if (x < 0 || m_values.size() < 2 || width() <= 2 * Inset) {
        setHoverIndex(-1);
        return;
    }
    const qreal step = (width() - 2 * Inset) / qreal(m_values.size() - 1);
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
    const qreal value = m_values.at(m_hoverIndex);
    QString text = Formatters::formatValue(std::isfinite(value) ? std::optional<double>(value) : std::nullopt, m_unit);
    if (m_times.size() == m_values.size() && std::isfinite(m_times.at(m_hoverIndex)))
        text += QStringLiteral(" · ")
            + QDateTime::fromMSecsSinceEpoch(qint64(m_times.at(m_hoverIndex))).toLocalTime().toString(QStringLiteral("HH:mm"));
    return text;
}

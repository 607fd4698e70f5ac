#include "LineIcon.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

constexpr int gridUnits = 24;

// The path is spliced into an SVG document: only the characters of path
// syntax are let through, so no path can add markup.
bool isPathData(const QString &path)
{
    static const QRegularExpression allowed(QStringLiteral("^[MmLlHhVvCcSsQqTtAaZz0-9eE.,+\\- ]*$"));
    return allowed.match(path).hasMatch();
}

std::unique_ptr<QSvgRenderer> rendererFor(const QString &path, const QColor &color, qreal strokeWidth)
{
    if (path.isEmpty() || !isPathData(path) || !color.isValid() || !(strokeWidth > 0) || strokeWidth > gridUnits)
        return {};
    const QString document =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 %1 %1'>"
                       "<path d='%2' fill='none' stroke='%3' stroke-opacity='%4' stroke-width='%5'"
                       " stroke-linecap='round' stroke-linejoin='round'/></svg>")
            .arg(gridUnits)
            .arg(path, color.name(QColor::HexRgb))
            .arg(color.alphaF())
            .arg(strokeWidth);
    auto renderer = std::make_unique<QSvgRenderer>(document.toUtf8());
    if (!renderer->isValid())
        return {};
    return renderer;
}

} // namespace

LineIcon::LineIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

LineIcon::~LineIcon() = default;

void LineIcon::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    invalidate();
    emit pathChanged();
}

void LineIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    invalidate();
    emit colorChanged();
}

void LineIcon::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(width, m_strokeWidth))
        return;
    m_strokeWidth = width;
    invalidate();
    emit strokeWidthChanged();
}

void LineIcon::invalidate()
{
    m_renderer.reset();
    update();
}

void LineIcon::paint(QPainter *painter)
{
    if (!m_renderer)
        m_renderer = rendererFor(m_path, m_color, m_strokeWidth);
    if (!m_renderer)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    m_renderer->render(painter, QRectF(0, 0, width(), height()));
}

QImage LineIcon::render(const QString &path, const QColor &color, qreal strokeWidth, QSize pixels)
{
    const auto renderer = rendererFor(path, color, strokeWidth);
    if (!renderer || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

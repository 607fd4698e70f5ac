#include "LineIcon.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGImageNode>
#include <QSGTexture>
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

QString documentFor(const QString &path, const QColor &color, qreal strokeWidth)
{
    if (path.isEmpty() || !isPathData(path) || !color.isValid() || !(strokeWidth > 0)
        || strokeWidth > gridUnits)
        return {};
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 %1 %1'>"
                          "<path d='%2' fill='none' stroke='%3' stroke-opacity='%4' stroke-width='%5'"
                          " stroke-linecap='round' stroke-linejoin='round'/></svg>")
        .arg(gridUnits)
        .arg(path, color.name(QColor::HexRgb))
        .arg(color.alphaF())
        .arg(strokeWidth);
}

// Parsed icons, shared by every item and window: a page shows dozens of
// icons of a handful of kinds. Items paint on the render threads, so the
// cache and its renderers are used under one lock.
QMutex cacheLock;
QCache<QString, QSvgRenderer> parsedIcons(256);

// Paints the icon into `box`; false when it is not an icon.
bool paintIcon(QPainter &painter, const QString &path, const QColor &color, qreal strokeWidth,
               const QRectF &box)
{
    const QString document = documentFor(path, color, strokeWidth);
    if (document.isEmpty())
        return false;
    QMutexLocker locked(&cacheLock);
    QSvgRenderer *renderer = parsedIcons.object(document);
    if (!renderer) {
        auto parsed = std::make_unique<QSvgRenderer>(document.toUtf8());
        if (!parsed->isValid())
            return false;
        renderer = parsed.get();
        parsedIcons.insert(document, parsed.release());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, box);
    return true;
}

} // namespace

LineIcon::LineIcon(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void LineIcon::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    update();
    emit pathChanged();
}

void LineIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void LineIcon::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(width, m_strokeWidth))
        return;
    m_strokeWidth = width;
    update();
    emit strokeWidthChanged();
}

QSGNode *LineIcon::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // Sized as a painted item sizes its texture: the item's whole units
    // times the window's pixel ratio, the icon stretched to the item's size.
    const QSize units(qRound(width()), qRound(height()));
    const QSize pixels = units * window()->effectiveDevicePixelRatio();
    if (units.isEmpty() || pixels.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(qreal(pixels.width()) / units.width(), qreal(pixels.height()) / units.height());
        paintIcon(painter, m_path, m_color, m_strokeWidth, QRectF(0, 0, width(), height()));
    }
    // In the window's shared atlas: a screen's icons are drawn together
    // instead of one texture each.
    QSGTexture *texture = window()->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas);
    if (!texture) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
    }
    node->setTexture(texture);
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    node->setRect(QRectF(QPointF(0, 0), QSizeF(units)));
    // The material that takes the opacity serves at full opacity too.
    node->setOpaqueMaterial(nullptr);
    return node;
}

void LineIcon::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void LineIcon::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}

QImage LineIcon::render(const QString &path, const QColor &color, qreal strokeWidth, QSize pixels)
{
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!paintIcon(painter, path, color, strokeWidth, QRectF(QPointF(0, 0), QSizeF(pixels))))
        return {};
    return image;
}

/*
 * Draws stroked icons on request from an id that carries the whole drawing: stroke width, colour
 * and path data, separated by slashes. The id is decoded and checked, placed in a small SVG
 * document and rasterised at the requested size. Ids that fail a check yield a null image
 * internally, which the request turns into a transparent one.
 */
#include "host/IconImageProvider.h"

#include <QColor>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>

namespace {

constexpr int gridUnits = 24;
constexpr int defaultPixels = 24;

// Path data is spliced into an SVG document: only the characters of path
// syntax are let through, so no id can add markup.
bool isPathData(const QString &path)
{
    static const QRegularExpression allowed(QStringLiteral("^[MmLlHhVvCcSsQqTtAaZz0-9eE.,+\\- ]*$"));
    return allowed.match(path).hasMatch();
}

} // namespace

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Each dimension falls back on its own: a request of 48 by 0 gives 48 by 24 pixels.
    const QSize pixels(requestedSize.width() > 0 ? requestedSize.width() : defaultPixels,
                       requestedSize.height() > 0 ? requestedSize.height() : defaultPixels);
    QImage image = render(id, pixels);
    if (image.isNull()) {
        // An unknown id draws nothing rather than a broken-image marker.
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size)
        *size = image.size();
    return image;
}

QImage IconImageProvider::render(const QString &id, QSize pixelSize)
{
    // Split before percent-decoding, so an encoded slash cannot add a part. For example,
    // "2/%23336699/M4%2012h16" gives width 2, colour #336699 and path "M4 12h16".
    const QStringList parts = id.split(u'/');
    if (parts.size() != 3 || pixelSize.isEmpty())
        return {};
    bool numeric = false;
    const double strokeWidth = QUrl::fromPercentEncoding(parts.at(0).toUtf8()).toDouble(&numeric);
    const QColor colour = QColor::fromString(QUrl::fromPercentEncoding(parts.at(1).toUtf8()));
    const QString path = QUrl::fromPercentEncoding(parts.at(2).toUtf8());
    // A stroke wider than the 24-unit view box is refused, as is a width of zero or less.
    if (!numeric || strokeWidth <= 0 || strokeWidth > gridUnits || !colour.isValid() || !isPathData(path))
        return {};

    // The colour name is written without its alpha, which goes separately into stroke-opacity. The
    // first arg() fills both %1 places.
    const QString document =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 %1 %1'>"
                       "<path d='%2' fill='none' stroke='%3' stroke-opacity='%4' stroke-width='%5'"
                       " stroke-linecap='round' stroke-linejoin='round'/></svg>")
            .arg(gridUnits)
            .arg(path, colour.name(QColor::HexRgb))
            .arg(colour.alphaF())
            .arg(strokeWidth);
    QSvgRenderer renderer(document.toUtf8());
    if (!renderer.isValid())
        return {};
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The view box is scaled to the full image: at 48 by 48 pixels a stroke of width 2 becomes 4
    // pixels wide.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
    return image;
}

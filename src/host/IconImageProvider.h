#pragma once

#include <QQuickImageProvider>

// Line icons as images: "image://icon/<stroke width>/<colour>/<SVG path data>"
// (each part percent-encoded) is drawn on the icon set's 24-unit grid at the
// requested size, antialiased by the painter. Images need no multisampled
// window, which costs start-up time and memory on every frame; the scene
// graph then only places textures.
class IconImageProvider final : public QQuickImageProvider
{
public:
    static constexpr const char *scheme = "icon";

    IconImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The icon for one id at a size in device pixels; a null image when the id
    // is not of the form above. Pure, so that the loader threads may share it.
    static QImage render(const QString &id, QSize pixelSize);
};

#pragma once

#include "TestPaths.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QString>

// Where view tests keep their screenshots, and a cheap check that a picture
// shows a drawn screen.
namespace Screenshots {

inline QString path(const QString &name)
{
    const QString dir = QString::fromUtf8(TestPaths::buildDir) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Enough colours to be a drawn screen rather than an empty one.
inline int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace Screenshots

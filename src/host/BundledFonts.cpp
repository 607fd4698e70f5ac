/*
 * Registers the fonts lying directly in the folder; a missing folder gives 0, and a file Qt cannot
 * load is skipped without being counted.
 */
#include "host/BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

int BundledFonts::load()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    int added = 0;
    const QStringList files
        = folder.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(folder.filePath(file)) >= 0)
            ++added;
    }
    return added;
}

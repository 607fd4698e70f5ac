/*
 * Chooses which settings path the host uses, renaming a file of the earlier name on the way if it
 * is the only one there.
 */
#include "host/UserSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace UserSettingsFile {

QString prepare(const QString &folder)
{
    const QDir dir(folder);
    const QString current = dir.filePath(FileName);
    const QString earlier = dir.filePath(EarlierFileName);
    // With neither file present, the new name is returned.
    if (QFile::exists(current) || !QFile::exists(earlier))
        return current;
    return QFile::rename(earlier, current) ? current : earlier;
}

QString prepare()
{
    const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return prepare(QDir(configuration).filePath(QStringLiteral(TESSIVO_APP_ID)));
}

} // namespace UserSettingsFile

#include "platform/WholeFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace WholeFileWriter {

namespace {

// The reason behind the last failed call, from the system's error number
// where the file engine leaves it (POSIX); otherwise Qt's own error kind.
QString reason(int error, QFileDevice::FileError kind)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return u"Auf dem Datenträger ist nicht genug Platz frei."_s;
    case EACCES:
    case EPERM:
        return u"Der Zugriff wurde verweigert."_s;
    case EROFS:
        return u"Der Datenträger ist schreibgeschützt."_s;
    case ENOENT:
    case ENOTDIR:
        return u"Der Ordner ist nicht vorhanden."_s;
    case EISDIR:
        return u"Das Ziel ist keine gewöhnliche Datei."_s;
    case EIO:
        return u"Der Datenträger meldet einen Schreibfehler."_s;
    default:
        break;
    }
    switch (kind) {
    case QFileDevice::PermissionsError:
        return u"Der Zugriff wurde verweigert."_s;
    case QFileDevice::OpenError:
        return u"Die Datei ließ sich nicht zum Schreiben öffnen."_s;
    case QFileDevice::RenameError:
        return u"Die vorhandene Datei ließ sich nicht ersetzen."_s;
    default:
        return u"Beim Schreiben trat ein Fehler auf."_s;
    }
}

Failure failed(const QString &why)
{
    return Failure::host(u"Die Datei konnte nicht gespeichert werden: "_s + why);
}

Failure failed(int error, const QSaveFile &file) { return failed(reason(error, file.error())); }

// Whether the data reached the disk; a delayed write error shows here.
bool syncedToDisk(QSaveFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    // Windows reports such errors at the write itself for local disks.
    Q_UNUSED(file);
    return true;
#endif
}

} // namespace

Result<void> write(const QString &path, const QByteArray &bytes)
{
    // The link itself is looked at too: QSaveFile writes through a link,
    // and a dangling one would create a file elsewhere.
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !target.isFile())
        return failed(u"Das Ziel ist keine gewöhnliche Datei."_s);

    QSaveFile file(path);
    // Unbuffered: Qt's buffer would keep the first kilobytes back until
    // commit(), whose flush error Qt 6.4 does not report.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Windows' file engine leaves no error number: a missing folder is
        // told by looking.
        if (errno == 0 && !QFileInfo(target.absolutePath()).isDir())
            return failed(u"Der Ordner ist nicht vorhanden."_s);
        return failed(errno, file);
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return failed(errno, file);
        done += written;
    }
    errno = 0;
    if (!file.flush() || !syncedToDisk(file))
        return failed(errno, file);
    errno = 0;
    if (!file.commit())
        return failed(errno, file);
    return {};
}

} // namespace WholeFileWriter

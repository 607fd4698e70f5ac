// test-links: tessivo_host
#include "host/UserSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

void write(const QString &path, const QString &organisation)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(u"tessivo.organization-id"_s, organisation);
    settings.setValue(u"tessivo.backend-url"_s, u"https://tessivo.example.test"_s);
}

QString organisationIn(const QString &path)
{
    return QSettings(path, QSettings::IniFormat).value(u"tessivo.organization-id"_s).toString();
}

} // namespace

class TestUserSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void earlierFileMovesOnceAndNothingIsLost_data()
    {
        QTest::addColumn<QString>("earlier"); // organisation in "Tessivo Control.conf", "" for no file
        QTest::addColumn<QString>("current"); // the same for "tessivo-control.conf"
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("earlierLeft");
        QTest::newRow("first start") << QString() << QString() << QString() << false;
        QTest::newRow("earlier file only: moved") << u"org-old"_s << QString() << u"org-old"_s << false;
        QTest::newRow("new file only") << QString() << u"org-new"_s << u"org-new"_s << false;
        // Never overwritten by an old file that reappears (an older console
        // started in between): the new one stays, the old one is kept too.
        QTest::newRow("both: new kept") << u"org-old"_s << u"org-new"_s << u"org-new"_s << true;
    }
    void earlierFileMovesOnceAndNothingIsLost()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, current);
        QFETCH(QString, read);
        QFETCH(bool, earlierLeft);
        QTemporaryDir dir;
        const QString earlierPath = dir.filePath(u"Tessivo Control.conf"_s);
        const QString currentPath = dir.filePath(u"tessivo-control.conf"_s);
        if (!earlier.isEmpty())
            write(earlierPath, earlier);
        if (!current.isEmpty())
            write(currentPath, current);

        const QString path = UserSettingsFile::prepare(dir.path());
        QCOMPARE(path, currentPath);
        QCOMPARE(organisationIn(path), read);
        if (!read.isEmpty())
            QCOMPARE(QSettings(path, QSettings::IniFormat).value(u"tessivo.backend-url"_s).toString(),
                     u"https://tessivo.example.test"_s);
        QCOMPARE(QFile::exists(earlierPath), earlierLeft);
        // A second start finds everything where the first left it.
        QCOMPARE(UserSettingsFile::prepare(dir.path()), currentPath);
        QCOMPARE(organisationIn(currentPath), read);
    }

    void earlierFileThatCannotMoveStaysInUse()
    {
#ifdef Q_OS_WIN
        QSKIP("a folder's POSIX permissions do not exist on Windows");
#else
        if (::geteuid() == 0)
            QSKIP("root moves files out of read-only folders");
#endif
        QTemporaryDir dir;
        const QString earlierPath = dir.filePath(u"Tessivo Control.conf"_s);
        write(earlierPath, u"org-old"_s);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString path = UserSettingsFile::prepare(dir.path());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(path, earlierPath);
        QCOMPARE(organisationIn(path), u"org-old"_s);
    }

    void livesUnderTheConfigurationFolder()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names the configuration folder through its shell, not XDG_CONFIG_HOME");
#endif
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        const QString folder = QDir(home.path()).filePath(QStringLiteral(TESSIVO_APP_ID));
        QDir().mkpath(folder);
        write(QDir(folder).filePath(u"Tessivo Control.conf"_s), u"org-home"_s);
        const QString path = UserSettingsFile::prepare();
        QCOMPARE(path, QDir(folder).filePath(u"tessivo-control.conf"_s));
        QVERIFY(!path.contains(u' '));
        QCOMPARE(organisationIn(path), u"org-home"_s);
    }
};

QTEST_GUILESS_MAIN(TestUserSettingsFile)
#include "tst_usersettingsfile.moc"

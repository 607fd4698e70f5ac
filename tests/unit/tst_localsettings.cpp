// test-links: tessivo_service
#include "service/LocalSettings.h"

#include <QTemporaryDir>
#include <QTest>

// Stores settings in INI files and reads them back through LocalSettings, checking that good
// values return unchanged or trimmed and that missing or damaged ones give a default or none. The
// read-only tests start from a new numbered file per run, so no row sees what an earlier one
// stored. The round-trip tests write through one QSettings, let it go out of scope and open the
// same path again, because its destructor writes pending changes to the file. All files lie in one
// temporary directory that is removed with the test object.
class TestLocalSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The counter is static, so the first call opens settings-1.ini and the next settings-2.ini.
    // Reusing a name would let a value from an earlier row turn up in a "missing" row.
    std::unique_ptr<QSettings> freshSettings()
    {
        static int n = 0;
        return std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings-%1.ini").arg(++n)),
                                           QSettings::IniFormat);
    }

private slots:
    void serverAddressReadsTrimmedOrTheDefault_data()
    {
        // An invalid QVariant stands for a key that is not written at all, while
        // QVariant(QString()) writes an empty value. Both must read as the fallback, but by
        // different ways.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("read");
        const QString fallback = QStringLiteral(TESSIVO_DEFAULT_SERVER);
        QTest::newRow("missing") << QVariant() << fallback;
        QTest::newRow("empty") << QVariant(QString()) << fallback;
        QTest::newRow("blanks only") << QVariant(QStringLiteral("  \t ")) << fallback;
        QTest::newRow("surrounding blanks")
            << QVariant(QStringLiteral(" http://127.0.0.1:8080 ")) << QStringLiteral("http://127.0.0.1:8080");
    }
    void serverAddressReadsTrimmedOrTheDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, read);
        auto settings = freshSettings();
        // Writing the invalid variant too would create the key, and the "missing" row would no
        // longer test an absent one.
        if (stored.isValid())
            settings->setValue(LocalSettings::BackendUrlKey, stored);
        LocalSettings local(*settings);
        QCOMPARE(local.serverAddress(), read);
    }

    void organizationReadsTrimmedOrNone_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("read"); // empty: none
        QTest::newRow("missing") << QVariant() << QString();
        QTest::newRow("blanks only") << QVariant(QStringLiteral("   ")) << QString();
        QTest::newRow("surrounding blanks")
            << QVariant(QStringLiteral("  org-1 \n")) << QStringLiteral("org-1");
    }
    void organizationReadsTrimmedOrNone()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, read);
        auto settings = freshSettings();
        if (stored.isValid())
            settings->setValue(LocalSettings::OrganizationIdKey, stored);
        LocalSettings local(*settings);
        QCOMPARE(local.organizationId().value_or(QString()), read);
        // The line above cannot tell none from an optional that holds an empty string, as both
        // compare equal to an empty text; this one can.
        QCOMPARE(local.organizationId().has_value(), !read.isEmpty());
    }

    void writesSurviveAndForgettingOnlyTouchesTheAddress()
    {
        const QString path = dir.filePath(QStringLiteral("persist.ini"));
        {
            // The scope ends before the file is opened again, so the values have been written out
            // by the time the second QSettings reads them.
            QSettings settings(path, QSettings::IniFormat);
            LocalSettings local(settings);
            local.saveServerAddress(QStringLiteral(" https://tessivo.example.test "));
            local.rememberOrganization(QStringLiteral("org-7"));
        }
        QSettings settings(path, QSettings::IniFormat);
        LocalSettings local(settings);
        QCOMPARE(local.serverAddress(), QStringLiteral("https://tessivo.example.test"));
        // Looks at the raw stored value, which shows that the blanks are removed on saving and not
        // just on reading.
        QCOMPARE(settings.value(LocalSettings::BackendUrlKey).toString(),
                 QStringLiteral("https://tessivo.example.test"));
        QCOMPARE(local.organizationId(), std::optional<QString>(QStringLiteral("org-7")));

        local.forgetServerAddress();
        // The key itself has to go. An address merely set to empty would read as the default as
        // well, so the next line alone would not notice.
        QVERIFY(!settings.contains(LocalSettings::BackendUrlKey));
        QCOMPARE(local.serverAddress(), LocalSettings::defaultServerAddress());
        QCOMPARE(local.organizationId(), std::optional<QString>(QStringLiteral("org-7")));
    }

    void notificationLevelRoundTripsAndDefaultsToAll()
    {
        const QString path = dir.filePath(QStringLiteral("notifications.ini"));
        // All three levels go through the same file, each replacing the one before. None and
        // CriticalOnly differ from the default, so a lost write cannot pass for them.
        for (const NotificationLevel level :
             {NotificationLevel::None, NotificationLevel::CriticalOnly, NotificationLevel::All}) {
            {
                QSettings settings(path, QSettings::IniFormat);
                LocalSettings(settings).saveNotificationLevel(level);
            }
            QSettings settings(path, QSettings::IniFormat);
            QCOMPARE(LocalSettings(settings).notificationLevel(), level);
        }
        // Missing or damaged: every warning and critical alert still notifies.
        auto settings = freshSettings();
        QCOMPARE(LocalSettings(*settings).notificationLevel(), NotificationLevel::All);
        settings->setValue(LocalSettings::NotificationsKey, QStringLiteral("leise"));
        QCOMPARE(LocalSettings(*settings).notificationLevel(), NotificationLevel::All);
    }

    void windowFrameRoundTripsAndDamageReadsAsNone()
    {
        const QString path = dir.filePath(QStringLiteral("window.ini"));
        // The negative x is a valid position, as on a screen to the left of the primary one, and
        // must survive the round trip.
        const WindowFrame frame{QRect(-1200, 40, 1180, 760), true};
        {
            QSettings settings(path, QSettings::IniFormat);
            LocalSettings(settings).saveWindowFrame(frame);
        }
        QSettings settings(path, QSettings::IniFormat);
        const std::optional<WindowFrame> read = LocalSettings(settings).windowFrame();
        // QVERIFY leaves the test when it fails, so the optional is not dereferenced while empty.
        QVERIFY(read);
        QCOMPARE(read->geometry, frame.geometry);
        QCOMPARE(read->maximized, true);

        auto fresh = freshSettings();
        QVERIFY(!LocalSettings(*fresh).windowFrame());
        fresh->setValue(LocalSettings::WindowGeometryKey, QStringLiteral("breit"));
        QVERIFY(!LocalSettings(*fresh).windowFrame());
    }

    void runningInBackgroundRoundTripsAndDefaultsToOn()
    {
        const QString path = dir.filePath(QStringLiteral("background.ini"));
        // Going off, on and off again covers both directions of change, and an off that was not
        // stored would show up as the default on.
        for (const bool on : {false, true, false}) {
            {
                QSettings settings(path, QSettings::IniFormat);
                LocalSettings(settings).saveRunInBackground(on);
            }
            QSettings settings(path, QSettings::IniFormat);
            QCOMPARE(LocalSettings(settings).runsInBackground(), on);
        }
        // Missing or damaged: the console keeps watching rather than quit.
        auto settings = freshSettings();
        QVERIFY(LocalSettings(*settings).runsInBackground());
        settings->setValue(LocalSettings::RunInBackgroundKey, QStringLiteral("vielleicht"));
        QVERIFY(LocalSettings(*settings).runsInBackground());
    }
};

QTEST_GUILESS_MAIN(TestLocalSettings)
#include "tst_localsettings.moc"

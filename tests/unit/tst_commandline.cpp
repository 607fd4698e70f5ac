// test-links: tessivo_host
#include "host/CommandLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init() { qunsetenv("TESSIVO_SETTINGS_FILE"); }

    void readsStartsAndQtOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("startLink");
        QTest::addColumn<QString>("startPath");
        QTest::addColumn<QString>("settingsFile");
        QTest::newRow("nothing") << QStringList{} << QString() << u"/"_s << QString();
        QTest::newRow("demo") << QStringList{u"--demo"_s} << u"--demo"_s << u"/"_s << QString();
        QTest::newRow("desktop link")
            << QStringList{u"tessivo-control://verify-email?token=abc"_s}
            << u"tessivo-control://verify-email?token=abc"_s << u"/verify-email"_s << QString();
        QTest::newRow("settings file, both spellings")
            << QStringList{u"--settings-file"_s, u"/tmp/a b.ini"_s, u"/reset-password?token=t"_s}
            << u"/reset-password?token=t"_s << u"/reset-password"_s << u"/tmp/a b.ini"_s;
        QTest::newRow("settings file with =") << QStringList{u"--settings-file=/tmp/x.ini"_s, u"--demo"_s}
                                              << u"--demo"_s << u"/"_s << u"/tmp/x.ini"_s;
        // Qt reads these itself; their values are not start addresses.
        QTest::newRow("Qt options") << QStringList{u"-platform"_s,
                                                   u"offscreen"_s,
                                                   u"--platform"_s,
                                                   u"xcb"_s,
                                                   u"-reverse"_s,
                                                   u"-qmljsdebugger=port:1234"_s,
                                                   u"/accept-invitation?token=i"_s,
                                                   u"-display"_s,
                                                   u":3"_s}
                                    << u"/accept-invitation?token=i"_s << u"/accept-invitation"_s
                                    << QString();
    }
    void readsStartsAndQtOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, startLink);
        QFETCH(QString, startPath);
        QFETCH(QString, settingsFile);
        const CommandLine line = CommandLine::parse(QStringList{u"tessivo-control"_s} + arguments);
        QCOMPARE(line.request, CommandLine::Request::Start);
        QCOMPARE(line.options.startLink, startLink);
        QCOMPARE(line.options.startAddress.path(), startPath);
        QCOMPARE(line.options.startAddress.query().contains(u"demo=1"_s), startLink == u"--demo"_s);
        QCOMPARE(line.options.settingsFile, settingsFile);
    }

    void settingsFileFromTheEnvironmentUnlessGiven()
    {
        qputenv("TESSIVO_SETTINGS_FILE", "/tmp/from-env.ini");
        QCOMPARE(CommandLine::parse({u"tessivo-control"_s}).options.settingsFile, u"/tmp/from-env.ini"_s);
        QCOMPARE(CommandLine::parse({u"tessivo-control"_s, u"--settings-file"_s, u"/tmp/given.ini"_s})
                     .options.settingsFile,
                 u"/tmp/given.ini"_s);
    }

    void helpAndVersionWinOverEverythingValid_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::newRow("--help") << QStringList{u"--help"_s} << CommandLine::Request::Help;
        QTest::newRow("-h with a link")
            << QStringList{u"/verify-email?token=x"_s, u"-h"_s} << CommandLine::Request::Help;
        QTest::newRow("--version") << QStringList{u"--version"_s} << CommandLine::Request::Version;
        QTest::newRow("-v with Qt options")
            << QStringList{u"-platform"_s, u"xcb"_s, u"-v"_s} << CommandLine::Request::Version;
        QTest::newRow("help before version")
            << QStringList{u"--version"_s, u"--help"_s} << CommandLine::Request::Help;
    }
    void helpAndVersionWinOverEverythingValid()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Request, request);
        QCOMPARE(CommandLine::parse(QStringList{u"tessivo-control"_s} + arguments).request, request);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown long option")
            << QStringList{u"--frobnicate"_s} << u"Unbekannte Option „--frobnicate“."_s;
        QTest::newRow("unknown short option") << QStringList{u"-x"_s} << u"Unbekannte Option „-x“."_s;
        QTest::newRow("unknown beside help")
            << QStringList{u"--help"_s, u"--nope"_s} << u"Unbekannte Option „--nope“."_s;
        QTest::newRow("settings file without value")
            << QStringList{u"--settings-file"_s} << u"Bei der Option „--settings-file“ fehlt der Wert."_s;
        QTest::newRow("settings file empty") << QStringList{u"--settings-file="_s}
                                             << u"Bei der Option „--settings-file“ fehlt der Dateiname."_s;
        QTest::newRow("switch with value")
            << QStringList{u"--demo=1"_s} << u"Die Option „--demo“ nimmt keinen Wert an."_s;
        QTest::newRow("two addresses")
            << QStringList{u"/verify-email?token=a"_s, u"/reset-password?token=b"_s}
            << u"Nur eine Startadresse ist möglich, gegeben sind 2."_s;
        QTest::newRow("demo and an address") << QStringList{u"--demo"_s, u"/verify-email?token=a"_s}
                                             << u"„--demo“ und eine Startadresse schließen einander aus."_s;
    }
    void refusesWhatItCannotRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CommandLine line = CommandLine::parse(QStringList{u"tessivo-control"_s} + arguments);
        QCOMPARE(line.request, CommandLine::Request::Invalid);
        QCOMPARE(line.error, error);
        QVERIFY(line.errorText().startsWith(u"tessivo-control: "_s + error + u'\n'));
        QVERIFY(line.errorText().contains(u"--help"_s));
    }

    void helpNamesEveryOption()
    {
        const QString help = CommandLine::helpText();
        QVERIFY(help.startsWith(u"Aufruf: tessivo-control [OPTION …] [STARTADRESSE]\n"_s));
        for (const QString &shown :
             {u"STARTADRESSE"_s, u"tessivo-control://verify-email?token="_s, u"--demo"_s,
              u"--settings-file DATEI"_s, u"TESSIVO_SETTINGS_FILE"_s, u"tessivo-control.conf"_s,
              u"-h, --help"_s, u"-v, --version"_s, u"-platform"_s})
            QVERIFY2(help.contains(shown), qPrintable(shown));
        // Fits a standard terminal.
        for (const QString &line : help.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
        QCOMPARE(CommandLine::versionText(), u"Tessivo Control " TESSIVO_VERSION "\n"_s);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

// test-links: tessivo_service
// The views read every colour and type size from the theme (qml/style/
// Theme.qml); a literal anywhere else is a copy that drifts from it. Checks
// the QML sources.
#include "TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestQmlStyle : public QObject
{
    Q_OBJECT

    static QString qmlRoot() { return QString::fromUtf8(TestPaths::sourceDir) + QStringLiteral("/qml"); }

private slots:
    void coloursAndTypeSizesComeFromTheTheme_data()
    {
        QTest::addColumn<QString>("path");
        const QDir root(qmlRoot());
        QDirIterator it(root.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            if (root.relativeFilePath(path) == QLatin1String("style/Theme.qml"))
                continue;
            QTest::newRow(qPrintable(root.relativeFilePath(path))) << path;
            ++files;
        }
        QVERIFY2(files > 20, qPrintable(root.path()));
    }
    void coloursAndTypeSizesComeFromTheTheme()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // Hex and named colours, computed colours, and pixel or point sizes
        // given as numbers. "transparent" is no colour and may stay.
        static const QRegularExpression literal(QStringLiteral(
            R"re("#[0-9A-Fa-f]{3,8}"|"(white|black)"|Qt\.(rgba|hsla|hsva|lighter|darker|tint)\()re"
            R"re(|pixelSize:\s*[\d(]|pointSize:)re"));
        QStringList found;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            if (!line.startsWith(QLatin1String("//")) && literal.match(line).hasMatch())
                found << QStringLiteral("%1: %2").arg(i + 1).arg(line);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestQmlStyle)
#include "tst_qmlstyle.moc"

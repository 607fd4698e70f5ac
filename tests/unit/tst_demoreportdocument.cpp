// test-links: tessivo_app
#include "demo/DemoReportDocument.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the generated PDF report in three ways: exact byte positions for one known title,
// internal consistency for titles of different lengths, and acceptance by qpdf and pdftotext.
// xrefOffsets and startXref read the positions the document claims for itself, and the tests hold
// those claims against the bytes found there. reportPageContent supplies the bare content stream,
// so its length and escaping can be judged apart from the file around it.
class TestDemoReportDocument : public QObject
{
    Q_OBJECT

    // Object offsets as listed in the cross-reference table.
    static QList<qsizetype> xrefOffsets(const QByteArray &pdf)
    {
        // The free entry of object 0 is exactly 20 bytes long, so adding 20 lands on the entry of
        // object 1.
        const qsizetype start = pdf.indexOf("0000000000 65535 f \n") + 20;
        QList<qsizetype> offsets;
        // Entries have a fixed width of 20 bytes and begin with a ten-digit offset; entry k
        // belongs to object k + 1.
        for (int k = 0; k < 5; ++k)
            offsets.append(pdf.mid(start + k * 20, 10).toLongLong());
        return offsets;
    }

    static qsizetype startXref(const QByteArray &pdf)
    {
        const qsizetype at = pdf.lastIndexOf("startxref\n") + 10;
        return pdf.mid(at, pdf.indexOf('\n', at) - at).toLongLong();
    }

private slots:
    void defaultDeviceReportHasTheKnownLayout()
    {
        const QByteArray pdf = Demo::demoReportDocument(u"Tessivo Gerätebericht"_s);
        QCOMPARE(Demo::reportPageContent(u"Tessivo Gerätebericht"_s).size(), 96);
        QCOMPARE(pdf.size(), 640);
        QCOMPARE(startXref(pdf), 457);
        QVERIFY(pdf.mid(457).startsWith("xref\n0 6\n"));
        // The header line takes 9 bytes, hence the first offset. Object 5 runs from 311 to 457:
        // 146 bytes, of which 96 are the stream and 50 its wrapping.
        QCOMPARE(xrefOffsets(pdf), (QList<qsizetype>{9, 58, 115, 241, 311}));
        QVERIFY(pdf.startsWith("%PDF-1.4\n1 0 obj\n"));
        QVERIFY(pdf.endsWith("trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n457\n%%EOF\n"));
        QVERIFY(pdf.contains("<< /Length 96 >>\nstream\nBT /F1 20 Tf 72 760 Td (Tessivo Geratebericht) Tj"));
    }

    // Each offset in the table must point at its own "k 0 obj" line.
    void offsetsPointAtTheirObjects_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << u"A"_s;
        QTest::newRow("escaped") << u"Q3 (Entwurf) C:\\Daten"_s;
        // 120 plain characters alone push the stream length to three digits, so the /Length number
        // itself grows by a byte.
        QTest::newRow("three-digit length") << QString(120, u'x');
    }
    void offsetsPointAtTheirObjects()
    {
        QFETCH(QString, title);
        const QByteArray pdf = Demo::demoReportDocument(title);
        const QList<qsizetype> offsets = xrefOffsets(pdf);
        for (int k = 0; k < offsets.size(); ++k)
            QVERIFY2(pdf.mid(offsets.at(k)).startsWith(QByteArray::number(k + 1) + " 0 obj\n"),
                     qPrintable(u"object %1"_s.arg(k + 1)));
        QVERIFY(pdf.mid(startXref(pdf)).startsWith("xref\n"));
        const qsizetype length = Demo::reportPageContent(title).size();
        // 544 bytes surround the stream when its length has two digits: 640 - 96 for the default
        // title. A third digit in /Length adds one; the sum holds as long as startxref keeps three
        // digits.
        QCOMPARE(pdf.size(), 544 + length + (length >= 100 ? 1 : 0));
    }

    void titleIsNormalisedAndEscaped_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("umlaut keeps base letter") << u"Gerätebericht"_s << QByteArray("(Geratebericht)");
        QTest::newRow("dash removed, blanks kept")
            << u"Mac Studio – Wochenbericht"_s << QByteArray("(Mac Studio  Wochenbericht)");
        QTest::newRow("backslash and parentheses")
            << u"Q3 (Entwurf) C:\\Daten"_s << QByteArray("(Q3 \\(Entwurf\\) C:\\\\Daten)");
        // The backslash must be escaped before the parenthesis. The other order would double the
        // backslash just added for the parenthesis and end in four backslashes instead of three.
        QTest::newRow("escaped backslash before paren") << u"a\\)"_s << QByteArray("(a\\\\\\))");
        // Only a compatibility decomposition splits this ligature into f and i; the canonical one
        // leaves it whole.
        QTest::newRow("ligature decomposes") << u"ﬁle"_s << QByteArray("(file)");
        QTest::newRow("emoji and control characters vanish") << u"a\U0001F600\tb"_s << QByteArray("(ab)");
        QTest::newRow("sharp s vanishes") << u"Außendienst"_s << QByteArray("(Auendienst)");
    }
    void titleIsNormalisedAndEscaped()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, literal);
        const QByteArray content = Demo::reportPageContent(title);
        QVERIFY2(content.startsWith("BT /F1 20 Tf 72 760 Td " + literal + " Tj 0 -32 Td"),
                 content.constData());
        const QByteArray pdf = Demo::demoReportDocument(title);
        // /Length has to count the bytes after normalising and escaping, not the characters of the
        // title.
        QVERIFY(pdf.contains("<< /Length " + QByteArray::number(content.size()) + " >>"));
    }

    // The real PDF tools must accept every document and read its title back.
    void externalToolsReadTheDocument_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("printed");
        QTest::newRow("default") << u"Tessivo Gerätebericht"_s << u"Tessivo Geratebericht"_s;
        QTest::newRow("dash") << u"Mac Studio – Wochenbericht"_s << u"Mac Studio  Wochenbericht"_s;
        QTest::newRow("escapes") << u"Q3 (Entwurf) C:\\Daten"_s << u"Q3 (Entwurf) C:\\Daten"_s;
        // Three-digit stream length; still narrow enough to stay on the page.
        QTest::newRow("long") << u"Quartalsbericht Infrastruktur 2026"_s
                              << u"Quartalsbericht Infrastruktur 2026"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void externalToolsReadTheDocument()
    {
        QFETCH(QString, title);
        QFETCH(QString, printed);
        if (QStandardPaths::findExecutable(u"qpdf"_s).isEmpty()
            || QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("needs qpdf and pdftotext, which this system does not have");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"report.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Demo::demoReportDocument(title));
        // Closing flushes QFile's buffer; qpdf opens the file by path and must find it complete.
        file.close();

        QProcess check;
        check.start(u"qpdf"_s, {u"--check"_s, path});
        QVERIFY(check.waitForFinished());
        // The exit code means something only after a normal exit, so both are tested. qpdf also
        // returns a nonzero code for mere warnings, which therefore fail here too.
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 check.readAllStandardOutput() + check.readAllStandardError());

        QProcess text;
        text.start(u"pdftotext"_s, {path, u"-"_s});
        QVERIFY(text.waitForFinished());
        QCOMPARE(text.exitCode(), 0);
        // pdftotext lays text out by position and collapses runs of blanks.
        const QString out = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        // Both sides are simplified, so the double blank left by a removed dash compares equal.
        // For the empty title this check passes with any output, and the fixed subtitle below
        // carries the proof.
        QVERIFY2(out.startsWith(printed.simplified()), qPrintable(out));
        QVERIFY2(out.contains(u"Tessivo demo report"_s), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestDemoReportDocument)
#include "tst_demoreportdocument.moc"

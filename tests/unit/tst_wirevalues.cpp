// test-links: tessivo_app
// The tables that turn the service's enumerated values into labels, tones
// and icons: known values, and an unknown one, which must still show.
#include "app/pages/actions/ActionCatalogue.h"
#include "app/pages/reports/ReportTexts.h"
#include "app/pages/shared/AlertSeverity.h"

#include <QTest>

class TestWireValues : public QObject
{
    Q_OBJECT
private slots:
    // The tables are called while the rows are built, so the first two columns already hold
    // results and tables() only compares texts. A row that fails is reported under its own name.
    void tables_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("expectedLabel");
        QTest::addColumn<QString>("expectedTone");
        // Lets the rows pass plain literals; the result carries label and tone together, and the
        // icon that severityIcons() checks.
        const auto severity = [](const char *value) { return alertSeverity(QString::fromLatin1(value)); };
        QTest::newRow("severity critical")
            << severity("critical").label << severity("critical").tone << "Kritisch"
            << "red";
        QTest::newRow("severity warning")
            << severity("warning").label << severity("warning").tone << "Warnung"
            << "orange";
        QTest::newRow("severity other") << severity("info").label << severity("info").tone << "Hinweis"
                                        << "blue";
        QTest::newRow("risk elevated")
            << ActionCatalogue::riskLabel("elevated") << ActionCatalogue::riskTone("elevated") << "Erhöht"
            << "orange";
        // A risk level without an entry comes back as its own label in grey, so a value the client
        // does not know stays readable instead of leaving a blank.
        QTest::newRow("risk unknown")
            << ActionCatalogue::riskLabel("extreme") << ActionCatalogue::riskTone("extreme") << "extreme"
            << "grey";
        // Label and tone for one wire value, as first and second.
        const auto status = [](const char *value) {
            return std::pair(ActionCatalogue::statusLabel(QString::fromLatin1(value)),
                             ActionCatalogue::statusTone(QString::fromLatin1(value)));
        };
        QTest::newRow("status pending approval")
            << status("pending_approval").first << status("pending_approval").second << "Freigabe ausstehend"
            << "orange";
        QTest::newRow("status delivered")
            << status("delivered").first << status("delivered").second << "Zugestellt"
            << "blue";
        QTest::newRow("status rejected")
            << status("rejected").first << status("rejected").second << "Abgelehnt"
            << "red";
        // Grey is also the tone of an unknown status, so here it is the translated label that
        // shows the value has an entry.
        QTest::newRow("status canceled")
            << status("canceled").first << status("canceled").second << "Abgebrochen"
            << "grey";
        QTest::newRow("status unknown") << status("paused").first << status("paused").second << "paused"
                                        << "grey";
        QTest::newRow("kind time range") << ReportTexts::kindLabel("time_range")
                                         << ReportTexts::kindTone("time_range") << "Zeitraumbericht"
                                         << "purple";
        // Report kinds follow the same rule as risks and statuses: the raw value in grey.
        QTest::newRow("kind unknown")
            << ReportTexts::kindLabel("audit") << ReportTexts::kindTone("audit") << "audit"
            << "grey";
    }
    void tables()
    {
        QFETCH(QString, label);
        QFETCH(QString, tone);
        QFETCH(QString, expectedLabel);
        QFETCH(QString, expectedTone);
        // A failed QCOMPARE leaves the function, so a wrong label hides whether the tone is wrong
        // too.
        QCOMPARE(label, expectedLabel);
        QCOMPARE(tone, expectedTone);
    }

    // Icons are checked apart from the table, whose columns hold just labels and tones.
    void severityIcons()
    {
        QCOMPARE(alertSeverity("critical").icon, QStringLiteral("zap"));
        QCOMPARE(alertSeverity("warning").icon, QStringLiteral("alertTriangle"));
        QCOMPARE(alertSeverity("").icon, QStringLiteral("info"));
    }
};

QTEST_GUILESS_MAIN(TestWireValues)
#include "tst_wirevalues.moc"

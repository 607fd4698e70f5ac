// test-links: tessivo_app
#include "demo/DemoBuilders.h"
#include "demo/DemoReportDocument.h"
#include "service/Records.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Now = 1767603909000; // 2026-01-05T09:05:09Z
const QString Org = u"org-1"_s;
const QString User = u"user-9"_s;

QString after(qint64 ms) { return Records::writeTimestampMs(Now + ms); }

// QUuid::fromString also accepts braces and upper case, so the final round trip is what insists on
// the plain lower-case form. Unparsable text gives a null UUID and fails at the first check.
bool isVersion4Uuid(const QString &text)
{
    const QUuid uuid = QUuid::fromString(text);
    return !uuid.isNull() && uuid.version() == QUuid::Random && uuid.variant() == QUuid::DCE
        && uuid.toString(QUuid::WithoutBraces) == text;
}

} // namespace

class TestDemoBuilders : public QObject
{
    Q_OBJECT
private slots:
    void remoteActionRiskDecidesApproval_data()
    {
        QTest::addColumn<QString>("actionType");
        QTest::addColumn<QString>("risk");
        QTest::addColumn<QString>("status");
        QTest::newRow("restart service") << u"service.restart"_s << u"elevated"_s << u"pending_approval"_s;
        QTest::newRow("restart agent") << u"agent.restart"_s << u"elevated"_s << u"pending_approval"_s;
        QTest::newRow("terminate process")
            << u"process.terminate"_s << u"critical"_s << u"pending_approval"_s;
        QTest::newRow("refresh configuration") << u"configuration.refresh"_s << u"low"_s << u"queued"_s;
        QTest::newRow("collect diagnostics") << u"diagnostics.collect"_s << u"low"_s << u"queued"_s;
        QTest::newRow("outside the catalogue") << u"system.reboot"_s << u"low"_s << u"queued"_s;
    }
    void remoteActionRiskDecidesApproval()
    {
        QFETCH(QString, actionType);
        QFETCH(QString, risk);
        QFETCH(QString, status);
        const QJsonObject request{{u"device_id"_s, u"dev-1"_s},
                                  {u"action_type"_s, actionType},
                                  {u"parameters"_s, QJsonObject{{u"service_name"_s, u"x.service"_s}}},
                                  {u"reason"_s, u"Grund"_s}};
        const QJsonObject action = Demo::buildRemoteAction(Org, User, request, Now);
        QCOMPARE(action.value(u"risk_level"_s).toString(), risk);
        QCOMPARE(action.value(u"status"_s).toString(), status);
        QCOMPARE(action.value(u"requires_approval"_s).toBool(), risk != u"low"_s);
        QCOMPARE(action.value(u"action_type"_s).toString(), actionType);
    }

    void remoteActionRecordIsComplete()
    {
        const QJsonObject request{{u"device_id"_s, u"dev-1"_s},
                                  {u"action_type"_s, u"process.terminate"_s},
                                  {u"parameters"_s, QJsonObject{{u"pid"_s, 846}, {u"signal"_s, u"TERM"_s}}},
                                  {u"reason"_s, u"Hängt"_s},
                                  {u"confirmation"_s, u"CONFIRM"_s}};
        const QJsonObject a = Demo::buildRemoteAction(Org, User, request, Now);
        QVERIFY(isVersion4Uuid(a.value(u"id"_s).toString()));
        QCOMPARE(a.value(u"organization_id"_s).toString(), Org);
        QCOMPARE(a.value(u"device_id"_s).toString(), u"dev-1"_s);
        QCOMPARE(a.value(u"requested_by_user_id"_s).toString(), User);
        QCOMPARE(a.value(u"parameters"_s).toObject(), request.value(u"parameters"_s).toObject());
        QCOMPARE(a.value(u"reason"_s).toString(), u"Hängt"_s);
        QCOMPARE(a.value(u"confirmation_received"_s).toBool(), true);
        QCOMPARE(a.value(u"expires_at"_s).toString(), after(300000));
        QCOMPARE(a.value(u"created_at"_s).toString(), after(0));
        QCOMPARE(a.value(u"updated_at"_s).toString(), after(0));
        QCOMPARE(a.value(u"delivery_attempts"_s).toInt(-1), 0);
        for (const QString &key :
             {u"approved_by_user_id"_s, u"approved_at"_s, u"delivered_at"_s, u"started_at"_s,
              u"completed_at"_s, u"result"_s, u"error_code"_s, u"error_message"_s})
            QVERIFY2(a.value(key).isNull(), qPrintable(key));
    }

    void confirmationCountsOnlyTheFixedWord_data()
    {
        QTest::addColumn<QJsonValue>("confirmation");
        QTest::addColumn<bool>("received");
        QTest::newRow("CONFIRM") << QJsonValue(u"CONFIRM"_s) << true;
        QTest::newRow("lower case") << QJsonValue(u"confirm"_s) << false;
        // Undefined stands for a request without the key; the test body checks for it and skips
        // the insert.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        // A boolean true does not count as confirmation. The value has to be the exact,
        // case-sensitive string.
        QTest::newRow("true") << QJsonValue(true) << false;
    }
    void confirmationCountsOnlyTheFixedWord()
    {
        QFETCH(QJsonValue, confirmation);
        QFETCH(bool, received);
        // Parameters and reason are left out here, so the builder also has to cope with a request
        // lacking them.
        QJsonObject request{{u"device_id"_s, u"d"_s}, {u"action_type"_s, u"agent.restart"_s}};
        if (!confirmation.isUndefined())
            request.insert(u"confirmation"_s, confirmation);
        QCOMPARE(Demo::buildRemoteAction(Org, User, request, Now).value(u"confirmation_received"_s).toBool(),
                 received);
    }

    void reportTitleDefaultsByKind_data()
    {
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<QString>("title");
        QTest::newRow("device") << QJsonObject{{u"kind"_s, u"device"_s}} << u"Tessivo Gerätebericht"_s;
        QTest::newRow("time range") << QJsonObject{{u"kind"_s, u"time_range"_s}}
                                    << u"Tessivo Zeitraumbericht"_s;
        QTest::newRow("events") << QJsonObject{{u"kind"_s, u"events"_s}} << u"Tessivo Ereignisbericht"_s;
        QTest::newRow("other kind") << QJsonObject{{u"kind"_s, u"audit"_s}} << u"Tessivo Ereignisbericht"_s;
        QTest::newRow("null title") << QJsonObject{{u"kind"_s, u"device"_s}, {u"title"_s, QJsonValue()}}
                                    << u"Tessivo Gerätebericht"_s;
        QTest::newRow("empty title counts")
            << QJsonObject{{u"kind"_s, u"device"_s}, {u"title"_s, u""_s}} << QString();
        QTest::newRow("given title") << QJsonObject{{u"kind"_s, u"device"_s}, {u"title"_s, u"Mein Bericht"_s}}
                                     << u"Mein Bericht"_s;
    }
    void reportTitleDefaultsByKind()
    {
        QFETCH(QJsonObject, request);
        QFETCH(QString, title);
        QCOMPARE(Demo::reportTitle(request), title);
        QCOMPARE(Demo::buildReport(Org, request, Now).value(u"title"_s).toString(), title);
    }

    void reportFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("default device title") << u"Tessivo Gerätebericht"_s << u"tessivo-ger-tebericht.pdf"_s;
        QTest::newRow("dash between blanks")
            << u"Mac Studio – Wochenbericht"_s << u"mac-studio-wochenbericht.pdf"_s;
        QTest::newRow("lone umlaut") << u"Ä"_s << u"tessivo-report.pdf"_s;
        QTest::newRow("empty") << QString() << u"tessivo-report.pdf"_s;
        QTest::newRow("only punctuation") << u" -- "_s << u"tessivo-report.pdf"_s;
        QTest::newRow("edges trimmed once") << u"(Q3) Bericht!"_s << u"q3-bericht.pdf"_s;
        QTest::newRow("digits stay") << u"KW 07/2026"_s << u"kw-07-2026.pdf"_s;
    }
    void reportFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QCOMPARE(Demo::reportFileName(title), fileName);
    }

    void reportRecordDescribesItsDocument()
    {
        const QJsonObject request{{u"kind"_s, u"device"_s},
                                  {u"device_id"_s, u"dev-1"_s},
                                  {u"starts_at"_s, u"2025-12-29T09:05:09.000Z"_s},
                                  {u"ends_at"_s, u"2026-01-05T09:05:09.000Z"_s},
                                  {u"parameters"_s, QJsonObject{}}};
        const QJsonObject r = Demo::buildReport(Org, request, Now);
        QVERIFY(isVersion4Uuid(r.value(u"id"_s).toString()));
        QCOMPARE(r.value(u"organization_id"_s).toString(), Org);
        QCOMPARE(r.value(u"file_name"_s).toString(), u"tessivo-ger-tebericht.pdf"_s);
        QCOMPARE(r.value(u"file_size"_s).toInteger(), 640);
        QCOMPARE(r.value(u"file_size"_s).toInteger(),
                 Demo::demoReportDocument(u"Tessivo Gerätebericht"_s).size());
        QCOMPARE(r.value(u"status"_s).toString(), u"completed"_s);
        QCOMPARE(r.value(u"content_type"_s).toString(), u"application/pdf"_s);
        QCOMPARE(r.value(u"kind"_s).toString(), u"device"_s);
        QCOMPARE(r.value(u"device_id"_s).toString(), u"dev-1"_s);
        QCOMPARE(r.value(u"starts_at"_s), request.value(u"starts_at"_s));
        QCOMPARE(r.value(u"ends_at"_s), request.value(u"ends_at"_s));
        QCOMPARE(r.value(u"generated_at"_s).toString(), after(0));
        QCOMPARE(r.value(u"expires_at"_s).toString(), after(31536000000));
        for (const QString &key :
             {u"created_by_user_id"_s, u"schedule_id"_s, u"checksum_sha256"_s, u"failure_message"_s})
            QVERIFY2(r.value(key).isNull(), qPrintable(key));

        // A report without a device keeps device_id as null, not absent.
        const QJsonObject events
            = Demo::buildReport(Org, {{u"kind"_s, u"events"_s}, {u"device_id"_s, QJsonValue()}}, Now);
        QVERIFY(events.contains(u"device_id"_s) && events.value(u"device_id"_s).isNull());
    }

    void scheduleCopiesTheRequestAndRunsTomorrow()
    {
        const QJsonObject request{{u"name"_s, u"Wochenbericht"_s},
                                  {u"kind"_s, u"events"_s},
                                  {u"device_id"_s, QJsonValue()},
                                  {u"frequency"_s, u"weekly"_s},
                                  {u"timezone"_s, u"Europe/Berlin"_s},
                                  {u"period_days"_s, 7},
                                  {u"run_hour"_s, 7},
                                  {u"run_minute"_s, 0},
                                  {u"weekday"_s, 1},
                                  {u"day_of_month"_s, QJsonValue()},
                                  {u"parameters"_s, QJsonObject{}},
                                  {u"is_enabled"_s, true}};
        const QJsonObject s = Demo::buildReportSchedule(Org, User, request, Now);
        QVERIFY(isVersion4Uuid(s.value(u"id"_s).toString()));
        QCOMPARE(s.value(u"organization_id"_s).toString(), Org);
        QCOMPARE(s.value(u"created_by_user_id"_s).toString(), User);
        for (auto it = request.begin(); it != request.end(); ++it)
            QCOMPARE(s.value(it.key()), it.value());
        QCOMPARE(s.value(u"next_run_at"_s).toString(), after(86400000));
        QVERIFY(s.value(u"last_run_at"_s).isNull());
        QCOMPARE(s.value(u"created_at"_s).toString(), after(0));
        QCOMPARE(s.value(u"updated_at"_s).toString(), after(0));
    }

    void registrationCodeFromKnownBytes()
    {
        // The explicit length is needed because the first byte is zero, and a constructor relying
        // on the terminator would stop there and give an empty array.
        const QByteArray bytes("\x00\x07\x23\x24\xff\x80\x01\x0a\x48", 9);
        // 00 07 0z 10 73 3k 01 0a 20
        QCOMPARE(Demo::registrationCodeFromBytes(bytes), u"TZR-00070Z-10733K-010A20"_s);
    }

    void registrationCodesMatchThePattern()
    {
        static const QRegularExpression pattern(u"^TZR-([0-9A-Z]{6})-([0-9A-Z]{6})-([0-9A-Z]{6})$"_s);
        // Sets drop duplicates, so their final sizes tell how many distinct values the loop
        // produced.
        QSet<QString> codes, ids;
        for (int i = 0; i < 500; ++i) {
            const QJsonObject issued = Demo::buildRegistrationCode(Now);
            const QString code = issued.value(u"code"_s).toString();
            const auto match = pattern.match(code);
            QVERIFY2(match.hasMatch(), qPrintable(code));
            // Capture 0 is the whole match, so the three groups start at 1.
            for (int g = 1; g <= 3; ++g) {
                const QString group = match.captured(g);
                // Even positions hold the high digit of a byte's pair. The largest byte, 255,
                // divided by 36 is 7, so a higher character there means the code was not built
                // from byte pairs.
                for (int c = 0; c < 6; c += 2)
                    QVERIFY2(group.at(c) >= u'0' && group.at(c) <= u'7', qPrintable(code));
            }
            QCOMPARE(issued.value(u"prefix"_s).toString(), u"TZR-DEMO"_s);
            // Registration codes expire after 900000 ms, which is 15 minutes.
            QCOMPARE(issued.value(u"expires_at"_s).toString(), after(900000));
            QVERIFY(isVersion4Uuid(issued.value(u"id"_s).toString()));
            codes.insert(code);
            ids.insert(issued.value(u"id"_s).toString());
        }
        // 72 random bits per code: a repeat means the source is not random.
        QCOMPARE(codes.size(), 500);
        QCOMPARE(ids.size(), 500);
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc include
// below is required because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(TestDemoBuilders)
#include "tst_demobuilders.moc"

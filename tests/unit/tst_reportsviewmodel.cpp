// test-links: tessivo_app
#include "PageFixture.h"
#include "app/core/ReportActions.h"
#include "app/core/RootController.h"
#include "app/core/Toasts.h"
#include "app/pages/reports/ReportsViewModel.h"
#include "service/Records.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests ReportsViewModel and its ReportForm: the JSON bodies they build for reports and schedules,
// the rows and counters they show, and what a finished or failed call leaves behind. Most tests
// take a Page, which connects a model with a fixed clock and time zone to a fixture holding the
// sample() Workspace. The two failure tests call live() on the fixture instead and queue a canned
// service reply before the model acts. Calls such as generate() end later, so their results are
// awaited with the QTRY_ macros. A data-driven slot gets its rows from the slot of the same name
// ending in _data.
constexpr qint64 Now = 1767603909000; // 2026-01-05T09:05:09Z

// Two devices, three reports and one enabled schedule. The counts and sizes expected further down
// are worked out from these records, so a change here has to be carried into those tests.
Workspace sample()
{
    Workspace workspace = PageFixture::base();
    workspace.devices
        = {PageFixture::record({{u"id"_s, u"d-1"_s}, {u"name"_s, u"web-01"_s}, {u"hostname"_s, u"web"_s}}),
           PageFixture::record({{u"id"_s, u"d-2"_s}, {u"name"_s, u"db-01"_s}, {u"hostname"_s, u"db"_s}})};
    // Two completed reports with sizes and one still being generated, whose size and time are JSON
    // null. The null fields let the rows show their placeholder texts.
    workspace.reports = {PageFixture::record({{u"id"_s, u"r-1"_s},
                                              {u"kind"_s, u"device"_s},
                                              {u"status"_s, u"completed"_s},
                                              {u"file_size"_s, 184320},
                                              {u"generated_at"_s, u"2026-01-05T08:00:00.000Z"_s}}),
                         PageFixture::record({{u"id"_s, u"r-2"_s},
                                              {u"kind"_s, u"events"_s},
                                              {u"status"_s, u"completed"_s},
                                              {u"file_size"_s, 126976},
                                              {u"generated_at"_s, u"2026-01-04T08:00:00.000Z"_s}}),
                         PageFixture::record({{u"id"_s, u"r-3"_s},
                                              {u"kind"_s, u"time_range"_s},
                                              {u"status"_s, u"generating"_s},
                                              {u"file_size"_s, QJsonValue()},
                                              {u"generated_at"_s, QJsonValue()}})};
    // The schedule is enabled, which makes the active count 1 and gives its switch the label for
    // turning it off.
    workspace.reportSchedules = {PageFixture::record({{u"id"_s, u"s-1"_s},
                                                      {u"name"_s, u"Wochenbericht"_s},
                                                      {u"kind"_s, u"device"_s},
                                                      {u"frequency"_s, u"weekly"_s},
                                                      {u"timezone"_s, u"Europe/Berlin"_s},
                                                      {u"is_enabled"_s, true},
                                                      {u"next_run_at"_s, u"2026-01-12T06:00:00.000Z"_s}})};
    return workspace;
}

// The fixture is declared before the model, so the model is destroyed first and does not outlive
// the controller it was given.
struct Page {
    PageFixture fixture;
    ReportsViewModel model;
    // Takes another Workspace where a test needs one, such as sample() without its devices.
    explicit Page(const Workspace &workspace = sample())
    {
        // The order matters for a repeatable start: the Workspace is in place and the clock and
        // zone are fixed before the model is connected to the controller.
        fixture.put(workspace);
        model.setClock([] { return Now; });
        model.setTimezone([] { return u"Europe/Berlin"_s; });
        model.setController(fixture.controller());
    }
};

} // namespace

class TestReportsViewModel : public QObject
{
    Q_OBJECT
private slots:
    // An untouched form asks for a device report on the first device.
    void defaultReportRequest()
    {
        Page page;
        // The time is handed in, so the period in the body can be checked to the second.
        const JsonBody body = page.model.form()->reportRequest(Now);
        QStringList keys;
        for (const auto &member : body.members())
            keys.append(member.first);
        // Compares the whole key list, so both the order and the absence of a title key are
        // covered: a form without a title leaves the key out instead of sending an empty string.
        QCOMPARE(keys,
                 (QStringList{u"kind"_s, u"device_id"_s, u"starts_at"_s, u"ends_at"_s, u"parameters"_s}));
        QCOMPARE(body.value(u"kind"_s).toString(), u"device"_s);
        QCOMPARE(body.value(u"device_id"_s).toString(), u"d-1"_s);
    }

    // Undefined stands for a key that is left out, Null for a key that is sent with the value
    // null. The title uses the first form, the device the second.
    void titleAndKind_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QJsonValue>("sentTitle");
        QTest::addColumn<QJsonValue>("sentDevice");
        // Three blanks count as no title, so the key is missing from the body. Kind index 0 is the
        // device report, which carries the first device, d-1.
        QTest::newRow("blanks only") << u"   "_s << 0 << QJsonValue(QJsonValue::Undefined)
                                     << QJsonValue(u"d-1"_s);
        QTest::newRow("trimmed") << u"  Monat  "_s << 0 << QJsonValue(u"Monat"_s) << QJsonValue(u"d-1"_s);
        // Index 1 is not tied to a device, so device_id is null although the sample has devices to
        // choose from.
        QTest::newRow("time range") << QString() << 1 << QJsonValue(QJsonValue::Undefined)
                                    << QJsonValue(QJsonValue::Null);
        QTest::newRow("events") << u"Q1"_s << 2 << QJsonValue(u"Q1"_s) << QJsonValue(QJsonValue::Null);
    }

    // The dialogs' list, the enum and the service's names agree.
    void kindsByIndex_data()
    {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<ReportForm::Kind>("kind");
        QTest::addColumn<QString>("sentKind");
        QTest::addColumn<QString>("label");
        QTest::newRow("device") << 0 << ReportForm::Kind::Device << u"device"_s << u"Gerätebericht"_s;
        QTest::newRow("time range") << 1 << ReportForm::Kind::TimeRange << u"time_range"_s
                                    << u"Zeitraumbericht"_s;
        QTest::newRow("events") << 2 << ReportForm::Kind::Events << u"events"_s << u"Ereignisbericht"_s;
    }
    void kindsByIndex()
    {
        // Each row checks one index against the enum, the label in the list and the name sent in
        // both the report and the schedule request.
        QFETCH(int, kindIndex);
        QFETCH(ReportForm::Kind, kind);
        QFETCH(QString, sentKind);
        QFETCH(QString, label);
        Page page;
        ReportForm *form = page.model.form();
        // The list position is what a dialog sets; kind() and kindIndex() below must both follow
        // from it.
        form->setKindIndex(kindIndex);
        QCOMPARE(form->kind(), kind);
        QCOMPARE(form->kindIndex(), kindIndex);
        QCOMPARE(form->kindLabels().value(kindIndex), label);
        QCOMPARE(form->reportRequest(Now).value(u"kind"_s).toString(), sentKind);
        // The schedule request reads the same kind as the report request, as the form holds one
        // kind for both.
        QCOMPARE(form->scheduleRequest(u"UTC"_s).value(u"kind"_s).toString(), sentKind);
        form->setKindIndex(7); // no such entry: the kind stays
        QCOMPARE(form->kind(), kind);
    }
    void titleAndKind()
    {
        QFETCH(QString, title);
        QFETCH(int, kindIndex);
        QFETCH(QJsonValue, sentTitle);
        QFETCH(QJsonValue, sentDevice);
        Page page;
        // The title is set before the kind, so the rows also show that changing the kind leaves
        // the title alone.
        page.model.form()->setTitle(title);
        page.model.form()->setKindIndex(kindIndex);
        const JsonBody body = page.model.form()->reportRequest(Now);
        // A missing key compares equal to Undefined and not to Null, which tells the two cases of
        // the table apart.
        QCOMPARE(body.value(u"title"_s), sentTitle);
        QCOMPARE(body.value(u"device_id"_s), sentDevice);
        // The value check alone would not spell out that the key is there for kinds without a
        // device, where it must be sent as null.
        QVERIFY(body.contains(u"device_id"_s));
    }

    // The default period is seven days, counted back from the given moment and not from midnight:
    // 2026-01-05T09:05:09Z gives a start of 2025-12-29T09:05:09Z.
    void periodIsExactWholeDays()
    {
        Page page;
        const JsonBody body = page.model.form()->reportRequest(Now);
        const auto starts = Records::parseTimestamp(body.value(u"starts_at"_s).toString());
        const auto ends = Records::parseTimestamp(body.value(u"ends_at"_s).toString());
        // Both strings have to parse before the optional results are dereferenced below.
        QVERIFY(starts && ends);
        // 7 * 86400000 is 604800000 milliseconds. The difference has to match exactly, with no
        // rounding to a day's start or end.
        QCOMPARE(ends->toMSecsSinceEpoch() - starts->toMSecsSinceEpoch(), 7 * 86400000LL);
        // The time is sent in UTC with milliseconds and a Z, the form used by the sample records.
        QCOMPARE(body.value(u"ends_at"_s).toString(), u"2026-01-05T09:05:09.000Z"_s);
        QCOMPARE(body.value(u"parameters"_s).toObject(), QJsonObject());
    }

    // Switching to a kind without a device hides the device choice but does not reset it.
    void kindIsSharedAndDeviceRemembered()
    {
        Page page;
        ReportForm *form = page.model.form();
        // Index 1 is the second device of sample(), d-2. A non-default choice is needed, since d-1
        // would also come back if the choice had been lost.
        page.model.setDeviceIndex(1);
        form->setKindIndex(1);
        QVERIFY(!form->showDevice());
        form->setKindIndex(0);
        QVERIFY(form->showDevice());
        QCOMPARE(form->deviceId(), u"d-2"_s);
        form->setKindIndex(2); // chosen in one dialog, the other's request follows
        QCOMPARE(form->scheduleRequest(u"UTC"_s).value(u"kind"_s).toString(), u"events"_s);
    }

    // Only the field that belongs to the frequency is filled: weekday for weekly, day_of_month for
    // monthly. The other one is null, and for daily both are.
    void scheduleRequests_data()
    {
        QTest::addColumn<int>("frequencyIndex");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QJsonValue>("weekday");
        QTest::addColumn<QJsonValue>("dayOfMonth");
        QTest::newRow("daily") << 0 << u"daily"_s << QJsonValue(QJsonValue::Null)
                               << QJsonValue(QJsonValue::Null);
        QTest::newRow("weekly") << 1 << u"weekly"_s << QJsonValue(1) << QJsonValue(QJsonValue::Null);
        QTest::newRow("monthly") << 2 << u"monthly"_s << QJsonValue(QJsonValue::Null) << QJsonValue(1);
    }
    void scheduleRequests()
    {
        QFETCH(int, frequencyIndex);
        QFETCH(QString, frequency);
        QFETCH(QJsonValue, weekday);
        QFETCH(QJsonValue, dayOfMonth);
        Page page;
        page.model.form()->setFrequencyIndex(frequencyIndex);
        const JsonBody body = page.model.form()->scheduleRequest(u"Europe/Berlin"_s);
        // The default name is the same for all three frequencies; it does not change when the
        // frequency index does.
        QCOMPARE(body.value(u"name"_s).toString(), u"Wöchentlicher Systembericht"_s);
        QCOMPARE(body.value(u"frequency"_s).toString(), frequency);
        QCOMPARE(body.value(u"weekday"_s), weekday);
        QCOMPARE(body.value(u"day_of_month"_s), dayOfMonth);
        // Together with run_minute this is the default time of 07:00. The zone it belongs to is
        // sent as a field of its own, below.
        QCOMPARE(body.value(u"run_hour"_s).toInt(), 7);
        QCOMPARE(body.value(u"run_minute"_s).toInt(), 0);
        QCOMPARE(body.value(u"is_enabled"_s).toBool(), true);
        QCOMPARE(body.value(u"period_days"_s).toInt(), 7);
        QCOMPARE(body.value(u"timezone"_s).toString(), u"Europe/Berlin"_s);
    }

    // An empty zone id, as given when none is known, must still yield a name that can be sent.
    void timezoneFallsBackToUtc()
    {
        QCOMPARE(ReportForm::timezoneName({}), u"UTC"_s);
        QCOMPARE(ReportForm::timezoneName("Europe/Berlin"), u"Europe/Berlin"_s);
    }

    // The sample has devices, so in this test canSchedule() depends on the name alone.
    void scheduleNameRule()
    {
        Page page;
        ReportForm *form = page.model.form();
        form->setScheduleName(u"  "_s); // two blanks are no name
        QVERIFY(!form->canSchedule());
        // Two letters are enough once the leading blank is left out of the count.
        form->setScheduleName(u" Ab"_s);
        QVERIFY(form->canSchedule());
        // The blank is ignored when the name is judged but is still sent; this differs from the
        // report title, which is trimmed in the request.
        QCOMPARE(form->scheduleRequest(u"UTC"_s).value(u"name"_s).toString(), u" Ab"_s);
        // 130 characters are cut to 120 when the name is set, so the form itself already holds the
        // short one.
        form->setScheduleName(QString(130, u'n'));
        QCOMPARE(form->scheduleName().size(), 120);
    }

    // Checks the figures above the lists and the texts of single rows, looked up by record id.
    void countersAndRows()
    {
        Page page;
        QCOMPARE(page.model.reportCount(), 3);
        // r-1 and r-2 are completed; r-3 is still generating.
        QCOMPARE(page.model.completedCount(), 2);
        QCOMPARE(page.model.activeScheduleCount(), 1);
        // 184320 + 126976 = 311296 bytes, and 311296 / 1024 = 304. The null size of r-3 adds
        // nothing.
        QCOMPARE(page.model.storedSizeText(), u"304 KB"_s);
        const QVariantMap generating = page.model.reports()->row(u"r-3"_s);
        QCOMPARE(generating.value(u"generatedText"_s).toString(), u"Wird erzeugt"_s);
        QCOMPARE(generating.value(u"sizeText"_s).toString(), u"—"_s);
        // A report that is not finished offers no download, while the completed r-1 does, as
        // checked further down.
        QVERIFY(!generating.value(u"canDownload"_s).toBool());
        // Read by a screen reader: the row in the order shown, its buttons by title and period.
        const QString target
            = generating.value(u"title"_s).toString() + u", "_s + generating.value(u"rangeText"_s).toString();
        QCOMPARE(generating.value(u"accessibleTarget"_s).toString(), target);
        QCOMPARE(
            generating.value(u"accessibleSummary"_s).toString(),
            QStringList({generating.value(u"title"_s).toString(), generating.value(u"kindLabel"_s).toString(),
                         generating.value(u"rangeText"_s).toString(), u"Wird erzeugt"_s, u"—"_s})
                .join(u", "_s));
        QVERIFY(page.model.reports()->row(u"r-1"_s).value(u"canDownload"_s).toBool());
        QCOMPARE(page.model.schedules()->row(u"s-1"_s).value(u"detailText"_s).toString(),
                 u"Wöchentlich · Gerätebericht · Europe/Berlin"_s);
    }

    // The label names what a press would do, so an enabled schedule reads "deaktivieren" and a
    // disabled one "aktivieren".
    void switchLabelFollowsTheWorkspace()
    {
        Page page;
        QCOMPARE(page.model.schedules()->row(u"s-1"_s).value(u"switchLabel"_s).toString(),
                 u"Wochenbericht deaktivieren"_s);
        (void)page.model.toggleSchedule(u"s-1"_s);
        // The row changes once the toggle has gone through the Workspace, hence the wait instead
        // of a direct comparison.
        QTRY_COMPARE(page.model.schedules()->row(u"s-1"_s).value(u"switchLabel"_s).toString(),
                     u"Wochenbericht aktivieren"_s);
        // A schedule that is switched off shows a dash instead of its next run.
        QCOMPARE(page.model.schedules()->row(u"s-1"_s).value(u"nextRunText"_s).toString(), u"—"_s);
        QCOMPARE(page.model.activeScheduleCount(), 0);
    }

    // The default kind needs a device, so without one both dialogs are blocked; a time range
    // report needs none and frees them.
    void noDeviceNoDeviceReport()
    {
        Workspace empty = sample();
        empty.devices = {};
        Page page(empty);
        QVERIFY(!page.model.form()->canGenerate());
        QVERIFY(!page.model.form()->canSchedule());
        page.model.form()->setKindIndex(1);
        QVERIFY(page.model.form()->canGenerate());
    }

    // The title belongs to one report and is cleared on success; kind and period stay for the next
    // one.
    void generateClearsOnlyTheTitle()
    {
        Page page;
        page.model.form()->setKindIndex(2);
        // Index 2 is the period of 30 days, as the last check shows, and differs from the default
        // of 7.
        page.model.form()->setPeriodIndex(2);
        page.model.form()->setTitle(u"Quartal"_s);
        (void)page.model.generate();
        // Three sample reports plus the new one. The list can grow before the form is free again,
        // so both are awaited before the form is read.
        QTRY_COMPARE(page.model.reportCount(), 4);
        QTRY_VERIFY(!page.model.form()->busy());
        QCOMPARE(page.model.form()->title(), QString());
        QCOMPARE(page.model.form()->kind(), ReportForm::Kind::Events);
        QCOMPARE(page.model.form()->periodDays(), 30);
    }

    // After an error the user can try again without typing anything anew.
    void failedScheduleKeepsEverything()
    {
        PageFixture fixture;
        QVERIFY(fixture.live(sample()));
        // The reply has to be queued before createSchedule() sends its request.
        fixture.answers.append({u"/report-schedules"_s, PageFixture::reply(500, {})});
        ReportsViewModel model;
        model.setController(fixture.controller());
        model.form()->setScheduleName(u"Monatsreport"_s);
        model.form()->setFrequencyIndex(2);
        (void)model.createSchedule();
        // busy is set before createSchedule() returns, so a second press is blocked while the
        // first call is still running.
        QVERIFY(model.form()->busy());
        QVERIFY(!model.form()->canGenerate()); // one busy flag for both dialogs
        QTRY_VERIFY(!model.form()->busy());
        QVERIFY(!fixture.controller()->toasts()->error().isEmpty());
        QCOMPARE(model.form()->scheduleName(), u"Monatsreport"_s);
        // Still just the sample schedule; nothing is added to the list ahead of the service's
        // answer.
        QCOMPARE(model.schedules()->rowCount(), 1);
        // Shows that the request did go out with the chosen frequency, so the error comes from the
        // reply and not from a form that refused to send.
        QCOMPARE(fixture.lastBody(u"/report-schedules"_s).value(u"frequency"_s).toString(), u"monthly"_s);
    }

    // A report the service could not produce is listed, but the dialog's
    // call fails: red toast, no confirmation, the entries stay.
    void failedReportIsAFailure()
    {
        PageFixture fixture;
        QVERIFY(fixture.live(sample()));
        const QJsonObject failed{{u"id"_s, u"r-9"_s},
                                 {u"kind"_s, u"events"_s},
                                 {u"status"_s, u"failed"_s},
                                 {u"failure_message"_s, u"Keine Daten"_s}};
        // The HTTP status reports success; the failure is told only by the status field inside the
        // record.
        fixture.answers.append({u"/reports"_s, PageFixture::reply(201, failed)});
        ReportsViewModel model;
        model.setController(fixture.controller());
        model.form()->setKindIndex(2);
        model.form()->setTitle(u"Quartal"_s);
        (void)model.generate();
        QTRY_VERIFY(!model.form()->busy());
        Toasts *toasts = fixture.controller()->toasts();
        QCOMPARE(toasts->error(), u"Der Bericht konnte nicht erzeugt werden: Keine Daten"_s);
        QCOMPARE(toasts->message(), QString());
        // The title is cleared for a report that was produced, not merely for a call that was
        // answered.
        QCOMPARE(model.form()->title(), u"Quartal"_s);
        // The three sample reports plus the failed one, which is kept in the list.
        QCOMPARE(model.reportCount(), 4);
    }

    // Both statuses of a report still in the making share one toast, and a failed one adds its
    // failure_message after a colon when there is one.
    void toastFollowsTheReturnedStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("toast");
        QTest::newRow("completed") << u"completed"_s << QString()
                                   << u"Bericht wurde erzeugt und gespeichert."_s;
        QTest::newRow("queued") << u"queued"_s << QString() << u"Bericht wird erzeugt."_s;
        QTest::newRow("generating") << u"generating"_s << QString() << u"Bericht wird erzeugt."_s;
        QTest::newRow("failed") << u"failed"_s << u"Keine Daten"_s
                                << u"Der Bericht konnte nicht erzeugt werden: Keine Daten"_s;
        QTest::newRow("failed, no text")
            << u"failed"_s << QString() << u"Der Bericht konnte nicht erzeugt werden."_s;
    }
    void toastFollowsTheReturnedStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, failure);
        QFETCH(QString, toast);
        // generatedToast() needs no controller or model, just the two fields it reads from the
        // record.
        const QJsonObject report{{u"status"_s, status}, {u"failure_message"_s, failure}};
        QCOMPARE(ReportActions::generatedToast(report), toast);
    }
};

// Runs the slots with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestReportsViewModel)
#include "tst_reportsviewmodel.moc"

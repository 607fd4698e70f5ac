// test-links: tessivo_host tessivo_views
// The alerts, remote actions and reports pages of the console as the host
// builds it, against the reference service, driven through the window:
// acknowledge an alert; request an elevated action and approve it as a second
// user; cancel it once queued; export the history as CSV; generate a report
// and save its PDF through the save dialog; create a schedule and switch it;
// an alert whose bulk acknowledgement is on its way stays busy, also on the
// page opened afresh, and is sent once.
#include "AwaitTask.h"
#include "ControllerParts.h"
#include "LiveConsole.h"
#include "SecretServiceEntry.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

// Drives a single console window, signed in by the fixture, through the alerts, actions and
// reports pages. Each step clicks items found by object name, then checks the page's texts and
// toasts, the controller's workspace and the service's request log. State passes from step to
// step: the id of the requested action goes on to the cancelling step, and some steps start on the
// page the previous one left open. The approval step changes the user, so everything after it runs
// as the second person. Save dialogs are widgets outside the QML scene and are answered by
// separate helpers.
constexpr int LoadTimeoutMs = LiveConsole::LoadTimeoutMs;

// Looks among the application's top-level widgets, since the window driver searches the QML scene
// only. A closed dialog object may live on, hence the check that it is visible.
QFileDialog *shownFileDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Answers the open save dialog as a user would: types the path, presses "Speichern".
bool answerFileDialog(const QString &path)
{
    QFileDialog *dialog = shownFileDialog();
    // "fileNameEdit" is the name field of Qt's own widget dialog. A native dialog has no such
    // child, and the function then returns false, as it does when no dialog is open.
    auto *nameField = dialog ? dialog->findChild<QLineEdit *>(u"fileNameEdit"_s) : nullptr;
    if (!nameField)
        return false;
    nameField->setText(path);
    // QFileDialog overrides accept() as a protected method, so it is named through QDialog; the
    // virtual call still reaches the override. The callers pass paths to files that do not exist
    // yet, so no question about overwriting gets in the way.
    QMetaObject::invokeMethod(dialog, &QDialog::accept);
    return true;
}

// Takes the first match in the order of the array. Without one the id is empty, which callers must
// check before building object names from it.
QString firstId(const QJsonArray &records, const QString &status)
{
    for (const QJsonValue &record : records) {
        if (record[u"status"_s].toString() == status)
            return record[u"id"_s].toString();
    }
    return {};
}

} // namespace

class TestRecordFlows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // The steps build on each other, in this order.
    void acknowledgeAnAlert();
    void requestElevatedActionAndApproveAsSecondUser();
    void cancelTheQueuedAction();
    void exportTheHistoryAsCsv();
    void generateReportAndSaveItsPdf();
    void createAndSwitchSchedule();
    void alertsUnderWayInARunStayBusy();

private:
    RootController *controller() const { return m_console->controller(); }
    // Fetched on every call, so a check after an action reads the present workspace and not one
    // held from before.
    WorkspacePtr workspace() const { return controller()->workspace()->current(); }
    WindowDriver *driver() const { return m_console->driver.get(); }
    ReferenceService *service() const { return m_console->service.get(); }
    QQuickItem *item(const QString &name) const { return m_console->item(name); }
    bool shown(const QString &name) const { return m_console->shown(name); }
    // A dialog of a page, and an item inside it.
    QObject *dialog(const QString &page, const QString &name) const
    {
        QQuickItem *pageItem = item(page);
        return pageItem ? pageItem->findChild<QObject *>(name) : nullptr;
    }
    // Searches a single dialog, because names such as "dialogSubmit" occur in several dialogs and
    // a search of the whole window could hit the wrong one.
    static QQuickItem *inside(QObject *dialog, const QString &name);
    void signIn(const char *email, const char *password);
    void signOut();
    void openPage(const QString &key, const QString &pageName);
    // Chooses the entry with this text in a drop-down list.
    void choose(QQuickItem *select, const QString &entry);

    std::unique_ptr<LiveConsole> m_console;
    QTemporaryDir m_dir;
    // Set by the request step and used by the cancelling step; empty if the action was never
    // created.
    QString m_actionId;
};

QQuickItem *TestRecordFlows::inside(QObject *dialog, const QString &name)
{
    // Walks the visual children breadth first from the dialog's content, so the match nearest the
    // top wins. Items created by a view may have a visual parent without being its QObject
    // children, so findChild() could miss them. A null dialog gives null, which lets callers pass
    // on a failed lookup.
    auto *content = dialog ? dialog->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    QList<QQuickItem *> queue{content};
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.takeFirst();
        if (next->objectName() == name)
            return next;
        queue.append(next->childItems());
    }
    return nullptr;
}

void TestRecordFlows::initTestCase()
{
    if (const QString reason = liveWindowSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    // Only the report step uses qpdf, but without it the whole test is skipped, not just that
    // step.
    if (QStandardPaths::findExecutable(u"qpdf"_s).isEmpty())
        QSKIP("qpdf is missing");
    HostApplication::applyLook();
    QVERIFY(m_dir.isValid());
    m_console = std::make_unique<LiveConsole>();
    QVERIFY2(m_console->ready(), qPrintable(m_console->startError()));
    // If signing in fails, this function counts as failed and Qt Test runs none of the steps.
    signIn(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
}

void TestRecordFlows::cleanupTestCase()
{
    // A dialog left open by a failed step would block the way to "Abmelden".
    if (m_console && m_console->ready() && controller()->session()->isSignedIn())
        (void)awaitTask(controller()->session()->logout());
    // Comes after the logout, which still needs the console and its service to be answered.
    m_console.reset();
}

void TestRecordFlows::signIn(const char *email, const char *password)
{
    // Both accounts used here must land in the same organisation, or the second person would not
    // see the action requested by the first.
    QVERIFY(m_console->signIn(QLatin1String(email), QLatin1String(password)));
    QCOMPARE(controller()->workspace()->organizationId(),
             QLatin1String(ReferenceAccounts::mainOrganizationId));
}

void TestRecordFlows::signOut()
{
    // The profile is reached through the card at the foot of the sidebar.
    QVERIFY(shown(u"profileCard"_s));
    driver()->click(item(u"profileCard"_s));
    QTRY_VERIFY(shown(u"profilePage"_s));
    QTRY_VERIFY(shown(u"logoutButton"_s));
    driver()->click(item(u"logoutButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown(u"signInScreen"_s), 10000);
}

void TestRecordFlows::openPage(const QString &key, const QString &pageName)
{
    // Navigation items are named after their key, so "alerts" leads to "nav_alerts". If the page
    // is already open, the wait below succeeds at once.
    QVERIFY(item(u"nav_"_s + key));
    driver()->click(item(u"nav_"_s + key));
    QTRY_VERIFY(shown(pageName));
}

void TestRecordFlows::choose(QQuickItem *select, const QString &entry)
{
    QVERIFY(select);
    driver()->click(select);
    // The list is a popup of its own, reached through the control's property. Its "opened" state
    // is awaited before searching for the entry and again after the choice, so that the next click
    // does not land on a list still closing.
    QObject *list = select->property("popup").value<QObject *>();
    QVERIFY(list);
    QTRY_VERIFY(list->property("opened").toBool());
    // The list lays its entries out on the next turns of the event loop.
    QQuickItem *button = nullptr;
    // An entry can exist before it has a size, and a click on it would then miss. The height is
    // read only once the search has found something.
    QTRY_VERIFY2((button = driver()->findButton(entry)) && button->height() > 0, qPrintable(entry));
    driver()->click(button);
    QTRY_VERIFY(!list->property("opened").toBool());
}

void TestRecordFlows::acknowledgeAnAlert()
{
    openPage(u"alerts"_s, u"alertsPage"_s);
    // A check that fails inside openPage() returns from that helper alone. Without this test the
    // step would go on and use items that may not exist; the same guard follows the other helpers
    // below.
    if (QTest::currentTestFailed())
        return;
    const QString id = firstId(workspace()->alerts, u"open"_s);
    QVERIFY(!id.isEmpty());
    // Read before the click, to be compared afterwards: with 4 open alerts the badge must then
    // show 3.
    const int badge = item(u"nav_alerts"_s)->property("badgeCount").toInt();
    QTRY_VERIFY(shown(u"acknowledge_"_s + id));
    driver()->click(item(u"acknowledge_"_s + id));

    QTRY_VERIFY_WITH_TIMEOUT(m_console->toasts.contains(u"Ereignis wurde bestätigt."_s), LoadTimeoutMs);
    QTRY_COMPARE(item(u"alertStatus_"_s + id)->property("text").toString(), u"Bestätigt"_s);
    QVERIFY(shown(u"openAlert_"_s + id));
    QCOMPARE(item(u"nav_alerts"_s)->property("badgeCount").toInt(), badge - 1);
    // The path contains the alert's id, so requests for other alerts in the same log do not count.
    QCOMPARE(service()->requests(u"POST"_s, u"/alert-events/"_s + id + u"/acknowledge"_s).size(), 1);
}

void TestRecordFlows::requestElevatedActionAndApproveAsSecondUser()
{
    openPage(u"actions"_s, u"actionsPage"_s);
    if (QTest::currentTestFailed())
        return;
    // The dialog object is there before it is opened, so one pointer serves to watch it both open
    // and close.
    QObject *request = dialog(u"actionsPage"_s, u"actionRequestDialog"_s);
    QVERIFY(request);
    QVERIFY(shown(u"requestActionButton"_s));
    driver()->click(item(u"requestActionButton"_s));
    QTRY_VERIFY(request->property("opened").toBool());
    choose(inside(request, u"actionType"_s), u"Dienst neu starten"_s);
    if (QTest::currentTestFailed())
        return;
    // This field belongs to the chosen action type and is shown only after the choice, so the wait
    // has to come before typing.
    QTRY_VERIFY(WindowDriver::shown(inside(request, u"actionServiceNameInput"_s)));
    QQuickItem *serviceName = inside(request, u"actionServiceNameInput"_s);
    driver()->type(serviceName, u"nginx.service"_s);
    // Waits until the typed text has arrived in the field, so that the form is not sent with half
    // a name.
    QTRY_COMPARE(serviceName->property("text").toString(), u"nginx.service"_s);
    QQuickItem *reason = inside(request, u"actionReasonInput"_s);
    QVERIFY(reason);
    driver()->type(reason, u"Konfiguration neu laden"_s);
    QTRY_COMPARE(reason->property("text").toString(), u"Konfiguration neu laden"_s);
    QQuickItem *submit = inside(request, u"dialogSubmit"_s);
    QVERIFY(submit);
    QCOMPARE(submit->property("enabled").toBool(), false); // the box is not ticked yet
    QVERIFY(WindowDriver::shown(inside(request, u"actionConfirm"_s)));
    driver()->click(inside(request, u"actionConfirm"_s));
    QTRY_COMPARE(submit->property("enabled").toBool(), true);
    driver()->click(submit);
    QTRY_VERIFY_WITH_TIMEOUT(!request->property("opened").toBool(), LoadTimeoutMs);

    // Relies on the newest action standing first in the workspace.
    const QJsonObject created = workspace()->remoteActions.at(0).toObject();
    QCOMPARE(created[u"action_type"_s].toString(), u"service.restart"_s);
    QCOMPARE(created[u"status"_s].toString(), u"pending_approval"_s);
    QCOMPARE(created[u"parameters"_s][u"service_name"_s].toString(), u"nginx.service"_s);
    m_actionId = created[u"id"_s].toString();
    // The requester cannot approve it.
    QTRY_VERIFY(shown(u"approveAction_"_s + m_actionId));
    // For the requester the button is visible but disabled. For the second person the same button
    // must be enabled, which is checked after the change of user.
    QCOMPARE(item(u"approveAction_"_s + m_actionId)->property("enabled").toBool(), false);

    // A second person of the organisation approves.
    signOut();
    if (QTest::currentTestFailed())
        return;
    signIn(ReferenceAccounts::operatorEmail, ReferenceAccounts::operatorPassword);
    if (QTest::currentTestFailed())
        return;
    openPage(u"actions"_s, u"actionsPage"_s);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(shown(u"approveAction_"_s + m_actionId));
    QTRY_COMPARE(item(u"approveAction_"_s + m_actionId)->property("enabled").toBool(), true);
    // Emptied first, so that any toast found after the click comes from the approval and not from
    // an earlier step.
    m_console->toasts.clear();
    driver()->click(item(u"approveAction_"_s + m_actionId));
    QTRY_COMPARE_WITH_TIMEOUT(item(u"actionStatus_"_s + m_actionId)->property("text").toString(),
                              u"Eingeplant"_s, LoadTimeoutMs);
    QVERIFY(!m_console->toasts.isEmpty());
    QVERIFY(!shown(u"approveAction_"_s + m_actionId));
    QCOMPARE(service()->requests(u"POST"_s, m_actionId + u"/approve"_s).size(), 1);
}

void TestRecordFlows::cancelTheQueuedAction()
{
    // Continues on the actions page that the approval step left open, still signed in as the
    // second person.
    QVERIFY(!m_actionId.isEmpty());
    QTRY_VERIFY(shown(u"cancelAction_"_s + m_actionId));
    driver()->click(item(u"cancelAction_"_s + m_actionId));
    QTRY_COMPARE_WITH_TIMEOUT(item(u"actionStatus_"_s + m_actionId)->property("text").toString(),
                              u"Abgebrochen"_s, LoadTimeoutMs);
    QVERIFY(!shown(u"cancelAction_"_s + m_actionId));
    QCOMPARE(service()->requests(u"POST"_s, m_actionId + u"/cancel"_s).size(), 1);
}

void TestRecordFlows::exportTheHistoryAsCsv()
{
    // Only the approvals still waiting: the export holds those rows.
    driver()->click(driver()->findButton(u"Freigaben"_s));
    // The "Freigaben" button must lead to the actions page, whose export button is used below.
    QTRY_COMPARE(controller()->navigation()->page(), Pages::Page::Actions);
    int waiting = 0;
    // The comparison adds 1 for each waiting action and 0 for the others. The action requested
    // earlier is cancelled by now, so it is not among them.
    for (const QJsonValue &action : workspace()->remoteActions)
        waiting += action[u"status"_s].toString() == u"pending_approval"_s;
    // With nothing waiting, the loop over the rows at the end would have nothing to check and pass
    // without proving anything.
    QVERIFY(waiting > 0);
    m_console->toasts.clear();
    driver()->click(item(u"actionsCsvButton"_s));
    QTRY_VERIFY(shownFileDialog());
    QCOMPARE(QFileInfo(shownFileDialog()->selectedFiles().value(0)).fileName(), u"aktionen.csv"_s);
    const QString path = m_dir.filePath(u"aktionen.csv"_s);
    QVERIFY(answerFileDialog(path));
    // The file is read only after this toast, when the console reports it as saved.
    QTRY_VERIFY_WITH_TIMEOUT(m_console->toasts.contains(u"CSV-Datei wurde gespeichert."_s), LoadTimeoutMs);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must begin with the three bytes of the UTF-8 byte order mark. They are cut off
    // before splitting, as the header would otherwise not start with "Aktion".
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Skipping empty parts drops the one after the last line break. With 2 waiting actions, the
    // header and their rows give 3 lines.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QVERIFY(lines.first().startsWith(u"Aktion,Parameter,Begründung,Gerät"_s));
    QCOMPARE(lines.size(), 1 + waiting);
    for (const QString &line : lines.mid(1))
        QVERIFY2(line.contains(u"Freigabe ausstehend"_s), qPrintable(line));
}

void TestRecordFlows::generateReportAndSaveItsPdf()
{
    openPage(u"reports"_s, u"reportsPage"_s);
    if (QTest::currentTestFailed())
        return;
    QObject *generate = dialog(u"reportsPage"_s, u"reportGenerateDialog"_s);
    QVERIFY(generate);
    driver()->click(item(u"createReportButton"_s));
    QTRY_VERIFY(generate->property("opened").toBool());
    driver()->type(inside(generate, u"reportTitleInput"_s), u"Wochenblick Norvale"_s);
    driver()->click(inside(generate, u"dialogSubmit"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!generate->property("opened").toBool(), LoadTimeoutMs);
    // The report must already be complete, and first in the list, when the dialog closes; neither
    // is waited for.
    const QJsonObject report = workspace()->reports.at(0).toObject();
    QCOMPARE(report[u"title"_s].toString(), u"Wochenblick Norvale"_s);
    QCOMPARE(report[u"status"_s].toString(), u"completed"_s);
    const QString id = report[u"id"_s].toString();

    m_console->toasts.clear();
    QTRY_VERIFY(shown(u"saveReport_"_s + id));
    driver()->click(item(u"saveReport_"_s + id));
    QTRY_VERIFY_WITH_TIMEOUT(shownFileDialog(), LoadTimeoutMs);
    const QString proposed = QFileInfo(shownFileDialog()->selectedFiles().value(0)).fileName();
    // The second condition rejects a bare ".pdf", the result of a name with nothing before the
    // extension.
    QVERIFY2(proposed.endsWith(u".pdf"_s) && !proposed.startsWith(u'.'), qPrintable(proposed));
    const QString path = m_dir.filePath(u"wochenblick.pdf"_s);
    QVERIFY(answerFileDialog(path));
    QTRY_VERIFY_WITH_TIMEOUT(m_console->toasts.contains(u"Bericht wurde lokal gespeichert."_s),
                             LoadTimeoutMs);

    QProcess check;
    check.start(u"qpdf"_s, {u"--check"_s, path});
    QVERIFY(check.waitForFinished(30000));
    // The exit code counts only if the process ended normally. qpdf also returns a non-zero code
    // for mere warnings, so these fail the step too, and its output becomes the message.
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             check.readAllStandardOutput() + check.readAllStandardError());
}

void TestRecordFlows::createAndSwitchSchedule()
{
    // Does not open the reports page itself but relies on the report step having left it open.
    QObject *plan = dialog(u"reportsPage"_s, u"reportScheduleDialog"_s);
    QVERIFY(plan);
    const qsizetype before = workspace()->reportSchedules.size();
    driver()->click(item(u"planReportButton"_s));
    QTRY_VERIFY(plan->property("opened").toBool());
    choose(inside(plan, u"scheduleFrequency"_s), u"Monatlich"_s);
    if (QTest::currentTestFailed())
        return;
    m_console->toasts.clear();
    driver()->click(inside(plan, u"dialogSubmit"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!plan->property("opened").toBool(), LoadTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_console->toasts.contains(u"Berichtszeitplan wurde gespeichert."_s),
                             LoadTimeoutMs);
    QCOMPARE(workspace()->reportSchedules.size(), before + 1);
    // New schedules are expected at the end of the list, unlike new actions and reports, which are
    // read from the front.
    const QJsonObject created = workspace()->reportSchedules.last().toObject();
    QCOMPARE(created[u"frequency"_s].toString(), u"monthly"_s);
    QCOMPARE(created[u"is_enabled"_s].toBool(), true);
    const QString id = created[u"id"_s].toString();

    // The new row's delegate may come a turn of the event loop after the toast.
    QQuickItem *toggle = nullptr;
    // The item is searched for again on each try, and its visibility is tested only once it has
    // been found.
    QTRY_VERIFY((toggle = item(u"scheduleSwitch_"_s + id)) && WindowDriver::shown(toggle));
    QCOMPARE(toggle->property("checked").toBool(), true);
    driver()->click(toggle);
    QTRY_VERIFY_WITH_TIMEOUT(m_console->toasts.contains(u"Zeitplan wurde deaktiviert."_s), LoadTimeoutMs);
    QTRY_COMPARE(toggle->property("checked").toBool(), false);
    const QList<LoggedRequest> patches = service()->requests(u"PATCH"_s, u"/report-schedules/"_s + id);
    QCOMPARE(patches.size(), 1);
    // Compares raw bytes, so the body has to be compact JSON without a space after the colon.
    QVERIFY(patches.first().body.contains("\"is_enabled\":false"));
}

// The service holds the answer back; meanwhile the row's own button is
// disabled, on this page and on the page opened again (made afresh), so no
// second acknowledgement goes out to fail after the first succeeded.
void TestRecordFlows::alertsUnderWayInARunStayBusy()
{
    openPage(u"alerts"_s, u"alertsPage"_s);
    if (QTest::currentTestFailed())
        return;
    // The alert acknowledged in the first step is no longer open, so this is a different one and
    // its request count starts at zero.
    const QString id = firstId(workspace()->alerts, u"open"_s);
    QVERIFY(!id.isEmpty());
    QTRY_VERIFY(shown(u"acknowledge_"_s + id));
    QVERIFY(item(u"acknowledge_"_s + id)->isEnabled());
    // Must be in place before the click. The pattern ends in "$", so only paths ending in
    // "/acknowledge" are held back and the pages themselves load as usual.
    QVERIFY(service()->setFaults(FaultRules::delayed(u"/acknowledge$"_s, 3000, u"POST"_s)));
    m_console->errorToasts.clear();
    driver()->click(item(u"alertsSelectAll"_s));
    QTRY_VERIFY(shown(u"acknowledgeSelected"_s));
    driver()->click(item(u"acknowledgeSelected"_s));
    // Several ticked rows are acknowledged after one question.
    if (QObject *question = dialog(u"alertsPage"_s, u"acknowledgeSelectedDialog"_s)) {
        QTRY_VERIFY(question->property("opened").toBool());
        driver()->click(inside(question, u"dialogSubmit"_s));
    }
    // The row's own button must turn disabled although the acknowledgement was started from the
    // selection.
    QTRY_VERIFY(!item(u"acknowledge_"_s + id)->isEnabled());

    // Leaving the page and coming back has to fit within the delay. Once the answer is in, the row
    // is acknowledged and the waits below would no longer find its button.
    openPage(u"reports"_s, u"reportsPage"_s);
    openPage(u"alerts"_s, u"alertsPage"_s);
    QTRY_VERIFY(shown(u"acknowledge_"_s + id));
    // Checked without retrying, because a button that is enabled for a moment on the new page
    // would already allow a second request.
    QVERIFY(!item(u"acknowledge_"_s + id)->isEnabled());
    // This click on the disabled button should have no effect; the request count at the end
    // confirms it.
    driver()->click(item(u"acknowledge_"_s + id));
    QTRY_COMPARE_WITH_TIMEOUT(item(u"alertStatus_"_s + id)->property("text").toString(), u"Bestätigt"_s,
                              LoadTimeoutMs);
    service()->clearFaults();
    QCOMPARE(service()->requests(u"POST"_s, u"/alert-events/"_s + id + u"/acknowledge"_s).size(), 1);
    // Comparing the whole list, not just its size, puts the unexpected messages into the failure
    // output.
    QCOMPARE(m_console->errorToasts, QStringList());
}

LIVE_CONSOLE_TEST_MAIN(TestRecordFlows)

#include "tst_recordflows.moc"

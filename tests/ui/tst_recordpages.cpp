// test-links: tessivo_host tessivo_views
#include "ControllerFixture.h"
#include "Screenshots.h"
#include "ViewHarness.h"
#include "app/core/AlertFilter.h"
#include "app/core/Navigation.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/actions/ActionsViewModel.h"
#include "app/pages/reports/ReportsViewModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

// The main window in demo mode on one of the record pages.
struct DemoPage {
    // Declared before `view` and therefore destroyed after it, so the controller outlives the
    // window that uses it.
    ControllerFixture fixture{u"/?demo=1"_s};
    ViewHarness view;
    QQuickWindow *window = nullptr;

    explicit DemoPage(const QString &page)
    {
        window = view.loadWindow(u"Main.qml"_s,
                                 {{u"controller"_s, QVariant::fromValue(fixture.controller.get())}});
        // The key is dereferenced unchecked, so `page` must be one that Pages knows, such as
        // "alerts" or "reports".
        fixture.controller->navigation()->navigate(*Pages::fromKey(page));
    }

    RootController *controller() const { return fixture.controller.get(); }
    // Tests call this again after each action and carry over only sizes from before, so their
    // comparisons see the current records.
    WorkspacePtr workspace() const { return controller()->workspace()->current(); }
    QQuickItem *item(const QString &name) const { return view.find(name); }

    // A dialog of the page (a popup, found through the page's own objects).
    QObject *dialog(const QString &page, const QString &name) const
    {
        QQuickItem *pageItem = item(page);
        return pageItem ? pageItem->findChild<QObject *>(name) : nullptr;
    }

    // An item inside an open dialog.
    static QQuickItem *inside(QObject *dialog, const QString &name)
    {
        auto *content = dialog ? dialog->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? findBelow(content, name) : nullptr;
    }

    // Searches depth first through the visual children, not the QObject children, since items made
    // by a Repeater or moved into a layout are found reliably only there. The parent itself is not
    // compared, and the first match wins.
    static QQuickItem *findBelow(QQuickItem *parent, const QString &name)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = findBelow(child, name))
                return found;
        }
        return nullptr;
    }

    void shoot(const QString &name) { QVERIFY(view.grabSettled().save(Screenshots::path(name))); }
};

// Gives the id of the first record in that status, or an empty string when there is none, so tests
// need not hard-code ids from the demo data.
QString firstWithStatus(const QJsonArray &records, const QString &status)
{
    for (const QJsonValue &record : records) {
        if (record[u"status"_s].toString() == status)
            return record[u"id"_s].toString();
    }
    return {};
}

} // namespace

class TestRecordPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { HostApplication::applyLook(); }

    void acknowledgeChangesRowAndBadge()
    {
        DemoPage s(u"alerts"_s);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"alertsPage"_s)));
        const QString id = firstWithStatus(s.workspace()->alerts, u"open"_s);
        QVERIFY(!id.isEmpty());
        // Taken before the click, as the test checks the change and not a fixed count: a badge of
        // 3 has to become 2.
        const int badge = s.item(u"nav_alerts"_s)->property("badgeCount").toInt();
        s.shoot(u"alerts-page.png"_s);

        // The row may be built after the page itself is shown, so the button is looked up again on
        // each try.
        QTRY_VERIFY(ViewHarness::shown(s.item(u"acknowledge_"_s + id)));
        s.view.click(s.item(u"acknowledge_"_s + id));
        QTRY_COMPARE(s.item(u"alertStatus_"_s + id)->property("text").toString(), u"Bestätigt"_s);
        QVERIFY(ViewHarness::shown(s.item(u"openAlert_"_s + id)));
        // Compared without waiting, so the badge must have followed by the time the row shows its
        // new status.
        QCOMPARE(s.item(u"nav_alerts"_s)->property("badgeCount").toInt(), badge - 1);

        // The chevron opens the read-only detail.
        s.view.click(s.item(u"openAlert_"_s + id));
        QObject *detail = s.dialog(u"alertsPage"_s, u"alertDetailDialog"_s);
        // The null check comes first, so a dialog that was not found fails the test instead of
        // crashing it.
        QTRY_VERIFY(detail && detail->property("opened").toBool());
        QCOMPARE(detail->property("showActions").toBool(), false);
        s.shoot(u"alerts-detail.png"_s);
    }

    // A narrowing chosen on an earlier visit is shown, with its reset, when
    // the page opens again (from the overview's links, say).
    void keptNarrowingIsShown()
    {
        DemoPage s(u"overview"_s);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        // Set while the overview is showing, so the alerts page is created with the filter already
        // narrowed.
        s.controller()->alertFilter()->setSeverity(u"critical"_s);
        s.controller()->navigation()->navigate(Pages::Page::Alerts);
        QTRY_VERIFY(ViewHarness::shown(s.item(u"alertsPage"_s)));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"alertsNarrowing"_s)));
        s.shoot(u"alerts-kept-narrowing.png"_s);
        // Closing the row by its button is refused while the narrowing holds.
        s.view.click(s.item(u"alertsFilterButton"_s));
        // Lets the click take its full effect before looking. A bare check could pass merely
        // because the row had not closed yet.
        s.view.settle();
        QVERIFY(ViewHarness::shown(s.item(u"alertsNarrowing"_s)));
        // Once reset, the button closed it before.
        s.controller()->alertFilter()->clear();
        // No second click is needed: the earlier one was remembered and only held back by the
        // narrowing, so clearing the filter is enough to hide the row.
        QTRY_VERIFY(!ViewHarness::shown(s.item(u"alertsNarrowing"_s)));
    }

    // Sends two requests through the same dialog, which also shows that a second opening works
    // after a first submission.
    void actionDialogLowThenCritical()
    {
        DemoPage s(u"actions"_s);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"actionsPage"_s)));
        s.shoot(u"actions-page.png"_s);
        auto *model = s.item(u"actionsPage"_s)->property("viewModel").value<ActionsViewModel *>();
        QVERIFY(model);
        QObject *dialog = s.dialog(u"actionsPage"_s, u"actionRequestDialog"_s);
        const qsizetype before = s.workspace()->remoteActions.size();

        // Low risk: the reason is enough.
        s.view.click(s.item(u"requestActionButton"_s));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Looked up once and used again for the second request, so the dialog must keep its
        // content when it closes.
        QQuickItem *submit = DemoPage::inside(dialog, u"dialogSubmit"_s);
        QVERIFY(submit);
        QCOMPARE(submit->property("enabled").toBool(), false);
        // The default action is low risk, so the confirmation box stays hidden and typing a reason
        // alone enables the button.
        QVERIFY(!ViewHarness::shown(DemoPage::inside(dialog, u"actionConfirm"_s)));
        s.view.type(DemoPage::inside(dialog, u"actionReasonInput"_s), u"Fehleranalyse"_s);
        QTRY_COMPARE(submit->property("enabled").toBool(), true);
        QCOMPARE(submit->property("text").toString(), u"Sicher ausführen"_s);
        s.view.click(submit);
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QCOMPARE(s.workspace()->remoteActions.size(), before + 1);
        // New actions are put at the front of the list, hence index 0 here and again for the
        // second request.
        QCOMPARE(s.workspace()->remoteActions.at(0)[u"action_type"_s].toString(), u"diagnostics.collect"_s);

        // Critical: process id and the ticked box before it can be sent.
        s.view.click(s.item(u"requestActionButton"_s));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Picks the fourth type through the form model, not through the list on screen; the record
        // checked at the end shows that it is process.terminate.
        model->form()->setTypeIndex(3);
        QTRY_VERIFY(ViewHarness::shown(DemoPage::inside(dialog, u"actionConfirm"_s)));
        s.view.type(DemoPage::inside(dialog, u"actionProcessIdInput"_s), u"4711"_s);
        s.view.type(DemoPage::inside(dialog, u"actionReasonInput"_s), u"Haengt fest"_s);
        QCOMPARE(submit->property("text").toString(), u"Zur Freigabe senden"_s);
        // Process id and reason are filled in by now, so only the unticked box can be holding the
        // button back.
        QCOMPARE(submit->property("enabled").toBool(), false);
        s.view.click(DemoPage::inside(dialog, u"actionConfirm"_s));
        QTRY_COMPARE(submit->property("enabled").toBool(), true);
        s.shoot(u"actions-request-dialog.png"_s);
        s.view.click(submit);
        QTRY_VERIFY(!dialog->property("opened").toBool());
        const QJsonObject created = s.workspace()->remoteActions.at(0).toObject();
        QCOMPARE(created[u"action_type"_s].toString(), u"process.terminate"_s);
        // The critical action is created but waits for approval, which matches the changed text on
        // the button.
        QCOMPARE(created[u"status"_s].toString(), u"pending_approval"_s);
        // The id was typed as text but must be stored as a number: toInt() on a JSON string would
        // give 0, not 4711.
        QCOMPARE(created[u"parameters"_s][u"pid"_s].toInt(), 4711);
    }

    // Pairs five grids with the two widths on either side of the breakpoint, ten rows in all. The
    // limit belongs to the narrow side: 1250 gives two columns and 1251 gives four.
    void gridsFollowTheBreakpoint_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        const QList<QPair<QString, QString>> grids{{u"overview"_s, u"summaryGrid"_s},
                                                   {u"alerts"_s, u"alertStats"_s},
                                                   {u"actions"_s, u"actionStats"_s},
                                                   {u"reports"_s, u"reportStats"_s},
                                                   {u"devices"_s, u"metricGrid"_s}};
        for (const auto &[page, grid] : grids) {
            QTest::addRow("%s at 1250", qPrintable(grid)) << page << grid << 1250 << 2;
            QTest::addRow("%s at 1251", qPrintable(grid)) << page << grid << 1251 << 4;
        }
    }
    // Summary, statistics and detail metric grids: four in a row above the
    // breakpoint, two at it and below.
    void gridsFollowTheBreakpoint()
    {
        QFETCH(QString, page);
        QFETCH(QString, grid);
        QFETCH(int, width);
        QFETCH(int, columns);
        DemoPage s(page);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        // Resized only after loading, so the grid has to react to a change of width and not just
        // start out right.
        s.window->resize(width, 800);
        QTRY_VERIFY(ViewHarness::shown(s.item(grid)));
        // The column count follows the resize through bindings and layout, so it is waited for.
        QTRY_COMPARE(s.item(grid)->property("columns").toInt(), columns);
    }

    void reportActionsAtEveryWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("smallest window") << 1120;
        QTest::newRow("at the breakpoint") << 1250;
        QTest::newRow("wide") << 1920;
    }

    // Both header actions stay reachable at every width the window allows.
    void reportActionsAtEveryWindowWidth()
    {
        QFETCH(int, width);
        DemoPage s(u"reports"_s);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        s.window->resize(width, 720);
        QTRY_VERIFY(ViewHarness::shown(s.item(u"reportsPage"_s)));
        s.view.settle();
        QVERIFY(ViewHarness::shown(s.item(u"planReportButton"_s)));
        QVERIFY(ViewHarness::shown(s.item(u"createReportButton"_s)));
        QObject *schedule = s.dialog(u"reportsPage"_s, u"reportScheduleDialog"_s);
        // Being visible is not enough: the click must land and open the dialog, which fails if
        // something covers the button or pushes it out of the window.
        s.view.click(s.item(u"planReportButton"_s));
        QTRY_VERIFY(schedule->property("opened").toBool());
    }

    // A failure raised while a dialog is open is drawn above the dialog's
    // backdrop, can be closed there, and its close button covers no text.
    void errorToastAboveAnOpenDialog()
    {
        DemoPage s(u"reports"_s);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"reportsPage"_s)));
        QObject *generate = s.dialog(u"reportsPage"_s, u"reportGenerateDialog"_s);
        s.view.click(s.item(u"createReportButton"_s));
        QTRY_VERIFY(generate->property("opened").toBool());
        Toasts *toasts = s.controller()->toasts();
        // One hour in milliseconds, so the toast cannot expire on its own while the test looks at
        // it and closes it.
        toasts->setDuration(60 * 60 * 1000);
        // The message is long on purpose: a short one would end well before the close button and
        // prove nothing about overlap.
        toasts->showError(
            Failure::other(u"Der Bericht konnte nicht erzeugt werden: Die Datenbank des Dienstes "
                           u"antwortet nicht rechtzeitig auf die Abfrage der Messwerte."_s));
        QQuickItem *toast = nullptr;
        // The assignment inside the condition repeats the lookup on each try, because the toast
        // may not exist at first.
        QTRY_VERIFY(ViewHarness::shown(toast = s.item(u"errorToast"_s)));
        s.shoot(u"toast-above-dialog.png"_s);
        QQuickItem *text = s.item(u"errorToastText"_s);
        QQuickItem *close = s.item(u"errorToastClose"_s);
        QVERIFY(text && close);
        // The two items may have different parents, so both edges are mapped to scene coordinates:
        // the right edge of the text must not pass the left edge of the button.
        QVERIFY(text->mapToScene(QPointF(text->width(), 0)).x() <= close->mapToScene(QPointF(0, 0)).x());
        s.view.click(close);
        QTRY_COMPARE(toasts->error(), QString());
        // The click on the toast falls outside the dialog, and must not be taken as a click that
        // dismisses it.
        QVERIFY(generate->property("opened").toBool());
    }

    void generateAndScheduleDialogs()
    {
        DemoPage s(u"reports"_s);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"reportsPage"_s)));
        // The figure is the formatted storage total for the demo reports, so a change to those
        // records changes this text as well.
        QCOMPARE(s.item(u"reportsStoredFigure"_s)->property("text").toString(), u"304 KB"_s);
        s.shoot(u"reports-page.png"_s);
        QObject *generate = s.dialog(u"reportsPage"_s, u"reportGenerateDialog"_s);
        QObject *schedule = s.dialog(u"reportsPage"_s, u"reportScheduleDialog"_s);
        // Sizes are noted before either dialog is used, so each submission can be checked as
        // exactly one more record.
        const qsizetype reports = s.workspace()->reports.size();
        const qsizetype schedules = s.workspace()->reportSchedules.size();

        s.view.click(s.item(u"createReportButton"_s));
        QTRY_VERIFY(generate->property("opened").toBool());
        s.view.type(DemoPage::inside(generate, u"reportTitleInput"_s), u"Wochenblick"_s);
        s.shoot(u"reports-generate-dialog.png"_s);
        s.view.click(DemoPage::inside(generate, u"dialogSubmit"_s));
        QTRY_VERIFY(!generate->property("opened").toBool());
        QCOMPARE(s.workspace()->reports.size(), reports + 1);
        // A new report goes to the front of its list, whereas a new schedule is appended and is
        // read with last() further down.
        QCOMPARE(s.workspace()->reports.at(0)[u"title"_s].toString(), u"Wochenblick"_s);

        s.view.click(s.item(u"planReportButton"_s));
        QTRY_VERIFY(schedule->property("opened").toBool());
        s.shoot(u"reports-schedule-dialog.png"_s);
        s.view.click(DemoPage::inside(schedule, u"dialogSubmit"_s));
        QTRY_VERIFY(!schedule->property("opened").toBool());
        QCOMPARE(s.workspace()->reportSchedules.size(), schedules + 1);
        const QJsonObject created = s.workspace()->reportSchedules.last().toObject();
        // Nothing was typed into this dialog, so the name is the one it proposes.
        QCOMPARE(created[u"name"_s].toString(), u"Wöchentlicher Systembericht"_s);

        // The new schedule's switch follows the Workspace.
        const QString id = created[u"id"_s].toString();
        // Its row is built when the list sees the new Workspace, so look it up until it is there.
        QQuickItem *toggle = nullptr;
        QTRY_VERIFY(ViewHarness::shown(toggle = s.item(u"scheduleSwitch_"_s + id)));
        QCOMPARE(toggle->property("checked").toBool(), true);
        s.view.click(toggle);
        // A new schedule starts switched on. After the click the switch is read again, not
        // assumed, as it shows the state held in the Workspace.
        QTRY_COMPARE(toggle->property("checked").toBool(), false);
        // The label names what the next click would do, so a switch that is off offers to
        // activate.
        QVERIFY(toggle->property("label").toString().endsWith(u" aktivieren"_s));
    }
};

QTEST_MAIN(TestRecordPages)
#include "tst_recordpages.moc"

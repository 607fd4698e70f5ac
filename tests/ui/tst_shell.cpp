// test-links: tessivo_host tessivo_views
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "ViewHarness.h"
#include "app/core/LiveUpdates.h"
#include "app/core/Navigation.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceReload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QSet>
#include <QTest>

#include "ViewPlugins.h"

namespace {

// The sidebar's pages, read from the catalogue, so a new page is walked too.
QList<Pages::Entry> sidebarPages()
{
    // Keeps the catalogue's order. pageShortcuts relies on that: it pairs the position in this
    // list with the digit keys.
    QList<Pages::Entry> pages;
    for (const Pages::Entry &entry : Pages::all()) {
        if (entry.inSidebar)
            pages.append(entry);
    }
    return pages;
}

// The main window over a real root controller.
struct ShellView {
    // The order of these members matters. They are destroyed in reverse, so the view goes before
    // the controller that was handed to its window, and the service outlives the transport whose
    // answer function calls it.
    FakeService service;
    ControllerFixture fixture;
    ViewHarness view;
    // Stays null if loading fails. badgeCountsOpenAlertsOnly checks it and prints the view's
    // errors; the other tests use it unchecked.
    QQuickWindow *window = nullptr;

    // The default address opens the demo, which is in the shell at once without a login. A test
    // that starts at "/" has to fill the service and call signIn() first.
    explicit ShellView(const QString &start = QStringLiteral("/?demo=1")) : fixture(start)
    {
        // The lambda holds this object's address, so a ShellView must stay where it was built. It
        // reads the service when a request arrives, which is why a test can still set
        // organisations or a display name after construction, as long as it does so before signing
        // in.
        fixture.transport.answer = [this](const HttpRequest &request) { return service.answer(request); };
        window = view.loadWindow(
            QStringLiteral("Main.qml"),
            {{QStringLiteral("controller"), QVariant::fromValue(fixture.controller.get())}});
    }

    RootController *controller() const { return fixture.controller.get(); }
    // The texts of the hints open in the window.
    // Looked for along the items as well: a repeater's items have no QObject parent.
    QStringList hintsShown() const
    {
        // A set, because the same tip is found more than once: the search below an item also
        // covers the QObject children of the items nested in it. Duplicates would break the
        // comparison with a one-element list in hintsFollowThePointer.
        QSet<QObject *> tips;
        const auto collect = [&tips](QObject *root) {
            for (QObject *object : root->findChildren<QObject *>()) {
                // Matched by class name, since the tooltip class belongs to Qt's private headers.
                // A closed tooltip still exists as an object, so "opened" decides whether it
                // counts.
                if (object->inherits("QQuickToolTip") && object->property("opened").toBool())
                    tips.insert(object);
            }
        };
        collect(window);
        // Walks the visual tree with a list used as a stack: take the last item, search below it,
        // push its child items. The visiting order does not matter, as the results end up in a
        // set.
        QList<QQuickItem *> items{window->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            collect(item);
            items += item->childItems();
        }
        // The order of the texts follows the set's hashing and is not stable, so compare the
        // result directly only where at most one hint can be open.
        QStringList texts;
        for (QObject *tip : std::as_const(tips))
            texts << tip->property("text").toString();
        return texts;
    }
    QQuickItem *item(const QString &name) const { return view.find(name); }
    bool shown(const QString &name) const { return ViewHarness::shown(item(name)); }

    bool signIn()
    {
        // Waits until the login task has ended and reports whether it succeeded. The screen may
        // follow a little later, so the callers wait for it with a QTRY_ macro.
        auto login
            = controller()->session()->login(QStringLiteral("anna@example.com"), QStringLiteral("geheim"));
        return awaitTask(login).ok();
    }

    int openAlertsInWorkspace() const
    {
        int open = 0;
        // Only the exact status "open" adds 1; an alert without a status reads as an empty text
        // and adds 0. A workspace must be loaded, since current() is dereferenced.
        for (const QJsonValue &alert : controller()->workspace()->current()->alerts)
            open += alert[QStringLiteral("status")].toString() == QLatin1String("open");
        return open;
    }
};

} // namespace

// Each test builds its own ShellView, so no window, controller or service passes from one test to
// the next and the order of the tests does not matter. The slots ending in _data supply the rows
// for the test of the same name. Changes that arrive through the event loop are awaited with QTRY_
// macros; a plain QCOMPARE or QVERIFY demands that the effect is already there.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the look is applied before any window is
    // loaded.
    void initTestCase() { HostApplication::applyLook(); }

    void badgeCountsOpenAlertsOnly()
    {
        ShellView s;
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QCOMPARE(s.controller()->session()->screen(), Session::Screen::Shell);
        QVERIFY(s.shown(QStringLiteral("appShell")));
        // Counted from the loaded data instead of written down, so the demo data may change. It
        // only has to keep at least one open alert and one that is not open, or the two checks
        // below fail.
        const int open = s.openAlertsInWorkspace();
        QVERIFY(open > 0);
        QVERIFY(open < s.controller()->workspace()->current()->alerts.size()); // acknowledged and resolved
                                                                               // are there too
        QVERIFY(s.shown(QStringLiteral("nav_alertsBadge")));
        QCOMPARE(s.item(QStringLiteral("nav_alertsBadge"))->property("width").toReal() >= 20, true);
        // Two things are checked under similar names: "nav_alertsBadge" is the drawn badge, while
        // badgeCount is the number held by the sidebar entry itself.
        QCOMPARE(s.item(QStringLiteral("nav_alerts"))->property("badgeCount").toInt(), open);

        // Acknowledging the open alerts one by one lowers the badge; at 0 it goes.
        for (int remaining = open; remaining > 0; --remaining) {
            // Searched anew in every round, because acknowledging changes the workspace's alerts;
            // a list taken before the loop would still show the old states. With three open alerts
            // the rounds expect 2, 1 and 0.
            QJsonObject next;
            for (const QJsonValue &alert : s.controller()->workspace()->current()->alerts) {
                if (alert[QStringLiteral("status")].toString() == QLatin1String("open")) {
                    next = alert.toObject();
                    break;
                }
            }
            auto acknowledged = s.controller()->alerts()->acknowledge(next);
            // Once the task has ended the count must already be lowered: the comparison below does
            // not wait or retry.
            QVERIFY(awaitTask(acknowledged).ok());
            QCOMPARE(s.item(QStringLiteral("nav_alerts"))->property("badgeCount").toInt(), remaining - 1);
        }
        QVERIFY(!s.shown(QStringLiteral("nav_alertsBadge")));
        // The entries of the other pages must show no badge either, so a count cannot turn up at
        // the wrong entry.
        for (const Pages::Entry &entry : sidebarPages()) {
            if (entry.page != Pages::Page::Alerts)
                QVERIFY(!s.shown(QStringLiteral("nav_") + entry.key + QStringLiteral("Badge")));
        }
    }

    void toastShowsAndClosesByItsButton()
    {
        ShellView s;
        QVERIFY(!s.shown(QStringLiteral("toast")));
        // The loop has no break, so the last open alert is the one kept. Which one it is does not
        // matter here, only that acknowledging it succeeds and raises the toast.
        QJsonObject open;
        for (const QJsonValue &alert : s.controller()->workspace()->current()->alerts) {
            if (alert[QStringLiteral("status")].toString() == QLatin1String("open"))
                open = alert.toObject();
        }
        auto acknowledged = s.controller()->alerts()->acknowledge(open);
        QVERIFY(awaitTask(acknowledged).ok());
        QVERIFY(s.shown(QStringLiteral("toast")));
        QCOMPARE(s.item(QStringLiteral("toast"))->property("message").toString(),
                 QStringLiteral("Ereignis wurde bestätigt."));
        s.view.click(s.item(QStringLiteral("toastClose")));
        QVERIFY(!s.shown(QStringLiteral("toast")));
        // Closing has to empty the message in the controller as well; hiding the box alone would
        // not pass.
        QVERIFY(s.controller()->toasts()->message().isEmpty());
    }

    void navigationMarksTheCurrentPage()
    {
        ShellView s;
        const QList<Pages::Entry> pages = sidebarPages();
        for (const Pages::Entry &entry : pages) {
            s.view.click(s.item(QStringLiteral("nav_") + entry.key));
            // The controller changes page within the click, so this is compared directly. The
            // page's view may appear later and is awaited at the end of the round.
            QCOMPARE(s.controller()->navigation()->page(), entry.page);
            // The inner loop looks at every entry after every click, so it also catches an entry
            // that stays marked after the page has changed.
            for (const Pages::Entry &other : pages)
                QCOMPARE(s.item(QStringLiteral("nav_") + other.key)->property("active").toBool(),
                         other.page == entry.page);
            QTRY_VERIFY(s.shown(entry.key + QStringLiteral("Page")));
        }
        // A click on the active entry navigates again; nothing breaks.
        s.view.click(s.item(QStringLiteral("nav_reports")));
        QCOMPARE(s.controller()->navigation()->page(), Pages::Page::Reports);

        // The profile card opens the profile page; no entry is active there.
        s.view.click(s.item(QStringLiteral("profileCard")));
        QCOMPARE(s.controller()->navigation()->page(), Pages::Page::Profile);
        QTRY_VERIFY(s.shown(QStringLiteral("profilePage")));
        for (const Pages::Entry &entry : sidebarPages())
            QVERIFY(!s.item(QStringLiteral("nav_") + entry.key)->property("active").toBool());
    }

    // Ctrl+1 to Ctrl+5 open the pages in the sidebar's order; Ctrl+, the profile.
    void pageShortcuts()
    {
        ShellView s;
        // Shortcuts are only handled in the active window, so the key presses have to wait until
        // the window system has activated it.
        s.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(s.window));
        const QList<Pages::Entry> pages = sidebarPages();
        // Index 0 is Ctrl+1, so i = 2 sends Ctrl+3, the keys that the alerts entry names in its
        // hint. The sum with Key_1 gives digit keys for at most nine pages. Walking backwards
        // makes each step after the first a real change of page.
        for (int i = int(pages.size()) - 1; i >= 0; --i) {
            QTest::keyClick(s.window, Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
            QCOMPARE(s.controller()->navigation()->page(), pages.at(i).page);
        }
        QTest::keyClick(s.window, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(s.controller()->navigation()->page(), Pages::Page::Profile);
        QTRY_VERIFY(s.shown(QStringLiteral("profilePage")));
    }

    // Ctrl+F puts the focus in the current page's search or filter; F5
    // reloads, and in the demo says why it cannot.
    void searchAndReloadKeys()
    {
        ShellView s;
        s.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(s.window));
        // Pairs each page with the item that must receive the focus: a text field for the devices,
        // one choice of a filter for the other two.
        const QList<std::pair<Pages::Page, QString>> targets{
            {Pages::Page::Devices, QStringLiteral("deviceSearch")},
            {Pages::Page::Alerts, QStringLiteral("alertsStateFilter_active")},
            {Pages::Page::Actions, QStringLiteral("actionsFilter_all")},
        };
        for (const auto &[page, field] : targets) {
            s.controller()->navigation()->navigate(page);
            QTRY_VERIFY(s.shown(field));
            // Without this check the test would also pass if the page focused the item by itself
            // on opening.
            QVERIFY(!s.item(field)->hasActiveFocus());
            QTest::keyClick(s.window, Qt::Key_F, Qt::ControlModifier);
            QTRY_VERIFY2(s.item(field)->hasActiveFocus(), qPrintable(field));
        }
        // Typing goes into the search field it focused.
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        QTRY_VERIFY(s.shown(QStringLiteral("deviceSearch")));
        QTest::keyClick(s.window, Qt::Key_F, Qt::ControlModifier);
        // The keys are sent to the window, not to the field, so they reach the text only if Ctrl+F
        // really moved the keyboard focus there.
        for (const Qt::Key key : {Qt::Key_W, Qt::Key_E, Qt::Key_B})
            QTest::keyClick(s.window, key);
        QTRY_COMPARE(s.item(QStringLiteral("deviceSearch"))->property("text").toString(),
                     QStringLiteral("web"));

        // The demo cannot reload, so the key must raise an error toast with the same text that the
        // reload button shows as its hint.
        QTest::keyClick(s.window, Qt::Key_F5);
        QCOMPARE(s.controller()->toasts()->error(), s.controller()->workspaceReload()->hint());
    }

    // A hint appears after the pointer rests on its control, also on a
    // disabled one (the demo cannot reload), and goes when it leaves.
    void hintsFollowThePointer()
    {
        ShellView s;
        // Taken from the controller so that the wording lives in one place. It must not be empty,
        // or the reload case below would compare against a blank hint.
        const QString reloadHint = s.controller()->workspaceReload()->hint();
        QVERIFY(!reloadHint.isEmpty());
        // Makes sure that the reload case really covers a disabled control.
        QVERIFY(!s.item(QStringLiteral("reloadButton"))->isEnabled());
        const QList<std::pair<QString, QString>> cases{
            // A control that a shortcut triggers names the shortcut.
            {QStringLiteral("profileCard"), QStringLiteral("Profil öffnen (Strg+,)")},
            {QStringLiteral("nav_alerts"), QStringLiteral("Ereignisse (Strg+3)")},
            {QStringLiteral("reloadButton"), reloadHint},
        };
        // Qt drops a move to where the pointer already is: start from a corner.
        const QPoint away(s.window->width() - 5, s.window->height() - 5);
        QTest::mouseMove(s.window, away);
        for (const auto &[control, hint] : cases) {
            QVERIFY(s.hintsShown().isEmpty());
            QQuickItem *item = s.item(control);
            // Aims at the middle of the control. The item's own coordinates are mapped to the
            // scene because mouseMove expects a position in the window.
            QTest::mouseMove(s.window,
                             item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
            QVERIFY(s.hintsShown().isEmpty()); // not before its delay
            QTRY_COMPARE(s.hintsShown(), QStringList{hint});
            // Each round ends with the pointer back in the corner and no hint open, which is the
            // state the next round checks for first.
            QTest::mouseMove(s.window, away);
            QTRY_VERIFY(s.hintsShown().isEmpty());
        }
    }

    void sidebarNarrowsAt1250Pixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sidebar");
        QTest::addColumn<int>("pageX");
        // The breakpoint belongs to the narrow side: at 1250 pixels the sidebar is already 205
        // wide and the page starts at 28, the same as at 1120. Only the wide row expects 228 and
        // 42.
        QTest::newRow("wide") << 1440 << 228 << 42;
        QTest::newRow("at the breakpoint") << 1250 << 205 << 28;
        QTest::newRow("smallest window") << 1120 << 205 << 28;
    }
    void sidebarNarrowsAt1250Pixels()
    {
        QFETCH(int, width);
        QFETCH(int, sidebar);
        QFETCH(int, pageX);
        ShellView s;
        s.window->resize(width, 900);
        // The new size reaches the layout through the event loop, so the sidebar's width is
        // awaited. The page's position is compared directly after it; its y is 38 in each row, as
        // only the horizontal layout depends on the width.
        QTRY_COMPARE(s.item(QStringLiteral("sidebar"))->width(), qreal(sidebar));
        QCOMPARE(s.item(QStringLiteral("pageLoader"))->x(), qreal(pageX));
        QCOMPARE(s.item(QStringLiteral("pageLoader"))->y(), qreal(38));
    }

    void switcherOnlyWithTwoOrganisations()
    {
        {
            // The inner scope closes the demo's window before the second one is built.
            ShellView demo; // the demo has one organisation
            QCOMPARE(demo.controller()->workspace()->current()->organizations.size(), 1);
            QVERIFY(!demo.shown(QStringLiteral("organizationSwitcher")));
        }
        ShellView s(QStringLiteral("/"));
        // Set before signing in, because the service is asked during the login and the loading
        // that follows.
        s.service.organizations = {organization(QStringLiteral("org-a"), QStringLiteral("Norvale")),
                                   organization(QStringLiteral("org-b"), QStringLiteral("Testumgebung"))};
        QVERIFY(s.signIn());
        QTRY_COMPARE(s.controller()->session()->screen(), Session::Screen::Shell);
        QVERIFY(s.shown(QStringLiteral("organizationSwitcher")));
        QQuickItem *select = s.item(QStringLiteral("organizationSelect"));
        QCOMPARE(select->property("count").toInt(), 2);
        // The first organisation in the service's order is the selected one, hence index 0 and the
        // name "Norvale".
        QCOMPARE(select->property("currentIndex").toInt(), 0);
        QCOMPARE(select->property("displayText").toString(), QStringLiteral("Norvale"));
    }

    void avatarShowsInitials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // The first letters of the first two words, in capitals: "anna maria berg" gives A and M,
        // and "berg" is left out. A single word gives a single letter.
        QTest::newRow("three words") << "anna maria berg"
                                     << "AM";
        QTest::newRow("one word") << "Anna"
                                  << "A";
    }
    void avatarShowsInitials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        ShellView s(QStringLiteral("/"));
        s.service.displayName = name;
        // One organisation is needed to reach the shell; an account without any lands on the
        // creation screen, as organisationCreationButtonRule shows.
        s.service.organizations = {organization(QStringLiteral("org-a"), QStringLiteral("Norvale"))};
        QVERIFY(s.signIn());
        QTRY_VERIFY(s.shown(QStringLiteral("avatarInitials")));
        QCOMPARE(s.item(QStringLiteral("avatarInitials"))->property("text").toString(), initials);
        // Only the initials are put in capitals; the name itself is shown as the service sent it.
        QCOMPARE(s.item(QStringLiteral("profileName"))->property("text").toString(), name);
        QCOMPARE(s.item(QStringLiteral("profileEmail"))->property("text").toString(),
                 QStringLiteral("anna@example.com"));
    }

    void firstLoadShowsProgress()
    {
        ShellView s(QStringLiteral("/"));
        s.service.organizations = {organization(QStringLiteral("org-a"), QStringLiteral("Norvale"))};
        // Slows the answers down so that the loading screen stays up long enough to be seen by the
        // checks below.
        s.fixture.transport.delayMs = 150;
        // Started without waiting, unlike signIn(), which returns only when the login task has
        // ended and could miss the loading screen. The task is awaited further down, after the
        // progress has been seen.
        auto login
            = s.controller()->session()->login(QStringLiteral("anna@example.com"), QStringLiteral("geheim"));
        QTRY_VERIFY(s.shown(QStringLiteral("loadingScreen")));
        // Only the " von " between the two numbers is checked, so the number of loading steps may
        // change.
        QTRY_VERIFY(s.item(QStringLiteral("loadingProgress"))
                        ->property("text")
                        .toString()
                        .contains(QLatin1String(" von ")));
        QVERIFY(awaitTask(login).ok());
        QTRY_VERIFY(s.shown(QStringLiteral("appShell")));
    }

    // The card says what the last poll met: no answer, then an answer again.
    void connectionCardFollowsThePolls()
    {
        ShellView s(QStringLiteral("/"));
        s.service.organizations = {organization(QStringLiteral("org-a"), QStringLiteral("Norvale"))};
        // Set before signing in, so that the polls come every 50 milliseconds and the test does
        // not have to sit through the normal period.
        s.controller()->live()->setPeriod(std::chrono::milliseconds(50));
        QVERIFY(s.signIn());
        QTRY_VERIFY(s.shown(QStringLiteral("connectionBlock")));
        // Collects the non-empty "text" of the card and the items below it, whether visible or
        // not. An item without that property reads as an empty text and is skipped.
        const auto texts = [&s] {
            QStringList out;
            QList<QQuickItem *> items{s.item(QStringLiteral("connectionBlock"))};
            while (!items.isEmpty()) {
                QQuickItem *item = items.takeLast();
                if (const QString text = item->property("text").toString(); !text.isEmpty())
                    out.append(text);
                items += item->childItems();
            }
            return out;
        };
        QVERIFY(texts().contains(QStringLiteral("Tessivo verbunden")));

        // A returned failure makes a request fail before the service can answer; the empty
        // optional set further down lets requests through again. Both are read at the next poll,
        // so the card follows without any action in the window.
        s.fixture.transport.fail = [](const HttpRequest &) {
            return std::optional<Failure>(Failure::transport(QStringLiteral("Verbindung abgelehnt.")));
        };
        QTRY_VERIFY(texts().contains(QStringLiteral("Server nicht erreichbar")));
        // Looks for the beginning only, because the rest of the line depends on the time that has
        // passed.
        QVERIFY(!texts().filter(QStringLiteral("Keine Antwort seit ")).isEmpty());

        s.fixture.transport.fail = [](const HttpRequest &) { return std::optional<Failure>(); };
        // Allows ten seconds instead of the usual five of QTRY_VERIFY for the card to turn back.
        QTRY_VERIFY_WITH_TIMEOUT(texts().contains(QStringLiteral("Tessivo verbunden")), 10000);
    }

    void organisationCreationButtonRule()
    {
        ShellView s(QStringLiteral("/"));
        QVERIFY(s.signIn()); // an account without organisation
        QTRY_COMPARE(s.controller()->session()->screen(), Session::Screen::CreateOrganization);
        QTRY_VERIFY(s.shown(QStringLiteral("organizationSetupScreen")));
        QQuickItem *input = s.item(QStringLiteral("organizationNameFieldInput"));
        QQuickItem *button = s.item(QStringLiteral("createOrganizationButton"));
        QVERIFY(input->hasActiveFocus()); // focused when the screen opens
        QVERIFY(!button->isEnabled());

        // Spaces alone do not count as a name, so the button stays disabled although the field is
        // no longer empty.
        s.view.type(input, QStringLiteral("  "));
        QVERIFY(!button->isEnabled());
        // type() adds to what is already there: two spaces and "AB " make "  AB ". The field keeps
        // the spaces as typed; only the rule for the button ignores them.
        s.view.type(input, QStringLiteral("AB "));
        QCOMPARE(input->property("text").toString(), QStringLiteral("  AB "));
        QVERIFY(button->isEnabled());

        s.view.click(button);
        QTRY_COMPARE(s.controller()->session()->screen(), Session::Screen::Shell);
        // Sent as typed, created under the name alone.
        const auto sent = s.fixture.transport.sent;
        // The sign-in has already left requests in this list, so the one that creates the
        // organisation is picked by method and path, not by position.
        const auto post = std::find_if(sent.begin(), sent.end(), [](const HttpRequest &r) {
            return r.method == "POST" && r.url.path().endsWith(QLatin1String("/organizations"));
        });
        QVERIFY(post != sent.end());
        // The field held "  AB ", but the name in the request is "AB", without the outer spaces.
        QCOMPARE(QJsonDocument::fromJson(post->body).object().value(QStringLiteral("name")).toString(),
                 QStringLiteral("AB"));
        QCOMPARE(s.controller()->workspace()->organizationName(), QStringLiteral("AB"));
    }

    void organisationNameStopsAt120Characters()
    {
        ShellView s(QStringLiteral("/"));
        QVERIFY(s.signIn());
        QTRY_VERIFY(s.shown(QStringLiteral("organizationSetupScreen")));
        QQuickItem *input = s.item(QStringLiteral("organizationNameFieldInput"));
        // 125 characters are typed and 120 remain: the field takes no more once it is full, and
        // the last five are dropped.
        s.view.type(input, QString(125, QLatin1Char('x')));
        QCOMPARE(input->property("text").toString().size(), 120);
    }
};

// Generates main(), which runs the test slots. The include below it is needed because a class with
// Q_OBJECT is defined in a .cpp file, so its moc output has to be compiled in here.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"

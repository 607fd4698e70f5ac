// test-links: tessivo_host tessivo_views
// The console as assistive technology meets it, on the sign-in screen and on
// every page of the demo, read after the window is up (a screen reader started
// later, and the controls' own accessibility set-up that runs then): every
// control a keyboard user reaches with Tab, and every focusable or actionable
// element of the accessible tree, has a role and a name; no two buttons of a
// screen share one; a button's Press action clicks it; every page has a
// heading; the chosen entries are marked; hidden items stay out of the tree;
// password fields keep their name and are still marked as such; a toast is a
// notification a screen reader speaks.
#include "ControllerFixture.h"
#include "PageDialogs.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/pages/devices/DevicesViewModel.h"
#include "app/pages/devices/detail/SnapshotTable.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

QString describe(const QQuickItem *item)
{
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += u" \""_s + item->objectName() + u'"';
    for (const QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!parent->objectName().isEmpty()) {
            text += u" in \""_s + parent->objectName() + u'"';
            break;
        }
    }
    return text;
}

// The Tab-reachable, shown items below `parent` whose accessible name is
// empty; `reachable` counts all that were looked at.
void collectUnnamed(QQuickItem *parent, QStringList &unnamed, int &reachable)
{
    for (QQuickItem *item : parent->childItems()) {
        if (!item->isVisible())
            continue;
        if (item->activeFocusOnTab() && item->isEnabled()) {
            ++reachable;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(describe(item));
        }
        collectUnnamed(item, unnamed, reachable);
    }
}

// Fails the test when nothing is reachable: then the walk looked in the wrong place.
QStringList unnamedControls(QQuickItem *root, int atLeast)
{
    QStringList unnamed;
    int reachable = 0;
    if (root)
        collectUnnamed(root, unnamed, reachable);
    if (reachable < atLeast)
        unnamed.append(QStringLiteral("only %1 controls reachable").arg(reachable));
    return unnamed;
}

bool actionable(const QAccessibleInterface *node)
{
    switch (node->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
        return true;
    default:
        break;
    }
    const auto *item = qobject_cast<const QQuickItem *>(node->object());
    return item && item->activeFocusOnTab() && item->isEnabled();
}

QString describe(QAccessibleInterface *node)
{
    QString text = u"role %1 \"%2\""_s.arg(node->role()).arg(node->text(QAccessible::Name));
    for (const QObject *object = node->object(); object; object = object->parent()) {
        if (!object->objectName().isEmpty())
            return text + u" at "_s + object->objectName();
    }
    return text;
}

// The shown part of the tree below `root`, depth first; `hidden` collects
// hidden nodes that still carry a name (a screen reader's review reads them).
void walk(QAccessibleInterface *root, QList<QAccessibleInterface *> &shown, QStringList *hidden = nullptr)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        if (child->state().invisible) {
            if (hidden && child->role() == QAccessible::StaticText
                && !child->text(QAccessible::Name).isEmpty())
                hidden->append(describe(child));
            continue;
        }
        shown.append(child);
        walk(child, shown, hidden);
    }
}

// The shown nodes of the window's tree that lie inside `root`: an item that
// is not itself accessible has no subtree of its own.
QList<QAccessibleInterface *> shownBelow(QQuickItem *root)
{
    QList<QAccessibleInterface *> shown;
    if (!root || !root->window())
        return shown;
    walk(QAccessible::queryAccessibleInterface(root->window()), shown);
    shown.removeIf([root](QAccessibleInterface *node) {
        const auto *item = qobject_cast<const QQuickItem *>(node->object());
        return !item || (item != root && !root->isAncestorOf(item));
    });
    return shown;
}

struct Findings {
    QStringList unnamed;
    QStringList ambiguous;
    QStringList hidden;
    int actionable = 0;
};

Findings inspect(QQuickWindow *window)
{
    Findings findings;
    QList<QAccessibleInterface *> shown;
    walk(QAccessible::queryAccessibleInterface(window), shown, &findings.hidden);
    QHash<QString, int> buttonNames;
    for (QAccessibleInterface *node : std::as_const(shown)) {
        if (!actionable(node))
            continue;
        ++findings.actionable;
        const QString name = node->text(QAccessible::Name).trimmed();
        if (name.isEmpty() || node->role() == QAccessible::NoRole || node->role() == QAccessible::Client)
            findings.unnamed.append(describe(node));
        if (node->role() == QAccessible::Button && !node->state().disabled && ++buttonNames[name] == 2)
            findings.ambiguous.append(name);
    }
    return findings;
}

// Presses every enabled, shown button below `root` through its accessibility
// action, as switch access does, and names those that did not click once.
// Pressing acts (navigates, opens dialogs); buttons gone meanwhile are skipped.
QStringList pressEveryButton(QQuickItem *root, int &pressed)
{
    QList<QPointer<QObject>> buttons;
    for (QAccessibleInterface *node : shownBelow(root)) {
        const bool button = node->role() == QAccessible::Button || node->role() == QAccessible::PageTab;
        if (button && !node->state().disabled && node->object()
            && node->object()->metaObject()->indexOfSignal("clicked()") >= 0)
            buttons.append(node->object());
    }
    QStringList silent;
    for (const QPointer<QObject> &button : std::as_const(buttons)) {
        QAccessibleInterface *node = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
        if (!node || node->state().invisible || node->state().disabled)
            continue;
        QAccessibleActionInterface *actions = node->actionInterface();
        const QString name = describe(node);
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            silent.append(name + u" (no Press action)"_s);
            continue;
        }
        QSignalSpy clicked(button.data(), SIGNAL(clicked()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        ++pressed;
        if (clicked.count() != 1)
            silent.append(name + u" (clicked %1 times)"_s.arg(clicked.count()));
        QCoreApplication::processEvents();
    }
    return silent;
}

// Every button of the style module that is one of a group carries its
// chosen state where assistive technology reads it: a choice (navigation
// entry, filter segment) as checked, a page tab as selected.
QStringList wrongStates(QQuickItem *root)
{
    QStringList wrong;
    for (QAccessibleInterface *node : shownBelow(root)) {
        const QVariant current = node->object() ? node->object()->property("current") : QVariant();
        if (!current.isValid())
            continue;
        const QAccessible::State state = node->state();
        if (node->object()->property("kind") == "choice"_L1
            && (!state.checkable || bool(state.checked) != current.toBool()))
            wrong.append(describe(node)
                         + u" checked %1, chosen %2"_s.arg(bool(state.checked)).arg(current.toBool()));
        if (node->role() == QAccessible::PageTab && bool(state.selected) != current.toBool())
            wrong.append(describe(node)
                         + u" selected %1, chosen %2"_s.arg(bool(state.selected)).arg(current.toBool()));
    }
    return wrong;
}

bool hasHeading(QQuickItem *page)
{
    const QList<QAccessibleInterface *> shown = shownBelow(page);
    return std::any_of(shown.begin(), shown.end(), [](QAccessibleInterface *node) {
        return node->role() == QAccessible::Heading && !node->text(QAccessible::Name).trimmed().isEmpty();
    });
}

// What the tree announces: the objects shown or renamed, in order.
struct Announcements {
    static inline QList<QPointer<QObject>> shown;
    static void record(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectCreated
            || event->type() == QAccessible::NameChanged)
            shown.append(event->object());
    }
};

// The main window over a controller, with assistive technology connecting
// once it is up; `start` is the start address's path and query.
struct MainWindow {
    ControllerFixture fixture;
    ViewHarness view;
    QQuickWindow *window = nullptr;

    explicit MainWindow(const QString &start, const QString &page = {}) : fixture(start)
    {
        QAccessible::setActive(false);
        window = view.loadWindow(u"Main.qml"_s,
                                 {{u"controller"_s, QVariant::fromValue(fixture.controller.get())}});
        if (!page.isEmpty()) {
            fixture.controller->navigation()->navigate(*Pages::fromKey(page));
            QTRY_VERIFY(ViewHarness::shown(view.find(page + u"Page"_s)));
        }
        view.settle();
        QAccessible::setActive(true);
    }
};

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    // The accessibility bus a desktop session has; the bridge connects once it appears.
    void initTestCase()
    {
#ifdef Q_OS_WIN
        QSKIP("the walk reads the tree through the AT-SPI bus of a Linux desktop");
#endif
        m_bus.start(u"/usr/libexec/at-spi-bus-launcher"_s, {u"--launch-immediately"_s});
        QVERIFY2(m_bus.waitForStarted(), "at-spi2-core is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }
    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished();
    }
    void init() { Announcements::shown.clear(); }
    void cleanup() { QAccessible::installUpdateHandler(nullptr); }

    void signInScreen()
    {
        MainWindow main(u"/"_s);
        ViewHarness &view = main.view;
        QVERIFY2(main.window, qPrintable(view.errors()));
        QTRY_VERIFY(ViewHarness::shown(view.find(u"submitButton"_s)));
        const QStringList unnamed = unnamedControls(main.window->contentItem(), 3);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"\n"_s)));
        const Findings findings = inspect(main.window);
        qInfo("sign-in: %d actionable, %d without name or role", findings.actionable,
              int(findings.unnamed.size()));
        QVERIFY(findings.actionable >= 6);
        QVERIFY2(findings.unnamed.isEmpty(), qPrintable(findings.unnamed.join(u'\n')));
        QVERIFY2(findings.ambiguous.isEmpty(), qPrintable(findings.ambiguous.join(u'\n')));
        QAccessibleInterface *password
            = QAccessible::queryAccessibleInterface(view.find(u"passwordFieldInput"_s));
        QVERIFY(password);
        QCOMPARE(password->text(QAccessible::Name), u"Passwort"_s);
        QVERIFY(password->state().passwordEdit);
        QVERIFY(hasHeading(main.window->contentItem()));

        // Typed into, a field's hidden placeholder is no label of its own
        // for a screen reader's review of the window.
        QQuickItem *email = view.find(u"emailFieldInput"_s);
        QVERIFY(email);
        const QString placeholder = email->property("placeholderText").toString();
        QVERIFY(!placeholder.isEmpty());
        email->setProperty("text", u"ops@example.test"_s);
        view.settle();
        QList<QAccessibleInterface *> shown;
        QStringList hidden;
        walk(QAccessible::queryAccessibleInterface(main.window), shown, &hidden);
        QVERIFY2(hidden.filter(placeholder).isEmpty(), qPrintable(hidden.join(u'\n')));
    }

    // Why a form was not sent is spoken: the form's error box and the hints
    // beneath its fields are notifications, announced as they appear.
    void formErrorsAreAnnounced()
    {
        MainWindow main(u"/"_s);
        QVERIFY2(main.window, qPrintable(main.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(main.view.find(u"submitButton"_s)));
        QAccessible::installUpdateHandler(&Announcements::record);
        QAccessible::queryAccessibleInterface(main.view.find(u"submitButton"_s))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        main.view.settle();
        QStringList spoken;
        for (QAccessibleInterface *node : shownBelow(main.window->contentItem())) {
            if (node->role() == QAccessible::Notification && Announcements::shown.contains(node->object()))
                spoken.append(node->text(QAccessible::Name));
        }
        QVERIFY2(!spoken.isEmpty() && !spoken.first().isEmpty(), qPrintable(spoken.join(u'|')));
    }

    void everyPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        for (const Pages::Entry &entry : Pages::all())
            QTest::newRow(qPrintable(entry.key)) << entry.key << QString();
        QTest::newRow("profile, organisations") << u"profile"_s << u"profileTabs_organizations"_s;
    }
    void everyPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        MainWindow main(u"/?demo=1"_s, page);
        QVERIFY2(main.window, qPrintable(main.view.errors()));
        if (!tab.isEmpty()) {
            QAccessible::queryAccessibleInterface(main.view.find(tab))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            main.view.settle();
        }
        QQuickItem *pageItem = main.view.find(page + u"Page"_s);
        // The shell's navigation at least.
        const QStringList unnamed = unnamedControls(main.window->contentItem(), 6);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"\n"_s)));
        const Findings findings = inspect(main.window);
        qInfo("%s: %d actionable, %d without name or role, %d sharing a name", qPrintable(page),
              findings.actionable, int(findings.unnamed.size()), int(findings.ambiguous.size()));
        QVERIFY(findings.actionable >= 8);
        QVERIFY2(findings.unnamed.isEmpty(), qPrintable(findings.unnamed.join(u'\n')));
        QVERIFY2(findings.ambiguous.isEmpty(), qPrintable(findings.ambiguous.join(u'\n')));
        QVERIFY2(findings.hidden.isEmpty(), qPrintable(findings.hidden.join(u'\n')));
        QVERIFY2(hasHeading(pageItem), "the page has no heading");

        // The current page is marked in the navigation, and so is every chosen entry.
        QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(main.view.find(u"nav_"_s + page));
        if (page != "profile"_L1)
            QVERIFY(entry && entry->state().checked);
        const QStringList wrong = wrongStates(main.window->contentItem());
        if (page == "profile"_L1)
            QCOMPARE(QAccessible::queryAccessibleInterface(main.view.find(u"profileTabs_account"_s))->role(),
                     QAccessible::PageTab);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));

        // The page's buttons; on the first page the shell's as well.
        int pressed = 0;
        const QStringList silent
            = pressEveryButton(page == "overview"_L1 ? main.window->contentItem() : pageItem, pressed);
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(u'\n')));
        QVERIFY(pressed >= 1);
    }

    // A snapshot table's cells are read with their column's name, only the
    // shown rows' (not cells kept aside for reuse), and a long table is one
    // named stop of the Tab chain.
    void snapshotCellsNameTheirColumn()
    {
        MainWindow main(u"/?demo=1"_s, u"devices"_s);
        QVERIFY2(main.window, qPrintable(main.view.errors()));
        QQuickItem *detail = main.view.find(u"deviceDetail"_s);
        QVERIFY(detail);
        detail->setProperty("tab", int(DevicesViewModel::Tab::Processes));
        QTRY_VERIFY(ViewHarness::shown(main.view.find(u"snapshotRows"_s)));
        main.view.settle();
        QQuickItem *table = main.view.find(u"snapshotTable_process"_s);
        const auto *model = table->property("viewModel").value<SnapshotTable *>();
        QVERIFY(model);
        const QStringList heads = model->heads();
        const auto cellNames = [&] {
            QStringList names;
            for (QAccessibleInterface *node : shownBelow(main.view.find(u"snapshotRows"_s))) {
                if (node->role() == QAccessible::StaticText)
                    names.append(node->text(QAccessible::Name));
            }
            return names;
        };
        const int rows = model->rows()->rowCount();
        // The table lays its cells out on its next polish, not at once.
        QTRY_COMPARE(cellNames().size(), rows * heads.size());
        QStringList names = cellNames();
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString cell = model->rows()
                                     ->get(int(i / heads.size()))
                                     .value(u"cells"_s)
                                     .toStringList()
                                     .value(i % heads.size());
            QCOMPARE(names.at(i), heads.at(i % heads.size()) + u": "_s + cell);
        }
        // Narrowed to one row: the others' cells are not read.
        main.view.type(main.view.find(u"snapshotFilter"_s),
                       model->rows()->get(0).value(u"cells"_s).toStringList().first());
        QTRY_COMPARE(model->rows()->rowCount(), 1);
        QTRY_COMPARE(cellNames().size(), heads.size());
        QList<QAccessibleInterface *> shown;
        QStringList hidden;
        walk(QAccessible::queryAccessibleInterface(main.view.find(u"snapshotRows"_s)), shown, &hidden);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u'\n')));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        for (const PageDialog &entry : pageDialogs())
            QTest::newRow(qPrintable(entry.name))
                << Pages::entry(entry.page).key << entry.opener << entry.dialog;
    }
    void dialogs()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        MainWindow main(u"/?demo=1"_s);
        ViewHarness &view = main.view;
        QVERIFY2(main.window, qPrintable(view.errors()));
        main.fixture.controller->navigation()->navigate(*Pages::fromKey(page));
        QTRY_VERIFY(ViewHarness::shown(view.find(button)));
        view.click(view.find(button));
        // Dialogs are popups of their page; their content lies in the window's overlay.
        QObject *popup = view.find(page + u"Page"_s)->findChild<QObject *>(dialog);
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        view.settle();
        // The dialog's fields and its two buttons at least.
        const QStringList unnamed = unnamedControls(popup->property("contentItem").value<QQuickItem *>(), 3);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"\n"_s)));
    }

    void navigationPressAction()
    {
        MainWindow main(u"/?demo=1"_s);
        QVERIFY2(main.window, qPrintable(main.view.errors()));
        QAccessibleInterface *alerts = QAccessible::queryAccessibleInterface(main.view.find(u"nav_alerts"_s));
        QVERIFY(alerts && alerts->actionInterface());
        alerts->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(ViewHarness::shown(main.view.find(u"alertsPage"_s)));
        QTRY_VERIFY(alerts->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(main.view.find(u"nav_overview"_s))->state().checked);
    }

    // A confirmation is a notification, shown as it appears: what a screen
    // reader speaks. A row's buttons name what they act on.
    void toastIsAnnounced()
    {
        MainWindow main(u"/?demo=1"_s, u"alerts"_s);
        QVERIFY2(main.window, qPrintable(main.view.errors()));
        QAccessible::installUpdateHandler(&Announcements::record);
        QQuickItem *acknowledge = nullptr;
        for (QAccessibleInterface *node : shownBelow(main.view.find(u"alertsPage"_s))) {
            if (node->object() && node->object()->objectName().startsWith("acknowledge_"_L1)) {
                acknowledge = qobject_cast<QQuickItem *>(node->object());
                QVERIFY2(node->text(QAccessible::Name).startsWith(u"Bestätigen: "_s),
                         qPrintable(describe(node)));
                break;
            }
        }
        QVERIFY(acknowledge);
        QAccessible::queryAccessibleInterface(acknowledge)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(ViewHarness::shown(main.view.find(u"toast"_s)));
        QQuickItem *toast = main.view.find(u"toast"_s);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(toast);
        QCOMPARE(node->role(), QAccessible::Notification);
        QCOMPARE(node->text(QAccessible::Name), u"Ereignis wurde bestätigt."_s);
        QTRY_VERIFY(Announcements::shown.contains(toast));
    }

private:
    QProcess m_bus;
};

// On the X display of the test session rather than offscreen: only a platform
// with an accessibility bridge turns accessibility on and delivers its events.
int main(int argc, char **argv)
{
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
#endif
    // A widgets application, as Qt Test's mouse helpers take the application
    // for one when the test links Qt Widgets.
    QApplication app(argc, argv);
    TestAccessibleNames test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessiblenames.moc"

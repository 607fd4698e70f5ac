// test-links: tessivo_host tessivo_views
// Every control a keyboard user can reach with Tab carries a name that a
// screen reader reads: on the sign-in screen and on every page of the demo.
// Password fields too, which are still marked as such.
#include "ControllerFixture.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"

#include <QAccessible>
#include <QQuickItem>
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

// The main window over a controller; `start` is the start address's path and query.
struct MainWindow {
    ControllerFixture fixture;
    ViewHarness view;
    QQuickWindow *window = nullptr;

    explicit MainWindow(const QString &start) : fixture(start)
    {
        window = view.loadWindow(u"Main.qml"_s, {{u"controller"_s, QVariant::fromValue(fixture.controller.get())}});
    }
};

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void signInScreen()
    {
        MainWindow main(u"/"_s);
        ViewHarness &view = main.view;
        QVERIFY2(main.window, qPrintable(view.errors()));
        QTRY_VERIFY(ViewHarness::shown(view.find(u"submitButton"_s)));
        view.settle();
        const QStringList unnamed = unnamedControls(main.window->contentItem(), 3);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"\n"_s)));
        QAccessibleInterface *password = QAccessible::queryAccessibleInterface(view.find(u"passwordFieldInput"_s));
        QVERIFY(password);
        QCOMPARE(password->text(QAccessible::Name), u"Passwort"_s);
        QVERIFY(password->state().passwordEdit);
    }

    void everyPage_data()
    {
        QTest::addColumn<QString>("page");
        for (const Pages::Entry &entry : Pages::all())
            QTest::newRow(qPrintable(entry.key)) << entry.key;
    }
    void everyPage()
    {
        QFETCH(QString, page);
        MainWindow main(u"/?demo=1"_s);
        ViewHarness &view = main.view;
        QVERIFY2(main.window, qPrintable(view.errors()));
        main.fixture.controller->navigation()->navigate(*Pages::fromKey(page));
        QTRY_VERIFY(ViewHarness::shown(view.find(page + u"Page"_s)));
        view.settle();
        // The shell's navigation at least.
        const QStringList unnamed = unnamedControls(main.window->contentItem(), 6);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"\n"_s)));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("request action") << u"actions"_s << u"requestActionButton"_s << u"actionRequestDialog"_s;
        QTest::newRow("generate report") << u"reports"_s << u"createReportButton"_s << u"reportGenerateDialog"_s;
        QTest::newRow("schedule report") << u"reports"_s << u"planReportButton"_s << u"reportScheduleDialog"_s;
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
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"

// test-links: tessivo_host tessivo_views
// The console with the keyboard alone: signing in, requesting an action
// through its dialog and acknowledging an alert with Tab, Enter and Space,
// and every control reached on the way drawing the focus ring.
#include "ControllerFixture.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "host/HostApplication.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

bool ringShown(QQuickItem *control)
{
    const auto rings = control->findChildren<QQuickItem *>(u"focusRing"_s);
    return std::any_of(rings.begin(), rings.end(), [](QQuickItem *ring) { return ring->isVisible(); });
}

struct KeyboardWindow {
    ControllerFixture fixture;
    ViewHarness view;
    QQuickWindow *window = nullptr;
    QStringList withoutRing;

    explicit KeyboardWindow(const QString &start) : fixture(start)
    {
        window = view.loadWindow(u"Main.qml"_s,
                                 {{u"controller"_s, QVariant::fromValue(fixture.controller.get())}});
        view.settle();
    }

    // Opens a page with its shortcut (Ctrl+<digit>).
    bool openPage(Qt::Key digit, const QString &page)
    {
        key(digit, Qt::ControlModifier);
        return QTest::qWaitFor([&] { return ViewHarness::shown(view.find(page + u"Page"_s)); });
    }

    QQuickItem *focused() const { return window->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    // Types into the focused item, key by key (plain ASCII).
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, key, modifiers);
        view.settle();
    }

    // Tab until `wanted` says the focused item is the one, at most `limit`
    // times; notes every control reached without its focus ring.
    bool tabTo(const std::function<bool(QQuickItem *)> &wanted, int limit = 40)
    {
        for (int i = 0; i < limit; ++i) {
            key(Qt::Key_Tab);
            QQuickItem *item = focused();
            if (item && item != window->contentItem() && !ringShown(item))
                withoutRing.append(QString::fromLatin1(item->metaObject()->className()) + u' '
                                   + item->objectName());
            if (item && wanted(item))
                return true;
        }
        return false;
    }
    bool tabTo(const QString &objectName)
    {
        return tabTo([objectName](QQuickItem *item) { return item->objectName() == objectName; });
    }
};

} // namespace

class TestKeyboardOnly : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { HostApplication::applyLook(); }

    void signIn()
    {
        KeyboardWindow w(u"/"_s);
        QVERIFY2(w.window, qPrintable(w.view.errors()));
        QVERIFY(w.tabTo(u"emailFieldInput"_s));
        w.type("anna@example.com");
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focusedName(), u"passwordFieldInput"_s);
        w.type("geheim");
        QVERIFY(w.tabTo(u"submitButton"_s));
        w.key(Qt::Key_Return);
        QTRY_VERIFY(!w.fixture.transport.sentPaths().isEmpty());
        QVERIFY(w.fixture.transport.sentPaths().first().endsWith(u"/auth/login"_s));
        QVERIFY2(w.withoutRing.isEmpty(), qPrintable(w.withoutRing.join(u'\n')));
    }

    // The dialog opens on its first field; Tab leaves the multi-line reason
    // (typing a tab there would trap forward Tab), Space ticks the check,
    // Enter sends.
    void requestAnAction()
    {
        KeyboardWindow w(u"/?demo=1"_s);
        QVERIFY(w.openPage(Qt::Key_4, u"actions"_s));
        QVERIFY(w.tabTo(u"requestActionButton"_s));
        w.key(Qt::Key_Return);
        QObject *dialog = w.view.find(u"actionsPage"_s)->findChild<QObject *>(u"actionRequestDialog"_s);
        QTRY_VERIFY(dialog && dialog->property("opened").toBool());
        QTRY_COMPARE(w.focusedName(), u"actionType"_s);

        const int before = w.fixture.controller->workspace()->current()->remoteActions.size();
        bool sent = false;
        for (int i = 0; i < 20 && !sent; ++i) {
            const QString name = w.focusedName();
            if (name == "actionServiceNameInput"_L1)
                w.type("nginx.service");
            else if (name == "actionProcessIdInput"_L1)
                w.type("4711");
            else if (name == "actionReasonInput"_L1)
                w.type("Dienst antwortet nicht mehr");
            else if (name == "actionConfirm"_L1)
                w.key(Qt::Key_Space);
            if (name == "dialogSubmit"_L1) {
                w.key(Qt::Key_Return);
                sent = true;
            } else {
                w.key(Qt::Key_Tab);
            }
        }
        QVERIFY2(sent, "Tab never reached the send button");
        QTRY_VERIFY(!dialog->property("opened").toBool());
        QTRY_COMPARE(w.fixture.controller->workspace()->current()->remoteActions.size(), before + 1);
        // The reason as typed: no tab character slipped in.
        QStringList reasons;
        for (const QJsonValue &action : w.fixture.controller->workspace()->current()->remoteActions)
            reasons.append(action.toObject().value("reason"_L1).toString());
        QVERIFY2(reasons.contains(u"Dienst antwortet nicht mehr"_s), qPrintable(reasons.join(u'|')));
        QVERIFY2(w.withoutRing.isEmpty(), qPrintable(w.withoutRing.join(u'\n')));
    }

    void acknowledgeAnAlert()
    {
        KeyboardWindow w(u"/?demo=1"_s);
        QVERIFY(w.openPage(Qt::Key_3, u"alerts"_s));
        QVERIFY(w.tabTo([](QQuickItem *item) { return item->objectName().startsWith("acknowledge_"_L1); }));
        const QString id = w.focusedName().mid(int(qstrlen("acknowledge_")));
        w.key(Qt::Key_Return);
        QTRY_VERIFY(ViewHarness::shown(w.view.find(u"toast"_s)));
        QTRY_COMPARE(w.view.find(u"alertStatus_"_s + id)->property("text").toString(), u"Bestätigt"_s);
        QVERIFY2(w.withoutRing.isEmpty(), qPrintable(w.withoutRing.join(u'\n')));
    }

    // The overview's rows take focus on their way and show it.
    void overviewRowsShowFocus()
    {
        KeyboardWindow w(u"/?demo=1"_s);
        QVERIFY2(w.window, qPrintable(w.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(w.view.find(u"overviewPage"_s)));
        QVERIFY(w.tabTo([](QQuickItem *item) { return item->objectName().startsWith("overviewAlert_"_L1); }));
        QVERIFY2(w.withoutRing.isEmpty(), qPrintable(w.withoutRing.join(u'\n')));
    }
};

QTEST_MAIN(TestKeyboardOnly)
#include "tst_keyboardonly.moc"

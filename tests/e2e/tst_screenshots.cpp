// test-links: tessivo_host tessivo_views
// Renders the sign-in screen, the demo shell, the organisation-creation
// screen, a dialog and a gallery of the shared view pieces, and keeps the
// pictures under build/screenshots/ for review.
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "PageDialogs.h"
#include "Screenshots.h"
#include "TestPaths.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/WorkspaceStore.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QSet>
#include <QTest>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

// The next frame, then the window's picture saved under its name.
QImage keep(ViewHarness &view, const QString &name)
{
    // The wait runs the event loop instead of sleeping, so timers, image loads and repaints go on
    // during these 250 ms and show up in the grab.
    QTest::qWait(250);
    const QImage image = view.grab();
    image.save(Screenshots::path(name));
    // Callers measure this copy in memory; the saved file is never read back.
    return image;
}

// Stands in for the service behind the fixture's transport. It looks at the end of the path only,
// so the base URL doesn't matter, and it never looks at the credentials, so any password signs in.
// Every request gets status 200.
HttpResponse accountWithoutOrganisation(const HttpRequest &request)
{
    // Any path not named below is answered with an empty list. That includes a query for the
    // account's organisations, which is what brings up the creation screen after sign-in.
    QJsonValue data = QJsonArray{};
    const QString path = request.url.path();
    if (path.endsWith(QLatin1String("/auth/login")))
        data = QJsonObject{{QStringLiteral("access_token"), QStringLiteral("a")},
                           {QStringLiteral("refresh_token"), QString(48, QLatin1Char('r'))}};
    else if (path.endsWith(QLatin1String("/users/me")))
        data = QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                           {QStringLiteral("email"), QStringLiteral("anna@example.com")},
                           {QStringLiteral("display_name"), QStringLiteral("Anna Berg")}};
    HttpResponse response;
    response.status = 200;
    // Each payload travels inside an object under "data"; an unmatched path, for example, yields
    // {"data":[]}.
    response.body = QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson(QJsonDocument::Compact);
    return response;
}

// QML source compiled at run time by demoShell. The root item has no size of its own and takes it
// from its parent, so it must be given a parent item before the timer opens the dialog. A mistake
// in this text surfaces when the test runs, not when it is built.
const char *DialogSample = R"(
import QtQuick
import Tessivo
import Tessivo.Style
Item {
    anchors.fill: parent
    DialogFrame {
        id: dialog
        eyebrow: "Benutzerverwaltung"
        title: "Mitglied einladen"
        submitText: "Einladung senden"
        submitIcon: "plus"
        UiText {
            width: parent.width
            text: "Laden Sie ein bestehendes oder neues Tessivo-Konto sicher per E-Mail ein."
            color: Theme.muted
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }
        FormField { width: parent.width; label: "E-Mail-Adresse"; placeholderText: "name@beispiel.de" }
        Select { width: parent.width; label: "Rolle"; model: ["Viewer", "Operator", "Admin"] }
    }
    // Opened once the sample stands in the window, as a page's dialog would be.
    Timer { interval: 50; running: true; onTriggered: dialog.open() }
}
)";

// QML source for sharedPieces, mixing ordinary values with edge cases: the status "unbekannt", a
// UsageBar at 130 and one with no value, a Badge with no tone, a chart of two equal zeros. The
// test asserts only that the text compiles and instantiates; how the pieces look is judged from
// the picture. A renamed property or type in the shared views makes creation fail here, so this
// text has to change along with them.
const char *Gallery = R"(
import QtQuick
import Tessivo
import Tessivo.Style
Rectangle {
    anchors.fill: parent
    color: Theme.bg
    Column {
        x: 40; y: 36; width: 900
        spacing: 22
        PageHeader {
            width: parent.width
            eyebrow: "Galerie"; title: "Gemeinsame Bausteine"; detail: "Alle Teile im Thema"
            Button { variant: "secondary"; text: "Aktualisieren"; iconName: "refresh" }
            Button { variant: "primary"; text: "Bericht erstellen"; iconName: "plus" }
        }
        Row {
            spacing: 10
            Button { variant: "primary"; text: "Speichern"; iconName: "check" }
            Button { variant: "primary"; text: "Speichern"; busy: true }
            Button { variant: "secondary"; text: "Abbrechen" }
            Button { variant: "danger"; text: "Konto löschen"; iconName: "trash" }
            Button { variant: "small"; text: "24 Std."; active: true }
            Button { variant: "small"; text: "7 Tage" }
            Button { variant: "text"; text: "Alle Geräte"; trailingIconName: "chevronRight" }
            IconButton { iconName: "plus"; label: "Registrierungscode erstellen" }
            Toggle { checked: true; label: "An" }
            Toggle { checked: false; label: "Aus" }
        }
        Row {
            spacing: 10
            StatusPill { status: "online" }
            StatusPill { status: "offline" }
            StatusPill { status: "never_connected" }
            StatusPill { status: "online"; compact: true }
            StatusPill { status: "unbekannt" }
            PlatformIcon { platform: "windows" }
            PlatformIcon { platform: "macos" }
            PlatformIcon { platform: "linux" }
            PlatformIcon { platform: "freebsd" }
            Badge { text: "Blau"; tone: "blue" }
            Badge { text: "Grün"; tone: "green" }
            Badge { text: "Rot"; tone: "red" }
            Badge { text: "Orange"; tone: "orange" }
            Badge { text: "Lila"; tone: "purple" }
            Badge { text: "Grau"; tone: "grey" }
            Badge { text: "ohne Rolle" }
        }
        Row {
            spacing: 24
            UsageBar { width: 120; value: 42.4 }
            UsageBar { width: 120; value: 80.4; warning: true }
            UsageBar { width: 120; value: 130 }
            UsageBar { width: 120 }
        }
        Row {
            spacing: 16
            Panel {
                width: 520; title: "Ereignisse"; subtitle: "Zuletzt aufgetreten"; iconName: "bell"
                headerActions: Button { variant: "text"; text: "Alle"; trailingIconName: "chevronRight" }
                Column {
                    x: 18; width: parent.width - 36
                    AlertFeedRow { width: parent.width; severityTone: "red"; severityIcon: "zap"; title: "CPU-Auslastung kritisch"; deviceName: "srv-db-01"; timeText: "Vor 5 Min." }
                    AlertFeedRow { width: parent.width; severityTone: "orange"; severityIcon: "alertTriangle"; title: "Speicherplatz wird knapp"; deviceName: "Unbekanntes Gerät"; timeText: "Vor 2 Std." }
                    AlertFeedRow { width: parent.width; severityTone: "blue"; severityIcon: "info"; title: "Updates verfügbar"; deviceName: "ws-anna"; timeText: "Gerade eben"; separator: false }
                }
            }
            Column {
                spacing: 12
                Rectangle {
                    width: 360; height: 130; radius: 11; color: Theme.surface; border.color: Theme.borderSoft
                    MetricChart { anchors.fill: parent; anchors.margins: 18; chartHeight: 94; values: [12, 18, 15, 40, 32, 55, 48, 61, 44, 38]; label: "CPU-Verlauf" }
                }
                Rectangle {
                    width: 360; height: 58; radius: 11; color: Theme.surface; border.color: Theme.borderSoft; clip: true
                    MetricChart { anchors.fill: parent; chartHeight: 58; values: [0, 0]; color: Theme.green; label: "flach" }
                }
            }
        }
        Row {
            spacing: 16
            Rectangle {
                width: 300; height: 250; radius: 11; color: Theme.surface; border.color: Theme.borderSoft
                EmptyState { anchors.fill: parent; iconName: "search"; title: "Keine Geräte gefunden"; detail: "Passen Sie Suche oder Filter an." }
            }
            Column {
                spacing: 10
                FormMessage { width: 300; text: "Die Anfrage ist fehlgeschlagen." }
                FormMessage { width: 300; notice: true; text: "Ihr Konto wurde erstellt. Sie können sich jetzt anmelden." }
                Toast { message: "Ereignis wurde bestätigt." }
                Toast { message: "Die Aktion ist fehlgeschlagen."; error: true }
                Select { width: 200; label: "Organisation wechseln"; model: ["Norvale", "Testumgebung"] }
            }
        }
    }
}
)";

} // namespace

// Each test function builds its own harness, and a fixture where it needs a controller, so nothing
// carries over from one picture to the next. The colour counts are a coarse guard: a blank or
// barely drawn window has few distinct colours and fails, while finer faults are left to whoever
// looks at the pictures.
class TestScreenshots : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other test functions, so the look is in place before any
    // view is created.
    void initTestCase() { HostApplication::applyLook(); }

    void signInScreen()
    {
        // Declared before the view so that it is destroyed after it: the loaded QML holds a plain
        // pointer to the fixture's controller.
        ControllerFixture fixture;
        ViewHarness view;
        QVERIFY2(loadMain(view, fixture), qPrintable(view.errors()));
        const QImage image = keep(view, QStringLiteral("signin.png"));
        // The grab is in device pixels. At a ratio of 2 it would be 2880 by 1800, and dividing
        // brings it back to the logical 1440 by 900.
        QCOMPARE(image.size() / image.devicePixelRatio(), QSize(1440, 900));
        QVERIFY(Screenshots::distinctColours(image) > 50);

        // Registration with a failed check: fields, error box, back button.
        view.click(view.find(QStringLiteral("registerLink")));
        view.type(view.find(QStringLiteral("nameFieldInput")), QStringLiteral("Anna Berg"));
        view.type(view.find(QStringLiteral("emailFieldInput")), QStringLiteral("anna@example.com"));
        view.type(view.find(QStringLiteral("passwordFieldInput")), QStringLiteral("korrekt-pferd-1"));
        // Differs from the first password in the last character only, so the two entries do not
        // match.
        view.type(view.find(QStringLiteral("passwordRepeatFieldInput")), QStringLiteral("korrekt-pferd-2"));
        view.click(view.find(QStringLiteral("submitButton")));
        // Checked once, without polling: the error has to be up by the time the click returns.
        QVERIFY(ViewHarness::shown(view.find(QStringLiteral("errorBox"))));
        keep(view, QStringLiteral("signin-register.png"));
    }

    void demoShell()
    {
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        ViewHarness view;
        QVERIFY2(loadMain(view, fixture), qPrintable(view.errors()));
        QVERIFY(ViewHarness::shown(view.find(QStringLiteral("appShell"))));
        const QImage image = keep(view, QStringLiteral("demo-shell.png"));
        QVERIFY(Screenshots::distinctColours(image) > 30);

        // A dialog above the shell: dimmed, blurred backdrop.
        QQmlComponent component(&view.engine);
        // The text comes from the string; the URL only serves as the base for relative names and
        // as the location in error messages.
        component.setData(DialogSample, QUrl(QStringLiteral("qrc:/Tessivo/DialogSample.qml")));
        // Declared after the view and the component, so the sample is deleted before the engine
        // that created it.
        std::unique_ptr<QObject> sample(component.create());
        QVERIFY2(sample, qPrintable(component.errorString()));
        // This sets the visual parent only. The unique_ptr still owns the sample.
        qobject_cast<QQuickItem *>(sample.get())->setParentItem(view.window()->contentItem());
        // Polled, because the sample's timer opens the dialog only after 50 ms.
        QTRY_VERIFY(ViewHarness::shown(view.find(QStringLiteral("dialogSubmit"))));
        keep(view, QStringLiteral("dialog.png"));
    }

    // The record pages and each of their dialogs, in the demo organisation.
    void recordPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("opener"); // the control that opens the page's dialog
        QTest::addColumn<QString>("dialog");
        // An opener ending in an underscore is a prefix, which recordPages completes with an
        // alert's id.
        QTest::newRow("alerts") << u"alerts"_s << u"openAlert_"_s << u"alertDetailDialog"_s;
        for (const PageDialog &entry : pageDialogs())
            QTest::newRow(qPrintable(entry.name)) << entry.name << entry.opener << entry.dialog;
    }
    // Opens one page, takes its picture, then opens its dialog and takes a second one. The part of
    // the row's name before the first dash selects the page, and the full name goes into the
    // dialog's file name. The row "alerts" has no dash, so it looks for "alertsPage" and writes
    // demo-alerts.png and demo-alerts-dialog.png.
    void recordPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        ControllerFixture fixture(u"/?demo=1"_s);
        ViewHarness view;
        QVERIFY2(loadMain(view, fixture), qPrintable(view.errors()));
        // The result of fromKey is dereferenced unchecked, so each row's name must begin with a
        // valid page key.
        fixture.controller->navigation()->navigate(*Pages::fromKey(page.section(u'-', 0, 0)));
        const QString pageName = page.section(u'-', 0, 0) + u"Page"_s;
        QTRY_VERIFY(ViewHarness::shown(view.find(pageName)));
        const QImage image = keep(view, u"demo-"_s + page.section(u'-', 0, 0) + u".png"_s);
        QVERIFY(Screenshots::distinctColours(image) > 30);

        // The alert rows' chevrons carry the alert's id: the first acknowledged one.
        QString openerName = opener;
        if (opener.endsWith(u'_')) {
            // With the prefix "openAlert_" and a first non-open alert whose id is "a-7", the name
            // becomes "openAlert_a-7". If every alert is open, the bare prefix remains and the
            // wait below fails.
            for (const QJsonValue &alert : fixture.controller->workspace()->current()->alerts) {
                if (alert[u"status"_s].toString() != u"open"_s) {
                    openerName += alert[u"id"_s].toString();
                    // Without this, the ids of later matches would be appended to the same name.
                    break;
                }
            }
        }
        QTRY_VERIFY(ViewHarness::shown(view.find(openerName)));
        view.click(view.find(openerName));
        // Searched below the page rather than the whole window, so a dialog of the same name
        // elsewhere cannot match.
        QObject *opened = view.find(pageName)->findChild<QObject *>(dialog);
        QVERIFY(opened);
        // An object without this property yields an invalid value, which reads as false and ends
        // in a timeout.
        QTRY_VERIFY(opened->property("opened").toBool());
        keep(view, u"demo-"_s + page + u"-dialog.png"_s);
    }

    void organisationSetupScreen()
    {
        ControllerFixture fixture;
        // Must be set before the login, whose requests it answers.
        fixture.transport.answer = accountWithoutOrganisation;
        ViewHarness view;
        QVERIFY2(loadMain(view, fixture), qPrintable(view.errors()));
        auto login = fixture.controller->session()->login(QStringLiteral("anna@example.com"),
                                                          QStringLiteral("geheim"));
        QVERIFY(awaitTask(login).ok());
        QTRY_VERIFY(ViewHarness::shown(view.find(QStringLiteral("organizationSetupScreen"))));
        // Typed only to show a filled field; the form is never submitted.
        view.type(view.find(QStringLiteral("organizationNameFieldInput")), QStringLiteral("Norvale"));
        const QImage image = keep(view, QStringLiteral("organization-setup.png"));
        QVERIFY(Screenshots::distinctColours(image) > 50);
    }

    void sharedPieces()
    {
        // Only the harness's engine is used here; the gallery needs no controller and gets a
        // window of its own.
        ViewHarness view;
        QQuickWindow window;
        // Wide enough for the gallery's column, which ends at 40 + 900 = 940.
        window.resize(1000, 760);
        QQmlComponent component(&view.engine);
        component.setData(Gallery, QUrl(QStringLiteral("qrc:/Tessivo/Gallery.qml")));
        std::unique_ptr<QObject> gallery(component.create());
        QVERIFY2(gallery, qPrintable(component.errorString()));
        qobject_cast<QQuickItem *>(gallery.get())->setParentItem(window.contentItem());
        window.show();
        // A window not yet exposed may have drawn nothing to grab.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(250);
        window.grabWindow().save(Screenshots::path(QStringLiteral("components.png")));
    }

private:
    // Yields null when loading fails; callers then report the view's errors. The fixture must
    // outlive the view.
    static QQuickWindow *loadMain(ViewHarness &view, ControllerFixture &fixture)
    {
        return view.loadWindow(
            QStringLiteral("Main.qml"),
            {{QStringLiteral("controller"), QVariant::fromValue(fixture.controller.get())}});
    }
};

int main(int argc, char **argv)
{
    // Under the test session's X display when there is one, else offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    QApplication app(argc, argv);
    TestScreenshots test;
    // The result is the number of failed tests, so any failure gives a non-zero exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenshots.moc"

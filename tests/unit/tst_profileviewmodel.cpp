// test-links: tessivo_app
#include "AwaitTask.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/profile/ProfileViewModel.h"
#include "service/ServerAddress.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

// Drives ProfileViewModel through a set of fake actions and checks what it sends, what it refuses
// to send and which message it shows afterwards. FakeProfile hands out the callbacks, records what
// reaches them and answers one event loop turn later, either with success or with the failure a
// test has set. A test therefore fills in the fake, builds the model from actions(), sets the form
// fields, awaits a send call and compares both sides. The metatype declarations let Failure and
// the optional address travel through QTest data columns.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Suspends until a zero timer fires, which takes a pass through the event loop. The caller thus
// gets a task that is still running, as with a real request. The timer lives in the coroutine's
// frame and so survives the wait.
QCoro::Task<> nextTurn()
{
    QTimer later;
    later.setSingleShot(true);
    later.start(0);
    co_await later;
}

// Records every request and answers after a turn with the configured outcome.
struct FakeProfile {
    QStringList calls;
    QString password;
    // Stays empty until a deletion is requested, so "never asked" differs from an unticked flag.
    std::optional<bool> deleteOwned;
    // Two levels of optional: the outer one is empty while nothing was saved, the inner one is
    // empty when a save asked for the default server.
    std::optional<std::optional<QString>> savedAddress;
    // While set, every request that goes through answer() ends with this failure.
    std::optional<Failure> failure;
    QList<Failure> toasts;
    NotificationLevel storedLevel = NotificationLevel::CriticalOnly;
    bool trayAvailable = true;
    bool storedBackground = true;

    // The callbacks capture this, so the fake must outlive the model built from them.
    // trayAvailable is copied here and has to be set beforehand, whereas failure and the stored
    // choices are read at call time and may change later.
    ProfileActions actions()
    {
        ProfileActions a;
        a.requestPasswordReset = [this] { return answer(QStringLiteral("reset")); };
        a.logout = [this] { return answer(QStringLiteral("logout")); };
        a.deleteAccount = [this](QString pw, bool owned) {
            password = pw;
            deleteOwned = owned;
            return answer(QStringLiteral("delete"));
        };
        a.saveServer = [this](std::optional<QString> address) {
            savedAddress = address;
            return answer(QStringLiteral("server"));
        };
        a.showError = [this](const Failure &f) { toasts.append(f); };
        a.notificationLevel = [this] { return storedLevel; };
        a.saveNotificationLevel = [this](NotificationLevel level) { storedLevel = level; };
        a.backgroundAvailable = trayAvailable;
        a.runsInBackground = [this] { return storedBackground; };
        a.saveRunInBackground = [this](bool on) { storedBackground = on; };
        a.serverAddress = QStringLiteral("https://api.tessivo.example");
        a.defaultServerAddress = QStringLiteral("https://api.tessivo.example");
        return a;
    }

    // The name is taken by value so that the coroutine frame owns it across the suspension.
    QCoro::Task<Result<void>> answer(QString name)
    {
        // Recorded before the first suspension, so a request counts as sent even if it fails
        // afterwards.
        calls << name;
        auto pending = nextTurn();
        co_await pending;
        if (failure)
            co_return *failure;
        co_return Result<void>{};
    }
};

} // namespace

class TestProfileViewModel : public QObject
{
    Q_OBJECT

private slots:
    void deletionUnlocks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("nothing typed") << ""
                                       << "" << false;
        QTest::newRow("empty password") << ""
                                        << "DELETE" << false;
        QTest::newRow("no confirmation") << "geheim"
                                         << "" << false;
        QTest::newRow("other word") << "geheim"
                                    << "DELET" << false;
        QTest::newRow("word inside text") << "geheim"
                                          << "DELETE!" << false;
        QTest::newRow("exact word") << "geheim"
                                    << "DELETE" << true;
        // The confirmation is compared without outer blanks and without regard to case, but as a
        // whole: "DELETE!" stays locked. The password is not trimmed, so a single blank is enough.
        QTest::newRow("small letters with blanks") << "geheim"
                                                   << "  delete \t" << true;
        QTest::newRow("blank password counts") << " "
                                               << "delete" << true;
    }

    void deletionUnlocks()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, unlocked);
        FakeProfile fake;
        ProfileViewModel model(fake.actions(), nullptr);
        model.setPassword(password);
        model.setConfirmation(confirmation);
        QCOMPARE(model.canDelete(), unlocked);
        // Sent even when the form is locked: sendDeletion() has to refuse by itself, without
        // reaching the action, and not rely on a disabled button.
        const Result<void> sent = awaitTask(model.sendDeletion());
        QCOMPARE(sent.ok(), unlocked);
        QCOMPARE(fake.calls.contains(QStringLiteral("delete")), unlocked);
    }

    void deletionPassesPasswordAndFlag_data()
    {
        QTest::addColumn<bool>("deleteOwned");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }

    void deletionPassesPasswordAndFlag()
    {
        QFETCH(bool, deleteOwned);
        FakeProfile fake;
        ProfileViewModel model(fake.actions(), nullptr);
        model.setPassword(QStringLiteral("geheim 1"));
        model.setConfirmation(QStringLiteral(" delete "));
        model.setDeleteOwnedOrganizations(deleteOwned);
        // The task runs at once up to the wait inside answer(), so the busy state can be observed
        // before anything is awaited.
        QCoro::Task<Result<void>> running = model.sendDeletion();
        // Busy locks the button against a second submission while the call runs.
        QVERIFY(model.deleting());
        // Both fields are still valid here; only the running call locks the form.
        QVERIFY(!model.canDelete());
        QVERIFY(awaitTask(running).ok());
        QCOMPARE(fake.password, QStringLiteral("geheim 1"));
        QCOMPARE(fake.deleteOwned, std::optional<bool>(deleteOwned));
        QVERIFY(!model.deleting());
        QVERIFY(model.deletionError().isEmpty());
    }

    void deletionFailureKeepsTheForm_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("shown");
        // A message from the service is shown word for word, while the text of a host failure is
        // replaced by the general one.
        QTest::newRow("service message")
            << Failure::api(403, QStringLiteral("Passwort ist falsch.")) << "Passwort ist falsch.";
        QTest::newRow("host text falls back") << Failure::host(QStringLiteral("keyring locked"))
                                              << QString::fromUtf8(ProfileViewModel::DeletionFallback);
    }

    void deletionFailureKeepsTheForm()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, shown);
        FakeProfile fake;
        fake.failure = failure;
        ProfileViewModel model(fake.actions(), nullptr);
        model.setPassword(QStringLiteral("geheim"));
        model.setConfirmation(QStringLiteral("DELETE"));
        model.setDeleteOwnedOrganizations(true);
        QVERIFY(!awaitTask(model.sendDeletion()).ok());
        QCOMPARE(model.deletionError(), shown);
        QVERIFY(!model.deleting());
        // Everything typed survives the failure, so the user can correct one field and try again.
        QCOMPARE(model.password(), QStringLiteral("geheim"));
        QCOMPARE(model.confirmation(), QStringLiteral("DELETE"));
        QVERIFY(model.deleteOwnedOrganizations());
        QVERIFY(fake.toasts.isEmpty()); // the error box says it, not a toast
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<std::optional<QString>>("sent"); // nullopt: nothing sent at all
        QTest::addColumn<QString>("error");
        const QString https = QStringLiteral("Für entfernte Server ist eine HTTPS-Adresse erforderlich.");
        QTest::newRow("http remote refused")
            << "http://monitor.example.com" << false << std::optional<QString>() << https;
        QTest::newRow("http localhost")
            << "http://localhost:8080" << false
            << std::optional<QString>(QStringLiteral("http://localhost:8080")) << "";
        QTest::newRow("http 127.0.0.1")
            << " http://127.0.0.1:9000/ " << false
            << std::optional<QString>(QStringLiteral("http://127.0.0.1:9000")) << "";
        QTest::newRow("https trailing slash")
            << "https://monitor.example.com/" << false
            << std::optional<QString>(QStringLiteral("https://monitor.example.com")) << "";
        // The expected text comes from normalizeServerAddress() itself, so the row checks that the
        // model passes the parser's message on, whatever its wording.
        QTest::newRow("unparsable: the parser's message")
            << "https://exa mple.com" << false << std::optional<QString>()
            << normalizeServerAddress(QStringLiteral("https://exa mple.com")).failure().message;
        // The typed address would be refused on its own, which shows that the default skips the
        // check. The sent column is not read for this row, because useDefault is tested first.
        QTest::newRow("default ignores a bad field")
            << "http://monitor.example.com" << true << std::optional<QString>() << "";
    }

    void serverAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, useDefault);
        QFETCH(std::optional<QString>, sent);
        QFETCH(QString, error);
        FakeProfile fake;
        ProfileViewModel model(fake.actions(), nullptr);
        QCOMPARE(model.serverAddress(), QStringLiteral("https://api.tessivo.example"));
        model.setServerAddress(typed);
        const Result<void> outcome = awaitTask(model.sendServer(useDefault));
        QCOMPARE(model.serverError(), error);
        QCOMPARE(outcome.ok(), error.isEmpty());
        QCOMPARE(model.serverAddress(), typed); // the field keeps its text
        if (useDefault) {
            // The outer optional is set and the inner one empty: the save was called, but with no
            // address.
            QCOMPARE(fake.savedAddress, std::optional<std::optional<QString>>(std::optional<QString>()));
        } else if (sent) {
            QCOMPARE(fake.savedAddress, std::optional<std::optional<QString>>(sent));
        } else {
            // A refused address must be stopped before the action is called, not merely reported
            // as an error.
            QVERIFY(fake.calls.isEmpty());
        }
    }

    void serverSaveFailureUsesFallback()
    {
        FakeProfile fake;
        fake.failure = Failure::host(QStringLiteral("dbus gone"));
        ProfileViewModel model(fake.actions(), nullptr);
        // Asking for the default avoids the address check, so the error can only come from the
        // save.
        QVERIFY(!awaitTask(model.sendServer(true)).ok());
        QCOMPARE(model.serverError(), QString::fromUtf8(ProfileViewModel::AddressFallback));
    }

    // The session shows nothing for these two: the page raises the toast.
    void resetAndSignOutFailuresRaiseTheToast()
    {
        FakeProfile fake;
        ProfileViewModel model(fake.actions(), nullptr);
        QVERIFY(awaitTask(model.sendPasswordReset()).ok());
        QVERIFY(awaitTask(model.signOut()).ok());
        QVERIFY(fake.toasts.isEmpty());
        // Takes effect on the model already built, since answer() reads the failure on each
        // request.
        fake.failure = Failure::transport(QStringLiteral("Server nicht erreichbar."));
        QVERIFY(!awaitTask(model.sendPasswordReset()).ok());
        QVERIFY(!awaitTask(model.signOut()).ok());
        // One toast for each failed request, and none from the two that succeeded before.
        QCOMPARE(fake.toasts.size(), 2);
        QCOMPARE(fake.calls, QStringList({"reset", "logout", "reset", "logout"}));
    }

    void notificationChoiceIsStored()
    {
        FakeProfile fake;
        ProfileViewModel model(fake.actions(), nullptr);
        // The initial choice is read from storage, here the fake's starting level.
        QCOMPARE(model.notificationLevel(), int(NotificationLevel::CriticalOnly));
        QCOMPARE(model.notificationOptions().size(), 3);
        model.setNotificationLevel(int(NotificationLevel::None));
        QCOMPARE(fake.storedLevel, NotificationLevel::None);
        // A choice outside the list changes nothing.
        for (const int outside : {-1, 3}) {
            // With three options, -1 and 3 sit just outside the positions 0 to 2. Both the shown
            // and the stored level must stay as they were.
            model.setNotificationLevel(outside);
            QCOMPARE(model.notificationLevel(), int(NotificationLevel::None));
            QCOMPARE(fake.storedLevel, NotificationLevel::None);
        }
    }

    void backgroundChoiceOnlyWhereATrayExists()
    {
        FakeProfile fake;
        ProfileViewModel model(fake.actions(), nullptr);
        QVERIFY(model.backgroundAvailable());
        QVERIFY(model.runInBackground());
        model.setRunInBackground(false);
        QVERIFY(!fake.storedBackground);
        QVERIFY(!model.runInBackground());

        // Without a tray the choice is neither shown as on nor stored.
        FakeProfile trayless;
        // Has to come before actions(), which copies the flag.
        trayless.trayAvailable = false;
        ProfileViewModel without(trayless.actions(), nullptr);
        QVERIFY(!without.backgroundAvailable());
        // The stored choice is still true at this point, so the missing tray must override it.
        QVERIFY(!without.runInBackground());
        without.setRunInBackground(true);
        // The stored value starts as true, so only this second call could reveal a write.
        without.setRunInBackground(false);
        QVERIFY(trayless.storedBackground);
    }

    void userFromTheWorkspace_data()
    {
        QTest::addColumn<QJsonValue>("verified");
        QTest::addColumn<QString>("status");
        QTest::newRow("verified") << QJsonValue(true) << "E-Mail-Adresse bestätigt";
        QTest::newRow("not verified") << QJsonValue(false) << "E-Mail-Adresse noch nicht bestätigt";
        // A default QJsonValue is null, which tells the test to leave the key out entirely. A
        // missing flag must read as not confirmed.
        QTest::newRow("absent") << QJsonValue() << "E-Mail-Adresse noch nicht bestätigt";
    }

    void userFromTheWorkspace()
    {
        QFETCH(QJsonValue, verified);
        QFETCH(QString, status);
        FakeProfile fake;
        WorkspaceStore store;
        Workspace workspace;
        workspace.user = {{"id", "u1"}, {"display_name", "Anna Berg"}, {"email", "anna@example.com"}};
        if (!verified.isNull())
            workspace.user.insert(QStringLiteral("is_email_verified"), verified);
        // The store is filled before the model is built, so this covers the values read from an
        // existing workspace. The store is also declared first and therefore outlives the model
        // that points to it.
        store.replace(std::make_shared<const Workspace>(workspace));
        ProfileViewModel model(fake.actions(), &store);
        QCOMPARE(model.displayName(), QStringLiteral("Anna Berg"));
        QCOMPARE(model.email(), QStringLiteral("anna@example.com"));
        QCOMPARE(model.emailStatus(), status);
    }
};

QTEST_GUILESS_MAIN(TestProfileViewModel)
#include "tst_profileviewmodel.moc"

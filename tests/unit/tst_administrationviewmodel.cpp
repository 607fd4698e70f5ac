// test-links: tessivo_app
#include "AwaitTask.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/profile/AdministrationViewModel.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(std::optional<Failure>)

namespace {

// Suspends the caller until the event loop has run once. A zero timer does not fire inside
// start(), so whoever awaits this really gives up control instead of finishing in the same call.
QCoro::Task<> nextTurn()
{
    QTimer later;
    later.setSingleShot(true);
    later.start(0);
    co_await later;
}

// Must outlive the model that uses it, because the functions handed out capture this. The tests
// therefore declare the model last.
struct FakeAdministration {
    QList<QStringList> calls; // name followed by the arguments
    // Applies to every operation while it is set; empty means success.
    std::optional<Failure> failure;

    AdministrationActions actions()
    {
        AdministrationActions a;
        // Each call is flattened to a list of strings, the operation first: a role change arrives
        // as {"update", member, role, status}. Tests compare these lists literally, so the order
        // of the arguments matters.
        a.updateMember = [this](QString m, QString r, QString s) { return answer({"update", m, r, s}); };
        a.removeMember = [this](QString m) { return answer({"remove", m}); };
        a.inviteMember = [this](QString e, QString r) { return answer({"invite", e, r}); };
        a.revokeInvitation = [this](QString i) { return answer({"revoke", i}); };
        a.rename = [this](QString n) { return answer({"rename", n}); };
        return a;
    }

    // The call is taken by value because the coroutine goes on after its caller's temporaries are
    // gone.
    QCoro::Task<Result<void>> answer(QStringList call)
    {
        // Recorded before the first suspension, so a call counts as sent as soon as it is made,
        // even if nobody has awaited its result yet.
        calls.append(call);
        auto pending = nextTurn();
        co_await pending;
        // Looked at only after the pause, so the failure set at that moment decides the outcome.
        if (failure)
            co_return *failure;
        co_return Result<void>{};
    }
};

QJsonObject role(const QString &id, const QString &key, const QString &name)
{
    // The single permission is derived from the key: "operator" gives "operator.read". The
    // permissions dialog test relies on this.
    return {{"id", id}, {"key", key}, {"name", name}, {"permissions", QJsonArray{key + ".read"}}};
}

// The address is built from the id, not the name, so a search can hit one without the other. The
// role name is simply the role key.
QJsonObject member(const QString &id, const QString &user, const QString &name, const QString &roleId,
                   const QString &roleKey, const QString &status)
{
    return {
        {"id", id},          {"user_id", user},     {"display_name", name}, {"email", id + "@example.com"},
        {"role_id", roleId}, {"role_key", roleKey}, {"role_name", roleKey}, {"status", status}};
}

QJsonArray allPermissions()
{
    return {"members.read", "members.invite", "members.roles.update", "members.remove",
            "organization.update"};
}

// The defaults describe an administrator with every permission in organisation o1. The id is also
// part of the name, which makes "Nordlicht o1" and "Nordlicht o2" distinguishable.
Workspace sample(const QJsonArray &permissions = allPermissions(), const QString &organizationId = "o1")
{
    Workspace w;
    w.organization = {{"id", organizationId},
                      {"name", "Nordlicht " + organizationId},
                      {"slug", "nordlicht"},
                      {"permissions", permissions}};
    // The same user id as in m-self below; this match is what makes that row the operator's own.
    w.user = {{"id", "u-self"}, {"display_name", "Anna Berg"}};
    w.roles = {role("r-owner", "owner", "Owner"), role("r-admin", "admin", "Admin"),
               role("r-op", "operator", "Operator"), role("r-view", "viewer", "Viewer")};
    // Three active members, one suspended and one invited. The two that are not active share the
    // viewer role, so counting by status and counting by role give different numbers.
    w.members = {member("m-owner", "u-1", "Olga Owner", "r-owner", "owner", "active"),
                 member("m-self", "u-self", "Anna Berg", "r-admin", "admin", "active"),
                 member("m-op", "u-2", "Peter Operator", "r-op", "operator", "active"),
                 member("m-sus", "u-3", "Sven Suspended", "r-view", "viewer", "suspended"),
                 member("m-inv", "u-4", "Ines Invited", "r-view", "viewer", "invited")};
    // One invitation that can still be revoked and one that is already revoked.
    w.invitations = {QJsonObject{{"id", "i-1"},
                                 {"email", "neu@example.com"},
                                 {"role_name", "Viewer"},
                                 {"status", "pending"},
                                 {"expires_at", "2026-03-05T12:00:00Z"}},
                     QJsonObject{{"id", "i-2"},
                                 {"email", "alt@example.com"},
                                 {"role_name", "Operator"},
                                 {"status", "revoked"},
                                 {"expires_at", "2026-11-20T12:00:00Z"}}};
    return w;
}

// The shown row of a record.
QVariantMap row(const KeyedRowModel *model, const QString &id)
{
    for (const QVariantMap &r : model->rows()) {
        if (r.value("id").toString() == id)
            return r;
    }
    // A row that is not shown comes back as an empty map, whose values read as false, 0 or empty
    // text and not as an error.
    return {};
}

QStringList ids(const QVariantList &options)
{
    QStringList out;
    for (const QVariant &option : options)
        out << option.toMap().value("id").toString();
    return out;
}

} // namespace

// Each test builds its own store, fake and model. The store is filled before the model is created,
// so the model starts with a complete Workspace.
class TestAdministrationViewModel : public QObject
{
    Q_OBJECT

private slots:
    // Grants one permission at a time, so that each column is tied to the permission that switches
    // it on. The first row holds only the right to read, which enables none of the four.
    void gatingByPermission_data()
    {
        QTest::addColumn<QJsonArray>("permissions");
        QTest::addColumn<bool>("invite");
        QTest::addColumn<bool>("roles");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("rename");
        QTest::newRow("none") << QJsonArray{"members.read"} << false << false << false << false;
        QTest::newRow("invite") << QJsonArray{"members.invite"} << true << false << false << false;
        QTest::newRow("roles") << QJsonArray{"members.roles.update"} << false << true << false << false;
        QTest::newRow("remove") << QJsonArray{"members.remove"} << false << false << true << false;
        QTest::newRow("rename") << QJsonArray{"organization.update"} << false << false << false << true;
        QTest::newRow("all") << allPermissions() << true << true << true << true;
    }

    void gatingByPermission()
    {
        QFETCH(QJsonArray, permissions);
        QFETCH(bool, invite);
        QFETCH(bool, roles);
        QFETCH(bool, remove);
        QFETCH(bool, rename);
        FakeAdministration fake;
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample(permissions)));
        AdministrationViewModel model(fake.actions(), &store);

        QCOMPARE(model.canInvite(), invite);
        QCOMPARE(model.canRename(), rename);
        // Uses the operator row because it is neither the owner's nor the user's own; on those two
        // the flags would be false with any permission.
        const QVariantMap op = row(model.members(), "m-op");
        QCOMPARE(op.value("roleEditable").toBool(), roles);
        // Suspending a member hangs on the right to remove members, not on the right to change
        // roles.
        QCOMPARE(op.value("statusEditable").toBool(), remove);
        QCOMPARE(op.value("removable").toBool(), remove);
        // Revoking needs the same right as inviting; there is no separate permission for it.
        QCOMPARE(row(model.invitations(), "i-1").value("revocable").toBool(), invite);
        QVERIFY(!row(model.invitations(), "i-2").value("revocable").toBool()); // revoked: never

        model.openInvite();
        // Without the right to invite, openInvite() leaves the dialog closed.
        QCOMPARE(model.inviteOpen(), invite);
        // A name that is valid and differs from the current one, so the permission alone decides
        // whether it can be saved.
        model.setNameField("Neuer Name");
        QCOMPARE(model.canSaveName(), rename);

        // A control the view does not offer sends nothing either.
        std::ignore = awaitTask(model.updateRole("m-op", "r-admin"));
        // The fake leaves the store untouched, so m-op is still there as an active operator for
        // each of the calls that follow.
        std::ignore = awaitTask(model.switchStatus("m-op"));
        std::ignore = awaitTask(model.remove("m-op"));
        std::ignore = awaitTask(model.revoke("i-1"));
        std::ignore = awaitTask(model.rename());
        // One call for the role, two for the removal right (status and removal), one for the
        // revocation and one for the name. With all permissions that makes 1 + 2 + 1 + 1 = 5, with
        // members.remove alone 2.
        QCOMPARE(int(fake.calls.size()), int(roles) + 2 * int(remove) + int(invite) + int(rename));
    }

    // The owner row, and the operator's own row, never change from here.
    void protectedRows_data()
    {
        QTest::addColumn<QString>("memberId");
        QTest::newRow("owner") << "m-owner";
        QTest::newRow("own membership") << "m-self";
    }

    void protectedRows()
    {
        QFETCH(QString, memberId);
        FakeAdministration fake;
        WorkspaceStore store;
        // The default sample grants every permission, so a refusal below comes from the row and
        // not from a missing right.
        store.replace(std::make_shared<const Workspace>(sample()));
        AdministrationViewModel model(fake.actions(), &store);
        const QVariantMap r = row(model.members(), memberId);
        QVERIFY(!r.value("roleEditable").toBool());
        QVERIFY(!r.value("statusEditable").toBool());
        QVERIFY(!r.value("removable").toBool());
        // For both members r-view would be a real change. This matters because an unchanged role
        // is reported as a success without a call.
        QVERIFY(!awaitTask(model.updateRole(memberId, "r-view")).ok());
        QVERIFY(!awaitTask(model.switchStatus(memberId)).ok());
        QVERIFY(!awaitTask(model.remove(memberId)).ok());
        QVERIFY(fake.calls.isEmpty());
    }

    void roleListsNeverOfferOwner()
    {
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        const QStringList assignable{"r-admin", "r-op", "r-view"};
        QCOMPARE(ids(model.assignableRoles()), assignable);
        QCOMPARE(ids(row(model.members(), "m-op").value("roleOptions").toList()), assignable);
        // The index points into the member's own option list: in r-admin, r-op, r-view the
        // operator role is at 1.
        QCOMPARE(row(model.members(), "m-op").value("roleIndex").toInt(), 1);
        // The owner's disabled list still shows its role.
        QCOMPARE(ids(row(model.members(), "m-owner").value("roleOptions").toList()), QStringList{"r-owner"});
        QCOMPARE(row(model.members(), "m-owner").value("roleIndex").toInt(), 0);
    }

    // The button toggles: an active member becomes suspended, and one with any other status shown
    // here becomes active. The role id goes along unchanged, since one call carries both values.
    void statusButton_data()
    {
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("active") << "m-op"
                                << "Aktiv"
                                << "success" << QStringList{"update", "m-op", "r-op", "suspended"};
        QTest::newRow("suspended") << "m-sus"
                                   << "Gesperrt"
                                   << "danger" << QStringList{"update", "m-sus", "r-view", "active"};
        // An invited member gets the same label as a suspended one but no tone.
        QTest::newRow("other status") << "m-inv"
                                      << "Gesperrt"
                                      << "" << QStringList{"update", "m-inv", "r-view", "active"};
    }

    void statusButton()
    {
        QFETCH(QString, memberId);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        QFETCH(QStringList, sent);
        FakeAdministration fake;
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        AdministrationViewModel model(fake.actions(), &store);
        QCOMPARE(row(model.members(), memberId).value("statusLabel").toString(), label);
        QCOMPARE(row(model.members(), memberId).value("statusTone").toString(), tone);
        // The task is kept, not awaited: it has sent its call and now waits for the event loop,
        // which is the state the next checks need.
        QCoro::Task<Result<void>> running = model.switchStatus(memberId);
        // The row is locked while its call runs: a double click sends once.
        QVERIFY(row(model.members(), memberId).value("busy").toBool());
        QVERIFY(!awaitTask(model.switchStatus(memberId)).ok());
        QVERIFY(awaitTask(running).ok());
        // One entry although switchStatus() ran twice; the second attempt was refused before it
        // reached the fake.
        QCOMPARE(fake.calls, QList<QStringList>{sent});
        // The lock ends with the call, so the row can be used again.
        QVERIFY(!row(model.members(), memberId).value("busy").toBool());
    }

    void roleChangeKeepsStatus()
    {
        FakeAdministration fake;
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        AdministrationViewModel model(fake.actions(), &store);
        // The update call always carries a status. For a role change it has to be the member's
        // current one, here "suspended", or the change would also reactivate the member.
        QVERIFY(awaitTask(model.updateRole("m-sus", "r-op")).ok());
        QVERIFY(awaitTask(model.updateRole("m-op", "r-op")).ok()); // unchanged: nothing sent
        QCOMPARE(fake.calls, (QList<QStringList>{{"update", "m-sus", "r-op", "suspended"}}));
    }

    void countsAndRows()
    {
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        // The owner, the own membership and the operator are active; suspended and invited members
        // are left out.
        QCOMPARE(model.activeCount(), 3);
        QStringList cards;
        for (const QVariantMap &card : model.roles()->rows())
            cards << card.value("name").toString() + "=" + card.value("memberCountText").toString();
        // The cards count members of any status, so Viewer shows 2 although neither of them is
        // active.
        QCOMPARE(cards,
                 (QStringList{"Owner=1 Mitglied(er)", "Admin=1 Mitglied(er)", "Operator=1 Mitglied(er)",
                              "Viewer=2 Mitglied(er)"}));
        QCOMPARE(row(model.roles(), "r-view").value("description").toString(),
                 QStringLiteral("Lesender Zugriff auf Geräte und Messwerte."));

        const QVariantMap invitation = row(model.invitations(), "i-1");
        QCOMPARE(invitation.value("detail").toString(), QStringLiteral("Viewer · pending"));
        // Day and month are written without leading zeros: 2026-03-05 becomes 5.3.2026.
        QCOMPARE(invitation.value("expires").toString(), QStringLiteral("5.3.2026"));
        QCOMPARE(invitation.value("initials").toString(), QStringLiteral("N"));
        QCOMPARE(row(model.invitations(), "i-2").value("expires").toString(), QStringLiteral("20.11.2026"));

        // Without members.read the lists were not loaded: nothing is counted.
        Workspace unread = sample(QJsonArray{});
        unread.members = {};
        unread.invitations = {};
        // The model is already running and has to follow the store: counts and rows are recomputed
        // without creating it anew.
        store.replace(std::make_shared<const Workspace>(unread));
        QCOMPARE(model.activeCount(), 0);
        QCOMPARE(model.members()->rowCount(), 0);
        QCOMPARE(model.invitations()->rowCount(), 0);
        // The role cards are still listed, each with a count of zero.
        for (const QVariantMap &card : model.roles()->rows())
            QCOMPARE(card.value("memberCount").toInt(), 0);
    }

    // The needle is trimmed and compared without regard to case. "m-op@" occurs in no name, so
    // that row can only match by e-mail.
    void searchFiltersByNameOrEmail_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"m-owner", "m-self", "m-op", "m-sus", "m-inv"};
        QTest::newRow("name, any case") << "sVEN" << QStringList{"m-sus"};
        QTest::newRow("e-mail") << "m-op@" << QStringList{"m-op"};
        QTest::newRow("blanks around") << "  peter " << QStringList{"m-op"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }

    void searchFiltersByNameOrEmail()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        model.setSearch(search);
        // Compared as a list, so the matches must also keep the order of the Workspace.
        QStringList rows;
        for (const QVariantMap &r : model.members()->rows())
            rows << r.value("id").toString();
        QCOMPARE(rows, shown);
        QCOMPARE(model.activeCount(), 3); // the count is of the organisation, not of the filter
    }

    // The viewer role wins even if another assignable role comes before it. Without a viewer the
    // first role other than owner is taken, and with nothing but owner the choice stays empty.
    void invitePreselection_data()
    {
        QTest::addColumn<QJsonArray>("roles");
        QTest::addColumn<QString>("preselected");
        QTest::newRow("viewer") << QJsonArray{role("r-owner", "owner", "Owner"),
                                              role("r-admin", "admin", "Admin"),
                                              role("r-view", "viewer", "Viewer")}
                                << "r-view";
        QTest::newRow("no viewer: first offered, never owner")
            << QJsonArray{role("r-owner", "owner", "Owner"), role("r-op", "operator", "Operator")} << "r-op";
        QTest::newRow("only owner") << QJsonArray{role("r-owner", "owner", "Owner")} << "";
    }

    void invitePreselection()
    {
        QFETCH(QJsonArray, roles);
        QFETCH(QString, preselected);
        Workspace w = sample();
        // Replaces the roles only; the members keep ids that may no longer exist, which does not
        // matter for the invitation.
        w.roles = roles;
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(w));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        // The role is chosen when the model is built, before the dialog is opened.
        QCOMPARE(model.inviteRoleId(), preselected);
        model.openInvite();
        model.setInviteEmail("neu@example.com");
        // The address is valid and the right to invite is given, so the button depends on the role
        // alone.
        QCOMPARE(model.canSendInvite(), !preselected.isEmpty());
    }

    // Both outcomes run through the same steps and differ only in what the dialog keeps at the
    // end.
    void inviteDialog_data()
    {
        QTest::addColumn<std::optional<Failure>>("failure");
        QTest::newRow("success") << std::optional<Failure>();
        QTest::newRow("failure") << std::optional<Failure>(Failure::api(409, "Bereits eingeladen."));
    }

    void inviteDialog()
    {
        QFETCH(std::optional<Failure>, failure);
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        fake.failure = failure;
        AdministrationViewModel model(fake.actions(), &store);
        model.openInvite();
        QCOMPARE(model.inviteEmailHint(), QString()); // nothing typed yet
        model.setInviteEmail("kein-at");
        // The dialog says why the address is refused.
        QVERIFY(model.inviteEmailHint().contains(QStringLiteral("gültige E-Mail-Adresse")));
        // invite() checks the address itself and does not rely on a disabled button, so nothing
        // reaches the fake.
        QVERIFY(!awaitTask(model.invite()).ok());
        QVERIFY(fake.calls.isEmpty());
        model.setInviteEmail(" neu@example.com ");
        QCOMPARE(model.inviteEmailHint(), QString());
        model.setInviteRoleId("r-op");
        // Held without awaiting, so that the busy state and the second attempt can be checked
        // while the first call is still open.
        QCoro::Task<Result<void>> running = model.invite();
        QVERIFY(model.inviteBusy());
        QVERIFY(!awaitTask(model.invite()).ok()); // no second submission while busy
        QCOMPARE(awaitTask(running).ok(), !failure);
        QCOMPARE(fake.calls, (QList<QStringList>{{"invite", "neu@example.com", "r-op"}}));
        QVERIFY(!model.inviteBusy());
        // A failure leaves the dialog open with the typed address, ready for another try. Success
        // closes it and empties the field.
        QCOMPARE(model.inviteOpen(), bool(failure));
        QCOMPARE(model.inviteEmail(), failure ? QStringLiteral(" neu@example.com ") : QString());
        QCOMPARE(model.inviteRoleId(), QStringLiteral("r-op")); // the chosen role stays
    }

    // The typed name is trimmed before it is judged: " A " is one letter and too short, and the
    // current name with blanks around it counts as unchanged.
    void renameRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // "" when the button stays disabled
        QTest::newRow("unchanged") << "Nordlicht o1"
                                   << "";
        QTest::newRow("unchanged with blanks") << " Nordlicht o1 "
                                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("one letter") << " A "
                                    << "";
        QTest::newRow("trimmed") << "  Nordlicht GmbH "
                                 << "Nordlicht GmbH";
        // A long name is not refused but shortened: of 130 characters the first 120 are sent.
        QTest::newRow("cut at 120") << QString(130, 'x') << QString(120, 'x');
    }

    void renameRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        // The field starts with the current name, which is why an untouched form has nothing to
        // save.
        QCOMPARE(model.nameField(), QStringLiteral("Nordlicht o1"));
        model.setNameField(typed);
        QCOMPARE(model.canSaveName(), !sent.isEmpty());
        // Unlike an unchanged role, an unchanged name makes the call fail. Button and call have to
        // agree in every row of the table.
        QCOMPARE(awaitTask(model.rename()).ok(), !sent.isEmpty());
        QCOMPARE(fake.calls, (sent.isEmpty() ? QList<QStringList>{} : QList<QStringList>{{"rename", sent}}));
    }

    // Nothing typed for one organisation may go to the next one.
    void anotherOrganizationStartsOver()
    {
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        // Fills the rename field and the invite dialog with values that differ from the defaults,
        // so that keeping and resetting them can be told apart.
        model.setNameField("Alter Name");
        model.openInvite();
        model.setInviteEmail("a@example.com");
        model.setInviteRoleId("r-op");
        model.setTab(AdministrationViewModel::Tab::Roles);

        // A replaced Workspace of the same organisation keeps the state.
        store.replace(std::make_shared<const Workspace>(sample()));
        QCOMPARE(model.nameField(), QStringLiteral("Alter Name"));
        QVERIFY(model.inviteOpen());

        // The different organisation id is what makes the model start over; the replacement above
        // had the same id and kept everything.
        Workspace other = sample(allPermissions(), "o2");
        // These role ids do not exist in the first organisation. The chosen r-op would point
        // nowhere here, so the preselection has to run again and yields r2-view.
        other.roles = {role("r2-owner", "owner", "Owner"), role("r2-view", "viewer", "Viewer")};
        store.replace(std::make_shared<const Workspace>(other));
        QCOMPARE(model.nameField(), QStringLiteral("Nordlicht o2"));
        QVERIFY(!model.inviteOpen());
        QVERIFY(model.inviteEmail().isEmpty());
        QCOMPARE(model.inviteRoleId(), QStringLiteral("r2-view"));
    }

    void permissionsDialog()
    {
        WorkspaceStore store;
        store.replace(std::make_shared<const Workspace>(sample()));
        FakeAdministration fake;
        AdministrationViewModel model(fake.actions(), &store);
        QVERIFY(!model.permissionsOpen());
        // Opened with a role id; the name and the permission list shown are looked up from the
        // Workspace's roles.
        model.showPermissions("r-op");
        QVERIFY(model.permissionsOpen());
        QCOMPARE(model.permissionsRoleName(), QStringLiteral("Operator"));
        // The one permission that role() derives from the key "operator".
        QCOMPARE(model.permissionsList(), QStringList{"operator.read"});
        model.closePermissions();
        QVERIFY(!model.permissionsOpen());
    }
};

// The QCoreApplication created here runs the event loop that fires the fake's zero timers; without
// it no awaited call would finish.
QTEST_GUILESS_MAIN(TestAdministrationViewModel)
#include "tst_administrationviewmodel.moc"

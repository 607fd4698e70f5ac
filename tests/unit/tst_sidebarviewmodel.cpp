// test-links: tessivo_app
// The sidebar: the catalogue's work-area pages with the current one marked
// and the open alerts on the alerts entry; the switcher's choice; the card.
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "app/core/Navigation.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"
#include "app/screens/SidebarViewModel.h"

#include <QSignalSpy>
#include <QTest>

using Pages::Page;

namespace {

QStringList keysOf(const QList<QVariantMap> &rows, const char *flag)
{
    QStringList keys;
    for (const QVariantMap &row : rows) {
        if (row.value(QString::fromLatin1(flag)).toBool())
            keys.append(row.value(QStringLiteral("key")).toString());
    }
    return keys;
}

} // namespace

class TestSidebarViewModel : public QObject
{
    Q_OBJECT
private slots:
    // Every sidebar page of the catalogue, in its order; the profile is
    // reached by the card, so while it is open no entry is marked.
    void entriesFollowTheCatalogue_data()
    {
        QTest::addColumn<Page>("current");
        QTest::addColumn<QStringList>("active");
        for (const Pages::Entry &entry : Pages::all())
            QTest::newRow(qPrintable(entry.key))
                << entry.page << (entry.inSidebar ? QStringList{entry.key} : QStringList{});
    }
    void entriesFollowTheCatalogue()
    {
        QFETCH(Page, current);
        QFETCH(QStringList, active);
        const QList<QVariantMap> rows = SidebarViewModel::pageRows(current, 4);
        QStringList keys;
        for (const Pages::Entry &entry : Pages::all()) {
            if (entry.inSidebar)
                keys.append(entry.key);
        }
        QStringList shown;
        for (const QVariantMap &row : rows) {
            shown.append(row.value(QStringLiteral("key")).toString());
            const bool alerts = row.value(QStringLiteral("page")).value<Page>() == Page::Alerts;
            QCOMPARE(row.value(QStringLiteral("badgeCount")).toInt(), alerts ? 4 : 0);
        }
        QCOMPARE(shown, keys);
        QCOMPARE(keysOf(rows, "active"), active);
    }

    void followsNavigationAndWorkspace()
    {
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        SidebarViewModel model;
        model.setController(fixture.controller.get());
        QCOMPARE(keysOf(model.pages()->rows(), "active"), QStringList{QStringLiteral("overview")});
        const int open = fixture.controller->workspace()->openAlertCount();
        QVERIFY(open > 0);
        QCOMPARE(model.pages()->row(QStringLiteral("alerts")).value(QStringLiteral("badgeCount")).toInt(),
                 open);

        model.open(Page::Actions);
        QCOMPARE(fixture.controller->navigation()->page(), Page::Actions);
        QCOMPARE(keysOf(model.pages()->rows(), "active"), QStringList{QStringLiteral("actions")});
        model.openProfile();
        QCOMPARE(fixture.controller->navigation()->page(), Page::Profile);
        QVERIFY(keysOf(model.pages()->rows(), "active").isEmpty());

        QCOMPARE(model.initials(), fixture.controller->workspace()->userInitials());
        QCOMPARE(model.displayName(), fixture.controller->workspace()->userDisplayName());
        QVERIFY(!model.initials().isEmpty() && !model.email().isEmpty());
        // The demo has one organisation: no switcher, nothing to choose.
        QVERIFY(!model.switcherVisible());
        QVERIFY(!model.chooseOrganization(0));
    }

    // Only another organisation of the list is loaded; the loaded one, an
    // index outside the list or a view without a controller change nothing.
    void switcherChoosesAnotherOrganisation()
    {
        FakeService service;
        service.organizations = {organization(QStringLiteral("org-a"), QStringLiteral("Norvale")),
                                 organization(QStringLiteral("org-b"), QStringLiteral("Testumgebung"))};
        ControllerFixture fixture;
        fixture.transport.answer = [&service](const HttpRequest &request) { return service.answer(request); };
        QVERIFY(fixture.signIn("anna@example.com", "geheim").ok());
        SidebarViewModel model;
        model.setController(fixture.controller.get());
        QVERIFY(model.switcherVisible());
        QCOMPARE(model.organizations().size(), 2);
        QCOMPARE(model.organizationIndex(), 0);

        QVERIFY(!model.chooseOrganization(0));
        QVERIFY(!model.chooseOrganization(2));
        QVERIFY(!model.chooseOrganization(-1));
        QVERIFY(!SidebarViewModel().chooseOrganization(1));
        QSignalSpy changed(&model, &SidebarViewModel::organizationsChanged);
        QVERIFY(model.chooseOrganization(1));
        QTRY_COMPARE(model.organizationIndex(), 1);
        QCOMPARE(fixture.controller->workspace()->organizationId(), QStringLiteral("org-b"));
        QVERIFY(changed.count() >= 1);
    }
};

QTEST_GUILESS_MAIN(TestSidebarViewModel)
#include "tst_sidebarviewmodel.moc"

/*
 * Builds the complete starting state of the service in memory, with each time given as an offset
 * from one start time. Accounts come first, because members, invitations and tokens refer to their
 * ids. Each organisation is then put together as a local value with roles, members, invitations
 * and, for two of them, devices. Only after these are copied into store.orgs is the activity
 * added, to the copies, since it looks devices up by position.
 */
#include "Seed.h"

#include "RecordBuilders.h"
#include "TimeText.h"

namespace {

const QString kMainOrg = QStringLiteral("0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d01");
const QString kSecondOrg = QStringLiteral("0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d02");
const QString kEmptyOrg = QStringLiteral("0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d03");

// The suffix must be two hex digits: it completes the last group of the id, which has ten digits
// here and needs twelve.
Account account(const char *idSuffix, const char *email, const char *password, const QString &name,
                qint64 createdMs, const char *mfa = "", bool verified = true)
{
    Account a;
    a.id = QStringLiteral("5a0d2c1e-7b44-4c1f-8e2a-1f3b6c9d0a") + QLatin1String(idSuffix);
    a.email = QLatin1String(email);
    a.password = QLatin1String(password);
    a.displayName = name;
    a.mfaCode = QLatin1String(mfa);
    a.emailVerified = verified;
    a.createdMs = createdMs;
    return a;
}

void addMember(OrgData &org, const Account &who, const QString &roleKey, const QString &status,
               qint64 createdMs)
{
    // The id comes from organisation and account together, so an account can belong to several
    // organisations with distinct member ids. The role is dereferenced unchecked, so the key must
    // exist in org.roles, which organisation() fills.
    const QString id = Build::seedId(org.id() + QStringLiteral("/member/") + who.id);
    org.members.append(Build::member(id, org.id(), who, *org.roleByKey(roleKey), status, createdMs));
}

OrgData organisation(const QString &id, const QString &name, qint64 createdMs)
{
    OrgData org;
    org.record = Build::organization(id, name, createdMs);
    org.roles = Build::roles(id);
    return org;
}

} // namespace

Store seedStore(const SeedOptions &options)
{
    const qint64 t = options.startMs;
    const qint64 d = TimeText::day;
    Store store;
    store.startMs = t;
    store.grid.points = options.points;
    // The points divide the two hours before the start: 120 points give 7,200,000 / 120 = 60,000
    // ms, one minute each. options.points must not be zero, and the lower bound of 1 keeps the
    // step from rounding down to nothing for very large counts.
    store.grid.stepMs = std::max<qint64>(1, 2 * TimeText::hour / options.points);
    store.grid.originMs = t - 2 * TimeText::hour;

    // The order matters: accounts are picked by position below and in the activity seed, so new
    // ones belong at the end.
    store.accounts = {
        account("01", "anna.berger@example.test", "Anna-Tessivo-2026", QStringLiteral("Anna Berger"),
                t - 400 * d),
        account("02", "ben.krause@example.test", "Ben-Tessivo-2026", QStringLiteral("Ben Krause"),
                t - 110 * d),
        account("03", "clara.vogel@example.test", "Clara-Tessivo-2026", QStringLiteral("Clara Vogel"),
                t - 210 * d, "246810"),
        account("04", "emil.neumann@example.test", "Emil-Tessivo-2026", QStringLiteral("Emil Neumann"),
                t - 1 * d, "", false),
        account("05", "service@norvale.example.test", "", QStringLiteral("Service Account"), t - 60 * d),
        account("06", "jonas.hartmann@example.test", "", QStringLiteral("Jonas Hartmann"), t - 500 * d),
        account("07", "miriam.lindner@example.test", "", QStringLiteral("Miriam Lindner"), t - 300 * d),
    };
    // These references point into store.accounts, so the list must not be changed while they are
    // in use.
    const Account &anna = store.accounts.at(0);
    const Account &ben = store.accounts.at(1);
    const Account &clara = store.accounts.at(2);
    const Account &emil = store.accounts.at(3);
    const Account &service = store.accounts.at(4);

    OrgData main = organisation(kMainOrg, QStringLiteral("Norvale Operations"), t - 365 * d);
    addMember(main, anna, QStringLiteral("owner"), QStringLiteral("active"), t - 365 * d);
    addMember(main, clara, QStringLiteral("admin"), QStringLiteral("active"), t - 210 * d);
    addMember(main, ben, QStringLiteral("operator"), QStringLiteral("active"), t - 110 * d);
    addMember(main, service, QStringLiteral("viewer"), QStringLiteral("suspended"), t - 60 * d);
    // Kept in a variable because the invitation token below must point to the same id. Emil has no
    // membership yet, only this invitation.
    const QString emilInvitation = Build::seedId(kMainOrg + QStringLiteral("/invitation/emil"));
    // The two times of each seeded invitation are seven days apart, here from one day before the
    // start to six days after it.
    main.invitations.append(Build::invitation(emilInvitation, kMainOrg, emil.email,
                                              *main.roleByKey(QStringLiteral("viewer")), anna.id,
                                              QStringLiteral("pending"), t - 1 * d, t + 6 * d));
    main.invitations.append(Build::invitation(Build::seedId(kMainOrg + QStringLiteral("/invitation/lena")),
                                              kMainOrg, QStringLiteral("lena.schmidt@example.test"),
                                              *main.roleByKey(QStringLiteral("operator")), anna.id,
                                              QStringLiteral("revoked"), t - 9 * d, t - 2 * d));
    store.invitationTokens.insert(QStringLiteral("invite-emil-norvale"),
                                  InvitationRef{kMainOrg, emilInvitation});
    // Belongs to the one account created above as not verified.
    store.verificationTokens.insert(QStringLiteral("verify-emil"), emil.id);
    addDevices(main, mainDeviceSeeds(options.mainDevices), t);

    OrgData second = organisation(kSecondOrg, QStringLiteral("Kanzlei Hartmann"), t - 500 * d);
    addMember(second, store.accounts.at(5), QStringLiteral("owner"), QStringLiteral("active"), t - 500 * d);
    // Anna belongs to all three organisations with a different role in each: owner, admin and
    // viewer.
    addMember(second, anna, QStringLiteral("admin"), QStringLiteral("active"), t - 200 * d);
    second.invitations.append(Build::invitation(
        Build::seedId(kSecondOrg + QStringLiteral("/invitation/tobias")), kSecondOrg,
        QStringLiteral("tobias.fischer@example.test"), *second.roleByKey(QStringLiteral("operator")), anna.id,
        QStringLiteral("pending"), t - 2 * d, t + 5 * d));
    addDevices(second, secondDeviceSeeds(), t);

    OrgData empty = organisation(kEmptyOrg, QStringLiteral("Praxis Lindner"), t - 300 * d);
    addMember(empty, store.accounts.at(6), QStringLiteral("owner"), QStringLiteral("active"), t - 300 * d);
    addMember(empty, anna, QStringLiteral("viewer"), QStringLiteral("active"), t - 30 * d);

    // The list holds copies, so later changes to main or second would not reach the store. The
    // activity functions therefore get the elements themselves and must not resize store.orgs
    // while they hold them.
    store.orgs = {main, second, empty};
    addMainActivity(store, store.orgs[0], t);
    addSecondActivity(store, store.orgs[1], t);
    return store;
}

/*
 * Sends one fuzz input through the decoding of service answers in two passes. The first cuts the
 * input into answers and compares the fast series and list decoders with their Qt counterparts.
 * The second gives the whole input to a FuzzTransport and runs a fixed sequence of client calls
 * against it. JSON values and a Workspace that decode go on into RecordExercise, while a failed
 * call is passed over. Decoders that disagree, or a client that cannot be created, end the process
 * through qFatal.
 */
#include "FuzzEntries.h"

#include "AwaitTask.h"
#include "FuzzTransport.h"
#include "MemoryCredentialStore.h"
#include "RecordExercise.h"
#include "service/ApiClient.h"
#include "service/RecordListAnswer.h"
#include "service/SeriesAnswer.h"
#include "service/SnapshotColumns.h"
#include "service/TokenStore.h"

namespace {

// A failure is an ordinary outcome for fuzz bytes, so it is dropped silently. The object converts
// implicitly to the QJsonValue that values() takes; the array overload works the same way, so a
// call site need not care which of the two an operation returns.
void see(const Result<QJsonObject> &r)
{
    if (r.ok())
        RecordExercise::values(r.value());
}

void see(const Result<QJsonArray> &r)
{
    if (r.ok())
        RecordExercise::values(r.value());
}

// The argument is an awaited result, so the operation has finished before this empty body is
// entered. T is deduced, which lets one template take Result<void> as well as results with a
// value.
template<typename T>
void ignore(const Result<T> &)
{
}

// Every operation's answer goes through its decoding; what decodes goes on
// into the formatters, and a loaded Workspace into every derivation. Each
// answer is awaited on its own, outside any coroutine body, so that the
// fuzz code itself stays clear of the compilers' coroutine quirks.
void everyOperation(ApiClient &client)
{
    // The arguments are constants: the fuzz bytes reach the client as answers from the transport,
    // not as parameters.
    const QString org = QStringLiteral("organization");
    const QString mail = QStringLiteral("a@b.de");
    const QString secret = QStringLiteral("pw");
    const QString token = QStringLiteral("token");

    // A failed login does not end the sequence; the later calls run all the same.
    const Result<LoginResult> login = awaitTask(client.login(mail, secret));
    if (login.ok())
        RecordExercise::values(QJsonArray{login->accessToken, login->refreshToken, login->expiresIn});
    ignore(awaitTask(client.refresh()));
    see(awaitTask(client.registerAccount(mail, secret, QStringLiteral("A"))));
    ignore(awaitTask(client.requestPasswordReset(mail)));
    ignore(awaitTask(client.resetPassword(token, secret)));
    see(awaitTask(client.verifyEmail(token)));
    ignore(awaitTask(client.resendEmailVerification(mail)));
    ignore(awaitTask(client.acceptInvitation(token)));
    ignore(awaitTask(client.declineInvitation(token)));

    see(awaitTask(client.listOrganizations()));
    see(awaitTask(client.createOrganization(QStringLiteral("Neu"))));
    see(awaitTask(client.updateOrganization(org, QStringLiteral("Neu"))));
    ignore(awaitTask(client.leaveOrganization(org)));

    const Result<Workspace> workspace = awaitTask(client.loadWorkspace(std::nullopt));
    if (workspace.ok())
        RecordExercise::workspace(workspace.value());

    // A module with nothing but its key, so updateModule() has to cope with absent settings.
    const QJsonObject module{{QStringLiteral("key"), QStringLiteral("module")}};
    see(awaitTask(client.updateModule(org, QStringLiteral("device"), module, true)));
    see(awaitTask(client.listAlerts(org)));
    see(awaitTask(client.acknowledgeAlert(org, QStringLiteral("alert"))));
    see(awaitTask(client.createRegistrationCode(org, QStringLiteral("Gerät"))));
    ignore(awaitTask(client.revokeRegistrationCode(org, QStringLiteral("code"))));
    see(awaitTask(client.updateMember(org, QStringLiteral("member"), QStringLiteral("role"),
                                      QStringLiteral("active"))));
    see(awaitTask(client.inviteMember(org, mail, QStringLiteral("role"))));
    ignore(awaitTask(client.revokeInvitation(org, QStringLiteral("invitation"))));
    ignore(awaitTask(client.removeMember(org, QStringLiteral("member"))));

    const JsonBody report{{QStringLiteral("device_ids"), QJsonArray()}};
    see(awaitTask(client.createReport(org, report)));
    ignore(awaitTask(client.downloadReport(org, QStringLiteral("report"))));
    const JsonBody schedule{{QStringLiteral("name"), QStringLiteral("S")}};
    see(awaitTask(client.createReportSchedule(org, schedule)));
    const JsonBody change{{QStringLiteral("is_enabled"), false}};
    see(awaitTask(client.updateReportSchedule(org, QStringLiteral("schedule"), change)));
    const JsonBody action{{QStringLiteral("device_id"), QStringLiteral("device")},
                          {QStringLiteral("action_type"), QStringLiteral("reboot")}};
    see(awaitTask(client.createRemoteAction(org, action)));
    see(awaitTask(client.approveRemoteAction(org, QStringLiteral("action"))));
    see(awaitTask(client.cancelRemoteAction(org, QStringLiteral("action"))));
    ignore(awaitTask(client.logout()));
    ignore(awaitTask(client.deleteAccount(secret, false)));
}

// Every body, read as a series answer or as a list answer, gives the same
// through the fast decoder as through Qt's parser alone: same points or
// records, or the same failure.
void decodersAgree(const QByteArray &input)
{
    for (const QByteArray &answer : FuzzTransport::split(input)) {
        // The first line of an answer is not part of its body: "x\n[]" has its line break at 1 and
        // gives "[]". Without a line break the body is empty, and the decoders must agree on that
        // as well.
        const qsizetype lineEnd = answer.indexOf('\n');
        const QByteArray body = lineEnd < 0 ? QByteArray() : answer.mid(lineEnd + 1);
        const Result<SeriesList> fast = SeriesAnswer::decode(body);
        const Result<SeriesList> qt = SeriesAnswer::decodeWithQt(body);
        // Two failures count as equal only with the same message, and one success beside one
        // failure is a disagreement. A value is read only where ok() holds.
        const bool same = fast.ok() ? qt.ok() && fast.value() == qt.value()
                                    : !qt.ok() && fast.failure().message == qt.failure().message;
        if (!same)
            qFatal("fuzz: the series decoders disagree");
        const Result<RecordList> fastList = RecordListAnswer::decode(body);
        const Result<RecordList> qtList = RecordListAnswer::decodeWithQt(body);
        // The lists are compared by the JSON they produce, not by how they hold their records.
        const bool sameList = fastList.ok()
            ? qtList.ok() && fastList->toJson() == qtList->toJson()
            : !qtList.ok() && fastList.failure().message == qtList.failure().message;
        if (!sameList)
            qFatal("fuzz: the list decoders disagree");
        (void)SnapshotColumns::fromAnswer(body);
    }
}

} // namespace

void FuzzEntries::serviceAnswers(const std::uint8_t *data, std::size_t size)
{
    // QByteArray copies the bytes, so nothing below depends on the fuzzer's buffer.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    decodersAgree(input);
    FuzzTransport transport(input);
    MemoryCredentialStore credentials;
    TokenStore tokens(credentials);
    // Declared last and so destroyed first, while the transport and the tokens it was created with
    // still exist.
    const Result<std::shared_ptr<ApiClient>> client
        = ApiClient::create(QStringLiteral("https://service.example"), transport, tokens);
    // The address does not depend on the input, so a refusal is a fault of the setup and not a
    // finding about the bytes.
    if (!client.ok())
        qFatal("fuzz: the client refused its fixed address");
    everyOperation(*client.value());
}

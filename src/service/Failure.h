#pragma once

#include <QJsonValue>
#include <QString>

// A failure as it travels from the service, the transport or a host command to
// the view that started the action. Views pick the text to show with
// errorText (app/core/ErrorText.h); nothing here decides presentation.
struct Failure {
    enum class Kind {
        Api, // the service answered with a status outside 200..299
        NoOrganization, // the account belongs to no organisation
        Transport, // no answer: refused address, connection or TLS failure
        Host, // a credential command failed; carries a bare text
        Parse, // a success answer whose body is not the expected JSON
        Address, // a server address that is not acceptable
        Other,
    };

    Kind kind = Kind::Other;
    QString message;
    int status = 0; // HTTP status, only for Kind::Api
    QJsonValue code; // the service's error code, Undefined when absent
    // A transport failure after a changing request (POST, PATCH, DELETE) went
    // out: the service may have acted, so what it touched must be reloaded.
    bool outcomeUnknown = false;

    // The error's name as the views see it ("ApiRequestError", ...).
    QString name() const;
    // Whether the error carries a message of its own. A host failure is a bare
    // text, not an error object, and therefore counts as having none.
    bool hasMessage() const { return kind != Kind::Host && !message.isEmpty(); }

    static Failure api(int status, const QString &message, const QJsonValue &code = {});
    static Failure noOrganization();
    static Failure transport(const QString &message);
    // The connection dropped after a changing request was sent.
    static Failure unknownOutcome();
    static Failure host(const QString &text);
    static Failure parse(const QString &message);
    static Failure address(const QString &message);
    // A failure of the console's own rules (no session, no organisation, ...).
    static Failure other(const QString &message);
};

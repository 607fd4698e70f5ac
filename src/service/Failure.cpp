/*
 * Builds the failures that services hand to the views, one factory per kind, and gives each kind
 * its error name. The factories fill a plain value, and only unknownOutcome sets the outcome flag.
 * What a view can tell apart therefore rests on the kind, the message and that flag.
 */
#include "service/Failure.h"

QString Failure::name() const
{
    // Other leaves the switch and shares the final "Error", so a kind added without a case of its
    // own would also read as "Error".
    switch (kind) {
    case Kind::Api:
        return QStringLiteral("ApiRequestError");
    case Kind::NoOrganization:
        return QStringLiteral("NoOrganizationError");
    case Kind::Transport:
        return QStringLiteral("TransportError");
    case Kind::Host:
        return QStringLiteral("HostError");
    case Kind::Parse:
        return QStringLiteral("SyntaxError");
    case Kind::Address:
        return QStringLiteral("TypeError");
    case Kind::Other:
        break;
    }
    return QStringLiteral("Error");
}

Failure Failure::api(int status, const QString &message, const QJsonValue &code)
{
    return {Kind::Api, message, status, code};
}

Failure Failure::noOrganization()
{
    return {Kind::NoOrganization,
            QStringLiteral("Für dieses Konto ist noch keine Organisation eingerichtet."),
            0,
            {}};
}

Failure Failure::transport(const QString &message) { return {Kind::Transport, message, 0, {}}; }
Failure Failure::unknownOutcome()
{
    // Starts as an ordinary transport failure, so name() still gives "TransportError"; only the
    // flag sets it apart.
    Failure failure = transport(QStringLiteral("Die Verbindung brach ab, bevor der Server antwortete. "
                                               "Die Aktion wurde möglicherweise ausgeführt."));
    failure.outcomeUnknown = true;
    return failure;
}
Failure Failure::host(const QString &text) { return {Kind::Host, text, 0, {}}; }
Failure Failure::parse(const QString &message) { return {Kind::Parse, message, 0, {}}; }
Failure Failure::address(const QString &message) { return {Kind::Address, message, 0, {}}; }
Failure Failure::other(const QString &message) { return {Kind::Other, message, 0, {}}; }

#pragma once

#include <QJsonObject>
#include <QStringList>
#include <optional>

struct ServiceOptions {
    quint16 port = 0;
    int devices = 6;
    int points = 120;
    int latencyMs = 0;
    int accessTokenRequests = 0;
    QJsonObject faults;
    bool quiet = false;
};

// Reads the command line; on a bad option gives nullopt and the reason.
std::optional<ServiceOptions> parseOptions(const QStringList &arguments, QString *error);

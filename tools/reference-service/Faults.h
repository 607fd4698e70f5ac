#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <optional>

// Faults that tests switch on: answers that are not the service's own
// (plain-text errors, dropped connections, cut or broken bodies, delays).
struct FaultRule {
    enum class Kind {
        Status,
        ErrorWithoutMessage,
        Drop,
        Truncate,
        MalformedJson,
        Delay,
        Generated,
        CloseAfter,
        CutHead
    };
    QString pathPattern;
    QRegularExpression path;
    QString method; // empty: any
    Kind kind = Kind::Status;
    int status = 500;
    QByteArray body = "Internal Server Error";
    QByteArray contentType = "text/plain; charset=utf-8";
    int remaining = -1; // -1: every matching request
    int delayMs = 0;
    // Generated: prefix, then `times` copies of unit (each "{i}" in it replaced
    // by the copy's index) joined by separator, then suffix. Made when answered,
    // so that a rule for a 100 MB answer stays small.
    QByteArray prefix;
    QByteArray unit;
    QByteArray separator;
    QByteArray suffix;
    qint64 times = 0;
    // false: no Content-Length; the body ends when the connection closes.
    bool announceLength = true;

    // The body this rule answers with (Status, ErrorWithoutMessage, Generated).
    QByteArray answerBody() const;

    // Whether the request is answered without being carried out.
    bool replacesAnswer() const
    {
        return kind == Kind::Status || kind == Kind::ErrorWithoutMessage || kind == Kind::Drop
            || kind == Kind::Generated;
    }
};

class Faults
{
public:
    // Replaces the whole set; on error nothing changes.
    bool load(const QJsonObject &config, QString *error);
    void clear();
    QJsonObject toJson() const;
    int latencyMs() const { return m_latencyMs; }
    // The first rule for this request that is not spent; counts it.
    std::optional<FaultRule> take(const QString &method, const QString &target);

private:
    int m_latencyMs = 0;
    QList<FaultRule> m_rules;
};

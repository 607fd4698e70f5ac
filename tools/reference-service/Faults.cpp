/*
 * Turns a JSON description of faults into an ordered rule list and decides which rule applies to a
 * request. load() parses the rules before it swaps the set in, take() picks the first match and
 * uses up one of its counts, and answerBody() builds the bytes from the rule that take() handed
 * out. The list and the latency are the shared state: take() lowers the counts, and toJson()
 * reports what is left of them.
 */
#include "Faults.h"

#include <QJsonArray>

namespace {

// Read in both directions, by parseRule() and kindName(). A new Kind needs a row here: without one
// no config can name it, and toJson() reports it with an empty kind.
const QList<std::pair<QString, FaultRule::Kind>> kKinds{
    {QStringLiteral("status"), FaultRule::Kind::Status},
    {QStringLiteral("error_without_message"), FaultRule::Kind::ErrorWithoutMessage},
    {QStringLiteral("drop"), FaultRule::Kind::Drop},
    {QStringLiteral("truncate"), FaultRule::Kind::Truncate},
    {QStringLiteral("malformed_json"), FaultRule::Kind::MalformedJson},
    {QStringLiteral("delay"), FaultRule::Kind::Delay},
    {QStringLiteral("generated"), FaultRule::Kind::Generated},
    {QStringLiteral("close_after"), FaultRule::Kind::CloseAfter},
    {QStringLiteral("cut_head"), FaultRule::Kind::CutHead},
};

// Enough for the hostile answers the tests send (a million records, 100 MB
// and more) without letting a typo exhaust the machine.
constexpr qint64 MaxGeneratedBytes = qint64(1) << 30;

QByteArray bytes(const QJsonObject &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toString().toUtf8();
}

QString kindName(FaultRule::Kind kind)
{
    for (const auto &[name, value] : kKinds)
        if (value == kind)
            return name;
    return {};
}

// Missing fields get defaults, so even an empty object is a valid rule: status 500 for every
// request, without a limit. error is written only on failure.
std::optional<FaultRule> parseRule(const QJsonObject &entry, QString *error)
{
    FaultRule rule;
    rule.pathPattern = entry.value(QLatin1String("path")).toString();
    rule.path = QRegularExpression(rule.pathPattern);
    if (!rule.path.isValid()) {
        *error = QStringLiteral("invalid path pattern: ") + rule.path.errorString();
        return std::nullopt;
    }
    rule.method = entry.value(QLatin1String("method")).toString().toUpper();
    const QString kind = entry.value(QLatin1String("kind")).toString(QStringLiteral("status"));
    bool known = false;
    for (const auto &[name, value] : kKinds)
        if (name == kind) {
            rule.kind = value;
            known = true;
        }
    if (!known) {
        *error = QStringLiteral("unknown fault kind: ") + kind;
        return std::nullopt;
    }
    rule.status = entry.value(QLatin1String("status")).toInt(500);
    if (rule.status < 100 || rule.status > 599) {
        *error = QStringLiteral("status out of range");
        return std::nullopt;
    }
    // The test for presence keeps the default body when the key is absent, while an empty string
    // gives an empty body. If both keys are given, body_base64 wins.
    if (entry.contains(QLatin1String("body")))
        rule.body = bytes(entry, "body");
    // Bytes that are not UTF-8 text (a JSON string cannot carry them).
    if (entry.contains(QLatin1String("body_base64")))
        rule.body = QByteArray::fromBase64(bytes(entry, "body_base64"));
    if (entry.contains(QLatin1String("content_type")))
        rule.contentType = entry.value(QLatin1String("content_type")).toString().toUtf8();
    if (rule.kind == FaultRule::Kind::ErrorWithoutMessage) {
        rule.body = R"({"error":{"code":"internal"}})";
        rule.contentType = "application/json";
    }
    if (rule.kind == FaultRule::Kind::Generated) {
        // Read again only to make 200 the default; a status that was given has passed the range
        // check above.
        rule.status = entry.value(QLatin1String("status")).toInt(200);
        rule.contentType = entry.value(QLatin1String("content_type"))
                               .toString(QStringLiteral("application/json"))
                               .toUtf8();
        rule.prefix = bytes(entry, "prefix");
        rule.unit = bytes(entry, "unit");
        rule.separator = bytes(entry, "separator");
        rule.suffix = bytes(entry, "suffix");
        rule.times = entry.value(QLatin1String("times")).toInteger(0);
        const qint64 each = rule.unit.size() + 8 + rule.separator.size();
        // Comparing with the quotient first keeps times * each from overflowing. With a 10-byte
        // unit and a 1-byte separator each is 19, so times may be at most 56512727. The added 8
        // leaves room for index digits and keeps the divisor above zero.
        if (rule.times < 0 || rule.times > MaxGeneratedBytes / each
            || rule.prefix.size() + rule.suffix.size() + rule.times * each > MaxGeneratedBytes) {
            *error = QStringLiteral("generated body out of range");
            return std::nullopt;
        }
    }
    rule.announceLength = entry.value(QLatin1String("announce_length")).toBool(true);
    rule.remaining = entry.value(QLatin1String("count")).toInt(-1);
    rule.delayMs = std::max(0, entry.value(QLatin1String("delay_ms")).toInt(0));
    return rule;
}

} // namespace

QByteArray FaultRule::answerBody() const
{
    if (kind != Kind::Generated)
        return body;
    const qsizetype mark = unit.indexOf("{i}");
    QByteArray out;
    out.reserve(prefix.size() + suffix.size()
                + times * (unit.size() + separator.size() + (mark < 0 ? 0 : 8)));
    out += prefix;
    for (qint64 i = 0; i < times; ++i) {
        if (i > 0)
            out += separator;
        if (mark < 0) {
            out += unit;
        } else {
            // For the unit {"n":{i}} the mark is at 5: the first 5 bytes, the index, then the rest
            // from byte 8, which gives {"n":0} for the first copy.
            out += QByteArrayView(unit).first(mark);
            out += QByteArray::number(i);
            out += QByteArrayView(unit).sliced(mark + 3);
        }
    }
    out += suffix;
    return out;
}

bool Faults::load(const QJsonObject &entry, QString *error)
{
    QList<FaultRule> rules;
    for (const QJsonValue &value : entry.value(QLatin1String("rules")).toArray()) {
        const auto rule = parseRule(value.toObject(), error);
        if (!rule)
            return false;
        rules.append(*rule);
    }
    // Reached only when all rules have parsed. A config without latency_ms or rules resets that
    // part to 0 or to no rules.
    m_latencyMs = std::max(0, entry.value(QLatin1String("latency_ms")).toInt(0));
    m_rules = rules;
    return true;
}

void Faults::clear()
{
    m_latencyMs = 0;
    m_rules.clear();
}

// count is what is left, not what load() was given, and bodies are left out, so the result cannot
// be loaded again as the same set.
QJsonObject Faults::toJson() const
{
    QJsonArray rules;
    for (const FaultRule &rule : m_rules)
        rules.append(QJsonObject{{QStringLiteral("path"), rule.pathPattern},
                                 {QStringLiteral("method"), rule.method},
                                 {QStringLiteral("kind"), kindName(rule.kind)},
                                 {QStringLiteral("status"), rule.status},
                                 {QStringLiteral("count"), rule.remaining},
                                 {QStringLiteral("delay_ms"), rule.delayMs}});
    return QJsonObject{{QStringLiteral("latency_ms"), m_latencyMs}, {QStringLiteral("rules"), rules}};
}

// List order decides. With two matching rules of count 1 and -1, the first request gets the first
// rule and later ones the second. The count is lowered in the stored rule, and the caller gets a
// copy.
std::optional<FaultRule> Faults::take(const QString &method, const QString &target)
{
    for (FaultRule &rule : m_rules) {
        if (rule.remaining == 0 || (!rule.method.isEmpty() && rule.method != method)
            || !rule.path.match(target).hasMatch())
            continue;
        if (rule.remaining > 0)
            --rule.remaining;
        return rule;
    }
    return std::nullopt;
}

#include "Faults.h"

#include <QJsonArray>

namespace {

const QList<std::pair<QString, FaultRule::Kind>> kKinds{
    {QStringLiteral("status"), FaultRule::Kind::Status},
    {QStringLiteral("error_without_message"), FaultRule::Kind::ErrorWithoutMessage},
    {QStringLiteral("drop"), FaultRule::Kind::Drop},
    {QStringLiteral("truncate"), FaultRule::Kind::Truncate},
    {QStringLiteral("malformed_json"), FaultRule::Kind::MalformedJson},
    {QStringLiteral("delay"), FaultRule::Kind::Delay},
};

QString kindName(FaultRule::Kind kind) {
  for (const auto &[name, value] : kKinds)
    if (value == kind)
      return name;
  return {};
}

std::optional<FaultRule> parseRule(const QJsonObject &entry, QString *error) {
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
  if (entry.contains(QLatin1String("body")))
    rule.body = entry.value(QLatin1String("body")).toString().toUtf8();
  if (entry.contains(QLatin1String("content_type")))
    rule.contentType = entry.value(QLatin1String("content_type")).toString().toUtf8();
  if (rule.kind == FaultRule::Kind::ErrorWithoutMessage) {
    rule.body = R"({"error":{"code":"internal"}})";
    rule.contentType = "application/json";
  }
  rule.remaining = entry.value(QLatin1String("count")).toInt(-1);
  rule.delayMs = std::max(0, entry.value(QLatin1String("delay_ms")).toInt(0));
  return rule;
}

} // namespace

bool Faults::load(const QJsonObject &entry, QString *error) {
  QList<FaultRule> rules;
  for (const QJsonValue &value : entry.value(QLatin1String("rules")).toArray()) {
    const auto rule = parseRule(value.toObject(), error);
    if (!rule)
      return false;
    rules.append(*rule);
  }
  m_latencyMs = std::max(0, entry.value(QLatin1String("latency_ms")).toInt(0));
  m_rules = rules;
  return true;
}

void Faults::clear() {
  m_latencyMs = 0;
  m_rules.clear();
}

QJsonObject Faults::toJson() const {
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

std::optional<FaultRule> Faults::take(const QString &method, const QString &target) {
  for (FaultRule &rule : m_rules) {
    if (rule.remaining == 0 || (!rule.method.isEmpty() && rule.method != method) || !rule.path.match(target).hasMatch())
      continue;
    if (rule.remaining > 0)
      --rule.remaining;
    return rule;
  }
  return std::nullopt;
}

/*
 * Keeps one form state and turns it into request bodies on demand. Each setter drops a value equal
 * to the stored one, and those for kind, period and frequency also drop values outside their
 * lists; whatever is left is stored and announced through the single changed signal. The index
 * getters and setters translate between list positions and these values. The request builders do
 * not check completeness, so callers ask canGenerate or canSchedule first.
 */
#include "app/pages/reports/ReportForm.h"

#include "app/pages/reports/ReportTexts.h"
#include "service/Records.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {
// A position in these lists is the index QML reads and writes, so their order must match the label
// lists.
const QList<ReportForm::Kind> Kinds{ReportForm::Kind::Device, ReportForm::Kind::TimeRange,
                                    ReportForm::Kind::Events};
// periodLabels() spells out one label per entry in this order, so both change together: index 1 is
// 7 days and "Letzte 7 Tage".
const QList<int> Periods{1, 7, 30, 90};
const QList<ReportForm::Frequency> Frequencies{ReportForm::Frequency::Daily, ReportForm::Frequency::Weekly,
                                               ReportForm::Frequency::Monthly};
} // namespace

ReportForm::ReportForm(QObject *parent) : QObject(parent) { }

QString ReportForm::wireKind(Kind kind)
{
    // Device leaves the switch and shares the final return, which also catches a number cast to
    // Kind that names no enumerator.
    switch (kind) {
    case Kind::Device:
        break;
    case Kind::TimeRange:
        return u"time_range"_s;
    case Kind::Events:
        return u"events"_s;
    }
    return u"device"_s;
}

void ReportForm::setKind(Kind kind)
{
    // An enum property can be handed a number outside the enum, so membership is checked before
    // storing.
    if (kind == m_kind || !Kinds.contains(kind))
        return;
    m_kind = kind;
    emit changed();
}

int ReportForm::kindIndex() const { return int(Kinds.indexOf(m_kind)); }
void ReportForm::setKindIndex(int index)
{
    // An index outside the list, such as the -1 of a combo box without a selection, leaves the
    // kind as it is.
    if (index >= 0 && index < Kinds.size())
        setKind(Kinds.at(index));
}

void ReportForm::setDeviceId(const QString &deviceId)
{
    if (deviceId == m_deviceId)
        return;
    // Any id is taken here without looking it up; an empty one blocks only device reports.
    m_deviceId = deviceId;
    emit changed();
}

void ReportForm::setPeriodDays(int days)
{
    if (days == m_periodDays || !Periods.contains(days))
        return;
    m_periodDays = days;
    emit changed();
}

int ReportForm::periodIndex() const { return int(Periods.indexOf(m_periodDays)); }
void ReportForm::setPeriodIndex(int index)
{
    if (index >= 0 && index < Periods.size())
        setPeriodDays(Periods.at(index));
}

void ReportForm::setTitle(const QString &title)
{
    // Cut before comparing: typing past 180 UTF-16 units yields the same kept text and sends no
    // signal.
    const QString kept = title.left(TitleMax);
    if (kept == m_title)
        return;
    m_title = kept;
    emit changed();
}

void ReportForm::setScheduleName(const QString &name)
{
    const QString kept = name.left(ScheduleNameMax);
    if (kept == m_scheduleName)
        return;
    m_scheduleName = kept;
    emit changed();
}

QString ReportForm::wireFrequency(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Daily:
        return u"daily"_s;
    case Frequency::Weekly:
        break;
    case Frequency::Monthly:
        return u"monthly"_s;
    }
    return u"weekly"_s;
}

void ReportForm::setFrequency(Frequency frequency)
{
    if (frequency == m_frequency || !Frequencies.contains(frequency))
        return;
    m_frequency = frequency;
    emit changed();
}

int ReportForm::frequencyIndex() const { return int(Frequencies.indexOf(m_frequency)); }
void ReportForm::setFrequencyIndex(int index)
{
    if (index >= 0 && index < Frequencies.size())
        setFrequency(Frequencies.at(index));
}

void ReportForm::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit changed();
}

QStringList ReportForm::kindLabels() const
{
    QStringList labels;
    // Labels come from the wire names, so dialogs and table rows share one wording.
    for (const Kind kind : Kinds)
        labels.append(ReportTexts::kindLabel(wireKind(kind)));
    return labels;
}

QStringList ReportForm::periodLabels() const
{
    return {u"Letzte 24 Stunden"_s, u"Letzte 7 Tage"_s, u"Letzte 30 Tage"_s, u"Letzte 90 Tage"_s};
}

QStringList ReportForm::frequencyLabels() const
{
    QStringList labels;
    for (const Frequency frequency : Frequencies)
        labels.append(ReportTexts::frequencyLabel(wireFrequency(frequency)));
    return labels;
}

// The name goes out as typed, but two blanks are no name.
QString ReportForm::scheduleNameHint() const
{
    // An empty hint means the name is valid, and canSchedule() relies on that. " a " trims to one
    // character and gets the hint.
    return m_scheduleName.trimmed().size() >= ScheduleNameMin ? QString()
                                                              : u"Der Name braucht mindestens 2 Zeichen."_s;
}

bool ReportForm::canGenerate() const { return !m_busy && deviceReady(); }
bool ReportForm::canSchedule() const { return !m_busy && deviceReady() && scheduleNameHint().isEmpty(); }

QJsonValue ReportForm::deviceValue() const
{
    // The chosen id stays in the form while another kind is selected, but goes out as null.
    return showDevice() ? QJsonValue(m_deviceId) : QJsonValue(QJsonValue::Null);
}

JsonBody ReportForm::reportRequest(qint64 nowMs) const
{
    JsonBody body{{u"kind"_s, wireKind(m_kind)}};
    // A title of blanks only is left out of the body altogether.
    const QString title = m_title.trimmed();
    if (!title.isEmpty())
        body.set(u"title"_s, title);
    body.set(u"device_id"_s, deviceValue());
    // Periods are whole multiples of 24 hours, not calendar days. Ninety days are 7,776,000,000
    // ms, more than 32 bits hold, hence qint64.
    body.set(u"starts_at"_s, Records::writeTimestampMs(nowMs - qint64(m_periodDays) * DayMs));
    body.set(u"ends_at"_s, Records::writeTimestampMs(nowMs));
    body.set(u"parameters"_s, QJsonObject());
    return body;
}

JsonBody ReportForm::scheduleRequest(const QString &timezone) const
{
    // Only the day field that fits the frequency carries a value: weekly sends weekday 1 and a
    // null day_of_month, monthly the reverse, daily null for both.
    const bool weekly = m_frequency == Frequency::Weekly;
    const bool monthly = m_frequency == Frequency::Monthly;
    return JsonBody{{u"name"_s, m_scheduleName},
                    {u"kind"_s, wireKind(m_kind)},
                    {u"device_id"_s, deviceValue()},
                    {u"frequency"_s, wireFrequency(m_frequency)},
                    {u"timezone"_s, timezone},
                    {u"period_days"_s, m_periodDays},
                    {u"run_hour"_s, 7},
                    {u"run_minute"_s, 0},
                    {u"weekday"_s, weekly ? QJsonValue(1) : QJsonValue(QJsonValue::Null)},
                    {u"day_of_month"_s, monthly ? QJsonValue(1) : QJsonValue(QJsonValue::Null)},
                    {u"parameters"_s, QJsonObject()},
                    {u"is_enabled"_s, true}};
}

QString ReportForm::timezoneName(const QByteArray &systemId)
{
    // The id is a parameter, so the fallback works without asking the system.
    return systemId.isEmpty() ? u"UTC"_s : QString::fromUtf8(systemId);
}

QString ReportForm::systemTimezone() { return timezoneName(QTimeZone::systemTimeZoneId()); }

void ReportForm::clearTitle() { setTitle({}); }

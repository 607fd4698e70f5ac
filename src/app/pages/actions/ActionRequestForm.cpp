/*
 * Holds the entries for a new action request, checks them and builds the body to send. The type
 * index leads: risk, approval, visible fields and the rules that apply all follow from the
 * catalogue entry it points to. Setters ignore unchanged or refused values and otherwise emit the
 * one shared changed() signal, on which the derived properties depend. The order of use is
 * valid(), then canSubmit(), which adds the busy flag and the confirmation, then request(), and
 * clearAfterSuccess() once the call has succeeded.
 */
#include "app/pages/actions/ActionRequestForm.h"

#include "app/pages/actions/ActionCatalogue.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

ActionRequestForm::ActionRequestForm(QObject *parent) : QObject(parent) { }

void ActionRequestForm::setTypeIndex(int index)
{
    // Keeps m_typeIndex inside the list, because actionType() and riskDetail() call at() without a
    // check of their own. With five entries 0 to 4 pass, while the -1 of a combo box without a
    // selection is ignored.
    if (index == m_typeIndex || index < 0 || index >= ActionCatalogue::entries().size())
        return;
    m_typeIndex = index;
    // A tick given for one type must not count for another, which may carry a higher risk.
    m_confirmed = false;
    emit changed();
}

QString ActionRequestForm::actionType() const { return ActionCatalogue::entries().at(m_typeIndex).type; }

QStringList ActionRequestForm::typeLabels() const
{
    QStringList labels;
    for (const ActionCatalogue::Entry &entry : ActionCatalogue::entries())
        labels.append(entry.label);
    return labels;
}

QString ActionRequestForm::risk() const { return ActionCatalogue::riskOf(actionType()); }
QString ActionRequestForm::riskLabel() const { return ActionCatalogue::riskLabel(risk()); }
QString ActionRequestForm::riskTone() const { return ActionCatalogue::riskTone(risk()); }
bool ActionRequestForm::needsApproval() const { return ActionCatalogue::needsApproval(actionType()); }

QString ActionRequestForm::riskDetail() const
{
    const QString detail = ActionCatalogue::entries().at(m_typeIndex).detail;
    return needsApproval() ? detail + u" · Eine zweite berechtigte Person muss zustimmen."_s : detail;
}

bool ActionRequestForm::showServiceName() const { return actionType() == "service.restart"_L1; }
bool ActionRequestForm::showProcess() const { return actionType() == "process.terminate"_L1; }

void ActionRequestForm::setDeviceId(const QString &deviceId)
{
    if (deviceId == m_deviceId)
        return;
    m_deviceId = deviceId;
    emit changed();
}

void ActionRequestForm::setServiceName(const QString &name)
{
    const QString kept = name.left(ServiceNameMax);
    if (kept == m_serviceName)
        return;
    m_serviceName = kept;
    emit changed();
}

void ActionRequestForm::setProcessId(const QString &pid)
{
    if (pid == m_processId)
        return;
    m_processId = pid;
    emit changed();
}

void ActionRequestForm::setSignal(const QString &signal)
{
    // Anything but the two known signals leaves the earlier choice in place, so request() can send
    // only TERM or KILL.
    if (signal == m_signal || (signal != "TERM"_L1 && signal != "KILL"_L1))
        return;
    m_signal = signal;
    emit changed();
}

void ActionRequestForm::setReason(const QString &reason)
{
    // Text beyond the limit is refused; the view is told even when the kept
    // text did not change, so it drops what was typed too much.
    const QString kept = reason.left(ReasonMax);
    // With 500 characters held and a 501st typed, kept equals m_reason but not reason, so
    // changed() is still emitted.
    if (kept == m_reason && kept == reason)
        return;
    m_reason = kept;
    emit changed();
}

void ActionRequestForm::setConfirmed(bool confirmed)
{
    if (confirmed == m_confirmed)
        return;
    m_confirmed = confirmed;
    emit changed();
}

void ActionRequestForm::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit changed();
}

void ActionRequestForm::setDeviceCount(int count)
{
    // Refusing counts below 1 keeps the form usable for a single device by default.
    if (count == m_deviceCount || count < 1)
        return;
    m_deviceCount = count;
    emit changed();
}

QString ActionRequestForm::deviceCountHint() const
{
    if (!showProcess() || m_deviceCount <= 1)
        return {};
    return u"Eine Prozess-ID gilt nur für ein Gerät: Wählen Sie dafür genau ein Gerät aus."_s;
}

bool ActionRequestForm::serviceNameValid(const QString &name)
{
    // The plus sign refuses an empty name, and a space anywhere in the name fails as well.
    static const QRegularExpression pattern(u"^[A-Za-z0-9@_.:-]+$"_s);
    return name.size() <= ServiceNameMax && pattern.match(name).hasMatch();
}

std::optional<qint64> ActionRequestForm::processIdValue(const QString &text)
{
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    const QString trimmed = text.trimmed();
    // Digits are checked before the conversion because toLongLong() would also accept a sign:
    // "+42" is refused here, while " 42 " passes after trimming.
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // ok is false when the digits overflow qint64. Of the values that fit, 1 and 4194305 are
    // refused, 2 and 4194304 accepted.
    if (!ok || value < PidMin || value > PidMax)
        return std::nullopt;
    return value;
}

// The length counts the text as entered; a reason of blanks only says nothing.
bool ActionRequestForm::reasonValid(const QString &reason)
{
    return reason.size() >= ReasonMin && reason.size() <= ReasonMax && !reason.trimmed().isEmpty();
}

QString ActionRequestForm::serviceNameHint() const
{
    // An empty field gives no hint although valid() refuses it where the type needs it, so an
    // untouched form shows no complaints yet cannot be submitted.
    if (m_serviceName.isEmpty() || serviceNameValid(m_serviceName))
        return {};
    return u"Nur Buchstaben, Ziffern und @ _ . : - sind erlaubt."_s;
}

QString ActionRequestForm::processIdHint() const
{
    if (m_processId.isEmpty() || processIdValue(m_processId))
        return {};
    // The numbers repeat PidMin and PidMax as text and must change with them.
    return u"Eine ganze Zahl von 2 bis 4194304 eingeben."_s;
}

QString ActionRequestForm::reasonHint() const
{
    if (m_reason.isEmpty() || reasonValid(m_reason))
        return {};
    // These limits repeat ReasonMin and ReasonMax.
    return u"Die Begründung braucht 5 bis 500 Zeichen."_s;
}

bool ActionRequestForm::valid() const
{
    if (m_deviceId.isEmpty() || !reasonValid(m_reason))
        return false;
    if (showProcess() && m_deviceCount > 1)
        return false;
    if (showServiceName() && !serviceNameValid(m_serviceName))
        return false;
    return !showProcess() || processIdValue(m_processId).has_value();
}

QString ActionRequestForm::submitText() const
{
    return needsApproval() ? u"Zur Freigabe senden"_s : u"Sicher ausführen"_s;
}

JsonBody ActionRequestForm::request() const
{
    QJsonObject parameters;
    if (showServiceName())
        parameters.insert(u"service_name"_s, m_serviceName.trimmed());
    if (showProcess()) {
        // The 0 stands in only for an entry that valid() has refused, and it lies below PidMin.
        parameters.insert(u"pid"_s, QJsonValue(processIdValue(m_processId).value_or(0)));
        parameters.insert(u"signal"_s, m_signal);
    }
    JsonBody body{{u"device_id"_s, m_deviceId},
                  {u"action_type"_s, actionType()},
                  {u"parameters"_s, parameters},
                  {u"reason"_s, m_reason.trimmed()}};
    // Depends on the type, not on m_confirmed; canSubmit() is what holds the request back until
    // the box is ticked.
    if (needsApproval())
        body.set(u"confirmation"_s, u"CONFIRM"_s);
    return body;
}

// Writes the fields directly instead of through the setters, so the view gets one changed() for
// the whole reset.
void ActionRequestForm::clearAfterSuccess()
{
    m_reason.clear();
    m_serviceName.clear();
    m_processId.clear();
    m_confirmed = false;
    emit changed();
}

#pragma once

#include "service/JsonBody.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

// The entries of the "Aktion anfordern" dialog, their rules and the
// RemoteActionRequest they make. Pure state: sending is the page's work.
class ActionRequestForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Das Formular gehört zur Aktionsseite.")

    // Index into the catalogue; a change unticks the confirmation.
    Q_PROPERTY(int typeIndex READ typeIndex WRITE setTypeIndex NOTIFY changed)
    Q_PROPERTY(QString actionType READ actionType NOTIFY changed)
    Q_PROPERTY(QStringList typeLabels READ typeLabels CONSTANT)
    Q_PROPERTY(QString risk READ risk NOTIFY changed)
    Q_PROPERTY(QString riskLabel READ riskLabel NOTIFY changed)
    Q_PROPERTY(QString riskTone READ riskTone NOTIFY changed)
    Q_PROPERTY(QString riskDetail READ riskDetail NOTIFY changed)
    Q_PROPERTY(bool needsApproval READ needsApproval NOTIFY changed)
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY changed)
    Q_PROPERTY(bool showServiceName READ showServiceName NOTIFY changed)
    Q_PROPERTY(bool showProcess READ showProcess NOTIFY changed)
    Q_PROPERTY(QString serviceName READ serviceName WRITE setServiceName NOTIFY changed)
    Q_PROPERTY(QString processId READ processId WRITE setProcessId NOTIFY changed)
    // "TERM" (default) or "KILL".
    Q_PROPERTY(QString signal READ signal WRITE setSignal NOTIFY changed)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY changed)
    Q_PROPERTY(bool confirmed READ confirmed WRITE setConfirmed NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // Hints for fields that break their rules once something was entered.
    Q_PROPERTY(QString serviceNameHint READ serviceNameHint NOTIFY changed)
    Q_PROPERTY(QString processIdHint READ processIdHint NOTIFY changed)
    Q_PROPERTY(QString reasonHint READ reasonHint NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitText READ submitText NOTIFY changed)
    // How many devices one request goes to (1 unless a bulk request); a
    // process id names one device's process, so that type needs exactly one.
    Q_PROPERTY(int deviceCount READ deviceCount NOTIFY changed)
    Q_PROPERTY(QString deviceCountHint READ deviceCountHint NOTIFY changed)

public:
    // Used twice: the setter cuts to it and serviceNameValid refuses anything longer.
    static constexpr int ServiceNameMax = 128;
    // Counted on the text as typed, before request() trims it.
    static constexpr int ReasonMin = 5;
    static constexpr int ReasonMax = 500;
    // Both ends are allowed values. They are qint64 to match the parsed number, so the range check
    // needs no narrowing.
    static constexpr qint64 PidMin = 2;
    static constexpr qint64 PidMax = 4194304;

    explicit ActionRequestForm(QObject *parent = nullptr);

    int typeIndex() const { return m_typeIndex; }
    void setTypeIndex(int index);
    QString actionType() const;
    QStringList typeLabels() const;
    QString risk() const;
    QString riskLabel() const;
    QString riskTone() const;
    QString riskDetail() const;
    bool needsApproval() const;
    QString deviceId() const { return m_deviceId; }
    void setDeviceId(const QString &deviceId);
    bool showServiceName() const;
    bool showProcess() const;
    QString serviceName() const { return m_serviceName; }
    void setServiceName(const QString &name);
    QString processId() const { return m_processId; }
    void setProcessId(const QString &pid);
    QString signal() const { return m_signal; }
    void setSignal(const QString &signal);
    QString reason() const { return m_reason; }
    void setReason(const QString &reason);
    bool confirmed() const { return m_confirmed; }
    void setConfirmed(bool confirmed);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    int deviceCount() const { return m_deviceCount; }
    void setDeviceCount(int count);
    QString deviceCountHint() const;

    // Rule checks of the shown fields ("" when the entry is fine or empty).
    static bool serviceNameValid(const QString &name);
    // Empty for anything that is not a whole number within PidMin and PidMax; blanks around the
    // number are accepted.
    static std::optional<qint64> processIdValue(const QString &text);
    static bool reasonValid(const QString &reason);
    QString serviceNameHint() const;
    QString processIdHint() const;
    QString reasonHint() const;

    bool valid() const;
    // Stricter than valid(): a diagnosis request with device and reason can go at once, while a
    // restart also waits for the tick. The busy check keeps a second request from starting while
    // the first is still running.
    bool canSubmit() const { return valid() && !m_busy && (!needsApproval() || m_confirmed); }
    QString submitText() const;

    // The RemoteActionRequest; only meaningful while valid().
    JsonBody request() const;
    // After a successful request: the entries go, type, device and signal stay.
    void clearAfterSuccess();

Q_SIGNALS:
    // Carries no detail on what changed, so listeners read again what they need. The page also
    // listens to it, to announce its device index.
    void changed();

private:
    int m_typeIndex = 0;
    QString m_deviceId;
    QString m_serviceName;
    QString m_processId;
    QString m_signal = QStringLiteral("TERM");
    QString m_reason;
    bool m_confirmed = false;
    bool m_busy = false;
    int m_deviceCount = 1;
};

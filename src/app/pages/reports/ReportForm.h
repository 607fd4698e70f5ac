#pragma once

#include "service/JsonBody.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

// The one set of values behind both report dialogs ("Bericht erstellen"
// and "Bericht planen"), their rules, the one busy flag and the requests
// they make. A change in one dialog shows in the other.
class ReportForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Das Formular gehört zur Berichtsseite.")

    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(int kindIndex READ kindIndex WRITE setKindIndex NOTIFY changed)
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY changed)
    Q_PROPERTY(bool showDevice READ showDevice NOTIFY changed)
    Q_PROPERTY(int periodDays READ periodDays WRITE setPeriodDays NOTIFY changed)
    Q_PROPERTY(int periodIndex READ periodIndex WRITE setPeriodIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString scheduleName READ scheduleName WRITE setScheduleName NOTIFY changed)
    Q_PROPERTY(Frequency frequency READ frequency WRITE setFrequency NOTIFY changed)
    Q_PROPERTY(int frequencyIndex READ frequencyIndex WRITE setFrequencyIndex NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString scheduleNameHint READ scheduleNameHint NOTIFY changed)
    Q_PROPERTY(bool canGenerate READ canGenerate NOTIFY changed)
    Q_PROPERTY(bool canSchedule READ canSchedule NOTIFY changed)
    Q_PROPERTY(QStringList kindLabels READ kindLabels CONSTANT)
    Q_PROPERTY(QStringList periodLabels READ periodLabels CONSTANT)
    Q_PROPERTY(QStringList frequencyLabels READ frequencyLabels CONSTANT)

public:
    // In the dialogs' order; a device report is the default.
    enum class Kind { Device, TimeRange, Events };
    Q_ENUM(Kind)
    // In the schedule dialog's order; weekly is the default.
    enum class Frequency { Daily, Weekly, Monthly };
    Q_ENUM(Frequency)

    static constexpr int TitleMax = 180;
    // Measured on the trimmed name, whereas the maximum applies to the name as typed, blanks
    // included.
    static constexpr int ScheduleNameMin = 2;
    static constexpr int ScheduleNameMax = 120;
    // 24 * 60 * 60 * 1000. A day is a fixed 24 hours here, so a period that spans a clock change
    // starts at a different local hour than it ends.
    static constexpr qint64 DayMs = 86400000;

    explicit ReportForm(QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    // The kind as the service names it ("device", "time_range", "events").
    static QString wireKind(Kind kind);
    int kindIndex() const;
    void setKindIndex(int index);
    QString deviceId() const { return m_deviceId; }
    void setDeviceId(const QString &deviceId);
    bool showDevice() const { return m_kind == Kind::Device; }
    int periodDays() const { return m_periodDays; }
    void setPeriodDays(int days);
    int periodIndex() const;
    void setPeriodIndex(int index);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString scheduleName() const { return m_scheduleName; }
    void setScheduleName(const QString &name);
    Frequency frequency() const { return m_frequency; }
    void setFrequency(Frequency frequency);
    // The frequency as the service names it ("daily", "weekly", "monthly").
    static QString wireFrequency(Frequency frequency);
    int frequencyIndex() const;
    void setFrequencyIndex(int index);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    QStringList kindLabels() const;
    QStringList periodLabels() const;
    QStringList frequencyLabels() const;

    QString scheduleNameHint() const;
    bool canGenerate() const;
    bool canSchedule() const;

    // The ReportRequest for the moment of sending.
    JsonBody reportRequest(qint64 nowMs) const;
    // The ReportScheduleRequest in the given IANA time zone.
    JsonBody scheduleRequest(const QString &timezone) const;
    // The system's IANA time zone name as the platform reports it; "UTC" when none.
    static QString timezoneName(const QByteArray &systemId);
    static QString systemTimezone();

    void clearTitle();

Q_SIGNALS:
    // One signal serves every property that can change, because several depend on more than one
    // field: a new kind alters `showDevice`, `canGenerate` and `canSchedule` at once. Handlers
    // must expect it for unrelated edits too.
    void changed();

private:
    // Only the "device" kind needs a device; with "events", an empty m_deviceId still passes.
    bool deviceReady() const { return !showDevice() || !m_deviceId.isEmpty(); }
    QJsonValue deviceValue() const;

    Kind m_kind = Kind::Device;
    QString m_deviceId;
    int m_periodDays = 7;
    QString m_title;
    QString m_scheduleName = QStringLiteral("Wöchentlicher Systembericht");
    Frequency m_frequency = Frequency::Weekly;
    bool m_busy = false;
};

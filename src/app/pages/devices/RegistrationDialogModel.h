#pragma once

#include "app/core/RootController.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQmlIntegration>

// The registration code dialog: its form, the busy state, the issued code
// with the installation command, and the open codes. Lives as long as the
// devices page that owns it, so a platform choice stays until the page is
// built afresh; the full code is held only while the dialog shows it.
class RegistrationDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Dialog gehört zur Geräteseite.")

    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY formChanged)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY formChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY formChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY formChanged)
    Q_PROPERTY(bool issued READ issued NOTIFY issuedChanged)
    Q_PROPERTY(QString code READ code NOTIFY issuedChanged)
    Q_PROPERTY(QString validUntil READ validUntil NOTIFY issuedChanged)
    Q_PROPERTY(QString installCommand READ installCommand NOTIFY issuedChanged)
    Q_PROPERTY(KeyedRowModel *openCodes READ openCodes CONSTANT)
    Q_PROPERTY(QString downloadPage READ downloadPageText CONSTANT)

public:
    static constexpr int MinNameLength = 2;

    explicit RegistrationDialogModel(RootController *controller, QObject *parent = nullptr);

    bool isOpen() const { return m_open; }
    QString platform() const { return m_platform; }
    void setPlatform(const QString &platform);
    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name);
    // At least two characters as typed; blanks count.
    bool canSubmit() const { return !m_busy && m_deviceName.size() >= MinNameLength; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    bool issued() const { return !m_code.isEmpty(); }
    QString code() const { return m_code; }
    QString validUntil() const;
    QString installCommand() const { return m_command; }
    KeyedRowModel *openCodes() const { return m_openCodes; }
    QUrl downloadPage() const;
    QString downloadPageText() const { return downloadPage().toString(); }

    Q_INVOKABLE void show();
    // Clears the issued code and the typed name, keeps the platform.
    Q_INVOKABLE void close();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void revoke(const QString &codeId);
    Q_INVOKABLE void openDownloadPage() const;
    // From C++ (tests): the same as submit(), awaitable.
    QCoro::Task<> create();
    QCoro::Task<> revokeNow(QString codeId);

    // The server the agent is to enrol with: the one this console is signed
    // in to; the demo has none and names the default.
    QString enrollmentServer() const;

Q_SIGNALS:
    void openChanged();
    void formChanged();
    void issuedChanged();

private:
    void refreshCodes();
    void setBusy(bool busy);
    void setErrorText(const QString &text);

    QPointer<RootController> m_controller;
    KeyedRowModel *m_openCodes;
    bool m_open = false;
    bool m_busy = false;
    QString m_platform = QStringLiteral("linux");
    QString m_deviceName;
    QString m_errorText;
    QString m_code;
    QString m_expiresAt;
    QString m_command;
    QSet<QString> m_revoking; // codes whose revocation is under way
};

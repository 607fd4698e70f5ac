#include "host/HostApplication.h"

#include "host/BackgroundWindow.h"
#include "platform/ChosenPathFileSaver.h"
#ifdef Q_OS_WIN
#include "host/BundledFonts.h"
#include "host/TrayNotifier.h"
#include <qt_windows.h>
#include <string>
#else
#include "host/DBusNotifier.h"
#include "host/DesktopNotifier.h"
#endif
#include "app/core/LiveUpdates.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "host/KeychainCredentialStore.h"
#include "host/NativeFileDialog.h"
#include "host/NetworkHttpTransport.h"
#include "host/RestrictedNetworkFactory.h"
#include "host/StartupWarmUp.h"
#include "host/TrayPresence.h"
#include "host/UserSettingsFile.h"
#include "host/WindowPlacement.h"
#include "platform/ReportExport.h"
#include "service/LocalSettings.h"
#include "service/TokenStore.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml>

#include <cstdio>
#include <cstdlib>

// The types of the controller and the view models (module Tessivo.App),
// linked in statically wherever the host is.
Q_IMPORT_QML_PLUGIN(Tessivo_AppPlugin)

using namespace Qt::StringLiterals;

namespace {

// The window's, the tray's and the balloon's icon.
QIcon applicationIcon() { return QIcon(u":/Tessivo/Style/tessivo-icon.svg"_s); }

// The save dialog above the main window, which exists only once the views
// are loaded: the dialog is made for each question.
class WindowSaveDialog final : public SaveFileDialog
{
public:
    void setWindow(QWindow *window) { m_window = window; }

    QCoro::Task<std::optional<QString>> askSavePath(QString defaultFileName,
                                                    QList<FileFilter> filters) override
    {
        // The dialog object lives in this frame until the answer is in.
        NativeFileDialog dialog(m_window);
        auto answer = dialog.askSavePath(std::move(defaultFileName), std::move(filters));
        co_return co_await answer;
    }

private:
    QPointer<QWindow> m_window;
};

} // namespace

struct HostApplication::Services {
    NetworkHttpTransport transport;
    KeychainCredentialStore credentials;
    TokenStore tokens{credentials};
    std::unique_ptr<QSettings> settingsFile;
    std::unique_ptr<LocalSettings> settings;
    TrayPresence tray{applicationIcon()};
#ifdef Q_OS_WIN
    // No session bus: the tray's balloon is the system's notification.
    using NotifierType = TrayNotifier;
    TrayNotifier notifier{tray};
#else
    using NotifierType = DesktopNotifier;
    DBusNotifier notificationService;
    DesktopNotifier notifier{notificationService, tray};
#endif
    std::shared_ptr<WindowSaveDialog> saveDialog = std::make_shared<WindowSaveDialog>();
    ReportExport reportExport{std::make_shared<ChosenPathFileSaver>(saveDialog)};

    // A console with a settings file of its own keeps its session in an
    // entry of its own: two consoles never share (or swap) a sign-in.
    explicit Services(const QString &settingsPath)
        : credentials(QStringLiteral(TESSIVO_APP_ID),
                      KeychainCredentialStore::keyForSettingsFile(settingsPath))
    {
        const QString path = settingsPath.isEmpty() ? UserSettingsFile::prepare() : settingsPath;
        settingsFile = std::make_unique<QSettings>(path, QSettings::IniFormat);
        settings = std::make_unique<LocalSettings>(*settingsFile);
    }
};

HostApplication::HostApplication(HostOptions options) : m_options(std::move(options)) { }

HostApplication::~HostApplication()
{
    // The views go first: they hold the controller. A first screen still
    // shown goes before its window, as the screens its loader made do.
    m_placement.reset();
    delete m_firstScreen;
    m_engine.reset();
    m_controller.reset();
}

RootController *HostApplication::controller() const { return m_controller.get(); }

QQuickWindow *HostApplication::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

void HostApplication::setIdentity()
{
    const QString identifier = QStringLiteral(TESSIVO_APP_ID);
    QCoreApplication::setApplicationName(u"Tessivo Control"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSIVO_VERSION));
    QCoreApplication::setOrganizationName(identifier);
    // "de.tessivo.control" -> "tessivo.de"
    const QStringList parts = identifier.split(u'.');
    if (parts.size() >= 2)
        QCoreApplication::setOrganizationDomain(parts.at(1) + u'.' + parts.at(0));
    QGuiApplication::setApplicationDisplayName(u"Tessivo Control"_s);
    QGuiApplication::setDesktopFileName(identifier);
}

void HostApplication::applyLook()
{
    // No multisampled window: on a software renderer it costs a third of the
    // start-up and a quarter of the memory. Icons are painted antialiased and
    // charts multisample in layers of their own.
    // Small text stays crisp with the platform's glyph rendering.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // The shared texture atlas holds only the icons: by default it is as
    // large as the screen (8 MiB at 1440 x 900) where they need a fraction of
    // one.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
#ifdef Q_OS_WIN
    // Windows has no Inter of its own: the console brings it.
    BundledFonts::load();
#endif
    QFont font(u"Inter"_s);
    font.setFamilies({u"Inter"_s, u"sans-serif"_s});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(applicationIcon());
}

void HostApplication::prepareEngine(QQmlEngine &engine)
{
    // Stateless and shared by every engine of the process; engines do not own it.
    static RestrictedNetworkFactory networkFactory;
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.addImportPath(u"qrc:/"_s);
}

QUrl HostApplication::mainDocument() { return QUrl(u"qrc:/Tessivo/Main.qml"_s); }

Result<void> HostApplication::start(StartupWarmUp *warmUp)
{
    m_services = std::make_unique<Services>(m_options.settingsFile);
    AppServices services{m_services->transport, m_services->tokens, *m_services->settings,
                         m_services->notifier, m_services->reportExport};
    m_controller = std::make_unique<RootController>(services, m_options.startAddress);
    m_controller->session()->setBackgroundAvailable(m_services->tray.available());
    // A stored session goes on where it ended: started before the views, so
    // that they open on the loading screen; its outcome reaches the screens.
    [](QPointer<Session> session) -> QCoro::Task<> {
        if (session) [[maybe_unused]]
            const Result<void> resumed = co_await session->resume();
    }(m_controller->session());

    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*m_engine);
    QStringList problems;
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                     [&problems](const QList<QQmlError> &warnings) {
                         for (const QQmlError &warning : warnings)
                             problems.append(warning.toString());
                     });
    // The first screen is built before the window: making the window sets up
    // OpenGL, which the second core does meanwhile. Compiled first, so that
    // the views' plugins are loaded before the driver takes the loader.
    QQmlComponent firstScreenDocument(m_engine.get(),
                                      mainDocument().resolved(QUrl(m_controller->screenDocument())));
    if (warmUp)
        warmUp->prepareGraphics();
    QObject *firstScreen = firstScreenDocument.isReady()
        ? firstScreenDocument.createWithInitialProperties(m_controller->screenProperties())
        : nullptr;
    if (warmUp)
        warmUp->waitForGraphics();
    m_engine->setInitialProperties({{u"controller"_s, QVariant::fromValue(m_controller.get())},
                                    {u"firstScreen"_s, QVariant::fromValue(firstScreen)}});
    m_engine->load(mainDocument());
    QObject::disconnect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(), nullptr);

    // Shown by the window's screen loader, the first screen belongs to it as
    // the screens it loads itself do: it goes with the loader, or when the
    // loader shows another screen. Unshown, it goes now.
    if (auto *screenItem = qobject_cast<QQuickItem *>(firstScreen); screenItem && screenItem->parentItem()) {
        screenItem->setParent(screenItem->parentItem());
        QQmlEngine::setObjectOwnership(screenItem, QQmlEngine::JavaScriptOwnership);
        m_firstScreen = screenItem;
    } else {
        delete firstScreen;
    }

    QQuickWindow *mainWindow = window();
    if (!mainWindow) {
        const QString why
            = problems.isEmpty() ? u"Die Oberfläche konnte nicht geladen werden."_s : problems.join(u'\n');
        return Failure::other(why);
    }
    m_services->saveDialog->setWindow(mainWindow);
    m_placement = std::make_unique<WindowPlacement>(mainWindow, *m_services->settings);
    auto *background
        = new BackgroundWindow(*mainWindow, *m_controller, m_services->tray, *m_services->settings);
    QObject::connect(&m_services->notifier, &Services::NotifierType::clicked, background,
                     &BackgroundWindow::openNotified);
    QObject::connect(mainWindow, &QWindow::visibleChanged, m_controller->live(),
                     &LiveUpdates::setWindowShown);
    return {};
}

// --- start-up failures ---------------------------------------------------------

namespace StartupFailure {

namespace {
QtMessageHandler previousHandler = nullptr;
bool guarding = false;
QStringList earlierWarnings;

void guardedHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (guarding && type == QtFatalMsg) {
        // Qt gives up (no display, no platform plugin): say so in our words
        // and leave with a failure status instead of aborting.
        QStringList description = earlierWarnings;
        description.append(message);
        report(description.join(u' '));
        std::_Exit(EXIT_FAILURE);
    }
    if (guarding && type == QtWarningMsg)
        earlierWarnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void report(const QString &description)
{
    const QByteArray text
        = "Tessivo Control konnte nicht gestartet werden: " + description.trimmed().toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
#ifdef Q_OS_WIN
    // A program started from the Start menu or a link has nowhere to write
    // to: the user reads it in a message box. Whoever reads our standard
    // error (a script, a test) gets the text there and no dialog to wait on.
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    const DWORD kind = errors && errors != INVALID_HANDLE_VALUE ? GetFileType(errors) : FILE_TYPE_UNKNOWN;
    if (kind != FILE_TYPE_PIPE && kind != FILE_TYPE_DISK) {
        const std::wstring message = QString::fromUtf8(text).trimmed().toStdWString();
        MessageBoxW(nullptr, message.c_str(), L"Tessivo Control", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
#endif
}

Guard::Guard()
{
    guarding = true;
    previousHandler = qInstallMessageHandler(guardedHandler);
}

Guard::~Guard() { release(); }

void Guard::release()
{
    if (!m_active)
        return;
    m_active = false;
    guarding = false;
    earlierWarnings.clear();
    qInstallMessageHandler(previousHandler);
}

} // namespace StartupFailure

// Which graphics driver the start-up loads ahead: only Mesa's shared Gallium
// library, and only where the window will draw with OpenGL.
#include "host/StartupWarmUp.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace {
// A library this test does not link, standing in for a driver.
std::string standInDriver()
{
    return (QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms/libqminimal.so"_qs).toStdString();
}

// An empty driver file in `folder`; a shared one has a second name, as
// Mesa's Gallium drivers do.
bool writeDriver(const std::string &folder, bool shared)
{
    const std::string driver = folder + "/swrast_dri.so";
    QFile file(QString::fromStdString(driver));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    return !shared || ::link(driver.c_str(), (folder + "/iris_dri.so").c_str()) == 0;
}

bool isLoaded(const std::string &library)
{
    void *handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}
} // namespace

using Variables = std::map<std::string, std::string>;
Q_DECLARE_METATYPE(Variables)

class TestStartupWarmUp : public QObject
{
    Q_OBJECT
private slots:
    void graphicsDriver_data()
    {
        QTest::addColumn<Variables>("environment");
        QTest::addColumn<QString>("folder"); // "shared", "single" or "missing"
        QTest::addColumn<bool>("loaded");

        QTest::newRow("desktop default: the shared driver library") << Variables{} << "shared" << true;
        QTest::newRow("X11") << Variables{{"QT_QPA_PLATFORM", "xcb"}} << "shared" << true;
        QTest::newRow("Wayland draws with the same library")
            << Variables{{"QT_QPA_PLATFORM", "wayland"}} << "shared" << true;
        QTest::newRow("a driver file of its own may go unused") << Variables{} << "single" << false;
        QTest::newRow("no Mesa drivers") << Variables{} << "missing" << false;
        QTest::newRow("offscreen platform")
            << Variables{{"QT_QPA_PLATFORM", "offscreen"}} << "shared" << false;
        QTest::newRow("software scene graph")
            << Variables{{"QT_QUICK_BACKEND", "software"}} << "shared" << false;
        QTest::newRow("Vulkan") << Variables{{"QSG_RHI_BACKEND", "vulkan"}} << "shared" << false;
        QTest::newRow("another GLX vendor")
            << Variables{{"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}} << "shared" << false;
        QTest::newRow("Mesa as the GLX vendor")
            << Variables{{"__GLX_VENDOR_LIBRARY_NAME", "mesa"}} << "shared" << true;
    }

    void graphicsDriver()
    {
        QFETCH(Variables, environment);
        QFETCH(QString, folder);
        QFETCH(bool, loaded);

        // A library folder with a "dri" folder as Mesa installs it.
        QTemporaryDir libraries;
        QVERIFY(libraries.isValid());
        const std::string root = libraries.path().toStdString();
        const std::string dri = root + "/dri";
        QVERIFY(QDir(libraries.path()).mkdir(u"dri"_qs));
        if (folder != u"missing")
            QVERIFY(writeDriver(dri, folder == u"shared"));

        const auto lookup = [&environment](const char *name) -> const char * {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        const std::string chosen = StartupWarmUp::graphicsDriver(lookup, root);
        QCOMPARE(QString::fromStdString(chosen),
                 loaded ? QString::fromStdString(dri + "/swrast_dri.so") : QString());
    }

    void driversPathOverridesTheLibraryFolder()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QVERIFY(writeDriver(own.path().toStdString(), true));
        const std::string driver = own.path().toStdString() + "/swrast_dri.so";

        const std::string paths = own.path().toStdString() + ":/nowhere";
        const auto lookup = [&paths](const char *name) -> const char * {
            return std::string_view(name) == "LIBGL_DRIVERS_PATH" ? paths.c_str() : nullptr;
        };
        QCOMPARE(StartupWarmUp::graphicsDriver(lookup, "/nowhere"), driver);
    }

    // A start that ends before its window (a second instance handing over
    // its link) never loads the driver; the one that opens it does, once the
    // main thread lets it, and has it by the time it waits for the graphics.
    void driverLoadsOnlyWhenAsked()
    {
        const std::string driver = standInDriver();
        QVERIFY2(QFile::exists(QString::fromStdString(driver)), driver.c_str());
        QVERIFY(!isLoaded(driver));
        {
            StartupWarmUp dropped(driver);
        }
        QVERIFY(!isLoaded(driver));
        StartupWarmUp asked(driver);
        // Nothing was asked for yet: nothing to wait for.
        asked.waitForGraphics();
        QVERIFY(!isLoaded(driver));
        asked.prepareGraphics();
        // The window is made only after this: the driver must stand by then.
        asked.waitForGraphics();
        QVERIFY(isLoaded(driver));
    }
};

QTEST_GUILESS_MAIN(TestStartupWarmUp)
#include "tst_startupwarmup.moc"

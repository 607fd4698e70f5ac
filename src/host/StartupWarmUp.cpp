#include "host/StartupWarmUp.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__linux__)
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/stat.h>
#endif

namespace {

bool isSet(const char *value) { return value && *value; }

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

#if defined(__linux__)
// The folder of the GL library Qt is linked with (libEGL.so.1 through glvnd):
// the distribution's library folder, whose "dri" folder holds Mesa's drivers.
std::string glLibraryFolder()
{
    void *symbol = dlsym(RTLD_DEFAULT, "eglGetProcAddress");
    Dl_info info{};
    if (!symbol || !dladdr(symbol, &info) || !info.dli_fname)
        return {};
    const std::string path(info.dli_fname);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool proprietaryNvidiaDriver()
{
    // Its kernel module draws with its own GL libraries, not Mesa's.
    struct stat info {
    };
    return ::stat("/proc/driver/nvidia", &info) == 0;
}
#endif

} // namespace

std::string StartupWarmUp::graphicsDriver(const Environment &environment, const std::string &libraryFolder)
{
    // Platforms and scene graph backends that draw without OpenGL.
    const char *platform = environment("QT_QPA_PLATFORM");
    if (isSet(platform) && !startsWith(platform, "xcb") && !startsWith(platform, "wayland")
        && !startsWith(platform, "eglfs"))
        return {};
    for (const char *backend : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"}) {
        const char *value = environment(backend);
        if (isSet(value) && std::strcmp(value, "software") == 0)
            return {};
    }
    const char *rhi = environment("QSG_RHI_BACKEND");
    if (isSet(rhi) && std::strcmp(rhi, "opengl") != 0 && std::strcmp(rhi, "gl") != 0)
        return {};
    const char *vendor = environment("__GLX_VENDOR_LIBRARY_NAME");
    if (isSet(vendor) && std::strcmp(vendor, "mesa") != 0)
        return {};

    std::string folder;
    if (const char *paths = environment("LIBGL_DRIVERS_PATH"); isSet(paths)) {
        const std::string_view all(paths);
        folder = std::string(all.substr(0, all.find(':')));
    } else if (!libraryFolder.empty()) {
        folder = libraryFolder + "/dri";
    }
    if (folder.empty())
        return {};
    const std::string driver = folder + "/swrast_dri.so";
#if defined(__linux__)
    struct stat info {
    };
    if (::stat(driver.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink < 2)
        return {};
    return driver;
#else
    return {};
#endif
}

std::string StartupWarmUp::systemGraphicsDriver()
{
#if defined(__linux__)
    if (!proprietaryNvidiaDriver())
        return graphicsDriver([](const char *name) { return std::getenv(name); }, glLibraryFolder());
#endif
    return {};
}

StartupWarmUp::StartupWarmUp() : StartupWarmUp(systemGraphicsDriver()) { }

StartupWarmUp::StartupWarmUp(std::string driver)
{
#if defined(__linux__)
    m_thread = std::thread([this, driver = std::move(driver)] {
        // Qt's font database starts with this; fontconfig keeps the result
        // for the process and takes care of a second caller.
        FcInit();
        if (driver.empty()) {
            finishGraphics();
            return;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_driver != Driver::Held; });
        if (m_driver == Driver::Dropped)
            return;
        lock.unlock();
        // With the flags Mesa's loader uses, so that its own load later only
        // finds the library ready. Never closed: the driver stays for good.
        dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
        // The first window asks whether OpenGL may render on a thread of its
        // own; on X11 that sets up GLX and makes a test context, about 20 ms
        // that no window needs to wait for. Elsewhere the window does it.
        if (QGuiApplication::platformName() == u"xcb")
            QOpenGLContext::supportsThreadedOpenGL();
#if defined(__GLIBC__)
        // The test context is gone; its memory would otherwise stay with
        // this thread's heap for good.
        malloc_trim(0);
#endif
        finishGraphics();
    });
#else
    (void)driver;
    m_graphicsDone = true;
#endif
}

void StartupWarmUp::prepareGraphics() { decide(Driver::Load); }

void StartupWarmUp::waitForGraphics()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_driver != Driver::Load || m_graphicsDone; });
}

StartupWarmUp::~StartupWarmUp()
{
    decide(Driver::Dropped);
    if (m_thread.joinable())
        m_thread.join();
}

void StartupWarmUp::decide(Driver decision)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_driver == Driver::Held)
            m_driver = decision;
    }
    m_changed.notify_all();
}

void StartupWarmUp::finishGraphics()
{
    {
        const std::lock_guard lock(m_mutex);
        m_graphicsDone = true;
    }
    m_changed.notify_all();
}

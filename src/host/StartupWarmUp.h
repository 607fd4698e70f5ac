#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Start-up work that needs nothing from Qt, done on a second core while the
// main thread makes the application and builds the views: reading the font
// configuration and loading the graphics driver. Both end in process-wide
// state, so Qt finds them ready instead of waiting for them before the first
// frame. Without a second core it costs nothing extra: the same work would
// follow on the main thread anyway.
class StartupWarmUp
{
public:
    // Starts on the font configuration at once; `driver` is the library to
    // load when asked (none when empty). By default the system's, as
    // graphicsDriver() chooses it.
    StartupWarmUp();
    explicit StartupWarmUp(std::string driver);
    // Drops the driver if it has not started and waits for the rest, so that
    // nothing runs on while the process ends.
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

    // A variable of the environment, or null where it is not set.
    using Environment = std::function<const char *(const char *)>;

    // The graphics driver library to load ahead, or empty where the window
    // may not draw with it. Mesa's Gallium drivers share one library file
    // under many names (swrast_dri.so, iris_dri.so, radeonsi_dri.so, ...), so
    // that file is loaded when it has more than one name; a file of its own
    // is only the software fallback and may go unused. `libraryFolder` is
    // where the system's GL libraries are; Mesa looks in its "dri" folder
    // unless LIBGL_DRIVERS_PATH says otherwise.
    static std::string graphicsDriver(const Environment &environment, const std::string &libraryFolder);

    // Loading a library holds the dynamic loader's lock throughout, and the
    // driver takes about 25 ms: the main thread calls this once the
    // application object has loaded its platform plugins, so that it does not
    // wait for the driver to load its own libraries.
    void loadGraphicsDriver();

private:
    enum class Driver { Held, Load, Dropped };

    // graphicsDriver() for this process's environment and GL libraries.
    static std::string systemGraphicsDriver();
    // The first decision about a held driver stands.
    void decide(Driver decision);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Driver m_driver = Driver::Held;
    std::thread m_thread;
};

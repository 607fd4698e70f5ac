#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Start-up work done on a second core while the main thread makes the
// application and builds the views: reading the font configuration, loading
// the graphics driver and setting up OpenGL. All of it ends in process-wide
// state, so Qt finds it ready instead of doing it before the first frame.
// Without a second core it costs nothing extra: the same work would follow on
// the main thread anyway.
class StartupWarmUp
{
public:
    // Starts on the font configuration at once; `driver` is the library to
    // load when asked (none when empty). By default the system's, as
    // graphicsDriver() chooses it.
    StartupWarmUp();
    explicit StartupWarmUp(std::string driver);
    // Drops the driver if it has not started and waits for the rest, so that
    // nothing runs on while the process ends. Graphics started by
    // prepareGraphics() must be waited for while the application object
    // still stands.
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

    // Loads the driver and, on X11, sets up OpenGL as the first window would
    // (Qt makes a test context there to check the renderer). Loading a
    // library holds the dynamic loader's lock throughout, and the driver
    // takes about 25 ms: the main thread calls this once it has loaded its
    // own plugins and started its threads, and goes on with work that needs
    // neither, such as building the first screen's items. It makes no window
    // until waitForGraphics() has returned: both would set up OpenGL at once.
    // Needs the application object.
    void prepareGraphics();
    // Returns once what prepareGraphics() started is done; at once when it
    // was not called.
    void waitForGraphics();

private:
    enum class Driver { Held, Load, Dropped };

    // graphicsDriver() for this process's environment and GL libraries.
    static std::string systemGraphicsDriver();
    // The first decision about a held driver stands.
    void decide(Driver decision);
    void finishGraphics();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Driver m_driver = Driver::Held;
    bool m_graphicsDone = false;
    std::thread m_thread;
};

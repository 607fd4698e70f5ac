#pragma once

#include <functional>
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
    StartupWarmUp();
    // Waits for the work, so that nothing runs on while the process ends.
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

private:
    std::thread m_thread;
};

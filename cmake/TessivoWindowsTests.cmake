# Tests the Windows build does not build: they test parts that exist on Linux
# only. Each is listed as a skipped test with its reason.
set(TESSIVO_UNBUILT_TESTS
  "unit_tst_startupwarmup|the start-up warm-up reads fontconfig and loads Mesa's drivers, on Linux only"
  "integration_tst_dbusnotifier|the desktop notification service is reached over D-Bus, which Windows lacks"
  "integration_tst_desktopnotifier|the desktop notification service is reached over D-Bus, which Windows lacks")

#pragma once
// Paths baked in at configure time so tests find their data and helpers.
namespace TestPaths {
inline constexpr const char *testData = TESSIVO_TEST_DATA; // copies kept in tests/data
inline constexpr const char *referenceService = TESSIVO_REFERENCE_SERVICE;
inline constexpr const char *consoleExecutable = TESSIVO_CONSOLE_EXE;
inline constexpr const char *buildDir = TESSIVO_BUILD_DIR;
inline constexpr const char *sourceDir = TESSIVO_SOURCE_DIR;
} // namespace TestPaths

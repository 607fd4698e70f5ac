// The libFuzzer glue of one target; TESSIVO_FUZZ_ENTRY names its entry
// function (FuzzEntries.h).
#include "FuzzEntries.h"

#include <QCoreApplication>
#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The watcher's timer and the clients' waits need an application object.
    static QCoreApplication app(*argc, *argv);
    // Warnings about bad answers are expected by the thousand.
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzEntries::TESSIVO_FUZZ_ENTRY(data, size);
    return 0;
}

#pragma once

#include "service/Result.h"

#include <QByteArray>
#include <QString>

// Writes a whole file so that it either holds every byte or stays as it was.
// The bytes go to a temporary file beside the target, are forced to the disk
// and only then renamed over it; every step is checked, since a full disk or
// a failing device may first show at the flush or the sync. A target that is
// not a regular file (a folder, a device node, a pipe, a link to one of them
// or to nothing) is refused: renaming over it would replace it.
namespace WholeFileWriter {

// Fails (Failure::Kind::Host) with a German text naming the reason.
Result<void> write(const QString &path, const QByteArray &bytes);

} // namespace WholeFileWriter

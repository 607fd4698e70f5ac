#pragma once

#include <QString>

// File names proposed to the save dialog are built from data (a report's
// title or the service's file name, a device name). The dialog takes a name
// with a path in it as a folder to open, so such a name could preselect
// another folder or produce a name the file system refuses.
namespace SafeFileName {

// `proposed` as a bare file name ending in ".{extension}": only its last
// path segment; control, format and reserved characters (<>:"/\|?*) as "-";
// no leading dots or blanks, no trailing dots or blanks before the
// extension; at most 255 bytes in UTF-8 with the extension, cut between
// two characters. `fallback` (without extension) stands in when nothing
// remains.
QString of(const QString &proposed, const QString &extension, const QString &fallback);

} // namespace SafeFileName

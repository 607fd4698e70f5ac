#pragma once

#include <QString>

// The user's own settings file: <configuration folder>/<application
// identifier>/tessivo-control.conf, in ini format.
namespace UserSettingsFile {

inline constexpr QLatin1StringView FileName{"tessivo-control.conf"};
// Earlier versions named the file after the product, space included.
inline constexpr QLatin1StringView EarlierFileName{"Tessivo Control.conf"};

// The settings file in `folder` (the application's folder of the user's
// configuration). A file of the earlier name is moved there first, once;
// when it cannot be moved it stays in use, so that nothing is lost. A file
// already under the new name is never replaced.
QString prepare(const QString &folder);

// The same in the user's configuration folder ($XDG_CONFIG_HOME or
// ~/.config) under the application identifier.
QString prepare();

} // namespace UserSettingsFile

#pragma once

// The views are linked in statically: the engine finds a QML module's types
// only once its plugin is imported here. Include this once per program that
// loads the views (it links tessivo_views).

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TessivoPlugin)
Q_IMPORT_QML_PLUGIN(Tessivo_StylePlugin)

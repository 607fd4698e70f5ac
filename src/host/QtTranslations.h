#pragma once

class QCoreApplication;

// Qt's own texts (standard dialogs, context menus, button labels) in German,
// like the rest of the interface: the translations Qt installs beside itself.
namespace QtTranslations {

// Loads and installs them on the application; false when they are missing
// (Qt then speaks English in its own dialogs, nothing else changes).
bool installGerman(QCoreApplication &app);

} // namespace QtTranslations

#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The command an operator pastes into an administrator shell to enrol a
// device, and the download page of the agent.
namespace Enrollment {

// "{agent} enroll --server {server} --code {code}"; agent is
// "tessivo-agent.exe" for windows, else "tessivo-agent". None when the code
// or the server holds anything but plain letters, digits and the few URL
// characters no shell reads specially: the text goes into a shell unquoted.
std::optional<QString> installCommand(const QString &platform, const QString &server, const QString &code);

bool isSafeCode(const QString &code);
bool isSafeServer(const QString &server);

// The product's download page, fixed at build time (TESSIVO_DOWNLOAD_PAGE).
QUrl downloadPage();

} // namespace Enrollment

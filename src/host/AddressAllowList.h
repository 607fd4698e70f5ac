#pragma once

#include <QUrl>

// The addresses the console may talk to: HTTPS to any host, plain HTTP only to
// this machine by the name "localhost" or the address 127.0.0.1. Checked on
// the exact URL handed to the network stack (and on every redirect target),
// so what is checked is what would be connected to.
bool isAllowedAddress(const QUrl &url);

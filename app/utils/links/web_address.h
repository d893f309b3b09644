#pragma once

#include <QUrl>

// An address the program may fetch or hand to the browser when it comes from
// outside (the service, a room, a link): valid, http or https, with a host.
// Anything else (a script, a local file, a custom scheme) is refused.
namespace web_address {
bool isWebAddress(const QUrl &url);
} // namespace web_address

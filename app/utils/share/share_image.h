#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// A picture fetched to be shared beside its text. It comes from an address
// the service handed out, so it is taken with a client of its own: no API
// base, no sign-in token, https only (a redirect to http is refused), at
// most Settings::pictureLimitBytes and 20 s in all. It is kept in a folder
// of the program's cache that only its user reads, never the shared /tmp.
namespace share_image {

// The "share" folder of the program's cache, made 0700 when missing.
QString folder();

// The saved file's path, or none when the address is not https or the
// picture could not be fetched or written: the caller shares the text alone.
QCoro::Task<std::optional<QString>> fetch(QUrl url);

} // namespace share_image

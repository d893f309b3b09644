#pragma once

#include <QString>

// The media server reads a signed address's signature from its first path
// segment (so that relative segment and key addresses of a playlist inherit
// it): scheme://host/dir/file.m3u8?token=T&expires=E becomes
// scheme://host/bcdn_token=T&expires=E/dir/file.m3u8. Anything not signed
// that way, or already rewritten, comes back unchanged.
QString toPathEmbeddedSignedUrl(const QString &url);

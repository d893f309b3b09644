#pragma once

#include <QJsonObject>
#include <QStringList>

namespace json {
// A list of texts: empty when the key is absent or null; a value that is not
// a list, or an element that is not a text, fails with JsonTypeError.
QStringList textList(const QJsonObject &o, const QString &key);
} // namespace json

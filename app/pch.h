// Precompiled for every translation unit of the library. Only the headers
// that most files include: a precompiled header is loaded whole by every
// compile, and the full Qt modules made it 390 MB, slower than none at all.
#pragma once
#ifdef __cplusplus
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#endif

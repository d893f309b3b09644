// Precompiled for every translation unit of the library. Only the headers
// that most files include: a precompiled header is loaded whole by every
// compile, and the full Qt modules made it 390 MB, slower than none at all.
// The library's own headers here are the network layer, the awaited-call
// helper and the router that a hundred files or more include; each folder's
// batch parsed them again. The generated route records are a hundred
// kilobytes of declarations that a quarter of the batches and a third of the
// test programs read.
#pragma once
#ifdef __cplusplus
#include <QDateTime>
#include <QFile>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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
#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "network/api_manager.h"
#include "network/cancel_token.h"
#include "network/failures.h"
#endif

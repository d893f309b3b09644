// Precompiled for every test suite: GoogleTest, the Qt headers most suites
// include (each of them was parsed again in forty to fifty test programs)
// and the two fixtures half the suites start from, the real program and the
// network layer against the loopback service. Those two read a large part of
// the library's headers, which each suite parsed again: a third of a test
// program's compile. A precompiled header is read lazily, so a suite that
// uses neither fixture pays little for them. The generated route records
// are here too: a hundred kilobytes that a third of the suites read.
#pragma once
#ifdef __cplusplus
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "network/network_fixture.h"
#include "support/program_fixture.h"
#include "core/router/app_router.gr.h"
#endif

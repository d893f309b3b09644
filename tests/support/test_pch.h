// Precompiled for every test suite: GoogleTest and the Qt headers most
// suites include (each of them was parsed again in forty to fifty test
// programs). Only what most suites use (see app/pch.h).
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
#endif

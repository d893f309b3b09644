// Precompiled for every test suite: GoogleTest and the headers most tests
// include. Kept small on purpose (see app/pch.h).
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
#include <QPointer>
#include <QSignalSpy>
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

// Precompiled for every translation unit of the library: Qt headers are the
// bulk of each file's compile time.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtQml>
#include <QtQuick>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#endif

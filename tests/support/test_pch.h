#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtQml>
#include <QtQuick>
#include <QCoro/QCoroTask>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif

#pragma once

#include "core/router/route_arg_types.h"
#include "utils/navigation/pages.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Describes a launched test to the layout choice, which keeps it and reads
// nothing of it.
struct ZvTestInfo {};
Q_DECLARE_METATYPE(ZvTestInfo)

// The one door through which list screens start a test, open its solutions
// or its analysis; the layouts and the instructions stay hidden behind it.
class ZvTestLauncher {
public:
    static void start(QPointer<QObject> context, std::optional<ZvTestInfo> info, TestPattern pattern, QString testId,
                      QString testType, std::optional<QString> packageId = {},
                      std::optional<QString> categoryId = {}, std::optional<QString> scopeId = {},
                      bool isPause = false);
    // A test a notification or link names (a ZvTestInfo when it has a title).
    static void startFromLink(const PageNavigation::TestStart &start);
    static void solution(QPointer<QObject> context, TestPattern pattern, QString testId,
                         std::optional<QString> packageId = {}, std::optional<QString> categoryId = {});
    // Pushes the analysis page on its overview; `onClosed` gets its result.
    static void analysis(QPointer<QObject> context, TestPattern pattern, QString testId,
                         std::optional<QString> packageId = {}, std::optional<QString> categoryId = {},
                         std::function<void(const QVariant &)> onClosed = {});
};

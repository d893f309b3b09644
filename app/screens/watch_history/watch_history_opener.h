#pragma once

#include "repository/watch_history_repository.h"
#include "view_model/watch_history_cubit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Opens a watched class where the student stopped: in the class player, in
// the streaming site's own page, or not at all with the reason in a toast.
class WatchHistoryOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    // The row `index` of the history's current list.
    Q_INVOKABLE void open(WatchHistoryCubit *history, int index);
    static void openWatchHistoryClass(QObject *context, const WatchHistoryItem &item);
};

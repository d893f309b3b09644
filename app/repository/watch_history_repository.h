#pragma once

#include "response/course_content/class_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One watched class: the class record with the course it belongs to and the
// service's watch status.
struct WatchHistoryItem {
    ClassItem classItem;
    QString courseId;
    QString courseTitle;
    QString watchStatus;

    int durationSeconds() const;
    double progress() const;
    std::optional<int> secondsLeft() const;

    static WatchHistoryItem fromJson(const QJsonObject &json);
};

struct WatchHistoryPage {
    QList<WatchHistoryItem> classes;
    std::optional<QString> nextCursor;
    bool hasMore = false;

    static WatchHistoryPage fromJson(const QJsonObject &json);
};

// The one client of the watch history; `changes` tells open lists that the
// player saved progress and they may be out of date.
class WatchHistoryRepository : public QObject {
    Q_OBJECT
    Q_PROPERTY(int changes READ changes NOTIFY changed)
public:
    static WatchHistoryRepository &getInstance();

    int changes() const { return m_changes; }
    void markChanged();

    // Fails with a TextFailure (the empty text when the page was closed).
    QCoro::Task<WatchHistoryPage> getHistory(int limit, std::optional<QString> cursor = std::nullopt);

signals:
    void changed();

private:
    WatchHistoryRepository() = default;
    int m_changes = 0;
};

#pragma once

#include "model/current_affairs/current_affairs_models.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <exception>
#include <optional>

class ApiManager;
class Clock;

// The service has no current affairs for the day asked.
class CaDayNotFound : public std::exception {
public:
    const char *what() const noexcept override { return "current affairs day not found"; }
};

// Announces every bookmark of a story that the service accepted, from any
// caller, so that each view of the story follows the others. Delivered on a
// later turn of the event loop.
class CaBookmarkChanges : public QObject {
    Q_OBJECT
public:
    static CaBookmarkChanges &instance();
    void announce(const QString &storyId, bool saved);
signals:
    void changed(const QString &storyId, bool saved);
};

// The current-affairs calls of the service, over the given client. Instances
// hold nothing of their own; the saved choices of this run and the month
// lists of the date picker are shared by all and belong to one user.
class CurrentAffairsRepository {
public:
    explicit CurrentAffairsRepository(ApiManager &api, Clock *clock = nullptr);

    // The latest day without a date. A day the service does not know fails
    // with CaDayNotFound; any other failure passes on.
    QCoro::Task<CaDay> getDay(std::optional<QDate> date = std::nullopt);
    QCoro::Task<CaLibrary> getLibrary();
    QCoro::Task<CaPage<CaBookmark>> getBookmarks(int page);
    QCoro::Task<CaPage<CaPack>> getPacks(CaPackKind kind, int page, int limit = 20);
    QCoro::Task<CaPage<CaQuizRow>> getQuizzes(int page);
    QCoro::Task<CaPage<CaVideoRow>> getVideos(std::optional<QDate> day, bool hindi, std::optional<QDate> month, int page);
    // The published days of the date's month; a month settled for good (from
    // the 4th of the next month on, in India) is asked once per user.
    QCoro::Task<QList<CaArchiveDay>> getMonthDays(QDate inMonth);
    QCoro::Task<> setBookmark(QString storyId, bool saved);
    // The day video's view count after this view, when the service gives one.
    QCoro::Task<std::optional<qint64>> countVideoView(QDate date);

    // Story id to saved flag, as chosen during this run by the signed-in user.
    static const QHash<QString, bool> &savedThisSession();

private:
    QCoro::Task<QJsonObject> data(QString path, QVariantMap query = {});

    ApiManager *m_api;
    Clock *m_clock;
};

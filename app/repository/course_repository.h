#pragma once

#include "core/async/awaitable_value.h"
#include "model/live_class/realtime_ticket.h"
#include "network/api_read_scope.h"
#include "network/cancel_token.h"
#include "response/course_content/class_records.h"
#include "response/course_content/course_progress_records.h"
#include "response/course_content/course_details_records.h"
#include "response/course_content/course_search_records.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;

// A playback address fetched ahead of time. Several parties may await
// `pending`; `fetchedAt` is when the fetch started (the address's minting time).
struct PrefetchedPlayback {
    AwaitableValue<PlaybackData> pending;
    QDateTime fetchedAt;
    // Stale from 120 s after the fetch started.
    bool isStaleAt(const QDateTime &now) const;
};

// The course endpoints of the service. Plain calls fail with a TextFailure
// (the empty text only when the request's page was closed); the
// status-keeping calls fail with ApiStatusException; a malformed reply fails
// with json::JsonTypeError.
class CourseRepository {
public:
    static CourseRepository &getInstance();

    // The whole answer: the view model tells a refusal (no data) apart itself.
    QCoro::Task<CourseDetailsResponse> getCourseDetails(QString id, QString userId);
    QCoro::Task<CourseTopicAndSectionData> getTopicAndSectionList(QString courseId, QString userId);
    QCoro::Task<CourseTopicAndClasses> getTopicAndClassesList(QString courseId, QString topicId, QString userId,
                                                              std::optional<CancelToken> cancelToken = std::nullopt);
    QCoro::Task<ClassTabData> getClassTabs(QString courseId, QString tab, std::optional<QString> watch,
                                           std::optional<QString> search, std::optional<QString> cursor,
                                           int limit);
    // The counts of every class tab, asked with one class of today's tab;
    // none when the answer has no counts.
    QCoro::Task<std::optional<TabCounts>> getClassTabCounts(QString courseId);
    QCoro::Task<TodayClassListData> getTodayClassList(QString courseId);
    QCoro::Task<SeriesListData> getExerciseList(QString courseId);
    // The path is sent as the compact JSON text of the folder names.
    QCoro::Task<CourseFolderData> getCourseFolder(QString courseId, QStringList path, QString userId);
    // Without a section, a further page (offset above 0) asks for classes.
    QCoro::Task<CourseSearchData> searchCourse(QString courseId, int limit, int offset, QString query,
                                               std::optional<CancelToken> cancelToken = std::nullopt,
                                               std::optional<QString> section = std::nullopt);
    QCoro::Task<CourseBatchStats> getCourseProgressData(QString courseId, bool unscoped = false);
    QCoro::Task<bool> markClassAsComplete(QString userId, QString courseId, QString classId);
    QCoro::Task<bool> markClassAsUnComplete(QString userId, QString courseId, QString classId);
    QCoro::Task<CourseEnrollment> enrollCourse(QString courseId);

    // A download minting an address for later passes `unscoped`: closing the
    // page must not cancel it.
    QCoro::Task<PlaybackData> getPlaybackUrl(QString classId, std::optional<CancelToken> cancelToken = std::nullopt,
                                             ApiReadScope::Scope scope = ApiReadScope::page);
    // Starts a fetch of the class's playback address unless a fresh one (or a
    // running one) is held for the signed-in user.
    void prefetchPlaybackUrl(const QString &classId);
    // Removes the class's entry whatever its age; yields it only while fresh.
    std::optional<PrefetchedPlayback> takePrefetchedPlaybackUrl(const QString &classId);
    int prefetchedCount() const { return static_cast<int>(m_prefetched.size()); }
    // Prefetches whose request has not settled yet.
    int runningPrefetches() const { return m_running; }

    QCoro::Task<PdfAccessData> getClassPdfAccessUrl(QString classId, QString pdfId);
    QCoro::Task<PdfAccessData> getCoursePdfAccessUrl(QString courseId, QString pdfId);
    // A PDF's link from an access path below the API root (the study plans'
    // PDFs have one of their own): a refusal or an answer without an address
    // fails with ApiStatusException, a link counts as the day's study.
    QCoro::Task<PdfAccessData> pdfAccess(QString path);
    // The short-lived token of a class's realtime room, decoded.
    QCoro::Task<RealtimeTicket> getRealtimeToken(QString classId, std::optional<CancelToken> cancelToken = std::nullopt);

    // Signed addresses belong to the user they were minted for: dropped at sign-out.
    void clearPrefetched() { m_prefetched.clear(); }
    void setClock(Clock *clock);

private:
    CourseRepository();
    QString prefetchKey(const QString &classId) const;
    static QCoro::Task<> watchPrefetch(CourseRepository *self, QString key, quint64 serial);

    struct Entry {
        PrefetchedPlayback playback;
        quint64 serial = 0;
    };
    QHash<QString, Entry> m_prefetched;
    quint64 m_nextSerial = 1;
    int m_running = 0;
    Clock *m_clock = nullptr;
    SignOutRegistry::Registration m_signOut;
};

// The own user id, or the empty text (with a fatal-level log entry) when
// nobody is signed in.
QString courseOwnUserId();

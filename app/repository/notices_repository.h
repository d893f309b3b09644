#pragma once

#include "response/notices/notice_records.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <optional>

class ApiManager;

// The notice board's calls, and the memory of the signed-in student's poll
// votes: what they chose and the counts the service last told, per notice,
// and the notices the service said they have not voted on. The memory
// belongs to one student: another one signed in empties it at the next use,
// and an answer that arrives after the student changed is not kept.
class NoticesRepository {
public:
    static NoticesRepository &getInstance();
    // Tests: a fresh shared instance (the view model must be reset after it).
    static void resetInstance();
    // Tests: a repository of their own (the shared client unless given).
    explicit NoticesRepository(ApiManager *api = nullptr);

    QCoro::Task<QList<Notice>> getNotices(QString userId);
    QCoro::Task<LikeToggleResponse> toggleNoticeLike(QString noticeId);
    QCoro::Task<PollVoteResponse> submitPollVote(QString noticeId, QString optionId);
    QCoro::Task<std::optional<PollVoteResponse>> fetchMyPollVote(QString noticeId, bool fresh = false);
    std::optional<QMap<QString, qint64>> pollVotesFor(const QString &noticeId);
    std::optional<QString> pollSelectionFor(const QString &noticeId);

    // How many notices the memory holds anything of (tests).
    int rememberedCount() const { return int(m_pollSelections.size() + m_pollVotes.size() + m_pollsWithoutVote.size()); }

private:
    ApiManager &api() const;
    void _pollsFor(const std::optional<QString> &userId);
    PollVoteResponse _rememberVote(const std::optional<QString> &userId, const QString &noticeId, PollVoteResponse response);

    ApiManager *m_api;
    std::optional<std::optional<QString>> m_pollsUserId;
    QHash<QString, QString> m_pollSelections;
    QHash<QString, QMap<QString, qint64>> m_pollVotes;
    QSet<QString> m_pollsWithoutVote;
    SignOutRegistry::Registration m_signOut;
};

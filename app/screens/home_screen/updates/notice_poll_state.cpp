/*
 * Backs one poll card: a notice id comes in, an earlier vote is looked up, one vote may be sent,
 * and the texts and rows are worked out again at each read. Only the notice's id is held, so the
 * question, the options and the correct answer follow the shared list of notices. The selected
 * option and the vote counts are the state behind the results, and both service answers write to
 * them.
 */
#include "screens/home_screen/updates/notice_poll_state.h"

#include "core/async/owned_task.h"
#include "utils/toast/toast_utils.h"
#include "view_model/notices_view_model.h"

#include <QVariantMap>

const Notice *NoticePollState::notice() const
{
    // Looked up anew at each use, and no caller keeps the pointer across a co_await. Null stands
    // for an unset id as well as for a notice the list does not hold.
    for (const Notice &notice : NoticesViewModel::getInstance().notices())
        if (notice.id == m_noticeId) return &notice;
    return nullptr;
}

void NoticePollState::setNoticeId(const QString &id)
{
    if (m_noticeId == id) return;
    m_noticeId = id;
    NoticesRepository &memory = NoticesViewModel::getInstance().repository();
    m_selected = memory.pollSelectionFor(id);
    m_votes = memory.pollVotesFor(id);
    // Remembered counts win, even an empty map; only without them do the counts that came with the
    // notice stand in.
    if (!m_votes && notice()) m_votes = notice()->optionVotes;
    emit changed();
    // The card has already been told what is known, so it does not wait for this request.
    if (!m_selected) restoreVote();
}

void NoticePollState::restoreVote()
{
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would end with the lambda object.
    [](NoticePollState *self, QString id) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, NoticesViewModel::getInstance().repository().fetchMyPollVote(id));
        // A vote of this element meanwhile wins over the one found.
        if (outcome.ownerGone || outcome.failure || !*outcome.value || self->m_selected) co_return;
        self->m_selected = (*outcome.value)->selectedOptionId;
        self->m_votes = (*outcome.value)->updatedVotes;
        emit self->changed();
    }(this, m_noticeId);
}

void NoticePollState::vote(const QString &optionId)
{
    // A click while a vote is on its way, or once a vote is known, does nothing.
    if (m_submitting || m_selected) return;
    m_submitting = true;
    emit changed();
    [](NoticePollState *self, QString id, QString optionId) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, NoticesViewModel::getInstance().repository().submitPollVote(id, optionId));
        if (outcome.ownerGone) co_return;
        // A failure leaves m_selected empty, so the student can vote again once m_submitting is
        // cleared below.
        if (outcome.failure) {
            ToastUtils::showToast(QStringLiteral("Unable to submit your vote right now."));
        } else if (outcome.value->success) {
            self->m_selected = outcome.value->selectedOptionId;
            self->m_votes = outcome.value->updatedVotes;
        }
        self->m_submitting = false;
        emit self->changed();
    }(this, m_noticeId, optionId);
}

QString NoticePollState::question() const { return notice() ? notice()->question.value_or(QString()) : QString(); }

qint64 NoticePollState::totalVotes() const
{
    qint64 total = 0;
    // Counts of ids no option has still count.
    for (const qint64 count : m_votes.value_or(QMap<QString, qint64>())) total += count;
    return total;
}

QString NoticePollState::total() const { return QString::number(totalVotes()); }

QString NoticePollState::closes() const
{
    return QStringLiteral("Closes ") + (notice() ? notice()->closes.value_or(QString()) : QString());
}

QString NoticePollState::verdict() const
{
    const Notice *n = notice();
    if (!voted() || !n || !n->correct) return {};
    // With "b" correct, a pick of "a" gives "Answer: B" and a pick of "b" gives "Correct!".
    return *n->correct == *m_selected ? QStringLiteral("Correct!") : QStringLiteral("Answer: ") + n->correct->toUpper();
}

QVariantList NoticePollState::rows() const
{
    const Notice *n = notice();
    if (!n || !n->options) return {};
    const qint64 total = totalVotes();
    const QMap<QString, qint64> counts = m_votes.value_or(QMap<QString, qint64>());
    QVariantList rows;
    for (qsizetype i = 0; i < n->options->size(); ++i) {
        const NoticePollOption &option = n->options->at(i);
        const bool correctOption = n->correct && option.id == *n->correct;
        const bool mine = m_selected && option.id == *m_selected;
        QString tone = QStringLiteral("plain");
        QString mark;
        // The right option is marked even when it was not picked: with "b" correct and "a" picked,
        // a is "wrong", b is "right" and c stays "plain". Without a known answer the pick is just
        // "mine".
        if (voted() && correctOption) {
            tone = QStringLiteral("right");
            mark = QStringLiteral("check_circle");
        } else if (voted() && mine && n->correct) {
            tone = QStringLiteral("wrong");
            mark = QStringLiteral("cancel");
        } else if (voted() && mine) {
            tone = QStringLiteral("mine");
        }
        // The index keeps keys apart when two options share an id ("0:x", "1:x"). An option
        // without an entry in the counts has 0 votes.
        rows << QVariantMap{{"key", QStringLiteral("%1:%2").arg(i).arg(option.id)},
                            {"id", option.id},
                            {"letter", QString(QChar(char16_t(u'A' + i)))},
                            {"text", option.option.value_or(QString())},
                            {"percent", notice_text::percent(counts.value(option.id), total)},
                            {"tone", tone},
                            {"mark", mark}};
    }
    return rows;
}

#include "moc_notice_poll_state.cpp"

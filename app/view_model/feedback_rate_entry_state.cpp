/*
 * Keeps the answer to "what did the student rate this item" in step with the kind and id set from
 * QML. A changed target drops the held answer and queues one load on the event loop; load() stores
 * the reply only if m_remembered still names its target. takeSaved fills the same m_answer without
 * a request.
 */
#include "view_model/feedback_rate_entry_state.h"

#include "core/async/owned_task.h"

#include <QTimer>

FeedbackRateEntryState::FeedbackRateEntryState(QObject *parent) : QObject(parent) {}

void FeedbackRateEntryState::setKind(const QString &kind)
{
    if (kind == m_kind) return;
    m_kind = kind;
    emit targetChanged();
    retarget();
}

void FeedbackRateEntryState::setItemId(const QString &id)
{
    if (id == m_itemId) return;
    m_itemId = id;
    emit targetChanged();
    retarget();
}

QVariant FeedbackRateEntryState::mine() const
{
    return m_answer && m_answer->mine ? QVariant(m_answer->mine->toVariant()) : QVariant();
}

void FeedbackRateEntryState::retarget()
{
    // The old answer goes at once, so the entry hides instead of showing another item's stars.
    if (m_answer) {
        m_answer.reset();
        emit answerChanged();
    }
    // Setting kind and then itemId calls this twice, but the second call finds the load queued.
    if (m_loadQueued) return;
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        // An incomplete target sends no request; load() relies on this check when it dereferences
        // the kind.
        if (!FeedbackKinds::fromApiName(m_kind) || m_itemId.isEmpty()) return;
        m_remembered = m_itemId + QLatin1Char('\n') + m_kind;
        load(m_remembered);
    });
}

QCoro::Task<> FeedbackRateEntryState::load(QString target)
{
    const FeedbackKind kind = *FeedbackKinds::fromApiName(m_kind);
    std::optional<FeedbackParent> parent;
    if (const auto parentKind = FeedbackKinds::fromApiName(m_parentKind); parentKind && !m_parentId.isEmpty())
        parent = FeedbackParent{*parentKind, m_parentId};
    FeedbackRepository repository;
    auto outcome = co_await settle(this, repository.getMine(kind, m_itemId, parent));
    // On a failure the entry stays hidden; an answer for a target no longer
    // shown is dropped.
    if (!outcome.succeeded() || m_remembered != target) co_return;
    m_answer = std::move(*outcome.value);
    emit answerChanged();
}

void FeedbackRateEntryState::takeSaved(const QVariant &saved)
{
    if (!saved.isValid() || saved.isNull()) return;
    const QVariantMap map = saved.toMap();
    MyFeedback feedback;
    feedback.rating = map.value(QStringLiteral("rating")).toInt();
    feedback.tags = map.value(QStringLiteral("tags")).toStringList();
    feedback.note = map.value(QStringLiteral("note")).toString();
    // A rating that was just saved proves that rating is allowed, hence true.
    m_answer = MineFeedback{feedback, true, std::nullopt};
    emit answerChanged();
}

#include "moc_feedback_rate_entry_state.cpp"

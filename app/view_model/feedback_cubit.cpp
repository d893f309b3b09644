/*
 * Loads the topics and the student's stored rating for one target, holds the edits made on the
 * sheet and sends them back. start() or the constructor sets the target and the repository; load()
 * must then bring the status to ready before save() accepts anything. New states go through
 * emitState, which swaps the whole value and tells QML. send() wraps save() and turns its result
 * into a toast and closeRequested. Requests are awaited through settle, whose ownerGone tells that
 * the cubit was destroyed during the wait, so later steps work on locals until that is checked.
 */
#include "view_model/feedback_cubit.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"

#include <algorithm>

// An empty optional keeps the field, a filled one replaces it even with an empty value: QString()
// clears the error text, while {} leaves it.
FeedbackState FeedbackState::copyWith(std::optional<FeedbackStatus> status_, std::optional<QString> errorMessage_,
                                      std::optional<QList<FeedbackTag>> tags_, std::optional<int> rating_,
                                      std::optional<QSet<QString>> selectedTags_) const
{
    FeedbackState next = *this;
    if (status_) next.status = *status_;
    if (errorMessage_) next.errorMessage = *errorMessage_;
    if (tags_) next.tags = *tags_;
    if (rating_) next.rating = *rating_;
    if (selectedTags_) next.selectedTags = *selectedTags_;
    return next;
}

namespace feedback_cubit_rules {
// The stored codes the service still offers; the others are dropped.
QSet<QString> stillOffered(const QSet<QString> &codes, const QList<FeedbackTag> &offered)
{
    QSet<QString> kept;
    // Walks the offered topics, not the stored codes, so the result is the intersection: stored
    // {a, x} against offered a and b gives {a}.
    for (const FeedbackTag &tag : offered)
        if (codes.contains(tag.code)) kept.insert(tag.code);
    return kept;
}
} // namespace feedback_cubit_rules

FeedbackCubit::FeedbackCubit(QObject *parent) : QObject(parent) {}

// Sends no request: the status stays at loading until the caller runs load() or reload().
FeedbackCubit::FeedbackCubit(std::shared_ptr<FeedbackRepository> repository, FeedbackKind kind, QString id,
                             std::optional<FeedbackParent> parent, std::optional<int> attempt, int initialRating,
                             QObject *owner)
    : QObject(owner), m_repository(std::move(repository)), m_kind(kind), m_id(std::move(id)),
      m_parent(std::move(parent)), m_attempt(attempt), m_initialRating(initialRating)
{
}

QString FeedbackCubit::loadFailedText() { return QStringLiteral("Could not load your rating. Please try again."); }
QString FeedbackCubit::saveFailedText() { return QStringLiteral("Could not save your rating. Please try again."); }

void FeedbackCubit::start(const QString &kindName, const QString &id, const QString &parentKind,
                          const QString &parentId, const QVariant &attempt, int initialRating)
{
    // An unknown kind name falls back to course instead of refusing to start.
    m_kind = FeedbackKinds::fromApiName(kindName).value_or(FeedbackKind::course);
    m_id = id;
    m_parent.reset();
    // A parent needs both a known kind name and a nonempty id; with one of them missing the target
    // has none. The reset before it drops the parent of an earlier start().
    if (const auto kindOfParent = FeedbackKinds::fromApiName(parentKind); kindOfParent && !parentId.isEmpty())
        m_parent = FeedbackParent{*kindOfParent, parentId};
    m_attempt.reset();
    // Undefined from QML arrives as an invalid variant. A value that is no number, such as "abc",
    // sets ok to false and leaves the attempt empty instead of 0.
    if (attempt.isValid() && !attempt.isNull()) {
        bool ok = false;
        const int value = attempt.toInt(&ok);
        if (ok) m_attempt = value;
    }
    m_initialRating = initialRating;
    m_repository = std::make_shared<FeedbackRepository>();
    // question and noteHint are notified by this signal alone, so m_kind has to be set before it.
    emit configured();
    reload();
}

void FeedbackCubit::reload() { load(); }

void FeedbackCubit::emitState(FeedbackState next)
{
    // The defaulted comparison covers every field, so a state without a change causes no signal
    // and no new evaluation of the QML bindings.
    if (next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
}

std::optional<QString> FeedbackCubit::shownMessageOf(std::exception_ptr error)
{
    // Rethrowing is the way to reach the type behind an exception_ptr. A 404 gives the failure's
    // message, a 500 or a foreign exception gives nothing, and the caller then uses its own text.
    try {
        std::rethrow_exception(error);
    } catch (const ApiStatusException &failure) {
        const std::optional<int> status = failure.statusCode();
        if (!status || *status == 403 || *status == 404) return failure.message();
    } catch (...) {
    }
    return std::nullopt;
}

QCoro::Task<> FeedbackCubit::load()
{
    // A cubit made by QML has no repository before start().
    if (!m_repository) co_return;
    // Topics and rating of the previous load stay in the state while the new one runs; the old
    // error text goes.
    emitState(m_state.copyWith(FeedbackStatus::loading, QString()));
    // The local shared_ptr keeps the repository alive during the requests, even if start() puts a
    // new one in place or the cubit is destroyed.
    const std::shared_ptr<FeedbackRepository> repository = m_repository;
    const FeedbackKind kind = m_kind;
    // Both requests are under way before either is awaited.
    auto tagsTask = settle(this, repository->getTags(kind));
    auto mineTask = settle(this, repository->getMine(kind, m_id, m_parent));
    const auto tagsOutcome = co_await std::move(tagsTask);
    const auto mineOutcome = co_await std::move(mineTask);
    if (tagsOutcome.ownerGone || mineOutcome.ownerGone) co_return;
    // With both requests failed, the topics' failure is the one logged and shown.
    const std::exception_ptr failure = tagsOutcome.failure ? tagsOutcome.failure : mineOutcome.failure;
    if (failure) {
        LoggingManager::logError(QStringLiteral("FeedbackCubit.load failed (") + FeedbackKinds::apiName(kind) +
                                     QStringLiteral(")"),
                                 failure);
        emitState(m_state.copyWith(FeedbackStatus::loadFailed, shownMessageOf(failure).value_or(loadFailedText())));
        co_return;
    }
    const QList<FeedbackTag> &tags = *tagsOutcome.value;
    const MineFeedback &mine = *mineOutcome.value;
    // Built from the defaults, because copyWith cannot set note, hadFeedback, canGive or reason.
    FeedbackState next;
    next.status = FeedbackStatus::ready;
    next.tags = tags;
    // A stored rating wins over the preselected stars, which count only if the student may rate.
    // Preselected 7 becomes 5; without permission the rating is 0, which save() refuses.
    if (mine.mine) next.rating = std::clamp(mine.mine->rating, 0, 5);
    else next.rating = mine.canGiveFeedback ? std::clamp(m_initialRating, 0, 5) : 0;
    if (next.rating <= 3 && mine.mine) {
        const QSet<QString> stored(mine.mine->tags.cbegin(), mine.mine->tags.cend());
        next.selectedTags = feedback_cubit_rules::stillOffered(stored, tags);
    }
    next.note = mine.mine ? mine.mine->note : QString();
    next.hadFeedback = mine.mine.has_value();
    next.canGive = mine.canGiveFeedback;
    next.reason = mine.reason;
    emitState(std::move(next));
}

void FeedbackCubit::setRating(int stars)
{
    if (!m_state.canGive) return;
    // The lower bound is 1, so a rating once given cannot go back to none.
    const int rating = std::clamp(stars, 1, 5);
    // Going from 3 to 4 stars empties the selection, and going back to 2 starts without topics.
    emitState(m_state.copyWith({}, {}, {}, rating, rating <= 3 ? m_state.selectedTags : QSet<QString>()));
}

void FeedbackCubit::toggleTag(const QString &code)
{
    if (!m_state.canGive) return;
    QSet<QString> selected = m_state.selectedTags;
    // remove() reports whether the code was there, so one call both tests and deselects it.
    if (!selected.remove(code)) selected.insert(code);
    emitState(m_state.copyWith({}, {}, {}, {}, selected));
}

QCoro::Task<std::optional<QString>> FeedbackCubit::save(QString noteText)
{
    // Requiring ready also turns away a second save while the first runs, since saving is set
    // before the first wait.
    if (m_state.status != FeedbackStatus::ready || m_state.rating == 0 || !m_state.canGive || !m_repository)
        co_return saveFailedText();
    emitState(m_state.copyWith(FeedbackStatus::saving));
    const std::shared_ptr<FeedbackRepository> repository = m_repository;
    const FeedbackKind kind = m_kind;

    // The arguments are copied before the wait, so edits made meanwhile do not alter the request.
    FeedbackRepository::SaveArgs args;
    args.kind = kind;
    args.id = m_id;
    args.parent = m_parent;
    args.rating = m_state.rating;
    // Follows the order of the offered topics; at 4 or 5 stars no topics are sent.
    if (m_state.showsTags())
        for (const FeedbackTag &tag : m_state.tags)
            if (m_state.selectedTags.contains(tag.code)) args.tags.append(tag.code);
    // Trimmed before the cut, so leading spaces use up none of the 1000 characters.
    args.note = noteText.trimmed().left(maxNoteLength);
    if (kind == FeedbackKind::test) args.attempt = m_attempt;

    const auto outcome = co_await settle(this, repository->save(args));
    if (!outcome.failure) {
        // Done before the ownerGone check: the rating has changed on the service even if the sheet
        // is closed by now.
        if (kind == FeedbackKind::teacher) CourseListViewModel::getInstance().forgetCatalogueTeacher(args.id);
        if (outcome.ownerGone) co_return std::nullopt;
        // Set before emitState, because the saved property is notified by stateChanged.
        m_saved = *outcome.value;
        emitState(m_state.copyWith(FeedbackStatus::ready));
        co_return std::nullopt;
    }
    const std::exception_ptr failure = outcome.failure;
    LoggingManager::logError(QStringLiteral("FeedbackCubit.save failed (") + FeedbackKinds::apiName(kind) +
                                 QStringLiteral(")"),
                             failure);
    const std::optional<QString> shown = shownMessageOf(failure);
    const QString message = shown.value_or(saveFailedText());
    // The message is returned even without the cubit, so runSend can still show it.
    if (outcome.ownerGone) co_return message;
    bool badRequest = false;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        badRequest = e.statusCode() == 400;
    } catch (...) {
    }
    // After a 400 the topics are fetched anew. The status stays at saving until that ends, so no
    // other save starts in between.
    if (badRequest && (co_await settle(this, _refreshTags())).ownerGone) co_return message;
    emitState(m_state.copyWith(FeedbackStatus::ready));
    co_return message;
}

QCoro::Task<> FeedbackCubit::_refreshTags()
{
    // Dropped first, so that the request below is not answered from the old topics.
    FeedbackRepository::dropTagCache();
    const auto tags = co_await settle(this, m_repository->getTags(m_kind));
    // On a failure the save's own message is what the student sees.
    if (!tags.succeeded()) co_return;
    // Topics and selection change in one state, so no selected code lacks its row.
    emitState(m_state.copyWith({}, {}, *tags.value, {}, feedback_cubit_rules::stillOffered(m_state.selectedTags, *tags.value)));
}

// The task is not awaited: a QCoro task starts at once and runs on by itself. runSend takes the
// text by value because this reference may end before it does.
void FeedbackCubit::send(const QString &noteText) { runSend(noteText); }

QCoro::Task<> FeedbackCubit::runSend(QString noteText)
{
    // Checked ahead of save(), which would answer a missing rating with its general failure text.
    if (m_state.rating == 0) {
        ToastUtils::showToast(FeedbackKinds::pickStarHint(m_kind));
        co_return;
    }
    const auto saved = co_await settle(this, save(noteText));
    const std::optional<QString> message = saved.failure ? std::optional(saveFailedText()) : *saved.value;
    if (message) {
        ToastUtils::showToast(*message);
        co_return;
    }
    ToastUtils::showToast(QStringLiteral("Thanks for your feedback"));
    // Toasts need no cubit and appear even after the sheet is gone; the signal needs a living
    // sender.
    if (!saved.ownerGone) emit closeRequested(savedVariant());
}

QString FeedbackCubit::statusName() const
{
    switch (m_state.status) {
    case FeedbackStatus::loading: return QStringLiteral("loading");
    case FeedbackStatus::ready: return QStringLiteral("ready");
    case FeedbackStatus::saving: return QStringLiteral("saving");
    case FeedbackStatus::loadFailed: return QStringLiteral("loadFailed");
    }
    return QString();
}

QVariantList FeedbackCubit::tagRows() const
{
    QVariantList rows;
    for (const FeedbackTag &tag : m_state.tags) {
        QVariantMap row = tag.toVariant();
        row.insert(QStringLiteral("selected"), m_state.selectedTags.contains(tag.code));
        rows.append(row);
    }
    return rows;
}

QStringList FeedbackCubit::selectedTagList() const
{
    QStringList codes;
    for (const FeedbackTag &tag : m_state.tags)
        if (m_state.selectedTags.contains(tag.code)) codes.append(tag.code);
    return codes;
}

QString FeedbackCubit::heading() const
{
    // Earlier feedback that may no longer be changed gets the normal title.
    return m_state.hadFeedback && m_state.canGive ? QStringLiteral("Edit your rating") : FeedbackKinds::sheetTitle(m_kind);
}

QString FeedbackCubit::starLabel(int n) const
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" star") : QStringLiteral(" stars"));
}

// An invalid variant reaches QML as undefined.
QVariant FeedbackCubit::savedVariant() const { return m_saved ? QVariant(m_saved->toVariant()) : QVariant(); }

#include "moc_feedback_cubit.cpp"

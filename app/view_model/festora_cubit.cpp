/*
 * Holds the state of a ceremony page and changes it through emitState, which publishes whole
 * values. load() and loadEvent() fetch the feed and set the status; answer(), changeAnswer() and
 * setGuests() all end in saveRsvp, which shows the new answer at once and takes it back on
 * failure. Uploads and submissions pass straight through to the repository and leave the state
 * alone.
 */
#include "view_model/festora_cubit.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"

FestoraCubit::FestoraCubit(std::shared_ptr<FestoraRepository> repository, QObject *parent)
    : QObject(parent), m_repository(std::move(repository))
{
}

void FestoraCubit::emitState(FestoraState next)
{
    // After close() a running request may still finish, but its result is dropped here.
    if (m_closed || next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
}

QCoro::Task<> FestoraCubit::load()
{
    emitState(m_state.copyWith({.status = FestoraStatus::loading, .errorMessage = QString()}));
    // The local copy keeps the repository alive until the request ends, even if the cubit is
    // destroyed first.
    const auto repository = m_repository;
    const auto outcome = co_await settle(this, repository->getFeed());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("FestoraCubit.load failed"), outcome.failure);
        emitState(m_state.copyWith({.status = FestoraStatus::error, .errorMessage = FestoraRepository::feedFailure}));
        co_return;
    }
    const FestoraFeed &feed = *outcome.value;
    emitState(m_state.copyWith({.status = FestoraStatus::ready,
                                .upcoming = feed.upcoming,
                                // An answer means something only while a ceremony is announced.
                                .rsvp = feed.upcoming ? feed.rsvp : std::nullopt,
                                .past = feed.past}));
}

QCoro::Task<> FestoraCubit::loadEvent(QString eventId)
{
    // The event opened before is cleared too, so it does not stand in for the one being loaded.
    emitState(m_state.copyWith({.status = FestoraStatus::loading,
                                .errorMessage = QString(),
                                .event = festoraCleared<FestoraEvent>()}));
    QList<FestoraEvent> past = m_state.past;
    // Past ceremonies already in the state are searched without a request; only an empty list asks
    // for the feed.
    if (past.isEmpty()) {
        const auto repository = m_repository;
        const auto outcome = co_await settle(this, repository->getFeed());
        if (outcome.ownerGone) co_return;
        if (outcome.failure) {
            LoggingManager::logError(QStringLiteral("FestoraCubit.loadEvent(") + eventId + QStringLiteral(") failed"),
                                     outcome.failure);
            emitState(m_state.copyWith({.status = FestoraStatus::error,
                                        .errorMessage = QStringLiteral("Couldn't load this ceremony.")}));
            co_return;
        }
        past = outcome.value->past;
    }
    const auto found = std::find_if(past.cbegin(), past.cend(), [&](const FestoraEvent &e) { return e.id == eventId; });
    if (found == past.cend()) {
        // The list is kept although the id is not in it, so the next loadEvent can search it
        // without a request.
        emitState(m_state.copyWith({.status = FestoraStatus::error,
                                    .errorMessage = QStringLiteral("This ceremony isn't available."),
                                    .past = past}));
        co_return;
    }
    emitState(m_state.copyWith({.status = FestoraStatus::ready, .past = past, .event = *found}));
}

void FestoraCubit::showEvent(const FestoraEvent &event)
{
    // Opens an event the caller already has, so there is no loading state and no request.
    emitState(m_state.copyWith({.status = FestoraStatus::ready, .errorMessage = QString(), .event = event}));
}

QCoro::Task<std::optional<QString>> FestoraCubit::answer(FestoraRsvpAnswer answer)
{
    if (!m_state.upcoming) co_return std::nullopt;
    // Only a "yes" brings people along.
    const int guests = answer == FestoraRsvpAnswer::yes && m_state.rsvp ? m_state.rsvp->guests : 0;
    co_return co_await saveRsvp(m_state.upcoming->id, FestoraRsvp{answer, guests});
}

QCoro::Task<std::optional<QString>> FestoraCubit::changeAnswer()
{
    if (!m_state.upcoming || !m_state.rsvp) co_return std::nullopt;
    co_return co_await saveRsvp(m_state.upcoming->id, std::nullopt);
}

QCoro::Task<std::optional<QString>> FestoraCubit::setGuests(int count)
{
    if (!m_state.upcoming || !m_state.rsvp) co_return std::nullopt;
    const FestoraRsvp next = m_state.rsvp->copyWith(count);
    // Compares the guests that copyWith yields, not count itself; an unchanged number sends
    // nothing.
    if (next.guests == m_state.rsvp->guests) co_return std::nullopt;
    co_return co_await saveRsvp(m_state.upcoming->id, next);
}

QCoro::Task<std::optional<QString>> FestoraCubit::saveRsvp(QString eventId, std::optional<FestoraRsvp> rsvp)
{
    // Read before the new answer is published, since it is what a failure puts back.
    const std::optional<FestoraRsvp> remembered = m_state.rsvp;
    // Example: save 1 and save 2 both run and m_rsvpSaves is 2. If save 1 fails, 1 differs from 2
    // and the answer of save 2 stays on display.
    const quint64 save = ++m_rsvpSaves;
    emitState(m_state.copyWith({.rsvp = rsvp}));
    const auto repository = m_repository;
    const auto outcome = co_await settle(this, repository->setRsvp(eventId, rsvp));
    if (outcome.ownerGone) co_return std::nullopt;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("FestoraCubit: saving the RSVP failed"), outcome.failure);
        // A newer save decides what is shown: an older failure never undoes it.
        if (save == m_rsvpSaves) emitState(m_state.copyWith({.rsvp = remembered}));
        // The message goes to the caller even when a newer save kept the answer from being put
        // back.
        co_return failureMessage(outcome.failure);
    }
    const std::optional<qint64> &count = *outcome.value;
    // The next ceremony may have changed during the wait; the count is applied only to the one it
    // was asked for. Without a count the shown number stays.
    if (count && m_state.upcoming && m_state.upcoming->id == eventId)
        emitState(m_state.copyWith({.upcoming = m_state.upcoming->withAttendingCount(*count)}));
    co_return std::nullopt;
}

void FestoraCubit::setFilters(std::optional<QString> city, std::optional<int> year)
{
    if (year == m_state.yearFilter && city == m_state.cityFilter) return;
    // Both filters are handed over together, even empty ones, which is how resetFilters() works
    // with no arguments.
    emitState(m_state.copyWith({.yearFilter = FestoraChange<int>(year), .cityFilter = FestoraChange<QString>(city)}));
}

QCoro::Task<QString> FestoraCubit::uploadPhotos(QString eventId, QStringList files)
{
    // Held in the coroutine's frame, so the repository outlives the upload even if the cubit does
    // not.
    const auto repository = m_repository;
    co_return co_await repository->uploadPhotos(std::move(eventId), std::move(files));
}

QCoro::Task<QString> FestoraCubit::submitSelection(QString exam, QString post, std::optional<QString> rank,
                                                   QString year)
{
    const auto repository = m_repository;
    co_return co_await repository->submitSelection(std::move(exam), std::move(post), std::move(rank), std::move(year));
}

QString FestoraCubit::failureMessage(std::exception_ptr failure)
{
    try {
        // The handlers run from special to general, so a failure derived from std::exception still
        // gives its own text. Something that is no std::exception gives an empty text.
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &status) {
        return status.message();
    } catch (const TextFailure &text) {
        return text.text();
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return {};
}

#include "moc_festora_cubit.cpp"

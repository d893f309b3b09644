/*
 * Keeps the user's star rating of one class and the texts that go with it. Each id setter that
 * changes something calls retarget(), which queues a single load() for the next turn of the event
 * loop. load() builds a key from the class and its parent, resets the rating and starts fetch(),
 * which sets the saved rating if the key is still the current one. takeSaved() sets a rating
 * straight from a saved result without a request.
 */
#include "screens/video_player/class_rating_state.h"

#include "core/async/owned_task.h"
#include "repository/feedback_repository.h"
#include "utils/logging/logging_manager.h"

#include <QTimer>

ClassRatingState::ClassRatingState(QObject *parent) : QObject(parent) {}

void ClassRatingState::setClassId(const QString &id)
{
    if (id == m_classId) return;
    m_classId = id;
    retarget();
}

void ClassRatingState::setCourseId(const QString &id)
{
    if (id == m_courseId) return;
    m_courseId = id;
    retarget();
}

void ClassRatingState::setPracticeBatchId(const QString &id)
{
    if (id == m_practiceBatchId) return;
    m_practiceBatchId = id;
    retarget();
}

std::optional<FeedbackParent> ClassRatingState::feedbackParent(const QString &courseId, const QString &practiceBatchId)
{
    // The course wins when both ids are set; with neither there is no parent and load() asks for
    // nothing.
    if (!courseId.isEmpty()) return FeedbackParent{FeedbackKind::course, courseId};
    if (!practiceBatchId.isEmpty()) return FeedbackParent{FeedbackKind::practiceBatch, practiceBatchId};
    return std::nullopt;
}

QVariant ClassRatingState::parentView() const
{
    const auto parent = feedbackParent();
    if (!parent) return {};
    return QVariantMap{{QStringLiteral("kind"), FeedbackKinds::apiName(parent->kind)}, {QStringLiteral("id"), parent->id}};
}

QString ClassRatingState::titleFor(int rating)
{
    if (rating <= 0) return QStringLiteral("Rate this class");
    return QStringLiteral("You rated this class \u2605 ") + QString::number(rating);
}

QString ClassRatingState::subtitleFor(int rating)
{
    return rating <= 0 ? QStringLiteral("Tell the teacher how it went") : QStringLiteral("Tap to change your feedback");
}

void ClassRatingState::setRating(int rating)
{
    if (rating == m_rating) return;
    m_rating = rating;
    emit ratingChanged();
}

void ClassRatingState::takeSaved(const QVariant &saved)
{
    // Closing without saving may hand over an empty value; that, or a rating below 1, leaves the
    // stars as they are.
    if (!saved.isValid() || saved.isNull()) return;
    const int rating = saved.toMap().value(QStringLiteral("rating")).toInt();
    if (rating >= 1) setRating(rating);
}

void ClassRatingState::retarget()
{
    emit targetChanged();
    // Ids set one after another while the page is built make one request.
    if (m_loadQueued) return;
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before load(), so an id changed from here on queues a new one.
        m_loadQueued = false;
        load();
    });
}

void ClassRatingState::load()
{
    const auto parent = feedbackParent();
    if (!parent || m_classId.isEmpty()) return;
    // The line breaks keep the parts apart: "12" and "3" don't give the same key as "1" and "23".
    const QString target = m_classId + QLatin1Char('\n') + FeedbackKinds::apiName(parent->kind) + QLatin1Char('\n') + parent->id;
    // Ids that change and change back before the timer fires end at the same key and cause no
    // second request.
    if (target == m_loadedTarget) return;
    // Set before the request starts, because fetch() compares its own key with this one when the
    // answer comes.
    m_loadedTarget = target;
    // The stars of the previous class must not stay on while the new answer is awaited.
    setRating(0);
    fetch(target, m_classId, *parent);
}

QCoro::Task<> ClassRatingState::fetch(QString target, QString classId, FeedbackParent parent)
{
    // Lives in the coroutine's frame, so it lasts through the request.
    FeedbackRepository repository;
    const auto outcome = co_await settle(this, repository.getMine(FeedbackKind::classItem, classId, parent));
    if (outcome.failure) {
        LoggingManager::logDebug(QStringLiteral("feedback/mine for the class failed: ")
                                 + LoggingManager::describe(outcome.failure));
    }
    // An answer for a class no longer shown is dropped.
    if (!outcome.succeeded() || m_loadedTarget != target) co_return;
    const int rating = outcome.value->mine ? outcome.value->mine->rating : 0;
    // No saved feedback counts as 0 and is not set, so a rating given during the wait stays.
    if (rating > 0) setRating(rating);
}

#include "moc_class_rating_state.cpp"

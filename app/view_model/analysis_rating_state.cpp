/*
 * Holds the student's rating of a test and whether it may be given. The first approach of the card
 * starts one request for the stored rating, and the feedback sheet's result later updates the same
 * value. Both paths cap the rating at 5 and emit changed() for QML.
 */
#include "view_model/analysis_rating_state.h"

#include "core/async/owned_task.h"
#include "repository/feedback_repository.h"

AnalysisRatingState::AnalysisRatingState(QObject *parent) : QObject(parent) {}

// Needs both a known kind and an id; with either lacking, the test counts as having no parent.
std::optional<FeedbackParent> AnalysisRatingState::parent() const
{
    const std::optional<FeedbackKind> kind = FeedbackKinds::fromApiName(m_parentKind);
    if (!kind || m_parentId.isEmpty()) return std::nullopt;
    return FeedbackParent{*kind, m_parentId};
}

QString AnalysisRatingState::hint() const
{
    return m_myRating > 0 ? QStringLiteral("Tap to change your rating")
                          : QStringLiteral("Tap a star \u00B7 Very bad to very good");
}

QString AnalysisRatingState::sheetTitle(const QString &subtitle) const
{
    return subtitle.isEmpty() ? QStringLiteral("This test") : subtitle;
}

QString AnalysisRatingState::starTooltip(int n) const { return QString::number(n) + QStringLiteral(" of 5 stars"); }

QVariant AnalysisRatingState::parentArgument() const
{
    const std::optional<FeedbackParent> p = parent();
    // A null value reaches QML as null, where an invalid QVariant would arrive as undefined.
    if (!p) return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("kind"), FeedbackKinds::apiName(p->kind)}, {QStringLiteral("id"), p->id}};
}

void AnalysisRatingState::onRateNear()
{
    if (m_requested) return;
    // Set before loading and not reset, so repeated calls during the request, or after a failed
    // one, send nothing.
    m_requested = true;
    emit changed();
    _loadMyRating();
}

QCoro::Task<> AnalysisRatingState::_loadMyRating()
{
    // Read before the wait, so the answer is judged by the parent it was asked with even if the
    // properties change meanwhile.
    const std::optional<FeedbackParent> feedbackParent = parent();
    FeedbackRepository repository;
    const auto outcome = co_await settle(this, repository.getMine(FeedbackKind::test, m_testId, feedbackParent));
    // On a failure the card stays as it was; nothing is said.
    if (!outcome.succeeded()) co_return;
    const MineFeedback &answer = *outcome.value;
    bool touched = false;
    // With a parent the card is shown anyway, so the permission matters only without one.
    if (!feedbackParent && answer.canGiveFeedback && !m_ratingAllowed) {
        m_ratingAllowed = true;
        touched = true;
    }
    if (answer.mine && answer.mine->rating > 0) {
        m_myRating = std::min(answer.mine->rating, 5);
        touched = true;
    }
    if (touched) emit changed();
}

void AnalysisRatingState::takeSheetResult(const QVariant &saved)
{
    if (!saved.isValid() || saved.isNull()) return;
    const int rating = saved.toMap().value(QStringLiteral("rating")).toInt();
    // A map without a rating gives 0 and leaves the present rating alone.
    if (rating <= 0 || rating == m_myRating) return;
    m_myRating = std::min(rating, 5);
    emit changed();
}

#include "moc_analysis_rating_state.cpp"

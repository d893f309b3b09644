/*
 * Carries one choice from the share sheet to its end, and separately sends the interview request.
 * A flow takes a single choice, then either asks its owner to open a dialog and waits to hear that
 * it closed, or uploads a photo itself; the ways out meet in finish(). A shared count of
 * unfinished flows lets a new one know whether it is alone. Both classes wait on the service
 * through coroutines, and after each wait they check whether they still exist before touching
 * their own members.
 */
#include "screens/testimonials/share_story_flow.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "persistence/user_data_helper.h"
#include "repository/story_request_exception.h"
#include "utils/photos/app_helper.h"
#include "utils/toast/toast_utils.h"
#include "view_model/home_view_model.h"

#include <QVariant>

int ShareStoryFlow::s_underWay = 0;

// The count is read before this flow adds itself: the first sees 0 and is alone, a second made
// meanwhile sees 1 and is not. The answer does not change later.
ShareStoryFlow::ShareStoryFlow(QObject *parent) : QObject(parent), m_alone(s_underWay == 0)
{
    ++s_underWay;
}

ShareStoryFlow::~ShareStoryFlow()
{
    // finish() has already given back the place of a finished flow; doing it again here would push
    // the count too low.
    if (!m_finished) --s_underWay;
}

void ShareStoryFlow::setContext(QObject *context)
{
    if (m_context == context) return;
    m_context = context;
    emit contextChanged();
}

void ShareStoryFlow::choose(const QVariant &action)
{
    // m_busy is not cleared again, so a flow serves one choice and a further one needs a new flow.
    if (m_busy || m_finished) return;
    // A dismissed sheet may hand over null or another non-string; it becomes an empty choice and
    // ends the flow below.
    const QString choice = action.typeId() == QMetaType::QString ? action.toString() : QString();
    if (!m_context) return finish(false);
    if (choice == QLatin1String("submit")) {
        m_busy = true;
        emit openDialog(QString());
    } else if (choice == QLatin1String("photo")) {
        m_busy = true;
        addPhoto();
    } else if (choice == QLatin1String("interview")) {
        m_busy = true;
        emit openInterview();
    } else {
        finish(false);
    }
}

QCoro::Task<> ShareStoryFlow::addPhoto()
{
    const auto picked = co_await settle(this, AppHelper::getPhoto(false));
    if (picked.ownerGone) co_return;
    // Three ways to have no photo: the picker failed, it returned nothing, or it returned an empty
    // path.
    if (!picked.succeeded() || !*picked.value || (*picked.value)->isEmpty() || !m_context) {
        finish(false);
        co_return;
    }
    const QString photo = **picked.value;
    // Taken before the upload, so that a sign-out during it shows up as a different number
    // afterwards.
    const int session = UserDataHelper::getInstance().sessionGeneration();
    const auto sent = co_await settle(this, HomeViewModel::getInstance().addStoryPhoto(photo));
    // Answered after the student signed out: the next one is told nothing
    // and is never shown a form with the former one's photo.
    if (session != UserDataHelper::getInstance().sessionGeneration()) {
        if (!sent.ownerGone) finish(false);
        co_return;
    }
    if (!sent.failure) {
        // The toast itself shows nothing for an empty message.
        ToastUtils::showToast(*sent.value);
        if (!sent.ownerGone) finish(false);
        co_return;
    }
    // The refusal is shown even when the flow is gone, since the toast needs none of its members;
    // the check for the owner comes after it.
    const StoryRequestException refused = StoryRequestException::from(sent.failure);
    ToastUtils::showToast(refused.text());
    if (sent.ownerGone) co_return;
    // The service has no story to put the photo on: the photo goes with a
    // new one.
    if (refused.statusCode() == 404 && m_context) emit openDialog(photo);
    else finish(false);
}

void ShareStoryFlow::dialogClosed(bool submitted)
{
    if (!m_finished) finish(submitted);
}

void ShareStoryFlow::interviewClosed(bool editProfile)
{
    if (m_finished) return;
    if (editProfile && m_context) appRouter().push(EditProfileRoute());
    finish(false);
}

void ShareStoryFlow::finish(bool submitted)
{
    if (m_finished) return;
    // The flow is marked finished and uncounted before any signal goes out, so a handler that
    // makes a new flow at once finds it alone.
    m_finished = true;
    --s_underWay;
    // A sign-out takes the screen away at once, while an upload may still
    // be on its way.
    if (m_context) emit finished(submitted);
    emit ended();
}

std::optional<QString> InterviewRequest::mobileLabelFor(qint64 mobile)
{
    if (mobile < 1) return std::nullopt;
    const QString digits = QString::number(mobile);
    if (digits.size() != 10) return digits;
    return QStringLiteral("+91 ") + digits.left(5) + QLatin1Char(' ') + digits.right(5);
}

InterviewRequest::InterviewRequest(QObject *parent) : QObject(parent)
{
    // With no user or no valid number the label stays empty, and request() then does nothing.
    if (const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user())
        m_mobileLabel = mobileLabelFor(user->mobile).value_or(QString());
}

QString InterviewRequest::reachableText() const
{
    return m_mobileLabel.isEmpty() ? QString() : QStringLiteral("Keep ") + m_mobileLabel + QStringLiteral(" reachable.");
}

void InterviewRequest::request()
{
    // Without a number there is nobody to call.
    if (m_requesting || m_doneMessage || m_mobileLabel.isEmpty()) return;
    m_requesting = true;
    m_error.reset();
    emit changed();
    send();
}

QCoro::Task<> InterviewRequest::send()
{
    const auto sent = co_await settle(this, HomeViewModel::getInstance().requestInterview());
    if (sent.ownerGone) co_return;
    if (sent.failure) {
        m_error = StoryRequestException::from(sent.failure).text();
    } else {
        const QString message = *sent.value;
        // An empty reply gets a text of its own, because doneMessage reads "" as not yet answered.
        m_doneMessage = message.isEmpty() ? QStringLiteral("Thanks! Our team will call you soon.") : message;
    }
    // The answer and the end of the wait are announced by one signal, so the sheet does not see
    // one without the other.
    m_requesting = false;
    emit changed();
}

#include "moc_share_story_flow.cpp"

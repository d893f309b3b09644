/*
 * Turns what the user types, picks or chooses in the composer into calls on the chat's cubit. Text
 * goes out directly through send; attachments run as coroutines that may outlast the composer or
 * the cubit, so both are checked again after a wait. Failures of attachments end in say, which
 * feeds the snack signal and the toast.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_composer.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/photos/app_helper.h"
#include "utils/toast/toast_utils.h"
#include "view_model/chat_cubit.h"

#include <QFileInfo>

QObject *ChatComposer::cubitObject() const { return m_cubit.data(); }

void ChatComposer::setCubitObject(QObject *cubit)
{
    // An object of another type casts to null and so detaches the current cubit.
    auto *typed = qobject_cast<ChatCubit *>(cubit);
    if (typed == m_cubit) return;
    m_cubit = typed;
    emit cubitChanged();
}

void ChatComposer::say(const QString &text)
{
    emit snack(text);
    ToastUtils::showToast(text);
}

// Text of blanks alone counts as empty. hasTextChanged fires when that state flips, while the
// cubit hears of every edit.
void ChatComposer::textEdited(const QString &text)
{
    const bool has = !text.trimmed().isEmpty();
    if (has != m_hasText) {
        m_hasText = has;
        emit hasTextChanged();
    }
    if (m_cubit) m_cubit->setTyping(has);
}

// True means the text was handed to the cubit, not that it was delivered. Trimming only decides
// whether there is something to send; the text itself is passed on as typed.
bool ChatComposer::send(const QString &text)
{
    if (text.trimmed().isEmpty() || !m_cubit) return false;
    auto sending = m_cubit->sendMessage(text);
    Q_UNUSED(sending);
    m_cubit->setTyping(false);
    // Reset here at once, without waiting for the field to be cleared and to report its empty
    // text.
    if (m_hasText) {
        m_hasText = false;
        emit hasTextChanged();
    }
    return true;
}

void ChatComposer::pickImage(bool fromCamera)
{
    auto running = runPickImage(fromCamera);
    // Dropping the task does not stop it: a QCoro coroutine runs on to its end.
    Q_UNUSED(running);
}

QCoro::Task<> ChatComposer::runPickImage(bool fromCamera)
{
    const QString prefix = fromCamera ? QStringLiteral("Camera unavailable: ") : QStringLiteral("Gallery unavailable: ");
    const auto picked = co_await settle(this, PhotoPicker::instance().pickImage(fromCamera, imageQuality));
    // Tested first, because after the composer is gone no member may be touched, not even to
    // report a failure.
    if (picked.ownerGone) co_return;
    if (picked.failure) {
        say(prefix + failures::textOf(picked.failure));
        co_return;
    }
    // An empty inner value means that no picture came back, which ends quietly. The cubit is read
    // after the wait, so the picture goes to the one set by then.
    if (!*picked.value || !m_cubit) co_return;
    const auto sent = co_await settle(this, m_cubit->sendAttachment(**picked.value, MessageType::image));
    if (!sent.ownerGone && sent.failure) say(prefix + failures::textOf(sent.failure));
}

void ChatComposer::sendFile(const QUrl &file, bool audio)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty()) return;
    auto running = runSendFile(path, audio);
    Q_UNUSED(running);
}

QCoro::Task<> ChatComposer::runSendFile(QString path, bool audio)
{
    if (!m_cubit) co_return;
    const auto sent = co_await settle(
        this, m_cubit->sendAttachment(path, audio ? MessageType::audio : MessageType::file, QFileInfo(path).fileName()));
    if (!sent.ownerGone && sent.failure)
        say((audio ? QStringLiteral("Audio picker unavailable: ") : QStringLiteral("File picker unavailable: "))
            + failures::textOf(sent.failure));
}

void ChatComposer::choosePoll() { say(QStringLiteral("Polls are only available in channels")); }

#include "moc_chat_composer.cpp"

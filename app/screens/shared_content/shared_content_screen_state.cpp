/*
 * Backs a channel's shared content page: it keeps one list model per tab, the channel's mute state
 * and the actions that open files, links and the channel. Setters take the page's inputs, and
 * componentComplete() then starts the loads. Muting, unmuting and opening outside the app run as
 * coroutines that wait through settle() and touch no member once the owner is gone.
 */
#include "screens/shared_content/shared_content_screen_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "repository/channel_mute_repository.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/daily_chat_screen_state.h"
#include "utils/brand/brand_settings.h"
#include "utils/sound/chat_audio_player.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"

SharedContentScreenState::SharedContentScreenState(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    // The models exist from construction, so setChannelId() can reach them at any time; a model's
    // place in m_tabs is its tab number.
    for (int i = 0; i < SharedContentTab::all().size(); ++i) {
        auto *model = new SharedContentViewModel(this);
        model->setTab(i);
        m_tabs.append(model);
    }
}

void SharedContentScreenState::setChannelId(const QString &id)
{
    if (id == m_channelId) return;
    m_channelId = id;
    // The tabs get the id before the signal, so a listener never finds them on the previous
    // channel.
    for (QObject *tab : std::as_const(m_tabs)) static_cast<SharedContentViewModel *>(tab)->setChannelId(id);
    emit inputsChanged();
}

void SharedContentScreenState::setChannelName(const QString &name)
{
    if (name == m_channelName) return;
    m_channelName = name;
    emit inputsChanged();
}

void SharedContentScreenState::setSubscriberCount(qint64 count)
{
    if (count == m_subscriberCount) return;
    m_subscriberCount = count;
    emit inputsChanged();
}

void SharedContentScreenState::setIsMuted(bool muted)
{
    // Records the value only; requests to the repository start in mute() and unmute().
    if (muted == m_isMuted) return;
    m_isMuted = muted;
    emit muteChanged();
}

void SharedContentScreenState::setMutedUntil(const QDateTime &until)
{
    if (until == m_mutedUntil) return;
    m_mutedUntil = until;
    emit muteChanged();
}

QString SharedContentScreenState::title() const
{
    const QString name = m_channelName.trimmed();
    return name.isEmpty() ? QStringLiteral("Shared content") : name;
}

QString SharedContentScreenState::avatarLetter() const
{
    // A blank channel name gives "S", from title()'s fallback "Shared content".
    const QString name = title().trimmed();
    return name.isEmpty() ? QStringLiteral("#") : name.left(1).toUpper();
}

QString SharedContentScreenState::subscriberLabel() const
{
    return DailyChatScreenState::subscriberLabelFor(m_subscriberCount);
}

SharedContentViewModel *SharedContentScreenState::tab(int index) const
{
    return index >= 0 && index < m_tabs.size() ? static_cast<SharedContentViewModel *>(m_tabs.at(index)) : nullptr;
}

QStringList SharedContentScreenState::muteChoices()
{
    QStringList labels;
    // The labels keep the order of channelMuteDurations(), because mute() takes a row of this list
    // as its index there.
    for (ChannelMuteDuration d : channelMuteDurations()) labels << channelMuteLabel(d);
    return labels;
}

void SharedContentScreenState::componentComplete()
{
    placeIn(this);
    // Every tab loads at once, whichever is shown.
    for (QObject *tab : std::as_const(m_tabs)) static_cast<SharedContentViewModel *>(tab)->reload();
}

void SharedContentScreenState::setBusy(bool busy)
{
    if (busy == m_muteBusy) return;
    m_muteBusy = busy;
    emit muteChanged();
}

void SharedContentScreenState::mute(int index)
{
    const QList<ChannelMuteDuration> durations = channelMuteDurations();
    if (m_muteBusy || index < 0 || index >= durations.size()) return;
    // The coroutine runs at once up to its first wait, so m_muteBusy is already set on return and
    // a second tap is dropped. Letting go of the task does not cancel it.
    auto running = runMute(durations.at(index));
    Q_UNUSED(running);
}

void SharedContentScreenState::unmute()
{
    if (m_muteBusy) return;
    auto running = runUnmute();
    Q_UNUSED(running);
}

QCoro::Task<> SharedContentScreenState::runMute(ChannelMuteDuration duration)
{
    setBusy(true);
    const auto outcome = co_await settle(this, ChannelMuteRepository::getInstance().mute(m_channelId, duration));
    // This object may be destroyed during the wait, so the check comes before setBusy() or any
    // other member access.
    if (outcome.ownerGone) co_return;
    setBusy(false);
    // A failed call and an answer without a state both end up as nullopt, and the mute state shown
    // stays as it was.
    const std::optional<ChannelMuteState> state = outcome.value ? *outcome.value : std::nullopt;
    if (!state) {
        ToastUtils::showToast(QStringLiteral("Couldn't mute this channel. Check your connection and try again"));
        co_return;
    }
    // Both fields are written directly so that one muteChanged covers them; the setters could
    // announce a new flag with the old end time. A mute without an end stores an invalid
    // QDateTime.
    m_isMuted = state->isMuted;
    m_mutedUntil = state->mutedUntil.value_or(QDateTime());
    emit muteChanged();
    ToastUtils::showToast(ChannelMuteRepository::mutedToast(*state, m_clock->now()));
}

QCoro::Task<> SharedContentScreenState::runUnmute()
{
    setBusy(true);
    const auto outcome = co_await settle(this, ChannelMuteRepository::getInstance().unmute(m_channelId));
    if (outcome.ownerGone) co_return;
    setBusy(false);
    // An answer of false counts as a failure, just like no answer.
    if (!outcome.value || !*outcome.value) {
        ToastUtils::showToast(QStringLiteral("Couldn't unmute this channel. Check your connection and try again"));
        co_return;
    }
    m_isMuted = false;
    m_mutedUntil = QDateTime();
    emit muteChanged();
    ToastUtils::showToast(QStringLiteral("Notifications back on"));
}

void SharedContentScreenState::onPageClosed()
{
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    // Playback is shared by the whole app, so it stops only when the current id starts with this
    // page's prefix.
    if (player.currentId() && player.currentId()->startsWith(voicePrefix())) player.stop();
}

void SharedContentScreenState::openFile(const QString &address, bool isPdf)
{
    if (address.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("This file is no longer available"));
        return;
    }
    if (isPdf) {
        PdfViewRouteArgs args{.pdfUrl = address};
        args.allowDownload = true;
        appRouter().push(PdfViewRoute(std::move(args)));
        return;
    }
    auto running = runOpenOutside(address, QStringLiteral("No app found to open this file"));
    Q_UNUSED(running);
}

void SharedContentScreenState::openLink(const QString &address)
{
    if (address.isEmpty()) return;
    auto running = runOpenOutside(address, QStringLiteral("Could not open this link"));
    Q_UNUSED(running);
}

void SharedContentScreenState::openChannel()
{
    // Going back is tried first; a new channel page is pushed only when maybePop() returns false.
    if (appRouter().maybePop()) return;
    StandaloneDailyChatRouteArgs args;
    args.channelId = m_channelId;
    appRouter().push(StandaloneDailyChatRoute(std::move(args)));
}

// Both strings are taken by value, since the coroutine outlives the caller's arguments and reads
// failureText after the wait.
QCoro::Task<> SharedContentScreenState::runOpenOutside(QString address, QString failureText)
{
    const auto outcome = co_await settle(this, BrandUtils::openURL(address));
    if (outcome.ownerGone) co_return;
    if (!outcome.succeeded() || !*outcome.value) ToastUtils::showToast(failureText);
}

#include "moc_shared_content_screen_state.cpp"

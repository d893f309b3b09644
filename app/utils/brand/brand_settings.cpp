/*
 * Holds the brand contacts, links and channels in static fields and opens them through the link
 * launcher. applyBrandSettings filters a received record into those fields and moves the
 * notifier's revision if their combined signature changed. QML reads the same fields through the
 * notifier, whose properties all share the revisionChanged signal. Launches run as coroutines: C++
 * callers await them, while QML calls pass through reportFailures, which turns a text failure into
 * launchFailed.
 */
#include "utils/brand/brand_settings.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "network/failures.h"
#include "utils/links/link_launcher.h"
#include "utils/toast/toast_controller.h"

#include <QJSEngine>
#include <algorithm>

BrandSettingsNotifier &BrandSettingsNotifier::instance()
{
    // Allocated once and not deleted, so the reference stays valid through static destruction.
    static BrandSettingsNotifier *notifier = new BrandSettingsNotifier();
    return *notifier;
}

BrandSettingsNotifier *BrandSettingsNotifier::create(QQmlEngine *, QJSEngine *)
{
    BrandSettingsNotifier *n = &instance();
    // Without C++ ownership the QML engine could delete the object that instance() keeps handing
    // out.
    QJSEngine::setObjectOwnership(n, QJSEngine::CppOwnership);
    return n;
}

void BrandSettingsNotifier::bump()
{
    // The counter moves before the signal, so a handler that reads revision sees the new number.
    ++m_revision;
    emit revisionChanged();
}

// Unlike the plain fields below, this goes through the fallback, so QML sees the configured number
// while no active one is applied.
QString BrandSettingsNotifier::supportPhone() const { return BrandUtils::supportPhoneNumber(); }
QString BrandSettingsNotifier::supportWhatsapp() const { return BrandUtils::supportWhatsapp; }
QString BrandSettingsNotifier::supportEmail() const { return BrandUtils::supportEmail; }
QString BrandSettingsNotifier::followWhatsapp() const { return BrandUtils::followWhatsapp; }
QString BrandSettingsNotifier::followFacebook() const { return BrandUtils::followFacebook; }
QString BrandSettingsNotifier::followTwitter() const { return BrandUtils::followTwitter; }
QString BrandSettingsNotifier::followTelegram() const { return BrandUtils::followTelegram; }
QString BrandSettingsNotifier::followInstagram() const { return BrandUtils::followInstagram; }
QString BrandSettingsNotifier::followYoutube() const { return BrandUtils::followYoutube; }

void BrandSettingsNotifier::contactNotActive(const QString &channelWord)
{
    BrandUtils::contactNotActive(channelWord);
}

namespace {
// The lambda captures nothing and takes the owner and task as parameters. Parameters are kept in
// the coroutine frame, so they outlive the temporary lambda if the coroutine suspends.
template <typename T>
void reportFailures(BrandSettingsNotifier *notifier, QCoro::Task<T> task)
{
    // The launches finish without waiting on anything, but are tasks for
    // their C++ callers; QML learns of a refusal through the signal.
    [](BrandSettingsNotifier *owner, QCoro::Task<T> t) -> QCoro::Task<void> {
        const auto outcome = co_await settle(owner, std::move(t));
        // The owner must not be touched once it is gone, so this is tested before any signal is
        // emitted.
        if (outcome.ownerGone || !outcome.failure) co_return;
        try {
            // Rethrowing is the way to get the concrete type back out of an exception_ptr.
            std::rethrow_exception(outcome.failure);
        } catch (const TextFailure &failure) {
            emit owner->launchFailed(failure.text());
        }
    }(notifier, std::move(task));
}
} // namespace

void BrandSettingsNotifier::openDialPad() { reportFailures(this, BrandUtils::openDialPad()); }
void BrandSettingsNotifier::launchWhatsapp(const QString &target) { reportFailures(this, BrandUtils::launchWhatsapp(target)); }
void BrandSettingsNotifier::openURL(const QString &address) { reportFailures(this, BrandUtils::openURL(address)); }

void BrandSettingsNotifier::resetForTests()
{
    // Applying empty settings may already bump the revision and signal, so the counter is zeroed
    // afterwards and signalled again.
    BrandUtils::applyBrandSettings({});
    m_revision = 0;
    emit revisionChanged();
}

QString BrandUtils::activeValue(const std::optional<BrandItem> &item)
{
    if (!item || !item->isActive) return {};
    return item->value.trimmed();
}

QList<BrandChannel> BrandUtils::activeChannels(const QList<BrandChannel> &channels)
{
    QList<BrandChannel> active;
    for (const BrandChannel &c : channels)
        if (c.isActive && !c.link.trimmed().isEmpty()) active.append(c);
    // Stable sorting keeps the received order among equals: priorities 2, 1, 1 become the two 1s
    // in their old order, then 2.
    std::stable_sort(active.begin(), active.end(),
                     [](const BrandChannel &a, const BrandChannel &b) { return a.priority < b.priority; });
    return active;
}

QString BrandUtils::appliedSignature()
{
    QStringList parts{supportPhone,   supportWhatsapp, supportEmail,    followWhatsapp, followTelegram,
                      followFacebook, followInstagram, followTwitter,   followYoutube};
    // The word "null" stands in for a missing record, which keeps it distinct from a present
    // record with no labels, whose signature has several parts.
    parts << (brandSupport ? brandSupport->signature() : QStringLiteral("null"));
    parts << (brandGrievanceOfficer ? brandGrievanceOfficer->signature() : QStringLiteral("null"));
    parts << (communityCount ? QString::number(*communityCount) : QStringLiteral("null"));
    for (const QList<BrandChannel> *list : {&youtubeChannels, &telegramChannels, &instagramChannels, &whatsappChannels})
        for (const BrandChannel &c : *list) parts << c.signature() << QStringLiteral("/");
    return parts.join(QLatin1Char('|'));
}

void BrandUtils::applyBrandSettings(const BrandSettingsData &settings)
{
    // Must be taken before the first assignment below, as it is computed from the very fields
    // being replaced.
    const QString before = appliedSignature();

    // A missing section becomes an empty record, so its old contacts are cleared and not kept.
    const BrandContactUs contact = settings.contactUs.value_or(BrandContactUs{});
    supportPhone = activeValue(contact.phoneNumber);
    supportWhatsapp = activeValue(contact.whatsappNumber);
    supportEmail = activeValue(contact.email);

    // The same holds at both levels here: no follow-us section, or one without a brand part,
    // empties all six links.
    const BrandFollowUs follow = settings.followUs.value_or(BrandFollowUs{});
    const BrandFollowUsCategory brand = follow.brand.value_or(BrandFollowUsCategory{});
    followWhatsapp = activeValue(brand.whatsapp);
    followFacebook = activeValue(brand.facebook);
    followTwitter = activeValue(brand.twitter);
    followTelegram = activeValue(brand.telegram);
    followInstagram = activeValue(brand.instagram);
    followYoutube = activeValue(brand.youtube);

    brandSupport = settings.support;
    brandGrievanceOfficer = settings.grievanceOfficer;
    communityCount = follow.communityCount;

    youtubeChannels = activeChannels(settings.youtubeChannels);
    telegramChannels = activeChannels(settings.telegramChannels);
    instagramChannels = activeChannels(settings.instagramChannels);
    whatsappChannels = activeChannels(settings.whatsappChannels);

    // Signalled last, when every field is in place, so a screen that rebinds never reads a mix of
    // old and new. Applying equal settings again signals nothing.
    if (appliedSignature() != before) BrandSettingsNotifier::instance().bump();
}

void BrandUtils::contactNotActive(const QString &channelWord)
{
    ToastController::instance().showToast(channelWord + QStringLiteral(" support is not active right now."));
}

QString BrandUtils::supportPhoneNumber()
{
    // A number made only of spaces counts as none and falls through to the configured one.
    if (!supportPhone.trimmed().isEmpty()) return supportPhone.trimmed();
    return Settings::supportPhoneNumber().trimmed();
}

QCoro::Task<void> BrandUtils::openDialPad()
{
    const QString number = supportPhoneNumber();
    // A plus is accepted only while nothing has been collected: "(+44) 20+1" becomes "+44201".
    QString dialled;
    // Only the digits (and a leading "+") reach the dialler.
    for (QChar c : number)
        if (c.isDigit() || (c == QLatin1Char('+') && dialled.isEmpty())) dialled.append(c);
    // A lone plus is not a number. Having nothing to dial is answered with a toast and a normal
    // end, not with a failure.
    if (dialled.isEmpty() || dialled == QLatin1String("+")) {
        contactNotActive(QStringLiteral("Call"));
        co_return;
    }
    const QString address = QStringLiteral("tel:") + dialled;
    LinkLauncher &launcher = LinkLauncher::instance();
    if (!launcher.canLaunch(QUrl(address))) throw TextFailure(QStringLiteral("Could not launch ") + address);
    launcher.launch(QUrl(address));
}

QCoro::Task<void> BrandUtils::launchWhatsapp(QString target)
{
    LinkLauncher &launcher = LinkLauncher::instance();
    // The word "channel" anywhere in the target selects the web address branch; any other target
    // is treated as a phone number.
    const bool isChannel = target.contains(QLatin1String("channel"));
    if (isChannel) {
        // A channel opens as the web address it is; the desktop gets no
        // other scheme.
        const QUrl channel(target);
        // A refused channel address does not throw but falls through to the toast at the end.
        if (launcher.canLaunch(channel) && launcher.launch(channel)) co_return;
    } else {
        // The chat with the number, on the messenger's web page: only its
        // digits reach the address.
        QString digits;
        for (QChar c : target)
            if (c.isDigit()) digits.append(c);
        const QString web = Settings::messengerChatUrl() + QStringLiteral("91") + digits + QStringLiteral("?text=hello");
        // A target without digits skips the launch, since the address would name no one, and ends
        // in the toast.
        if (!digits.isEmpty() && launcher.launch(QUrl(web), true)) co_return;
    }
    ToastController::instance().showToast(QStringLiteral("Whatsapp not installed"));
}

QCoro::Task<bool> BrandUtils::openURL(QString address)
{
    const QUrl url(address);
    LinkLauncher &launcher = LinkLauncher::instance();
    // Addresses come from the service: the launcher hands only web, mail and
    // phone links to the desktop.
    if (!launcher.canLaunch(url)) throw TextFailure(QStringLiteral("Could not launch ") + address);
    co_return launcher.launch(url);
}

#include "moc_brand_settings.cpp"

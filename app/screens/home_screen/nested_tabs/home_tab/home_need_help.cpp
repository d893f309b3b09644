/*
 * Turns the applied brand settings into what the help section shows and does. Free functions build
 * the texts and the follow tiles from values, and two QML objects keep results of theirs and
 * recompute them when the settings notifier reports a revision. The availability object also
 * rechecks on a timer it rearms itself, because its answer depends on the time as well as on the
 * settings. Taps on contacts and tiles read the settings afresh instead of using a stored copy,
 * and then open a link, report a missing contact or ask the view for a sheet.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_need_help.h"

#include "analytics/app_events.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"
#include "screens/home_screen/nested_tabs/home_tab/brand_channels_sheet.h"
#include "utils/brand/brand_settings.h"
#include "utils/logging/logging_manager.h"
#include "view_model/home_view_model.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

namespace need_help {

bool isOnline(const QDateTime &now)
{
    return BrandUtils::brandSupport && BrandUtils::brandSupport->isOnlineAt(now);
}

QString openingTime(const QString &open)
{
    // "13:5" becomes "1:05 PM", "0:30" becomes "12:30 AM", and "9" without minutes becomes "9:00
    // AM".
    const QStringList parts = open.split(QLatin1Char(':'));
    bool ok = false;
    int hour = parts.value(0).trimmed().toInt(&ok);
    if (!ok) hour = 0;
    const QString minutes = parts.size() > 1 ? parts.at(1).rightJustified(2, QLatin1Char('0')) : QStringLiteral("00");
    // Hours 0 and 12 both leave remainder 0 and must read as 12 on a twelve-hour clock.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + QLatin1Char(':') + minutes + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString statusLabel(const QString &hoursLabel, bool online, const std::optional<BrandSupport> &support,
                    const QDateTime &now)
{
    // The next opening is looked up only while support is closed. When none is found the hours
    // label is the best that can be said.
    if (online || !support) return hoursLabel;
    const std::optional<BrandSupportOpening> next = support->nextOpeningAfter(now);
    if (!next) return hoursLabel;
    const QString time = openingTime(next->open);
    if (next->daysAhead == 0) return QStringLiteral("Back at ") + time;
    if (next->daysAhead == 1) return QStringLiteral("Back tomorrow at ") + time;
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Weekdays count from 1 for Monday while the array starts at 0. The range test must come
    // before the lookup, or a bad weekday would read outside the array.
    if (next->weekday < 1 || next->weekday > 7) return hoursLabel;
    return QStringLiteral("Back ") + QLatin1String(days[next->weekday - 1]) + QStringLiteral(" at ") + time;
}

std::optional<QString> communityLabel(qint64 count)
{
    if (count < 1) return std::nullopt;
    QString figure;
    if (count < 1000) {
        figure = QString::number(count);
    } else if (count < 1000000) {
        // Integer division drops the remainder: 12,999 gives "12K+" and 999,999 still gives
        // "999K+".
        figure = QString::number(count / 1000) + QStringLiteral("K+");
    } else {
        figure = brand_channels::millionsFigure(count) + QStringLiteral("M+");
    }
    return figure + QStringLiteral(" community");
}

// The default replaces only a missing count. A count of 0 that is present goes through as 0 and
// yields no label.
std::optional<QString> appliedCommunityLabel() { return communityLabel(BrandUtils::communityCount.value_or(5000000)); }

QVariantList followTiles()
{
    // Both helpers fill the same keys, so a view can draw the two kinds of tile alike; `textGlyph`
    // tells it whether the glyph is plain text.
    const auto platformTile = [](BrandChannelPlatform platform) {
        const brand_channels::PlatformLook &look = brand_channels::lookOf(platform);
        return QVariantMap{{QStringLiteral("key"), look.key},          {QStringLiteral("label"), look.label},
                           {QStringLiteral("color"), look.color},      {QStringLiteral("gradient"), look.gradient},
                           {QStringLiteral("glyph"), look.glyph},      {QStringLiteral("textGlyph"), false},
                           {QStringLiteral("spoken"), look.label + QStringLiteral(", opens outside the app")}};
    };
    const auto linkTile = [](const QString &key, const QString &label, const QColor &color, const QString &glyph) {
        return QVariantMap{{QStringLiteral("key"), key},          {QStringLiteral("label"), label},
                           {QStringLiteral("color"), color},      {QStringLiteral("gradient"), QStringList()},
                           {QStringLiteral("glyph"), glyph},      {QStringLiteral("textGlyph"), true},
                           {QStringLiteral("spoken"), label + QStringLiteral(", opens outside the app")}};
    };
    QVariantList tiles;
    if (brand_channels::isAvailable(BrandChannelPlatform::youtube))
        tiles << platformTile(BrandChannelPlatform::youtube);
    if (brand_channels::isAvailable(BrandChannelPlatform::telegram))
        tiles << platformTile(BrandChannelPlatform::telegram);
    if (brand_channels::isAvailable(BrandChannelPlatform::instagram))
        tiles << platformTile(BrandChannelPlatform::instagram);
    // These two are plain links, so a link that is blank after trimming leaves its tile out.
    if (!BrandUtils::followFacebook.trimmed().isEmpty())
        tiles << linkTile(QStringLiteral("facebook"), QStringLiteral("Facebook"), QColor(0x1877F2), QStringLiteral("f"));
    if (!BrandUtils::followTwitter.trimmed().isEmpty())
        tiles << linkTile(QStringLiteral("x"), QStringLiteral("X"), QColor(Qt::black), QStringLiteral("X"));
    if (brand_channels::isAvailable(BrandChannelPlatform::whatsapp))
        tiles << platformTile(BrandChannelPlatform::whatsapp);
    return tiles;
}

} // namespace need_help

HomeAvailabilityState::HomeAvailabilityState(QObject *parent) : QObject(parent)
{
    connect(&BrandSettingsNotifier::instance(), &BrandSettingsNotifier::revisionChanged, this,
            &HomeAvailabilityState::recheck);
    recheck();
    // `m_active` starts true, so the timer runs from construction, before a view has set the
    // property.
    schedule();
}

HomeAvailabilityState::~HomeAvailabilityState()
{
    // An id of 0 stands for no pending timer throughout this class.
    if (m_timer) HomeViewModel::getInstance().clock().cancel(m_timer);
}

void HomeAvailabilityState::setActive(bool active)
{
    if (m_active == active) return;
    m_active = active;
    emit activeChanged();
    // The timer was stopped while inactive, so the stored status may be out of date and is renewed
    // before the next interval begins.
    if (active) recheck();
    schedule();
}

void HomeAvailabilityState::schedule()
{
    Clock &clock = HomeViewModel::getInstance().clock();
    // Cancelling first means at most one timer is pending, however often the property flips.
    if (m_timer) clock.cancel(m_timer);
    m_timer = 0;
    if (!m_active) return;
    m_timer = clock.callLater(recheckMs, this, [this] {
        // This timer has already fired; clearing its id keeps schedule() from cancelling it again.
        // Calling schedule() from here is what makes the single delayed call repeat.
        m_timer = 0;
        recheck();
        schedule();
    });
}

void HomeAvailabilityState::recheck()
{
    const QDateTime now = HomeViewModel::getInstance().clock().now();
    // Without a support record the hours are empty and support is not online, so the status comes
    // out empty too.
    const QString hours = BrandUtils::brandSupport ? BrandUtils::brandSupport->hoursLabel.value_or(QString()).trimmed()
                                                   : QString();
    const bool online = need_help::isOnline(now);
    const QString status = need_help::statusLabel(hours, online, BrandUtils::brandSupport, now);
    // Most values stay the same from one tick to the next, and views are told only when one of the
    // three differs.
    if (hours == m_hoursLabel && online == m_online && status == m_status) return;
    m_hoursLabel = hours;
    m_online = online;
    m_status = status;
    emit changed();
}

QString HomeAvailabilityState::spoken() const
{
    return (m_online ? QStringLiteral("Online") : QStringLiteral("Offline")) + QStringLiteral(", ") + m_status;
}

NeedHelpState::NeedHelpState(QObject *parent) : QObject(parent)
{
    connect(&BrandSettingsNotifier::instance(), &BrandSettingsNotifier::revisionChanged, this, &NeedHelpState::refresh);
    m_followTiles = need_help::followTiles();
}

void NeedHelpState::refresh()
{
    m_followTiles = need_help::followTiles();
    // Sent even when the tiles are unchanged, because the community label is computed on each read
    // and has no other change signal.
    emit changed();
}

void NeedHelpState::contact(const QString &kind)
{
    // Read at the tap, so a number changed by newly applied settings is the
    // one used.
    if (kind == QLatin1String("call")) {
        AppEvents::contactClick(AppEventType::helpCallClick);
        const QString number = BrandUtils::supportPhone.trimmed();
        // Inner spaces are removed for the link, so "12 34" is dialled as "tel:1234". A blank
        // number reports the contact as not active instead.
        if (number.isEmpty()) BrandUtils::contactNotActive(QStringLiteral("Call"));
        else banner_actions::openExternalUrl(QStringLiteral("tel:") + QString(number).remove(QLatin1Char(' ')));
    } else if (kind == QLatin1String("whatsapp")) {
        AppEvents::contactClick(AppEventType::helpWhatsappClick);
        const QString number = BrandUtils::supportWhatsapp.trimmed();
        if (number.isEmpty()) {
            BrandUtils::contactNotActive(QStringLiteral("WhatsApp"));
        } else {
            // The number is passed as a parameter, not captured: the coroutine keeps its own copy
            // of a parameter, while captures would vanish with this temporary lambda at the first
            // suspension. Nobody awaits the task, so a failure has to be caught and logged inside
            // it.
            [](QString target) -> QCoro::Task<> {
                try {
                    co_await BrandUtils::launchWhatsapp(target);
                } catch (...) {
                    LoggingManager::logError(QStringLiteral("help WhatsApp launch error"), std::current_exception());
                }
            }(number);
        }
    } else if (kind == QLatin1String("email")) {
        AppEvents::contactClick(AppEventType::helpEmailClick);
        const QString address = BrandUtils::supportEmail.trimmed();
        if (address.isEmpty()) BrandUtils::contactNotActive(QStringLiteral("Email"));
        else banner_actions::openExternalUrl(QStringLiteral("mailto:") + address);
    }
}

void NeedHelpState::openFollow(const QString &key)
{
    // Keys of channel platforms are tried first; the two plain links have no platform and are
    // matched by name. An unknown key does nothing.
    if (const std::optional<BrandChannelPlatform> platform = brand_channels::platformOf(key)) {
        if (!brand_channels::channels(*platform).isEmpty()) {
            emit channelsSheetRequested(key);
            return;
        }
        brand_channels::openChannelLink(*platform, brand_channels::followLink(*platform));
    } else if (key == QLatin1String("facebook")) {
        banner_actions::openExternalUrl(BrandUtils::followFacebook);
    } else if (key == QLatin1String("x")) {
        banner_actions::openExternalUrl(BrandUtils::followTwitter);
    }
}

bool NeedHelpState::helpCentreAvailable() const { return ScreenRegistry::instance().contains(QStringLiteral("HelpRoute")); }

void NeedHelpState::openHelpCentre()
{
    // Checked again at the tap, so the route is not pushed when the registry has no such screen.
    if (helpCentreAvailable()) appRouter().push(HelpRoute());
}

#include "moc_home_need_help.cpp"

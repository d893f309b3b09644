/*
 * Turns the state of one FestoraCubit into the strings, rows and numbers that the QML hub page
 * binds to, and sends the page's actions back to it. Loading starts when QML completes the
 * component; each cubit change is then re-emitted as stateChanged and followed by a countdown
 * refresh. The countdown runs on a single one-shot timer taken from the Clock, which tick() and
 * schedule() re-arm between them. Answers and calendar requests run as coroutines that nobody
 * awaits, so their failures surface as toasts. Row indexes refer to the filtered list, so
 * ceremonies() and openCeremony() must see the same cubit state.
 */
#include "screens/festora/festora_hub_screen_state.h"

#include "core/channels/method_channel.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/constants/settings.h"
#include "screens/festora/festora_sheet_states.h"
#include "utils/brand/brand_settings.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"

#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

using namespace festora_format;

namespace {
// Also how late the label can be: it may lag the clock by up to a minute after an hour or the
// start passes.
constexpr qint64 kTickMs = 60 * 1000;
}

// With n columns of at most 440 and gaps of 20, n * 460 - 20 must reach the content width, hence
// the (content + 20) / 460. At 1000 wide the gutter is 32, the content 936, and 956 / 460 rounds
// up to 3 columns; at 1440 the content is 1376 and 1396 / 460 rounds up to 4.
FestoraHubLayout FestoraHubLayout::forWidth(double width)
{
    FestoraHubLayout layout;
    layout.wide = width >= 720;
    // The 32 floor holds up to a width of 1504; beyond that the gutter grows instead of the
    // content, so 1600 gives gutters of 80 and a content of 1440.
    layout.gutter = layout.wide ? std::max((width - 1440) / 2, 32.0) : 16;
    // A width below two gutters, such as the 0 before the page is laid out, gives 0 rather than a
    // negative content.
    layout.content = std::max(0.0, width - 2 * layout.gutter);
    // The fewest columns that keep a card at most 440 wide with 20 between cards.
    layout.ceremonyColumns = layout.wide ? std::clamp(int(std::ceil((layout.content + 20) / 460)), 2, 4) : 1;
    return layout;
}

QString festoraCountdownLabel(std::chrono::milliseconds left)
{
    // Strictly negative, so the exact moment of the start still passes on to the parts below.
    if (left.count() < 0) return {};
    const auto [days, hours] = countdownParts(left);
    if (days == 0 && hours == 0) return QStringLiteral("Today");
    return formatCountdown(left);
}

FestoraHubScreenState::FestoraHubScreenState(QObject *parent)
    : FestoraHubScreenState(std::make_shared<FestoraRepository>(), Clock::system(), parent)
{
}

FestoraHubScreenState::FestoraHubScreenState(std::shared_ptr<FestoraRepository> repository, Clock &clock,
                                             QObject *parent)
    : QObject(parent), m_clock(&clock), m_cubit(new FestoraCubit(std::move(repository), this))
{
    // The page hears of the new state before the countdown is recomputed, so for that moment
    // m_countdown still belongs to the previous state; countdownStyled() has to cope with that.
    connect(m_cubit, &FestoraCubit::stateChanged, this, [this] {
        emit stateChanged();
        tick();
    });
}

FestoraHubScreenState::~FestoraHubScreenState()
{
    // The cubit is a child object and is still alive here; QObject's destructor deletes it later.
    m_cubit->close();
    // The timer belongs to the clock, which this object does not own, so a pending call has to be
    // withdrawn here.
    if (m_tick) m_clock->cancel(m_tick);
}

// Waits for QML to have set the initial properties. If `shown` was set before this, its tick found
// no ceremony and armed nothing; the state change after loading starts the countdown.
void FestoraHubScreenState::componentComplete() { retry(); }

void FestoraHubScreenState::setWidth(double width)
{
    // qFuzzyCompare is a relative test that fails to work against 0, and m_width starts at 0;
    // adding 1 to both sides keeps it usable.
    if (qFuzzyCompare(m_width + 1, width + 1)) return;
    m_width = width;
    m_layout = FestoraHubLayout::forWidth(width);
    emit layoutChanged();
}

void FestoraHubScreenState::setShown(bool shown)
{
    if (m_shown == shown) return;
    m_shown = shown;
    emit shownChanged();
    // Refreshes at once, since the label stood still while the page was hidden, and re-arms the
    // timer.
    if (shown) tick();
    else if (m_tick) {
        m_clock->cancel(m_tick);
        m_tick = 0;
    }
}

// Recomputes the time left from the clock on each run instead of subtracting a minute, so late
// timers add up no error. The signal goes out only when the text differs, yet the timer is
// re-armed either way.
void FestoraHubScreenState::tick()
{
    const auto &upcoming = m_cubit->state().upcoming;
    const QString next = upcoming
        ? festoraCountdownLabel(std::chrono::milliseconds(m_clock->now().msecsTo(upcoming->dateTime)))
        : QString();
    if (next != m_countdown) {
        m_countdown = next;
        emit countdownChanged();
    }
    schedule();
}

void FestoraHubScreenState::schedule()
{
    // Cancelling first keeps at most one timer pending, however many state changes call tick(). A
    // handle of 0 means none.
    if (m_tick) m_clock->cancel(m_tick);
    m_tick = 0;
    // Nothing to count down to, a ceremony begun, or a page not in sight: no timer.
    if (!m_shown || m_countdown.isEmpty()) return;
    m_tick = m_clock->callLater(kTickMs, this, [this] {
        // This call has already fired, so its handle is dropped before tick() reaches schedule(),
        // which would otherwise cancel a spent one.
        m_tick = 0;
        tick();
    });
}

QString FestoraHubScreenState::countdownStyled() const
{
    const auto &upcoming = m_cubit->state().upcoming;
    // "Today" has no numbers to colour. The ceremony is checked as well because the label can
    // briefly outlive it, between a state change and the next tick, and it is dereferenced below.
    if (m_countdown.isEmpty() || m_countdown == QStringLiteral("Today") || !upcoming) return m_countdown;
    const auto [days, hours] = countdownParts(std::chrono::milliseconds(m_clock->now().msecsTo(upcoming->dateTime)));
    const auto number = [](qint64 n) {
        return QStringLiteral("<font color=\"#FFD400\"><b>") + QString::number(n) + QStringLiteral("</b></font>");
    };
    return number(days) + QStringLiteral("d ") + number(hours) + QStringLiteral("h to go");
}

QString FestoraHubScreenState::phase() const
{
    const FestoraState &state = m_cubit->state();
    // A page that has not begun loading reads as "loading" too, so it never flashes as empty.
    switch (state.status) {
    case FestoraStatus::initial:
    case FestoraStatus::loading: return QStringLiteral("loading");
    case FestoraStatus::error: return QStringLiteral("error");
    case FestoraStatus::ready: return state.isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready");
    }
    return {};
}

QString FestoraHubScreenState::subtitle() const
{
    const FestoraState &state = m_cubit->state();
    return state.hasActiveFilters() ? state.filterSummary() : QStringLiteral("Our toppers, felicitated on stage");
}

QString FestoraHubScreenState::upcomingTitle() const
{
    const auto &u = m_cubit->state().upcoming;
    return u ? QStringLiteral("Selection Festora ") + QString::number(u->year) : QString();
}

QString FestoraHubScreenState::upcomingWhen() const
{
    const auto &u = m_cubit->state().upcoming;
    return u ? QStringLiteral("📅 ") + formatEventDateTime(u->dateTime) : QString();
}

QString FestoraHubScreenState::upcomingWhere() const
{
    const auto &u = m_cubit->state().upcoming;
    return u ? QStringLiteral("📍 ") + u->venue + QStringLiteral(", ") + u->city : QString();
}

QString FestoraHubScreenState::attending() const
{
    const auto &u = m_cubit->state().upcoming;
    return u ? formatIndianCount(u->attendingCount) + QStringLiteral(" toppers and families attending") : QString();
}

QString FestoraHubScreenState::answer() const
{
    const auto &rsvp = m_cubit->state().rsvp;
    return rsvp ? festoraAnswerText(rsvp->answer) : QString();
}

QString FestoraHubScreenState::answeredMessage() const
{
    const auto &rsvp = m_cubit->state().rsvp;
    if (!rsvp) return {};
    switch (rsvp->answer) {
    case FestoraRsvpAnswer::maybe: return QStringLiteral("Marked as maybe — We'll remind you 3 days before");
    case FestoraRsvpAnswer::no: return QStringLiteral("Not attending — You can still watch it live in the app");
    // A yes has no message here and ends in the empty string, as does having no answer.
    case FestoraRsvpAnswer::yes: break;
    }
    return {};
}

int FestoraHubScreenState::guests() const
{
    const auto &rsvp = m_cubit->state().rsvp;
    return rsvp ? rsvp->guests : 0;
}

QString FestoraHubScreenState::_caption(const FestoraEvent &event)
{
    if (!event.hasHighlights()) return {};
    // Tests whether a length is known, so highlights without one still get a caption, just without
    // the time.
    if (!event.highlightsSeconds) return QStringLiteral("Highlights");
    return QStringLiteral("Highlights · ") + formatCeremonyLength(*event.highlightsSeconds);
}

QString FestoraHubScreenState::_meta(const FestoraEvent &event)
{
    QStringList parts;
    // The + binds before the <<, so count, noun and verb form one part: 1 gives "1 topper
    // felicitated", while 0 and 2 take "toppers".
    parts << formatIndianCount(event.felicitatedCount)
                 + (event.felicitatedCount == 1 ? QStringLiteral(" topper") : QStringLiteral(" toppers"))
                 + QStringLiteral(" felicitated");
    parts << formatEventDate(event.date);
    if (event.fullSeconds) parts << formatCeremonyLength(*event.fullSeconds) + QStringLiteral(" ceremony");
    return parts.join(QStringLiteral(" · "));
}

QVariantList FestoraHubScreenState::ceremonies() const
{
    QVariantList rows;
    const QList<FestoraEvent> shown = m_cubit->state().filteredPast();
    for (int i = 0; i < shown.size(); ++i) {
        const FestoraEvent &e = shown.at(i);
        const QString title = QStringLiteral("Selection Festora ") + QString::number(e.year) + QStringLiteral(" · ") + e.city;
        const QString meta = _meta(e);
        // The index is the place in the filtered list, not in all past ceremonies; openCeremony()
        // looks it up in the same filtered list.
        rows << QVariantMap{{"key", e.id},
                            {"index", i},
                            {"year", int(e.year)},
                            {"city", e.city},
                            {"bannerUrl", e.bannerUrl.value_or(QString())},
                            {"caption", _caption(e)},
                            {"hasPlay", e.hasHighlights()},
                            {"title", title},
                            {"meta", meta},
                            {"accessibleName", QStringLiteral("Selection Festora ") + QString::number(e.year)
                                                   + QStringLiteral(", ") + e.city + QStringLiteral(". ") + meta}};
    }
    return rows;
}

void FestoraHubScreenState::retry() { m_cubit->load(); }

// Takes the task by value so that it lives in the coroutine's frame, because the callers drop the
// returned task and do not wait. An empty result means success and stays silent; a text is shown
// as it is.
QCoro::Task<> FestoraHubScreenState::report(QCoro::Task<std::optional<QString>> change)
{
    const std::optional<QString> failure = co_await std::move(change);
    if (failure) ToastUtils::showToast(*failure);
}

void FestoraHubScreenState::answerWith(const QString &answer)
{
    static const QHash<QString, FestoraRsvpAnswer> answers{{QStringLiteral("yes"), FestoraRsvpAnswer::yes},
                                                           {QStringLiteral("maybe"), FestoraRsvpAnswer::maybe},
                                                           {QStringLiteral("no"), FestoraRsvpAnswer::no}};
    const auto found = answers.constFind(answer);
    // A word outside the three is ignored without reaching the cubit.
    if (found != answers.cend()) report(m_cubit->answer(*found));
}

void FestoraHubScreenState::changeAnswer() { report(m_cubit->changeAnswer()); }

void FestoraHubScreenState::setGuests(int count) { report(m_cubit->setGuests(count)); }

void FestoraHubScreenState::openCeremony(int index)
{
    const QList<FestoraEvent> shown = m_cubit->state().filteredPast();
    // The filters may have changed since the row was built, so an index past the current list does
    // nothing.
    if (index < 0 || index >= shown.size()) return;
    const FestoraEvent &event = shown.at(index);
    // `event` refers into the local list, which ends with this call, so the route gets its own
    // shared copy.
    appRouter().push(FestoraEventRoute({.eventId = event.id, .event = std::make_shared<const FestoraEvent>(event)}));
}

QString FestoraHubScreenState::_calendarLink(const FestoraUpcoming &upcoming, const QString &base)
{
    // A start at 18:00 in a +05:30 zone is written as 12:30 with the Z, and its end as 15:30.
    const auto utc = [](const QDateTime &at) { return at.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); };
    // Each value encoded whole: a query builder leaves "+" as it is, which a
    // web server reads as a space ("Hall A+B" would arrive as "Hall A B").
    const auto pair = [](const char *key, const QString &value) {
        // Commas and slashes stay literal, which keeps the slash between the two dates; "Hall A+B"
        // becomes "Hall%20A%2BB".
        return QString::fromLatin1(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value, ",/"));
    };
    const QString query = QStringList{
        pair("action", QStringLiteral("TEMPLATE")),
        pair("text", QStringLiteral("Selection Festora ") + QString::number(upcoming.year)),
        pair("dates", utc(upcoming.dateTime) + QLatin1Char('/') + utc(upcoming.dateTime.addSecs(3 * 3600))),
        pair("location", upcoming.venue + QStringLiteral(", ") + upcoming.city)}.join(QLatin1Char('&'));
    QUrl url(base);
    // Replaces any query the base already had. The string is encoded by now, and strict mode takes
    // its escapes as they are instead of encoding the percent signs again.
    url.setQuery(query, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

void FestoraHubScreenState::addToCalendar()
{
    const auto &upcoming = m_cubit->state().upcoming;
    if (!upcoming) return;
    const QString title = QStringLiteral("Selection Festora ") + QString::number(upcoming->year);
    const QVariantMap event{{"title", title},
                            {"location", upcoming->venue + QStringLiteral(", ") + upcoming->city},
                            {"start", upcoming->dateTime},
                            {"end", upcoming->dateTime.addSecs(3 * 3600)},
                            {"allDay", false}};
    // The event and the link are both built before the coroutine starts, so nothing in it refers
    // to the cubit's state, which may change while it waits.
    addEvent(event, _calendarLink(*upcoming, Settings::webCalendarUrl()));
}

QCoro::Task<> FestoraHubScreenState::addEvent(QVariantMap event, QString link)
{
    // The device calendar first; a desktop host without one answers "not
    // implemented", and the web calendar's template takes over.
    try {
        co_await MethodChannels::instance().invoke(QString::fromLatin1(calendarChannel), QStringLiteral("addEvent"), event);
        // Ends here when the device calendar took the event, so the web template does not open as
        // well.
        co_return;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("FestoraUpcomingCard: calendar intent failed"), std::current_exception());
    }
    // The fallback stands after the handler because C++ does not allow co_await inside a catch
    // block. `opened` stays false both when the link throws and when it reports failure, so one
    // toast covers the two.
    bool opened = false;
    try {
        opened = co_await BrandUtils::openURL(link);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("FestoraUpcomingCard: the calendar link failed"), std::current_exception());
    }
    if (!opened) ToastUtils::showToast(QStringLiteral("Could not open calendar"));
}

int FestoraHubScreenState::filterCount() const
{
    const FestoraState &state = m_cubit->state();
    return int(state.yearFilter.has_value()) + int(state.cityFilter.has_value());
}

QString FestoraHubScreenState::yearFilterLabel() const
{
    const auto &year = m_cubit->state().yearFilter;
    return year ? QString::number(*year) : QStringLiteral("All years");
}

QString FestoraHubScreenState::cityFilterLabel() const
{
    const auto &city = m_cubit->state().cityFilter;
    return city ? *city : QStringLiteral("All cities");
}

QVariantList FestoraHubScreenState::yearOptions() const
{
    QVariantList options;
    for (const auto year : m_cubit->state().years())
        options << QVariantMap{{"value", int(year)}, {"label", QString::number(year)}};
    return options;
}

QVariantList FestoraHubScreenState::cityOptions() const
{
    QVariantList options;
    for (const QString &city : m_cubit->state().cities()) options << QVariantMap{{"value", city}, {"label", city}};
    return options;
}

QVariant FestoraHubScreenState::yearFilter() const
{
    const auto &year = m_cubit->state().yearFilter;
    // An invalid QVariant arrives in QML as undefined. The year is an int here as in
    // yearOptions(), so the two compare equal.
    return year ? QVariant(int(*year)) : QVariant();
}

QVariant FestoraHubScreenState::cityFilter() const
{
    const auto &city = m_cubit->state().cityFilter;
    return city ? QVariant(*city) : QVariant();
}

QString FestoraHubScreenState::beOnStageTitle() const
{
    const auto &upcoming = m_cubit->state().upcoming;
    return upcoming ? QStringLiteral("Be on stage at Festora ") + QString::number(upcoming->year)
                    : QStringLiteral("Be on stage at the next Festora");
}

void FestoraHubScreenState::chooseYear(const QVariant &year)
{
    // QML's undefined arrives invalid and its null arrives null; without this check toInt() would
    // turn either into a filter on the year 0.
    const bool none = !year.isValid() || year.isNull();
    // setFilters takes both filters together, so the city in force is passed along to survive a
    // change of year.
    m_cubit->setFilters(m_cubit->state().cityFilter, none ? std::nullopt : std::optional<int>(year.toInt()));
}

void FestoraHubScreenState::chooseCity(const QVariant &city)
{
    const bool none = !city.isValid() || city.isNull();
    m_cubit->setFilters(none ? std::nullopt : std::optional<QString>(city.toString()), m_cubit->state().yearFilter);
}

void FestoraHubScreenState::resetFilters() { m_cubit->resetFilters(); }

bool FestoraHubScreenState::canSharePhotos() const
{
    // Looks at all past ceremonies, not the filtered ones, so a filter that hides every row does
    // not block adding photos.
    if (!m_cubit->state().past.isEmpty()) return true;
    ToastUtils::showToast(QStringLiteral("There's no ceremony to add photos to yet"));
    return false;
}

// Depends on its two arguments alone, so a QML binding gets a new fit when the width or text scale
// it passes changes.
QVariantMap FestoraHubScreenState::answerFit(double width, double textScale) const
{
    const FestoraAnswerFit fit = FestoraAnswerFit::forWidth(width, textScale);
    return {{"pixelSize", fit.pixelSize}, {"sideSpace", fit.sideSpace},   {"twoLines", fit.twoLines},
            {"yesWidth", fit.yesWidth},   {"maybeWidth", fit.maybeWidth}, {"noWidth", fit.noWidth}};
}

#include "moc_festora_hub_screen_state.cpp"

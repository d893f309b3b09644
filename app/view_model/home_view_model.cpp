/*
 * Feeds the sections of the home tab: loads ask the home repository, and their answers or failures
 * go into replaying streams that the views read. A load that fills a stream notes a counter before
 * it waits and compares it afterwards, so an answer overtaken by a sign-out or, for the continue
 * strip, by a newer request is dropped. Shared preferences hold the shortcut picks and the last
 * brand settings, and the latter go to BrandUtils instead of a stream. Story and faculty calls
 * hand the repository's answer, or its failure, straight to their caller.
 */
#include "view_model/home_view_model.h"

#include "analytics/app_events_manager.h"
#include "core/async/awaitable_value.h"
#include "network/api_manager.h"
#include "network/failures.h"
#include "persistence/shared_preference_manager.h"
#include "repository/home_repository.h"
#include "utils/brand/brand_settings.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"
#include "view_model/course_list_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace home_view_model {

QString failureText(std::exception_ptr failure)
{
    // The failure must not be null, since rethrowing a null exception_ptr is undefined. Rethrowing
    // is the only way to reach the text inside it; a thrown value that is no std::exception
    // carries none and gets the fixed sentence.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Something went wrong");
    }
}

} // namespace home_view_model

const QString HomeViewModel::quickShortcutPicksKey = QStringLiteral("homeQuickShortcutPicks");
const QString HomeViewModel::brandSettingsKey = QStringLiteral("brandSettings");

HomeViewModel::HomeViewModel(QObject *parent)
    : QObject(parent)
    , m_brandSettings([this] { return fetchBrandSettings(); })
    , m_clock(&Clock::system())
{
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("home"), [this] { reset(); });
}

HomeViewModel &HomeViewModel::getInstance()
{
    // Allocated once and not deleted, so the callbacks that capture `this` in the constructor stay
    // valid until the process ends.
    static HomeViewModel *instance = new HomeViewModel();
    return *instance;
}

// The clock is borrowed, not owned: it has to outlive its use here. Null brings back the system
// clock, so m_clock is never null.
void HomeViewModel::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

void HomeViewModel::reset()
{
    // Both counters move before the streams are emptied. A load still waiting resumes with its old
    // number, sees the difference and returns without refilling what is cleared below.
    ++m_generation;
    ++m_continueRequestId;
    m_homeBanners.clear();
    m_topPicks.clear();
    m_testimonials.clear();
    // The strip and the shortcuts return to the values they are constructed with, while the three
    // streams above go back to having none.
    m_continueSection.add(std::nullopt);
    m_quickShortcuts.add(defaultQuickShortcuts());
}

QCoro::Task<> HomeViewModel::getHomeBanners()
{
    // Nothing suspends between here and the co_await, so the kept banners need no generation
    // check; whatever follows the wait does.
    const quint64 generation = m_generation;
    // Asked at once, so the kept banners only bridge the wait.
    auto fetch = HomeRepository::getInstance().getHomeBanners();
    if (!m_homeBanners.latest()) {
        // Read only while the stream has no banners, so a refresh never puts older kept ones over
        // those on screen. An empty kept list is skipped, as it would pass for an answer.
        const std::optional<QList<BannerItem>> cached = HomeRepository::getInstance().getCachedHomeBanners();
        if (cached && !cached->isEmpty() && !m_homeBanners.latest()) m_homeBanners.add(*cached);
    }
    QList<BannerItem> fresh;
    try {
        fresh = co_await std::move(fetch);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Home banners failed"), std::current_exception());
        // The failure is logged in either case but reaches the stream only when no banners are
        // there to hide, and only when no sign-out came in between.
        if (generation == m_generation && !m_homeBanners.latest())
            m_homeBanners.addError(home_view_model::failureText(std::current_exception()));
        co_return;
    }
    if (generation != m_generation) co_return;
    m_homeBanners.add(std::move(fresh));
}

QCoro::Task<> HomeViewModel::getTopPicks()
{
    const quint64 generation = m_generation;
    QList<HomeCourseData> picks;
    std::exception_ptr failure;
    try {
        auto pending = HomeRepository::getInstance().getTopPicks();
        picks = co_await pending;
    } catch (...) {
        failure = std::current_exception();
        LoggingManager::logError(QStringLiteral("getTopPicks error"), failure);
    }
    // Checked before success and failure are told apart, so neither the picks nor an error message
    // of the former student reaches the next one.
    if (generation != m_generation) co_return;
    if (!failure) {
        m_topPicks.add(std::move(picks));
        co_return;
    }
    // A load that ended because its page was left is no error to show; the stream keeps what it
    // had.
    if (failures::isPageLeft(failure)) co_return;
    // A failure is no empty section: the home shows it with "Try again".
    m_topPicks.addError(home_view_model::failureText(failure));
}

QCoro::Task<> HomeViewModel::getTestimonials()
{
    const quint64 generation = m_generation;
    GetTestimonialListResponse page;
    std::exception_ptr failure;
    try {
        auto pending = HomeRepository::getInstance().getTestimonialList();
        page = co_await pending;
    } catch (...) {
        failure = std::current_exception();
        LoggingManager::logError(QStringLiteral("getTestimonials failed"), failure);
    }
    if (generation != m_generation) co_return;
    if (!failure) {
        // An answer without data publishes nothing, so stories already in the stream stay. An
        // empty list, in contrast, is data and replaces them.
        if (page.data) m_testimonials.add(std::move(*page.data));
        co_return;
    }
    if (failures::isPageLeft(failure)) co_return;
    // A failure is no empty section: the home shows it with "Try again".
    m_testimonials.addError(home_view_model::failureText(failure));
}

QCoro::Task<GetTestimonialListResponse> HomeViewModel::getStoriesPage(std::optional<QString> exam,
                                                                      std::optional<bool> interviewsOnly, int page,
                                                                      std::optional<QString> year)
{
    HomeRepository::TestimonialQuery query;
    query.page = page;
    query.limit = 30;
    query.sort = QStringLiteral("rank");
    query.year = std::move(year);
    query.exam = std::move(exam);
    // Both false and a missing value leave the filter unset, so the query holds either true or
    // nothing.
    if (interviewsOnly.value_or(false)) query.hasInterview = true;
    // This method is no coroutine: it returns the repository's own task, so a failure surfaces
    // where the caller awaits it and nothing is logged here.
    return HomeRepository::getInstance().getTestimonialList(std::move(query));
}

QCoro::Task<StoriesOverview> HomeViewModel::getStoriesOverview() { return HomeRepository::getInstance().getStoriesOverview(); }

QCoro::Task<QString> HomeViewModel::submitStory(OrderedJsonObject fields, std::optional<QString> photo)
{
    return HomeRepository::getInstance().submitStory(std::move(fields), std::move(photo));
}

QCoro::Task<QString> HomeViewModel::addStoryPhoto(QString photo)
{
    return HomeRepository::getInstance().addStoryPhoto(std::move(photo));
}

QCoro::Task<QString> HomeViewModel::requestInterview() { return HomeRepository::getInstance().requestInterview(); }

// Waits for whichever comes first: the flushStopped signal, the end of the flush started here, or
// 3000 ms. It has no result and swallows a failed flush, because the caller goes on in each case.
QCoro::Task<> HomeViewModel::flushAnalyticsAtMost3s()
{
    AwaitableValue<> done;
    AppEventsManager &events = AppEventsManager::getInstance();
    // A flush already running is shared: its end is what we wait for.
    const QMetaObject::Connection stopped =
        connect(&events, &AppEventsManager::flushStopped, this, [done]() mutable { done.set(); });
    // Set up before the flush starts, so that a flush which hangs cannot hold the wait beyond the
    // limit.
    const Clock::TimerId timeout = m_clock->callLater(3000, this, [done]() mutable { done.set(); });
    if (!events.isFlushing()) {
        // `done` is a parameter and not a capture: parameters are copied into the coroutine's
        // frame, whereas captures would die with the temporary lambda at the end of this
        // statement, while the flush may still be running.
        [](AwaitableValue<> done) -> QCoro::Task<> {
            try {
                co_await AppEventsManager::getInstance().flush();
            } catch (...) {
            }
            // Reached after a failure too, so a flush that fails at once does not cost the full
            // three seconds.
            done.set();
        }(done);
    }
    co_await done;
    // The connection and the timer belong to this one wait; left in place, each further call would
    // add another connection.
    disconnect(stopped);
    m_clock->cancel(timeout);
}

QCoro::Task<> HomeViewModel::getContinueSection()
{
    // Numbered before the flush, so the order of the calls counts and not the order in which their
    // flushes end. If calls 1 and 2 overlap and 2 is answered first, call 1 later finds 1 != 2 and
    // drops its answer. A reset raises the number too, which is why no generation is compared
    // here.
    const quint64 request = ++m_continueRequestId;
    co_await flushAnalyticsAtMost3s();
    std::optional<HomeContinueSectionData> section;
    std::exception_ptr failure;
    try {
        auto pending = HomeRepository::getInstance().getContinueSection();
        section = co_await pending;
    } catch (...) {
        failure = std::current_exception();
        LoggingManager::logError(QStringLiteral("getContinueSection error"), failure);
    }
    // An older, slower answer never replaces a newer one.
    if (request != m_continueRequestId) co_return;
    if (!failure) {
        m_continueSection.add(std::move(section));
        co_return;
    }
    if (failures::isPageLeft(failure)) co_return;
    // A failure is not an empty strip: the home shows it with "Try again".
    m_continueSection.addError(home_view_model::failureText(failure));
}

QCoro::Task<QList<EducatorsData>> HomeViewModel::getFacultyList()
{
    // No catch here: a failure passes through to the awaiting caller, unlike in the loads that
    // fill streams.
    auto pending = HomeRepository::getInstance().getFacultyList();
    const GetEducatorsResponse response = co_await pending;
    co_return response.data;
}

void HomeViewModel::getCourseList()
{
    // The task is dropped and nobody awaits it, so the catch inside is the one place where a
    // failure can be noticed.
    [](CourseListViewModel &courses) -> QCoro::Task<> {
        try {
            co_await courses.ensureMyCourses();
        } catch (...) {
            LoggingManager::logError(QStringLiteral("getCourseList error"), std::current_exception());
        }
    }(CourseListViewModel::getInstance());
}

QList<HomeQuickShortcut> HomeViewModel::defaultQuickShortcuts()
{
    return {HomeQuickShortcut::of(HomeQuickShortcut::dailyQuiz), HomeQuickShortcut::of(HomeQuickShortcut::aiTest),
            HomeQuickShortcut::of(HomeQuickShortcut::currentAffairs)};
}

QList<HomeQuickShortcut> HomeViewModel::quickShortcuts() const
{
    // A stream without a value reads as no picks, so callers need not tell the two apart.
    return m_quickShortcuts.value().value_or(QList<HomeQuickShortcut>());
}

void HomeViewModel::loadQuickShortcuts()
{
    QList<HomeQuickShortcut> picks;
    try {
        const QString stored = SharedPreferenceManager().getString(quickShortcutPicksKey);
        // An absent entry reads as empty text, whereas a student who unpinned everything has
        // stored the text [], which goes through the parser and stays an empty list.
        if (stored.isEmpty()) {
            picks = defaultQuickShortcuts();
        } else {
            const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
            if (!document.isArray()) throw std::runtime_error("the stored picks are not a JSON list");
            const QJsonArray keys = document.array();
            for (const QJsonValue &key : keys) {
                const auto shortcut = HomeQuickShortcut::fromKey(json::textForm(key));
                // Unknown keys and repeats take no place: of five stored keys with one unknown and
                // one repeated, the other three are pinned in their stored order.
                if (shortcut && !picks.contains(*shortcut)) picks << *shortcut;
                if (picks.size() == maxQuickShortcuts) break;
            }
            // Only unknown keys (an older catalogue): the defaults; an empty
            // list is the student's own choice.
            if (picks.isEmpty() && !keys.isEmpty()) picks = defaultQuickShortcuts();
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("loadQuickShortcuts error"), std::current_exception());
        // Picks read before the failure are discarded, so the stream gets either a full reading or
        // the defaults.
        picks = defaultQuickShortcuts();
    }
    m_quickShortcuts.add(picks);
}

bool HomeViewModel::toggleQuickShortcut(const HomeQuickShortcut &shortcut)
{
    QList<HomeQuickShortcut> picks = quickShortcuts();
    if (picks.contains(shortcut)) {
        picks.removeAll(shortcut);
    } else {
        // The limit applies to adding only; unpinning works at any count. With three pinned, a
        // fourth returns false before the stream or the store is touched.
        if (picks.size() >= maxQuickShortcuts) return false;
        picks << shortcut;
    }
    // Shown before it is saved. A failed save is logged and the call still returns true, so the
    // change then lasts for this run only.
    m_quickShortcuts.add(picks);
    QJsonArray keys;
    for (const HomeQuickShortcut &pick : picks) keys << pick.key;
    try {
        if (!SharedPreferenceManager().setString(quickShortcutPicksKey,
                                                 QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))))
            LoggingManager::logError(QStringLiteral("toggleQuickShortcut save error"));
    } catch (...) {
        LoggingManager::logError(QStringLiteral("toggleQuickShortcut save error"), std::current_exception());
    }
    return true;
}

QCoro::Task<> HomeViewModel::getBrandSettings()
{
    co_await m_brandSettings.get();
}

QCoro::Task<bool> HomeViewModel::fetchBrandSettings()
{
    // Declared outside the try because the second half compares the service's raw answer with it.
    QString cached;
    try {
        cached = SharedPreferenceManager().getString(brandSettingsKey);
        if (!cached.isEmpty()) {
            const BrandSettingsResponse kept =
                BrandSettingsResponse::fromJson(QJsonDocument::fromJson(cached.toUtf8()).object());
            if (kept.data && !kept.data->isEmpty()) BrandUtils::applyBrandSettings(kept.data->first());
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error parsing cached brand settings"), std::current_exception());
    }
    try {
        auto pending = HomeRepository::getInstance().getBrandSettings();
        const HomeRepository::BrandSettingsAnswer answer = co_await pending;
        const BrandSettingsResponse &model = answer.model;
        // Text equal to the kept copy is neither stored nor applied again. An answer with another
        // state or without settings leaves the kept copy in force.
        if (model.state == 200 && model.data && !model.data->isEmpty() && answer.rawJson != cached) {
            const bool kept = SharedPreferenceManager().setString(brandSettingsKey, answer.rawJson);
            // Settings that could not be kept are still the right ones to show.
            BrandUtils::applyBrandSettings(model.data->first());
            // Caught just below, which turns the failed save into a log entry after the settings
            // have been applied.
            if (!kept) throw std::runtime_error("the brand settings could not be kept");
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error fetching brand settings"), std::current_exception());
    }
    // The value carries no meaning: it is true after failures as well, and getBrandSettings drops
    // it.
    co_return true;
}

#include "moc_home_view_model.cpp"

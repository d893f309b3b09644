/*
 * Turns the user's pinned shortcuts into the row of home tiles, feeds the picker and opens
 * whatever screen a shortcut leads to. The picks are never changed here: a toggle goes to the
 * shared home view model, whose stream hands back a new list that is sorted, kept and announced
 * with picksChanged. Opening runs from a key to a catalogue entry, then through one table of
 * destinations that also answers whether the screen is registered. The listener must be cancelled
 * when the element goes, because its callback holds the element.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_quick_section.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "utils/logging/logging_manager.h"
#include "utils/theme/app_colors.h"
#include "utils/theme/theme_settings.h"
#include "view_model/home_view_model.h"

#include <algorithm>

namespace {

// Where a shortcut leads: a route of the route table, a plain page, or the
// schedule sheet (neither).
struct Destination {
    // At most one of the two is set. available() and openDestination() look at the route first and
    // at the page only when the route is empty.
    QString route;
    QString page;
};

Destination destinationOf(HomeQuickShortcut::Value value)
{
    using S = HomeQuickShortcut;
    // There is no default case, so a value without its own case falls through to the empty
    // destination. available() answers true for that, just as for today's classes, so a new
    // shortcut needs its entry here before it can be opened.
    switch (value) {
    case S::dailyQuiz: return {QStringLiteral("DailyQuizRoute"), {}};
    case S::aiTest: return {QStringLiteral("AiTestRoute"), {}};
    case S::currentAffairs: return {QStringLiteral("CurrentAffairsRoute"), {}};
    case S::dailyEditorial: return {{}, QStringLiteral("DailyEditorialScreen")};
    case S::challengerDrills: return {QStringLiteral("StartChallengeRoute"), {}};
    case S::pyqPapers: return {QStringLiteral("PyqPapersRoute"), {}};
    case S::ebooks: return {QStringLiteral("EbooksRoute"), {}};
    case S::rankCalculator: return {QStringLiteral("RankCalculatorRoute"), {}};
    case S::speedMaths: return {QStringLiteral("MathGamesHomeRoute"), {}};
    case S::pyqVocabBooster: return {{}, QStringLiteral("PypDictionary")};
    case S::testSeries: return {QStringLiteral("StandalonePracticeRoute"), {}};
    case S::dailyTest: return {{}, QStringLiteral("PracticeBatchListScreen")};
    // Both tests share one route; openDestination() tells them apart by the view argument it
    // passes.
    case S::chapterTest:
    case S::sectionalTest: return {QStringLiteral("PracticeTestsRoute"), {}};
    case S::todaysClasses: return {};
    }
    return {};
}

} // namespace

HomeQuickTilesState::HomeQuickTilesState(QObject *parent)
    : QObject(parent)
    , m_limitHint(new ZvShortcutLimitHint(this))
{
    HomeViewModel &vm = HomeViewModel::getInstance();
    // An event without a value, such as a failure, counts as no picks and empties the row.
    m_listener = vm.quickShortcutsStream().listen([this](const auto &event) {
        m_picks = sorted(event.value.value_or(QList<HomeQuickShortcut>()));
        emit picksChanged();
    });
    // The tile colours are worked out when tiles() is read, so a theme change must announce the
    // tiles again although the picks stay the same.
    connect(&ThemeSettings::instance(), &ThemeSettings::darkChanged, this, &HomeQuickTilesState::picksChanged);
    // Until the stored picks are read the defaults show.
    vm.loadQuickShortcuts();
}

HomeQuickTilesState::~HomeQuickTilesState() { HomeViewModel::getInstance().quickShortcutsStream().cancel(m_listener); }

QList<HomeQuickShortcut> HomeQuickTilesState::sorted(QList<HomeQuickShortcut> picks)
{
    // The enum's numeric order serves as the catalogue order, so reordering the enum's values
    // moves the tiles.
    std::stable_sort(picks.begin(), picks.end(),
                     [](const HomeQuickShortcut &a, const HomeQuickShortcut &b) { return a.value < b.value; });
    return picks;
}

bool HomeQuickTilesState::available(HomeQuickShortcut::Value value)
{
    const Destination destination = destinationOf(value);
    if (!destination.route.isEmpty()) return ScreenRegistry::instance().contains(destination.route);
    if (!destination.page.isEmpty()) return ScreenRegistry::instance().contains(destination.page);
    return true;
}

QVariantMap HomeQuickTilesState::placeOf(const HomeQuickShortcut &shortcut) const
{
    return {{QStringLiteral("key"), shortcut.key},
            {QStringLiteral("title"), shortcut.title},
            {QStringLiteral("subtitle"), shortcut.subtitle},
            {QStringLiteral("icon"), shortcut.icon},
            {QStringLiteral("color"), shortcut.colorOf(ThemeSettings::instance().dark())},
            {QStringLiteral("badge"), shortcut.free ? QStringLiteral("Free") : QString()},
            {QStringLiteral("available"), available(shortcut.value)}};
}

QVariantList HomeQuickTilesState::tiles() const
{
    QVariantList out;
    if (m_picks.isEmpty()) return out;
    // With two picks this gives two filled places and one empty map; picks past the third place
    // are left out.
    for (int i = 0; i < places; ++i) out.append(i < m_picks.size() ? placeOf(m_picks.at(i)) : QVariantMap());
    return out;
}

QStringList HomeQuickTilesState::selected() const
{
    QStringList keys;
    for (const HomeQuickShortcut &pick : m_picks) keys << pick.key;
    return keys;
}

QStringList HomeQuickTilesState::optionKeys() const
{
    QStringList keys;
    for (const HomeQuickShortcut &shortcut : HomeQuickShortcut::catalogue()) keys << shortcut.key;
    return keys;
}

QVariantMap HomeQuickTilesState::option(const QString &key, bool dark)
{
    const std::optional<HomeQuickShortcut> shortcut = HomeQuickShortcut::fromKey(key);
    // An unknown key still gets a chip, with the key as its label, no icon and the plain text
    // colour.
    if (!shortcut)
        return {{QStringLiteral("label"), key}, {QStringLiteral("icon"), QString()},
                {QStringLiteral("color"), AppColors::textPrimary(ThemeContext{dark})}};
    return {{QStringLiteral("label"), shortcut->title},
            {QStringLiteral("icon"), shortcut->icon},
            {QStringLiteral("color"), shortcut->colorOf(dark)}};
}

void HomeQuickTilesState::toggleExpanded()
{
    m_expanded = !m_expanded;
    emit expandedChanged();
}

void HomeQuickTilesState::toggle(const QString &key)
{
    const std::optional<HomeQuickShortcut> shortcut = HomeQuickShortcut::fromKey(key);
    if (!shortcut) return;
    // The view model decides whether the toggle fits and answers false when it does not. Either
    // answer goes to the hint, so a successful toggle is reported to it as well as a refused one.
    if (HomeViewModel::getInstance().toggleQuickShortcut(*shortcut)) m_limitHint->accept();
    else m_limitHint->refuse();
}

void HomeQuickTilesState::open(const QString &key)
{
    const std::optional<HomeQuickShortcut> shortcut = HomeQuickShortcut::fromKey(key);
    if (!shortcut) return;
    // The sheet belongs to the view, so it is asked for by signal; openDestination() would only
    // return false for it.
    if (shortcut->value == HomeQuickShortcut::todaysClasses) emit scheduleSheetRequested();
    else openDestination(shortcut->value);
}

bool HomeQuickTilesState::openDestination(HomeQuickShortcut::Value value)
{
    using S = HomeQuickShortcut;
    if (value == S::todaysClasses) return false;
    // Checked before any push, and against destinationOf(). The shortcuts with their own case
    // below therefore still need a matching entry in that table.
    if (!available(value)) {
        LoggingManager::logWarning(QStringLiteral("Shortcut %1 has no screen yet").arg(S::of(value).key));
        return false;
    }
    AppRouter &router = appRouter();
    // Only destinations that take arguments are listed; the others leave by the default and are
    // opened by name alone.
    switch (value) {
    case S::aiTest: router.push(AiTestRoute({.openPrevious = false})); return true;
    case S::testSeries:
        router.push(StandalonePracticeRoute({.initialIndex = 2, .title = QStringLiteral("Test Series")}, {TestSeriesRoute()}));
        return true;
    case S::chapterTest: router.push(PracticeTestsRoute({.view = PracticeTestsView::chapter})); return true;
    case S::sectionalTest: router.push(PracticeTestsRoute({.view = PracticeTestsView::sectional})); return true;
    case S::pyqPapers: router.pushNamed(QStringLiteral("PyqPapersRoute"), {{QStringLiteral("embedded"), false}}); return true;
    case S::ebooks: router.pushNamed(QStringLiteral("EbooksRoute"), {{QStringLiteral("free"), true}}); return true;
    // The list screen of the study plans, showing the daily test series.
    case S::dailyTest:
        router.pushPlainPage(QStringLiteral("PracticeBatchListScreen"), {{QStringLiteral("dailyTests"), true}});
        return true;
    default: break;
    }
    // Today's classes and unregistered screens have already returned, so a shortcut with an empty
    // route has its page set here.
    const Destination destination = destinationOf(value);
    if (!destination.route.isEmpty()) router.pushNamed(destination.route);
    else router.pushPlainPage(destination.page, {});
    return true;
}

#include "moc_home_quick_section.cpp"

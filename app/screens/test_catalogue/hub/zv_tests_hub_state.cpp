/*
 * Feeds the tests page: it loads the page's records over the network, turns them into the maps and
 * lists that QML draws, and opens the screens behind its taps. Loads are coroutines that go
 * through the shared view model, store their answer in a member and emit the single changed
 * signal, after which QML reads the properties again. The shortcut picks are not kept here but in
 * the view model, whose own change signal is passed on. A tap comes back as a key or as an index,
 * checked against the list held at that moment. Score texts and package rows are free functions
 * that use no page state.
 */
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"

#include "core/async/owned_task.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "persistence/user_data_helper.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"
#include "utils/format/date_time_extensions.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/pages.h"
#include "utils/theme/app_colors.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <algorithm>

namespace zv_board_period {
// The word loadBoard puts in the leaderboard request for a period, not a text for the student.
QString keyOf(ZvBoardPeriod period)
{
    switch (period) {
    case ZvBoardPeriod::today: return QStringLiteral("today");
    case ZvBoardPeriod::week: return QStringLiteral("week");
    case ZvBoardPeriod::overall: return QStringLiteral("overall");
    }
    // Reached only by a value outside the enumerators, which a cast from int can make. With no
    // default case the compiler can warn when a new period lacks its text.
    return {};
}
QString labelOf(ZvBoardPeriod period)
{
    switch (period) {
    case ZvBoardPeriod::today: return QStringLiteral("Today");
    case ZvBoardPeriod::week: return QStringLiteral("This week");
    case ZvBoardPeriod::overall: return QStringLiteral("Overall");
    }
    return {};
}
// Only the week reads differently in the menu: "Weekly" there, "This week" in the student's own
// line.
QString menuLabelOf(ZvBoardPeriod period)
{
    return period == ZvBoardPeriod::week ? QStringLiteral("Weekly") : labelOf(period);
}
QString emptyTextOf(ZvBoardPeriod period)
{
    switch (period) {
    case ZvBoardPeriod::today: return QStringLiteral("Nobody on today's board yet.");
    case ZvBoardPeriod::week: return QStringLiteral("Nobody on this week's board yet.");
    case ZvBoardPeriod::overall: return QStringLiteral("Nobody on this board yet.");
    }
    return {};
}
} // namespace zv_board_period

namespace zv_tests_hub_detail {

// One shared instance behind every request and the picks, so a pick changed elsewhere reaches this
// page through its signal.
TestSeriesViewModel &viewModel() { return TestSeriesViewModel::getInstance(); }

// Material icon names of the practice kinds.
QString iconOf(ZvTestsShortcut shortcut)
{
    switch (shortcut) {
    case ZvTestsShortcut::myTests: return QStringLiteral("assignment_turned_in");
    case ZvTestsShortcut::myPractice: return QStringLiteral("insights");
    case ZvTestsShortcut::liveTest: return QStringLiteral("sensors");
    case ZvTestsShortcut::pyqPapers: return QStringLiteral("history_edu");
    case ZvTestsShortcut::chapterTest: return QStringLiteral("menu_book");
    case ZvTestsShortcut::sectionalTest: return QStringLiteral("view_agenda");
    case ZvTestsShortcut::dailyQuiz: return QStringLiteral("bolt");
    case ZvTestsShortcut::aiTest: return QStringLiteral("auto_awesome");
    case ZvTestsShortcut::savedQuestions: return QStringLiteral("bookmark");
    // A shortcut without an icon of its own still gets one, so a tile is never left with an empty
    // name.
    default: return QStringLiteral("quiz");
    }
}

QVariantMap shortcutMap(ZvTestsShortcut shortcut)
{
    return {{QStringLiteral("key"), zv_tests_shortcut::keyOf(shortcut)},
            {QStringLiteral("label"), zv_tests_shortcut::labelOf(shortcut)},
            {QStringLiteral("icon"), iconOf(shortcut)}};
}

// Takes the theme as a flag because three of the shortcuts change with it; the rest keep their
// plain accent in both themes.
QColor colorOf(ZvTestsShortcut shortcut, bool dark)
{
    const ThemeContext theme{dark};
    switch (shortcut) {
    // My Tests has the ink colour itself, which turns light in the dark theme.
    case ZvTestsShortcut::myTests: return AppColors::textPrimary(theme);
    // These accents are dark enough to need the theme's text form.
    case ZvTestsShortcut::myPractice:
    case ZvTestsShortcut::savedQuestions: return AppColors::accentText(zv_tests_shortcut::accentOf(shortcut), theme);
    default: return zv_tests_shortcut::accentOf(shortcut);
    }
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is made
// linear before weighting, so the scale is not that of the hex digits: the middle grey #808080
// comes to about 0.22, well below the 0.5 at which topSeries calls a card light.
double luminance(const QColor &color)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// "#RRGGBB" or "#AARRGGBB"; none for anything else.
std::optional<QColor> hexColor(const std::optional<QString> &text)
{
    if (!text) return std::nullopt;
    // QColor would also take names such as "red" and the short "#RGB"; the pattern turns those
    // down first, so the caller falls back to its own colour. With eight digits QColor reads the
    // alpha from the first two. Static, so the pattern is built once.
    static const QRegularExpression form(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    if (!form.match(*text).hasMatch()) return std::nullopt;
    return QColor(*text);
}

} // namespace zv_tests_hub_detail

namespace zth = zv_tests_hub_detail;

// Rounds to one decimal first and then splits the result, so that a carry reaches the whole part.
// Halves go away from zero: 3.25 is shown as 3.3.
QString zvBoardScore(double value)
{
    // Infinity and NaN have no tenths, and llround gives no defined result for them, so they skip
    // the arithmetic below.
    if (!std::isfinite(value)) return zvGroup(value);
    const double rounded = std::round(value * 10) / 10;
    // The whole part of the rounded value: 1.96 is 2.0, never "1".
    const double whole = std::trunc(rounded);
    // Works on the absolute value, since % on a negative number gives a negative digit. llround is
    // needed as the product can fall just under the integer, where a plain cast would lose a
    // tenth. For 1.96: rounded 2.0, times ten 20, digit 0, so the text ends without a decimal.
    const int tenths = int(std::llround(std::fabs(rounded) * 10) % 10);
    const QString wholeText = zvGroup(whole);
    if (tenths == 0) return wholeText;
    // Between -1 and 0 the whole part is zero and the sign has to be put in front here: -0.5 has
    // whole part 0 and tenths 5. From -1 down the whole part is itself negative and goes to
    // zvGroup as such.
    const QString minus = rounded < 0 && rounded > -1 ? QString(QChar(0x2212)) : QString();
    return minus + wholeText + QLatin1Char('.') + QString::number(tenths);
}

// The singular is chosen from the finished text, not from the value: 1.04 is shown as "1" and so
// gets "pt", while 1.5 keeps "pts". Units other than "pts" stay as they came, and an empty unit
// adds no trailing space.
QString zvMyBoardScore(const QString &unit, double value)
{
    const QString text = zvBoardScore(value);
    const QString shownUnit = text == QLatin1String("1") && unit == QLatin1String("pts") ? QStringLiteral("pt") : unit;
    return shownUnit.isEmpty() ? text : text + QLatin1Char(' ') + shownUnit;
}


// The carousel is a child of this object and is deleted with it. Both connections have this object
// as their receiver, so Qt drops them when it is destroyed, though the view model lives on.
ZvTestsHubState::ZvTestsHubState(QObject *parent) : QObject(parent), m_bannerCarousel(new HomeBannerCarouselState(this))
{
    m_bannerCarousel->setTapSource(QStringLiteral("ZvTestsBanner"));
    m_limitHintTimer.setSingleShot(true);
    m_limitHintTimer.setInterval(limitHintMs);
    connect(&m_limitHintTimer, &QTimer::timeout, this, [this] {
        m_limitHint = false;
        emit changed();
    });
    connect(&zth::viewModel(), &TestSeriesViewModel::zvTestsShortcutsChanged, this, &ZvTestsHubState::changed);
}

// Safe to call again from QML: only the first call loads. The quiz flag and the board wait for the
// top series, while the packages are fetched alongside.
void ZvTestsHubState::start()
{
    if (m_started) return;
    m_started = true;
    zth::viewModel().loadZvTestsShortcuts();
    // The lambda captures nothing and takes the state as a parameter: captures live in the lambda
    // object, which is gone after this statement, while parameters are copied into the coroutine's
    // frame and last across the wait.
    [](ZvTestsHubState *self) -> QCoro::Task<> {
        // loadTopSeries handles its own failure, so the refresh follows a failed load too; only a
        // destroyed page stops it.
        if ((co_await settle(self, self->loadTopSeries())).ownerGone) co_return;
        self->refresh();
    }(this);
    loadPackages();
}

// Starts both loads without waiting. Each one emits changed on its own, in whichever order the
// answers come.
void ZvTestsHubState::refresh()
{
    loadQuizFlag();
    loadBoard();
}

void ZvTestsHubState::reloadTopSeries() { loadTopSeries(); }

// A failed load keeps the series already held, so a reload after a visit can't empty the carousel.
QCoro::Task<> ZvTestsHubState::loadTopSeries()
{
    const auto outcome = co_await settle(this, zth::viewModel().getZvTestsTopSeries(m_canceler.cancelToken()));
    if (outcome.ownerGone) co_return;
    if (outcome.succeeded()) m_topSeries = *outcome.value;
    else LoggingManager::logError(QStringLiteral("getZvTestsTopSeries error"), outcome.failure);
    // Set on failure as well, otherwise headerSlot would stay at "skeleton" for good.
    m_topSeriesDone = true;
    emit changed();
    // Tests the list held, not the latest answer: after a failed reload with older series still
    // there, no banners are fetched.
    if (m_topSeries.isEmpty()) co_await loadBanners();
}

QCoro::Task<> ZvTestsHubState::loadBanners()
{
    // One request per state object. The flag is set before the wait, so a second call made while
    // the first is under way returns here.
    if (m_bannerRequested) co_return;
    m_bannerRequested = true;
    const auto outcome = co_await settle(this, zth::viewModel().getZvTestsBanners(m_canceler.cancelToken()));
    if (outcome.ownerGone) co_return;
    if (!outcome.succeeded()) LoggingManager::logError(QStringLiteral("getZvTestsBanners error"), outcome.failure);
    // A failure is stored as an empty list rather than as none. headerSlot takes none for "still
    // loading", and an empty list lets it close the slot.
    m_banners = outcome.succeeded() ? *outcome.value : QList<BannerItem>{};
    m_bannerCarousel->setBanners(*m_banners);
    emit changed();
}

QCoro::Task<> ZvTestsHubState::loadQuizFlag()
{
    // The date is taken after the conversion to IST, so the day turns at Indian midnight: at 19:00
    // UTC it is already 00:30 on the next day.
    const QDate today = DateTimeExtensions::asIst(Clock::system().now()).date();
    const auto outcome = co_await settle(this, zth::viewModel().getTodayQuiz(today, m_canceler.cancelToken()));
    if (!outcome.succeeded()) co_return;
    const QList<QuizSeriesData> &quizzes = *outcome.value;
    // One quiz not yet attempted is enough, and a day without quizzes gives false. On a failed
    // request the earlier flag stays.
    m_quizPending = std::any_of(quizzes.cbegin(), quizzes.cend(),
                                [](const QuizSeriesData &quiz) { return quiz.isAttempted != 1; });
    emit changed();
}

// Without a period this reloads the one shown; selectPeriod passes another one to switch. m_period
// moves only once an answer is in, so the menu keeps the old choice until then.
QCoro::Task<> ZvTestsHubState::loadBoard(std::optional<ZvBoardPeriod> period)
{
    const ZvBoardPeriod asked = period.value_or(m_period);
    // The first load is no switch, as no board is held yet.
    const bool isSwitch = m_board.has_value() && asked != m_period;
    m_requestedPeriod = asked;
    const auto outcome = co_await settle(
        this, zth::viewModel().getZvTestsLeaderboard(m_canceler.cancelToken(), zv_board_period::keyOf(asked)));
    // The latest request wins. Tap week and then overall: when the week's answer comes,
    // m_requestedPeriod is already overall and the answer is dropped. ownerGone must be tested
    // first, because m_requestedPeriod belongs to the object that may be gone.
    if (outcome.ownerGone || m_requestedPeriod != asked) co_return;
    if (!outcome.succeeded()) {
        // The student is told only about a switch they asked for; a failed reload in the
        // background leaves the board as it was without a word.
        if (isSwitch) ToastUtils::handleErrors(outcome.failure, this);
        co_return;
    }
    m_period = asked;
    const std::optional<ZvTestsLeaderboard> &answer = *outcome.value;
    if (answer || !isSwitch) {
        m_board = answer;
        // The made rows belong to the old board. Whoever sets m_board must clear them too, or
        // boardEntries goes on returning the old list.
        m_boardEntries.reset();
    }
    // Never set back to false: once a board has had content, a held board without rows stays on
    // the page with its empty text instead of vanishing.
    if (answer && answer->hasContent()) m_boardShown = true;
    emit changed();
}

QCoro::Task<> ZvTestsHubState::loadPackages()
{
    m_packagesLoading = true;
    emit changed();
    const auto outcome = co_await settle(this, zth::viewModel().getTestPackages(m_canceler.cancelToken()));
    if (outcome.ownerGone) co_return;
    // Cleared before the outcome is looked at, so the loading state ends on failure too, with the
    // earlier packages kept.
    m_packagesLoading = false;
    if (outcome.succeeded()) m_packages = TestSeriesModel::boughtFirst(*outcome.value);
    else LoggingManager::logError(QStringLiteral("getTestPackages error"), outcome.failure);
    emit changed();
}

QVariantList ZvTestsHubState::topSeries() const
{
    QVariantList list;
    for (const ZvTopSeries &series : m_topSeries) {
        // A missing or malformed colour gives the dark ink, which then gets white text by the test
        // below.
        const QColor background = zth::hexColor(series.color).value_or(QColor(QStringLiteral("#16140F")));
        const bool lightCard = zth::luminance(background) > 0.5;
        QColor foreground = lightCard ? QColor(QStringLiteral("#16140F")) : QColor(Qt::white);
        QColor chip = foreground;
        // The chip is the text colour made faint, 8% on a light card and 16% on a dark one.
        chip.setAlphaF(lightCard ? 0.08 : 0.16);
        list << QVariantMap{{QStringLiteral("id"), series.id},
                            {QStringLiteral("packageName"), series.packageName},
                            {QStringLiteral("background"), background},
                            {QStringLiteral("foreground"), foreground},
                            {QStringLiteral("chip"), chip},
                            {QStringLiteral("features"), QVariant(series.features.mid(0, 2))},
                            {QStringLiteral("teacherPhoto"), series.teacherPhoto.value_or(QString())},
                            {QStringLiteral("isFree"), series.isFree},
                            {QStringLiteral("bannerTag"), series.bannerTag.value_or(QString()).toUpper()},
                            {QStringLiteral("forYourExam"), series.forYourExam}};
    }
    return list;
}

// The order of the tests matters: series win over banners, even if banners were loaded earlier.
// With no series the slot is "skeleton" until both answers are in, then "banners", or empty if
// that list is empty too.
QString ZvTestsHubState::headerSlot() const
{
    if (!m_topSeries.isEmpty()) return QStringLiteral("carousel");
    if (!m_topSeriesDone || !m_banners) return QStringLiteral("skeleton");
    if (!m_banners->isEmpty()) return QStringLiteral("banners");
    return {};
}

QVariantList ZvTestsHubState::banners() const
{
    QVariantList list;
    if (m_banners)
        for (const BannerItem &banner : *m_banners)
            list << QVariantMap{{QStringLiteral("title"), banner.title},
                                {QStringLiteral("image"), banner.mobileBannerImage.value_or(QString())}};
    return list;
}

QVariantList ZvTestsHubState::shortcutTiles() const
{
    // A copy, since sorting must not reorder the view model's list. The tiles follow the enum's
    // order, whatever order the student picked them in; pickedKeys sorts the same way.
    QList<ZvTestsShortcut> picks = zth::viewModel().zvTestsShortcuts();
    std::sort(picks.begin(), picks.end());
    QVariantList tiles;
    for (const ZvTestsShortcut pick : picks) tiles << zth::shortcutMap(pick);
    return tiles;
}

QVariantList ZvTestsHubState::practiceRows() const
{
    const QList<ZvTestsShortcut> &picks = zth::viewModel().zvTestsShortcuts();
    QVariantList rows;
    for (const ZvTestsShortcut shortcut : TestSeriesViewModel::zvTestsShortcutsOffered()) {
        // A picked shortcut already has a tile, so it leaves this list and comes back when it is
        // unpicked.
        if (picks.contains(shortcut)) continue;
        QVariantMap row = zth::shortcutMap(shortcut);
        switch (shortcut) {
        case ZvTestsShortcut::aiTest:
        case ZvTestsShortcut::liveTest:
        case ZvTestsShortcut::pyqPapers:
        case ZvTestsShortcut::chapterTest:
        case ZvTestsShortcut::sectionalTest:
            row.insert(QStringLiteral("tag"), QStringLiteral("Free"));
            row.insert(QStringLiteral("tagColor"), QStringLiteral("#1E7A47"));
            break;
        case ZvTestsShortcut::dailyQuiz:
            // The tag follows the flag from loadQuizFlag, so it can go after the student returns
            // from the quiz.
            if (m_quizPending) {
                row.insert(QStringLiteral("tag"), QStringLiteral("Updated"));
                row.insert(QStringLiteral("tagColor"), QStringLiteral("#8A6420"));
            }
            break;
        default: break;
        }
        rows << row;
    }
    return rows;
}

// The property is CONSTANT, so QML isn't told of changes; the offered list must stay fixed while
// the page lives.
QStringList ZvTestsHubState::offeredKeys() const
{
    QStringList keys;
    for (const ZvTestsShortcut shortcut : TestSeriesViewModel::zvTestsShortcutsOffered())
        keys << zv_tests_shortcut::keyOf(shortcut);
    return keys;
}

QVariantMap ZvTestsHubState::offeredOption(const QString &key) const
{
    const std::optional<ZvTestsShortcut> shortcut = zv_tests_shortcut::fromKey(key);
    // A known key that isn't offered gives an empty map, just as an unknown one does.
    if (!shortcut || !TestSeriesViewModel::zvTestsShortcutsOffered().contains(*shortcut)) return {};
    return zth::shortcutMap(*shortcut);
}

QColor ZvTestsHubState::shortcutColor(const QString &key, bool dark)
{
    const std::optional<ZvTestsShortcut> shortcut = zv_tests_shortcut::fromKey(key);
    return shortcut ? zth::colorOf(*shortcut, dark) : AppColors::textPrimary(ThemeContext{dark});
}

QVariantList ZvTestsHubState::pickedKeys() const
{
    QList<ZvTestsShortcut> picks = zth::viewModel().zvTestsShortcuts();
    std::sort(picks.begin(), picks.end());
    QVariantList keys;
    for (const ZvTestsShortcut pick : picks) keys << zv_tests_shortcut::keyOf(pick);
    return keys;
}

void ZvTestsHubState::toggleShortcut(const QString &key)
{
    const std::optional<ZvTestsShortcut> shortcut = zv_tests_shortcut::fromKey(key);
    if (!shortcut) return;
    // False means the view model refused the change, and the hint is lit. Starting a running timer
    // begins its time anew: refusals at 0 and 1500 ms put the hint out at 3700 ms. A change that
    // is accepted puts it out at once.
    if (zth::viewModel().toggleZvTestsShortcut(*shortcut)) {
        m_limitHintTimer.stop();
        m_limitHint = false;
    } else {
        m_limitHint = true;
        m_limitHintTimer.start();
    }
    emit changed();
}

QVariantList ZvTestsHubState::packages() const { return test_series_package_row::rowsData(m_packages); }

QVariantList ZvTestsHubState::boardEntries() const
{
    if (m_boardEntries) return *m_boardEntries;
    // Stored before it is filled, so a missing board is remembered as an empty list as well. The
    // reference points into the member, which is why this const method needs it mutable.
    QVariantList &list = m_boardEntries.emplace();
    if (!m_board) return list;
    for (const ZvTestsLeaderboardRow &row : m_board->entries) {
        ZvLeaderboardEntry entry;
        entry.rank = int(row.rank);
        entry.name = row.name;
        entry.avatarUrl = row.avatarUrl;
        entry.score = zvBoardScore(row.score);
        list << entry.toVariant();
    }
    return list;
}

QVariantMap ZvTestsHubState::boardMe() const
{
    ZvLeaderboardMe me;
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    // Only a picture that isn't empty counts; it stands in when the board's row brings none.
    const std::optional<QString> picture =
        user && !user->profilePic.isEmpty() ? std::optional<QString>(user->profilePic) : std::nullopt;
    if (m_board && m_board->me) {
        const ZvTestsLeaderboardRow &row = *m_board->me;
        me.rank = QStringLiteral("#") + zvGroup(double(row.rank));
        me.score = zvMyBoardScore(row.scoreUnit, row.score);
        // Parts the row lacks are left out together with their separator: 12 tests and 80% give
        // "12 tests · 80% accuracy", the tests alone give "12 tests".
        QStringList detail;
        if (row.testsTaken)
            detail << (*row.testsTaken == 1 ? QStringLiteral("1 test") : QStringLiteral("%1 tests").arg(*row.testsTaken));
        if (row.accuracyPct) detail << QStringLiteral("%1% accuracy").arg(*row.accuracyPct);
        me.hint = detail.join(QStringLiteral(" · "));
        me.avatarUrl = row.avatarUrl ? row.avatarUrl : picture;
        me.lead = zv_board_period::labelOf(m_period);
    } else {
        // Without a row of their own the student sees a dash for both rank and score, and no
        // period.
        me.rank = QString(QChar(0x2013));
        me.score = QString(QChar(0x2013));
        me.hint = QStringLiteral("Attempt a test to get ranked");
        me.avatarUrl = picture;
    }
    QVariantMap line = me.toVariant();
    // Added after both branches, so the name is there with or without a rank.
    line.insert(QStringLiteral("name"),
                ZvLeaderboard::myNameOf(user ? std::optional<QString>(user->firstName) : std::nullopt,
                                        user ? std::optional<QString>(user->lastName) : std::nullopt));
    return line;
}

QVariantList ZvTestsHubState::periodLabels() const
{
    QVariantList labels;
    // Must keep the enum's order: QML sends back a label's place, which selectPeriod casts to the
    // enum, and periodIndex hands the enum's number out as a place.
    for (const ZvBoardPeriod period : {ZvBoardPeriod::today, ZvBoardPeriod::week, ZvBoardPeriod::overall})
        labels << zv_board_period::menuLabelOf(period);
    return labels;
}

QString ZvTestsHubState::boardEmptyText() const { return zv_board_period::emptyTextOf(m_period); }

void ZvTestsHubState::selectPeriod(int index)
{
    // The upper bound is the last enumerator, so a period added after overall needs this line
    // changed too. Here 0 to 2 pass, and 1 asks for the week.
    if (index < 0 || index > int(ZvBoardPeriod::overall)) return;
    loadBoard(ZvBoardPeriod(index));
}

void ZvTestsHubState::openShortcut(const QString &key)
{
    const std::optional<ZvTestsShortcut> shortcut = zv_tests_shortcut::fromKey(key);
    if (!shortcut) return;
    AppRouter &router = appRouter();
    // The callback can run after the page has been destroyed; the guarded pointer is then null and
    // nothing is called.
    QPointer<ZvTestsHubState> self(this);
    const AppRouter::ResultCallback refreshOnReturn = [self](const QVariant &) {
        if (self) self->refresh();
    };
    switch (*shortcut) {
    case ZvTestsShortcut::myTests:
        // The student's own test-series attempts.
        router.push(MyPracticeScreenRoute({.filter = MyPracticeFilter::series}), refreshOnReturn);
        break;
    case ZvTestsShortcut::myPractice:
        router.push(MyPracticeScreenRoute({.filter = MyPracticeFilter::all}), refreshOnReturn);
        break;
    case ZvTestsShortcut::liveTest:
        // The index goes with the child route: 3 with LiveTestRoute here, 2 with TestSeriesRoute
        // in openTile. Change the two together.
        router.push(StandalonePracticeRoute({.initialIndex = 3, .title = QStringLiteral("Live Test")}, {LiveTestRoute()}),
                    refreshOnReturn);
        break;
    case ZvTestsShortcut::pyqPapers: router.push(PyqPapersRoute({.embedded = false}), refreshOnReturn); break;
    case ZvTestsShortcut::chapterTest:
        router.push(PracticeTestsRoute({.view = PracticeTestsView::chapter}), refreshOnReturn);
        break;
    case ZvTestsShortcut::sectionalTest:
        router.push(PracticeTestsRoute({.view = PracticeTestsView::sectional}), refreshOnReturn);
        break;
    case ZvTestsShortcut::dailyQuiz: router.push(DailyQuizRoute(), refreshOnReturn); break;
    case ZvTestsShortcut::aiTest: router.push(AiTestRoute({.openPrevious = false}), refreshOnReturn); break;
    case ZvTestsShortcut::savedQuestions:
        // Pushed without the callback, so coming back from here asks for neither the quiz nor the
        // board again.
        router.push(SavedQuestionRoute({.userId = MyDevice::userId().value_or(QString())}));
        break;
    default: break;
    }
}

// Takes the tile's name from QML; a name that matches none of the three does nothing.
void ZvTestsHubState::openTile(const QString &tile)
{
    AppRouter &router = appRouter();
    QPointer<ZvTestsHubState> self(this);
    const AppRouter::ResultCallback refreshOnReturn = [self](const QVariant &) {
        if (self) self->refresh();
    };
    // The daily test series, on the list screen of the study plans.
    if (tile == QLatin1String("dayWise"))
        router.pushPlainPage(QStringLiteral("PracticeBatchListScreen"), {{QStringLiteral("dailyTests"), true}}, refreshOnReturn);
    else if (tile == QLatin1String("testSeries"))
        router.push(StandalonePracticeRoute({.initialIndex = 2, .title = QStringLiteral("Test Series")}, {TestSeriesRoute()}),
                    refreshOnReturn);
    else if (tile == QLatin1String("examWise"))
        router.pushPlainPage(QStringLiteral("ExamWiseTestsScreen"), {}, refreshOnReturn);
}

void ZvTestsHubState::openTopSeries(int index)
{
    if (index < 0 || index >= m_topSeries.size()) return;
    const ZvTopSeries &series = m_topSeries.at(index);
    QPointer<ZvTestsHubState> self(this);
    PageNavigation::openTestSeriesList({.packageId = series.id,
                                        .packageName = series.packageName,
                                        .packageImage = series.packageImage.value_or(QString())},
                                       [self] {
                                           // Closing the list fetches the top series again, not
                                           // the quiz flag and the board as the shortcuts do.
                                           if (self) self->reloadTopSeries();
                                       });
}

void ZvTestsHubState::openPackage(int index)
{
    if (index < 0 || index >= m_packages.size()) return;
    test_series_package_row::open(m_packages.at(index));
}

// The index is into the same list that the carousel was given, and the source name is the one set
// on the carousel. The global openBanner needs its leading colons, as this method hides it.
void ZvTestsHubState::openBanner(int index)
{
    if (!m_banners || index < 0 || index >= m_banners->size()) return;
    ::openBanner(this, m_banners->at(index), QStringLiteral("ZvTestsBanner"));
}

namespace test_series_package_row {
QVariantMap rowData(const TestSeriesModel &package)
{
    // The first test keeps a package without tests from counting as all free, since 0 >= 0 holds.
    // With 3 of 10 free the row says "3 free"; with 10 of 10 that text is empty.
    const bool allFree = package.testCount >= 1 && package.freeCount >= package.testCount;
    return {{QStringLiteral("id"), package.id},
            {QStringLiteral("packageName"), package.packageName},
            {QStringLiteral("packageImage"), package.packageImage},
            {QStringLiteral("tests"),
             QStringLiteral("%1 %2").arg(package.testCount).arg(package.testCount == 1 ? QStringLiteral("test")
                                                                                      : QStringLiteral("tests"))},
            {QStringLiteral("free"),
             package.freeCount > 0 && !allFree ? QStringLiteral("%1 free").arg(package.freeCount) : QString()},
            {QStringLiteral("languages"), testSeriesLanguagesLabel(package.languages).value_or(QString())},
            {QStringLiteral("bought"), package.bought()}};
}

QVariantList rowsData(const QList<TestSeriesModel> &packages)
{
    QVariantList rows;
    rows.reserve(packages.size());
    // Each row keyed by its package, a package listed twice once per time,
    // so a list kept by key shows every row; `index` is the row's place,
    // which a tap opens.
    QHash<QString, int> seen;
    for (const TestSeriesModel &package : packages) {
        QVariantMap row = rowData(package);
        // A new id starts at 0 in the hash. The ids a, b, a give the keys a, b and a#1.
        const int times = seen[package.id]++;
        row.insert(QStringLiteral("key"), times == 0 ? package.id : package.id + QLatin1Char('#') + QString::number(times));
        // Read before the row is added, so the first row gets 0 and the number matches the
        // package's place in the list passed in.
        row.insert(QStringLiteral("index"), int(rows.size()));
        rows << row;
    }
    return rows;
}

// The callback is taken by value so that it can be moved on; when it is left out, an empty
// function is passed.
void open(const TestSeriesModel &package, std::function<void()> onClosed)
{
    PageNavigation::openTestSeriesList({.packageId = package.id,
                                        .packageName = package.packageName,
                                        .packageImage = package.packageImage,
                                        .isTempPkg = package.isTempPkg},
                                       std::move(onClosed));
}
} // namespace test_series_package_row

#include "moc_zv_tests_hub_state.cpp"

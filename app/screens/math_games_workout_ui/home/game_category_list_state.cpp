/*
 * Loads the math topics, arranges them as the sections the list shows and reloads them when
 * progress was made elsewhere. The first load and the one after an error run in the foreground,
 * with the view model's state giving the phase; refreshTopics() runs quietly behind its own
 * refreshing flag. Each change of the view model leads to rebuild(), which renews the sections on
 * success. m_seenRevision, compared with the repository's progress revision, decides whether
 * coming back costs a request. Tapped titles are turned into routes by destinationOf().
 */
#include "screens/math_games_workout_ui/home/game_category_list_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "repository/math_workout_repository.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/toast/toast_utils.h"
#include "view_model/math_workout_view_model.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

const QString kBattleTitle = QStringLiteral("1v1 Battles");

// Either spelling keeps the topic out of the tiles, since the custom quest card stands for it.
bool isCustom(const QString &title)
{
    return title == QLatin1String("Customizable") || title == QLatin1String("Customisable");
}

bool isTopic(const GameCategory &topic) { return !isCustom(topic.title) && topic.title != kBattleTitle; }

} // namespace

// The revision is taken at construction, so progress recorded after that differs from it and the
// next return reloads.
GameCategoryListState::GameCategoryListState(QObject *parent)
    : QObject(parent)
    , m_viewModel(new MathWorkoutViewModel(this))
    , m_seenRevision(MathWorkoutRepository::mathProgressRevision())
{
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, &GameCategoryListState::rebuild);
}

GameCategoryListState::~GameCategoryListState() { dispose(); }

void GameCategoryListState::componentComplete()
{
    placeIn(this);
    loadInForeground();
}

QString GameCategoryListState::phase() const
{
    switch (m_viewModel->state()) {
    case MathWorkoutViewModel::State::error: return QStringLiteral("error");
    case MathWorkoutViewModel::State::success: return QStringLiteral("ready");
    // States other than error and success show the loader.
    default: return QStringLiteral("loading");
    }
}

QString GameCategoryListState::errorText() const
{
    return phase() == QLatin1String("error") ? ZvLoadError::messageFor(m_viewModel->lastError()) : QString();
}

// The argument false asks for the load with the loader; refreshTopics() passes true for the quiet
// one.
void GameCategoryListState::loadInForeground() { m_viewModel->fetchGamesTopics(false); }

void GameCategoryListState::reloadAfterPageClosed()
{
    const int revision = MathWorkoutRepository::mathProgressRevision();
    if (m_viewModel->state() == MathWorkoutViewModel::State::error) {
        // The foreground load covers everything up to this revision, so it can be marked as seen
        // beforehand. Should the load fail, the state is error again and the next return comes
        // through this branch whatever the revision.
        m_seenRevision = revision;
        loadInForeground();
    } else if (revision != m_seenRevision) {
        // The seen revision is not touched here: refreshTopics() moves it once the answer has
        // arrived.
        refreshTopics();
    }
    // Coming back without a new result or setting costs no request.
}

void GameCategoryListState::refreshTopics()
{
    // The object is handed over as a parameter because parameters are copied into the coroutine's
    // frame. A capture would live in the lambda itself, which is gone when refreshTopics() returns
    // while the request still runs.
    auto run = [](GameCategoryListState *self) -> QCoro::Task<> {
        // Read before the request: a result submitted meanwhile still makes
        // the next return reload.
        const int revision = MathWorkoutRepository::mathProgressRevision();
        // Numbers the runs so that the newest one wins. If run 1 answers while run 2 is out, it
        // finds the counter at 2 and leaves; run 2 then clears the flag.
        const int run = ++self->m_refreshRuns;
        self->m_refreshing = true;
        emit self->refreshingChanged();
        const auto outcome = co_await settle(self, self->m_viewModel->fetchGamesTopics(true));
        // The list may be destroyed during the wait, so this check has to come before any use of
        // self.
        if (outcome.ownerGone) co_return;
        // Overtaken by a later reload: that one answers for both.
        if (run != self->m_refreshRuns) co_return;
        self->m_refreshing = false;
        emit self->refreshingChanged();
        // An answer without a value counts as a failure.
        if (outcome.value.value_or(false)) {
            self->m_seenRevision = revision;
            co_return;
        }
        // The topics shown stay; the seen revision too, so the next return retries.
        // A page opened over the list meanwhile is not told of it.
        const std::exception_ptr error = self->m_viewModel->lastError();
        if (ApiManager::isPageLeft(error) || !self->tabOnScreen()) co_return;
        ToastUtils::showToast(ZvLoadError::messageFor(error));
    };
    // The task can be dropped: a QCoro task starts at once and runs on without its handle.
    run(this);
}

std::optional<GameCategoryListState::Destination> GameCategoryListState::destinationOf(const QString &title)
{
    // Titles exactly as the service writes them, misspellings included.
    static const QStringList startTitles = {
        "Addition",  "Substraction",          "Percentage",   "Multiplication",
        "Division",  "Tables",                "Multiplication Tables",
        "Addition & Substraction",            "Multiplication & Division",
        "Square",    "Cubes",                 "Cube root",    "Mixed",
        "Arithmetic Memory",                  "Square Root",  "Miscellaneous",
        "Exponents", "Error Practice"};
    // The match is exact, case included: "Substraction" opens GameStartRoute with that title as
    // argument, while "Subtraction" finds nothing.
    if (startTitles.contains(title))
        return Destination{QStringLiteral("GameStartRoute"), {{QStringLiteral("title"), title}}};
    if (title == QLatin1String("Customizable")) return Destination{QStringLiteral("CustomizableRoute"), {}};
    if (title == kBattleTitle) return Destination{QStringLiteral("StartPVPRoute"), {}};
    return std::nullopt;
}

bool GameCategoryListState::openTopic(const QString &title)
{
    const std::optional<Destination> destination = destinationOf(title);
    if (!destination) return false;
    // False can also mean that the router did not push the page, not just that the title is
    // unknown.
    return appRouter().pushNamed(destination->route, destination->arguments);
}

void GameCategoryListState::openCustomWorkout() { appRouter().pushNamed(QStringLiteral("CustomizableRoute")); }

QVariantMap GameCategoryListState::tileOf(const GameCategory &topic)
{
    // A missing progress counts as 0. Both cleared and started follow this clamped value and not
    // the percentage, so the two figures may differ slightly.
    const double progress = std::clamp(topic.progress.value_or(0.0), 0.0, 1.0);
    const bool cleared = progress >= 1.0;
    const bool started = progress > 0.0;
    // The service's own percentage may stray outside 0..100; the bar cannot.
    const qint64 percent =
        std::clamp<qint64>(topic.progressPercentage.value_or(qint64(std::lround(progress * 100))), 0, 100);
    QString state;
    if (cleared) state = QStringLiteral("cleared");
    else if (started) state = QString::number(percent) + QStringLiteral(" percent done");
    else state = QStringLiteral("not started");
    return {{QStringLiteral("title"), topic.title},
            {QStringLiteral("image"), topic.image},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("cleared"), cleared},
            {QStringLiteral("started"), started},
            {QStringLiteral("percent"), percent},
            {QStringLiteral("label"), topic.title + QStringLiteral(", ") + state}};
}

QVariantList GameCategoryListState::sectionsOf(const GameCategoryResponseModel &topics)
{
    // The table points into the topics passed in and serves this call alone. A null cardAfter
    // means that no card follows the world.
    const struct {
        const char *title;
        const char *tone;
        const QList<GameCategory> *topics;
        const char *cardAfter; // the quest card that follows the world
    } worlds[] = {
        {"Basics", "blue", &topics.basicTopics, "custom"},
        {"Mixed", "green", &topics.mixedTopics, "battle"},
        {"Advanced", "violet", &topics.advancedTopics, nullptr},
        {"More", "red", &topics.miscellaneousTopics, nullptr},
    };
    const bool hasBattle = !battleTitleOf(topics).isEmpty();
    QVariantList out;
    for (const auto &world : worlds) {
        // Called on both paths below, so a card keeps its place even when its world has no tiles.
        // The custom card needs no topic, the battle card does. A null cardAfter becomes an empty
        // string, so converting it before the test does no harm.
        const auto card = [&] {
            const QString kind = QString::fromLatin1(world.cardAfter);
            if (world.cardAfter && (kind == QLatin1String("custom") || hasBattle))
                out.append(QVariantMap{{QStringLiteral("kind"), kind}});
        };
        QVariantList tiles;
        for (const GameCategory &topic : *world.topics)
            if (isTopic(topic)) tiles.append(tileOf(topic));
        if (tiles.isEmpty()) { // the world and its heading disappear
            card();
            continue;
        }
        QVariantList rows;
        // Cuts the tiles into rows of three: 7 tiles give 3, 3 and 1, the last row filled with two
        // empty cells.
        for (qsizetype at = 0; at < tiles.size(); at += 3) {
            QVariantList row = tiles.mid(at, 3);
            while (row.size() < 3) row.append(QVariant()); // empty cells fill the last row
            // Wrapped in a QVariant, because appending a list to a list would add its cells one by
            // one instead of nesting the row.
            rows.append(QVariant(row));
        }
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("world")},
                               {QStringLiteral("title"), QString::fromLatin1(world.title)},
                               {QStringLiteral("tone"), QString::fromLatin1(world.tone)},
                               {QStringLiteral("rows"), rows}});
        card();
    }
    return out;
}

QString GameCategoryListState::battleTitleOf(const GameCategoryResponseModel &topics)
{
    for (const QList<GameCategory> *list :
         {&topics.basicTopics, &topics.mixedTopics, &topics.advancedTopics, &topics.miscellaneousTopics})
        for (const GameCategory &topic : *list)
            if (topic.title == kBattleTitle) return topic.title;
    return {};
}

void GameCategoryListState::rebuild()
{
    // While loading or after an error the last sections stay as they are. The signal goes out
    // regardless, since phase and errorText depend on it too.
    if (m_viewModel->state() == MathWorkoutViewModel::State::success) {
        m_sections = sectionsOf(m_viewModel->topics());
        m_battleTitle = battleTitleOf(m_viewModel->topics());
    }
    emit changed();
}

#include "moc_game_category_list_state.cpp"

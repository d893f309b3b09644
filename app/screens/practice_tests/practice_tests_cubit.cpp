/*
 * Loads the chapter or sectional tests of one screen and turns them into the maps it draws.
 * Everything shown lives in one state value: a method copies it, changes the copy and hands it to
 * emitState. start leads to load, which settles the list mode, fetches the page and then fills in
 * tests group by group, while mode, board and search choices start further work. After a wait the
 * coroutines compare the mode, a generation counter or the board with what they began under, so
 * late answers are dropped. Launch methods take an index into the same visible lists that the
 * cards are made from.
 */
#include "screens/practice_tests/practice_tests_cubit.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/api_manager.h"
#include "network/failures.h"
#include "screens/test_catalogue/zv_test_launcher.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "utils/logging/logging_manager.h"

#include <QRegularExpression>
#include <vector>

namespace {

const QString kSomethingWentWrong = QStringLiteral("Something went wrong try again later");

// Leaves a nested coroutine that has no value to return. The callers run these coroutines through
// settle and check ownerGone or m_closed before the failure, so this exception does not reach the
// screen as an error.
[[noreturn]] void ownerGone() { throw ApiStatusException(std::nullopt, QString(), nullptr, true); }

// The first page names the boards; the others are asked for all at once, and
// a board that fails is left out (logged) rather than failing the whole list.
template <class Owner, class Page, class Fetch>
QCoro::Task<QList<Page>> withOtherBoards(Owner *owner, Page first, Fetch fetch, QString what)
{
    // Collected before first is moved into the list below. Duplicates and the board already
    // answered are left out: if the first page is board A and lists A, B, C and B, only B and C
    // are asked for.
    QStringList others;
    for (const TestBoard &board : first.boards)
        if (board.id != first.mainCategoryId && !others.contains(board.id)) others << board.id;
    QList<Page> pages{std::move(first)};
    std::vector<QCoro::Task<Settled<Page>>> pending;
    for (const QString &board : others) pending.push_back(settle(owner, fetch(board)));
    // The requests are all under way by now, and waiting for them in list order keeps the pages in
    // board order however the answers arrive. It also keeps index i in step with others for the
    // log line.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto page = co_await std::move(pending[i]);
        if (page.ownerGone) ownerGone();
        if (page.failure) {
            LoggingManager::logError(QStringLiteral("PracticeTestsCubit: ") + what + QStringLiteral(" of board ")
                                         + others[int(i)] + QStringLiteral(" failed"),
                                     page.failure);
            continue;
        }
        pages << *page.value;
    }
    co_return pages;
}

QString optionalText(const std::optional<QString> &value) { return value.value_or(QStringLiteral("null")); }

// Only exactly 1 takes the singular: 1 gives "1 test", 0 gives "0 tests".
QString counted(qint64 n, const QString &one, const QString &many)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

// Opens at most one chapter: the one the page names for resuming, if the page really holds it,
// otherwise the first with something to resume, otherwise none.
QSet<QString> defaultOpen(const ChapterTestsPage &page)
{
    if (page.resumeChapterId && page.chapter(*page.resumeChapterId)) return {*page.resumeChapterId};
    for (const Chapter &chapter : page.chapters)
        if (chapter.hasResume()) return {chapter.id};
    return {};
}

const QStringList kSubjectPalette{QStringLiteral("#6B3626"), QStringLiteral("#684A17"), QStringLiteral("#243E6A"),
                                  QStringLiteral("#642629"), QStringLiteral("#154F46"), QStringLiteral("#3F2C6B")};

} // namespace

PracticeTestsCubit::PracticeTestsCubit(QObject *parent)
    : PracticeTestsCubit(PracticeTestsView::chapter, ApiManager::getInstance(), parent)
{
}

PracticeTestsCubit::PracticeTestsCubit(PracticeTestsView view, ApiManager &api, QObject *parent)
    : QObject(parent), m_view(view), m_repository(std::make_unique<PracticeTestsRepository>(api, m_token)),
      m_modes(ZvTestsModeRepository::getInstance())
{
    connect(&m_modes, &ZvTestsModeRepository::modesChanged, this, &PracticeTestsCubit::onModes);
}

PracticeTestsCubit::~PracticeTestsCubit() { close(); }

// Index 1 is sectional and any other value is chapter. Once started the view is fixed, because the
// loaded state, the mode's screen and the kind of request all depend on it.
void PracticeTestsCubit::setViewIndex(int view)
{
    const PracticeTestsView next = view == 1 ? PracticeTestsView::sectional : PracticeTestsView::chapter;
    if (next == m_view || m_started) return;
    m_view = next;
    emit viewChanged();
}

void PracticeTestsCubit::start()
{
    if (m_started) return;
    m_started = true;
    load();
}

void PracticeTestsCubit::close()
{
    if (m_closed) return;
    // Set before the cancel, so that requests ending because of it find the screen closed and
    // emitState ignores whatever they still try to show.
    m_closed = true;
    disconnect(&m_modes, nullptr, this, nullptr);
    stopSearchTimer();
    // Ends the requests in flight and, through the repository, its paging loops.
    m_token.cancel(QStringLiteral("The practice tests screen was closed."));
}

tests_mode::ZvTestsScreen PracticeTestsCubit::modeScreen() const
{
    return m_view == PracticeTestsView::chapter ? tests_mode::ZvTestsScreen::chapter : tests_mode::ZvTestsScreen::sectional;
}

// The state is replaced here, and after close it is not replaced at all. Whether the mode question
// is newly raised must be worked out before the move, while old and new can still be compared;
// askModeRaised therefore fires on the change from false to true and not on each later state that
// still asks.
void PracticeTestsCubit::emitState(PracticeTestsState next)
{
    if (m_closed) return;
    const bool asks = next.askMode && !m_state.askMode;
    m_state = std::move(next);
    emit changed();
    if (asks) emit askModeRaised();
}

// Prefers the message carried by the failure. A null pointer, an empty message and an unknown
// exception type all end in the general text, so the result is never empty.
QString PracticeTestsCubit::messageOf(std::exception_ptr failure)
{
    if (!failure) return kSomethingWentWrong;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &status) {
        if (!status.message().isEmpty()) return status.message();
    } catch (const TextFailure &text) {
        if (!text.text().isEmpty()) return text.text();
    } catch (...) {
    }
    return kSomethingWentWrong;
}

// Settles the mode, fetches the page and fills the state. The returned text is the failure's
// message; success and a load that was given up both return nothing. A silent load shows neither
// the loading nor the error status, so its caller has to use the returned text. Without a boardId
// the current board is loaded again; the chapter view fetches all boards and uses the key only in
// its log line.
QCoro::Task<std::optional<QString>> PracticeTestsCubit::load(std::optional<QString> boardId, bool silent)
{
    const std::optional<QString> boardKey = boardId ? boardId : m_state.boardId;
    if (!silent) {
        PracticeTestsState s = m_state;
        s.status = PracticeTestsStatus::loading;
        s.errorMessage.clear();
        emitState(s);
    }
    if (!m_state.mode) {
        const auto answer = co_await settle(this, m_modes.load(modeScreen()));
        if (answer.ownerGone || m_closed) co_return std::nullopt;
        // A mode picked while the store answered is already in force.
        if (!m_state.mode) {
            // The student may choose but has not yet, so the load stops here. pickMode stores the
            // answer and starts a new load.
            if (answer.value->canSwitch && !answer.value->mode) {
                PracticeTestsState s = m_state;
                s.askMode = true;
                emitState(s);
                co_return std::nullopt;
            }
            const ZvTestsMode::Value mode = answer.value->mode.value_or(ZvTestsMode::fresh);
            // The repository must know the mode before the first fetch below. With no stored
            // choice the mode is fresh.
            m_repository->setMode(mode);
            PracticeTestsState s = m_state;
            s.mode = mode;
            emitState(s);
        }
    }
    // Both are noted before the fetches. The mode alone would miss a switch there and back: old,
    // new, old ends on the same mode, but the generation is two higher, and the load from before
    // the switches is still recognised as stale.
    const std::optional<ZvTestsMode::Value> mode = m_state.mode;
    const int generation = m_modeGeneration;
    const auto stale = [&] { return m_state.mode != mode || m_modeGeneration != generation; };
    // Logs every failure, yet changes the state only for a load that is neither silent nor
    // overtaken. The message is returned in each case, which is how selectBoard gets it.
    const auto failed = [&](std::exception_ptr failure) -> std::optional<QString> {
        LoggingManager::logError(QStringLiteral("PracticeTestsCubit.load(") +
                                     (m_view == PracticeTestsView::chapter ? QStringLiteral("chapter") : QStringLiteral("sectional")) +
                                     QStringLiteral(", ") + optionalText(boardKey) + QStringLiteral(") failed"),
                                 failure);
        const QString message = messageOf(failure);
        if (!silent && !stale()) {
            PracticeTestsState s = m_state;
            s.status = PracticeTestsStatus::error;
            s.errorMessage = message;
            emitState(s);
        }
        return message;
    };

    if (m_view == PracticeTestsView::chapter) {
        const auto fetched = co_await settle(this, fetchAllChapters());
        if (fetched.ownerGone || m_closed) co_return std::nullopt;
        if (fetched.failure) co_return failed(fetched.failure);
        // The student switched modes while this ran: the new load shows.
        if (stale()) co_return std::nullopt;
        ChapterTestsPage page = *fetched.value;
        // Chapters already in the state make this a refresh: the open chapters, subject, chapter
        // and query then survive. On a first page they are set to their defaults.
        const bool reload = m_state.chapters.has_value();
        const QSet<QString> open = reload && !m_state.openChapters.isEmpty() ? m_state.openChapters : defaultOpen(page);
        // The open chapters are fetched again even when the old page held
        // their tests: the student comes back from a test of one of them,
        // and its card must show what became of that test.
        QStringList openToFetch;
        for (const Chapter &chapter : page.chapters)
            if (open.contains(chapter.id) && !chapter.testsLoaded) openToFetch << chapter.id;
        if (reload) {
            // Tests already fetched are carried over to the new page, so their cards stay visible
            // while newer rows are on the way. This has to follow the building of openToFetch,
            // which looks at the chapters as the service sent them. fresh points into page and is
            // not valid once page has been replaced.
            for (const Chapter &old : m_state.chapters->chapters) {
                const Chapter *fresh = page.chapter(old.id);
                if (old.testsLoaded && fresh && !fresh->testsLoaded) page = page.withChapter(fresh->withTests(old.tests));
            }
        }
        PracticeTestsState s = m_state;
        s.status = PracticeTestsStatus::ready;
        s.boardId = page.mainCategoryId;
        s.chapters = page;
        s.openChapters = open;
        // Both sets must be emptied before the calls below, because loadChapterTests skips a
        // chapter marked as loading and loadListedTests also skips one marked as failed.
        s.testsLoading.clear();
        s.testsFailed.clear();
        if (!reload) {
            s.subjectId.reset();
            s.chapterId.reset();
            s.query.clear();
        }
        emitState(s);
        // Forced, since the open chapters may have got their old tests back above. Each call marks
        // its chapter as loading before it first waits, so loadListedTests, coming after, does not
        // ask for the same chapters twice.
        for (const QString &id : openToFetch) loadChapterTests(id, true);
        loadListedTests();
        // The results on screen were found before this refresh, so a query still typed in is
        // searched again.
        if (reload && !m_state.query.trimmed().isEmpty()) search();
        co_return std::nullopt;
    }

    const auto fetched = co_await settle(this, fetchSectionals(boardKey));
    if (fetched.ownerGone || m_closed) co_return std::nullopt;
    if (fetched.failure) co_return failed(fetched.failure);
    SectionalTestsPage page = *fetched.value;
    // Compares the board the page really answered for, not the one asked for, because
    // fetchSectionals may fall back to the student's own board.
    const bool sameBoard = page.mainCategoryId == m_state.boardId;
    // For another board all sections' tests are fetched before the state changes. Until then the
    // state still holds the previous board complete, and the new one appears with its tests rather
    // than as an empty frame.
    if (!sameBoard) {
        const auto whole = co_await settle(this, withSectionTests(page));
        if (whole.ownerGone || m_closed) co_return std::nullopt;
        if (whole.failure) co_return failed(whole.failure);
        page = *whole.value;
    }
    // Checked after the last wait, so it covers a mode switch during either fetch.
    if (stale()) co_return std::nullopt;
    std::optional<QString> remembered;
    if (sameBoard) {
        // The open section is noted while the state still holds the old page. It is fetched again
        // by force below, since a test of it may just have been taken, while its old tests stay on
        // screen.
        if (const auto selected = m_state.selectedSection()) remembered = selected->id;
        if (m_state.sectionals)
            for (const SectionalSection &old : m_state.sectionals->sections) {
                const SectionalSection *fresh = page.section(old.id);
                if (old.testsLoaded && fresh && !fresh->testsLoaded) page = page.withSection(fresh->withTests(old.tests));
            }
    }
    PracticeTestsState s = m_state;
    s.status = PracticeTestsStatus::ready;
    s.boardId = page.mainCategoryId;
    s.sectionals = page;
    // Cleared in the same state that brings the new boardId, so boardPage stops reporting a switch
    // exactly when the new board's packages are there.
    s.switchingBoardId.reset();
    s.testsLoading.clear();
    s.testsFailed.clear();
    if (!sameBoard) {
        s.sectionId.reset();
        s.packageId.reset();
        s.query.clear();
    }
    emitState(s);
    if (remembered) loadSectionTests(*remembered, true);
    loadAllSections();
    co_return std::nullopt;
}

// The first request names no board, and if it fails the whole list fails. The boards it mentions
// are then fetched beside it and all pages merged into one.
QCoro::Task<ChapterTestsPage> PracticeTestsCubit::fetchAllChapters()
{
    const auto first = co_await settle(this, m_repository->getChapterTests(std::nullopt));
    if (first.ownerGone) ownerGone();
    if (first.failure) std::rethrow_exception(first.failure);
    const QList<ChapterTestsPage> pages = co_await withOtherBoards(
        this, *first.value, [this](const QString &board) { return m_repository->getChapterTests(board); },
        QStringLiteral("chapter tests"));
    co_return ChapterTestsPage::merged(pages);
}

QCoro::Task<SectionalTestsPage> PracticeTestsCubit::fetchSectionals(std::optional<QString> boardKey)
{
    // The key for all boards is not sent to the service as a board; it stands for the merged pages
    // of every board.
    if (boardKey == kAllBoardsKey) co_return co_await fetchAllSectionals();
    auto fetched = co_await settle(this, m_repository->getSectionalTests(boardKey));
    if (fetched.ownerGone) ownerGone();
    // A board the service does not serve gives way to the student's own.
    if (fetched.failure && boardKey && PracticeTestsRepository::isUnknownBoard(fetched.failure)) {
        // Tried once, and only for a failure that says the board is unknown. Other failures, and a
        // failure of this second request, go on to the caller.
        fetched = co_await settle(this, m_repository->getSectionalTests(std::nullopt));
        if (fetched.ownerGone) ownerGone();
    }
    if (fetched.failure) std::rethrow_exception(fetched.failure);
    const SectionalTestsPage &page = *fetched.value;
    // loadSectionTests does nothing while the state has no board, so a page that names none goes
    // through asAllBoards before it is returned.
    if (!page.mainCategoryId || page.mainCategoryId->isEmpty()) co_return page.asAllBoards();
    co_return page;
}

QCoro::Task<SectionalTestsPage> PracticeTestsCubit::fetchAllSectionals()
{
    const auto first = co_await settle(this, m_repository->getSectionalTests(std::nullopt));
    if (first.ownerGone) ownerGone();
    if (first.failure) std::rethrow_exception(first.failure);
    if (!first.value->mainCategoryId || first.value->mainCategoryId->isEmpty()) co_return first.value->asAllBoards();
    const QList<SectionalTestsPage> pages = co_await withOtherBoards(
        this, *first.value, [this](const QString &board) { return m_repository->getSectionalTests(board); },
        QStringLiteral("sectional tests"));
    co_return SectionalTestsPage::merged(pages);
}

QCoro::Task<SectionalTestsPage> PracticeTestsCubit::withSectionTests(SectionalTestsPage page)
{
    if (!page.mainCategoryId) co_return page;
    // page is replaced with each section that arrives. The loop bounds, the ids and the
    // sectionRows calls work from this unchanged copy instead.
    const SectionalTestsPage asked = page;
    // Asks for one group at a time to limit the requests in flight. If groupSize were 3, eight
    // sections would go out as 3, 3 and 2, each group finished before the next starts. A section
    // that fails is logged and left as it was, so load can still show the board and
    // loadAllSections asks for that section again.
    for (qsizetype from = 0; from < asked.sections.size(); from += groupSize) {
        if (m_closed) ownerGone();
        std::vector<QCoro::Task<Settled<QList<SectionalTest>>>> pending;
        QStringList ids;
        for (qsizetype i = from; i < std::min(from + groupSize, asked.sections.size()); ++i) {
            ids << asked.sections[i].id;
            pending.push_back(settle(this, sectionRows(asked, asked.sections[i].id)));
        }
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const auto rows = co_await std::move(pending[i]);
            if (rows.ownerGone) ownerGone();
            if (rows.failure) {
                LoggingManager::logError(QStringLiteral("PracticeTestsCubit: tests of section ") + ids[int(i)] +
                                             QStringLiteral(" failed"),
                                         rows.failure);
                continue;
            }
            page = page.withSection(page.section(ids[int(i)])->withTests(*rows.value, true));
        }
    }
    co_return page;
}

// Gets one section's tests in one of three ways: without a board when the all-boards page does not
// say which boards hold its sections, from each board listed for the section when it does, and
// otherwise from the page's single board.
QCoro::Task<QList<SectionalTest>> PracticeTestsCubit::sectionRows(SectionalTestsPage page, QString sectionId)
{
    if (page.mainCategoryId == kAllBoardsKey && page.sectionBoards.isEmpty()) {
        const auto rows = co_await settle(this, m_repository->getSectionalTestRows(std::nullopt, sectionId));
        if (rows.ownerGone) ownerGone();
        if (rows.failure) std::rethrow_exception(rows.failure);
        co_return *rows.value;
    }
    QStringList boards;
    if (page.mainCategoryId == kAllBoardsKey) boards = page.sectionBoards.value(sectionId);
    else if (page.mainCategoryId) boards << *page.mainCategoryId;
    std::vector<QCoro::Task<Settled<QList<SectionalTest>>>> pending;
    for (const QString &board : boards) pending.push_back(settle(this, m_repository->getSectionalTestRows(board, sectionId)));
    QList<SectionalTest> all;
    // Every request is waited for even after one has failed, and the first failure is then thrown.
    // The rows of the other boards are given up with it, because a partial list would look like
    // the complete one.
    std::exception_ptr failure;
    for (auto &task : pending) {
        const auto rows = co_await std::move(task);
        if (rows.ownerGone) ownerGone();
        if (rows.failure) {
            if (!failure) failure = rows.failure;
            continue;
        }
        // Each board's rows in number order, the boards one after another.
        all += SectionalSection().withTests(*rows.value).tests;
    }
    if (failure) std::rethrow_exception(failure);
    co_return all;
}

// Fetches one chapter's tests into the state. force overrides only the check for tests already
// loaded; a chapter whose request is still running is not asked for a second time.
QCoro::Task<> PracticeTestsCubit::loadChapterTests(QString chapterId, bool force)
{
    if (!m_state.chapters) co_return;
    // Points into m_state and is used only before the first emitState, which replaces the state.
    // After the wait the chapter is looked up again by its id.
    const Chapter *chapter = m_state.chapters->chapter(chapterId);
    if (!chapter) co_return;
    // The chapter list is merged from several boards, so the chapter's own board goes before the
    // board of the page.
    const std::optional<QString> board = chapter->boardId ? chapter->boardId : m_state.boardId;
    if (!board || m_state.testsLoading.contains(chapterId) || (chapter->testsLoaded && !force)) co_return;
    const std::optional<ZvTestsMode::Value> mode = m_state.mode;
    const int generation = m_modeGeneration;
    PracticeTestsState s = m_state;
    s.testsLoading.insert(chapterId);
    s.testsFailed.remove(chapterId);
    emitState(s);

    const auto rows = co_await settle(this, m_repository->getChapterTestRows(board, chapterId));
    if (rows.ownerGone || m_closed) co_return;
    // Asked under a list mode the student has left: these are the other
    // list's tests, and the new page is not theirs to fill.
    if (m_state.mode != mode || m_modeGeneration != generation) co_return;
    // Copied anew after the wait. Other chapters, a search or a selection may have changed the
    // state meanwhile, and emitting the earlier copy would undo all of that.
    s = m_state;
    if (rows.failure) {
        LoggingManager::logError(QStringLiteral("PracticeTestsCubit._loadChapterTests(") + chapterId + QStringLiteral(") failed"),
                                 rows.failure);
        s.testsLoading.remove(chapterId);
        // A request that ended because the page was left only loses its loading mark. It is not
        // marked as failed, so no error and no retry appear for it.
        if (!ApiManager::isPageLeft(rows.failure)) {
            s.testsFailed.insert(chapterId);
            s.testsErrorMessage = messageOf(rows.failure);
        }
        emitState(s);
        co_return;
    }
    // The chapter may no longer be on the page after a refresh during the wait, in which case
    // there is nowhere to put the rows.
    if (!s.chapters || !s.chapters->chapter(chapterId)) co_return;
    s.chapters = s.chapters->withChapter(s.chapters->chapter(chapterId)->withTests(*rows.value));
    s.testsLoading.remove(chapterId);
    emitState(s);
}

// Picks the chapters listed now that are neither loaded, loading nor failed. Failed ones are left
// to retryListedTests, otherwise each change of chapter or subject would repeat a request that has
// just failed.
QCoro::Task<> PracticeTestsCubit::loadListedTests()
{
    QStringList ids;
    for (const Chapter &chapter : m_state.tagChapters())
        if (!chapter.testsLoaded && !m_state.testsLoading.contains(chapter.id) && !m_state.testsFailed.contains(chapter.id))
            ids << chapter.id;
    return loadInGroups(ids, [this](QString id) { return loadChapterTests(id); });
}

// Runs load for the ids in groups, the next starting when the whole previous one has ended. Both
// parameters are taken by value because the callers return at the first wait, and references to
// their locals would then dangle.
QCoro::Task<> PracticeTestsCubit::loadInGroups(QStringList ids, std::function<QCoro::Task<>(QString)> load)
{
    if (ids.isEmpty()) co_return;
    const int generation = m_modeGeneration;
    ++m_runningGroups;
    for (qsizetype from = 0; from < ids.size(); from += groupSize) {
        std::vector<QCoro::Task<Settled<void>>> group;
        for (qsizetype i = from; i < std::min(from + groupSize, ids.size()); ++i) group.push_back(settle(this, load(ids[i])));
        bool gone = false;
        // The wait stands before the "|| gone", so every task of the group is still awaited once
        // one has reported the owner gone. In the other order the short circuit would skip the
        // rest.
        for (auto &task : group) gone = (co_await std::move(task)).ownerGone || gone;
        // The cubit no longer exists here, so no member may be touched, not even the counter. The
        // other ways out of the loop reach the decrement.
        if (gone) co_return;
        // Ends with its screen, and with the list mode it was started under.
        if (m_closed || m_modeGeneration != generation) break;
    }
    --m_runningGroups;
}

QCoro::Task<> PracticeTestsCubit::loadSectionTests(QString sectionId, bool force)
{
    if (!m_state.boardId || !m_state.sectionals) co_return;
    const SectionalSection *section = m_state.sectionals->section(sectionId);
    if (!section || m_state.testsLoading.contains(sectionId) || (section->testsLoaded && !force)) co_return;
    const QString boardKey = *m_state.boardId;
    const std::optional<ZvTestsMode::Value> mode = m_state.mode;
    const int generation = m_modeGeneration;
    // A copy of the page as it was when asked, so sectionRows keeps working with the same boards
    // even if the state is replaced during its waits.
    const SectionalTestsPage page = *m_state.sectionals;
    PracticeTestsState s = m_state;
    s.testsLoading.insert(sectionId);
    s.testsFailed.remove(sectionId);
    emitState(s);

    const auto rows = co_await settle(this, sectionRows(page, sectionId));
    if (rows.ownerGone || m_closed) co_return;
    if (m_state.mode != mode || m_modeGeneration != generation) co_return;
    if (rows.failure)
        LoggingManager::logError(QStringLiteral("PracticeTestsCubit._loadSectionTests(") + sectionId + QStringLiteral(") failed"),
                                 rows.failure);
    // Tests of a board the student has left are dropped.
    if (m_state.boardId != boardKey) co_return;
    s = m_state;
    if (rows.failure) {
        s.testsLoading.remove(sectionId);
        if (!ApiManager::isPageLeft(rows.failure)) {
            s.testsFailed.insert(sectionId);
            s.testsErrorMessage = messageOf(rows.failure);
        }
        emitState(s);
        co_return;
    }
    if (!s.sectionals || !s.sectionals->section(sectionId)) co_return;
    s.sectionals = s.sectionals->withSection(s.sectionals->section(sectionId)->withTests(*rows.value, true));
    s.testsLoading.remove(sectionId);
    emitState(s);
}

// Fills the sections the page came without, in groups. A section being fetched already, such as
// the selected one that load has just asked for, is passed over, and failed ones wait for a retry.
QCoro::Task<> PracticeTestsCubit::loadAllSections()
{
    QStringList ids;
    if (m_state.sectionals)
        for (const SectionalSection &section : m_state.sectionals->sections)
            if (!section.testsLoaded && !m_state.testsLoading.contains(section.id) && !m_state.testsFailed.contains(section.id))
                ids << section.id;
    return loadInGroups(ids, [this](QString id) { return loadSectionTests(id); });
}

void PracticeTestsCubit::retryFailedSections()
{
    if (!m_state.sectionals) return;
    for (const SectionalSection &section : m_state.sectionals->sections)
        if (m_state.testsFailed.contains(section.id)) loadSectionTests(section.id, true);
}

// Asks again only for the listed chapters marked as failed. loadChapterTests takes the mark off as
// it begins, so the error gives way to the loading state.
void PracticeTestsCubit::retryListedTests()
{
    for (const Chapter &chapter : m_state.tagChapters())
        if (m_state.testsFailed.contains(chapter.id)) loadChapterTests(chapter.id, true);
}

void PracticeTestsCubit::onModes()
{
    const ZvTestsScreenMode entry = m_modes.modeOf(modeScreen());
    // Without a mode in the state the first choice is still load's or pickMode's to make. An equal
    // mode needs no reload, and that also covers pickMode's own change, since it puts the mode
    // into the state before it tells the repository.
    if (!entry.mode || !m_state.mode || *entry.mode == *m_state.mode) return;
    m_repository->setMode(entry.mode);
    cancelSearch();
    ++m_modeGeneration;
    // Starts from an empty state, since the chapters, sections, selections and search results all
    // belong to the list being left. The raised generation makes loads still running under the old
    // mode drop their answers.
    PracticeTestsState fresh;
    fresh.status = PracticeTestsStatus::loading;
    fresh.mode = entry.mode;
    emitState(fresh);
    load();
}

void PracticeTestsCubit::pickMode(ZvTestsMode::Value mode)
{
    if (m_closed) return;
    // A second tap on the same answer would list everything again.
    if (!m_state.askMode && m_state.mode == mode) return;
    // The order matters. The repository gets the mode before load uses it, the generation rises so
    // that running loads turn stale, and the state holds the mode before m_modes.pick, so that a
    // modesChanged from it finds nothing to do in onModes.
    m_repository->setMode(mode);
    ++m_modeGeneration;
    PracticeTestsState s = m_state;
    s.mode = mode;
    s.askMode = false;
    emitState(s);
    m_modes.pick(modeScreen(), mode);
    load();
}

void PracticeTestsCubit::pickModeKey(const QString &key)
{
    if (const auto mode = ZvTestsMode::fromKey(key)) pickMode(*mode);
}

QCoro::Task<std::optional<QString>> PracticeTestsCubit::selectBoard(QString boardId)
{
    // A switch under way counts as the current board. A second tap on the same board does nothing,
    // while a tap on the board still shown starts a load back to it.
    const std::optional<QString> current = m_state.switchingBoardId ? m_state.switchingBoardId : m_state.boardId;
    if (current == boardId) co_return std::nullopt;
    PracticeTestsState s = m_state;
    s.switchingBoardId = boardId;
    emitState(s);
    // Silent, so the old board stays on screen during the switch and a failure comes back as text
    // for the caller instead of replacing the page with an error.
    const auto result = co_await settle(this, load(boardId, true));
    if (result.ownerGone) co_return std::nullopt;
    // After a success load has already cleared this. It is still set when the load failed or was
    // given up, and it is left alone when another board has been tapped since, because the mark
    // then belongs to that switch.
    if (m_state.switchingBoardId == boardId) {
        s = m_state;
        s.switchingBoardId.reset();
        emitState(s);
    }
    co_return result.value ? *result.value : std::nullopt;
}

void PracticeTestsCubit::selectSubject(const QString &subjectId)
{
    // Results and the waiting timer belong to the old subject; an answer still on its way is
    // dropped by the generation this raises.
    cancelSearch();
    PracticeTestsState s = m_state;
    s.subjectId = subjectId;
    s.chapterId.reset();
    s.query.clear();
    emitState(s);
    loadListedTests();
}

void PracticeTestsCubit::selectChapter(std::optional<QString> chapterId)
{
    PracticeTestsState s = m_state;
    s.chapterId = chapterId;
    emitState(s);
    loadListedTests();
    // The chapter narrows the search, so the same text has to be searched again within the new
    // scope.
    if (!m_state.query.trimmed().isEmpty()) search();
}

void PracticeTestsCubit::pickChapter(const QString &chapterId)
{
    // The "All" entry of the tags and of the picker has an empty id, which here means no chapter.
    selectChapter(chapterId.isEmpty() ? std::nullopt : std::optional<QString>(chapterId));
}

void PracticeTestsCubit::selectPackage(const QString &packageId)
{
    PracticeTestsState s = m_state;
    s.packageId = packageId;
    s.sectionId.reset();
    s.query.clear();
    emitState(s);
}

void PracticeTestsCubit::selectSection(const QString &sectionId)
{
    PracticeTestsState s = m_state;
    s.sectionId = sectionId;
    emitState(s);
    // Not forced: a section with its tests in hand shows them without a request, while a failed
    // one is asked for again.
    loadSectionTests(sectionId);
}

void PracticeTestsCubit::markActive(const QString &chapterId)
{
    PracticeTestsState s = m_state;
    // Replaces the open set with this one chapter. load fetches open chapters again, so on return
    // from the test its card shows the new result.
    s.openChapters = {chapterId};
    emitState(s);
}

void PracticeTestsCubit::setQuery(const QString &text)
{
    if (text == m_state.query) return;
    PracticeTestsState s = m_state;
    s.query = text;
    emitState(s);
    // The sectional list filters itself.
    if (m_view == PracticeTestsView::sectional) return;
    if (text.trimmed().isEmpty()) return cancelSearch();
    // Each change of the text restarts the wait, so only a pause of searchDelayMs sends a request.
    // Typing "a", "al", "alg" quickly leads to one search for "alg".
    stopSearchTimer();
    m_searchTimer = (m_clock ? *m_clock : Clock::system()).callLater(searchDelayMs, this, [this] {
        // The timer has fired and its id is spent, so it is cleared before search, which would
        // otherwise try to cancel it.
        m_searchTimer = 0;
        search();
    });
}

void PracticeTestsCubit::stopSearchTimer()
{
    if (m_searchTimer) (m_clock ? *m_clock : Clock::system()).cancel(m_searchTimer);
    m_searchTimer = 0;
}

QCoro::Task<> PracticeTestsCubit::search()
{
    // selectChapter, load and a retry can call this directly. A timer still waiting would then
    // send the same search once more.
    stopSearchTimer();
    const QString trimmed = m_state.query.trimmed();
    const std::optional<QString> board = m_state.searchBoardId();
    if (trimmed.isEmpty() || !m_state.subjectId || !board || m_closed) co_return;
    std::optional<QString> scope;
    // The chosen chapter limits the search only if it is one of the subject's chapters; otherwise
    // the whole subject is searched.
    if (m_state.chapterId)
        for (const Chapter &chapter : m_state.subjectChapters())
            if (chapter.id == *m_state.chapterId) scope = chapter.id;
    const QString subjectId = *m_state.subjectId;
    // Only the newest search may fill in results. If "alg" ran as 4 and "algebra" as 5, the answer
    // to 4 is dropped even when it arrives last. cancelSearch raises the same counter.
    const int generation = ++m_searchGeneration;
    PracticeTestsState s = m_state;
    s.searching = true;
    s.searchError.clear();
    emitState(s);
    const auto found = co_await settle(this, m_repository->searchChapterTests(board, scope, trimmed, subjectId));
    if (found.ownerGone || m_closed || generation != m_searchGeneration) co_return;
    s = m_state;
    s.searching = false;
    // Records which text the results belong to, since the query may already have been typed
    // further while the request ran.
    s.searchQuery = trimmed;
    if (found.failure) {
        LoggingManager::logError(QStringLiteral("PracticeTestsCubit._search(") + subjectId + QStringLiteral(", ") +
                                     optionalText(scope) + QStringLiteral(") failed"),
                                 found.failure);
        s.searchResults.reset();
        s.searchError = messageOf(found.failure);
    } else {
        s.searchResults = *found.value;
    }
    emitState(s);
}

// Clears the results and the error and drops any answer in flight, but leaves the query itself.
// Callers that want the text gone clear it themselves.
void PracticeTestsCubit::cancelSearch()
{
    stopSearchTimer();
    ++m_searchGeneration;
    PracticeTestsState s = m_state;
    s.searchResults.reset();
    s.searchQuery.clear();
    s.searching = false;
    s.searchError.clear();
    emitState(s);
}

// ---- launching

void PracticeTestsCubit::launch(const PracticeTestRow &row, const QString &testType, const std::optional<QString> &scope)
{
    ZvTestLauncher::start(this, ZvTestInfo{}, row.pattern, row.id, testType, std::nullopt, std::nullopt, scope,
                          row.status == TestRowStatus::resume);
}

void PracticeTestsCubit::startChapterTest(int index)
{
    const QList<VisibleChapterTest> tests = m_state.visibleTests();
    if (index < 0 || index >= tests.size()) return;
    // tests and this pair are copies, so they outlive markActive, which replaces the state they
    // were made from. The index is that of the card in subjectPage: the card numbered 1 is index
    // 0.
    const VisibleChapterTest pair = tests[index];
    markActive(pair.chapter.id);
    launch(pair.test.row, QStringLiteral("chapter-test"), pair.test.chapterId ? *pair.test.chapterId : pair.chapter.id);
}

void PracticeTestsCubit::openChapterSolution(int index)
{
    const QList<VisibleChapterTest> tests = m_state.visibleTests();
    if (index < 0 || index >= tests.size()) return;
    markActive(tests[index].chapter.id);
    ZvTestLauncher::solution(this, tests[index].test.row.pattern, tests[index].test.row.id);
}

void PracticeTestsCubit::openChapterAnalysis(int index)
{
    const QList<VisibleChapterTest> tests = m_state.visibleTests();
    if (index < 0 || index >= tests.size()) return;
    markActive(tests[index].chapter.id);
    ZvTestLauncher::analysis(this, tests[index].test.row.pattern, tests[index].test.row.id);
}

void PracticeTestsCubit::startSectionalTest(int index)
{
    const QList<SectionalTest> tests = m_state.visibleSectionalTests();
    if (index < 0 || index >= tests.size()) return;
    // The scope is the section shown. It needs no mark for the return, because load fetches the
    // selected section again anyway.
    const auto section = m_state.selectedSection();
    launch(tests[index].row, QStringLiteral("sectional-test"), section ? std::optional<QString>(section->id) : std::nullopt);
}

void PracticeTestsCubit::openSectionalSolution(int index)
{
    const QList<SectionalTest> tests = m_state.visibleSectionalTests();
    if (index < 0 || index >= tests.size()) return;
    ZvTestLauncher::solution(this, tests[index].row.pattern, tests[index].row.id);
}

void PracticeTestsCubit::openSectionalAnalysis(int index)
{
    const QList<SectionalTest> tests = m_state.visibleSectionalTests();
    if (index < 0 || index >= tests.size()) return;
    ZvTestLauncher::analysis(this, tests[index].row.pattern, tests[index].row.id);
}

bool PracticeTestsCubit::journeyAvailable() const
{
    return ScreenRegistry::instance().contains(QStringLiteral("PracticeJourneyRoute"));
}

void PracticeTestsCubit::openJourney() const
{
    // The route can be missing from the registry, so the check is repeated here rather than left
    // to whoever shows the button.
    if (!journeyAvailable()) return;
    appRouter().push(PracticeJourneyRoute(
        {.kind = m_view == PracticeTestsView::chapter ? JourneyScreenKind::chapter : JourneyScreenKind::sectional}));
}

// ---- what the screens show

QString PracticeTestsCubit::title() const
{
    return m_view == PracticeTestsView::chapter ? QStringLiteral("Chapter Tests") : QStringLiteral("Sectional Tests");
}

QString PracticeTestsCubit::screenKey() const { return tests_mode::keyOf(modeScreen()); }

QVariantList PracticeTestsCubit::subjects() const
{
    QVariantList out;
    if (!m_state.chapters || m_state.chapters->chapters.isEmpty()) return out;
    for (int i = 0; i < m_state.chapters->subjects.size(); ++i) {
        const TestBoard &subject = m_state.chapters->subjects[i];
        qint64 count = 0;
        // Counts across all boards and by chapter, so tests not yet fetched are included as far as
        // testCount knows them.
        for (const Chapter &chapter : m_state.chapters->chapters)
            if (chapter.subjectId == subject.id) count += chapter.testCount();
        const QString countText = counted(count, QStringLiteral("test"), QStringLiteral("tests"));
        // The colour follows the position and repeats after the palette's six entries, so the
        // seventh subject gets the first colour again. artWords splits the name at whitespace:
        // "General Science" becomes "GENERAL" and "SCIENCE".
        out << QVariantMap{{QStringLiteral("id"), subject.id},
                           {QStringLiteral("name"), subject.name},
                           {QStringLiteral("countText"), countText},
                           {QStringLiteral("accessibleName"), subject.name + QStringLiteral(", ") + countText},
                           {QStringLiteral("color"), kSubjectPalette[i % kSubjectPalette.size()]},
                           {QStringLiteral("artWords"), subject.name.toUpper().split(QRegularExpression(QStringLiteral("\\s+")),
                                                                                     Qt::SkipEmptyParts)}};
    }
    return out;
}

QVariantList PracticeTestsCubit::boards() const
{
    QVariantList out;
    if (!m_state.sectionals) return out;
    for (const TestBoard &board : m_state.sectionals->boards)
        out << QVariantMap{{QStringLiteral("id"), board.id},
                           {QStringLiteral("name"), board.name},
                           {QStringLiteral("shortName"), board.shortName()},
                           {QStringLiteral("logo"), board.logo.value_or(QString())}};
    // Sections without a board list still need a way in, so one entry with an empty id stands for
    // all of them. boardPage never reports a switch for an empty id, and bodyMessage counts the
    // entry as content.
    if (out.isEmpty() && !m_state.sectionals->sections.isEmpty())
        out << QVariantMap{{QStringLiteral("id"), QString()},
                           {QStringLiteral("name"), QStringLiteral("All sectional tests")},
                           {QStringLiteral("shortName"), QString()},
                           {QStringLiteral("logo"), QString()}};
    return out;
}

QString PracticeTestsCubit::bodyMessage() const
{
    if (m_view == PracticeTestsView::chapter)
        return !m_state.chapters || m_state.chapters->chapters.isEmpty() ? QStringLiteral("No chapter tests yet. Check back soon.")
                                                                          : QString();
    return boards().isEmpty() ? QStringLiteral("No sectional tests yet. Check back soon.") : QString();
}

// Derives one card from a row. done and resume can both hold, for a test attempted before and now
// open again: such a card has no headAction and offers "Resume" as its firstAction. A test that is
// only open has "Resume" as headAction, an untouched one "Start now", and a finished one
// "Reattempt" as firstAction.
QVariantMap PracticeTestsCubit::cardView(int number, const QString &title, const PracticeTestRow &row)
{
    const bool done = row.attemptCount > 0 || row.status == TestRowStatus::done;
    const bool resume = row.status == TestRowStatus::resume;
    // A row without questions counts as empty only if it was never attempted or opened, so that a
    // student's earlier result is not hidden.
    const bool empty = row.questions <= 0 && !done && !resume;
    // Numbers below 10 get a leading space to take the width of two characters, as in " 7" beside
    // "12".
    QVariantMap card{{QStringLiteral("numberText"), number < 10 ? QStringLiteral(" %1").arg(number) : QString::number(number)},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("testId"), row.id},
                     {QStringLiteral("empty"), empty},
                     {QStringLiteral("done"), done},
                     {QStringLiteral("resume"), resume}};
    card.insert(QStringLiteral("facts"), empty ? QString()
                                               : QStringLiteral("%1 Q · %2 marks · %3 min")
                                                     .arg(row.questions)
                                                     .arg(zvScore(row.marks))
                                                     .arg(row.minutes));
    card.insert(QStringLiteral("scored"), done && row.score ? QStringLiteral(" · Scored ") + zvScore(*row.score) +
                                                                  QLatin1Char('/') + zvScore(row.marks)
                                                            : QString());
    card.insert(QStringLiteral("headAction"), empty || done ? QString()
                                                            : (resume ? QStringLiteral("Resume") : QStringLiteral("Start now")));
    // The bar needs a known number of answers and a question count above zero, which also guards
    // the division. With 5 of 20 answered the value is 0.25; -1 tells the view to draw no bar.
    const bool progress = resume && row.answered && row.questions > 0;
    card.insert(QStringLiteral("progress"), progress ? double(*row.answered) / double(row.questions) : -1.0);
    card.insert(QStringLiteral("progressText"),
                progress ? QStringLiteral("%1 of %2 answered").arg(*row.answered).arg(row.questions) : QString());
    card.insert(QStringLiteral("firstAction"), done ? (resume ? QStringLiteral("Resume") : QStringLiteral("Reattempt")) : QString());
    card.insert(QStringLiteral("pdf"), done && !row.id.isEmpty());
    return card;
}

QVariantMap PracticeTestsCubit::subjectPage() const
{
    const QList<Chapter> chapters = m_state.subjectChapters();
    const QList<Chapter> listed = m_state.tagChapters();
    // The tag row marks a chapter only when exactly one is listed, and otherwise marks "All". The
    // picker goes by the chosen chapter itself, provided it is among the subject's chapters, so an
    // id from elsewhere leaves "All" selected there.
    const std::optional<QString> tagSelected = listed.size() == 1 ? m_state.chapterId : std::nullopt;
    std::optional<QString> pickSelected;
    for (const Chapter &c : chapters)
        if (m_state.chapterId == c.id) pickSelected = c.id;
    const qint64 total = practiceTestsOf(chapters);
    QVariantList tags{QVariantMap{{QStringLiteral("id"), QString()},
                                  {QStringLiteral("label"), QStringLiteral("All")},
                                  {QStringLiteral("count"), total},
                                  {QStringLiteral("selected"), !tagSelected}}};
    QVariantList pick{QVariantMap{{QStringLiteral("id"), QString()},
                                  {QStringLiteral("label"), QStringLiteral("All")},
                                  {QStringLiteral("count"), total},
                                  {QStringLiteral("selected"), !pickSelected}}};
    for (const Chapter &c : chapters) {
        tags << QVariantMap{{QStringLiteral("id"), c.id},
                            {QStringLiteral("label"), c.name},
                            {QStringLiteral("count"), c.testCount()},
                            {QStringLiteral("selected"), tagSelected == c.id}};
        pick << QVariantMap{{QStringLiteral("id"), c.id},
                            {QStringLiteral("label"), c.name},
                            {QStringLiteral("count"), c.testCount()},
                            {QStringLiteral("selected"), pickSelected == c.id}};
    }

    const QString trimmed = m_state.query.trimmed();
    const bool hasQuery = !trimmed.isEmpty();
    bool loading = false, failed = false;
    // With a query the page reports on the search, without one on the listed chapters' tests. For
    // chapters both flags can be true at once, when one has failed while another is still on its
    // way.
    if (hasQuery) {
        loading = m_state.searchPending();
        failed = !m_state.searchError.isEmpty() && !loading;
    } else {
        for (const Chapter &c : listed) {
            if (!c.testsLoaded && !m_state.testsFailed.contains(c.id)) loading = true;
            if (m_state.testsFailed.contains(c.id)) failed = true;
        }
    }
    QVariantList cards;
    const QList<VisibleChapterTest> visible = m_state.visibleTests();
    for (int i = 0; i < visible.size(); ++i) {
        const ChapterTest &t = visible[i].test;
        cards << cardView(i + 1, t.row.title.isEmpty() ? QStringLiteral("Test %1").arg(t.level) : t.row.title, t.row);
    }
    QString message;
    // An empty list is explained only once nothing is loading or failed; until then "No tests"
    // could prove untrue a moment later.
    if (!loading && !failed && cards.isEmpty()) {
        if (listed.isEmpty()) message = QStringLiteral("No chapter tests here yet.");
        else if (hasQuery) message = QStringLiteral("No tests match \u201C") + trimmed + QStringLiteral("\u201D");
        else message = QStringLiteral("No tests here yet.");
    }
    const auto subject = m_state.selectedSubject();
    // failedText and retriesSearch follow the same condition, so a retry repeats the request whose
    // error is shown: the search with a query, the chapters' tests without.
    return {{QStringLiteral("title"), subject ? subject->name : QStringLiteral("Chapter Tests")},
            {QStringLiteral("tags"), tags},
            {QStringLiteral("pick"), pick},
            {QStringLiteral("failed"), failed},
            {QStringLiteral("failedText"), hasQuery ? m_state.searchError : m_state.testsErrorMessage},
            {QStringLiteral("retriesSearch"), hasQuery},
            {QStringLiteral("loading"), loading},
            {QStringLiteral("message"), message},
            {QStringLiteral("cards"), cards}};
}

QVariantMap PracticeTestsCubit::boardPage(const QString &boardId, const QString &logo) const
{
    // True while the page was opened for one board and the state still holds another, or while any
    // switch is under way. The maps below then still describe the board in the state.
    const bool switching = !boardId.isEmpty() && (m_state.boardId != boardId || m_state.switchingBoardId.has_value());
    bool pending = false, failed = false;
    QVariantList packages;
    if (m_state.sectionals) {
        for (const SectionalSection &section : m_state.sectionals->sections) {
            if (m_state.testsFailed.contains(section.id)) failed = true;
            else if (!section.testsLoaded) pending = true;
        }
        for (const SectionalPackage &package : m_state.sectionalPackages()) {
            // Both counts come from the tests loaded so far and grow as sections arrive, whereas
            // testCount comes with the package. A section counts once however many of the
            // package's tests it holds.
            int sections = 0, taken = 0;
            for (const SectionalSection &section : m_state.sectionals->sections) {
                bool holds = false;
                for (const SectionalTest &t : section.tests) {
                    if (t.categoryId != package.id) continue;
                    holds = true;
                    if (t.row.attemptCount > 0 || t.row.status == TestRowStatus::done) ++taken;
                }
                if (holds) ++sections;
            }
            QString subtitle = counted(package.testCount, QStringLiteral("test"), QStringLiteral("tests"));
            // Left out until a loaded section holds a test of the package, so the subtitle never
            // reads "0 sections". Complete, it reads like "12 tests  •  3 sections".
            if (sections > 0)
                subtitle += QStringLiteral("  \u2022  ") + counted(sections, QStringLiteral("section"), QStringLiteral("sections"));
            packages << QVariantMap{{QStringLiteral("id"), package.id},
                                    {QStringLiteral("name"), package.label},
                                    {QStringLiteral("subtitle"), subtitle},
                                    {QStringLiteral("logo"), logo},
                                    {QStringLiteral("taken"), taken > 0 ? QStringLiteral("%1 of %2 taken").arg(taken).arg(package.testCount)
                                                                        : QString()}};
        }
    }
    return {{QStringLiteral("switching"), switching},
            {QStringLiteral("pending"), pending},
            {QStringLiteral("failed"), failed},
            {QStringLiteral("failedText"), m_state.testsErrorMessage},
            {QStringLiteral("packages"), packages},
            {QStringLiteral("message"), !pending && !failed && packages.isEmpty() ? QStringLiteral("No sectional tests here yet.")
                                                                                  : QString()}};
}

QVariantMap PracticeTestsCubit::packagePage() const
{
    // Stays as the title when no package is selected or the selected one is not among the state's
    // packages.
    QString title = QStringLiteral("Sectional Tests");
    const std::optional<QString> selectedPackage = m_state.selectedPackageId();
    for (const SectionalPackage &p : m_state.sectionalPackages())
        if (p.id == selectedPackage) title = p.label;
    const auto section = m_state.selectedSection();
    QVariantList tabs;
    for (const SectionWithCount &s : m_state.packageSections())
        tabs << QVariantMap{{QStringLiteral("id"), s.section.id},
                            {QStringLiteral("name"), s.section.name},
                            // The tab styles its count: the service's name goes in as text.
                            {QStringLiteral("nameMarkup"), s.section.name.toHtmlEscaped()},
                            {QStringLiteral("count"), s.count},
                            {QStringLiteral("selected"), section && section->id == s.section.id}};
    // Looks at every section of the board, not just the selected tab, because a section still to
    // come may add tests of this package and with them another tab.
    bool pending = false, failed = false;
    if (m_state.sectionals)
        for (const SectionalSection &s : m_state.sectionals->sections) {
            if (m_state.testsFailed.contains(s.id)) failed = true;
            else if (!s.testsLoaded) pending = true;
        }
    QVariantList cards;
    const QList<SectionalTest> visible = m_state.visibleSectionalTests();
    // The card is numbered by its place in the filtered list, while the fallback title uses the
    // test's own number. After a search the first card can therefore read "Sectional #4".
    for (int i = 0; i < visible.size(); ++i)
        cards << cardView(i + 1,
                          visible[i].row.title.isEmpty() ? QStringLiteral("Sectional #%1").arg(visible[i].number)
                                                         : visible[i].row.title,
                          visible[i].row);
    const QString trimmed = m_state.query.trimmed();
    QString message;
    // As on the subject page, the message waits until no section is pending or failed, and quotes
    // the trimmed query if there is one.
    if (!pending && !failed && cards.isEmpty())
        message = trimmed.isEmpty() ? QStringLiteral("No sectional tests here yet.")
                                    : QStringLiteral("No tests match \u201C") + trimmed + QStringLiteral("\u201D");
    return {{QStringLiteral("title"), title},
            {QStringLiteral("tabs"), tabs},
            {QStringLiteral("hint"), section ? QStringLiteral("Search in ") + section->name
                                                               : QStringLiteral("Search tests")},
            {QStringLiteral("failed"), failed},
            {QStringLiteral("failedText"), m_state.testsErrorMessage},
            {QStringLiteral("pending"), pending},
            {QStringLiteral("message"), message},
            {QStringLiteral("cards"), cards}};
}

#include "moc_practice_tests_cubit.cpp"

/*
 * Drives one course tab: it loads the tab's list, runs its searches and derives shelves, chips and
 * messages from what is held. Some tabs read their lists from the shared CourseListViewModel,
 * while the exams, skills, old and combo tabs keep their own answer here. The tab index has to be
 * set before load, which does nothing without one. Typing passes through one debounce timer, which
 * leads to a narrowed load on the group tabs and to runSearch on the others. Loads and searches
 * are coroutines that may end late, so each compares a generation number before it changes this
 * state.
 */
#include "screens/course_catalogue/course_catalogue_tab_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "screens/course_catalogue/course_navigation.h"
#include "screens/course_catalogue/pending_all_courses_search.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"

#include <QCoro/QCoroTask>

namespace course_catalogue_tab {

using List = CourseListViewModel::List;

// Index 0 has no entry although its list is in the view model too: it joins two lists, so callers
// test for it separately.
std::optional<List> heldList(int tabIndex)
{
    switch (tabIndex) {
    case 1: return List::all;
    case 2: return List::fresh;
    case 3: return List::live;
    case 4: return List::recorded;
    case 5: return List::free;
    default: return std::nullopt;
    }
}

// Indexed by the numeric value of List, so the order must follow that enum; a wrong place would
// show one tab the courses of another.
const char *const listKeys[] = {"all", "new", "live", "recorded", "free"};

// `force` changes only the free list's request; the other tabs ask the same way with or without
// it.
QCoro::Task<> loadTab(int tabIndex, bool force)
{
    auto &vm = CourseListViewModel::getInstance();
    switch (tabIndex) {
    case 0: co_await vm.getMyCoursesData(); break;
    case 1:
        // The suggestions load beside the list; their failure leaves only
        // their shelf empty.
        vm.loadSuggestedCourses();
        co_await vm.getCourses();
        break;
    // New, live and recorded courses change often: each showing asks the
    // service. The free list shows what is held until a retry or a reload.
    case 2: co_await vm.getNewCourses(true); break;
    case 3: co_await vm.getFilteredCourses(true, {.isLive = true}); break;
    case 4: co_await vm.getFilteredCourses(true, {.isRecorded = true}); break;
    case 5: co_await vm.getFilteredCourses(force, {.isFree = true}); break;
    default: break;
    }
}

} // namespace course_catalogue_tab

namespace cct = course_catalogue_tab;

CourseCatalogueTabState::CourseCatalogueTabState(QObject *parent) : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        // One timer serves both kinds of search. A group tab first makes the typed query the
        // applied one, because load reads m_appliedQuery and not m_pending.
        if (!groupTab()) return runSearch(m_pending);
        m_appliedQuery = m_pending;
        load(true);
    });
    // The view model is shared, so a list loaded through another tab also refreshes what this one
    // shows.
    connect(&CourseListViewModel::getInstance(), &CourseListViewModel::listsChanged, this,
            &CourseCatalogueTabState::contentChanged);
    connect(this, &CourseCatalogueTabState::tabIndexChanged, this, &CourseCatalogueTabState::countNounChanged);
    // searchChanged names both the signal and the method that takes a text; qOverload<> picks the
    // signal.
    connect(this, qOverload<>(&CourseCatalogueTabState::searchChanged), this, &CourseCatalogueTabState::countNounChanged);
    // Covers a query handed over while the All tab is already on screen; onTabShown covers one
    // that waits for the tab to be shown.
    connect(&PendingAllCoursesSearch::instance(), &PendingAllCoursesSearch::changed, this,
            &CourseCatalogueTabState::takePendingSearch);
}

CourseCatalogueTabState::~CourseCatalogueTabState()
{
    // Requests end with their owner. The coroutines hold a bare pointer to this object and learn
    // from ownerGone that it must no longer be read.
    m_lifetime.cancel(QStringLiteral("course tab closed"));
    if (m_token) m_token->cancel(QStringLiteral("course tab closed"));
    if (m_loadToken) m_loadToken->cancel(QStringLiteral("course tab closed"));
}

// Selects the list that the getters read but starts no request; that takes a call to load.
void CourseCatalogueTabState::setTabIndex(int index)
{
    if (m_tabIndex == index) return;
    m_tabIndex = index;
    emit tabIndexChanged();
    emit contentChanged();
}

std::optional<QString> CourseCatalogueTabState::requestTab(int tabIndex)
{
    static const char *const tabs[] = {nullptr, "all", "new", "live", "vod", "free", "exam", "skills", nullptr, "old", "combo"};
    // The range is tested before the array is read. Index 4 gives "vod"; 0, 8 and 11 give nothing.
    if (tabIndex < 0 || tabIndex > 10 || !tabs[tabIndex]) return std::nullopt;
    return QString::fromLatin1(tabs[tabIndex]);
}

QVariantList CourseCatalogueTabState::shelvesFor(const QVariantList &courses, const QVariantList &suggested)
{
    struct Shelf { const char *title; const char *flag; int target; };
    static const Shelf flagged[] = {{"Combo", "isCombo", 10}, {"New", "isNew", 2},    {"Live", "isLive", 3},
                                    {"VOD", "isRecorded", 4},  {"Free", "isFree", 5}};
    const auto shelf = [](const QString &title, const QVariantList &items, int target, bool showCount,
                          const QString &source) {
        return QVariantMap{{QStringLiteral("title"), title},   {QStringLiteral("items"), items},
                           {QStringLiteral("target"), target}, {QStringLiteral("showCount"), showCount},
                           {QStringLiteral("source"), source}};
    };
    QVariantList out;
    if (!suggested.isEmpty())
        out.append(shelf(QStringLiteral("Suggested for you"), suggested, -1, false, QStringLiteral("AllCoursesSuggested")));
    QVariantList others;
    // byFlag[i] gathers the courses of flagged[i], so the shelves come out in the order of that
    // table, whatever the order of the courses.
    QList<QVariantList> byFlag(std::size(flagged));
    for (const QVariant &value : courses) {
        const QVariantMap course = value.toMap();
        bool any = false;
        for (size_t i = 0; i < std::size(flagged); ++i) {
            if (!course.value(QString::fromLatin1(flagged[i].flag)).toBool()) continue;
            byFlag[i].append(value);
            // A course that is both new and live enters byFlag[1] and byFlag[2] and, with `any`
            // set, stays out of "More courses".
            any = true;
        }
        if (!any) others.append(value);
    }
    for (size_t i = 0; i < std::size(flagged); ++i)
        if (!byFlag[i].isEmpty())
            out.append(shelf(QString::fromLatin1(flagged[i].title), byFlag[i], flagged[i].target, true, QStringLiteral("AllCourses")));
    if (!others.isEmpty()) out.append(shelf(QStringLiteral("More courses"), others, -1, true, QStringLiteral("AllCourses")));
    return out;
}

QString CourseCatalogueTabState::countNoun() const
{
    // Search results take the place of the tab's list, so their noun wins. The answer depends on
    // tab and search alike, which is why the constructor ties countNounChanged to both signals.
    if (showsSearchResults()) return QStringLiteral("results");
    switch (m_tabIndex) {
    case 2: return QStringLiteral("new courses");
    case 3: return QStringLiteral("live courses");
    case 4: return QStringLiteral("recorded courses");
    case 5: return QStringLiteral("free courses");
    case 9: return QStringLiteral("old courses");
    case 10: return QStringLiteral("combo courses");
    default: return QStringLiteral("courses");
    }
}

QString CourseCatalogueTabState::note() const
{
    if (m_tabIndex == 9) return QStringLiteral("Full recordings of past batches at a lower price. No live classes.");
    return {};
}

QVariantList CourseCatalogueTabState::shelves() const
{
    if (m_tabIndex != 1) return {};
    const QVariantList listed = courses();
    // An empty catalogue says so alone: the suggestions do not cover its message.
    if (listed.isEmpty() && folders().isEmpty()) return {};
    const QVariantMap lists = CourseListViewModel::getInstance().lists();
    return shelvesFor(listed, lists.value(QStringLiteral("suggested")).toList());
}

QVariantList CourseCatalogueTabState::courses() const
{
    const QVariantMap lists = CourseListViewModel::getInstance().lists();
    if (const auto list = cct::heldList(m_tabIndex)) {
        QVariantList held = lists.value(QString::fromLatin1(cct::listKeys[int(*list)])).toList();
        // Every course of the New tab carries the new tag, whatever its record says.
        if (*list == CourseListViewModel::List::fresh)
            for (QVariant &course : held) {
                // The tag goes into a copy, so the view model's own list keeps the course as it
                // was received.
                QVariantMap card = course.toMap();
                card.insert(QStringLiteral("isNew"), true);
                course = card;
            }
        return held;
    }
    if (m_tabIndex == 0) return lists.value(QStringLiteral("my")).toList() + lists.value(QStringLiteral("myFree")).toList();
    return m_ownCourses;
}

QVariantList CourseCatalogueTabState::folders() const
{
    if (const auto list = cct::heldList(m_tabIndex))
        return CourseListViewModel::getInstance().folders().value(QString::fromLatin1(cct::listKeys[int(*list)])).toList();
    return m_ownFolders;
}

bool CourseCatalogueTabState::loaded() const
{
    const auto &vm = CourseListViewModel::getInstance();
    if (const auto list = cct::heldList(m_tabIndex)) return vm.published(*list);
    if (m_tabIndex == 0) return vm.myCoursesLoaded();
    // True from the first good answer on, even an empty one, and not reset by later loads. This is
    // how load tells a failed first load from a failed reload.
    return m_ownLoaded;
}

QString CourseCatalogueTabState::emptyMessage() const
{
    switch (m_tabIndex) {
    case 0: return QStringLiteral("You have no courses yet");
    case 6: return QStringLiteral("No exams to show yet");
    case 7: return QStringLiteral("No skills to show yet");
    case 9: return QStringLiteral("No old courses");
    case 10: return QStringLiteral("No combo courses");
    default: return QStringLiteral("No courses here yet");
    }
}

void CourseCatalogueTabState::setLoading(bool loading)
{
    if (m_loading == loading) return;
    m_loading = loading;
    emit loadingChanged();
}

void CourseCatalogueTabState::load(bool force)
{
    if (m_tabIndex < 0) return;
    setLoading(true);
    const int index = m_tabIndex;
    // Raised before the coroutine starts, as the coroutine compares its own number with this one.
    const quint64 generation = ++m_loadGeneration;
    // Chips and query are copied now, since they may change while the request is under way.
    const std::optional<QString> group = m_selectedGroup;
    const std::optional<QString> category = m_selectedCategory;
    const std::optional<QString> search = m_appliedQuery.isEmpty() ? std::nullopt : std::optional<QString>(m_appliedQuery);
    // One catalogue request at a time: a newer selection or query cancels the last.
    if (m_loadToken) m_loadToken->cancel(QStringLiteral("catalogue request replaced"));
    m_loadToken = CancelToken();
    const CancelToken token = *m_loadToken;
    m_loadError.clear();
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps copies of
    // its parameters, while captures would die with the lambda when load returns.
    auto run = [](CourseCatalogueTabState *self, int index, bool force, CancelToken token,
                  quint64 generation, std::optional<QString> group, std::optional<QString> category,
                  std::optional<QString> search) -> QCoro::Task<> {
        bool gone = false;
        std::exception_ptr failure;
        if (cct::heldList(index) || index == 0) {
            // loadTab takes no token, so an older load of a held list runs to its end and is
            // stopped by the generation check below.
            const auto loaded = co_await settle(self, cct::loadTab(index, force));
            gone = loaded.ownerGone;
            failure = loaded.failure;
        } else {
            auto &vm = CourseListViewModel::getInstance();
            const auto answered = co_await settle(self, vm.getCatalogueTab(requestTab(index), token, search, group, category));
            gone = answered.ownerGone;
            failure = answered.failure;
            // A newer selection's answer wins.
            if (answered.succeeded() && generation == self->m_loadGeneration) {
                const FilteredCourseDataWrapper &data = *answered.value;
                self->m_groups = data.groups.value_or(QList<CatalogueGroup>());
                // Groups, courses and folders are replaced together and only by a good answer; a
                // failure leaves the previous ones in place.
                self->m_ownCourses.clear();
                for (const HomeCourseData &c : data.courses.value_or(QList<HomeCourseData>()))
                    self->m_ownCourses.append(c.toVariant());
                self->m_ownFolders.clear();
                for (const CatalogueFolderData &f : data.courseFolders.value_or(QList<CatalogueFolderData>()))
                    self->m_ownFolders.append(f.toVariant());
                self->m_ownLoaded = true;
            }
        }
        // `gone` is tested first because self may not be read once the owner is destroyed.
        // Example: load 1 is under way when a chip starts load 2; load 1 ends, finds 2 in
        // m_loadGeneration and leaves, so `loading` stays true until load 2 is done.
        if (gone || generation != self->m_loadGeneration) co_return;
        // A cancelled request ends without a word.
        if (failure && token.isCancelled()) co_return;
        self->setLoading(false);
        if (failure) {
            const std::optional<QString> message = ToastUtils::errorMessageFor(failure);
            // A list already shown stays; only a failed first load replaces it.
            if (self->loaded()) {
                ToastUtils::handleErrors(failure, self);
                if (message) emit self->failed(*message);
            } else {
                self->m_loadError = message.value_or(QStringLiteral("Something went wrong"));
            }
        } else {
            self->m_loadError.clear();
        }
        // Sent after a failure too, because loadError is read anew on this signal.
        emit self->contentChanged();
    };
    // The returned task is dropped: a QCoro task starts at once and runs on without it.
    run(this, index, force, token, generation, group, category, search);
}

void CourseCatalogueTabState::searchChanged(const QString &text)
{
    // Each edit drops the one still waiting, so a query goes out after a pause in typing and not
    // for every key.
    m_debounce.stop();
    if (groupTab()) {
        QString query = text.trimmed();
        // One character counts as no query: " a " is trimmed to "a" and then emptied.
        if (query.size() < 2) query.clear();
        // With the timer already stopped, an edit taken back in time sends nothing: "math"
        // applied, "maths" typed and "math" restored within 400 ms ends here.
        if (query == m_appliedQuery) return;
        m_pending = query;
        // Dropping the query applies at once.
        m_debounce.start(query.isEmpty() ? 0 : debounceMs);
        return;
    }
    const QString trimmed = text.trimmed();
    // The query is not compared with the last one here, so adding a space to "math" runs it again
    // after the wait. Earlier results stay shown meanwhile.
    if (trimmed.size() >= 2) {
        m_pending = trimmed;
        m_debounce.start();
    } else {
        // Below two characters the search ends at once, without a wait, and the tab's own list is
        // back.
        clearSearch();
    }
}

void CourseCatalogueTabState::clearSearch()
{
    // Stopped first, or an edit still waiting would bring the search back after it was cleared.
    m_debounce.stop();
    if (groupTab()) {
        if (m_appliedQuery.isEmpty()) return;
        m_appliedQuery.clear();
        load(true);
        return;
    }
    if (m_token) m_token->cancel(QStringLiteral("search cleared"));
    m_token.reset();
    // An answer already on its way now finds another generation and is dropped. That run then
    // leaves m_searching alone, so it is reset here.
    ++m_searchGeneration;
    m_query.clear();
    m_results.reset();
    m_searching = false;
    emit searchChanged();
}

void CourseCatalogueTabState::searchFor(const QString &query)
{
    // A typed query still waiting would otherwise replace this one when the timer fires.
    m_debounce.stop();
    runSearch(query);
}

void CourseCatalogueTabState::handOverToAll()
{
    // Group tabs keep their query in m_appliedQuery, the others in m_query. It is copied before
    // clearSearch empties it, which on a group tab also loads the list again without the query.
    const QString query = groupTab() ? m_appliedQuery : m_query;
    if (query.isEmpty() || m_tabIndex == 1) return;
    PendingAllCoursesSearch::instance().set(query);
    clearSearch();
}

QString CourseCatalogueTabState::listMessage() const
{
    if (!courses().isEmpty() || !folders().isEmpty()) return {};
    // With chips, the picked group or category may be what is empty, so the text does not speak
    // for the whole tab.
    if (chipMode() != 0) return QStringLiteral("No courses here yet");
    return emptyMessage();
}

bool CourseCatalogueTabState::messageOnly() const
{
    // loaded() holds the message back until the first answer. A query rules it out, since a search
    // that finds no groups does not mean that the tab has none.
    return chipMode() != 0 && loaded() && m_groups.isEmpty() && m_appliedQuery.isEmpty();
}

void CourseCatalogueTabState::onTabShown(bool afterPageClosed)
{
    ReloadAfterPageClosed::onTabShown(afterPageClosed);
    emit onScreenChanged();
    // Comes last, so that a handed-over query replaces a search that the base class may just have
    // run again.
    takePendingSearch();
}

void CourseCatalogueTabState::reloadAfterPageClosed()
{
    if (m_tabIndex < 0) return;
    // The search the student is looking at is what may have changed, not the
    // list hidden under it; a refused search left the list on screen.
    if (!groupTab() && !m_query.isEmpty() && (showsSearchResults() || m_searching)) {
        m_debounce.stop();
        runSearch(m_query);
        return;
    }
    // Forced, so that the free list is asked for anew as well.
    load(true);
}

void CourseCatalogueTabState::takePendingSearch()
{
    // Tested before take(), so that a tab which is not the All tab on screen leaves the query for
    // the one that is.
    if (m_tabIndex != 1 || !onScreen()) return;
    const std::optional<QString> query = PendingAllCoursesSearch::instance().take();
    if (!query) return;
    // Announced before the search: if the field's new text comes back through searchChanged, it
    // starts the debounce, which searchFor then stops, and the query runs once.
    emit searchTakenOver(*query);
    searchFor(*query);
}

void CourseCatalogueTabState::runSearch(const QString &query)
{
    if (m_token) m_token->cancel(QStringLiteral("search replaced"));
    m_token = CancelToken();
    const quint64 generation = ++m_searchGeneration;
    // m_results is left alone, so old results stay until the answer comes. Before a first answer
    // showsSearchResults is still false and the tab's list remains.
    m_query = query;
    m_searching = true;
    emit searchChanged();
    auto run = [](CourseCatalogueTabState *self, QString query, quint64 generation, CancelToken token,
                  int index) -> QCoro::Task<> {
        auto &vm = CourseListViewModel::getInstance();
        // The student's own courses have no request name, so a search there goes to "all".
        const auto searched =
            co_await settle(self, vm.searchCourses(query, token, requestTab(index).value_or(QStringLiteral("all"))));
        // The owner is tested first, as in load. A replaced search leaves m_searching to its
        // successor.
        if (searched.ownerGone || generation != self->m_searchGeneration || token.isCancelled()) co_return;
        self->m_searching = false;
        if (searched.failure) {
            ToastUtils::handleErrors(searched.failure, self);
            // m_results keeps its value on a failure, so after a first search that fails the tab's
            // list is still on screen.
            if (const auto message = ToastUtils::errorMessageFor(searched.failure)) emit self->failed(*message);
        } else {
            QVariantList found;
            for (const HomeCourseData &c : *searched.value) found.append(c.toVariant());
            self->m_results = found;
        }
        emit self->searchChanged();
    };
    run(this, query, generation, *m_token, m_tabIndex);
}

QString CourseCatalogueTabState::source() const
{
    static const char *const sources[] = {"MyCourses",   "AllCourses",   "NewCourses", "LiveCourses",
                                          "RecordedCourses", "FreeCourses", "ExamCourses", "SkillCourses",
                                          "TeacherCourses", "OldCourses",  "ComboCourses"};
    // Unlike requestTab, the names cover index 0 and 8 too; outside 0 to 10 the name is empty.
    if (m_tabIndex < 0 || m_tabIndex > 10) return {};
    return QString::fromLatin1(sources[m_tabIndex]);
}

void CourseCatalogueTabState::openCourse(const QVariantMap &course, int position, const QString &source)
{
    // The parameter hides the method of the same name, hence this->source().
    course_navigation::openDetails(course, position, source.isEmpty() ? this->source() : source);
}

void CourseCatalogueTabState::openFolder(const QVariantMap &folder)
{
    const QString id = folder.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) return;
    // The folder's "name" stands in only where "displayName" is missing from the map.
    QVariantMap arguments{{QStringLiteral("folderId"), id},
                          {QStringLiteral("folderName"), folder.value(QStringLiteral("displayName"), folder.value(QStringLiteral("name"))).toString()},
                          {QStringLiteral("courseViewModel"), QVariant::fromValue(&CourseListViewModel::getInstance())}};
    // Tabs 2 to 5 add their flag; a folder opened from another tab goes without one.
    switch (m_tabIndex) {
    case 2: arguments.insert(QStringLiteral("isNew"), true); break;
    case 3: arguments.insert(QStringLiteral("isLive"), true); break;
    case 4: arguments.insert(QStringLiteral("isRecorded"), true); break;
    case 5: arguments.insert(QStringLiteral("isFree"), true); break;
    default: break;
    }
    appRouter().pushNamed(QStringLiteral("CourseFolderDetailRoute"), arguments);
}

// The old and combo tabs are group tabs as well but have no chips: 0 leaves chipRows empty and
// messageOnly false there.
int CourseCatalogueTabState::chipMode() const
{
    if (m_tabIndex == 6) return 1;
    if (m_tabIndex == 7) return 2;
    return 0;
}

QVariantList CourseCatalogueTabState::chipRowsFor(int mode, const QList<CatalogueGroup> &groups,
                                                  const std::optional<QString> &selectedGroup,
                                                  const std::optional<QString> &selectedCategory)
{
    const auto chip = [](const QString &kind, const QString &id, const QString &label, qint64 count,
                         const std::optional<QString> &image, bool selected) {
        return QVariant(QVariantMap{{QStringLiteral("kind"), kind},
                                    {QStringLiteral("id"), id},
                                    {QStringLiteral("label"), label},
                                    {QStringLiteral("count"), count},
                                    {QStringLiteral("image"), image.value_or(QString())},
                                    {QStringLiteral("selected"), selected}});
    };
    const auto categoryRow = [&](const CatalogueGroup &group, const QString &firstLabel) {
        // The first chip has an empty id, which pickCategory reads as no category, and is selected
        // while none is picked. Its count is the group's own figure, not a sum over the
        // categories.
        QVariantList row{chip(QStringLiteral("category"), QString(), firstLabel, group.coursesCount, std::nullopt,
                              !selectedCategory)};
        for (const CatalogueCategory &c : group.categories) {
            // A category without a picture borrows that of its group.
            const std::optional<QString> image = c.image && !c.image->isEmpty() ? c.image : group.image;
            row.append(chip(QStringLiteral("category"), c.id, c.name, c.coursesCount, image, selectedCategory == c.id));
        }
        return QVariant(row);
    };
    QVariantList rows;
    if (mode == 2) {
        if (!groups.isEmpty()) rows.append(categoryRow(groups.first(), QStringLiteral("All skills")));
    } else if (mode == 1) {
        qint64 total = 0;
        // Two exam groups of 12 and 8 courses give "All exams" a count of 20.
        for (const CatalogueGroup &g : groups) total += g.coursesCount;
        QVariantList first{chip(QStringLiteral("group"), QString(), QStringLiteral("All exams"), total, std::nullopt, !selectedGroup)};
        for (const CatalogueGroup &g : groups)
            first.append(chip(QStringLiteral("group"), g.id, g.name, g.coursesCount, g.image, selectedGroup == g.id));
        rows.append(QVariant(first));
        for (const CatalogueGroup &g : groups) {
            // An unset selectedGroup equals no id, so without a picked group the exams have one
            // row. A picked group adds a second row if it has categories.
            if (selectedGroup != g.id) continue;
            if (!g.categories.isEmpty()) rows.append(categoryRow(g, QStringLiteral("All")));
            break;
        }
    }
    return rows;
}

QVariantList CourseCatalogueTabState::chipRows() const
{
    // A slice without groups shows its empty message, not a lone chip.
    if (m_groups.isEmpty()) return {};
    return chipRowsFor(chipMode(), m_groups, m_selectedGroup, m_selectedCategory);
}

void CourseCatalogueTabState::pickGroup(const QString &id)
{
    const std::optional<QString> picked = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (picked == m_selectedGroup) return;
    m_selectedGroup = picked;
    // The category belongs to the group left behind; if kept, it would go out with the new group
    // in the next request.
    m_selectedCategory.reset();
    // Sent before the load, so the chips show the choice at once while the old list stays until
    // the answer.
    emit contentChanged();
    load(true);
}

void CourseCatalogueTabState::pickCategory(const QString &id)
{
    const std::optional<QString> picked = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (picked == m_selectedCategory) return;
    // The picked group, if there is one, stays and goes along in the request.
    m_selectedCategory = picked;
    emit contentChanged();
    load(true);
}

#include "moc_course_catalogue_tab_state.cpp"

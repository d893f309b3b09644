/*
 * Loads the course catalogue, the student's own courses and teacher records, and publishes the
 * lists as variant maps keyed by tab. A catalogue load notes m_resetGeneration, awaits the
 * repository, drops the answer if a reset came between, then stores it and emits listsChanged.
 * That signal empties m_published, so lists(), folders() and filters() rebuild their map on the
 * next read and hand out the kept one until then. Code that changes what these maps show therefore
 * has to emit listsChanged afterwards, or readers keep the old map. reset(), run through the
 * sign-out registry, raises the generation and empties the held data.
 */
#include "view_model/course_list_view_model.h"

#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/course_catalogue_repository.h"
#include "repository/course_repository.h"
#include "network/api_manager.h"
#include "utils/logging/logging_manager.h"

#include <QJSEngine>

namespace course_list_vm {

QVariantList coursesVariant(const QList<HomeCourseData> &courses)
{
    QVariantList out;
    out.reserve(courses.size());
    for (const HomeCourseData &c : courses) out.append(c.toVariant());
    return out;
}

QVariantList foldersVariant(const QList<CatalogueFolderData> &folders)
{
    QVariantList out;
    for (const CatalogueFolderData &f : folders) out.append(f.toVariant());
    return out;
}

// The key at index i names the list in m_lists[i], while applyAnswer picks its slot by the value
// of List. The two orders have to agree, or one tab's courses would appear under another's key.
// The loops in lists(), folders() and filters() run to a literal 5, so a further list needs a
// change in all three.
const char *const listKeys[] = {"all", "new", "live", "recorded", "free"};

// None without a signed-in user. getCatalogueTab sends this id, whereas the other catalogue loads
// here send courseOwnUserId().
std::optional<QString> signedInUserId()
{
    const auto &user = UserDataHelper::getInstance().user();
    if (!user) return std::nullopt;
    return user->userId;
}

} // namespace course_list_vm

namespace clvm = course_list_vm;

CourseListViewModel::CourseListViewModel(QObject *parent) : QObject(parent)
{
    // Connected first, so every reader the change reaches reads the new lists.
    connect(this, &CourseListViewModel::listsChanged, this, [this] { m_published = {}; });
    m_myCoursesTask = std::make_shared<SharedRequest<bool>>([this]() -> QCoro::Task<bool> {
        try {
            // Callers of ensureMyCourses share this load, so it carries no cancel token belonging
            // to one of them.
            co_await loadMyCourses(std::nullopt, true);
        } catch (...) {
            // The error ends here: whoever awaits ensureMyCourses sees a normal return even when
            // the load failed. Only m_myCoursesPublished tells whether the lists arrived.
            LoggingManager::logError(QStringLiteral("ensureMyCourses failed"), std::current_exception());
        }
        co_return true;
    });
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("course catalogue"), [this] { reset(); });
}

CourseListViewModel &CourseListViewModel::getInstance()
{
    // Built on the first call and held by a raw pointer, so no destructor runs for it when statics
    // are torn down at exit.
    static CourseListViewModel *instance = new CourseListViewModel();
    return *instance;
}

CourseListViewModel *CourseListViewModel::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the object returned from create and delete it with
    // itself, while C++ callers of getInstance() still use the same instance.
    QJSEngine::setObjectOwnership(&getInstance(), QJSEngine::CppOwnership);
    return &getInstance();
}

int CourseListViewModel::resetCatalogue()
{
    // Returns the number from before the step: at 4 the counter becomes 5 and 4 is returned. This
    // counter is separate from m_resetGeneration, so the held lists stay and loads still running
    // keep their answers.
    const int previous = m_generation++;
    emit catalogueGenerationChanged();
    return previous;
}

void CourseListViewModel::loadHasPurchasedCourse()
{
    try {
        // The stored value can only raise the flag: a stored false returns early and leaves a flag
        // that is already true. Lowering it is left to cacheHasPurchasedCourse and reset.
        if (!SharedPreferenceManager().getBool(QStringLiteral("hasPurchasedCourse")) || m_hasPurchasedCourse) return;
        m_hasPurchasedCourse = true;
        emit hasPurchasedCourseChanged();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("loadHasPurchasedCourse error"), std::current_exception());
    }
}

// A list that has not been loaded is an invalid QVariant, which QML sees as undefined, while a
// list loaded without courses is an empty one. A page can thus tell "still loading" from "nothing
// there".
QVariantMap CourseListViewModel::lists() const
{
    if (m_published.lists) return *m_published.lists;
    QVariantMap &map = m_published.lists.emplace();
    for (int i = 0; i < 5; ++i)
        map.insert(QString::fromLatin1(clvm::listKeys[i]),
                   m_lists[i].published ? QVariant(clvm::coursesVariant(m_lists[i].courses)) : QVariant());
    // The suggestions have no published flag: before the first load, and after a failed one, they
    // read as an empty list.
    map.insert(QStringLiteral("suggested"), clvm::coursesVariant(m_suggestedCourses));
    map.insert(QStringLiteral("faculty"), m_facultyPublished ? QVariant(clvm::coursesVariant(m_facultyCourses)) : QVariant());
    map.insert(QStringLiteral("my"), m_myCoursesPublished ? QVariant(clvm::coursesVariant(m_myCourses)) : QVariant());
    map.insert(QStringLiteral("myFree"), m_myCoursesPublished ? QVariant(clvm::coursesVariant(m_myFreeCourses)) : QVariant());
    return map;
}

QVariantMap CourseListViewModel::folders() const
{
    if (m_published.folders) return *m_published.folders;
    QVariantMap &map = m_published.folders.emplace();
    for (int i = 0; i < 5; ++i)
        map.insert(QString::fromLatin1(clvm::listKeys[i]),
                   m_lists[i].foldersPublished ? QVariant(clvm::foldersVariant(m_lists[i].folders)) : QVariant());
    return map;
}

// An entry stays invalid until applyAnswer has built a filter for that list. It builds none for
// the free list, so "free" has no filter here.
QVariantMap CourseListViewModel::filters() const
{
    if (m_published.filters) return *m_published.filters;
    QVariantMap &map = m_published.filters.emplace();
    for (int i = 0; i < 5; ++i) {
        QVariantList entries;
        for (const MainCategoryData &c : m_lists[i].filter) entries.append(c.toVariant());
        map.insert(QString::fromLatin1(clvm::listKeys[i]), m_lists[i].filterPublished ? QVariant(entries) : QVariant());
    }
    return map;
}

// Entries are added or replaced by id, so the latest answer wins, and courses missing from a later
// answer stay until reset. Suggested courses and the student's own courses are not put in, so
// courseById finds neither unless a catalogue answer held them too.
void CourseListViewModel::cacheCourses(const QList<HomeCourseData> &courses)
{
    for (const HomeCourseData &c : courses) m_courseCache.insert(c.id, c);
}

// Starts with the "All Batches" entry and adds each category once, in order of first appearance,
// compared by name. Courses with categories A, none, B, A give All Batches, A, B.
QList<MainCategoryData> CourseListViewModel::createFilter(const QList<HomeCourseData> &courses)
{
    QList<MainCategoryData> filter{MainCategoryData{QStringLiteral("All Batches"), QStringLiteral("-1")}};
    for (const HomeCourseData &c : courses) {
        if (!c.mainCategory) continue;
        const bool known = std::any_of(filter.cbegin(), filter.cend(), [&](const MainCategoryData &m) {
            return m.mainCategoryName == c.mainCategory->mainCategoryName;
        });
        if (!known) filter.append(*c.mainCategory);
    }
    return filter;
}

void CourseListViewModel::applyAnswer(List list, const FilteredCourseDataWrapper &answer)
{
    Held &held = m_lists[int(list)];
    QList<HomeCourseData> courses = answer.courses.value_or(QList<HomeCourseData>());
    // Cached before the expansion flags are set below, so courseById returns a course as the
    // service sent it and not as the list shows it.
    cacheCourses(courses);
    held.folders = answer.courseFolders.value_or(QList<CatalogueFolderData>());
    held.foldersPublished = true;
    if (!courses.isEmpty()) {
        // The first answer with courses and no folders opens its first course and remembers the
        // id; later answers reopen that id wherever it stands. After [7, 9] course 7 is open, and
        // a later [9, 7] still opens 7. If 7 is gone, no course is open, because the remembered id
        // is not replaced.
        if (!held.expandedId && held.folders.isEmpty()) {
            held.expandedId = courses.first().id;
            courses.first().isExpanded = true;
        } else if (held.expandedId) {
            for (HomeCourseData &c : courses) c.isExpanded = c.id == *held.expandedId;
        }
    }
    held.courses = courses;
    held.published = true;
    // An empty answer leaves the earlier filter in place, so the chips do not vanish with the
    // courses.
    if (list != List::free && !courses.isEmpty()) {
        held.filter = createFilter(courses);
        held.filterPublished = true;
    }
    emit listsChanged();
}

QCoro::Task<> CourseListViewModel::getCourses()
{
    // Read before the request goes out: a reset during the wait raises the member, and the
    // comparison afterwards then fails. Reading it after the wait would let the previous student's
    // answer through.
    const quint64 generation = m_resetGeneration;
    auto pending = CourseCatalogueRepository::getInstance().getCatalogueCourses(
        {.tab = QStringLiteral("all"), .userId = courseOwnUserId()});
    const FilteredCourseDataWrapper answer = co_await pending;
    if (generation != m_resetGeneration) co_return;
    // An answer without a course list leaves the held courses and folders as they were. An answer
    // with an empty list replaces them.
    if (!answer.courses) co_return;
    applyAnswer(List::all, answer);
}

QCoro::Task<> CourseListViewModel::loadSuggestedCourses()
{
    const quint64 generation = m_resetGeneration;
    QList<HomeCourseData> found;
    try {
        auto pending = CourseCatalogueRepository::getInstance().getSuggestedCourses();
        found = co_await pending;
    } catch (...) {
        // Leaving the page keeps the earlier suggestions. On other errors the code goes on with an
        // empty result, which replaces them.
        if (ApiManager::isPageLeft(std::current_exception())) co_return;
        LoggingManager::logError(QStringLiteral("loadSuggestedCourses failed"), std::current_exception());
    }
    if (generation != m_resetGeneration) co_return;
    m_suggestedCourses = found;
    emit listsChanged();
}

QCoro::Task<> CourseListViewModel::getNewCourses(bool force)
{
    // Only a list with courses counts as held. After an empty answer the next call asks the
    // service again, even without force.
    if (!force && !m_lists[int(List::fresh)].courses.isEmpty()) {
        emit listsChanged();
        co_return;
    }
    const quint64 generation = m_resetGeneration;
    try {
        auto pending = CourseCatalogueRepository::getInstance().getCatalogueCourses(
            {.tab = QStringLiteral("new"), .userId = courseOwnUserId()});
        const FilteredCourseDataWrapper answer = co_await pending;
        if (generation != m_resetGeneration) co_return;
        applyAnswer(List::fresh, answer);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error in getNewCourses"), std::current_exception());
        // Logged and passed on, so the caller has to handle the failure; the held list is
        // unchanged.
        throw;
    }
}

QCoro::Task<> CourseListViewModel::getFilteredCourses(bool force, FilterFlags flags)
{
    if (!force) {
        // A request with only a faculty id has no flag on, so it passes this loop and goes to the
        // service each time.
        for (const auto &[on, list] : {std::pair{flags.isLive, List::live}, std::pair{flags.isRecorded, List::recorded},
                                       std::pair{flags.isFree, List::free}}) {
            if (on && !m_lists[int(list)].courses.isEmpty()) {
                emit listsChanged();
                co_return;
            }
        }
    }
    std::optional<QString> tab;
    // The flags are tested in the same order here and where the answer is stored below. Keep both
    // orders equal, or one tab's answer lands in another tab's list.
    if (flags.isLive) tab = QStringLiteral("live");
    else if (flags.isRecorded) tab = QStringLiteral("vod");
    else if (flags.isFree) tab = QStringLiteral("free");
    const quint64 generation = m_resetGeneration;
    auto pending = CourseCatalogueRepository::getInstance().getCatalogueCourses(
        {.tab = tab, .userId = courseOwnUserId(), .facultyId = flags.facultyId});
    const FilteredCourseDataWrapper answer = co_await pending;
    if (generation != m_resetGeneration) co_return;
    if (flags.isLive) applyAnswer(List::live, answer);
    else if (flags.isRecorded) applyAnswer(List::recorded, answer);
    else if (flags.isFree) applyAnswer(List::free, answer);
    else {
        // Without a tab flag the courses go into the id cache, and they are published as the
        // faculty list only when a faculty id was given. Otherwise no signal is sent.
        const QList<HomeCourseData> courses = answer.courses.value_or(QList<HomeCourseData>());
        cacheCourses(courses);
        if (flags.facultyId) {
            m_facultyCourses = courses;
            m_facultyPublished = true;
            emit listsChanged();
        }
    }
}

// Gives the answer to the caller and leaves the published lists alone; its only lasting effect is
// on the id cache. After a reset the caller still gets the answer, but it is not cached.
QCoro::Task<FilteredCourseDataWrapper> CourseListViewModel::getCatalogueTab(std::optional<QString> tab, CancelToken token,
                                                                            std::optional<QString> search,
                                                                            std::optional<QString> mainCategory,
                                                                            std::optional<QString> category,
                                                                            std::optional<QString> facultyId)
{
    const quint64 generation = m_resetGeneration;
    auto pending = CourseCatalogueRepository::getInstance().getCatalogueCourses({.tab = tab,
                                                                                 .userId = clvm::signedInUserId(),
                                                                                 .search = search,
                                                                                 .mainCategory = mainCategory,
                                                                                 .category = category,
                                                                                 .facultyId = facultyId,
                                                                                 .cancelToken = token});
    FilteredCourseDataWrapper answer = co_await pending;
    if (generation == m_resetGeneration && answer.courses) cacheCourses(*answer.courses);
    co_return answer;
}

QCoro::Task<QList<HomeCourseData>> CourseListViewModel::searchCourses(QString search, CancelToken token, QString tab)
{
    auto pending = getCatalogueTab(tab, token, search);
    const FilteredCourseDataWrapper answer = co_await pending;
    co_return answer.courses.value_or(QList<HomeCourseData>());
}

QCoro::Task<FacultyCatalogueData> CourseListViewModel::getFacultyCatalogue(CancelToken token, QString search,
                                                                           std::optional<QString> subject)
{
    // No state is kept here: the repository's own task is returned, so its errors reach the caller
    // directly.
    return CourseCatalogueRepository::getInstance().getFacultyCatalogue(token, search, subject);
}

void CourseListViewModel::clearSelectedFacultyCourses()
{
    m_facultyCourses.clear();
    // With the flag down, "faculty" reads as not loaded instead of as an empty list.
    m_facultyPublished = false;
    emit listsChanged();
}

// Callers asking for the same teacher share one request, running or finished. With cached false a
// new request takes its place in the cache, so later cached reads get the newer record.
QCoro::Task<std::optional<CatalogueTeacher>> CourseListViewModel::getCatalogueTeacher(QString teacherId, bool cached)
{
    std::shared_ptr<TeacherRequest> request = cached ? m_teacherCache.value(teacherId) : nullptr;
    if (!request) {
        // A finished request stays remembered; a failed one forgets itself,
        // so the next cached read asks the service again.
        request = std::make_shared<TeacherRequest>(
            [teacherId] { return CourseCatalogueRepository::getInstance().getCatalogueTeacher(teacherId); },
            [](const std::optional<CatalogueTeacher> &) { return true; });
        m_teacherCache.insert(teacherId, request);
    }
    const std::weak_ptr<TeacherRequest> weak = request;
    try {
        co_return co_await request->get();
    } catch (...) {
        // Only the request that failed is removed. If a read with cached false stored a newer
        // request for this teacher during the wait, the pointers differ and the newer one stays.
        if (m_teacherCache.value(teacherId) == weak.lock()) m_teacherCache.remove(teacherId);
        throw;
    }
}

// Callers already waiting are not disturbed, since each holds its own shared pointer to the
// request.
void CourseListViewModel::forgetCatalogueTeacher(const QString &teacherId) { m_teacherCache.remove(teacherId); }

std::optional<HomeCourseData> CourseListViewModel::courseById(const QString &id) const
{
    const auto it = m_courseCache.constFind(id);
    if (it == m_courseCache.cend()) return std::nullopt;
    return *it;
}

QCoro::Task<CatalogueFolderData> CourseListViewModel::getCourseFolderDetail(QString folderId, std::optional<bool> isFree,
                                                                            std::optional<bool> isLive,
                                                                            std::optional<bool> isNew,
                                                                            std::optional<bool> isRecorded)
{
    const QString userId = courseOwnUserId();
    auto &repo = CourseCatalogueRepository::getInstance();
    // A true isNew overrides the other flags, whatever the caller passed. The repository takes
    // live, recorded, user, free, new, an order unlike this method's own; swapping two of the
    // optional flags would still compile.
    if (isNew.value_or(false)) return repo.getCourseFolderDetail(folderId, false, false, userId, std::nullopt, true);
    return repo.getCourseFolderDetail(folderId, isLive, isRecorded, userId, isFree, std::nullopt);
}

QCoro::Task<std::optional<QList<MyCoursesListItem>>> CourseListViewModel::getMyCoursesData(
    std::optional<CancelToken> cancelToken)
{
    // Does not go through m_myCoursesTask, so each call sends its own request, even while
    // ensureMyCourses is loading.
    return loadMyCourses(cancelToken, false);
}

QCoro::Task<std::optional<QList<MyCoursesListItem>>> CourseListViewModel::loadMyCourses(
    std::optional<CancelToken> cancelToken, bool unscoped)
{
    const quint64 generation = m_resetGeneration;
    auto pending = CourseCatalogueRepository::getInstance().getMyCoursesList(cancelToken, unscoped);
    const MyCoursesListResponse response = co_await pending;
    // A load started before sign-out belongs to the user who left.
    if (generation != m_resetGeneration || !response.data) co_return std::nullopt;
    // Cleared only once a usable answer is there, so the old courses stay visible during the wait
    // and after a failure.
    m_myCourses.clear();
    m_myFreeCourses.clear();
    for (const MyCoursesListItem &item : *response.data) {
        // Live and recorded courses are joined item by item, live first: an item with live a and
        // recorded b, followed by one with live c, gives a, b, c. Free courses are kept apart.
        if (item.liveCourses) m_myCourses += *item.liveCourses;
        if (item.recordedCourses) m_myCourses += *item.recordedCourses;
        m_myFreeCourses += item.freeCourses;
    }
    m_myCoursesItems = response.data;
    cacheHasPurchasedCourse(!m_myCourses.isEmpty() || !m_myFreeCourses.isEmpty());
    m_myCoursesPublished = true;
    emit listsChanged();
    co_return response.data;
}

QCoro::Task<> CourseListViewModel::ensureMyCourses()
{
    // Once the lists are published, even empty ones, nothing is requested until a reset lowers the
    // flag.
    if (m_myCoursesPublished) co_return;
    co_await m_myCoursesTask->get();
}

std::optional<QString> CourseListViewModel::myCourseTitle(const QString &id) const
{
    // An empty id returns none at once, so it cannot match a course that came without an id.
    if (id.isEmpty()) return std::nullopt;
    for (const auto *list : {&m_myCourses, &m_myFreeCourses})
        for (const HomeCourseData &c : *list)
            if (c.id == id) return c.title;
    return std::nullopt;
}

void CourseListViewModel::cacheHasPurchasedCourse(bool value)
{
    // The label follows the student's courses both ways: a student whose last
    // course went away sees "All Courses" again.
    if (m_hasPurchasedCourse != value) {
        m_hasPurchasedCourse = value;
        emit hasPurchasedCourseChanged();
    }
    try {
        // Written even when the flag did not change, since the stored value may differ from it. A
        // failed write is only logged, and the flag keeps its new value for this run.
        SharedPreferenceManager().setBool(QStringLiteral("hasPurchasedCourse"), value);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error caching hasPurchasedCourse"), std::current_exception());
    }
}

void CourseListViewModel::reset()
{
    // Raised so that loads still waiting find a different number when they resume and leave the
    // emptied state alone.
    ++m_resetGeneration;
    // A load still running belongs to the student who left, and its answer is
    // dropped: the next student's first load must ask again, not join it.
    m_myCoursesTask->forget();
    // This also drops the remembered expanded course, so the next student's first answer opens its
    // own first course.
    for (Held &held : m_lists) held = Held();
    m_suggestedCourses.clear();
    m_facultyCourses.clear();
    m_facultyPublished = false;
    m_myCourses.clear();
    m_myFreeCourses.clear();
    m_myCoursesPublished = false;
    m_myCoursesItems.reset();
    m_teacherCache.clear();
    m_courseCache.clear();
    if (m_hasPurchasedCourse) {
        m_hasPurchasedCourse = false;
        emit hasPurchasedCourseChanged();
    }
    // Sent after everything is cleared: it empties m_published, and readers that rebuild the maps
    // then find no trace of the previous student's courses.
    emit listsChanged();
}

#include "moc_course_list_view_model.cpp"

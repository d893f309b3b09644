/*
 * Loads the open course and publishes its record, outline, today's classes, tests, folders and
 * progress through replaying streams. Loading the course record starts the outline and today's
 * classes, and the outline in turn opens the first folder level and schedules the progress
 * request. Requests run as coroutines that note m_generation before waiting; resetData raises it,
 * so most late answers for a course already left are dropped. Folder answers are checked against
 * the course id and m_folderGeneration instead, and go through one cache shared by the open level
 * and the folder sheet. Topic and class records are shared pointers, so a change to one shows in
 * every list holding it.
 */
#include "view_model/course_detail_view_model.h"

#include "core/async/awaitable_value.h"
#include "core/async/owned_task.h"
#include "network/failure_text.h"
#include "network/api_manager.h"
#include "network/failures.h"
#include "repository/course_repository.h"
#include "view_model/course_list_view_model.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace course_detail_vm {

// Makes a new chip on each call, so the class chips and the test chips never share one selection
// flag.
CourseSectionPtr allChip(bool selected)
{
    auto chip = std::make_shared<Section>();
    chip->id = QStringLiteral("-1");
    chip->sectionName = QStringLiteral("All");
    chip->isSelected = selected;
    return chip;
}

// The wait between handling the outline answer and asking for the progress figures.
constexpr int kProgressDelayMs = 100;

// The student's own courses now hold the enrolled one.
QCoro::Task<> reloadMyCourses()
{
    // This task is started without being awaited by enroll, so a failure has to end here; the
    // enrolment itself has already succeeded.
    try {
        auto reload = CourseListViewModel::getInstance().getMyCoursesData();
        co_await reload;
    } catch (...) {
        // The list catches up on its next load.
    }
}

} // namespace course_detail_vm

namespace cdv = course_detail_vm;

// The instance is created on first use and never deleted, so coroutines still suspended in it at
// exit do not lose their object.
CourseDetailViewModel &CourseDetailViewModel::getInstance()
{
    static CourseDetailViewModel *instance = new CourseDetailViewModel(CourseRepository::getInstance());
    return *instance;
}

// The sign-out callback also forgets m_loadedCourseId and m_courseDetails, which
// clearCourseDetails leaves in place. The repository is held by reference and must outlive this
// object.
CourseDetailViewModel::CourseDetailViewModel(CourseRepository &repository)
    : m_repository(repository)
    , m_clock(&Clock::system())
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("open course"), [this] {
        clearCourseDetails();
        m_loadedCourseId.clear();
        m_courseDetails.reset();
    }))
{
}

// Null goes back to the system clock, so m_clock is never null. The pointer is not owned: a clock
// passed in must live as long as it is set here.
void CourseDetailViewModel::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

QString CourseDetailViewModel::userId() const { return courseOwnUserId(); }

// Empties what belongs to one course and sends null, which screens read as loading, on most
// streams. The course record, its response and the list item stay; clearCourseDetails drops the
// response and the list item as well.
void CourseDetailViewModel::resetData()
{
    // Raised before anything is cleared: a coroutine that noted the old number sees the difference
    // when it resumes and leaves the new course's data alone.
    ++m_generation;
    m_courseBatchData.reset();
    courseBatchData.addNull();
    m_topicList.clear();
    m_todayClasses.clear();
    m_sectionChips.clear();
    todayClasses.addNull();
    paidClassesList.addNull();
    paidClassesHeaderList.addNull();
    m_testGroups.clear();
    m_testChips.clear();
    testList.addNull();
    m_selectedTestChip = 0;
    testHeaderList.addNull();
    m_pdfTopicList.clear();
    m_pdfChips.clear();
    pdfList.addNull();
    pdfHeaderList.addNull();
    hasPdfStream.add(false);
    hasTestStream.add(false);
    hasContentStream.addNull();
    clearFolders();
    // A status refresh still running is the course left's: the course shown
    // next is not refreshing, and that refresh's end must not count for it.
    m_statusRefreshCount = 0;
    // Publishes false only when the last value was true, so listeners get no needless event on an
    // ordinary course change.
    if (refreshingClassStatuses.value().value_or(false)) refreshingClassStatuses.add(false);
}

void CourseDetailViewModel::clearCourseDetails()
{
    resetData();
    m_courseDetailsResponse.reset();
    courseDetails.addNull();
    m_courseListItem = CourseItem{};
    m_isFolderView = false;
    clearFolders();
}

// Switching from a loaded course to another one resets the data first. With no course loaded yet,
// or the same one again, only the list item is replaced and the generation stays as it is.
void CourseDetailViewModel::setCourseListItem(const CourseItem &item)
{
    if (!m_loadedCourseId.isEmpty() && m_loadedCourseId != item.courseId) resetData();
    m_courseListItem = item;
}

// Asks for the course record when no response is kept, then starts the outline and today's classes
// without waiting for them. A failed request ends in a TextFailure for the caller, unless the page
// was left, which ends quietly with the streams untouched.
QCoro::Task<> CourseDetailViewModel::getCourseDetails()
{
    const quint64 generation = m_generation;
    const QString courseId = m_courseListItem.courseId;
    if (!m_courseDetailsResponse) {
        std::optional<CourseDetailsResponse> answer;
        try {
            auto pending = m_repository.getCourseDetails(courseId, userId());
            answer = co_await pending;
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (ApiManager::isPageLeft(failure)) co_return;
            LoggingManager::logError(QStringLiteral("getCourseDetails catchError ") + failures::shownText(failure));
        }
        // Both checks are needed: the generation moves on a reset, but setCourseListItem can
        // change the course without a reset while nothing is loaded yet.
        if (generation != m_generation || courseId != m_courseListItem.courseId) co_return;
        if (!answer) {
            // A failed load must not leave the page waiting for ever.
            courseDetails.addNull();
            throw TextFailure(QStringLiteral("response is null"));
        }
        m_courseDetailsResponse = std::move(answer);
        // Later steps identify the record by its id: enroll sends it to the service and compares
        // it before setting isEnrolled. An answer without an id therefore takes the one that was
        // asked for.
        if (m_courseDetailsResponse->data && m_courseDetailsResponse->data->id.isEmpty())
            m_courseDetailsResponse->data->id = courseId;
        if (m_courseDetailsResponse->data) m_courseDetails = m_courseDetailsResponse->data;
        m_loadedCourseId = courseId;
        // The outline and today's classes are asked for before the record is
        // published, so that their round trip runs while the page handles it.
        getTopicAndSectionList();
        getTodayClass(true);
        if (m_courseDetailsResponse->data) courseDetails.add(m_courseDetails);
        else courseDetails.addNull();
        co_return;
    }
    // The record is already here, so only the outline and today's classes are asked for again. The
    // record is published just when the stream holds no value, for example after a null.
    m_loadedCourseId = courseId;
    getTopicAndSectionList();
    getTodayClass(true);
    if (m_courseDetailsResponse->data && !courseDetails.value()) courseDetails.add(m_courseDetailsResponse->data);
}

// Dropping the kept response is what makes getCourseDetails send a new request. m_courseDetails
// keeps the old record until the answer arrives, and a failure of the load passes on to the
// caller.
QCoro::Task<> CourseDetailViewModel::refreshCourseDetails()
{
    m_courseDetailsResponse.reset();
    rereadFolders();
    co_await getCourseDetails();
}

// Enrols in the loaded course; without a record nothing happens. A NOT_ENROLLABLE refusal first
// reloads the course and is then thrown again, while other failures leave at once and change
// nothing here.
QCoro::Task<> CourseDetailViewModel::enroll()
{
    if (!m_courseDetails) co_return;
    const quint64 generation = m_generation;
    const QString courseId = m_courseDetails->id;
    // C++ does not allow co_await inside a catch handler, so the refusal is kept here and the
    // reload runs after the try block.
    std::exception_ptr refusal;
    try {
        auto pending = m_repository.enrollCourse(courseId);
        co_await pending;
    } catch (const ApiStatusException &e) {
        if (e.reason() != QLatin1String("NOT_ENROLLABLE")) throw;
        refusal = std::current_exception();
    }
    if (refusal) {
        // The course changed on the service: show its new state, then fail.
        if (generation == m_generation) {
            try {
                auto reload = refreshCourseDetails();
                co_await reload;
            } catch (...) {
                // The refusal is what the student is told about.
            }
        }
        std::rethrow_exception(refusal);
    }
    // An enrolment confirmed after the student moved to another course
    // changes that course's record only where it is still the loaded one.
    if (m_courseDetails && m_courseDetails->id == courseId) m_courseDetails->isEnrolled = true;
    // getCourseDetails can publish from the kept response later, so the flag must be set there as
    // well as on m_courseDetails, which is a separate copy.
    if (m_courseDetailsResponse && m_courseDetailsResponse->data && m_courseDetailsResponse->data->id == courseId)
        m_courseDetailsResponse->data->isEnrolled = true;
    // The record may have been updated for a course that is no longer shown; the streams are
    // touched only if the enrolled course is still the open one.
    if (generation == m_generation && m_courseListItem.courseId == courseId) emitAccessChanged();
    cdv::reloadMyCourses();
}

// Sends the same lists again after enrolment. The stream does not compare values, so listeners
// hear an event even though the rows are unchanged and can redraw them for the new access. Folders
// and progress are asked for anew.
void CourseDetailViewModel::emitAccessChanged()
{
    rereadFolders();
    getCourseProgressData();
    courseDetails.add(m_courseDetails);
    paidClassesList.add(m_topicList);
    pdfList.add(m_pdfTopicList);
    testList.add(m_testGroups);
}

void CourseDetailViewModel::updatePDFNotesSelection(int index)
{
    for (int i = 0; i < m_pdfChips.size(); ++i) m_pdfChips[i]->isSelected = (i == index);
    pdfList.add(index == 0 ? m_pdfTopicList : QList<TopicPtr>());
    pdfHeaderList.add(m_pdfChips);
}

// Loads the topics, builds the section chips from them and decides between folder and topic view.
// A request failure is published as an error, but the steps that need no answer still run: the
// folder opening and the delayed progress request.
QCoro::Task<> CourseDetailViewModel::getTopicAndSectionList()
{
    const quint64 generation = m_generation;
    const QString courseId = m_courseListItem.courseId;
    std::optional<CourseTopicAndSectionData> answer;
    try {
        auto pending = m_repository.getTopicAndSectionList(courseId, userId());
        answer = co_await pending;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (generation != m_generation || ApiManager::isPageLeft(failure)) co_return;
        const QString text = failures::shownText(failure);
        // Listeners hear both events, and the error, sent last, is the one replayed to a screen
        // that starts listening later.
        paidClassesList.addNull();
        paidClassesList.addError(text);
        paidClassesHeaderList.addNull();
        paidClassesHeaderList.addError(text);
    }
    if (generation != m_generation) co_return;
    m_loadedCourseId = courseId;
    if (answer) {
        // The outline's own course record decides the view; without one the loaded details do, and
        // without those it is the topic view. When no answer came, the earlier choice stands.
        m_isFolderView = answer->course ? answer->course->isFolderView
                       : m_courseDetails ? m_courseDetails->isFolderView
                                         : false;
    }
    // Runs only while no folder state is published, so reloading the outline does not throw the
    // student back to the root. clearFolders sends null, which allows a new opening for the next
    // course.
    if (m_isFolderView && !folderState.value()) {
        // The exchange uses up the saved place even if it belongs to another course, so it cannot
        // be applied a second time. With no match, or an empty path, the root is opened.
        const std::optional<CourseFolderRestore> restore = std::exchange(pendingFolderRestore, std::nullopt);
        if (restore && restore->courseId == courseId && !restore->path.isEmpty()) {
            m_folderRootLevel = restore->rootLevel;
            openFolder(restore->path);
        } else {
            openFolder({});
        }
    }

    if (answer && answer->topics) {
        const QList<TopicPtr> &topics = *answer->topics;
        // An empty topic list says false here, while an answer without any list leaves the stream
        // as it was.
        hasContentStream.add(!topics.isEmpty());
        if (!topics.isEmpty()) {
            // The new outline brings new topic objects. Classes already loaded are carried over by
            // topic id, together with their groups, so topics that were opened do not become empty
            // on a reload.
            QHash<QString, TopicPtr> previous;
            for (const TopicPtr &topic : std::as_const(m_topicList))
                if (topic->topicId) previous.insert(*topic->topicId, topic);
            m_topicList = topics;
            for (const TopicPtr &topic : std::as_const(m_topicList)) {
                if (!topic->topicId) continue;
                const TopicPtr old = previous.value(*topic->topicId);
                if (old && !old->classes.isEmpty()) {
                    topic->classes = old->classes;
                    topic->subTopicWithClassFilter = old->subTopicWithClassFilter;
                }
            }
            m_sectionChips.clear();
            m_sectionChips.append(cdv::allChip(false));
            for (const TopicPtr &topic : std::as_const(m_topicList)) {
                for (const CourseSectionPtr &section : std::as_const(topic->sections)) {
                    // One chip per section name: topics with sections A, B and A, C give the chips
                    // All, A, B, C. A repeated section adds no chip but passes its blinking on to
                    // the first one.
                    auto same = std::find_if(m_sectionChips.begin(), m_sectionChips.end(), [&](const CourseSectionPtr &chip) {
                        return chip->sectionName == section->sectionName;
                    });
                    if (same == m_sectionChips.end()) m_sectionChips.append(section);
                    else if (section->isBlinking) (*same)->isBlinking = true;
                }
            }
            paidClassesHeaderList.add(m_sectionChips);
            // Index 0 marks the All chip, which was made unselected, and fills m_visibleTopics;
            // class loading looks topics up there, so it must follow the new outline.
            updatePaidClassListSelection(0);
        } else {
            paidClassesHeaderList.addNull();
            paidClassesHeaderList.addError(QStringLiteral("No Data Found"));
            paidClassesList.add(QList<TopicPtr>());
        }
    }
    // The generation is checked again when the timer fires, since the course can change during the
    // delay.
    m_clock->callLater(cdv::kProgressDelayMs, this, [this, generation] {
        if (generation == m_generation) getCourseProgressData();
    });
}

// Filters topics by the chosen chip's section name. Index 0 and indexes outside the chips both
// show all topics; with an invalid index no chip is left selected. The chips are changed in place
// and published again.
void CourseDetailViewModel::updatePaidClassListSelection(int index)
{
    for (int i = 0; i < m_sectionChips.size(); ++i) m_sectionChips[i]->isSelected = (i == index);
    if (index == 0 || index < 0 || index >= m_sectionChips.size()) {
        m_visibleTopics = m_topicList;
    } else {
        const QString name = m_sectionChips[index]->sectionName;
        m_visibleTopics.clear();
        for (const TopicPtr &topic : std::as_const(m_topicList)) {
            const bool has = std::any_of(topic->sections.cbegin(), topic->sections.cend(),
                                         [&](const CourseSectionPtr &s) { return s->sectionName == name; });
            if (has) m_visibleTopics.append(topic);
        }
    }
    paidClassesList.add(m_visibleTopics);
    paidClassesHeaderList.add(m_sectionChips);
}

// Fills one visible topic with its classes and PDFs and groups the classes by subtopic. A topic
// that already has content is not asked for again unless forceRefresh is set, and a topic hidden
// by the chip filter is ignored.
QCoro::Task<> CourseDetailViewModel::getTopicAndClassesList(bool showLoading, QString topicId, bool forceRefresh)
{
    LoggingManager::logDebug(QStringLiteral("getTopicAndClassesList topicId ") + topicId);
    const auto found = std::find_if(m_visibleTopics.cbegin(), m_visibleTopics.cend(),
                                    [&](const TopicPtr &t) { return t->topicId == topicId; });
    if (found == m_visibleTopics.cend()) co_return;
    const TopicPtr topic = *found;
    if ((!topic->classes.isEmpty() || !topic->pdfs.isEmpty()) && !forceRefresh) co_return;
    const quint64 generation = m_generation;
    if (showLoading) {
        topic->loading = true;
        paidClassesList.add(m_visibleTopics);
    }
    std::optional<CourseTopicAndClasses> answer;
    try {
        auto pending = m_repository.getTopicAndClassesList(m_courseListItem.courseId, topicId, userId());
        answer = co_await pending;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (generation != m_generation) co_return;
        // A failure empties the topic even on a refresh and takes the loading mark away. If the
        // page was merely left, the list is published without an error.
        topic->classes.clear();
        topic->pdfs.clear();
        topic->loading = false;
        paidClassesList.add(m_visibleTopics);
        if (!ApiManager::isPageLeft(failure)) paidClassesList.addError(failures::shownText(failure));
        co_return;
    }
    if (generation != m_generation) co_return;
    topic->loading = false;
    topic->classes.clear();
    topic->pdfs = answer->pdfs;
    // A load with the loading mark rebuilds the groups from nothing. A quiet forced refresh
    // empties the groups but keeps the objects, so a group the student expanded stays expanded
    // when its classes return.
    if (showLoading) topic->subTopicWithClassFilter.clear();
    if (forceRefresh)
        for (const SubTopicGroupPtr &group : std::as_const(topic->subTopicWithClassFilter)) group->filterClasses.clear();
    const QList<ClassItemPtr> classes = answer->classes.value_or(QList<ClassItemPtr>());
    if (classes.isEmpty() && answer->pdfs.isEmpty()) {
        paidClassesList.addNull();
        paidClassesHeaderList.addError(QStringLiteral("No data found"));
        paidClassesList.addError(QStringLiteral("No data found"));
        co_return;
    }
    topic->classes.append(classes);
    for (const ClassItemPtr &item : std::as_const(topic->classes)) {
        // A class without a subtopic belongs to no group and stays in topic->classes alone;
        // nextClassAfter depends on this to find its neighbours.
        if (!item->subTopic) continue;
        auto group = std::find_if(topic->subTopicWithClassFilter.begin(), topic->subTopicWithClassFilter.end(),
                                  [&](const SubTopicGroupPtr &g) { return g->subTopicName == item->subTopic->subTopicName; });
        if (group != topic->subTopicWithClassFilter.end()) {
            (*group)->filterClasses.append(item);
            // One blinking class is enough to make its group blink; later classes that do not
            // blink leave the mark on.
            if (!(*group)->isBlinking) (*group)->isBlinking = item->isBlinking;
            continue;
        }
        SubTopicGroupPtr made = SubTopicWithClassFilter::fromSubTopic(*item->subTopic);
        // When the subtopic inside the class has no image, the one with the same id in the
        // answer's own subtopic list supplies it.
        if (!made->image) {
            for (const SubTopic &sub : std::as_const(answer->subTopic)) {
                if (sub.id == item->subTopic->id) {
                    made->image = sub.image;
                    break;
                }
            }
        }
        made->filterClasses.append(item);
        made->isBlinking = item->isBlinking;
        topic->subTopicWithClassFilter.append(made);
    }
    // A single group is opened at once, since there is nothing to choose between.
    if (topic->subTopicWithClassFilter.size() == 1) topic->subTopicWithClassFilter.first()->expanded = true;
    topic->hasCancelToken = false;
    paidClassesList.add(m_visibleTopics);
}

// Replaces today's classes. A failed request is logged and treated like a day without classes, so
// it does not stop refreshClassStatuses, which awaits this before its other steps.
QCoro::Task<> CourseDetailViewModel::getTodayClass(bool firstLoad)
{
    const quint64 generation = m_generation;
    m_todayClasses.clear();
    std::optional<TodayClassListData> answer;
    try {
        auto pending = m_repository.getTodayClassList(m_courseListItem.courseId);
        answer = co_await pending;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("_getTodayClass error"), std::current_exception());
    }
    if (generation != m_generation) co_return;
    if (answer && answer->classes && !answer->classes->isEmpty()) {
        m_todayClasses.append(*answer->classes);
        todayClasses.add(m_todayClasses);
        co_return;
    }
    todayClasses.addNull();
    // On a course's first load the outline may have arrived before this answer; it is then
    // published once more. Status refreshes pass false and skip this.
    if (firstLoad && !m_topicList.isEmpty()) paidClassesList.add(m_topicList);
}

// Fetches one page of a class tab and hands it straight to the caller; nothing is kept or
// published here. Failures are logged and returned as none, so the caller sees no exception.
QCoro::Task<std::optional<ClassTabData>> CourseDetailViewModel::getClassTabs(int pageSize, QString tab,
                                                                            std::optional<QString> cursor,
                                                                            std::optional<QString> search,
                                                                            std::optional<QString> watch)
{
    try {
        auto pending = m_repository.getClassTabs(m_courseListItem.courseId, tab, watch, search, cursor, pageSize);
        co_return co_await pending;
    } catch (...) {
        LoggingManager::logFatal(QStringLiteral("getClassTabs failed: ") + failures::shownText(std::current_exception()));
    }
    co_return std::nullopt;
}

// As with getClassTabs, a failure comes back as none and is logged, here only as a warning.
QCoro::Task<std::optional<TabCounts>> CourseDetailViewModel::getClassTabCounts()
{
    try {
        auto pending = m_repository.getClassTabCounts(m_courseListItem.courseId);
        co_return co_await pending;
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("class tab counts failed: ") + failures::shownText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Loads the test groups and builds their chips from the section names found in the series. Names
// are trimmed and blank ones skipped, so " Mock " and "Mock" share one chip.
QCoro::Task<> CourseDetailViewModel::getAndMergeExerciseList()
{
    const quint64 generation = m_generation;
    std::optional<SeriesListData> answer;
    try {
        auto pending = m_repository.getExerciseList(m_courseListItem.courseId);
        answer = co_await pending;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (generation != m_generation || ApiManager::isPageLeft(failure)) co_return;
        testList.addNull();
        testList.addError(failures::shownText(failure));
    }
    if (generation != m_generation) co_return;
    m_testChips.clear();
    m_testGroups.clear();
    if (answer && !answer->topics.isEmpty()) {
        hasTestStream.add(true);
        m_testGroups = answer->topics;
        testList.add(m_testGroups);
        m_testChips.append(cdv::allChip(true));
        for (const TopicWiseSeriesList &group : std::as_const(m_testGroups)) {
            for (int p = 0; p < group.series.size(); ++p) {
                for (const SeriesSectionDetail &detail : group.series[p].sectionDetails) {
                    const QString name = detail.sectionName.trimmed();
                    if (name.isEmpty()) continue;
                    const bool known = std::any_of(m_testChips.cbegin(), m_testChips.cend(),
                                                   [&](const CourseSectionPtr &c) { return c->sectionName == name; });
                    if (known) continue;
                    auto chip = std::make_shared<Section>();
                    // The id is the series' position within its group, so it is not unique: the
                    // first series of two groups can give two chips with id 0. The filter goes by
                    // name for that reason.
                    chip->id = QString::number(p);
                    chip->sectionName = name;
                    m_testChips.append(chip);
                }
            }
        }
        testHeaderList.add(m_testChips);
        // A reload builds new chips with All selected. The earlier choice is applied again by its
        // index, and updateExerciseListSelection copes with an index that no longer exists.
        if (m_selectedTestChip != 0) updateExerciseListSelection(m_selectedTestChip);
        co_return;
    }
    hasTestStream.add(false);
    testList.add(QList<TopicWiseSeriesList>());
}

// Filters the tests by chip. The index is remembered even when it is out of range; in that case no
// chip is selected and the test list stays as last published.
void CourseDetailViewModel::updateExerciseListSelection(int index)
{
    m_selectedTestChip = index;
    const bool valid = index >= 0 && index < m_testChips.size();
    for (int i = 0; i < m_testChips.size(); ++i) m_testChips[i]->isSelected = (i == index);
    if (!valid) {
        testHeaderList.add(m_testChips);
        return;
    }
    if (index == 0) {
        testList.add(m_testGroups);
    } else {
        const QString name = m_testChips[index]->sectionName;
        QList<TopicWiseSeriesList> filtered;
        for (const TopicWiseSeriesList &group : std::as_const(m_testGroups)) {
            // The filter works on a copy holding the group's name and matching series, so
            // m_testGroups stays complete for the next choice. Groups left without a series are
            // dropped.
            TopicWiseSeriesList kept;
            kept.name = group.name;
            for (const SeriesItem &series : group.series) {
                const bool has = std::any_of(series.sectionDetails.cbegin(), series.sectionDetails.cend(),
                                             [&](const SeriesSectionDetail &d) { return d.sectionName.trimmed() == name; });
                // Names are trimmed here exactly as when the chips were made; otherwise a name
                // with spaces around it would never match its own chip.
                if (has) kept.series.append(series);
            }
            if (!kept.series.isEmpty()) filtered.append(kept);
        }
        testList.add(filtered);
    }
    testHeaderList.add(m_testChips);
}

// Asks for the progress of the open course, and does nothing when no course id is set. It is
// started after the outline, after an enrolment and after a class is marked.
QCoro::Task<> CourseDetailViewModel::getCourseProgressData()
{
    const QString courseId = m_courseListItem.courseId;
    if (courseId.isEmpty()) {
        LoggingManager::logDebug(QStringLiteral("course progress without a course"));
        co_return;
    }
    const quint64 generation = m_generation;
    std::optional<CourseBatchStats> answer;
    try {
        auto pending = m_repository.getCourseProgressData(courseId, true);
        answer = co_await pending;
    } catch (...) {
        if (generation != m_generation) co_return;
        courseBatchData.addError(failures::shownText(std::current_exception()));
    }
    if (generation != m_generation) co_return;
    m_courseBatchData = answer ? answer->data : std::nullopt;
    courseBatchData.add(m_courseBatchData);
}

// --- Content folders -----------------------------------------------------------

struct CourseDetailViewModel::FolderLoad {
    // One pending answer per folder, shared by the callers that wait for the same path.
    AwaitableValue<CourseFolderData> answer;
};

// Turns a path into a cache key as compact JSON. Quoting keeps the levels apart whatever the names
// contain: one folder "a/b" gives ["a/b"], two levels give ["a","b"], and the root gives [].
QString CourseDetailViewModel::folderKey(const QStringList &path)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(path)).toJson(QJsonDocument::Compact));
}

// Looks in the cache without starting a request; none means the folder has not been kept.
std::optional<CourseFolderData> CourseDetailViewModel::keptFolder(const QStringList &path) const
{
    const auto found = m_folderCache.constFind(folderKey(path));
    if (found == m_folderCache.cend()) return std::nullopt;
    return *found;
}

// Answers from the cache, or joins a request already running for the path, or starts one. With
// refresh set the cache is passed over, but a running request is still joined rather than doubled.
QCoro::Task<CourseFolderData> CourseDetailViewModel::fetchFolder(QStringList path, bool refresh)
{
    const QString key = folderKey(path);
    if (!refresh && m_folderCache.contains(key)) co_return m_folderCache.value(key);
    std::shared_ptr<FolderLoad> load = m_folderLoads.value(key);
    if (!load) {
        load = std::make_shared<FolderLoad>();
        m_folderLoads.insert(key, load);
        const QString courseId = m_courseListItem.courseId;
        const quint64 generation = m_folderGeneration;
        try {
            auto pending = m_repository.getCourseFolder(courseId, path, userId());
            CourseFolderData data = co_await pending;
            // An answer for another course or an older generation is handed on, never kept.
            if (m_courseListItem.courseId == courseId && m_folderGeneration == generation) m_folderCache.insert(key, data);
            // rereadFolders may have cleared the map and a newer request may now stand under this
            // key, so the entry is removed only if it is still this one.
            if (m_folderLoads.value(key) == load) m_folderLoads.remove(key);
            load->answer.set(data);
        } catch (...) {
            if (m_folderLoads.value(key) == load) m_folderLoads.remove(key);
            // The failure goes into the shared answer instead of being thrown from here, so the
            // callers that joined receive it too.
            load->answer.fail(std::current_exception());
        }
    }
    co_return co_await load->answer;
}

// Publishes the open path with whatever the cache holds for it. Neither content nor an error means
// that the answer is still awaited.
void CourseDetailViewModel::emitFolder(std::exception_ptr error)
{
    folderState.add(CourseFolderState{m_folderPath, m_folderRootLevel, keptFolder(m_folderPath), error});
}

void CourseDetailViewModel::emitSheetFolder(std::exception_ptr error)
{
    if (!m_sheetFolderPath) return;
    sheetFolderState.add(CourseFolderState{*m_sheetFolderPath, 0, keptFolder(*m_sheetFolderPath), error});
}

// Moves to a level: the path is published at once with any kept content, and a request follows
// only if nothing is kept or refresh is set. Failures are published in the folder state, not
// thrown.
QCoro::Task<> CourseDetailViewModel::openFolder(QStringList path, bool refresh)
{
    m_folderPath = path;
    emitFolder();
    const QString key = folderKey(path);
    if (m_folderCache.contains(key) && !refresh) co_return;
    const QString courseId = m_courseListItem.courseId;
    const auto fetched = co_await settle(this, fetchFolder(path, refresh));
    // Another course or another level was asked for meanwhile: it decides.
    if (fetched.ownerGone || m_courseListItem.courseId != courseId || folderKey(m_folderPath) != key) co_return;
    if (const std::exception_ptr failure = fetched.failure) {
        // Leaving the page is not a failure to show, so the level is published again without an
        // error.
        if (ApiManager::isPageLeft(failure)) {
            emitFolder();
            co_return;
        }
        LoggingManager::logWarning(QStringLiteral("Course folder ") + path.join(QStringLiteral(" / "))
                                       + QStringLiteral(" failed: ") + failures::shownText(failure));
        emitFolder(failure);
        co_return;
    }
    const CourseFolderData &data = *fetched.value;
    // A root holding just one folder is skipped. If it contains only "Lessons", the path becomes
    // ["Lessons"] and the root level 1, so leaveFolder does not step back to a page with a single
    // row.
    if (path.isEmpty() && data.folders.size() == 1 && data.classes.isEmpty() && data.pdfs.isEmpty()) {
        m_folderRootLevel = 1;
        co_await openFolder({data.folders.first().name});
        co_return;
    }
    emitFolder();
}

QCoro::Task<> CourseDetailViewModel::enterFolder(QString name)
{
    auto opening = openFolder(m_folderPath + QStringList{name});
    co_await opening;
}

// Steps up one level but never above the root level. With root level 1, a path of two names
// becomes one, and a path of one name stays.
QCoro::Task<> CourseDetailViewModel::leaveFolder()
{
    if (m_folderRootLevel >= m_folderPath.size()) co_return;
    auto opening = openFolder(m_folderPath.mid(0, m_folderPath.size() - 1));
    co_await opening;
}

// The sheet has a path of its own and leaves the open level alone, though both read the same
// cache. Kept content is shown without a request.
void CourseDetailViewModel::showFolderSheet(const QStringList &path)
{
    m_sheetFolderPath = path;
    emitSheetFolder();
    if (!m_folderCache.contains(folderKey(path))) refreshSheetFolder();
}

// Closes the sheet only if it still shows this path, so a late close cannot take away a sheet
// opened for another folder.
void CourseDetailViewModel::closeFolderSheet(const QStringList &path)
{
    if (!m_sheetFolderPath || folderKey(*m_sheetFolderPath) != folderKey(path)) return;
    m_sheetFolderPath.reset();
    sheetFolderState.addNull();
}

// Fetches the sheet's folder again while its kept content stays on view. Without a sheet it ends
// at once.
QCoro::Task<> CourseDetailViewModel::refreshSheetFolder()
{
    if (!m_sheetFolderPath) co_return;
    const QStringList path = *m_sheetFolderPath;
    const QString key = folderKey(path);
    emitSheetFolder();
    std::exception_ptr failure;
    try {
        auto pending = fetchFolder(path, true);
        co_await pending;
    } catch (...) {
        failure = std::current_exception();
        if (ApiManager::isPageLeft(failure)) failure = nullptr;
        else
            LoggingManager::logWarning(QStringLiteral("Course folder ") + path.join(QStringLiteral(" / "))
                                           + QStringLiteral(" failed: ") + failures::shownText(failure));
    }
    // The sheet may have been closed or moved to another folder during the wait; this answer then
    // has nothing to show.
    if (!m_sheetFolderPath || folderKey(*m_sheetFolderPath) != key) co_return;
    // Content still in the cache is worth more than an error, so a failed refresh goes on showing
    // it.
    if (m_folderCache.contains(key)) failure = nullptr;
    emitSheetFolder(failure);
}

QCoro::Task<> CourseDetailViewModel::reloadFolders()
{
    m_folderCache.clear();
    m_folderRootLevel = 0;
    auto opening = openFolder({});
    co_await opening;
}

// Fetches the open level and the sheet again after access may have changed. While no folder state
// is published there is nothing to fetch.
void CourseDetailViewModel::rereadFolders()
{
    // Raising the number keeps answers already on their way out of the cache, and clearing the
    // running loads stops new callers from joining those older requests.
    ++m_folderGeneration;
    m_folderLoads.clear();
    if (!folderState.value()) return;
    m_folderCache.clear();
    openFolder(m_folderPath);
    refreshSheetFolder();
}

void CourseDetailViewModel::clearFolders()
{
    m_folderPath.clear();
    m_folderRootLevel = 0;
    pendingFolderRestore.reset();
    m_folderCache.clear();
    m_folderLoads.clear();
    folderState.addNull();
    m_sheetFolderPath.reset();
    sheetFolderState.addNull();
}

// --- Class actions ---------------------------------------------------------------

namespace course_detail_vm {
// Compared letter for letter with a chip's section name by todayChipSelected and
// showRefreshStatus.
const QString todayChipName = QStringLiteral("Today's Class");

// Gives the first match or null, so callers test the result before using it.
ClassItemPtr firstWithId(const QList<ClassItemPtr> &classes, const QString &id)
{
    for (const ClassItemPtr &item : classes)
        if (item->id == id) return item;
    return nullptr;
}

// The class after the first one with the id, or none at the end; `found`
// tells whether the id was there at all.
ClassItemPtr after(const QList<ClassItemPtr> &run, const QString &id, bool &found)
{
    for (int i = 0; i < run.size(); ++i) {
        if (run.at(i)->id != id) continue;
        found = true;
        // At the end of the run the result is null with `found` true. nextClassAfter then stops
        // there instead of searching other lists.
        return i + 1 < run.size() ? run.at(i + 1) : nullptr;
    }
    found = false;
    return nullptr;
}
} // namespace course_detail_vm

bool CourseDetailViewModel::todayChipSelected() const
{
    for (const CourseSectionPtr &chip : m_sectionChips)
        if (chip->isSelected) return chip->sectionName == cdv::todayChipName;
    return false;
}

// Sends the mark to the service and changes the records only once it is confirmed. A refusal
// returns false, and an exception passes through to the caller with nothing changed.
QCoro::Task<bool> CourseDetailViewModel::mark(bool complete, QString userId, QString courseId, QString classId)
{
    auto pending = complete ? m_repository.markClassAsComplete(userId, courseId, classId)
                            : m_repository.markClassAsUnComplete(userId, courseId, classId);
    const bool confirmed = co_await pending;
    if (confirmed) {
        // With the today chip selected the change goes to today's classes; otherwise it goes to
        // the topics, which are then published again.
        if (todayChipSelected()) {
            if (const ClassItemPtr item = cdv::firstWithId(m_todayClasses, classId)) item->isManualCompleted = complete;
        } else {
            for (const TopicPtr &topic : std::as_const(m_topicList))
                if (const ClassItemPtr item = cdv::firstWithId(topic->classes, classId)) item->isManualCompleted = complete;
            for (const TopicPtr &topic : std::as_const(m_visibleTopics))
                if (const ClassItemPtr item = cdv::firstWithId(topic->classes, classId)) item->isManualCompleted = complete;
            paidClassesList.add(m_visibleTopics);
        }
    }
    // Progress figures belong to the open course, so they are not asked for when the student has
    // moved on to another one.
    if (courseId == m_courseListItem.courseId) getCourseProgressData();
    co_return confirmed;
}

QCoro::Task<bool> CourseDetailViewModel::markClassAsComplete(QString userId, QString courseId, QString classId)
{
    auto pending = mark(true, userId, courseId, classId);
    co_return co_await pending;
}

QCoro::Task<bool> CourseDetailViewModel::markClassAsUnComplete(QString userId, QString courseId, QString classId)
{
    auto pending = mark(false, userId, courseId, classId);
    co_return co_await pending;
}

// Refreshes the sheet and the open level side by side. The sheet's request is started first, so if
// both show the same folder the level joins that request.
QCoro::Task<> CourseDetailViewModel::refreshOpenFolder()
{
    if (!m_isFolderView || !folderState.value()) co_return;
    auto sheet = refreshSheetFolder();
    const std::optional<CourseFolderData> kept = keptFolder(m_folderPath);
    // A kept level without classes has no statuses to update and is left out; a level not kept yet
    // is fetched.
    if (!kept || !kept->classes.isEmpty()) {
        auto level = openFolder(m_folderPath, true);
        co_await level;
    }
    co_await sheet;
}

// Reloads what carries class statuses, in order: today's classes, open folders, then topics
// already filled with classes. The flag stream stays true until the last overlapping refresh ends:
// with two running, the first end leaves the count at 1.
QCoro::Task<> CourseDetailViewModel::refreshClassStatuses()
{
    const quint64 generation = m_generation;
    ++m_statusRefreshCount;
    refreshingClassStatuses.add(true);
    std::exception_ptr failure;
    try {
        auto today = getTodayClass(false);
        co_await today;
        auto folders = refreshOpenFolder();
        co_await folders;
        // The ids are collected before any topic is reloaded, because m_visibleTopics can be
        // replaced during a wait and must not be iterated across one.
        QStringList opened;
        for (const TopicPtr &topic : std::as_const(m_visibleTopics))
            if (topic->topicId && !topic->classes.isEmpty()) opened << *topic->topicId;
        for (const QString &topicId : std::as_const(opened)) {
            const bool stillShown = std::any_of(m_visibleTopics.cbegin(), m_visibleTopics.cend(),
                                                [&](const TopicPtr &t) { return t->topicId == topicId; });
            if (!stillShown) continue;
            auto reload = getTopicAndClassesList(false, topicId, true);
            co_await reload;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // After a reset the count already starts from 0 for the new course; lowering it here for an
    // old refresh would make it negative.
    if (generation == m_generation) {
        --m_statusRefreshCount;
        refreshingClassStatuses.add(m_statusRefreshCount > 0);
    }
    // Thrown again only after the count is lowered, so a failure cannot leave the refreshing flag
    // on.
    if (failure) std::rethrow_exception(failure);
}

// Marks a class as refreshing in the list that the selected chip stands for: today's classes or
// the topics. With no chip selected nothing is marked.
void CourseDetailViewModel::showRefreshStatus(const QString &classId)
{
    const auto chip = std::find_if(m_sectionChips.cbegin(), m_sectionChips.cend(),
                                   [](const CourseSectionPtr &c) { return c->isSelected; });
    if (chip == m_sectionChips.cend()) return;
    if ((*chip)->sectionName == cdv::todayChipName) {
        if (const ClassItemPtr item = cdv::firstWithId(m_todayClasses, classId)) item->isRefreshing = true;
        return;
    }
    for (const TopicPtr &topic : std::as_const(m_topicList))
        if (const ClassItemPtr item = cdv::firstWithId(topic->classes, classId)) item->isRefreshing = true;
}

// Finds the class that follows the given one in the list where the student sees it. Null means
// either that it is the last there or that it was not found.
ClassItemPtr CourseDetailViewModel::nextClassAfter(const ClassItem &item) const
{
    bool found = false;
    if (m_isFolderView) {
        QList<QStringList> candidates;
        // The sheet is searched before the open level, so a class present in both continues within
        // the sheet.
        if (m_sheetFolderPath) candidates << *m_sheetFolderPath;
        candidates << m_folderPath;
        for (const QStringList &path : std::as_const(candidates)) {
            const std::optional<CourseFolderData> folder = keptFolder(path);
            if (!folder) continue;
            QList<ClassItemPtr> run;
            for (const CourseFolderEntry &entry : folder->entries())
                if (entry.classItem) run << entry.classItem;
            const ClassItemPtr next = cdv::after(run, item.id, found);
            if (found) return next;
        }
    }
    for (const TopicPtr &topic : std::as_const(m_visibleTopics)) {
        QList<ClassItemPtr> run;
        // The run is the class's own subtopic group. In a group a, b the class after a is b, and
        // after b there is none, even if another group follows.
        for (const SubTopicGroupPtr &group : std::as_const(topic->subTopicWithClassFilter))
            if (cdv::firstWithId(group->filterClasses, item.id)) run += group->filterClasses;
        // Reached when no group holds the class. The topic's classes without a subtopic then form
        // the run, in their own order.
        if (run.isEmpty() && cdv::firstWithId(topic->classes, item.id))
            for (const ClassItemPtr &c : std::as_const(topic->classes))
                if (!c->subTopic) run << c;
        const ClassItemPtr next = cdv::after(run, item.id, found);
        if (found) return next;
    }
    return nullptr;
}

#include "moc_course_detail_view_model.cpp"

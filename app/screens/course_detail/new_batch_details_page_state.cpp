/*
 * Turns the streams of the shared CourseDetailViewModel into the maps, lists and signals that the
 * course page shows. start() runs once, when the component is complete and a course id is set: it
 * names the course to the view model, loads it and subscribes, after which the listeners update
 * members and emit while the readers compute their answers on request. The view model can move on
 * to another course while this page still exists, so paths that reload or report compare its
 * course id with m_courseId first. Work that waits may outlive the page and has to check for that
 * before it touches a member again.
 */
#include "screens/course_detail/new_batch_details_page_state.h"
#include "view_model/course_class_rows.h"
#include "screens/course_detail/new_batch_details_page_helpers.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failure_text.h"
#include "network/failures.h"
#include "repository/course_repository.h"
#include "utils/brand/brand_settings.h"
#include "utils/format/date_time_extensions.h"
#include "utils/logging/logging_manager.h"
#include "utils/playback/youtube_links.h"
#include "utils/player_warmup/player_warmup.h"
#include "utils/share/share_utils.h"
#include "view_model/course_recent_classes_sheet.h"
#include "view_model/course_search_sheet.h"
#include "utils/custom_widgets/zolvani/zv_course_cards.h"
#include "utils/format/formatting.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>

namespace new_batch_page {

QString countText(qint64 count, const QString &one, const QString &many)
{
    // Zero takes the plural, as in "0 classes".
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

bool isNotFound(std::exception_ptr failure)
{
    // An exception_ptr shows its type only by being thrown again. The pointer must not be null, so
    // callers check for a failure first.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        return e.statusCode() == 404;
    } catch (...) {
        return false;
    }
}

// Every white-space-separated term must occur in the plain title.
bool matchesAllTerms(const QString &title, const QString &query)
{
    // Terms may come in any order and match inside words: "wave opt" finds "Optics: Waves". A
    // query with no terms matches every title.
    const QString plain = FormattingUtils::parseHtmlString(title).toLower();
    const QStringList terms = query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &term : terms)
        if (!plain.contains(term)) return false;
    return true;
}

bool isPlayableNow(const ClassItem &item)
{
    // A stream status, when there is one, decides alone, and an ended stream counts as playable;
    // hasPlayback matters only without a status.
    if (item.streamStatus)
        return *item.streamStatus == RoomStatus::live || *item.streamStatus == RoomStatus::reconnecting
               || *item.streamStatus == RoomStatus::ended;
    return item.hasPlayback;
}

} // namespace new_batch_page

namespace nbp = new_batch_page;

NewBatchDetailsPageState::NewBatchDetailsPageState(QObject *parent)
    : QObject(parent)
    , m_viewModel(CourseDetailViewModel::getInstance())
{
    // Connected before any reader, so a reader woken by the change sees the new rows.
    connect(this, &NewBatchDetailsPageState::courseChanged, this, [this] { m_timeTableStale = true; });
    connect(this, &NewBatchDetailsPageState::testsChanged, this, [this] { m_testTopicsStale = true; });
}

NewBatchDetailsPageState::~NewBatchDetailsPageState()
{
    // The view model lives on after the page, and the listeners these functions cancel hold a
    // pointer to it.
    for (const auto &cancel : std::as_const(m_cancels)) cancel();
}

void NewBatchDetailsPageState::setCourseId(const QString &id)
{
    if (m_courseId == id) return;
    m_courseId = id;
    emit inputsChanged();
    // A page whose inputs arrive after it was built starts then.
    if (m_completed) start();
}

void NewBatchDetailsPageState::setCourseName(const QString &name)
{
    if (m_courseName == name) return;
    m_courseName = name;
    emit inputsChanged();
}

void NewBatchDetailsPageState::setInitialTabIndex(const QVariant &index)
{
    // toInt() gives 0 for text such as "abc", which would read as a request for the first tab;
    // `ok` tells the two apart. A null or unreadable value becomes no index at all.
    bool ok = false;
    const int value = index.toInt(&ok);
    const std::optional<int> next = index.isValid() && !index.isNull() && ok ? std::optional<int>(value) : std::nullopt;
    if (next == m_initialTabIndex) return;
    m_initialTabIndex = next;
    emit inputsChanged();
}

void NewBatchDetailsPageState::componentComplete()
{
    // Set before start(), so that if the id is still empty now, setCourseId starts the page when
    // the id arrives.
    m_completed = true;
    placeIn(this);
    start();
}

void NewBatchDetailsPageState::start()
{
    // Both componentComplete and setCourseId lead here; the first call that finds a course id does
    // the work and later ones return.
    if (m_started || m_courseId.isEmpty()) return;
    m_started = true;
    // The screen bound the tab before the start: it hears of the change, or
    // it would underline one tab and show another until the tabs change.
    if (const int asked = m_initialTabIndex == 0 ? 0 : 1; asked != m_currentIndex) {
        // Only a request for 0 selects the first position. No index, or any other one, begins at
        // position 1; a request for 3 is met in listen(), once the course is known to have tests.
        m_currentIndex = asked;
        emit tabsChanged();
        emit stickyChanged();
    }
    // With the page as its context the timer is dropped if the page goes within the second.
    QTimer::singleShot(1000, this, [] { PlayerWarmup::warmUp(); });
    // fetchData clears the former course from the shared view model and names this one, so the
    // listeners are attached after that switch.
    fetchData();
    listen();
    loadClassCounts();
}

void NewBatchDetailsPageState::loadClassCounts()
{
    // The page is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while the captures of this temporary lambda would be gone after the first wait.
    [](NewBatchDetailsPageState *self) -> QCoro::Task<> {
        const auto answered = co_await settle(self, self->m_viewModel.getClassTabCounts());
        // A failed or empty answer keeps the counts as they were, and without counts
        // scheduleSubtitle shows its general text.
        if (!answered.succeeded() || !*answered.value) co_return;
        self->m_classCounts = *answered.value;
        self->publishContent();
    }(this);
}

QString NewBatchDetailsPageState::scheduleSubtitle() const
{
    // Zero counts are left out: 3 upcoming and 1 today give "3 upcoming · 1 today", none of either
    // gives the general text.
    QStringList parts;
    if (m_classCounts && m_classCounts->upcoming > 0) parts.append(QString::number(m_classCounts->upcoming) + QStringLiteral(" upcoming"));
    if (m_classCounts && m_classCounts->today > 0) parts.append(QString::number(m_classCounts->today) + QStringLiteral(" today"));
    return parts.isEmpty() ? QStringLiteral("Upcoming · Live · Previous") : parts.join(QStringLiteral(" · "));
}

void NewBatchDetailsPageState::fetchData()
{
    // The loads below take no course id, so the view model has to be told which course it holds
    // before they start.
    m_viewModel.clearCourseDetails();
    m_viewModel.setCourseListItem(CourseItem{m_courseId, m_courseName});
    [](NewBatchDetailsPageState *self, CourseDetailViewModel *vm) -> QCoro::Task<> {
        // A failure is logged and published by the view model; the page shows it.
        const auto loaded = co_await settle(self, vm->getCourseDetails());
        // Once the owner is gone `self` points at a destroyed page, so nothing below may run.
        if (loaded.ownerGone) co_return;
        // No record of this course (a failure, or the service answered with
        // another course): the page must not wait for ever.
        if (!self->m_course && vm->courseListItem().courseId == self->m_courseId) {
            // Reached only while the view model still holds this course. If it has moved on, the
            // missing record says nothing about this page's own course.
            self->m_loadFailed = true;
            emit self->courseChanged();
        }
    }(this, &m_viewModel);
    // Not waited for, so the tests load beside the course details.
    m_viewModel.getAndMergeExerciseList();
    AppEvents::courseView(m_courseId, m_courseName.isEmpty() ? std::nullopt : std::optional<QString>(m_courseName));
}

void NewBatchDetailsPageState::listen()
{
    auto &vm = m_viewModel;
    // Each listen in this method is paired with a cancel appended to m_cancels, which the
    // destructor runs. A new listener needs the same pair, since its lambda holds `this`.
    const int details = vm.courseDetails.listen([this](const auto &event) { onCourseDetails(event); });
    m_cancels.append([&vm, details] { vm.courseDetails.cancel(details); });
    const int content = vm.hasContentStream.listen([this](const ReplayStream<bool>::Event &event) {
        // Only a definite false hides the Content tab; an event without a value leaves it in
        // place.
        const bool empty = event.value.has_value() && !*event.value;
        if (empty == m_contentEmpty) return;
        m_contentEmpty = empty;
        rebuildTabs();
    });
    m_cancels.append([&vm, content] { vm.hasContentStream.cancel(content); });
    const int pdf = vm.hasPdfStream.listen([this](const auto &) { rebuildTabs(); });
    m_cancels.append([&vm, pdf] { vm.hasPdfStream.cancel(pdf); });
    const int tests = vm.hasTestStream.listen([this](const ReplayStream<bool>::Event &event) {
        m_hasTests = event.value.value_or(false);
        rebuildTabs();
        if (m_hasTests && m_initialTabIndex == 3) {
            // The switch waits for the next turn of the event loop, after the tab change that
            // rebuildTabs has just announced. If the tab is gone by then, selectTabId does
            // nothing.
            QTimer::singleShot(0, this, [this] { selectTabId(testsTab); });
        }
    });
    m_cancels.append([&vm, tests] { vm.hasTestStream.cancel(tests); });
    listenTests();
    const int batch = vm.courseBatchData.listen([this](const auto &) { emit stickyChanged(); });
    m_cancels.append([&vm, batch] { vm.courseBatchData.cancel(batch); });
    const int today = vm.todayClasses.listen([this](const auto &) { emit todayChanged(); });
    m_cancels.append([&vm, today] { vm.todayClasses.cancel(today); });
    const int topics = vm.paidClassesList.listen([this](const ReplayStream<QList<TopicPtr>>::Event &event) {
        if (event.isError()) {
            // This one error text, in any letter case, means a course without content, so it is
            // shown as empty and not as a failure.
            const bool noData = event.error->compare(QStringLiteral("No data found"), Qt::CaseInsensitive) == 0;
            m_contentStatus = noData ? QStringLiteral("empty") : QStringLiteral("error");
            m_contentError = noData ? QString() : *event.error;
        } else if (!event.value) {
            // A null after a topic's failed load keeps the list on screen.
            if (m_contentStatus != QLatin1String("ready")) m_contentStatus = QStringLiteral("loading");
        } else {
            m_contentStatus = event.value->isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready");
            m_contentError.clear();
        }
        publishContent();
        // A topic sheet reads the same list as the page and has to be told of each change to it.
        if (m_sheetKind == QLatin1String("topic")) emit sheetChanged();
    });
    m_cancels.append([&vm, topics] { vm.paidClassesList.cancel(topics); });
    const int chips = vm.paidClassesHeaderList.listen([this](const auto &) { publishContent(); });
    m_cancels.append([&vm, chips] { vm.paidClassesHeaderList.cancel(chips); });
    const int folder = vm.folderState.listen([this](const auto &) { publishContent(); });
    m_cancels.append([&vm, folder] { vm.folderState.cancel(folder); });
    const int sheetFolder = vm.sheetFolderState.listen([this](const auto &) {
        if (m_sheetKind == QLatin1String("folder")) emit sheetChanged();
    });
    m_cancels.append([&vm, sheetFolder] { vm.sheetFolderState.cancel(sheetFolder); });
    const int refreshing = vm.refreshingClassStatuses.listen([this](const auto &) {
        // The refresh state shows on the page, in the sheet and on today's class, hence the three
        // signals.
        publishContent();
        emit sheetChanged();
        emit todayChanged();
    });
    m_cancels.append([&vm, refreshing] { vm.refreshingClassStatuses.cancel(refreshing); });
}

void NewBatchDetailsPageState::onCourseDetails(const ReplayStream<HomeCourseData>::Event &event)
{
    // The stream is shared, so another course's record is ignored. An event without a value does
    // pass, and clears the course.
    if (event.value && event.value->id != m_courseId) return;
    m_course = event.value;
    m_certificate = m_course ? m_course->certificate : std::nullopt;
    // The tabs first: the tab row that the course brings in is made once,
    // with the course's own tabs, not made and then made again.
    if (m_course) {
        QStringList subCourses;
        for (const SubCourse &sub : m_course->otherSubCourses()) subCourses.append(sub.id);
        QStringList groups;
        // Name and link are joined into one key, so a change to either one makes the lists differ
        // below.
        for (const DoubtGroup &group : m_course->doubtGroupList()) groups.append(group.name + QLatin1Char('\n') + group.link);
        // Details that arrive again with the same sub-courses and groups leave the tabs alone.
        if (subCourses != m_subCourseIds || groups != m_doubtGroupKeys) {
            m_subCourseIds = subCourses;
            m_doubtGroupKeys = groups;
            rebuildTabs();
        }
    }
    emit courseChanged();
    emit stickyChanged();
    emit todayChanged();
}

void NewBatchDetailsPageState::rebuildTabs()
{
    QList<int> ids{overviewTab};
    if (!m_contentEmpty) ids.append(contentTab);
    if (m_hasTests) ids.append(testsTab);
    if (!m_subCourseIds.isEmpty()) ids.append(coursesTab);
    if (!m_doubtGroupKeys.isEmpty()) ids.append(groupsTab);
    // The selection is kept by tab id, not by position: with Overview, Content and Tests and Tests
    // shown, losing Content moves Tests from 2 to 1 and it stays selected. The clamp keeps the
    // lookup inside the old list.
    const int keep = m_tabIds.isEmpty() ? int(contentTab) : m_tabIds.value(std::clamp(m_currentIndex, 0, int(m_tabIds.size()) - 1));
    int index = ids.indexOf(keep);
    // A shown tab that has vanished gives way to Content, and without that to Overview, which is
    // always first.
    if (index < 0) index = ids.indexOf(contentTab);
    if (index < 0) index = 0;
    // Several streams end up here; an unchanged result emits nothing, so the tab row is not
    // rebuilt for it.
    if (ids == m_tabIds && index == m_currentIndex) return;
    m_tabIds = ids;
    m_currentIndex = index;
    emit tabsChanged();
    emit stickyChanged();
}

void NewBatchDetailsPageState::publishContent()
{
    // This signal goes out on every call. The chips, topics and folder are compared with what was
    // last announced, so their views are told only of a real difference.
    emit contentChanged();
    if (QVariantList chips = sectionChips(); chips != m_toldChips) {
        // The new value is stored before the signal, so a handler that leads back here does not
        // announce it twice.
        m_toldChips = std::move(chips);
        emit sectionChipsChanged();
    }
    if (QVariantList topics = this->topics(); topics != m_toldTopics) {
        m_toldTopics = std::move(topics);
        emit topicsChanged();
    }
    if (QVariantMap folder = this->folder(); folder != m_toldFolder) {
        m_toldFolder = std::move(folder);
        emit folderChanged();
    }
}

QVariantList NewBatchDetailsPageState::tabs() const
{
    QVariantList list;
    for (int id : m_tabIds) {
        QString label;
        switch (id) {
        case overviewTab: label = QStringLiteral("Overview"); break;
        case contentTab: label = QStringLiteral("Content"); break;
        case testsTab: label = QStringLiteral("Tests"); break;
        case coursesTab: label = QStringLiteral("Courses"); break;
        case groupsTab: label = m_doubtGroupKeys.size() == 1 ? QStringLiteral("Group") : QStringLiteral("Groups"); break;
        }
        list.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}});
    }
    return list;
}

void NewBatchDetailsPageState::setCurrentIndex(int index)
{
    // An index outside the current tabs is ignored, as is the one already shown.
    if (index < 0 || index >= m_tabIds.size() || index == m_currentIndex) return;
    m_currentIndex = index;
    emit tabsChanged();
    emit stickyChanged();
}

// Gives -1 when the position lies outside the list, so stickyShown can compare the result without
// a check of its own.
int NewBatchDetailsPageState::currentTabId() const { return m_tabIds.value(m_currentIndex, -1); }

void NewBatchDetailsPageState::selectTabId(int tabId)
{
    const int index = m_tabIds.indexOf(tabId);
    if (index >= 0) setCurrentIndex(index);
}

bool NewBatchDetailsPageState::enrolled() const
{
    if (!m_course) return false;
    // A paid course on this page counts as enrolled; a free one does so only once it no longer
    // needs enrolling. Before the course has loaded the answer is false.
    return !m_course->isFree || !m_course->needsEnroll();
}

QString NewBatchDetailsPageState::bannerUrl() const
{
    if (m_course && m_course->banner && !m_course->banner->isEmpty()) return *m_course->banner;
    // Until the record brings a banner, the one hinted for this course id stands in, or none.
    return CourseBannerHint::bannerFor(m_courseId).value_or(QString());
}

QVariantMap NewBatchDetailsPageState::course() const
{
    QVariantMap map;
    // The title falls back from the record to the name the page was given and then to a fixed
    // text. The app bar stops at the given name, which may be empty.
    QString title = m_course ? m_course->title : QString();
    if (title.isEmpty()) title = m_courseName;
    map.insert(QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Foundation Batch") : title);
    map.insert(QStringLiteral("appBarTitle"), m_course && !m_course->title.isEmpty() ? m_course->title : m_courseName);
    map.insert(QStringLiteral("enrolled"), enrolled());
    map.insert(QStringLiteral("enrolledText"),
               m_course && m_course->isFree ? QStringLiteral("ENROLLED FOR FREE") : QStringLiteral("ENROLLED"));
    map.insert(QStringLiteral("pill"), m_course ? m_course->pillTag.trimmed() : QString());
    map.insert(QStringLiteral("needsEnroll"), m_course && m_course->needsEnroll());
    const QList<FacultyDetails> teachers = m_course ? m_course->allFaculties() : QList<FacultyDetails>();
    const QString first = teachers.isEmpty() ? QString() : teachers.first().name.value_or(QString());
    map.insert(QStringLiteral("teacher"), first.isEmpty() ? QStringLiteral("Zolvani Team") : first);
    map.insert(QStringLiteral("teacherCount"), int(teachers.size()));
    // The first teacher is named, so the rest are counted: three teachers give "+2", one gives
    // nothing.
    map.insert(QStringLiteral("moreTeachers"), teachers.size() >= 2 ? QStringLiteral("+%1").arg(teachers.size() - 1) : QString());
    map.insert(QStringLiteral("hasTimeTable"), m_course && !m_course->timeTableArray.isEmpty());
    // Either an id or an address makes an intro, so the other of the two may be empty even when
    // hasIntro is true.
    const bool hasIntro = m_course && m_course->introVideo
                          && (!m_course->introVideo->id.value_or(QString()).isEmpty()
                              || !m_course->introVideo->url.value_or(QString()).isEmpty());
    map.insert(QStringLiteral("hasIntro"), hasIntro);
    map.insert(QStringLiteral("introUrl"), hasIntro ? m_course->introVideo->url.value_or(QString()) : QString());
    map.insert(QStringLiteral("introId"), hasIntro ? m_course->introVideo->id.value_or(QString()) : QString());
    // The date is sent only while it lies ahead. The clock is read on each call, so it disappears
    // from the first read after the start.
    map.insert(QStringLiteral("startDate"),
               m_course && m_course->startDate && *m_course->startDate > QDateTime::currentDateTime()
                   ? DateTimeExtensions::formatInLocal(*m_course->startDate, QStringLiteral("d MMM yyyy"))
                   : QString());
    return map;
}

bool NewBatchDetailsPageState::stickyShown() const
{
    // The bar stays for a student who still has to enrol, for a certificate card, and otherwise
    // only on the Content tab.
    return !enrolled() || certificateCard().value(QStringLiteral("shown")).toBool() || currentTabId() == contentTab;
}

QVariantMap NewBatchDetailsPageState::progress() const
{
    const std::optional<CourseBatchData> data = m_viewModel.courseBatchData.value();
    // The certificate's figure is the service's own count towards it.
    const double raw = m_certificate && m_certificate->progress ? std::floor(*m_certificate->progress)
                                                                : double(data ? data->progressPercentage : 0);
    // Rounding down keeps 99.7 at 99, so a certificate is not shown as complete too early, and the
    // clamp holds an odd figure within 0 to 100.
    const int percent = int(std::clamp(raw, 0.0, 100.0));
    const std::optional<QString> hint = m_certificate ? m_certificate->hint() : std::nullopt;
    // Without batch data the count reads "0 / 0 classes", while the percentage may still come from
    // the certificate.
    return {{QStringLiteral("percent"), percent},
            {QStringLiteral("hint"), hint.value_or(QString())},
            {QStringLiteral("count"), QStringLiteral("%1 / %2 classes")
                                          .arg(data ? data->completed.value_or(0) : 0)
                                          .arg(data ? data->total.value_or(0) : 0)}};
}

std::optional<double> NewBatchDetailsPageState::progressOf(const ClassItem &item)
{
    return course_class_rows::watchedFraction(item);
}

QVariantMap NewBatchDetailsPageState::classRow(const ClassItem &item, const QString &courseBanner)
{
    QVariantMap row;
    row.insert(QStringLiteral("kind"), QStringLiteral("class"));
    row.insert(QStringLiteral("id"), item.id);
    row.insert(QStringLiteral("title"), course_class_rows::plainTitle(item));
    row.insert(QStringLiteral("image"), item.image.isEmpty() ? courseBanner : item.image);
    row.insert(QStringLiteral("isFree"), item.isFree);
    const bool completed = course_class_rows::isCompleted(item);
    row.insert(QStringLiteral("completed"), completed);
    row.insert(QStringLiteral("refreshing"), item.isRefreshing);
    const std::optional<double> progress = progressOf(item);
    // An invalid QVariant says that no progress is known, which differs from a known progress of
    // 0.
    row.insert(QStringLiteral("progress"), progress ? QVariant(*progress) : QVariant());
    row.insert(QStringLiteral("progressText"), course_class_rows::watchedPercent(item));
    // streamStatus is optional; a class without one compares unequal to live and gives false.
    row.insert(QStringLiteral("live"), item.streamStatus == RoomStatus::live);
    // The position is in seconds, so a class left within its first second still says "Watch".
    row.insert(QStringLiteral("watchLabel"), item.videoPosition.value_or(0) < 1 ? QStringLiteral("Watch") : QStringLiteral("Resume"));
    row.insert(QStringLiteral("hasPdf"), !item.classPdf.isEmpty());
    row.insert(QStringLiteral("hasTest"), !item.classTest.isEmpty());
    // Whole minutes only: 5400 seconds give 90, 3599 give 59, and anything under 60 gives 0, which
    // leaves the length out of the meta.
    const qint64 minutes = item.duration ? qint64(*item.duration) / 60 : 0;
    const QString teacher = item.section && item.section->facultyName ? *item.section->facultyName : QString();
    QString meta;
    // The meta reads "90 min · with Asha", "90 min" or "Asha", depending on which of the two parts
    // is there.
    if (minutes > 0) {
        meta = QString::number(minutes) + QStringLiteral(" min");
        if (!teacher.isEmpty()) meta += QStringLiteral(" · with ") + teacher;
    } else if (!teacher.isEmpty()) {
        meta = teacher;
    }
    row.insert(QStringLiteral("meta"), meta);
    row.insert(QStringLiteral("canFeedback"), course_class_rows::hasBegun(item));
    row.insert(QStringLiteral("completeLabel"), completed ? QStringLiteral("Mark as not completed") : QStringLiteral("Mark as completed"));
    return row;
}

QVariantMap NewBatchDetailsPageState::suggestedClass() const
{
    const std::optional<QList<ClassItemPtr>> today = m_viewModel.todayClasses.value();
    // Only the first of today's classes is offered. An empty map tells the page that there is
    // none, also while the list has not arrived.
    if (!today || today->isEmpty() || !today->first()) return {};
    const ClassItemPtr item = today->first();
    // This getter is const but has to note which class it prefetched. It can be read many times
    // for one class, and the note keeps each read from asking again.
    auto *self = const_cast<NewBatchDetailsPageState *>(this);
    if (item->id != m_lastPrefetchedClassId && !AppropriateVideoPlayer::isYoutubeUrl(item->link) && nbp::isPlayableNow(*item)) {
        self->m_lastPrefetchedClassId = item->id;
        const QString id = item->id;
        // The request is put off to the event loop, so that reading the property does not start
        // it. The callback needs only its copy of the id.
        QTimer::singleShot(0, self, [id] { CourseRepository::getInstance().prefetchPlaybackUrl(id); });
    }
    QVariantMap row = classRow(*item, m_course ? m_course->bannerSquare.value_or(QString()) : QString());
    row.insert(QStringLiteral("heading"), enrolled() ? QStringLiteral("Continue Learning") : QStringLiteral("Suggested for you"));
    return row;
}

bool NewBatchDetailsPageState::folderView() const { return m_viewModel.isFolderView(); }

QVariantList NewBatchDetailsPageState::sectionChips() const
{
    QVariantList list;
    const auto chips = m_viewModel.paidClassesHeaderList.value();
    if (!chips) return list;
    // With no chip marked the first counts as selected; with several marked the last one does.
    int selected = 0;
    for (int i = 0; i < chips->size(); ++i)
        if (chips->at(i)->isSelected) selected = i;
    // More than two chips, or a narrowed choice, are worth a row.
    if (chips->size() <= 2 && selected == 0) return list;
    for (int i = 0; i < chips->size(); ++i)
        list.append(QVariantMap{{QStringLiteral("label"), chips->at(i)->sectionName},
                                {QStringLiteral("selected"), i == selected}});
    return list;
}

QVariantList NewBatchDetailsPageState::topics() const
{
    QVariantList list;
    const auto topics = m_viewModel.paidClassesList.value();
    if (!topics) return list;
    for (const TopicPtr &topic : *topics) {
        // The topic's own watched count comes first. Only when it is missing are the loaded
        // classes counted, where a class merely begun also counts as watched.
        std::optional<qint64> watched = topic->watchedClasses;
        if (!watched && !topic->classes.isEmpty()) {
            qint64 count = 0;
            for (const ClassItemPtr &c : topic->classes)
                if (c->isManualCompleted || c->isCompleted || c->videoPosition.value_or(0) > 0) ++count;
            watched = count;
        }
        QStringList parts;
        if (topic->classCount > 0 || topic->pdfCount == 0)
            parts.append(nbp::countText(topic->classCount, QStringLiteral("class"), QStringLiteral("classes")));
        if (topic->pdfCount > 0) parts.append(nbp::countText(topic->pdfCount, QStringLiteral("PDF"), QStringLiteral("PDFs")));
        if (watched && *watched > 0) parts.append(QString::number(*watched) + QStringLiteral(" watched"));
        // The test for at least one class keeps an empty topic from being marked done, since 0
        // watched of 0 would satisfy the comparison.
        list.append(QVariantMap{
            {QStringLiteral("id"), topic->topicId.value_or(QString())},
            {QStringLiteral("name"), topic->topicName.value_or(QString())},
            {QStringLiteral("meta"), parts.join(QStringLiteral(" · "))},
            {QStringLiteral("done"), watched && topic->classCount >= 1 && *watched >= topic->classCount},
            {QStringLiteral("blinking"), topic->isBlinking || topic->newClassCount > 0},
            {QStringLiteral("newText"), topic->newClassCount > 0 ? QString::number(topic->newClassCount) + QStringLiteral(" new") : QString()},
        });
    }
    return list;
}

QVariantMap NewBatchDetailsPageState::folder() const
{
    QVariantMap map;
    const std::optional<CourseFolderState> state = m_viewModel.folderState.value();
    const QStringList path = state ? state->path : QStringList();
    const int level = state ? state->level : 0;
    // `level` is the depth at which the page's folder view begins. At level 1 the path ["Physics",
    // "Unit 2"] names "Unit 2", while ["Physics"] is the top and has no name to go back from.
    map.insert(QStringLiteral("backName"), level < path.size() ? path.last() : QString());
    map.insert(QStringLiteral("path"), path);
    // Neither data nor an error means that the answer is still awaited. The map then has no "rows"
    // entry, as in the error case below.
    if (!state || (!state->data && !state->error)) {
        map.insert(QStringLiteral("status"), QStringLiteral("loading"));
        return map;
    }
    if (state->error) {
        // A folder that is not found below the root has gone, which gets a state of its own; the
        // same answer for the root is an ordinary error. reloadContent makes the same distinction.
        const bool gone = nbp::isNotFound(state->error) && !path.isEmpty();
        map.insert(QStringLiteral("status"), gone ? QStringLiteral("gone") : QStringLiteral("error"));
        map.insert(QStringLiteral("error"), failures::shownText(state->error));
        return map;
    }
    QVariantList rows;
    const QString banner = m_course ? m_course->bannerSquare.value_or(QString()) : QString();
    for (const CourseFolderEntry &entry : state->data->entries()) {
        // An entry is read as the first of folder, class or PDF that it holds; one with none of
        // them adds no row.
        if (entry.folder) {
            QStringList parts;
            // Zero counts are left out altogether, so an empty folder has no meta text, unlike an
            // empty topic with its "0 classes".
            if (entry.folder->videos > 0) parts.append(nbp::countText(entry.folder->videos, QStringLiteral("class"), QStringLiteral("classes")));
            if (entry.folder->pdfs > 0) parts.append(nbp::countText(entry.folder->pdfs, QStringLiteral("PDF"), QStringLiteral("PDFs")));
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("folder")},
                                    {QStringLiteral("title"), entry.folder->name},
                                    {QStringLiteral("meta"), parts.join(QStringLiteral(" · "))}});
        } else if (entry.classItem) {
            rows.append(classRow(*entry.classItem, banner));
        } else if (entry.pdf) {
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("pdf")},
                                    {QStringLiteral("id"), entry.pdf->id},
                                    {QStringLiteral("title"), entry.pdf->title}});
        }
    }
    map.insert(QStringLiteral("status"), rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready"));
    map.insert(QStringLiteral("rows"), rows);
    return map;
}

void NewBatchDetailsPageState::selectSection(int index) { m_viewModel.updatePaidClassListSelection(index); }

void NewBatchDetailsPageState::enterFolder(const QString &name, qreal offset)
{
    // One folder fetch from a row at a time.
    if (!m_pendingFolder.isEmpty()) return;
    const QStringList path = m_viewModel.folderPath() + QStringList{name};
    auto goDown = [this, name, offset] {
        // One scroll offset is stored for each level entered here, and leaveFolder takes the last
        // one back.
        m_folderOffsets.append(offset);
        m_viewModel.enterFolder(name);
        emit folderEntered();
    };
    const std::optional<CourseFolderData> kept = m_viewModel.keptFolder(path);
    if (kept) {
        // A folder without sub-folders opens as a sheet over the page; one that has some becomes
        // the page's next level.
        if (kept->folders.isEmpty()) openFolderSheet(name);
        else goDown();
        return;
    }
    m_pendingFolder = name;
    publishContent();
    // Path, name and callback are passed by value, so the coroutine has its own copies after
    // enterFolder has returned.
    [](NewBatchDetailsPageState *self, QStringList path, QString name, std::function<void()> goDown) -> QCoro::Task<> {
        const auto fetched = co_await settle(self, self->m_viewModel.fetchFolder(path));
        // goDown holds a plain pointer to the page, so it may not run after the page has gone.
        if (fetched.ownerGone) co_return;
        const std::optional<CourseFolderData> &data = fetched.value;
        // Cleared before the check below, so that an answer which is dropped still lets the next
        // folder be opened.
        self->m_pendingFolder.clear();
        self->publishContent();
        // The student may have moved to another level during the fetch; the late answer must not
        // carry them off from there.
        if (self->m_viewModel.folderPath() + QStringList{name} != path) co_return;
        // A failed fetch goes down so the level shows its failure.
        if (!data || !data->folders.isEmpty()) goDown();
        else self->openFolderSheet(name);
    }(this, path, name, goDown);
}

qreal NewBatchDetailsPageState::leaveFolder()
{
    const std::optional<CourseFolderState> state = m_viewModel.folderState.value();
    // At the top level there is nothing to leave, and -1 says so. The same value is returned when
    // a level is left for which no offset was stored.
    if (!state || state->path.size() <= state->level) return -1;
    const qreal offset = m_folderOffsets.isEmpty() ? -1 : m_folderOffsets.takeLast();
    m_viewModel.leaveFolder();
    return offset;
}

void NewBatchDetailsPageState::reloadContent()
{
    if (m_viewModel.isFolderView()) {
        const std::optional<CourseFolderState> state = m_viewModel.folderState.value();
        // Asking again for a folder that has gone would fail again, so the stored offsets are
        // dropped and the folders are loaded afresh. Any other failure reopens the same path.
        if (state && state->error && nbp::isNotFound(state->error) && !state->path.isEmpty()) {
            m_folderOffsets.clear();
            m_viewModel.reloadFolders();
        }
        else m_viewModel.openFolder(state ? state->path : QStringList(), true);
    } else {
        m_viewModel.getTopicAndSectionList();
    }
}

ClassItemPtr NewBatchDetailsPageState::findClass(const QString &classId) const
{
    // Today's classes are searched first, then the open sheet, the folder level and the topics.
    // The first match wins, and null means the class is in none of them.
    const auto today = m_viewModel.todayClasses.value();
    if (today)
        for (const ClassItemPtr &c : *today)
            if (c && c->id == classId) return c;
    for (const ClassItemPtr &c : sheetClasses())
        if (c->id == classId) return c;
    const std::optional<CourseFolderState> state = m_viewModel.folderState.value();
    if (state && state->data)
        for (const ClassItemPtr &c : state->data->classes)
            if (c->id == classId) return c;
    for (const TopicPtr &topic : m_viewModel.topicList())
        for (const ClassItemPtr &c : topic->classes)
            if (c->id == classId) return c;
    return nullptr;
}

QString NewBatchDetailsPageState::dialogText(const std::optional<QDateTime> &start, const QDateTime &now)
{
    if (!start) return QStringLiteral("This class will be live soon");
    const QString when = DateTimeExtensions::formatInLocal(*start, QStringLiteral("dd-MMM-yyyy, h:mm a"));
    // A start equal to `now` already counts as past.
    return (*start > now ? QStringLiteral("This class will be live on ") : QStringLiteral("This class was supposed to be live on "))
           + when;
}

void NewBatchDetailsPageState::watchClass(const QString &classId)
{
    const ClassItemPtr item = findClass(classId);
    if (!item) return;
    // The returned task is not waited for; the coroutine runs on by itself and watches for the
    // page's end.
    handleWatchClass(item);
}

ClassItemPtr NewBatchDetailsPageState::findSheetClass(QObject *sheet, const QString &classId) const
{
    ClassItemPtr item;
    // The sheet's own rows come first, as they can hold classes that the page's lists do not. Any
    // other object, or a null one, falls through to findClass.
    if (auto *recent = qobject_cast<CourseRecentClassesSheet *>(sheet)) {
        for (const ClassItemPtr &row : recent->model()->rows())
            if (row && row->id == classId) item = row;
    } else if (auto *search = qobject_cast<CourseSearchSheet *>(sheet)) {
        for (const CourseSearchRow &row : search->model(CourseSearchResultsModel::classes)->rows())
            if (row.classItem && row.classItem->id == classId) item = row.classItem;
    }
    return item ? item : findClass(classId);
}

void NewBatchDetailsPageState::watchSheetClass(QObject *sheet, const QString &classId)
{
    const ClassItemPtr item = findSheetClass(sheet, classId);
    if (!item) return;
    // The sheet reads the class again once the student is back from it.
    const auto backInSheet = [](QPointer<QObject> sheet, QString classId, QCoro::Task<> watching) -> QCoro::Task<> {
        co_await watching;
        // The sheet may have been closed while the class played, which the QPointer shows by being
        // null.
        if (sheet) QMetaObject::invokeMethod(sheet, "classReturned", Q_ARG(QString, classId));
    };
    backInSheet(sheet, classId, handleWatchClass(item));
}

QCoro::Task<> NewBatchDetailsPageState::handleWatchClass(ClassItemPtr item)
{
    const QPointer<NewBatchDetailsPageState> self(this);
    // onTabShown reads this count and leaves the refresh to this method while it is above zero.
    ++m_watching;
    // Runs at every way out below, so the count cannot stay raised; the page itself may be gone by
    // then.
    const auto done = qScopeGuard([self] {
        if (self) --self->m_watching;
    });
    // Each turn plays one class. When the player asks for the next one, `item` is replaced and the
    // same checks are made for it.
    while (item && self) {
        // The class's status is being read again, so what it says now is not acted on.
        if (item->isRefreshing) co_return;
        if (item->streamStatus == RoomStatus::processing) {
            emit toast(QStringLiteral("info"), QStringLiteral("Stream is processing check back later for recordings"));
            co_return;
        }
        // Nothing can be played yet: the stream is being prepared, or there is neither a status
        // nor a recording. The dialog names the start time and carries the id for a refresh.
        if (item->streamStatus == RoomStatus::preparing || (!item->streamStatus && !item->hasPlayback)) {
            emit refreshDialogRequested(item->id, dialogText(item->startDate, QDateTime::currentDateTime()));
            co_return;
        }
        const std::optional<HomeCourseData> course = m_viewModel.openCourse();
        // A free class in a paid course is counted as a demo.
        if (item->isFree && course && !course->isFree) AppEvents::watchDemo(item->id, course->id);
        // Such a class opens outside the player, so the method ends here without the reload that
        // follows a player's return.
        if (item->isYoutubeRedirect && AppropriateVideoPlayer::isYoutubeUrl(item->link)) {
            co_await BrandUtils::openURL(item->link);
            co_return;
        }
        // Chosen before the player opens, so the class offered there and the one played after
        // "openNext" are the same.
        const ClassItemPtr next = m_viewModel.nextClassAfter(*item);
        QList<std::shared_ptr<const ClassListItem>> upNext;
        if (next) {
            auto entry = std::make_shared<ClassListItem>();
            entry->link = next->link;
            entry->isChat = next->isChat;
            entry->classId = next->id;
            entry->className = next->title;
            entry->isLive = next->streamStatus == RoomStatus::live;
            entry->thumbnail = next->image.isEmpty() && course ? course->bannerSquare.value_or(QString()) : next->image;
            upNext.append(entry);
        }
        QList<std::shared_ptr<const ClassPdf>> pdfs;
        for (const ClassPdf &pdf : item->classPdf) pdfs.append(std::make_shared<ClassPdf>(pdf));
        // `item` moves on at the end of the turn, while the callback below has to keep hold of the
        // class it was made for.
        const ClassItemPtr shown = item;
        const QPointer<NewBatchDetailsPageState> guard = self;
        VideoPlayerRoute route({
            .courseName = course ? std::optional<QString>(course->title) : std::nullopt,
            .courseId = course ? std::optional<QString>(course->id) : std::optional<QString>(m_courseId),
            .className = item->title,
            .classId = item->id,
            .videoUrl = item->link,
            .isChat = item->isChat,
            .isLive = item->streamStatus == RoomStatus::live,
            .isScreenMode = false,
            .isMarkedAsComplete = item->isManualCompleted,
            .classPdfs = pdfs,
            .initialPosition = item->videoPosition ? std::optional<std::chrono::milliseconds>(std::chrono::seconds(*item->videoPosition))
                                                   : std::nullopt,
            .classDate = item->startDate,
            .nextClassList = upNext,
            .onMarkAsCompleteChanged = RouteCallback<bool>([shown, guard](bool value) {
                // The shared class record is changed even if the page has gone; only the signals
                // need the page.
                shown->isManualCompleted = value;
                if (guard) {
                    guard->publishContent();
                    emit guard->sheetChanged();
                    emit guard->todayChanged();
                }
            }),
        });
        const QVariant result = co_await appRouter().pushForResult(route);
        // The player can stay open for long, so the page is checked before any member is used
        // again.
        if (!self) co_return;
        // The reload also runs when the next class follows at once, so each class played is
        // followed by a refresh.
        refreshOnReturn();
        if (result.toString() != QLatin1String("openNext") || !next) co_return;
        item = next;
    }
}

void NewBatchDetailsPageState::refreshOnReturn()
{
    // The view model holds another course, or none once the student signed
    // out (the session refused while a class played): this page has nothing
    // to ask for.
    if (m_viewModel.courseListItem().courseId != m_courseId) return;
    // The statuses are read against the reloaded list; a page closed
    // meanwhile asks nothing more (the view model may hold the next course).
    [](NewBatchDetailsPageState *self) -> QCoro::Task<> {
        const auto listed = co_await settle(self, self->m_viewModel.getTopicAndSectionList());
        // If the list did not load there is nothing new to read the statuses against.
        if (!listed.succeeded()) co_return;
        co_await settle(self, self->m_viewModel.refreshClassStatuses());
    }(this);
    m_viewModel.getAndMergeExerciseList();
}

void NewBatchDetailsPageState::refreshClass(const QString &classId)
{
    // The mark is set and announced before the request starts, so the views are told before any
    // answer can arrive. The request itself takes no id and is not limited to this class.
    m_viewModel.showRefreshStatus(classId);
    publishContent();
    emit sheetChanged();
    m_viewModel.refreshClassStatuses();
}

void NewBatchDetailsPageState::toggleComplete(const QString &classId)
{
    // One change at a time: the blocking dialog covers the page meanwhile.
    const QPointer<NewBatchDetailsPageState> self(this);
    m_marking.start(
        this, m_courseId, findClass(classId),
        [self] {
            // The same class may stand on the page, in the sheet and as today's class, so all
            // three are told.
            self->publishContent();
            emit self->sheetChanged();
            emit self->todayChanged();
        },
        [self] { emit self->busyChanged(); },
        [self](const QString &kind, const QString &text) { emit self->toast(kind, text); });
}

void NewBatchDetailsPageState::enroll()
{
    // A second tap while the first request runs is ignored.
    if (m_enrolling) return;
    m_enrolling = true;
    emit stickyChanged();
    [](NewBatchDetailsPageState *self) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, self->m_viewModel.enroll());
        if (outcome.ownerGone) co_return;
        // Lowered before the signal and the toast, so whoever reads the state in answer to them
        // finds the request finished.
        self->m_enrolling = false;
        emit self->stickyChanged();
        if (outcome.failure) emit self->toast(QStringLiteral("error"), failures::shownText(outcome.failure));
        else emit self->toast(QStringLiteral("success"), QStringLiteral("Enrolled. All classes are unlocked."));
    }(this);
}

void NewBatchDetailsPageState::refreshCourse()
{
    // A failure is logged by the view model; the page keeps what it shows.
    [](NewBatchDetailsPageState *self) -> QCoro::Task<> {
        co_await settle(self, self->m_viewModel.refreshCourseDetails());
    }(this);
}

void NewBatchDetailsPageState::share()
{
    const QString title = m_course && !m_course->title.isEmpty() ? m_course->title : m_courseName;
    ShareUtils::shareCourse(m_courseId, title);
}

void NewBatchDetailsPageState::onCovered()
{
    // The view model's folder path belongs to this page only while it holds this course; otherwise
    // the saved place is dropped, so that another course's path is not restored here.
    if (m_viewModel.courseListItem().courseId == m_courseId)
        m_savedFolder = CourseFolderRestore{m_courseId, m_viewModel.folderPath(), m_viewModel.folderRootLevel()};
    else
        m_savedFolder.reset();
}

void NewBatchDetailsPageState::onTabShown(bool afterPageClosed)
{
    // Showing the tab again reloads nothing unless a page above it was closed.
    if (!afterPageClosed) return;
    // If the view model still holds this course, a light refresh is enough and the folder level
    // stays.
    if (m_viewModel.courseListItem().courseId == m_courseId) {
        // The class player's return reloads on its own road (handleWatchClass).
        if (m_watching == 0) refreshOnReturn();
        refreshCertificate();
        return;
    }
    // Another course has taken the view model over, so this one is loaded from the start. The
    // listeners from start() still stand and are not added again.
    fetchData();
    // Handed over after fetchData, which begins by clearing the course details in the view model.
    if (m_savedFolder) m_viewModel.pendingFolderRestore = m_savedFolder;
}

#include "moc_new_batch_details_page_state.cpp"

#pragma once

#include "response/course_content/class_records.h"
#include "response/course_content/course_progress_records.h"
#include "response/course_content/course_details_records.h"
#include "response/course_content/course_search_records.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/course_detail_streams.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QHash>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class Clock;
class CourseRepository;

// What the content tab and the folder sheet show of one folder level.
struct CourseFolderState {
    QStringList path;
    int level = 0; // a way up is offered while level < path.size()
    std::optional<CourseFolderData> data; // none while loading or after a failure without cache
    std::exception_ptr error;
};

struct CourseFolderRestore {
    QString courseId;
    QStringList path;
    int rootLevel = 0;
};

struct CourseItem {
    QString courseId;
    QString courseName;
};

// The one course open in the course page: its topic tree with section chips,
// the classes of each opened topic grouped by sub-topic, today's classes, the
// tests with their chips and the progress, each published on a replaying
// stream. Opening another course reuses the instance after clearing; an
// answer that arrives after the course changed is dropped.
class CourseDetailViewModel : public QObject {
    Q_OBJECT
public:
    static CourseDetailViewModel &getInstance();

    void setCourseListItem(const CourseItem &item);
    void clearCourseDetails();
    const CourseItem &courseListItem() const { return m_courseListItem; }

    // The course record, then the topic tree and today's classes. A cached
    // answer is reused; refreshCourseDetails asks the service again.
    QCoro::Task<> getCourseDetails();
    QCoro::Task<> refreshCourseDetails();
    // Enrols the student in the loaded free course; fails with ApiStatusException.
    QCoro::Task<> enroll();
    // The loaded course record asks for enrolment before its classes open.
    bool needsEnroll() const { return m_courseDetails && m_courseDetails->needsEnroll(); }
    // The open course as last published (none before it loaded or after clearing).
    std::optional<HomeCourseData> openCourse() const { return courseDetails.value(); }
    // No value until some course loaded; null after clearing or a course-less answer.
    ReplayStream<HomeCourseData> courseDetails;
    QCoro::Task<> getTopicAndSectionList();
    void updatePaidClassListSelection(int index);
    QCoro::Task<> getTopicAndClassesList(bool showLoading, QString topicId, bool forceRefresh = false);
    QCoro::Task<> getTodayClass(bool firstLoad = false);
    QCoro::Task<std::optional<ClassTabData>> getClassTabs(int pageSize, QString tab,
                                                          std::optional<QString> cursor = std::nullopt,
                                                          std::optional<QString> search = std::nullopt,
                                                          std::optional<QString> watch = std::nullopt);
    // The counts of every class tab; none when they could not be had.
    QCoro::Task<std::optional<TabCounts>> getClassTabCounts();
    QCoro::Task<> getAndMergeExerciseList();
    void updateExerciseListSelection(int index);
    QCoro::Task<> getCourseProgressData();

    bool isFolderView() const { return m_isFolderView; }

    // --- Class actions
    QCoro::Task<bool> markClassAsComplete(QString userId, QString courseId, QString classId);
    QCoro::Task<bool> markClassAsUnComplete(QString userId, QString courseId, QString classId);
    // Reloads today's classes, the open folder level and every opened topic.
    QCoro::Task<> refreshClassStatuses();
    ReplayStream<bool> refreshingClassStatuses{false};
    void showRefreshStatus(const QString &classId);
    // The class after the given one where the student found it; none at the end.
    ClassItemPtr nextClassAfter(const ClassItem &item) const;

    // --- Content folders: one request per path until the cache is emptied;
    // callers asking for the same path share one load.
    ReplayStream<CourseFolderState> folderState{std::optional<CourseFolderState>()};
    ReplayStream<CourseFolderState> sheetFolderState{std::optional<CourseFolderState>()};
    const QStringList &folderPath() const { return m_folderPath; }
    int folderRootLevel() const { return m_folderRootLevel; }
    std::optional<CourseFolderRestore> pendingFolderRestore;
    std::optional<CourseFolderData> keptFolder(const QStringList &path) const;
    QCoro::Task<CourseFolderData> fetchFolder(QStringList path, bool refresh = false);
    QCoro::Task<> openFolder(QStringList path, bool refresh = false);
    QCoro::Task<> enterFolder(QString name);
    QCoro::Task<> leaveFolder();
    void showFolderSheet(const QStringList &path);
    void closeFolderSheet(const QStringList &path);
    QCoro::Task<> refreshSheetFolder();
    QCoro::Task<> reloadFolders();
    // The cache key of a path: the compact JSON text of its names.
    static QString folderKey(const QStringList &path);
    const QList<TopicPtr> &topicList() const { return m_topicList; }

    ReplayStream<QList<TopicPtr>> paidClassesList;
    ReplayStream<QList<CourseSectionPtr>> paidClassesHeaderList;
    ReplayStream<QList<ClassItemPtr>> todayClasses;
    ReplayStream<QList<TopicWiseSeriesList>> testList;
    ReplayStream<QList<CourseSectionPtr>> testHeaderList;
    ReplayStream<CourseBatchData> courseBatchData;
    ReplayStream<bool> hasContentStream{std::optional<bool>()};
    ReplayStream<bool> hasTestStream{false};
    ReplayStream<bool> hasPdfStream{false};
    // Course PDFs by topic with their chips; the service sends none today, so
    // both lists stay empty and hasPdfStream false.
    ReplayStream<QList<TopicPtr>> pdfList;
    ReplayStream<QList<CourseSectionPtr>> pdfHeaderList;
    void updatePDFNotesSelection(int index);

    // The repository and clock the view model uses (the program's by default).
    void setClock(Clock *clock);

private:
    explicit CourseDetailViewModel(CourseRepository &repository);
    void resetData();
    QCoro::Task<bool> mark(bool complete, QString userId, QString courseId, QString classId);
    bool todayChipSelected() const;
    QCoro::Task<> refreshOpenFolder();
    void clearFolders();
    // Folders are read again after the course's access may have changed.
    void rereadFolders();
    void emitAccessChanged();
    void emitFolder(std::exception_ptr error = nullptr);
    void emitSheetFolder(std::exception_ptr error = nullptr);
    struct FolderLoad;
    QString userId() const;

    CourseRepository &m_repository;
    Clock *m_clock;
    CourseItem m_courseListItem;
    // The course whose data was last loaded; kept by clearing, so that
    // reopening the same course keeps what it loaded.
    QString m_loadedCourseId;
    // Raised by every reset: an answer for an older generation is dropped.
    quint64 m_generation = 0;
    bool m_isFolderView = false;
    std::optional<CourseBatchData> m_courseBatchData;
    std::optional<CourseDetailsResponse> m_courseDetailsResponse;
    // The last loaded course record; clearing keeps it (enrolment and the
    // topic requests read it).
    std::optional<HomeCourseData> m_courseDetails;
    QList<TopicPtr> m_pdfTopicList;
    QList<CourseSectionPtr> m_pdfChips;
    QList<TopicPtr> m_topicList;
    QList<TopicPtr> m_visibleTopics;
    QList<CourseSectionPtr> m_sectionChips;
    QList<ClassItemPtr> m_todayClasses;
    QList<TopicWiseSeriesList> m_testGroups;
    QList<CourseSectionPtr> m_testChips;
    int m_selectedTestChip = 0;
    // The status refreshes of the course shown still running.
    int m_statusRefreshCount = 0;
    QStringList m_folderPath;
    int m_folderRootLevel = 0;
    QHash<QString, CourseFolderData> m_folderCache;
    QHash<QString, std::shared_ptr<FolderLoad>> m_folderLoads;
    quint64 m_folderGeneration = 0;
    std::optional<QStringList> m_sheetFolderPath;
    SignOutRegistry::Registration m_signOut;
};

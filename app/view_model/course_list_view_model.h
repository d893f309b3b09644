#pragma once

#include "core/async/shared_request.h"
#include "network/cancel_token.h"
#include "response/course_catalogue/catalogue_records.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

// The course catalogue of the Courses tab: the course lists of the list tabs,
// one teacher's courses, the student's own courses, a course cache by id and
// a teacher cache. Each list is published to the screens as a value that is
// null until its first load ("lists" by key: all, new, live, recorded, free,
// faculty, my; "folders" and "filters" by the same keys).
//
// Sign-out empties everything; answers of loads started before it are dropped
// (the reset raises a generation), so one student's courses never fill the
// next student's lists or ownership flag.
class CourseListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int catalogueGeneration READ catalogueGeneration NOTIFY catalogueGenerationChanged)
    Q_PROPERTY(bool hasPurchasedCourse READ hasPurchasedCourse NOTIFY hasPurchasedCourseChanged)
    Q_PROPERTY(QVariantMap lists READ lists NOTIFY listsChanged)
    Q_PROPERTY(QVariantMap folders READ folders NOTIFY listsChanged)
    Q_PROPERTY(QVariantMap filters READ filters NOTIFY listsChanged)
public:
    enum class List { all, fresh, live, recorded, free };

    static CourseListViewModel &getInstance();
    static CourseListViewModel *create(QQmlEngine *, QJSEngine *);

    int catalogueGeneration() const { return m_generation; }
    // Raises the generation by one and returns the one it replaced.
    Q_INVOKABLE int resetCatalogue();

    bool hasPurchasedCourse() const { return m_hasPurchasedCourse; }
    Q_INVOKABLE void loadHasPurchasedCourse();

    QVariantMap lists() const;
    QVariantMap folders() const;
    QVariantMap filters() const;

    // Loads (not forced: a held list is published again without a request).
    QCoro::Task<> getCourses();
    // The All tab's suggestions ("suggested" in lists, an empty list until
    // loaded); never fails: a failure leaves the list empty.
    QCoro::Task<> loadSuggestedCourses();
    QCoro::Task<> getNewCourses(bool force);
    struct FilterFlags {
        bool isLive = false;
        bool isRecorded = false;
        bool isFree = false;
        std::optional<QString> facultyId;
    };
    QCoro::Task<> getFilteredCourses(bool force, FilterFlags flags);
    QCoro::Task<FilteredCourseDataWrapper> getCatalogueTab(std::optional<QString> tab, CancelToken token,
                                                           std::optional<QString> search,
                                                           std::optional<QString> mainCategory = std::nullopt,
                                                           std::optional<QString> category = std::nullopt,
                                                           std::optional<QString> facultyId = std::nullopt);
    QCoro::Task<QList<HomeCourseData>> searchCourses(QString search, CancelToken token, QString tab);
    QCoro::Task<FacultyCatalogueData> getFacultyCatalogue(CancelToken token, QString search, std::optional<QString> subject);
    void clearSelectedFacultyCourses();
    QCoro::Task<std::optional<CatalogueTeacher>> getCatalogueTeacher(QString teacherId, bool cached = false);
    void forgetCatalogueTeacher(const QString &teacherId);
    std::optional<HomeCourseData> courseById(const QString &id) const;
    QCoro::Task<CatalogueFolderData> getCourseFolderDetail(QString folderId, std::optional<bool> isFree,
                                                           std::optional<bool> isLive, std::optional<bool> isNew,
                                                           std::optional<bool> isRecorded);

    QCoro::Task<std::optional<QList<MyCoursesListItem>>> getMyCoursesData(std::optional<CancelToken> cancelToken = {});
    QCoro::Task<> ensureMyCourses();
    std::optional<QString> myCourseTitle(const QString &id) const;
    const std::optional<QList<MyCoursesListItem>> &myCoursesItems() const { return m_myCoursesItems; }
    bool myCoursesLoaded() const { return m_myCoursesPublished; }

    // Held courses of a list (what the stream carries when it has a value).
    const QList<HomeCourseData> &held(List list) const { return m_lists[int(list)].courses; }
    bool published(List list) const { return m_lists[int(list)].published; }
    std::optional<QString> expandedId(List list) const { return m_lists[int(list)].expandedId; }
    const QList<MainCategoryData> &filter(List list) const { return m_lists[int(list)].filter; }

    // Sign-out: every list and cache back to empty, streams without a value.
    void reset();

signals:
    void catalogueGenerationChanged();
    void hasPurchasedCourseChanged();
    void listsChanged();

private:
    explicit CourseListViewModel(QObject *parent = nullptr);

    struct Held {
        QList<HomeCourseData> courses;
        bool published = false;
        QList<MainCategoryData> filter;
        bool filterPublished = false;
        QList<CatalogueFolderData> folders;
        bool foldersPublished = false;
        std::optional<QString> expandedId;
    };
    QCoro::Task<std::optional<QList<MyCoursesListItem>>> loadMyCourses(std::optional<CancelToken> cancelToken,
                                                                        bool unscoped);
    void applyAnswer(List list, const FilteredCourseDataWrapper &answer);
    void cacheCourses(const QList<HomeCourseData> &courses);
    void cacheHasPurchasedCourse(bool value);
    static QList<MainCategoryData> createFilter(const QList<HomeCourseData> &courses);

    int m_generation = 0;
    // Raised by reset: answers of loads started earlier are dropped.
    quint64 m_resetGeneration = 0;
    bool m_hasPurchasedCourse = false;
    Held m_lists[5];
    QList<HomeCourseData> m_suggestedCourses;
    QList<HomeCourseData> m_facultyCourses;
    bool m_facultyPublished = false;
    QList<HomeCourseData> m_myCourses;
    QList<HomeCourseData> m_myFreeCourses;
    bool m_myCoursesPublished = false;
    std::optional<QList<MyCoursesListItem>> m_myCoursesItems;
    // What the screens read, made once per change of the lists: a screen
    // reads a list many times over (each row, each binding), and making
    // every course's map again at each read made long lists slow to show.
    struct Published {
        std::optional<QVariantMap> lists, folders, filters;
    };
    mutable Published m_published;
    std::shared_ptr<SharedRequest<bool>> m_myCoursesTask;
    QHash<QString, HomeCourseData> m_courseCache;
    using TeacherRequest = SharedRequest<std::optional<CatalogueTeacher>>;
    QHash<QString, std::shared_ptr<TeacherRequest>> m_teacherCache;
    SignOutRegistry::Registration m_signOut;
};

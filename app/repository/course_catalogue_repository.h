#pragma once

#include "network/cancel_token.h"
#include "response/course_catalogue/catalogue_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The catalogue requests of the Courses tab: filtered course lists, the
// faculty catalogue, one teacher, one catalogue folder and the student's own
// courses. Refusals fail with a TextFailure carrying the service's message;
// a malformed answer fails with json::JsonTypeError.
class CourseCatalogueRepository {
public:
    static CourseCatalogueRepository &getInstance();

    struct CatalogueQuery {
        std::optional<QString> tab;
        std::optional<QString> userId;
        std::optional<QString> search;
        std::optional<QString> mainCategory;
        std::optional<QString> category;
        std::optional<QString> facultyId;
        std::optional<CancelToken> cancelToken;
    };
    // POST courses/filter.
    QCoro::Task<FilteredCourseDataWrapper> getCatalogueCourses(CatalogueQuery query);
    // GET faculty/catalogue.
    QCoro::Task<FacultyCatalogueData> getFacultyCatalogue(std::optional<CancelToken> cancelToken, QString search,
                                                          std::optional<QString> subject);
    // None when the service does not know the teacher (404 or 400).
    QCoro::Task<std::optional<CatalogueTeacher>> getCatalogueTeacher(QString teacherId);
    // POST course-folders/<id>.
    QCoro::Task<CatalogueFolderData> getCourseFolderDetail(QString folderId, std::optional<bool> isLive,
                                                           std::optional<bool> isRecorded, QString userId,
                                                           std::optional<bool> isFree,
                                                           std::optional<bool> showInBatchFilter);
    // GET courses/suggested: a course that does not read is left out (and
    // logged), so one bad record never hides the others.
    QCoro::Task<QList<HomeCourseData>> getSuggestedCourses();
    // POST courses/my-courses.
    QCoro::Task<MyCoursesListResponse> getMyCoursesList(std::optional<CancelToken> cancelToken, bool unscoped = false);

private:
    CourseCatalogueRepository() = default;
};

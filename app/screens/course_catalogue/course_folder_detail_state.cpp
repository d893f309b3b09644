#include "screens/course_catalogue/course_folder_detail_state.h"

#include "utils/logging/logging_manager.h"
#include "network/failure_text.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace course_folder_detail {

std::optional<bool> flagOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toBool();
}

} // namespace course_folder_detail

CourseFolderDetailState::CourseFolderDetailState(QObject *parent) : QObject(parent) {}

CourseFolderDetailState::~CourseFolderDetailState() { m_lifetime.cancel(QStringLiteral("course folder closed")); }

void CourseFolderDetailState::load(bool reload)
{
    if (m_folderId.isEmpty()) return;
    m_error.clear();
    if (!reload) m_loading = true;
    emit changed();
    auto run = [](QPointer<CourseFolderDetailState> self, QString folderId, bool forceCourses, std::optional<bool> isFree,
                  std::optional<bool> isLive, std::optional<bool> isNew, std::optional<bool> isRecorded) -> QCoro::Task<> {
        auto &vm = CourseListViewModel::getInstance();
        // The tab's list first, so the cards below read the courses' current
        // records; its failure leaves the folder to speak for itself.
        try {
            if (isNew.value_or(false)) {
                co_await vm.getNewCourses(forceCourses);
            } else if (isLive.value_or(false) || isRecorded.value_or(false) || isFree.value_or(false)) {
                co_await vm.getFilteredCourses(forceCourses, {.isLive = isLive.value_or(false),
                                                              .isRecorded = isRecorded.value_or(false),
                                                              .isFree = isFree.value_or(false)});
            }
        } catch (...) {
            LoggingManager::logError(QStringLiteral("course folder: the tab's list"), std::current_exception());
        }
        if (!self) co_return;
        std::exception_ptr failure;
        QVariantList courses;
        try {
            const CatalogueFolderData folder = co_await vm.getCourseFolderDetail(folderId, isFree, isLive, isNew, isRecorded);
            for (const CatalogueFolderCourse &entry : folder.courses.value_or(QList<CatalogueFolderCourse>())) {
                const std::optional<HomeCourseData> full = vm.courseById(entry.id);
                QVariantMap card = full ? full->toVariant() : entry.toVariant();
                // A folder opened from the New tab marks every card new.
                card.insert(QStringLiteral("isNew"), isNew.value_or(false) || (full && full->showInBatchFilter));
                const bool free = full ? full->isFree : entry.isFree;
                const bool paid = entry.isPaid || (full && full->isPaid);
                const bool enrolled = entry.isEnrolled || (full && full->isEnrolled);
                card.insert(QStringLiteral("isEnrolled"), enrolled);
                card.insert(QStringLiteral("owned"), paid || (free && enrolled));
                card.insert(QStringLiteral("isPaid"), paid || (free && enrolled));
                card.insert(QStringLiteral("isExpanded"), false);
                courses.append(card);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        self->m_loading = false;
        if (failure) {
            // Shown entries stay; the failure is told in a toast either way.
            ToastUtils::handleErrors(failure, self.data());
            self->m_error = failures::shownText(failure);
        } else {
            self->m_courses = courses;
            self->m_loaded = true;
            self->m_error.clear();
        }
        emit self->changed();
    };
    namespace cfd = course_folder_detail;
    run(QPointer<CourseFolderDetailState>(this), m_folderId, reload, cfd::flagOf(m_isFree), cfd::flagOf(m_isLive),
        cfd::flagOf(m_isNew), cfd::flagOf(m_isRecorded));
}

/*
 * Fills a catalogue folder's list of course cards from up to two reads made in order: the list
 * matching the tab's flags, then the folder's detail. load() copies the inputs into a coroutine,
 * which joins each folder entry with the full record found by its id and tells the outcome through
 * changed(). settle() reports after each wait whether the object still exists, and no member is
 * touched before that is known.
 */
#include "screens/course_catalogue/course_folder_detail_state.h"

#include "core/async/owned_task.h"
#include "utils/logging/logging_manager.h"
#include "network/failure_text.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"

#include <QCoro/QCoroTask>

namespace course_folder_detail {

// Unset differs from false: an invalid or null value gives no flag, while an explicit false is
// passed on as false.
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
    // The inputs are parameters, not captures: parameters are copied into the coroutine's frame,
    // while captures would die with the lambda when load() returns.
    auto run = [](CourseFolderDetailState *self, QString folderId, bool forceCourses, std::optional<bool> isFree,
                  std::optional<bool> isLive, std::optional<bool> isNew, std::optional<bool> isRecorded) -> QCoro::Task<> {
        auto &vm = CourseListViewModel::getInstance();
        // The tab's list first, so the cards below read the courses' current
        // records; its failure leaves the folder to speak for itself.
        if (isNew.value_or(false) || isLive.value_or(false) || isRecorded.value_or(false) || isFree.value_or(false)) {
            // New wins over the other flags: with isNew and isLive both true, only getNewCourses()
            // is read. With every flag unset or false this step is skipped.
            const auto listed = co_await settle(
                self, isNew.value_or(false) ? vm.getNewCourses(forceCourses)
                                            : vm.getFilteredCourses(forceCourses, {.isLive = isLive.value_or(false),
                                                                                   .isRecorded = isRecorded.value_or(false),
                                                                                   .isFree = isFree.value_or(false)}));
            if (listed.failure) LoggingManager::logError(QStringLiteral("course folder: the tab's list"), listed.failure);
            if (listed.ownerGone) co_return;
        }
        const auto opened = co_await settle(self, vm.getCourseFolderDetail(folderId, isFree, isLive, isNew, isRecorded));
        if (opened.ownerGone) co_return;
        self->m_loading = false;
        if (const std::exception_ptr failure = opened.failure) {
            // Shown entries stay; the failure is told in a toast either way.
            ToastUtils::handleErrors(failure, self);
            self->m_error = failures::shownText(failure);
        } else {
            QVariantList courses;
            for (const CatalogueFolderCourse &entry : opened.value->courses.value_or(QList<CatalogueFolderCourse>())) {
                const std::optional<HomeCourseData> full = vm.courseById(entry.id);
                QVariantMap card = full ? full->toVariant() : entry.toVariant();
                // A folder opened from the New tab marks every card new.
                card.insert(QStringLiteral("isNew"), isNew.value_or(false) || (full && full->showInBatchFilter));
                // Free comes from the full record when there is one, while paid and enrolled hold
                // if either record says so.
                const bool free = full ? full->isFree : entry.isFree;
                const bool paid = entry.isPaid || (full && full->isPaid);
                const bool enrolled = entry.isEnrolled || (full && full->isEnrolled);
                card.insert(QStringLiteral("isEnrolled"), enrolled);
                card.insert(QStringLiteral("owned"), paid || (free && enrolled));
                // A free, joined course is also marked paid: free and enrolled with paid false
                // gives isPaid true, so course_navigation::hasCourse() accepts the card on its
                // first test.
                card.insert(QStringLiteral("isPaid"), paid || (free && enrolled));
                card.insert(QStringLiteral("isExpanded"), false);
                courses.append(card);
            }
            self->m_courses = courses;
            self->m_loaded = true;
            self->m_error.clear();
        }
        emit self->changed();
    };
    namespace cfd = course_folder_detail;
    run(this, m_folderId, reload, cfd::flagOf(m_isFree), cfd::flagOf(m_isLive),
        cfd::flagOf(m_isNew), cfd::flagOf(m_isRecorded));
}

#include "moc_course_folder_detail_state.cpp"

/*
 * Holds the exam news list, its category and its paging in one shared object, and hands article
 * and comment requests on to the repository. fetchExamUpdates starts a new list and raises
 * m_requestSerial; loadMoreExamUpdates appends to that list and drops its page if the number moved
 * while it waited. Both turn the slug into a category through _selectedType, and both catch
 * failures, whereas the article and comment calls leave them to the caller.
 */
#include "view_model/exam_updates_view_model.h"

#include "network/failures.h"
#include "utils/logging/logging_manager.h"

#include <QSet>
#include <memory>

namespace exam_updates_vm {
std::unique_ptr<ExamUpdatesViewModel> &slot()
{
    static std::unique_ptr<ExamUpdatesViewModel> instance;
    return instance;
}

} // namespace exam_updates_vm

ExamUpdatesViewModel &ExamUpdatesViewModel::getInstance()
{
    auto &slot = exam_updates_vm::slot();
    if (!slot) slot.reset(new ExamUpdatesViewModel(ExamUpdatesRepository::getInstance()));
    return *slot;
}

void ExamUpdatesViewModel::resetInstance(ExamUpdatesRepository *repository)
{
    // The old instance is deleted here, so a reference taken from getInstance() earlier must not
    // be used afterwards.
    exam_updates_vm::slot().reset(new ExamUpdatesViewModel(repository ? *repository : ExamUpdatesRepository::getInstance()));
}

ExamUpdatesViewModel::ExamUpdatesViewModel(ExamUpdatesRepository &repository) : m_repository(&repository) {}

QCoro::Task<std::optional<BlogType>> ExamUpdatesViewModel::_selectedType()
{
    // The categories are asked for only while none are held, so a failed attempt is repeated at
    // the next call.
    if (m_blogTypes.isEmpty()) {
        try {
            m_blogTypes = co_await m_repository->getBlogTypes();
        } catch (...) {
            // Logged and passed over: "all" needs no category, and another slug can still be
            // looked up by itself below.
            LoggingManager::logError(QStringLiteral("fetchBlogTypes error"), std::current_exception());
        }
    }
    if (m_selectedSlug == QLatin1String("all")) co_return std::nullopt;
    for (const BlogType &type : m_blogTypes)
        if (type.slug == m_selectedSlug) co_return type;
    co_return co_await m_repository->getBlogTypeBySlug(m_selectedSlug);
}

QCoro::Task<> ExamUpdatesViewModel::fetchExamUpdates(std::optional<QString> slug)
{
    if (slug) m_selectedSlug = *slug;
    // Marks this request as the latest. If a second fetch raises the number from 1 to 2 while the
    // first waits, the first finds 1 != 2 and leaves the list, state and error to the second, even
    // when it failed.
    const quint64 serial = ++m_requestSerial;
    m_state = ExamUpdatesState::loading;
    m_errorMessage.clear();
    m_currentPage = 1;
    m_hasMore = false;
    emit changed();
    try {
        const std::optional<BlogType> type = co_await _selectedType();
        const ExamUpdatesPage page = co_await m_repository->getExamUpdates(m_blogTypes, 1, type);
        if (serial != m_requestSerial) co_return;
        m_updates = page.items;
        m_currentPage = page.currentPage.value_or(1);
        m_hasMore = m_currentPage < page.totalPages;
        m_state = ExamUpdatesState::success;
    } catch (...) {
        if (serial != m_requestSerial) co_return;
        m_errorMessage = failures::textOf(std::current_exception());
        m_state = ExamUpdatesState::error;
    }
    emit changed();
}

QCoro::Task<> ExamUpdatesViewModel::loadMoreExamUpdates()
{
    if (m_isLoadingMore || !m_hasMore || m_state != ExamUpdatesState::success) co_return;
    // Read but not raised: further pages belong to the list already shown and must not displace a
    // fetch.
    const quint64 serial = m_requestSerial;
    m_isLoadingMore = true;
    emit changed();
    try {
        const std::optional<BlogType> type = co_await _selectedType();
        const qint64 asked = m_currentPage + 1;
        const ExamUpdatesPage page = co_await m_repository->getExamUpdates(m_blogTypes, int(asked), type);
        // No early return on a mismatch, because m_isLoadingMore has to be cleared below in either
        // case.
        if (serial == m_requestSerial) {
            // A page the service repeats (or one without its number) must not
            // bring the same articles again, nor be asked for forever.
            QSet<QString> listed;
            for (const ExamUpdate &update : m_updates)
                if (!update.id.isEmpty()) listed.insert(update.id);
            QList<ExamUpdate> fresh;
            for (const ExamUpdate &update : page.items)
                if (update.id.isEmpty() || !listed.contains(update.id)) fresh << update;
            m_updates += fresh;
            m_currentPage = page.currentPage.value_or(asked);
            // With page 3 of 5 answered, more remain if it brought something new; a page of
            // nothing but repeats ends the paging.
            m_hasMore = !fresh.isEmpty() && m_currentPage < page.totalPages;
        }
    } catch (...) {
        // The list stays in its success state and m_currentPage is unchanged, so the next call
        // asks for the same page again.
        LoggingManager::logError(QStringLiteral("loadMoreExamUpdates error"), std::current_exception());
    }
    m_isLoadingMore = false;
    emit changed();
}

QCoro::Task<ExamUpdate> ExamUpdatesViewModel::getUpdateDetails(QString slug, QString typeSlug)
{
    // Passes the categories as they stand, possibly none, since this call does not fetch them.
    return m_repository->getBlogBySlug(std::move(slug), m_blogTypes, std::move(typeSlug));
}

QCoro::Task<QList<BlogComment>> ExamUpdatesViewModel::getBlogComments(QString blogId)
{
    return m_repository->getBlogComments(std::move(blogId));
}

QCoro::Task<BlogComment> ExamUpdatesViewModel::addBlogComment(QString blogId, QString text,
                                                              std::optional<QString> parentId, QString userName)
{
    return m_repository->addBlogComment(std::move(blogId), std::move(text), std::move(parentId), std::move(userName));
}

QCoro::Task<BlogLike> ExamUpdatesViewModel::likeBlogComment(QString commentId)
{
    return m_repository->likeBlogComment(std::move(commentId));
}

#include "moc_exam_updates_view_model.cpp"

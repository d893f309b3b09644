#pragma once

#include "repository/exam_updates_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

enum class ExamUpdatesState { idle, loading, success, error };

// The exam news shared by the list, the article page and its comments: the
// category chosen, the articles loaded so far and their paging. One for the
// process; the category and the list outlive the screens that show them.
class ExamUpdatesViewModel : public QObject {
    Q_OBJECT
public:
    static ExamUpdatesViewModel &getInstance();
    // Tests: a fresh instance over `repository` (the shared one when null).
    static void resetInstance(ExamUpdatesRepository *repository = nullptr);

    ExamUpdatesState state() const { return m_state; }
    const QList<ExamUpdate> &updates() const { return m_updates; }
    const QList<BlogType> &blogTypes() const { return m_blogTypes; }
    QString selectedSlug() const { return m_selectedSlug; }
    QString errorMessage() const { return m_errorMessage; }
    qint64 currentPage() const { return m_currentPage; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_isLoadingMore; }

    // The first page, of `slug` when given (it is then remembered).
    QCoro::Task<> fetchExamUpdates(std::optional<QString> slug = std::nullopt);
    QCoro::Task<> loadMoreExamUpdates();
    QCoro::Task<ExamUpdate> getUpdateDetails(QString slug, QString typeSlug);
    QCoro::Task<QList<BlogComment>> getBlogComments(QString blogId);
    QCoro::Task<BlogComment> addBlogComment(QString blogId, QString text, std::optional<QString> parentId,
                                            QString userName);
    QCoro::Task<BlogLike> likeBlogComment(QString commentId);

signals:
    void changed();

private:
    explicit ExamUpdatesViewModel(ExamUpdatesRepository &repository);
    QCoro::Task<std::optional<BlogType>> _selectedType();

    ExamUpdatesRepository *m_repository;
    ExamUpdatesState m_state = ExamUpdatesState::idle;
    QList<ExamUpdate> m_updates;
    QList<BlogType> m_blogTypes;
    QString m_selectedSlug = QStringLiteral("all");
    QString m_errorMessage;
    qint64 m_currentPage = 1;
    bool m_hasMore = false;
    bool m_isLoadingMore = false;
    quint64 m_requestSerial = 0;
};

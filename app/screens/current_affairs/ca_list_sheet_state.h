#pragma once

#include "screens/current_affairs/ca_lists.h"
#include "screens/current_affairs/current_affairs_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// One list sheet of the library: bookmarks, weekly or monthly PDFs, daily
// quizzes or daily videos, paged, quizzes and videos under month headers,
// videos narrowed by a typed date or month.
class CaListSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CurrentAffairsScreenState *screen MEMBER m_screen NOTIFY changed)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    Q_PROPERTY(bool invalid READ invalid NOTIFY changed)
public:
    explicit CaListSheetState(QObject *parent = nullptr);
    ~CaListSheetState() override;

    QString kind() const { return m_kind; }
    // "bookmarks", "weekly", "monthly", "quizzes" or "videos"; starts the list.
    void setKind(const QString &kind);
    QString title() const;
    QString subtitle() const;
    // [{type: "header", key, title, count} | {type: "row", key, index, title, subtitle, action, locked, attempted,
    // last, pdf, quiz}]; a row's key stays while the list pages on, so its delegate does too.
    QVariantList rows() const;
    // The quiz sheet's three figures: [{value, label}].
    QVariantList stats() const;
    bool loading() const { return m_list && m_list->loading(); }
    bool failed() const { return m_list && m_list->failed(); }
    bool loadingMore() const { return m_list && m_list->loadingMore(); }
    bool loadMoreFailed() const { return m_list && m_list->loadMoreFailed(); }
    QString emptyText() const;
    QString countLine() const;
    bool invalid() const { return m_invalid; }
    // Clock of the search's pause.
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

    Q_INVOKABLE void reload();
    // A further page that failed is asked for again by the student's tap.
    Q_INVOKABLE void retryLoadMore();
    // The end of the rows lies `remaining` pixels below the view's window,
    // whose top is `offset` down the rows; the list asks for its next page
    // when that is near (a failed one only as the student scrolls on).
    Q_INVOKABLE void viewEndAt(qreal remaining, qreal offset);
    // The row's main action; true when the sheet should close (a story opened).
    Q_INVOKABLE bool open(int index);
    Q_INVOKABLE void review(int index);
    Q_INVOKABLE void openRowPdf(int index);
    Q_INVOKABLE void openRowQuiz(int index);
    // The video search, sent 400 ms after the last change.
    Q_INVOKABLE void search(const QString &text);

signals:
    void changed();
    // A page arrived or failed, its rows in `rows`: the view, laid out
    // again, says where its end lies (viewEndAt), since the rows may
    // not have filled it and its size need not change.
    void pageSettled();

private:
    CaListModel::Loader loaderFor(std::optional<CaVideoSearch> filter);
    QVariant item(int index) const;
    QVariantList buildRows() const;

    QPointer<CurrentAffairsScreenState> m_screen;
    QString m_kind;
    std::unique_ptr<CaListModel> m_list;
    Clock *m_clock = &Clock::system();
    std::optional<Clock::TimerId> m_searchTimer;
    QString m_query;
    bool m_invalid = false;
    // Made once per change, not at each read: the sheet reads it per row.
    mutable QVariantList m_rows;
    mutable bool m_rowsStale = true;
};

#pragma once

#include "model/learn/library_records.h"
#include "screens/books/book_filters.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The books filter sheet while it is open: the choice being edited and how
// many books it matches. A change counts again 300 ms after the last one;
// only the latest count is shown, and none once the sheet has gone (it is
// deleted when it closes, which drops its timer and its counts).
class BooksFilterSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the books tab")
    // [{title, index, chips: [{key, label, selected}]}]; `index` is the set's name.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY changed)
    // A reset is offered only while something is chosen.
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)
public:
    BooksFilterSheetState(BookFilters filters, QString search, QList<LibraryGroup> categories,
                          std::optional<LibraryFilters> options, std::optional<int> matching,
                          Clock *clock, QObject *parent = nullptr);

    QVariantList sections() const;
    QString applyLabel() const;
    bool applyEnabled() const { return !m_matching || *m_matching > 0; }
    bool canReset() const { return m_filters.activeCount() > 0; }

    // Chooses or drops one value of one set ("categories", "subjects",
    // "teachers" or "languages").
    Q_INVOKABLE void toggle(const QString &set, const QString &id);
    Q_INVOKABLE void reset();

    const BookFilters &filters() const { return m_filters; }
    const std::optional<int> &matching() const { return m_matching; }
    int countsStarted() const { return m_requests; }
    // Counts answered or failed, stale ones included.
    int countsSettled() const { return m_settled; }

signals:
    void changed();

private:
    void update(BookFilters filters);
    void recount();
    QCoro::Task<> count(int request);

    BookFilters m_filters;
    QString m_search;
    QList<LibraryGroup> m_categories;
    std::optional<LibraryFilters> m_options;
    std::optional<int> m_matching;
    Clock *m_clock;
    int m_requests = 0;
    int m_settled = 0;
    Clock::TimerId m_timer = 0;
};

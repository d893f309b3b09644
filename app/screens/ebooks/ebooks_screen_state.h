#pragma once

#include "screens/ebooks/ebook_filter_sheet_state.h"
#include "utils/time/clock.h"
#include "view_model/library_pager.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class BooksViewModel;

// The e-book library screen's own state: the tab, the applied search and
// filter selection, the 350 ms search debounce and the texts that follow
// them. The listing itself is the shared view model's e-book pager.
class EbooksScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool free READ free WRITE setFree NOTIFY tabChanged)
    Q_PROPERTY(LibraryPager *pager READ pager CONSTANT)
    Q_PROPERTY(QString paidLabel READ paidLabel NOTIFY countsChanged)
    Q_PROPERTY(QString freeLabel READ freeLabel NOTIFY countsChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY tabChanged)
    Q_PROPERTY(QColor readColor READ readColor NOTIFY tabChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY filtersChanged)
    // [{label, index}] of every active filter value, in the chips' order.
    Q_PROPERTY(QVariantList activeChips READ activeChips NOTIFY filtersChanged)
    // "failed", "loading", "empty" or "items".
    Q_PROPERTY(QString results READ results NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY resultsChanged)
    Q_PROPERTY(bool emptyHasAction READ emptyHasAction NOTIFY resultsChanged)

public:
    static constexpr qint64 searchDelayMs = 350;
    static constexpr qreal nearEndPixels = 300;

    explicit EbooksScreenState(QObject *parent = nullptr);

    bool free() const { return m_free; }
    // The route's first tab: only before the first listing.
    void setFree(bool free);
    LibraryPager *pager() const;
    QString paidLabel() const;
    QString freeLabel() const;
    QString searchHint() const;
    QColor readColor() const;
    int activeCount() const { return m_filters.activeCount(); }
    QVariantList activeChips() const;
    QString results() const;
    QString emptyTitle() const;
    bool emptyHasAction() const { return !m_appliedSearch.isEmpty() || activeCount() > 0; }
    const EbookFilterSelection &filters() const { return m_filters; }
    const QString &appliedSearch() const { return m_appliedSearch; }
    LibraryQuery currentQuery() const { return m_filters.toQuery(m_appliedSearch, m_free); }

    // Loads what the screen needs and lists the first tab.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setTab(bool free);
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void removeChip(int index);
    Q_INVOKABLE void clearSearchAndFilters();
    // The sheet's state for the current selection; owned by the caller.
    Q_INVOKABLE EbookFilterSheetState *newFilterSheet();
    Q_INVOKABLE void applyFilters(EbookFilterSheetState *sheet);
    Q_INVOKABLE void read(int index);
    Q_INVOKABLE void viewEndAt(qreal remaining);
    Q_INVOKABLE void openDownloads();

    Q_INVOKABLE static int columnsFor(qreal width);
    Q_INVOKABLE static qreal cellWidthFor(qreal width);
    // The card below its square cover: title and language block, button, spaces.
    Q_INVOKABLE static qreal bodyHeight(qreal textScale);

    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

signals:
    void tabChanged();
    void countsChanged();
    void filtersChanged();
    void resultsChanged();
    // The field's text is emptied (clearing search and filters).
    void searchCleared();

private:
    void reload();
    void setFilters(EbookFilterSelection filters);

    BooksViewModel &m_vm;
    bool m_free = false;
    bool m_started = false;
    EbookFilterSelection m_filters;
    QString m_appliedSearch;
    Clock *m_clock = &Clock::system();
    std::optional<Clock::TimerId> m_searchTimer;
};

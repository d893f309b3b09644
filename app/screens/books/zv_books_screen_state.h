#pragma once

#include "core/router/tab_on_screen.h"
#include "screens/books/book_filters.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "utils/time/clock.h"
#include "view_model/library_pager.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class BooksViewModel;
class BooksFilterSheetState;
class QQuickItem;

// The books tab: banners, shortcut tiles, this week's top ten, browsing by
// category and by subject, and the searchable, filterable "All books"
// listing. Every list comes from the shared library view model; the tab
// keeps only what the student chose (search text, filters, all subjects).
class ZvBooksScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(HomeBannerCarouselState *bannerCarousel READ bannerCarousel CONSTANT)
    // "skeleton" while the banners load, "banners", or "" (none).
    Q_PROPERTY(QString bannerSlot READ bannerSlot NOTIFY bannersChanged)
    Q_PROPERTY(QString paidSubtitle READ paidSubtitle NOTIFY countsChanged)
    Q_PROPERTY(QString freeSubtitle READ freeSubtitle NOTIFY countsChanged)
    // [{key, id, rank, title, cover, offset}]
    Q_PROPERTY(QVariantList topRows READ topRows NOTIFY topChanged)
    // [{key, id, name, logo, count, icon, iconFamily, accent}]
    Q_PROPERTY(QVariantList categoryRows READ categoryRows NOTIFY categoriesChanged)
    Q_PROPERTY(bool categoriesScroll READ categoriesScroll NOTIFY categoriesChanged)
    // The subjects shown: [{key, id, title, subtitle, icon, accent}]
    Q_PROPERTY(QVariantList subjectRows READ subjectRows NOTIFY subjectsChanged)
    Q_PROPERTY(bool subjectsToggle READ subjectsToggle NOTIFY subjectsChanged)
    Q_PROPERTY(bool subjectsExpanded READ subjectsExpanded NOTIFY subjectsChanged)
    Q_PROPERTY(LibraryPager *books READ books CONSTANT)
    // "failed", "loading", "noMatch", "noBooks" or "grid".
    Q_PROPERTY(QString listState READ listState NOTIFY listChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY listChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY filtersChanged)
    // [{key, label}] in chip order; a chip's index names it.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY filtersChanged)

public:
    explicit ZvBooksScreenState(QObject *parent = nullptr);
    ~ZvBooksScreenState() override;
    void classBegin() override {}
    void componentComplete() override { placeIn(this); }

    HomeBannerCarouselState *bannerCarousel() const { return m_carousel; }
    QString bannerSlot() const;
    QString paidSubtitle() const;
    QString freeSubtitle() const;
    QVariantList topRows() const;
    QVariantList categoryRows() const;
    bool categoriesScroll() const;
    QVariantList subjectRows() const;
    bool subjectsToggle() const;
    bool subjectsExpanded() const { return m_subjectsExpanded; }
    LibraryPager *books() const;
    QString listState() const;
    bool loadingMore() const;
    int activeCount() const { return m_filters.activeCount(); }
    QVariantList chips() const;

    // Loads the hub and the listing's first page.
    Q_INVOKABLE void start();
    Q_INVOKABLE void openEbooks(bool free);
    Q_INVOKABLE void openDownloaded();
    // `card` is the tapped card: the book opens only while it is on screen.
    Q_INVOKABLE void openTopItem(int index, QQuickItem *card);
    Q_INVOKABLE void openCategory(int index);
    Q_INVOKABLE void openSubject(int index);
    Q_INVOKABLE void toggleSubjects();
    // Every change of the search field; the search runs 350 ms after the last.
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void clearSearchAndFilters();
    Q_INVOKABLE void removeChip(int index);
    Q_INVOKABLE void openBook(int index);
    Q_INVOKABLE void openSample(int index);
    // The page's end is `remaining` pixels below the view.
    Q_INVOKABLE void viewEndAt(qreal remaining);
    // A new filter sheet over the current choice (the caller's to delete),
    // and its choice applied: the listing reloads, changed or not.
    Q_INVOKABLE BooksFilterSheetState *newFilterSheet();
    Q_INVOKABLE void applyFilters(BooksFilterSheetState *sheet);
    // The sheet closed, applied or not; it goes.
    Q_INVOKABLE void finishFilters(BooksFilterSheetState *sheet, bool applied);

    Q_INVOKABLE static int columnsFor(qreal width);
    Q_INVOKABLE static qreal cellWidthFor(qreal width);
    Q_INVOKABLE static qreal cellHeightFor(qreal width, qreal textScale);
    Q_INVOKABLE static qreal categoryCardWidth(qreal available, int count);

    const BookFilters &filters() const { return m_filters; }
    const QString &appliedSearch() const { return m_appliedSearch; }
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

signals:
    void bannersChanged();
    void countsChanged();
    void topChanged();
    void categoriesChanged();
    void subjectsChanged();
    void listChanged();
    void filtersChanged();
    // The search field is to be emptied.
    void searchCleared();
    // The "All books" header is to be scrolled to the top of the view.
    void showAllBooks();
    // A collapse: the toggle is to be scrolled into view.
    void subjectsCollapsed();

private:
    void setFilters(BookFilters filters);
    void reloadAllBooks();
    QCoro::Task<> openTop(QString id, QPointer<QQuickItem> card);

    BooksViewModel &m_vm;
    HomeBannerCarouselState *m_carousel;
    Clock *m_clock = &Clock::system();
    Clock::TimerId m_searchTimer = 0;
    QString m_pendingText;
    QString m_appliedSearch;
    BookFilters m_filters;
    bool m_subjectsExpanded = false;
    bool m_started = false;
};

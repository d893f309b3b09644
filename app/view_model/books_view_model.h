#pragma once

#include "core/async/shared_request.h"
#include "model/learn/library_query.h"
#include "model/learn/library_records.h"
#include "response/home/get_home_banner_item_response.h"
#include "view_model/library_pager.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;
class QQmlEngine;
class QJSEngine;

// The one state holder of the learn library, shared by the e-book screen,
// the learn screen and the books tab, so their lists outlive the screens.
// What it holds is "not loaded" (none) until a load answers; a failed load
// that has a failure state says so, the others fall back to empty.
//
// Stale answers are dropped by rule, never by cancelling: the pagers by
// their search, the learn screen's tag lists by the current tag (an answer
// for another tag is only stored), the counts by a generation. Catalogue
// and tab-filter loads are shared while they run and kept once done, until
// clearData; a failed one is forgotten.
class BooksViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(LibraryPager *ebooksPager READ ebooksPager CONSTANT)
    Q_PROPERTY(LibraryPager *booksPager READ booksPager CONSTANT)
    // The learn screen's e-books of the current tag.
    Q_PROPERTY(LibraryItemsModel *ebooks READ ebooksModel CONSTANT)
    Q_PROPERTY(bool ebooksListed READ ebooksListed NOTIFY ebooksChanged)
    Q_PROPERTY(bool ebooksFailed READ ebooksFailed NOTIFY ebooksChanged)
    Q_PROPERTY(QString ebooksError READ ebooksError NOTIFY ebooksChanged)
    Q_PROPERTY(bool loadingMoreEbooks READ loadingMoreEbooks NOTIFY loadingMoreEbooksChanged)
    // [{id, name}] in the service's order; empty before the tags arrived.
    Q_PROPERTY(QVariantList ebookTags READ ebookTagRows NOTIFY ebookTagsChanged)
    Q_PROPERTY(bool ebookTagsListed READ ebookTagsListed NOTIFY ebookTagsChanged)
    Q_PROPERTY(bool hasCounts READ hasCounts NOTIFY countsChanged)
    Q_PROPERTY(int freeEbookCount READ freeEbookCount NOTIFY countsChanged)
    Q_PROPERTY(int paidEbookCount READ paidEbookCount NOTIFY countsChanged)

public:
    static constexpr int catalogPageSize = 100;
    static constexpr qint64 countsFreshMs = 120'000;

    static BooksViewModel &getInstance();
    static BooksViewModel *create(QQmlEngine *, QJSEngine *);

    LibraryPager *ebooksPager() { return &m_ebooksPager; }
    LibraryPager *booksPager() { return &m_booksPager; }
    LibraryItemsModel *ebooksModel() { return &m_ebooksModel; }

    // The e-book screen's needs besides its listing: counts unless fresh
    // for this user or already loading for them, filter options, categories.
    void loadEbooksScreen();
    // The books tab: banners, top books, categories, subjects, counts
    // (always), filter options, all at once.
    void loadZvBooksHub();
    void loadLibraryCounts();

    // The learn screen: a tag's first page (none: every e-book), from the
    // cache when that tag was loaded before.
    QCoro::Task<QList<LibraryItem>> getEBooks(std::optional<QString> filterId = std::nullopt);
    bool hasMoreEbooks(const std::optional<QString> &filterId) const;
    QCoro::Task<> loadMoreEbooks(std::optional<QString> filterId);
    QCoro::Task<QList<EbookTag>> getEbookTags();

    // Up to 100 items of a query, one request for every caller.
    QCoro::Task<QList<LibraryItem>> catalog(LibraryQuery query);
    QCoro::Task<int> countLibrary(LibraryQuery query);
    // The options an e-book tab offers; its reads belong to no page, so a
    // load shared by later screens survives the page that started it.
    QCoro::Task<EbookTabFilters> ebookTabFilters(bool free);

    QCoro::Task<std::optional<LibraryAccess>> getEbookAccess(QString id);
    QCoro::Task<std::optional<LibraryItem>> getLibraryItem(QString id);

    // Another user signed in: everything goes, but a counts load that runs
    // keeps its generation and user, so its answer never passes for the
    // next user's.
    void clearData();

    // The learn screen's lists.
    const std::optional<QList<LibraryItem>> &ebooks() const { return m_ebooks; }
    bool ebooksListed() const { return m_ebooks.has_value(); }
    bool ebooksFailed() const { return m_ebooksFailure.has_value(); }
    QString ebooksError() const { return m_ebooksFailure.value_or(QString()); }
    bool loadingMoreEbooks() const { return m_loadingMoreEbooks; }
    const std::optional<QList<EbookTag>> &ebookTags() const { return m_ebookTags; }
    QVariantList ebookTagRows() const;
    bool ebookTagsListed() const { return m_ebookTags.has_value(); }
    const std::optional<QString> &currentTagKey() const { return m_currentTagKey; }

    // The counts and the books tab's hub; none while not loaded.
    const std::optional<Counts> &counts() const { return m_counts; }
    bool hasCounts() const { return m_counts.has_value(); }
    int freeEbookCount() const { return m_counts ? m_counts->freeEbook : 0; }
    int paidEbookCount() const { return m_counts ? m_counts->paidEbook : 0; }
    const std::optional<QList<BannerItem>> &banners() const { return m_banners; }
    const std::optional<QList<LibraryTopItem>> &topBooks() const { return m_topBooks; }
    const std::optional<QList<LibraryGroup>> &bookCategories() const { return m_bookCategories; }
    const std::optional<QList<LibraryGroup>> &bookSubjects() const { return m_bookSubjects; }
    const std::optional<LibraryFilters> &bookFilters() const { return m_bookFilters; }
    // The e-book screen's filter options and categories (chip labels).
    const std::optional<LibraryFilters> &ebookFilters() const { return m_ebookFilters; }
    const std::optional<QList<LibraryGroup>> &ebookCategories() const { return m_ebookCategories; }

    void setClock(Clock *clock);

signals:
    void ebooksChanged();
    void loadingMoreEbooksChanged();
    void ebookTagsChanged();
    void countsChanged();
    void bannersChanged();
    void topBooksChanged();
    void bookCategoriesChanged();
    void bookSubjectsChanged();
    void bookFiltersChanged();
    void ebookFiltersChanged();
    void ebookCategoriesChanged();

private:
    BooksViewModel();

    static QString tagKey(const std::optional<QString> &filterId);
    bool countsFresh(const QString &userId) const;
    void setEbooks(std::optional<QList<LibraryItem>> items, std::optional<QString> failure = std::nullopt);
    void setLoadingMoreEbooks(bool on);
    QCoro::Task<> runCounts();
    QCoro::Task<> runEbooksScreenFilters();
    QCoro::Task<> runEbooksScreenCategories();
    QCoro::Task<> runHub();
    QCoro::Task<EbookTabFilters> loadEbookTabFilters(bool free);

    Clock *m_clock;
    LibraryPager m_ebooksPager;
    LibraryPager m_booksPager;
    LibraryItemsModel m_ebooksModel;

    std::optional<QList<LibraryItem>> m_ebooks;
    std::optional<QString> m_ebooksFailure;
    std::optional<QString> m_currentTagKey;
    std::optional<QList<EbookTag>> m_ebookTags;
    QHash<QString, QList<LibraryItem>> m_ebooksByFilter;
    QHash<QString, int> m_ebookPages;
    QHash<QString, int> m_ebookTotalPages;
    QHash<QString, bool> m_ebookLoadingMore;
    bool m_loadingMoreEbooks = false;
    // Raised by clearData: answers of loads started before it are not kept.
    quint64 m_epoch = 0;

    std::optional<QList<LibraryTopItem>> m_topBooks;
    std::optional<QList<LibraryGroup>> m_bookCategories;
    std::optional<QList<LibraryGroup>> m_bookSubjects;
    std::optional<Counts> m_counts;
    std::optional<LibraryFilters> m_bookFilters;
    std::optional<QList<BannerItem>> m_banners;
    std::optional<LibraryFilters> m_ebookFilters;
    std::optional<QList<LibraryGroup>> m_ebookCategories;

    std::optional<QString> m_countsUserId;
    std::optional<QDateTime> m_countsLoadedAt;
    std::optional<QString> m_countsLoadingUserId;
    quint64 m_countsGeneration = 0;

    QHash<LibraryQuery, std::shared_ptr<SharedRequest<QList<LibraryItem>>>> m_catalogCache;
    QHash<bool, std::shared_ptr<SharedRequest<EbookTabFilters>>> m_tabFiltersCache;
};

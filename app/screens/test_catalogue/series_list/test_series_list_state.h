#pragma once

#include "core/models/paged_list_model.h"
#include "core/router/tab_on_screen.h"
#include "network/api_read_scope.h"
#include "response/test_catalogue/catalogue_records.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class TestSeriesListState;

// The loaded tests of the list, in the shared paged list model: pages are
// appended and a reset fetch replaces the rows in place, so the student
// keeps their row. Role `row`: what the row shows (TestSeriesListState::rowView).
class TestSeriesRowsModel final : public PagedListModel<MongoSeriesModel> {
    Q_OBJECT
public:
    enum Roles { RowRole = Qt::UserRole + 1 };
    explicit TestSeriesRowsModel(TestSeriesListState *state);
    QHash<int, QByteArray> roleNames() const override { return {{RowRole, "row"}}; }
    QVariant data(const QModelIndex &index, int role) const override;
    // Where the next page starts: what the service has sent so far.
    int nextStart() const { return servedCount(); }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const MongoSeriesModel &test) const override;
    QVariant dataOf(const MongoSeriesModel &test, int role) const override;
    bool keepRowsAfterFailedRefresh(std::exception_ptr failure) override;
    QString failureText(std::exception_ptr failure) const override;

private:
    TestSeriesListState *m_state;
};

// The tests of one package (or the previous-year papers of an exam): paged
// loading, stage/kind sections, test types, tags, the attempt filter and a
// server-side search, the progress summary and the suggested test; a quiet
// refresh when a page pushed over it closes. Each test is shown as a row
// with the actions it allows now.
class TestSeriesListState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString packageId MEMBER m_packageId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant packageName MEMBER m_packageName NOTIFY argumentsChanged)
    Q_PROPERTY(QString testType MEMBER m_testType NOTIFY argumentsChanged)
    Q_PROPERTY(bool isPyq MEMBER m_isPyq NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant packageImage MEMBER m_packageImage NOTIFY argumentsChanged)
    Q_PROPERTY(bool isTempPkg MEMBER m_isTempPkg NOTIFY argumentsChanged)

    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(bool journeyAvailable READ journeyAvailable NOTIFY argumentsChanged)
    Q_PROPERTY(QAbstractItemModel *tests READ tests CONSTANT)
    Q_PROPERTY(QVariant suggested READ suggested NOTIFY rowsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QVariantList chipTags READ chipTags NOTIFY changed)
    Q_PROPERTY(QString selectedTag READ selectedTag NOTIFY changed)
    Q_PROPERTY(bool showTagChips READ showTagChips NOTIFY changed)
    Q_PROPERTY(QVariantList typeTabs READ typeTabs NOTIFY changed)
    Q_PROPERTY(bool showTypeTabs READ showTypeTabs NOTIFY changed)
    Q_PROPERTY(QVariantList stageChips READ stageChips NOTIFY changed)
    Q_PROPERTY(QVariantList kindChips READ kindChips NOTIFY changed)
    Q_PROPERTY(int filter READ filter NOTIFY changed)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(bool showSearchRow READ showSearchRow NOTIFY changed)
    Q_PROPERTY(bool narrowed READ narrowed NOTIFY changed)
    Q_PROPERTY(QVariantMap progress READ progress NOTIFY changed)

public:
    enum AttemptFilter { all, notAttempted, attempted };
    Q_ENUM(AttemptFilter)
    static constexpr int pageSize = 20;
    static constexpr int searchDelayMs = 400;
    static constexpr int refreshChunk = 100;

    explicit TestSeriesListState(QObject *parent = nullptr);

    QString title() const;
    bool journeyAvailable() const { return !m_isPyq && !m_isTempPkg; }
    TestSeriesRowsModel *tests() const { return m_model; }
    // What every loaded row shows, in order.
    QVariantList rows() const;
    QVariant suggested() const;
    bool loading() const { return m_awaitingFirstFetch || m_model->loading(); }
    bool loadingMore() const { return m_model->loadingMore(); }
    bool hasMore() const { return m_model->hasMore(); }
    bool loadMoreFailed() const { return m_model->loadMoreFailed(); }
    bool failed() const { return m_model->count() == 0 && m_error.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }
    QString emptyText() const;
    QVariantList chipTags() const;
    QString selectedTag() const { return m_selectedTag; }
    bool showTagChips() const;
    QVariantList typeTabs() const;
    bool showTypeTabs() const { return shownTypes().size() >= 2; }
    QVariantList stageChips() const;
    QVariantList kindChips() const;
    int filter() const { return m_filter; }
    QStringList filterLabels() const
    {
        return {QStringLiteral("All tests"), QStringLiteral("Not attempted"), QStringLiteral("Attempted")};
    }
    QString searchText() const { return m_search; }
    bool showSearchRow() const { return m_model->count() > 0 || !m_search.trimmed().isEmpty() || m_filter != all; }
    bool narrowed() const { return !m_search.trimmed().isEmpty() || m_filter != all; }
    QVariantMap progress() const;

    void classBegin() override {}
    void componentComplete() override;
    // A page opened from the list closed: counts and progress may have moved.
    void reloadAfterPageClosed() override;

    Q_INVOKABLE void onSearch(const QString &text);
    Q_INVOKABLE void selectTag(const QString &tag);
    Q_INVOKABLE void selectType(const QString &value);
    Q_INVOKABLE void selectStage(const QString &stage);
    Q_INVOKABLE void selectSectionAt(int index); // an index into kindChips
    Q_INVOKABLE void setFilter(int filter);
    // The list scrolled within 200 px of its end. A further page that
    // failed is asked again only once the list has left its end since.
    Q_INVOKABLE void nearEnd();
    // The list's end is more than 200 px away.
    Q_INVOKABLE void leftEnd() { m_leftEndSinceFailure = true; }
    // The footer's retry of a further page that failed.
    Q_INVOKABLE void retryMore();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void pullToRefresh();
    // Row actions, by the row's index (-1: the suggested test).
    Q_INVOKABLE void startTest(int index);
    Q_INVOKABLE void openAnalysis(int index);
    Q_INVOKABLE void openSolution(int index);
    Q_INVOKABLE void openJourney();

    // What a row shows, for the screen and for tests.
    static QVariantMap rowView(const MongoSeriesModel &test, int position, const QDateTime &now);
    // The row view of the loaded test at `index`, with its index.
    QVariantMap rowViewAt(int index) const;
    static QString positionText(int position);
    // The key of the list a query asks for.
    QString listKey() const;

    // Tests: when the program's date is read.
    static void setClockForTest(std::function<QDateTime()> clock);
    // The clock of the search delay (the system's unless set); before the
    // first search.
    void setClock(Clock *clock) { m_clock = clock; }

signals:
    void argumentsChanged();
    void changed();
    void rowsChanged();
    // A reset fetch failed while the same list was shown.
    void errorSnack(const QString &message);

private:
    friend class TestSeriesRowsModel;
    void fetchSeriesList(bool reset);
    QCoro::Task<TestSeriesRowsModel::Page> fetchPage(bool first);
    QCoro::Task<> fetchTabs();
    QCoro::Task<> fetchTypeInfo(QList<PackageTestType> types);
    QCoro::Task<> fetchUserPackageAnalytics();
    QCoro::Task<> prefetchPackageZones();
    QCoro::Task<> refreshSilently();
    QCoro::Task<> refreshPackageCounts();
    QCoro::Task<> startTestTask(MongoSeriesModel test);
    void syncType(bool fetch = true);
    void selectSection(const PackageSection &section);
    void resetSectionPicks();
    void notePackageCounts();
    void noteTags(const QList<MongoSeriesModel> &page);
    QList<PackageTestType> shownTypes() const;
    bool listsWholePackage() const;
    std::optional<bool> attemptedFilter() const;
    std::optional<QString> tagForRequest() const;
    std::optional<MongoSeriesModel> testAt(int index) const;
    std::optional<MongoSeriesModel> suggestedTest() const;
    static QDateTime now();

    QString m_packageId;
    QVariant m_packageName;
    QString m_testType = QStringLiteral("test-series");
    bool m_isPyq = false;
    QVariant m_packageImage;
    bool m_isTempPkg = false;

    TestSeriesRowsModel *m_model;
    // The first list fetch waits for the tabs; the screen shows it loading.
    bool m_awaitingFirstFetch = true;
    bool m_keepRowsOnFailure = false;
    bool m_leftEndSinceFailure = false;
    std::optional<QString> m_error;
    QString m_shownKey;
    int m_listGeneration = 0;
    int m_tabsGeneration = 0;
    QStringList m_tagList{QStringLiteral("All")};
    QString m_selectedTag = QStringLiteral("All");
    QList<PackageTestType> m_types;
    std::optional<QString> m_selectedType;
    QHash<QString, PackageTypeInfo> m_typeInfo;
    QList<PackageSection> m_sections;
    std::optional<PackageSection> m_section;
    int m_filter = all;
    QString m_search;
    void stopSearchTimer();
    Clock *m_clock = nullptr;
    Clock::TimerId m_searchTimer = 0; // 0: no search is due
    std::optional<SeriesAttemptCounts> m_packageCounts;
    std::optional<PackageAnalyticsData> m_analytics;
    std::optional<MongoSeriesModel> m_analyticsNext;
    ApiCanceler m_canceler{QStringLiteral("TestSeriesListScreen")};
    // The chips and tabs, each made once per change, not at each read.
    struct ChipLists {
        std::optional<QVariantList> tags, types, stages, kinds;
    };
    mutable ChipLists m_chipLists;
    QVariantList buildChipTags() const;
    QVariantList buildTypeTabs() const;
    QVariantList buildStageChips() const;
    QVariantList buildKindChips() const;
};

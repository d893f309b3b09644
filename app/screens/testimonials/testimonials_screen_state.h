#pragma once

#include "core/async/awaitable_value.h"
#include "core/models/paged_list_model.h"
#include "core/router/tab_on_screen.h"
#include "screens/testimonials/story_views.h"
#include "screens/testimonials/topper_dialog.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class TestimonialsScreenState;


// The stories of the grid under the featured card (all of them without
// one). Role `story`: the story's view, with its index in the screen's list.
class StoryRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { storyRole = Qt::UserRole + 1 };
    explicit StoryRowsModel(TestimonialsScreenState *screen);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Follows the list: `rebuilt` after a reload or a mode change;
    // otherwise only stories were appended.
    void sync(bool rebuilt);

private:
    TestimonialsScreenState *m_screen;
    int m_rows = 0;
    int m_first = 0;
};

// A story as the paged list keeps it: keyed by its id, or, without one (or
// with a blank one), by where the service put it, so it is never taken for
// another.
struct StoryRow {
    QString key;
    Testimonial story;
};

// The pages of success stories for the screen's query (mode and filters).
// The screen shows its rows; the role data is the screen's (StoryRowsModel).
class StoryPagesModel final : public PagedListModel<StoryRow> {
    Q_OBJECT
public:
    explicit StoryPagesModel(TestimonialsScreenState *screen);
    // The total the last page reported, if any.
    std::optional<qint64> reportedTotal() const { return m_reportedTotal; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const StoryRow &row) const override { return row.key; }
    QVariant dataOf(const StoryRow &, int) const override { return {}; }

private:
    TestimonialsScreenState *m_screen;
    std::optional<qint64> m_reportedTotal;
};

// The success stories: pages of 30 by rank for a view mode (all,
// interviews, results) and optional year and exam filters, the first story
// featured and the rest in a grid, the yearly selections strip, and the
// topper dialog stepping through the loaded stories.
//
// The pages come through the shared paged list: a reload drops any page on
// its way, a page that brings nothing new ends the paging, and a further
// page that failed is asked again only by "Try again", not by scrolling.
class TestimonialsScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString initialId READ initialId WRITE setInitialId NOTIFY initialIdChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(double sideMargin READ sideMargin NOTIFY layoutChanged)
    Q_PROPERTY(double content READ content NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double cellSpacing READ cellSpacing NOTIFY layoutChanged)
    Q_PROPERTY(double rowSpacing READ rowSpacing NOTIFY layoutChanged)
    // The grid's cells: a tile or card and the spacing after it.
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY layoutChanged)

    // 0 all, 1 interviews, 2 results.
    Q_PROPERTY(int mode READ mode NOTIFY storiesChanged)
    Q_PROPERTY(QString yearFilter READ yearFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString examFilter READ examFilter NOTIFY filtersChanged)
    Q_PROPERTY(int filterCount READ filterCount NOTIFY filtersChanged)
    Q_PROPERTY(QString filterSummary READ filterSummary NOTIFY filtersChanged)

    Q_PROPERTY(bool hasFilterOptions READ hasFilterOptions NOTIFY overviewChanged)
    Q_PROPERTY(QStringList filterYears READ filterYears NOTIFY overviewChanged)
    Q_PROPERTY(QStringList filterExams READ filterExams NOTIFY overviewChanged)
    Q_PROPERTY(bool showsStrip READ showsStrip NOTIFY storiesChanged)
    Q_PROPERTY(QVariantList stripYears READ stripYears NOTIFY overviewChanged)
    Q_PROPERTY(int currentYear READ currentYear CONSTANT)
    Q_PROPERTY(QString userPhoto READ userPhoto CONSTANT)
    Q_PROPERTY(QString userName READ userName CONSTANT)

    // "loading", "failed", "empty" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY storiesChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY storiesChanged)
    Q_PROPERTY(bool canResetFilters READ canResetFilters NOTIFY storiesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY storiesChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY storiesChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY storiesChanged)
    // A further page on its way, or failed (the footer's "Try again").
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY storiesChanged)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY storiesChanged)
    Q_PROPERTY(int count READ count NOTIFY storiesChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY storiesChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY storiesChanged)
    Q_PROPERTY(bool hasFeatured READ hasFeatured NOTIFY storiesChanged)
    Q_PROPERTY(QVariantMap featured READ featured NOTIFY storiesChanged)
    Q_PROPERTY(StoryRowsModel *rows READ rows CONSTANT)
    // The wide window still has to be checked for filling.
    Q_PROPERTY(bool fillPending READ fillPending NOTIFY storiesChanged)
    // The topper dialog, a filter sheet or another window of the page is open.
    Q_PROPERTY(bool overlayOpen READ overlayOpen NOTIFY overlayOpenChanged)
    Q_PROPERTY(TopperDialogState *dialog READ dialog NOTIFY overlayOpenChanged)

public:
    enum Mode { all = 0, interviews = 1, results = 2 };
    static constexpr int pageSize = 30;
    static constexpr double loadAhead = 600;

    explicit TestimonialsScreenState(QObject *parent = nullptr);
    ~TestimonialsScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Starts the overview and first page loads (once).
    void start();

    QString initialId() const { return m_initialId.value_or(QString()); }
    void setInitialId(const QString &id);

    double width() const { return m_layout.width; }
    void setWidth(double width);
    bool wide() const { return m_layout.wide; }
    double sideMargin() const { return m_layout.sideMargin; }
    double content() const { return m_layout.content; }
    int columns() const;
    double cellSpacing() const;
    double rowSpacing() const { return m_layout.wide ? 22 : (m_mode == interviews ? 10 : 12); }
    double cellWidth() const { return (m_layout.content + cellSpacing()) / std::max(1, columns()); }
    double tileWidth() const { return std::max(0.0, cellWidth() - cellSpacing()); }
    double cellHeight() const;

    int mode() const { return m_mode; }
    QString yearFilter() const { return m_year.value_or(QString()); }
    QString examFilter() const { return m_exam.value_or(QString()); }
    int filterCount() const { return int(m_year.has_value()) + int(m_exam.has_value()); }
    QString filterSummary() const;

    bool hasFilterOptions() const;
    QStringList filterYears() const;
    QStringList filterExams() const;
    bool showsStrip() const { return m_mode == all && m_overview && !m_overview->selectionsByYear.isEmpty(); }
    QVariantList stripYears() const;
    const std::optional<StoriesOverview> &overview() const { return m_overview; }
    int currentYear() const;
    QString userPhoto() const;
    QString userName() const;

    QString phase() const;
    QString emptyMessage() const;
    bool canResetFilters() const { return filterCount() > 0; }
    bool loading() const { return m_pages->loading() || m_pages->loadingMore(); }
    // The first page or a further one failed (the rows that came stay).
    bool failed() const { return !m_pages->errorText().isEmpty() || m_pages->loadMoreFailed(); }
    bool hasMore() const { return m_pages->hasMore(); }
    bool loadingMore() const { return m_pages->loadingMore(); }
    bool loadMoreFailed() const { return m_pages->loadMoreFailed(); }
    int count() const { return int(m_stories->size()); }
    qint64 total() const;
    QString totalText() const;
    int pagesLoaded() const { return m_pages->pagesShown(); }
    StoryPagesModel *pages() const { return m_pages; }
    bool hasFeatured() const { return m_mode != results && !m_stories->isEmpty(); }
    QVariantMap featured() const;
    // The grid starts after the featured story.
    int gridStart() const { return hasFeatured() ? 1 : 0; }
    StoryRowsModel *rows() const { return m_rows; }
    const StoryList &stories() const { return m_stories; }
    bool fillPending() const;
    bool overlayOpen() const;
    TopperDialogState *dialog() const { return m_dialog; }

    Q_INVOKABLE void setMode(int mode);
    // An empty text clears that filter.
    Q_INVOKABLE void setFilters(const QString &exam, const QString &year);
    Q_INVOKABLE void setYear(const QString &year) { setFilters(examFilter(), year); }
    Q_INVOKABLE void setExam(const QString &exam) { setFilters(exam, yearFilter()); }
    Q_INVOKABLE void clearFilters() { setFilters({}, {}); }
    // "Retry", and the next page when the feed nears its end; also the
    // overview when it failed.
    Q_INVOKABLE void loadMore();
    bool overviewLoading() const { return m_overviewLoading; }
    // The query the pages are asked for.
    std::optional<QString> examQuery() const { return m_exam; }
    std::optional<QString> yearQuery() const { return m_year; }
    std::optional<bool> interviewsQuery() const { return m_mode == interviews ? std::optional<bool>(true) : std::nullopt; }
    // The feed moved: `offset` of `maxExtent`.
    Q_INVOKABLE void scrolled(double offset, double maxExtent);
    // After a frame of a wide feed: `remainingBelow` px of content below the window.
    Q_INVOKABLE void fillWindow(double remainingBelow);
    Q_INVOKABLE void openTopper(int index);
    Q_INVOKABLE void openFeatured();
    Q_INVOKABLE void playInterview(int index);
    Q_INVOKABLE static void openFestora();
    Q_INVOKABLE static void back();
    // A filter sheet of the page opened or closed.
    Q_INVOKABLE void sheetOpened();
    Q_INVOKABLE void sheetClosed();

    // The page load: true when the page brought stories.
    QCoro::Task<bool> loadPage();
    // The next page for the dialog: the one on its way when the feed already
    // asked for it, else a new request; true when stories came.
    QCoro::Task<bool> nextPage();
    QCoro::Task<> loadOverview();
    static void playStoryInterview(const Testimonial &story);
    static void playStoryMoment(const Testimonial &story);

signals:
    void initialIdChanged();
    void layoutChanged();
    void storiesChanged();
    void filtersChanged();
    void overviewChanged();
    void overlayOpenChanged();
    // The feed goes back to its top.
    void toTop();

private:
    // Asks for the next page (the first when none came or it failed); false
    // when there is nothing to ask for or a page is on its way.
    bool askNextPage(bool retryFailed);
    // The overview, unless it came or is on its way.
    void askOverview();
    void pagesChanged(bool rebuilt);
    void pageSettled();
    void reload();
    void openInitialStory();
    void openDialog(int index, StoryList stories, bool single);
    QQuickItem *view() const;

    std::optional<QString> m_initialId;
    StoriesLayout m_layout;
    Mode m_mode = all;
    std::optional<QString> m_year;
    std::optional<QString> m_exam;
    std::optional<StoriesOverview> m_overview;
    bool m_overviewLoading = false;
    // The stories of the pages in order, shared with the topper dialog.
    StoryList m_stories = std::make_shared<QList<Testimonial>>();
    StoryPagesModel *m_pages;
    // Settles with whether the page on its way brought stories.
    AwaitableValue<bool> m_pageArrival;
    int m_countBeforePage = 0;
    bool m_initialTried = false;
    int m_fillCheckCount = -1;
    bool m_started = false;
    int m_sheets = 0;
    QPointer<TopperDialogState> m_dialog;
    StoryRowsModel *m_rows;
};

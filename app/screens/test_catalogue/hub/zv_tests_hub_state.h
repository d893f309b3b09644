#pragma once

#include "network/api_read_scope.h"
#include "response/home/get_home_banner_item_response.h"
#include "response/test_catalogue/hub_records.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The periods of the hub's leaderboard, in menu order.
enum class ZvBoardPeriod { today, week, overall };

namespace zv_board_period {
QString keyOf(ZvBoardPeriod period);
QString labelOf(ZvBoardPeriod period);
QString menuLabelOf(ZvBoardPeriod period);
QString emptyTextOf(ZvBoardPeriod period);
} // namespace zv_board_period

// The leaderboard's score texts, minus signs as U+2212: one decimal,
// Indian digit grouping; "1 pt" but "1.5 pts".
QString zvBoardScore(double value);
QString zvMyBoardScore(const QString &unit, double value);

// The package card's texts ({id, packageName, packageImage, tests, free,
// languages, bought}; a list's rows also {key, index}) and the opening of a
// package's tests, for every package list of the catalogue.
namespace test_series_package_row {
QVariantMap rowData(const TestSeriesModel &package);
QVariantList rowsData(const QList<TestSeriesModel> &packages);
void open(const TestSeriesModel &package, std::function<void()> onClosed = {});
} // namespace test_series_package_row

// The tests tab: the top series (or the tab's banners when there are none),
// the quick tiles, the shortcut picks and the other practice kinds, the
// student's packages and the practice leaderboard. Every request carries the
// page's token; an answer that arrives after the page went is dropped.
class ZvTestsHubState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList topSeries READ topSeries NOTIFY changed)
    Q_PROPERTY(QString headerSlot READ headerSlot NOTIFY changed)
    Q_PROPERTY(QVariantList banners READ banners NOTIFY changed)
    // The banners' cover flow, with page dots; a tap runs the tab's banner handler.
    Q_PROPERTY(HomeBannerCarouselState *bannerCarousel READ bannerCarousel CONSTANT)
    Q_PROPERTY(QVariantList shortcutTiles READ shortcutTiles NOTIFY changed)
    Q_PROPERTY(QVariantList practiceRows READ practiceRows NOTIFY changed)
    Q_PROPERTY(QStringList offeredKeys READ offeredKeys CONSTANT)
    Q_PROPERTY(QVariantList pickedKeys READ pickedKeys NOTIFY changed)
    Q_PROPERTY(bool limitHint READ limitHint NOTIFY changed)
    Q_PROPERTY(QVariantList packages READ packages NOTIFY changed)
    Q_PROPERTY(bool packagesLoading READ packagesLoading NOTIFY changed)
    Q_PROPERTY(bool boardVisible READ boardVisible NOTIFY changed)
    Q_PROPERTY(QVariantList boardEntries READ boardEntries NOTIFY changed)
    Q_PROPERTY(QVariantMap boardMe READ boardMe NOTIFY changed)
    Q_PROPERTY(int periodIndex READ periodIndex NOTIFY changed)
    Q_PROPERTY(QVariantList periodLabels READ periodLabels CONSTANT)
    Q_PROPERTY(QString boardEmptyText READ boardEmptyText NOTIFY changed)
    Q_PROPERTY(bool quizPending READ quizPending NOTIFY changed)
public:
    static constexpr int shortcutLimit = 3;
    static constexpr int limitHintMs = 2200;

    explicit ZvTestsHubState(QObject *parent = nullptr);

    QVariantList topSeries() const;
    // "carousel", "skeleton", "banners" or "" (nothing).
    QString headerSlot() const;
    QVariantList banners() const;
    QVariantList shortcutTiles() const;
    QVariantList practiceRows() const;
    QStringList offeredKeys() const;
    // One offered shortcut ({key, label, icon}), empty for a key not
    // offered. Asked per chip: a chip that searched a list property read
    // the whole list again at every element it looked at.
    Q_INVOKABLE QVariantMap offeredOption(const QString &key) const;
    // A shortcut's colour in the theme where it shows (the ink for a key
    // not offered). QML passes the theme, so a turn colours it again.
    Q_INVOKABLE static QColor shortcutColor(const QString &key, bool dark);
    QVariantList pickedKeys() const;
    bool limitHint() const { return m_limitHint; }
    QVariantList packages() const;
    bool packagesLoading() const { return m_packagesLoading; }
    bool boardVisible() const { return m_board.has_value() && m_boardShown; }
    QVariantList boardEntries() const;
    QVariantMap boardMe() const;
    int periodIndex() const { return int(m_period); }
    QVariantList periodLabels() const;
    QString boardEmptyText() const;
    bool quizPending() const { return m_quizPending; }

    Q_INVOKABLE void start();
    // Today's quiz and the leaderboard again, as on a return from a page.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void reloadTopSeries();
    Q_INVOKABLE void selectPeriod(int index);
    Q_INVOKABLE void toggleShortcut(const QString &key);
    Q_INVOKABLE void openShortcut(const QString &key);
    // "dayWise", "testSeries" or "examWise".
    Q_INVOKABLE void openTile(const QString &tile);
    Q_INVOKABLE void openTopSeries(int index);
    Q_INVOKABLE void openPackage(int index);
    Q_INVOKABLE void openBanner(int index);

    // The records behind the properties, for the screen's tests.
    const QList<ZvTopSeries> &topSeriesRecords() const { return m_topSeries; }
    const std::optional<ZvTestsLeaderboard> &board() const { return m_board; }
    ZvBoardPeriod period() const { return m_period; }
    const QList<TestSeriesModel> &packageRecords() const { return m_packages; }
    const std::optional<QList<BannerItem>> &bannerRecords() const { return m_banners; }
    HomeBannerCarouselState *bannerCarousel() const { return m_bannerCarousel; }

    QCoro::Task<> loadTopSeries();
    QCoro::Task<> loadBoard(std::optional<ZvBoardPeriod> period = {});
    QCoro::Task<> loadPackages();

signals:
    void changed();

private:
    QCoro::Task<> loadBanners();
    QCoro::Task<> loadQuizFlag();

    ApiCanceler m_canceler{QStringLiteral("ZvTestsScreen")};
    bool m_started = false;
    QList<ZvTopSeries> m_topSeries;
    bool m_topSeriesDone = false;
    std::optional<QList<BannerItem>> m_banners;
    HomeBannerCarouselState *m_bannerCarousel;
    bool m_bannerRequested = false;
    bool m_quizPending = false;
    std::optional<ZvTestsLeaderboard> m_board;
    // The board's rows as last made: QML reads the list again for every
    // element it takes, so making it on each read would cost the square of
    // its length.
    mutable std::optional<QVariantList> m_boardEntries;
    ZvBoardPeriod m_period = ZvBoardPeriod::today;
    std::optional<ZvBoardPeriod> m_requestedPeriod;
    bool m_boardShown = false;
    bool m_limitHint = false;
    QTimer m_limitHintTimer;
    QList<TestSeriesModel> m_packages;
    bool m_packagesLoading = false;
};

#pragma once

#include "response/home/get_home_banner_item_response.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_geometry.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_quick_preview.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>

#include <cmath>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The state of the banner cover flow: the banners, the stage at the current
// page position, auto-play, taps and the action bar of the front card.
//
// The view animates `position` (a tween it is asked for through
// moveRequested, or a drag) and writes it back; everything else is decided
// here. Auto-play runs on the home's clock, only while the carousel is on
// screen in a shown tab (`tickersEnabled`), motion is not reduced, it is not
// being dragged and it has more than one banner.
class HomeBannerCarouselState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY bannersChanged)
    Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY geometryChanged)
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY geometryChanged)
    Q_PROPERTY(double imageHeight READ imageHeight NOTIFY geometryChanged)
    Q_PROPERTY(double spacing READ spacing NOTIFY geometryChanged)
    Q_PROPERTY(int sideCount READ sideCount NOTIFY geometryChanged)
    Q_PROPERTY(bool hasBar READ hasBar NOTIFY geometryChanged)
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QVariantList stage READ stage NOTIFY positionChanged)
    // These change far less often than the position: each step of a turn
    // would otherwise evaluate again everything bound to them.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // Between two pages: the cards are on their way, not at rest.
    Q_PROPERTY(bool turning READ turning NOTIFY turningChanged)
    Q_PROPERTY(bool actionBarShown READ actionBarShown NOTIFY actionBarShownChanged)
    Q_PROPERTY(bool tickersEnabled READ tickersEnabled WRITE setTickersEnabled NOTIFY autoPlayChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY autoPlayChanged)
    // A finger or button is down on the stage: no turn starts under it (it
    // would take the front card's bar away mid-press).
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY autoPlayChanged)
    Q_PROPERTY(bool autoPlaying READ autoPlaying NOTIFY autoPlayChanged)
    // Empty: the home page's own tap chain; otherwise the tests or books
    // tab's banner handler with this text as the course-click source.
    Q_PROPERTY(QString tapSource READ tapSource WRITE setTapSource NOTIFY tapSourceChanged)
    // The open quick preview, null while none is open.
    Q_PROPERTY(BannerQuickPreviewState *preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(bool previewLoading READ previewLoading NOTIFY previewChanged)
public:
    static constexpr int autoPlayIntervalMs = 4500;
    static constexpr int autoPlayStepMs = 800;
    static constexpr int tapStepMs = 350;
    // How close to a whole page the front card must rest for its action bar.
    static constexpr double restingTolerance = 0.05;

    explicit HomeBannerCarouselState(QObject *parent = nullptr);
    ~HomeBannerCarouselState() override;

    void setBanners(const QList<BannerItem> &banners);
    const QList<BannerItem> &bannerItems() const { return m_banners; }
    int count() const { return int(m_banners.size()); }
    QVariantList banners() const { return m_views; }

    double width() const { return m_width; }
    void setWidth(double width);
    const BannerGeometry &geometry() const { return m_geometry; }
    double cardWidth() const { return m_geometry.cardWidth; }
    double cardHeight() const { return m_geometry.cardHeight(); }
    double imageHeight() const { return m_geometry.imageHeight(); }
    double spacing() const { return m_geometry.spacing; }
    int sideCount() const { return m_geometry.sideCount; }
    bool hasBar() const { return m_geometry.hasBar; }

    double position() const { return m_position; }
    void setPosition(double position);
    bool turning() const { return m_position != std::floor(m_position); }
    QVariantList stage() const;
    int nearestPage() const;
    int currentIndex() const { return bannerAtPage(nearestPage(), count()); }
    bool actionBarShown() const;

    bool tickersEnabled() const { return m_tickersEnabled; }
    void setTickersEnabled(bool enabled);
    bool dragging() const { return m_dragging; }
    bool held() const { return m_held; }
    void setHeld(bool held);
    bool autoPlaying() const { return m_timer != 0; }
    QString tapSource() const { return m_tapSource; }
    void setTapSource(const QString &source);

    // A tap at (x, y) on the stage goes to the card drawn there, whether the
    // stage rests or turns: a card less than a page from the front opens
    // its banner, a farther one comes to the front. Off every card, beside
    // the front card's place the stage steps that way, within it the card
    // in front opens.
    Q_INVOKABLE void tapAt(double x, double y);
    Q_INVOKABLE void step(int direction);
    Q_INVOKABLE void openCurrent();
    Q_INVOKABLE void beginDrag();
    // The drag moved the stage by dx pixels (rightwards positive).
    Q_INVOKABLE void dragBy(double dx);
    Q_INVOKABLE void endDrag();

    // The front banner's action bar.
    Q_INVOKABLE void share();
    Q_INVOKABLE void playFreeDemo();
    Q_INVOKABLE void resume();
    // The front course's quick preview: its full record is fetched once per
    // course (a second tap while it loads does nothing); a course without
    // slides gives a toast instead.
    Q_INVOKABLE void quickPreview();
    QCoro::Task<> openPreview();
    BannerQuickPreviewState *preview() const { return m_preview; }
    bool previewLoading() const { return m_previewLoading; }

signals:
    void previewChanged();
    void bannersChanged();
    void geometryChanged();
    void positionChanged();
    void currentIndexChanged();
    void turningChanged();
    void actionBarShownChanged();
    void autoPlayChanged();
    void tapSourceChanged();
    // The view tweens `position` to `to` over `durationMs` (standard ease for
    // auto-play, ease-in-out for steps).
    void moveRequested(double to, int durationMs);
    // A banner was opened (after its tap chain ran).
    void bannerOpened(int index);

private:
    void refreshGeometry();
    // positionChanged, and the signals of what the position decides that
    // changed with it.
    void stageMoved();
    void refreshViews();
    QVariantList cardViews() const;
    void refreshAutoPlay();
    void restartAutoPlay();
    void autoPlayTick();
    bool autoPlayAllowed() const;
    const HomeCourseData *currentCourse() const;
    void open(int index);
    void moveTo(double to, int durationMs);

    QList<BannerItem> m_banners;
    QVariantList m_views;
    double m_width = 0;
    BannerGeometry m_geometry;
    double m_position = 0;
    // What the last stageMoved() told.
    int m_toldIndex = 0;
    bool m_toldTurning = false;
    bool m_toldBarShown = false;
    double m_dragStart = 0;
    bool m_tickersEnabled = true;
    bool m_dragging = false;
    bool m_held = false;
    QString m_tapSource;
    Clock::TimerId m_timer = 0;
    QPointer<BannerQuickPreviewState> m_preview;
    bool m_previewLoading = false;
    QHash<QString, HomeCourseData> m_courseDetails;
};

// The loading placeholder of the carousel: ghost cards laid out as for 9
// banners with a bar at the given width, in paint order (outermost first,
// the front card last), each with its transform and depth.
class HomeBannerSkeletonLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY changed)
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    static constexpr int ghostBanners = 9;
    using QObject::QObject;
    double width() const { return m_width; }
    void setWidth(double width);
    double cardWidth() const { return m_geometry.cardWidth; }
    double cardHeight() const { return m_geometry.cardHeight(); }
    QVariantList cards() const;

signals:
    void changed();

private:
    double m_width = 0;
    BannerGeometry m_geometry = BannerGeometry::compute(ghostBanners, true, 0);
};

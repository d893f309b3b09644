#pragma once

#include "response/home/get_faculty_list_response.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "screens/home_screen/nested_tabs/home_tab/home_load_when_near.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The state of the home page: when it starts it asks for the banners and the
// student's own courses (without waiting); it decides what the banner slot
// shows and hands the lazy sections their loads. Banners and the other
// sections come from the shared home view model, so a new page shows what
// is already loaded; the educators list is the page's own, filled once.
class HomePageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "carousel" (banners to show), "skeleton" (nothing arrived yet) or
    // "none" (no banners, or they failed with nothing shown).
    Q_PROPERTY(QString bannerSlot READ bannerSlot NOTIFY bannerSlotChanged)
    Q_PROPERTY(HomeBannerCarouselState *carousel READ carousel CONSTANT)
    Q_PROPERTY(HomeSectionLoad *topPicksLoad READ topPicksLoad CONSTANT)
    Q_PROPERTY(HomeSectionLoad *educatorsLoad READ educatorsLoad CONSTANT)
    Q_PROPERTY(QVariantList topPicks READ topPicks NOTIFY topPicksChanged)
    Q_PROPERTY(QVariantList educators READ educators NOTIFY educatorsChanged)
public:
    explicit HomePageState(QObject *parent = nullptr);
    ~HomePageState() override;

    QString bannerSlot() const { return m_bannerSlot; }
    HomeBannerCarouselState *carousel() const { return m_carousel; }
    HomeSectionLoad *topPicksLoad() const { return m_topPicksLoad; }
    HomeSectionLoad *educatorsLoad() const { return m_educatorsLoad; }
    QVariantList topPicks() const { return m_topPicks; }
    QVariantList educators() const;
    const QList<EducatorsData> &educatorRecords() const { return m_educators; }

    // A students' choice poster: remembers the course's banner for its page,
    // records the course click and opens the course on its overview.
    Q_INVOKABLE void openTopPick(int index);

    // Where the page's scroll goes for a key (arrows by 60, page keys by
    // the view's height less 40, Home and End to the ends); the same place
    // for any other key.
    Q_INVOKABLE static double scrolledTo(int key, double contentY, double viewportHeight, double contentHeight);

    void classBegin() override {}
    void componentComplete() override { start(); }
    // Also what a test without a screen calls.
    void start();

signals:
    void bannerSlotChanged();
    void topPicksChanged();
    void educatorsChanged();

private:
    QCoro::Task<> loadEducators();
    void setBannerSlot(const QString &slot);

    bool m_started = false;
    QString m_bannerSlot = QStringLiteral("skeleton");
    HomeBannerCarouselState *m_carousel;
    HomeSectionLoad *m_topPicksLoad;
    HomeSectionLoad *m_educatorsLoad;
    QVariantList m_topPicks;
    QList<HomeCourseData> m_topPickCourses;
    QList<EducatorsData> m_educators;
    int m_bannerListener = -1;
    int m_topPicksListener = -1;
};

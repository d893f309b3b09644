#pragma once

#include "response/home/get_faculty_list_response.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "screens/home_screen/nested_tabs/home_tab/home_load_when_near.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One place of the home page. A gap is only space; a section is shown by
// its QML file (beside the page's), lazily ones behind their skeleton until
// their load has finished. A section whose file is not named yet takes no
// room.
struct HomeSectionSlot {
    QString name;
    double gap = 0;
    QString file;
    QString skeleton;
    // The file declares `property HomePageState home` and is given the page.
    bool takesPage = false;

    bool isGap() const { return gap > 0; }
    bool isLazy() const { return !skeleton.isEmpty(); }
};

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
    Q_PROPERTY(QVariantList topPicks READ topPicks NOTIFY topPicksChanged)
    // The text of a failed load of the top picks, or "".
    Q_PROPERTY(QString topPicksError READ topPicksError NOTIFY topPicksChanged)
    Q_PROPERTY(QVariantList educators READ educators NOTIFY educatorsChanged)
    // The text of a failed load of the educators, or "".
    Q_PROPERTY(QString educatorsError READ educatorsError NOTIFY educatorsChanged)
    // The page's places in order, as the page lays them out.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
public:
    // The one order of the home page, top to bottom.
    static const QList<HomeSectionSlot> &sectionOrder();
    static QVariantList sections();
    // The load of a lazy section, by its name; null for any other.
    Q_INVOKABLE HomeSectionLoad *loadFor(const QString &name) const;

    explicit HomePageState(QObject *parent = nullptr);
    ~HomePageState() override;

    QString bannerSlot() const { return m_bannerSlot; }
    HomeBannerCarouselState *carousel() const { return m_carousel; }
    QVariantList topPicks() const { return m_topPicks; }
    const QString &topPicksError() const { return m_topPicksError; }
    // "Try again" of the top picks.
    Q_INVOKABLE void retryTopPicks();
    // The educators with a name, in list order, as their cards show them.
    QVariantList educators() const;
    const QString &educatorsError() const { return m_educatorsError; }
    // "Try again" of the educators.
    Q_INVOKABLE void retryEducators();

    // The educators strip: a card opens that educator's page, "View all" the
    // teachers tab of the course catalogue.
    Q_INVOKABLE void openEducator(int index);
    Q_INVOKABLE static void openTeachers();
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
    HomeSectionLoad *m_storiesLoad;
    QVariantList m_topPicks;
    QString m_topPicksError;
    QList<HomeCourseData> m_topPickCourses;
    QList<EducatorsData> m_educators;
    QString m_educatorsError;
    // Those with a name: the cards.
    QList<EducatorsData> m_educatorCards;
    int m_bannerListener = -1;
    int m_topPicksListener = -1;
};

// The measures of the home sections that are rules rather than layout.
namespace home_sections {
// How many placeholder cards a skeleton row draws across `width`: enough to
// run past the right edge, where they are cut off.
int skeletonCardCount(double width, double leftInset, double rightInset, double cardWidth, double gap);
// The name on two lines: the first word, then the rest without the spaces
// between them.
QString twoLineName(const QString &name);
// The line under an educator's name: the subject, or without one (missing,
// not empty) the designation.
QString educatorSubjectLine(const EducatorsData &educator);
// The initials badge's colour of the card at `position`.
QString educatorBadgeColor(int position);
} // namespace home_sections

// The skeleton rules for the placeholder files.
class HomeSkeletonRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static int cardCount(double width, double leftInset, double rightInset, double cardWidth, double gap)
    {
        return home_sections::skeletonCardCount(width, leftInset, rightInset, cardWidth, gap);
    }
    // The success stories' placeholder at `width`: the stage height and the
    // boxes of the slots -1, +1 and 0 in paint order (x, y, width, height).
    Q_INVOKABLE static QVariantMap storiesSkeleton(double width);
};

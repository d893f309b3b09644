#pragma once

#include "response/testimonials/testimonial_records.h"
#include "utils/time/clock.h"

#include <QAbstractListModel>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The two constant stage layouts of the success stories; the wide one from
// 592 px.
struct MadeItStageGeometry {
    static constexpr double wideFrom = 592;
    double stageHeight;
    double cardWidth;
    double photoWidth;
    double photoHeight;
    double offsets[3];
    double scales[3];
    double rankSize;
    double rankTop;

    static const MadeItStageGeometry &of(double width);
};

// Where a story stands on the stage, `offset` steps from the front card
// (negative to the left).
struct MadeItPlacement {
    int offset = 0;
    bool built = false; // within 3 steps of the front
    bool far = false;   // 3 steps out: invisible, ignores taps
    double shift = 0;
    double scale = 1;
    double opacity = 1;
};

// The circular distance of story `index` from the front story `current` of
// `count`: with an even count the story exactly opposite sits on the right.
int madeItOffset(int index, int current, int count);
MadeItPlacement madeItPlacement(int offset, const MadeItStageGeometry &geometry);

class MadeItCarouselState;

// The stories standing on the stage, those within 3 steps of the front, in
// story order. Only these have cards: however many stories the service
// sends, the stage builds at most seven. A turn moves rows in and out one
// at a time, so the cards that stay keep their items and glide.
// Roles: storyIndex, story (the card's texts), place (as in `placements`).
class MadeItStageModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { storyIndexRole = Qt::UserRole + 1, storyRole, placeRole };

    explicit MadeItStageModel(MadeItCarouselState *carousel);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The story indices on the stage, ascending.
    QList<int> storyIndices() const { return m_rows; }
    // Follows a turn, or a new list of stories when `rebuilt`.
    void sync(bool rebuilt);

private:
    MadeItCarouselState *m_carousel;
    QList<int> m_rows;
};

// The stage of the home's success stories: the front story large and
// upright, up to two on each side smaller and further out. It turns to the
// next story every 4 s on the home's clock while motion is allowed (its
// section on screen in a shown tab, reduce-motion off), nobody drags and
// there are two stories or more; a fling faster than 200 px/s turns it by
// hand, a tap on a side card brings that story to the front, on the front
// card opens the success stories at it.
class MadeItCarouselState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY storiesChanged)
    Q_PROPERTY(QVariantList stories READ stories NOTIFY storiesChanged)
    // The text of a failed load of the stories, or "".
    Q_PROPERTY(QString error READ error NOTIFY storiesChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY placementsChanged)
    // One entry per story: offset, built, far, shift, scale, opacity, front, z.
    Q_PROPERTY(QVariantList placements READ placements NOTIFY placementsChanged)
    // The cards the stage builds.
    Q_PROPERTY(MadeItStageModel *stage READ stage CONSTANT)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY geometryChanged)
    Q_PROPERTY(double stageHeight READ stageHeight NOTIFY geometryChanged)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY geometryChanged)
    Q_PROPERTY(double photoWidth READ photoWidth NOTIFY geometryChanged)
    Q_PROPERTY(double photoHeight READ photoHeight NOTIFY geometryChanged)
    Q_PROPERTY(double rankSize READ rankSize NOTIFY geometryChanged)
    Q_PROPERTY(double rankTop READ rankTop NOTIFY geometryChanged)
    Q_PROPERTY(bool tickersEnabled READ tickersEnabled WRITE setTickersEnabled NOTIFY rotationChanged)
    Q_PROPERTY(bool rotating READ rotating NOTIFY rotationChanged)
public:
    static constexpr int rotationMs = 4000;
    static constexpr double flingSpeed = 200;

    explicit MadeItCarouselState(QObject *parent = nullptr);
    ~MadeItCarouselState() override;

    // The home's stories stream feeds it; tests may give stories directly.
    void setStories(const QList<Testimonial> &stories);
    int count() const { return int(m_stories.size()); }
    QVariantList stories() const { return m_views; }
    int currentIndex() const { return m_current; }
    QVariantList placements() const;
    QVariantMap placementOf(int index) const;
    MadeItStageModel *stage() const { return m_stage; }

    double width() const { return m_width; }
    void setWidth(double width);
    const MadeItStageGeometry &geometry() const { return MadeItStageGeometry::of(m_width); }
    bool wide() const { return m_width >= MadeItStageGeometry::wideFrom; }
    double stageHeight() const { return geometry().stageHeight; }
    double cardWidth() const { return geometry().cardWidth; }
    double photoWidth() const { return geometry().photoWidth; }
    double photoHeight() const { return geometry().photoHeight; }
    double rankSize() const { return geometry().rankSize; }
    double rankTop() const { return geometry().rankTop; }

    bool tickersEnabled() const { return m_tickersEnabled; }
    void setTickersEnabled(bool enabled);
    bool rotating() const { return m_timer != 0; }

    // Brings story `index` to the front and gives it a full 4 s.
    Q_INVOKABLE void go(int index);
    // A tap on the card of story `index`.
    Q_INVOKABLE void tapCard(int index);
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void cancelDrag();
    // `velocity` in px/s, rightwards positive: a fling to the right shows
    // the previous story, to the left the next.
    Q_INVOKABLE void endDrag(double velocity);
    Q_INVOKABLE void playInterview(int index);
    Q_INVOKABLE static void openAll();
    Q_INVOKABLE static void openFestora();
    // The share-your-story flow ended; a submitted story is shown once the
    // stories load again.
    Q_INVOKABLE static void shareFinished(bool submitted);
    const QString &error() const { return m_error; }
    // "Try again" of a failed load.
    Q_INVOKABLE static void retry();

signals:
    void storiesChanged();
    void placementsChanged();
    void geometryChanged();
    void rotationChanged();

private:
    bool motionAllowed() const;
    void restartTimer();

    QList<Testimonial> m_stories;
    QString m_error;
    QVariantList m_views;
    MadeItStageModel *m_stage;
    int m_current = 0;
    double m_width = 0;
    bool m_tickersEnabled = true;
    bool m_dragging = false;
    Clock::TimerId m_timer = 0;
    int m_listener = -1;
};

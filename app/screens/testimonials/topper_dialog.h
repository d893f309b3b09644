#pragma once

#include "screens/testimonials/story_views.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQuickItem;

// One story at full size, stepping through the caller's list. The list and
// its total belong to the caller and are read again whenever the caller
// says they changed; the shown index and whether a page is loading are the
// dialog's own.
class TopperDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by showTopperDialog")
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    // Arrows, counter, keys and swipes exist only for more than one story.
    Q_PROPERTY(bool navigable READ navigable NOTIFY changed)
    Q_PROPERTY(QString counter READ counter NOTIFY changed)
    Q_PROPERTY(QVariantMap story READ story NOTIFY changed)
public:
    static constexpr double swipeSpeed = 200;

    struct Callbacks {
        std::function<qint64()> total;
        // Appends the next page to the list; true only when stories came.
        std::function<QCoro::Task<bool>()> loadMore;
        std::function<void(const Testimonial &)> interview;
        std::function<void(const Testimonial &)> moment;
    };

    TopperDialogState(StoryList stories, int initialIndex, Callbacks callbacks, QObject *parent = nullptr);

    int index() const { return m_index; }
    bool loadingMore() const { return m_loadingMore; }
    bool navigable() const;
    QString counter() const;
    QVariantMap story() const;

    // One story on (+1) or back (-1): wraps at the start, loads the next
    // page at the end when it can, else starts again at the first.
    Q_INVOKABLE void go(int step);
    // Arrow Left and Right; false for another key or a single story.
    Q_INVOKABLE bool key(int key);
    // A release on the photo, velocity in px/s (rightwards positive).
    Q_INVOKABLE void swipe(double velocity);
    Q_INVOKABLE void watchInterview();
    Q_INVOKABLE void watchMoment();
    // The dialog went away: a page still loading changes nothing after it.
    Q_INVOKABLE void markClosed();
    bool closed() const { return m_closed; }
    // The caller's list or total changed.
    Q_INVOKABLE void refresh() { emit changed(); }

    // Settles when the step (and any page it loads) is done; for tests.
    QCoro::Task<> step(int step);

signals:
    void changed();
    void closedChanged();

private:
    const Testimonial *shown() const;

    StoryList m_stories;
    Callbacks m_callbacks;
    int m_index = 0;
    bool m_loadingMore = false;
    bool m_closed = false;
};

// Opens the topper dialog over the page `context` (modal, a tap on the
// barrier closes it) at `initialIndex` of `stories`; a page pushed from it
// covers it like the rest of its page. `changes`, when given,
// is an object whose `storiesChanged()` signal tells the dialog to read the
// list and total again. Without a QML page (a state-only test) only the
// state is made. The state is parented to `owner` and goes with it.
TopperDialogState *showTopperDialog(QObject *owner, QQuickItem *context, int initialIndex, StoryList stories,
                                    std::function<void(const Testimonial &)> interview,
                                    std::function<void(const Testimonial &)> moment, std::function<qint64()> total,
                                    std::function<QCoro::Task<bool>()> loadMore = {}, QObject *changes = nullptr);

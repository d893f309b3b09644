#pragma once

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One section's load, as a page hands it to its lazy section.
class HomeSectionLoad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the page's state")
public:
    using Loader = std::function<QCoro::Task<>()>;
    explicit HomeSectionLoad(Loader loader, QObject *parent = nullptr) : QObject(parent), m_loader(std::move(loader)) {}
    QCoro::Task<> run() { return m_loader(); }

private:
    Loader m_loader;
};

// Defers a section's load until the section comes near the visible area of
// the scroll view around it: its top at most the view's height times
// (1 + extraViewportFraction) below the view's top, or anywhere above it.
// Until the load has finished (successfully or not) the section shows its
// skeleton (`loaded` false); the load runs at most once per element.
//
// Positions are only true once the window has laid its items out, so the
// check runs after a frame, and after every later frame until the section
// was triggered (scrolling draws frames); never after.
class HomeLoadWhenNear : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeSectionLoad *load READ load WRITE setLoad NOTIFY loadChanged)
    Q_PROPERTY(double extraViewportFraction READ extraViewportFraction WRITE setExtraViewportFraction NOTIFY
                   extraViewportFractionChanged)
    Q_PROPERTY(bool triggered READ triggered NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
public:
    explicit HomeLoadWhenNear(QQuickItem *parent = nullptr);

    // The nearness rule, for a section whose top is `top` below the top of a
    // scroll view `viewportHeight` high.
    static bool isNear(double top, double viewportHeight, double extraViewportFraction);

    HomeSectionLoad *load() const { return m_load; }
    void setLoad(HomeSectionLoad *load);
    double extraViewportFraction() const { return m_fraction; }
    void setExtraViewportFraction(double fraction);
    bool triggered() const { return m_triggered; }
    bool loaded() const { return m_loaded; }

signals:
    void loadChanged();
    void extraViewportFractionChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void followFrames();
    void check();
    QCoro::Task<> start();
    QQuickItem *scrollView() const;

    QPointer<HomeSectionLoad> m_load;
    double m_fraction = 0.3;
    bool m_triggered = false;
    bool m_loaded = false;
    bool m_checkPending = false;
    QMetaObject::Connection m_frames;
};

// Lets the animations inside run only while some part of it is visible in
// the scroll view around it, its tab is shown and its window is neither
// minimised nor hidden: `tickersEnabled` is what
// the auto-advancing elements inside follow. It starts enabled, so they move
// from the first frame until a check says otherwise.
class OnScreenTickerMode : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool onScreen READ onScreen NOTIFY tickersEnabledChanged)
    Q_PROPERTY(bool tickersEnabled READ tickersEnabled NOTIFY tickersEnabledChanged)
public:
    explicit OnScreenTickerMode(QQuickItem *parent = nullptr);

    // The visible fraction of a box from `top` to `top + height` in a
    // viewport from 0 to `viewportHeight`.
    static double visibleFraction(double top, double height, double viewportHeight);

    bool onScreen() const { return m_onScreen; }
    // On screen, the tab (every enclosing item) is shown, and so is the window.
    bool tickersEnabled() const { return m_lastEnabled; }

signals:
    void tickersEnabledChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private slots:
    void refresh();

private:
    void follow();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    bool m_onScreen = true;
    bool m_lastEnabled = true;
};

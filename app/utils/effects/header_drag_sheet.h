#pragma once

#include <QObject>
#include <QPropertyAnimation>
#include <QtQml/qqmlregistration.h>

// The drag rules of a modal sheet resized and dismissed by dragging its
// header (HeaderDragSheet.qml). The sheet covers `extent` of the available
// height, between the minimum and the maximum; dragged below its minimum the
// whole sheet slides down by `offset` pixels. Releasing it decides: close,
// fling open to the maximum, and/or slide back up.
class HeaderDragSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minExtent READ minExtent WRITE setMinExtent NOTIFY configChanged)
    Q_PROPERTY(double maxExtent READ maxExtent WRITE setMaxExtent NOTIFY configChanged)
    Q_PROPERTY(double extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(bool attached READ attached WRITE setAttached NOTIFY attachedChanged)
    Q_PROPERTY(double availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY availableHeightChanged)
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY offsetChanged)
public:
    static constexpr double flingVelocity = 700; // pixels per second
    static constexpr double closeDistance = 72;  // pixels below the minimum
    static constexpr int expandMs = 200;
    static constexpr int settleMs = 180;

    explicit HeaderDragSheetController(QObject *parent = nullptr);

    double minExtent() const { return m_min; }
    void setMinExtent(double v);
    double maxExtent() const { return m_max; }
    void setMaxExtent(double v);
    double extent() const { return m_extent; }
    void setExtent(double v);
    // The resizable sheet has been laid out and reports its extent.
    bool attached() const { return m_attached; }
    void setAttached(bool v);
    double availableHeight() const { return m_height; }
    void setAvailableHeight(double v);
    double offset() const { return m_offset; }
    void setOffset(double v);

    bool ready() const { return m_attached && m_height > 0; }

    Q_INVOKABLE void dragStart();
    // `delta`: the finger's vertical movement in pixels, downward positive.
    Q_INVOKABLE void dragUpdate(double delta);
    // `velocity`: the release velocity in pixels per second, downward positive.
    Q_INVOKABLE void dragEnd(double velocity);
    Q_INVOKABLE void settle();
    // A drag on the list below the header, `delta` downward positive: it
    // first grows the sheet up to the maximum, and at the list's top shrinks
    // it down to the minimum; it never pushes the sheet down nor closes it.
    // Returns what is left for the list to scroll.
    Q_INVOKABLE double listDrag(double delta, bool listAtTop);

    QPropertyAnimation *offsetAnimation() const { return m_offsetAnimation; }
    QPropertyAnimation *extentAnimation() const { return m_extentAnimation; }

signals:
    void configChanged();
    void extentChanged();
    void attachedChanged();
    void availableHeightChanged();
    void offsetChanged();
    // The sheet's route is to be popped.
    void closeRequested();

private:
    double m_min = 0.4;
    double m_max = 0.95;
    double m_extent = 0.8;
    bool m_attached = false;
    double m_height = 0;
    double m_offset = 0;
    double m_working = 0;
    QPropertyAnimation *m_offsetAnimation;
    QPropertyAnimation *m_extentAnimation;
};

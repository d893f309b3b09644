/*
 * Turns drags on a sheet's header or its list into two values: extent, a share of the available
 * height, and offset, the pixels the sheet is pushed below its smallest extent. A header drag runs
 * through dragStart, dragUpdate and dragEnd, which asks for closing or lets the sheet settle back.
 * List drags go through listDrag, which returns the movement left for scrolling.
 */
#include "utils/effects/header_drag_sheet.h"

#include <algorithm>

HeaderDragSheetController::HeaderDragSheetController(QObject *parent)
    : QObject(parent), m_offsetAnimation(new QPropertyAnimation(this, "offset", this)),
      m_extentAnimation(new QPropertyAnimation(this, "extent", this))
{
    m_offsetAnimation->setDuration(settleMs);
    m_offsetAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_extentAnimation->setDuration(expandMs);
    m_extentAnimation->setEasingCurve(QEasingCurve::OutCubic);
}

void HeaderDragSheetController::setMinExtent(double v)
{
    if (v == m_min) return;
    m_min = v;
    emit configChanged();
}

void HeaderDragSheetController::setMaxExtent(double v)
{
    if (v == m_max) return;
    m_max = v;
    emit configChanged();
}

void HeaderDragSheetController::setExtent(double v)
{
    if (v == m_extent) return;
    m_extent = v;
    emit extentChanged();
}

void HeaderDragSheetController::setAttached(bool v)
{
    if (v == m_attached) return;
    m_attached = v;
    emit attachedChanged();
}

void HeaderDragSheetController::setAvailableHeight(double v)
{
    if (v == m_height) return;
    m_height = v;
    emit availableHeightChanged();
}

void HeaderDragSheetController::setOffset(double v)
{
    if (v == m_offset) return;
    m_offset = v;
    emit offsetChanged();
}

void HeaderDragSheetController::dragStart()
{
    // Otherwise a running settle would keep pulling the offset against the finger.
    m_offsetAnimation->stop();
    // A drag that begins while the sheet is pushed down continues from there.
    if (ready()) m_working = m_extent - m_offset / m_height;
}

void HeaderDragSheetController::dragUpdate(double delta)
{
    if (!ready()) return;
    // Limited only at the top, so reversing there responds at once. Below the minimum it runs on
    // and becomes offset: with height 800 and minimum 0.5, dragging down 40 from 0.5 gives 0.45,
    // so extent 0.5 and offset 40.
    m_working = std::min(m_working - delta / m_height, m_max);
    m_extentAnimation->stop();
    setExtent(std::clamp(m_working, m_min, m_max));
    setOffset(m_working >= m_min ? 0.0 : (m_min - m_working) * m_height);
}

void HeaderDragSheetController::dragEnd(double velocity)
{
    if (velocity > flingVelocity) {
        emit closeRequested();
        return;
    }
    // An upward release keeps the sheet open however far it was pushed down.
    if (m_offset > closeDistance && velocity >= 0) {
        emit closeRequested();
        return;
    }
    if (ready() && velocity < -flingVelocity) {
        m_extentAnimation->stop();
        m_extentAnimation->setStartValue(m_extent);
        m_extentAnimation->setEndValue(m_max);
        m_extentAnimation->start();
    }
    settle();
}

void HeaderDragSheetController::settle()
{
    if (m_offset == 0) return;
    m_offsetAnimation->stop();
    m_offsetAnimation->setStartValue(m_offset);
    m_offsetAnimation->setEndValue(0.0);
    m_offsetAnimation->start();
}

double HeaderDragSheetController::listDrag(double delta, bool listAtTop)
{
    if (!ready() || delta == 0) return delta;
    m_extentAnimation->stop();
    if (delta < 0 && m_extent < m_max) {
        const double wanted = m_extent - delta / m_height;
        // Dragging up 100 at height 800 from extent 0.95 wants 1.075; with a maximum of 1 the list
        // gets the remaining -60.
        setExtent(std::min(wanted, m_max));
        // The part of the movement the sheet could not take scrolls the list.
        return wanted > m_max ? -(wanted - m_max) * m_height : 0.0;
    }
    if (delta > 0 && listAtTop && m_extent > m_min) {
        setExtent(std::max(m_extent - delta / m_height, m_min));
        return 0.0;
    }
    return delta;
}

#include "moc_header_drag_sheet.cpp"

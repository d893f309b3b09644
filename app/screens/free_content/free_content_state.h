#pragma once

#include "network/cancel_token.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The free-content hub: its tool rows and the column count of its list.
class FreeContentState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    // Today's daily quiz is out: its row shows the "Today" tag. Asked once
    // per opening of the page; a failure leaves the tag hidden.
    Q_PROPERTY(bool dailyQuizToday READ dailyQuizToday NOTIFY todayChanged)
    // Today's current affairs (by the calendar of India) are out.
    Q_PROPERTY(bool currentAffairsToday READ currentAffairsToday NOTIFY todayChanged)
public:
    explicit FreeContentState(QObject *parent = nullptr);
    ~FreeContentState() override;

    bool dailyQuizToday() const { return m_dailyQuizToday; }
    bool currentAffairsToday() const { return m_currentAffairsToday; }
    // The daily quiz or the current affairs are still being asked.
    bool probing() const { return m_probes > 0; }
    // A picture of the page drawn on a 24 x 24 grid, as SVG path data, and
    // whether it is filled (else stroked).
    Q_INVOKABLE static QString glyphPath(const QString &name);
    Q_INVOKABLE static bool glyphFilled(const QString &name);

    // [{label, hue, glyph, trailing, available}] in the page's order; trailing is
    // "mostUsed", "dailyQuizToday", "currentAffairsToday" (a "Today" tag while
    // that day is out) or "".
    QVariantList rows() const;
    // One column below 720 px; beyond, one per 430 px, two to four.
    Q_INVOKABLE static int columnsFor(qreal width);
    // The stand-alone Courses page on its Free tab.
    Q_INVOKABLE static void openFreeCourses();
    // A row's page; nothing while that page is not part of the program yet.
    Q_INVOKABLE bool openRow(int index);

signals:
    void todayChanged();

private:
    bool m_dailyQuizToday = false;
    bool m_currentAffairsToday = false;
    int m_probes = 2;
    CancelToken m_token;
};

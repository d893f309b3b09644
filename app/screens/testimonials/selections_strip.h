#pragma once

#include "core/router/tab_on_screen.h"
#include "response/testimonials/testimonial_records.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Clock;

// The strip of yearly selections above the stories: slide 0 invites the
// student into this year's list, slide k shows years[k - 1] counting up. It
// moves on by itself on the home's clock, 2 s after the current-year slide
// and 4 s after the others, but only while its page is on top, nothing the
// page opened covers it, the window shows and motion is not reduced; held
// still, it keeps its slide and tries again after the same time. A tap
// always moves it on.
class SelectionsStripState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // [{year, total}, {ssc, railways, state} as "byBoard" when given]
    Q_PROPERTY(QVariantList years READ yearsValue WRITE setYearsValue NOTIFY changed)
    Q_PROPERTY(int currentYear READ currentYear WRITE setCurrentYear NOTIFY changed)
    // A dialog or sheet of the page is open.
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY coveredChanged)
    Q_PROPERTY(int slideCount READ slideCount NOTIFY changed)
    Q_PROPERTY(int slide READ shownSlide NOTIFY changed)
    // kind ("current" or "year"), year, total, boards [{asset, glyph, label, count}], label
    Q_PROPERTY(QVariantMap slideView READ slideView NOTIFY changed)
    Q_PROPERTY(bool scheduled READ scheduled NOTIFY changed)
public:
    static constexpr int currentYearMs = 2000;
    static constexpr int yearMs = 4000;

    explicit SelectionsStripState(QObject *parent = nullptr);
    ~SelectionsStripState() override;

    void classBegin() override {}
    void componentComplete() override;

    void setYears(const QList<SelectionsOfYear> &years);
    QVariantList yearsValue() const { return m_yearsValue; }
    void setYearsValue(const QVariantList &years);
    int currentYear() const { return m_currentYear; }
    void setCurrentYear(int year);
    bool covered() const { return m_covered; }
    void setCovered(bool covered);

    int slideCount() const { return int(m_years.size()) + 1; }
    int slideNumber() const { return m_slide; }
    int shownSlide() const;
    QVariantMap slideView() const;
    bool scheduled() const { return m_timer != 0; }

    // A tap: the next slide, and a full wait before the one after it.
    Q_INVOKABLE void next();
    // The count-up's text at progress t (0 … 1): "+" only at its end.
    Q_INVOKABLE static QString countUp(double total, double progress);
    // A board's count at progress t, without the "+".
    Q_INVOKABLE static QString countAt(double total, double progress);
    static QString count(qint64 value);
    // May it move on by itself now?
    bool mayAdvance() const;

signals:
    void changed();
    void coveredChanged();

private:
    void schedule();
    void fire();

    QList<SelectionsOfYear> m_years;
    QVariantList m_yearsValue;
    int m_currentYear = 0;
    int m_slide = 0;
    bool m_covered = false;
    bool m_inserted = false;
    Clock *m_clock = nullptr;
    quint64 m_timer = 0;
};

/*
 * Turns the yearly selection records into slides and moves through them on one cancellable timer.
 * Completion starts the first wait; when a wait ends, the strip either steps on or stays, and both
 * ways end by scheduling the next wait, so the cycle keeps itself going. Years come in from QML as
 * maps, are kept as typed records, and are rebuilt as maps for reading back. The stored slide
 * number is left alone when the list changes and is brought into range when it is read for
 * showing.
 */
#include "screens/testimonials/selections_strip.h"

#include "utils/format/formatting.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/home_view_model.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

SelectionsStripState::SelectionsStripState(QObject *parent) : QObject(parent) {}

SelectionsStripState::~SelectionsStripState()
{
    // The clock is borrowed and is first set in schedule(), so a strip that was never completed
    // has neither clock nor timer to cancel.
    if (m_timer && m_clock) m_clock->cancel(m_timer);
    dispose();
}

void SelectionsStripState::componentComplete()
{
    placeIn(this);
    m_inserted = true;
    schedule();
}

void SelectionsStripState::setYears(const QList<SelectionsOfYear> &years)
{
    // The records and their map form must change together, before the signal: slideView reads the
    // first and the years property returns the second.
    m_years = years;
    m_yearsValue.clear();
    for (const SelectionsOfYear &y : years) {
        QVariantMap entry{{QStringLiteral("year"), y.year}, {QStringLiteral("total"), y.total}};
        // The key is left out when there is no breakdown, and setYearsValue tests for its
        // presence, so "no breakdown" stays distinct from a breakdown of zeros.
        if (y.byBoard)
            entry.insert(QStringLiteral("byBoard"), QVariantMap{{QStringLiteral("ssc"), y.byBoard->ssc},
                                                                 {QStringLiteral("railways"), y.byBoard->railways},
                                                                 {QStringLiteral("state"), y.byBoard->state}});
        m_yearsValue.append(entry);
    }
    emit changed();
}

void SelectionsStripState::setYearsValue(const QVariantList &years)
{
    // A missing or unreadable number becomes 0, and an entry that is not a map still yields a
    // record (year 0, total 0), which takes up a slide of its own.
    QList<SelectionsOfYear> read;
    for (const QVariant &value : years) {
        const QVariantMap entry = value.toMap();
        SelectionsOfYear y{entry.value(QStringLiteral("year")).toLongLong(), entry.value(QStringLiteral("total")).toLongLong(), {}};
        if (entry.contains(QStringLiteral("byBoard"))) {
            const QVariantMap board = entry.value(QStringLiteral("byBoard")).toMap();
            y.byBoard = SelectionsByBoard{board.value(QStringLiteral("ssc")).toLongLong(),
                                          board.value(QStringLiteral("railways")).toLongLong(),
                                          board.value(QStringLiteral("state")).toLongLong()};
        }
        read.append(y);
    }
    setYears(read);
}

void SelectionsStripState::setCurrentYear(int year)
{
    if (m_currentYear == year) return;
    m_currentYear = year;
    emit changed();
}

void SelectionsStripState::setCovered(bool covered)
{
    // The running timer is left as it is; the flag is looked at when the wait ends. A sheet opened
    // and closed within one wait therefore delays nothing.
    if (m_covered == covered) return;
    m_covered = covered;
    emit coveredChanged();
}

// The upper bound is the size itself, not size - 1, because slide 0 stands before the years. With
// slide 4 stored and a new list of two years, slide 2 is shown.
int SelectionsStripState::shownSlide() const { return std::clamp(m_slide, 0, int(m_years.size())); }

QString SelectionsStripState::count(qint64 value) { return FormattingUtils::groupIndian(value); }

QString SelectionsStripState::countUp(double total, double progress)
{
    // Progress outside 0 to 1 is held at the ends. A total of 1001 at 0.5 is 500.5, which rounds
    // to 501 without the sign; the "+" needs progress of 1 or more.
    const double t = std::clamp(progress, 0.0, 1.0);
    return count(std::llround(total * t)) + (t >= 1.0 ? QStringLiteral("+") : QString());
}

QString SelectionsStripState::countAt(double total, double progress)
{
    return count(std::llround(total * std::clamp(progress, 0.0, 1.0)));
}

QVariantMap SelectionsStripState::slideView() const
{
    const int slide = shownSlide();
    if (slide == 0) {
        const QString year = QString::number(m_currentYear);
        return {{QStringLiteral("kind"), QStringLiteral("current")},
                {QStringLiteral("year"), year},
                {QStringLiteral("label"), QStringLiteral("Selections in ") + year
                                              + QStringLiteral(": you can also be in the list. Tap for the next year")}};
    }
    // The clamp in shownSlide keeps slide between 1 and the number of years here, so the index is
    // in range.
    const SelectionsOfYear &y = m_years.at(slide - 1);
    QVariantList boards;
    if (y.byBoard) {
        const struct {
            qint64 value;
            const char *asset;
            const char *glyph;
            const char *label;
        } all[] = {{y.byBoard->ssc, "qrc:/assets/icons/ssc_icon.png", "", "SSC"},
                   {y.byBoard->railways, "qrc:/assets/icons/railway_icon.png", "", "Railways"},
                   {y.byBoard->state, "", "account_balance", "State exams"}};
        for (const auto &board : all) {
            // Boards without selections are dropped: counts of 120, 0 and 30 give two entries,
            // still in the order above.
            if (board.value <= 0) continue;
            boards.append(QVariantMap{{QStringLiteral("asset"), QString::fromLatin1(board.asset)},
                                      {QStringLiteral("glyph"), QString::fromLatin1(board.glyph)},
                                      {QStringLiteral("label"), QString::fromLatin1(board.label)},
                                      {QStringLiteral("count"), double(board.value)}});
        }
    }
    return {{QStringLiteral("kind"), QStringLiteral("year")},
            {QStringLiteral("year"), QString::number(y.year)},
            {QStringLiteral("total"), double(y.total)},
            {QStringLiteral("boards"), boards},
            {QStringLiteral("label"), count(y.total) + QStringLiteral(" plus selected in ") + QString::number(y.year)
                                          + QStringLiteral(". Tap for the next year")}};
}

bool SelectionsStripState::mayAdvance() const
{
    if (ThemeSettings::instance().reduceMotion() || m_covered) return false;
    if (!subscribedRoute() || !tabOnScreen()) return false;
    // With no item as parent, or an item not yet in a window, there is no window to ask and that
    // alone does not hold the strip back.
    const auto *item = qobject_cast<const QQuickItem *>(parent());
    const QQuickWindow *window = item ? item->window() : nullptr;
    return !window || (window->isVisible() && window->visibility() != QWindow::Minimized);
}

void SelectionsStripState::schedule()
{
    // The clock found first is kept, so a timer is cancelled on the same clock that issued it.
    // Cancelling before asking for a new one keeps a tap in mid-wait from leaving two timers
    // running.
    Clock &clock = m_clock ? *m_clock : HomeViewModel::getInstance().clock();
    m_clock = &clock;
    if (m_timer) clock.cancel(m_timer);
    m_timer = clock.callLater(m_slide == 0 ? currentYearMs : yearMs, this, [this] { fire(); });
    emit changed();
}

void SelectionsStripState::fire()
{
    // This timer has just run out; clearing it first keeps schedule() from cancelling a spent
    // number.
    m_timer = 0;
    // Built inside a list's header, the strip may have had no page around
    // it yet when it was completed.
    if (!subscribedRoute()) placeIn(this);
    // A strip that may not move waits again instead of stopping, so nothing has to wake it once
    // the obstacle is gone.
    if (mayAdvance()) next();
    else schedule();
}

void SelectionsStripState::next()
{
    // With three years the slides run 0, 1, 2, 3, 0; with no years the count is 1 and the strip
    // stays on 0.
    m_slide = (m_slide + 1) % slideCount();
    emit changed();
    schedule();
}

#include "moc_selections_strip.cpp"

#pragma once

#include "utils/theme/app_colors.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ThemeScope;
class WorkoutColorsAttached;

// The workout screens' own palette, per theme.
namespace workout_colors {
QColor surface2(ThemeContext c);
QColor green(ThemeContext c);
QColor red(ThemeContext c);
QColor track(ThemeContext c);
QColor goldTint(ThemeContext c);
// The gold of a selected segment's icon and the picker's check.
QColor gold(ThemeContext c);
// The filled action button and the chart tooltips.
QColor inverseFill(ThemeContext c);
QColor inverseContent(ThemeContext c);
// Skipped: the secondary text colour; else green when correct, red when wrong.
QColor answer(ThemeContext c, bool correct, bool skipped);

// A tinted element's (fill, accent): the accent is the given one; the fill is
// the tint in the light theme and the accent at 18 % over the surface in the
// dark one, so a dark tone never shows a light tint.
struct WorkoutTone {
    QColor fill;
    QColor accent;
};
WorkoutTone workoutTone(ThemeContext c, const QColor &tint, const QColor &accent);
} // namespace workout_colors

// QML: `WorkoutColors.surface2`, `WorkoutColors.tone(AppColors.tintBlue,
// AppColors.accentBlue).fill` ... for the theme in effect at the item.
class WorkoutColorsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WorkoutColors)
    QML_UNCREATABLE("WorkoutColors is used through its attached properties")
    QML_ATTACHED(WorkoutColorsAttached)
public:
    static WorkoutColorsAttached *qmlAttachedProperties(QObject *object);
};

class WorkoutColorsAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor surface2 READ surface2 NOTIFY changed)
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    Q_PROPERTY(QColor track READ track NOTIFY changed)
    Q_PROPERTY(QColor goldTint READ goldTint NOTIFY changed)
    Q_PROPERTY(QColor gold READ gold NOTIFY changed)
    Q_PROPERTY(QColor inverseFill READ inverseFill NOTIFY changed)
    Q_PROPERTY(QColor inverseContent READ inverseContent NOTIFY changed)
    // Bars above the difficulty meter's selection.
    Q_PROPERTY(QColor idleBar READ idleBar NOTIFY changed)
    // The selected segment of a segmented control.
    Q_PROPERTY(QColor segmentFill READ segmentFill NOTIFY changed)
public:
    explicit WorkoutColorsAttached(QObject *attachee);

    QColor surface2() const { return workout_colors::surface2(context()); }
    QColor green() const { return workout_colors::green(context()); }
    QColor red() const { return workout_colors::red(context()); }
    QColor track() const { return workout_colors::track(context()); }
    QColor goldTint() const { return workout_colors::goldTint(context()); }
    QColor gold() const { return workout_colors::gold(context()); }
    QColor inverseFill() const { return workout_colors::inverseFill(context()); }
    QColor inverseContent() const { return workout_colors::inverseContent(context()); }
    QColor idleBar() const;
    QColor segmentFill() const;

    Q_INVOKABLE QColor answer(bool correct, bool skipped) const
    {
        return workout_colors::answer(context(), correct, skipped);
    }
    // {fill, accent}
    Q_INVOKABLE QVariantMap tone(const QColor &tint, const QColor &accent) const;

signals:
    void changed();

private:
    ThemeContext context() const;
    QPointer<ThemeScope> m_scope;
};

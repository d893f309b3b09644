/*
 * Picks the workout palette by theme: free functions map a ThemeContext to a colour, and an
 * attached object calls them for the QML item it hangs on. It looks up the item's ThemeScope once,
 * on construction, and passes that scope's resolvedChanged on as its own changed signal, so
 * bindings read the colours again.
 */
#include "screens/math_games_workout_ui/common_widgets/workout_colors.h"

#include "utils/theme/theme_scope.h"

namespace workout_colors {

QColor surface2(ThemeContext c) { return c.dark ? QColor(0x2A, 0x2A, 0x2E) : QColor(0xF4, 0xF3, 0xF0); }
QColor green(ThemeContext c) { return c.dark ? QColor(0x4F, 0xD0, 0x8A) : QColor(0x1E, 0x9E, 0x5A); }
QColor red(ThemeContext c) { return c.dark ? QColor(0xFF, 0x7A, 0x7E) : QColor(0xE5, 0x48, 0x4D); }
// The dark track is white at alpha 31 of 255, about 12 %, so what lies beneath shows through; the
// light one is opaque.
QColor track(ThemeContext c) { return c.dark ? QColor(255, 255, 255, 31) : QColor(0xEC, 0xEA, 0xE4); }
QColor goldTint(ThemeContext c) { return c.dark ? QColor(0x2A, 0x23, 0x12) : QColor(0xFF, 0xF6, 0xD8); }
QColor gold(ThemeContext c) { return c.dark ? QColor(0xFF, 0xD4, 0x00) : QColor(0x8A, 0x64, 0x20); }
QColor inverseFill(ThemeContext c) { return c.dark ? QColor(0xF5, 0xF3, 0xEE) : QColor(0x16, 0x14, 0x0F); }
QColor inverseContent(ThemeContext c) { return c.dark ? QColor(0x16, 0x14, 0x0F) : QColor(Qt::white); }

QColor answer(ThemeContext c, bool correct, bool skipped)
{
    // Tested first, so `correct` has no say for a skipped question.
    if (skipped) return AppColors::textSecondary(c);
    return correct ? green(c) : red(c);
}

WorkoutTone workoutTone(ThemeContext c, const QColor &tint, const QColor &accent)
{
    if (!c.dark) return {tint, accent};
    // Mixed into one opaque colour: an accent channel of 1.0 over a surface channel of 0.1 gives
    // 0.18 + 0.082 = 0.262.
    const QColor under = AppColors::surface(c);
    const double a = 0.18;
    const QColor fill = QColor::fromRgbF(float(accent.redF() * a + under.redF() * (1 - a)),
                                         float(accent.greenF() * a + under.greenF() * (1 - a)),
                                         float(accent.blueF() * a + under.blueF() * (1 - a)));
    return {fill, accent};
}

} // namespace workout_colors

WorkoutColorsAttached *WorkoutColorsQml::qmlAttachedProperties(QObject *object)
{
    // Parented to the item, which therefore destroys it.
    return new WorkoutColorsAttached(object);
}

WorkoutColorsAttached::WorkoutColorsAttached(QObject *attachee)
    : QObject(attachee), m_scope(ThemeScope::of(attachee))
{
    if (m_scope) connect(m_scope, &ThemeScope::resolvedChanged, this, &WorkoutColorsAttached::changed);
}

// Light when no scope was found, or once the scope is destroyed and the QPointer reads null.
ThemeContext WorkoutColorsAttached::context() const { return {m_scope ? m_scope->dark() : false}; }

QColor WorkoutColorsAttached::idleBar() const
{
    return workout_colors::track(context());
}

QColor WorkoutColorsAttached::segmentFill() const
{
    return context().dark ? QColor(0x1C, 0x1C, 0x1F) : QColor(Qt::white);
}

QVariantMap WorkoutColorsAttached::tone(const QColor &tint, const QColor &accent) const
{
    const workout_colors::WorkoutTone t = workout_colors::workoutTone(context(), tint, accent);
    return {{QStringLiteral("fill"), t.fill}, {QStringLiteral("accent"), t.accent}};
}

#include "moc_workout_colors.cpp"

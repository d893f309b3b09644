/*
 * Decides how an answer option looks, whether it can be tapped, and what it is called for
 * accessibility. The rules are plain functions on enums and optionals. ZvQuestionOptionKit wraps
 * them for QML: it turns names and variants into those types, calls the rule and turns the result
 * back into a name, string or map. No state is kept between calls, so the caller passes the pick,
 * the right index and the feedback mode every time.
 */
#include "utils/custom_widgets/zolvani/zv_question_options.h"
#include "utils/qml/qml_values.h"

namespace {

// A value that does not convert counts as absent. Without the ok check toInt would yield 0, which
// is the index of the first option.
std::optional<int> optionalIndex(const QVariant &value)
{
    if (!qml_values::isGiven(value)) return std::nullopt;
    bool ok = false;
    const int index = value.toInt(&ok);
    if (!ok) return std::nullopt;
    return index;
}

QColor white(double opacity)
{
    QColor c(Qt::white);
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace

QString zvOptionKey(int index)
{
    if (index >= 0 && index <= 25) return QString(QChar(char16_t(u'A' + index)));
    // Widening before the addition keeps the largest int from overflowing. Index 26 gives "27" and
    // -1 gives "0".
    return QString::number(qint64(index) + 1);
}

namespace ZvQuestionOptionList {

ZvOptionState stateOf(int index, std::optional<int> selected, std::optional<int> correctIndex,
                      ZvOptionFeedback feedback)
{
    const bool isPicked = selected && *selected == index;
    // Instant feedback reveals once there is a pick; review reveals even when the question was
    // left unanswered.
    const bool revealed = feedback == ZvOptionFeedback::review || (feedback == ZvOptionFeedback::instant && selected);
    if (revealed && correctIndex) {
        // The right option is tested first, so a right pick shows as correct and not as selected.
        // With pick 2 and right index 1, option 1 is correct, option 2 wrong and the rest idle.
        if (index == *correctIndex) return ZvOptionState::correct;
        return isPicked ? ZvOptionState::wrong : ZvOptionState::idle;
    }
    // Review without a known right index also ends here and shows the bare pick.
    return isPicked ? ZvOptionState::selected : ZvOptionState::idle;
}

bool tappable(bool hasOnSelect, bool locked, ZvOptionFeedback feedback, std::optional<int> selected)
{
    if (!hasOnSelect || locked) return false;
    // Instant closes at the first pick, the same moment stateOf starts to reveal; never stays open
    // so the pick can change. Review matches neither and gives false.
    return feedback == ZvOptionFeedback::never || (feedback == ZvOptionFeedback::instant && !selected);
}

std::optional<QString> tagOf(ZvOptionState state, const QString &correctLabel, const QString &yourAnswerLabel)
{
    if (state == ZvOptionState::correct) return correctLabel;
    if (state == ZvOptionState::wrong) return yourAnswerLabel;
    return std::nullopt;
}

} // namespace ZvQuestionOptionList

QString ZvQuestionOption::accessibleName(const QString &optionKey, ZvOptionState state)
{
    QString suffix;
    switch (state) {
    case ZvOptionState::idle: break;
    case ZvOptionState::selected: suffix = QStringLiteral(", selected"); break;
    case ZvOptionState::correct: suffix = QStringLiteral(", correct answer"); break;
    case ZvOptionState::wrong: suffix = QStringLiteral(", your answer, wrong"); break;
    }
    return QStringLiteral("Option ") + optionKey + suffix;
}

ZvOptionColors ZvOptionColors::of(ZvOptionState state, const QColor &primary, bool dark)
{
    switch (state) {
    case ZvOptionState::idle:
        // The values fill the struct by position: background, border, badge, badgeText, tagText.
        // Reordering the fields would silently swap colours here.
        return {std::nullopt, dark ? white(0.12) : QColor(0xEC, 0xEA, 0xE4), dark ? white(0.08) : QColor(0xF4, 0xF3, 0xF0),
                dark ? QColor(0xB4, 0xB2, 0xA9) : QColor(0x6B, 0x66, 0x5C),
                dark ? QColor(0xB4, 0xB2, 0xA9) : QColor(0x8A, 0x85, 0x7B)};
    case ZvOptionState::selected:
        return {std::nullopt, primary, primary, dark ? QColor(0x16, 0x14, 0x0F) : QColor(Qt::white), primary};
    case ZvOptionState::correct:
        // For correct and wrong, border and badge keep one colour in both themes; the background
        // and the tag text follow `dark`.
        return {dark ? QColor(0x13, 0x28, 0x1C) : QColor(0xF0, 0xFA, 0xF4), QColor(0x1E, 0x9E, 0x5A),
                QColor(0x1E, 0x9E, 0x5A), QColor(Qt::white), dark ? QColor(0x4F, 0xD0, 0x8A) : QColor(0x1E, 0x7A, 0x47)};
    case ZvOptionState::wrong:
        return {dark ? QColor(0x2C, 0x16, 0x17) : QColor(0xFE, 0xF3, 0xF3), QColor(0xE5, 0x48, 0x4D),
                QColor(0xE5, 0x48, 0x4D), QColor(Qt::white), dark ? QColor(0xFF, 0x8A, 0x8E) : QColor(0xC2, 0x27, 0x2D)};
    }
    return {};
}

QString zvOptionStateName(ZvOptionState state)
{
    switch (state) {
    case ZvOptionState::idle: return QStringLiteral("idle");
    case ZvOptionState::selected: return QStringLiteral("selected");
    case ZvOptionState::correct: return QStringLiteral("correct");
    case ZvOptionState::wrong: return QStringLiteral("wrong");
    }
    return {};
}

std::optional<ZvOptionState> zvOptionStateNamed(const QString &name)
{
    // Searching through zvOptionStateName keeps both directions in agreement, but a new state must
    // also join this list or its name will not be found. The match is case-sensitive.
    for (const auto state : {ZvOptionState::idle, ZvOptionState::selected, ZvOptionState::correct, ZvOptionState::wrong})
        if (zvOptionStateName(state) == name) return state;
    return std::nullopt;
}

std::optional<ZvOptionFeedback> zvOptionFeedbackNamed(const QString &name)
{
    if (name == QLatin1String("instant")) return ZvOptionFeedback::instant;
    if (name == QLatin1String("never")) return ZvOptionFeedback::never;
    if (name == QLatin1String("review")) return ZvOptionFeedback::review;
    return std::nullopt;
}

QString ZvQuestionOptionKit::stateOf(int index, const QVariant &selected, const QVariant &correctIndex,
                                     const QString &feedback) const
{
    // An unknown feedback reveals nothing.
    const ZvOptionFeedback f = zvOptionFeedbackNamed(feedback).value_or(ZvOptionFeedback::never);
    return zvOptionStateName(
        ZvQuestionOptionList::stateOf(index, optionalIndex(selected), optionalIndex(correctIndex), f));
}

bool ZvQuestionOptionKit::tappable(bool hasOnSelect, bool locked, const QString &feedback,
                                   const QVariant &selected) const
{
    const auto f = zvOptionFeedbackNamed(feedback);
    // Unlike in stateOf, an unknown feedback is not read as never here, because never would allow
    // taps. It makes the option untappable.
    return f && ZvQuestionOptionList::tappable(hasOnSelect, locked, *f, optionalIndex(selected));
}

QString ZvQuestionOptionKit::tagOf(const QString &state, const QString &correctLabel,
                                   const QString &yourAnswerLabel) const
{
    const auto s = zvOptionStateNamed(state);
    // An unknown state and a state without a tag both come out as an empty string.
    if (!s) return {};
    return ZvQuestionOptionList::tagOf(*s, correctLabel, yourAnswerLabel).value_or(QString());
}

QString ZvQuestionOptionKit::accessibleName(const QString &optionKey, const QString &state) const
{
    // An unknown state is read as idle, so key "B" gives just "Option B".
    return ZvQuestionOption::accessibleName(optionKey, zvOptionStateNamed(state).value_or(ZvOptionState::idle));
}

QVariantMap ZvQuestionOptionKit::colors(const QString &state, const QColor &primary, bool dark) const
{
    const ZvOptionColors c =
        ZvOptionColors::of(zvOptionStateNamed(state).value_or(ZvOptionState::idle), primary, dark);
    // QML needs hasBackground to tell the transparent placeholder from a real background colour.
    return {
        {QStringLiteral("hasBackground"), c.background.has_value()},
        {QStringLiteral("background"), c.background.value_or(QColor(Qt::transparent))},
        {QStringLiteral("border"), c.border},
        {QStringLiteral("badge"), c.badge},
        {QStringLiteral("badgeText"), c.badgeText},
        {QStringLiteral("tagText"), c.tagText},
    };
}

#include "moc_zv_question_options.cpp"

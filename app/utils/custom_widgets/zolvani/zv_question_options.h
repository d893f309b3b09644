#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The look of one answer option.
enum class ZvOptionState { idle, selected, correct, wrong };
// When the list reveals which option is right.
enum class ZvOptionFeedback {
    instant, // from the student's pick on; then no more taps
    never,   // only the pick, which may change
    review,  // always; no taps
};

// "A" to "Z" for 0 to 25; past that (and below) the number index + 1.
QString zvOptionKey(int index);

namespace ZvQuestionOptionList {
ZvOptionState stateOf(int index, std::optional<int> selected, std::optional<int> correctIndex,
                      ZvOptionFeedback feedback);
bool tappable(bool hasOnSelect, bool locked, ZvOptionFeedback feedback, std::optional<int> selected);
// The tag beside an option: the right one's, a wrong pick's, or none.
std::optional<QString> tagOf(ZvOptionState state, const QString &correctLabel, const QString &yourAnswerLabel);
} // namespace ZvQuestionOptionList

namespace ZvQuestionOption {
// "Option B, correct answer".
QString accessibleName(const QString &optionKey, ZvOptionState state);
}

// The colours of an option by state. No background means the card colour.
struct ZvOptionColors {
    std::optional<QColor> background;
    QColor border;
    QColor badge;
    QColor badgeText;
    QColor tagText;

    static ZvOptionColors of(ZvOptionState state, const QColor &primary, bool dark);
};

QString zvOptionStateName(ZvOptionState state);
std::optional<ZvOptionState> zvOptionStateNamed(const QString &name);
std::optional<ZvOptionFeedback> zvOptionFeedbackNamed(const QString &name);

// For QML: states by name ("idle", "selected", "correct", "wrong"), feedback
// by name ("instant", "never", "review"), absent indices as null or undefined.
class ZvQuestionOptionKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString optionKey(int index) const { return zvOptionKey(index); }
    Q_INVOKABLE QString stateOf(int index, const QVariant &selected, const QVariant &correctIndex,
                                const QString &feedback) const;
    Q_INVOKABLE bool tappable(bool hasOnSelect, bool locked, const QString &feedback, const QVariant &selected) const;
    // The tag text, or "" for none.
    Q_INVOKABLE QString tagOf(const QString &state, const QString &correctLabel, const QString &yourAnswerLabel) const;
    Q_INVOKABLE QString accessibleName(const QString &optionKey, const QString &state) const;
    // {hasBackground, background, border, badge, badgeText, tagText}
    Q_INVOKABLE QVariantMap colors(const QString &state, const QColor &primary, bool dark) const;
};

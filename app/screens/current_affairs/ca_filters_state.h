#pragma once

#include "screens/current_affairs/current_affairs_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The "Settings & filters" sheet: one exam and any topics chosen over the
// day's stories, with the count of stories each choice leaves.
class CaFiltersState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CurrentAffairsScreenState *screen READ screen WRITE setScreen NOTIFY changed)
    Q_PROPERTY(QVariantList exams READ exams NOTIFY changed)
    Q_PROPERTY(QVariantList topics READ topics NOTIFY changed)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY changed)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed)
public:
    // The topics a story can carry, in the order the sheet offers them.
    static const QStringList &topicNames();

    explicit CaFiltersState(QObject *parent = nullptr) : QObject(parent) {}
    CurrentAffairsScreenState *screen() const { return m_screen; }
    // Opening the sheet: the screen's filters are its starting choice.
    void setScreen(CurrentAffairsScreenState *screen);
    void setup(const QList<CaStory> &stories, const QList<CaExam> &studentExams, std::optional<QString> examId,
               QSet<QString> topics);

    // [{id, name, count, selected, image, initials, color}], "All exams"
    // (id "") first.
    QVariantList exams() const;
    // [{name, count, selected, enabled, color}], "All" (name "") first.
    QVariantList topics() const;
    int matchCount() const;
    QString applyLabel() const;

    Q_INVOKABLE void chooseExam(const QString &id);
    Q_INVOKABLE void toggleTopic(const QString &name);
    // Hands the choice to the screen.
    Q_INVOKABLE void apply();

signals:
    void changed();

private:
    int examCount(const std::optional<QString> &id) const;
    QList<CaStory> examStories() const;

    QPointer<CurrentAffairsScreenState> m_screen;
    QList<CaStory> m_stories;
    QList<CaExam> m_exams;
    std::optional<QString> m_openedWith;
    std::optional<QString> m_examId;
    QSet<QString> m_topics;
};

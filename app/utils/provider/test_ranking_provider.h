#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What an exam screen tells its own elements: position, pause, loading,
// language, the palette counts of the current section and a redraw counter per
// question. Elements bind to single values and rebuild when `changed` fires.
// The screen stores its core values with syncCoreState (silently) and then
// calls notifyListeners once its whole change is made.
class TestRankingProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY changed)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY changed)
    Q_PROPERTY(bool isPause READ isPause NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString selectedLanguage READ selectedLanguageText NOTIFY changed)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY changed)
    Q_PROPERTY(int markedCount READ markedCount NOTIFY changed)
    Q_PROPERTY(int notVisitedCount READ notVisitedCount NOTIFY changed)
    Q_PROPERTY(int markedAnsweredCount READ markedAnsweredCount NOTIFY changed)
    Q_PROPERTY(int notAnsweredCount READ notAnsweredCount NOTIFY changed)
public:
    explicit TestRankingProvider(QObject *parent = nullptr) : QObject(parent) {}

    int sectionIndex() const { return m_sectionIndex; }
    int questionIndex() const { return m_questionIndex; }
    bool isPause() const { return m_isPause; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &selectedLanguage() const { return m_selectedLanguage; }
    QString selectedLanguageText() const { return m_selectedLanguage.value_or(QString()); }
    int answeredCount() const { return m_answeredCount; }
    int markedCount() const { return m_markedCount; }
    int notVisitedCount() const { return m_notVisitedCount; }
    int markedAnsweredCount() const { return m_markedAnsweredCount; }
    int notAnsweredCount() const { return m_notAnsweredCount; }

    // Stores the five core values; never notifies.
    void syncCoreState(bool isLoading, bool isPause, int questionIndex, int sectionIndex,
                       const std::optional<QString> &language);
    void setLoading(bool value, bool notify = true);
    void setPause(bool value);
    void setSelectedLanguage(const QString &language, bool notify = true);
    void setDrawerSummary(int answered, int markedAnswered, int marked, int notAnswered, int notVisited,
                          bool notify);
    // Raises the redraw counter of one question; does not notify.
    void bumpQuestionUiVersion(int questionIndex, int sectionIndex);
    Q_INVOKABLE int questionUiVersion(int sectionIndex, int questionIndex) const;
    static QString questionKey(int first, int second);

    void notifyListeners() { emit changed(); }

signals:
    void changed();

private:
    int m_sectionIndex = 0;
    int m_questionIndex = 0;
    bool m_isPause = false;
    bool m_isLoading = true;
    std::optional<QString> m_selectedLanguage;
    int m_answeredCount = 0;
    int m_markedCount = 0;
    int m_notVisitedCount = 0;
    int m_markedAnsweredCount = 0;
    int m_notAnsweredCount = 0;
    QHash<QString, int> m_questionUiVersions;
};

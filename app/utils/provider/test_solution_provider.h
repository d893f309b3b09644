#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a solution screen tells its own elements: the shown position, whether
// a load runs and the shown language. Elements bind to single values; each
// setter notifies only when a value changed.
class TestSolutionProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a solution screen")
    Q_PROPERTY(int currentSectionIndex READ currentSectionIndex NOTIFY changed)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString selectedLanguage READ selectedLanguageText NOTIFY changed)
public:
    explicit TestSolutionProvider(QObject *parent = nullptr) : QObject(parent) {}

    int currentSectionIndex() const { return m_section; }
    int currentQuestionIndex() const { return m_question; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &selectedLanguage() const { return m_language; }
    QString selectedLanguageText() const { return m_language.value_or(QString()); }

    void setCurrentQuestion(int questionIndex, int sectionIndex);
    void setLoading(bool value, bool notify);
    void setSelectedLanguage(const QString &value, bool notify = true);

signals:
    void changed();

private:
    int m_section = 0;
    int m_question = 0;
    bool m_isLoading = true;
    std::optional<QString> m_language;
};

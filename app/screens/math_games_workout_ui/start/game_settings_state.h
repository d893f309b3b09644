#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>
#include <optional>

class MathWorkoutViewModel;

// The student's workout defaults: the saved settings fill the form once;
// the form is checked and sent as one update. An update counts only when
// the service says it took it; anything else, including settings that carry
// no number range (the service cannot take those), is shown as a failure
// and leaves the form as the student set it.
class GameSettingsState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "loading", "error" (the settings could not be read), "form".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QStringList difficulties READ difficulties NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty NOTIFY changed)
    Q_PROPERTY(QVariantList questionChoices READ questionChoices NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool includeRange READ includeRange NOTIFY changed)
    Q_PROPERTY(QString minText READ minText NOTIFY changed)
    Q_PROPERTY(QString maxText READ maxText NOTIFY changed)
    Q_PROPERTY(bool updating READ updating NOTIFY changed)

public:
    explicit GameSettingsState(QObject *parent = nullptr);
    ~GameSettingsState() override;

    QString phase() const;
    QString errorText() const;
    QStringList difficulties() const;
    QString difficulty() const { return m_difficulty; }
    QVariantList questionChoices() const;
    int questionCount() const { return int(m_questionCount); }
    bool includeRange() const;
    QString minText() const { return m_minText; }
    QString maxText() const { return m_maxText; }
    bool updating() const { return m_updating; }
    MathWorkoutViewModel *viewModel() const { return m_viewModel; }

    void classBegin() override {}
    void componentComplete() override;

    // The settings and every level's limits, side by side; also Try again.
    Q_INVOKABLE void load();
    // A level refills the range from that level's limits when it has them.
    Q_INVOKABLE void chooseDifficulty(const QString &level);
    Q_INVOKABLE void chooseQuestionCount(int count);
    Q_INVOKABLE void setMinText(const QString &text);
    Q_INVOKABLE void setMaxText(const QString &text);
    Q_INVOKABLE void update();

signals:
    void changed();

private:
    QCoro::Task<> runUpdate();
    void takeSettings();

    QPointer<MathWorkoutViewModel> m_viewModel;
    bool m_initialised = false;
    bool m_updating = false;
    QString m_difficulty;
    qint64 m_questionCount = 0;
    QString m_minText;
    QString m_maxText;
};

#pragma once

#include "repository/feedback_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

enum class FeedbackStatus { loading, ready, saving, loadFailed };

// The feedback sheet's whole state, replaced whole.
struct FeedbackState {
    FeedbackStatus status = FeedbackStatus::loading;
    QString errorMessage;
    QList<FeedbackTag> tags;
    int rating = 0;
    QSet<QString> selectedTags;
    QString note;
    bool hadFeedback = false;
    bool canGive = true;
    std::optional<QString> reason;

    // Replaces the first five; keeps note, hadFeedback, canGive and reason.
    FeedbackState copyWith(std::optional<FeedbackStatus> status = {}, std::optional<QString> errorMessage = {},
                           std::optional<QList<FeedbackTag>> tags = {}, std::optional<int> rating = {},
                           std::optional<QSet<QString>> selectedTags = {}) const;
    // Topics are offered for a low rating only.
    bool showsTags() const { return rating >= 1 && rating <= 3 && !tags.isEmpty(); }
    bool operator==(const FeedbackState &) const = default;
};

// One open feedback sheet: loads the topics and the student's own rating,
// keeps the choice, and saves it. QML creates it inside the sheet and calls
// start(); C++ callers use the constructor with their own repository.
class FeedbackCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tags READ tagRows NOTIFY stateChanged)
    Q_PROPERTY(int rating READ rating NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedTags READ selectedTagList NOTIFY stateChanged)
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(bool hadFeedback READ hadFeedback NOTIFY stateChanged)
    Q_PROPERTY(bool canGive READ canGive NOTIFY stateChanged)
    Q_PROPERTY(bool showsTags READ showsTags NOTIFY stateChanged)
    // Texts of the sheet for the kind and the state.
    Q_PROPERTY(QString heading READ heading NOTIFY stateChanged)
    Q_PROPERTY(QString question READ question NOTIFY configured)
    Q_PROPERTY(QString noteHint READ noteHint NOTIFY configured)
    Q_PROPERTY(QString refusal READ refusal NOTIFY stateChanged)
    // The last saved feedback as {rating, tags, note}; undefined before.
    Q_PROPERTY(QVariant saved READ savedVariant NOTIFY stateChanged)
    Q_PROPERTY(int maxNoteLength READ maxNoteLengthValue CONSTANT)

public:
    explicit FeedbackCubit(QObject *parent = nullptr);
    FeedbackCubit(std::shared_ptr<FeedbackRepository> repository, FeedbackKind kind, QString id,
                  std::optional<FeedbackParent> parent, std::optional<int> attempt, int initialRating,
                  QObject *owner = nullptr);

    static constexpr int maxNoteLength = 1000;
    int maxNoteLengthValue() const { return maxNoteLength; }

    // QML: sets the target ("test", the id, the parent's kind and id or
    // empty texts, the attempt or undefined, the stars to preselect) on a
    // new repository of the shared client, then loads.
    Q_INVOKABLE void start(const QString &kindName, const QString &id, const QString &parentKind,
                           const QString &parentId, const QVariant &attempt, int initialRating);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setRating(int stars);
    Q_INVOKABLE void toggleTag(const QString &code);
    // The sheet's send action: the hint without a rating, else the save,
    // its toast, and closeRequested with the saved feedback on success.
    Q_INVOKABLE void send(const QString &noteText);
    Q_INVOKABLE QString starLabel(int n) const;

    QCoro::Task<> load();
    // None on success, else the message to show.
    QCoro::Task<std::optional<QString>> save(QString noteText);

    const FeedbackState &state() const { return m_state; }
    const std::optional<MyFeedback> &savedFeedback() const { return m_saved; }
    FeedbackKind kind() const { return m_kind; }

    QString statusName() const;
    QString errorMessage() const { return m_state.errorMessage; }
    QVariantList tagRows() const;
    int rating() const { return m_state.rating; }
    QStringList selectedTagList() const;
    QString note() const { return m_state.note; }
    bool hadFeedback() const { return m_state.hadFeedback; }
    bool canGive() const { return m_state.canGive; }
    bool showsTags() const { return m_state.showsTags(); }
    QString heading() const;
    QString question() const { return FeedbackKinds::question(m_kind); }
    QString noteHint() const { return FeedbackKinds::noteHint(m_kind); }
    QString refusal() const { return FeedbackKinds::refusalFor(m_kind, m_state.reason); }
    QVariant savedVariant() const;

    static QString loadFailedText();
    static QString saveFailedText();

signals:
    void stateChanged();
    void configured();
    // The sheet closes itself with this result.
    void closeRequested(const QVariant &saved);

private:
    void emitState(FeedbackState next);
    QCoro::Task<> runSend(QString noteText);
    QCoro::Task<> _refreshTags();
    // The service's own message for status-less, 403 and 404 failures.
    static std::optional<QString> shownMessageOf(std::exception_ptr error);

    std::shared_ptr<FeedbackRepository> m_repository;
    FeedbackKind m_kind = FeedbackKind::course;
    QString m_id;
    std::optional<FeedbackParent> m_parent;
    std::optional<int> m_attempt;
    int m_initialRating = 0;
    FeedbackState m_state;
    std::optional<MyFeedback> m_saved;
};

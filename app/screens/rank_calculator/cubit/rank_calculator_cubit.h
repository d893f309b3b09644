#pragma once

#include "core/async/shared_request.h"
#include "repository/rank_calculator_repository.h"
#include "screens/rank_calculator/cubit/rank_calculator_state.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <memory>

// The three steps of the rank calculator: choose an exam, fill in its form
// and the response-sheet link, see the result. It publishes whole states;
// an equal state is not published again, and nothing is after close().
// Answers of a calculation count only while its generation is current:
// going back or calculating again makes them stale.
class RankCalculatorCubit : public QObject {
    Q_OBJECT
public:
    explicit RankCalculatorCubit(std::shared_ptr<RankCalculatorRepository> repository, QObject *parent = nullptr);

    const RankCalculatorState &state() const { return m_state; }
    void close();
    bool isClosed() const { return m_closed; }

    QCoro::Task<> loadExams();
    void openExam(const RankExam &exam);
    QCoro::Task<> setExam(RankExam exam);
    void setUrl(const QString &url);
    void setCategory(RankCategory category);
    void setHorizontal(const RankOption &option);
    void setLanguage(const RankOption &option);
    void setZone(const RankOption &option);
    void setTrade(const RankOption &option);
    QCoro::Task<> calculate();
    // False on the first step: the page may close.
    bool back();
    QCoro::Task<> loadToppers(RankGroup group);
    QCoro::Task<QList<RankTopperSection>> topperSections(QString topperId);
    // The saved file's path, none when it could not be made.
    QCoro::Task<std::optional<QString>> downloadScoreCard();

    // http(s) on the response-sheet host or one of its subdomains.
    static bool isValidLink(const QString &link);
    // The first problem of a trimmed link, none when it may be sent.
    static std::optional<QString> linkProblem(const QString &link);
    // Where the score card is written: the program's own temporary folder.
    static QString scoreCardPath();

signals:
    void stateChanged();

private:
    void publish(RankCalculatorState next);
    // A choice of the form: the message under it goes.
    template <class T>
    void choose(std::optional<T> RankCalculatorState::*field, const T &value);
    QCoro::Task<> loadForm(RankExam exam, QString message);
    static QString messageFor(std::exception_ptr failure);

    std::shared_ptr<RankCalculatorRepository> m_repository;
    RankCalculatorState m_state;
    bool m_closed = false;
    int m_generation = 0;
    QHash<QString, std::shared_ptr<SharedRequest<QList<RankTopperSection>>>> m_topperSections;
    QSet<RankGroup> m_toppersAsked;
};

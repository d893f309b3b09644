#pragma once

#include "core/models/paged_list_model.h"
#include "network/api_read_scope.h"
#include "response/practice/practice_records.h"

#include <QObject>
#include <functional>

// One attempt as a list keeps it: the record and the key that tells it
// apart (its id; without one, its place in the service's answer).
struct AttemptRow {
    AttemptedTestData attempt;
    QString key;
};

// The analysis and the solutions of an attempt, as the attempt lists open them.
namespace attempt_links {
void openAnalysis(const QString &seriesId, const QVariant &packageId, bool isTestGenerator, TestPattern pattern,
                  const QVariant &title = {});
void openSolution(QObject *context, const AttemptedTestData &attempt, const std::optional<QString> &packageId,
                  bool isTestGenerator);
} // namespace attempt_links

// The student's attempts of one kind of test (within one package when
// given), paged by the hundred. Each screen holds its own: a list of AI
// tests never shows, nor resumes, attempts of another kind.
// Role `attempt`: what the screen shows of the row (its owner's `present`).
class AttemptedTestsModel final : public PagedListModel<AttemptRow> {
    Q_OBJECT
public:
    enum Roles { AttemptRole = Qt::UserRole + 1 };
    using Present = std::function<QVariantMap(const AttemptedTestData &attempt, int row)>;

    AttemptedTestsModel(QString screenName, Present present, QObject *parent = nullptr);

    void setKind(const QString &testType, const QString &packageId);
    const QString &testType() const { return m_testType; }
    QHash<int, QByteArray> roleNames() const override { return {{AttemptRole, "attempt"}}; }
    QVariant data(const QModelIndex &index, int role) const override;
    // The attempt at `row`, when there is one.
    const AttemptedTestData *attemptAt(int row) const;

signals:
    // A refresh failed while rows were shown: they stay, and this says why.
    void refreshFailed(const QString &message);

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const AttemptRow &row) const override { return row.key; }
    QVariant dataOf(const AttemptRow &row, int role) const override;
    bool keepRowsAfterFailedRefresh(std::exception_ptr failure) override;
    QString failureText(std::exception_ptr failure) const override;

private:
    QString m_testType;
    QString m_packageId;
    Present m_present;
    ApiCanceler m_canceler;
};

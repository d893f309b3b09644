#pragma once

#include "core/router/tab_on_screen.h"
#include "view_model/product_leaderboard_view_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct PracticeBatchListItem;

// The Leaderboard tab of a study plan's page: its rows for the kit's
// leaderboard, the student's own line, and the footer. After a test was
// submitted anywhere, the rows load again from the first page when the tab
// is next on screen, and only then.
class PracticeBatchLeaderboardState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY changed)
    // The page shows this tab.
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(QVariant me READ me NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "loading", "retry", "end" or "" (nothing under the rows).
    Q_PROPERTY(QString footer READ footer NOTIFY changed)

public:
    explicit PracticeBatchLeaderboardState(QObject *parent = nullptr);
    ~PracticeBatchLeaderboardState() override;

    QVariant item() const { return m_itemValue; }
    void setItem(const QVariant &value);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool loading() const;
    QString errorText() const;
    QVariantList entries() const;
    QVariant me() const;
    QString subtitle() const;
    QString footer() const;
    ProductLeaderboardViewModel *viewModel() const { return m_vm.get(); }

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;

    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void loadMore();
    // The page scrolled: within 600 px of its end, the next page loads.
    Q_INVOKABLE void pageScrolled(double offset, double maxOffset);

signals:
    void changed();

private:
    void load();
    void reloadAfterSubmission();

    QVariantList buildEntries() const;

    QVariant m_itemValue;
    std::unique_ptr<ProductLeaderboardViewModel> m_vm;
    // QML reads a list property again at each element it touches, so the
    // rows are made once per change, not once per read.
    mutable QVariantList m_entries;
    mutable bool m_entriesStale = true;
    bool m_selected = false;
    int m_seenSubmits = 0;
};

#pragma once

#include "core/router/tab_on_screen.h"
#include "screens/practice_tests/practice_tests_cubit.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The life of one page of the practice tests screen: what it opens, and what
// it refreshes when a page it is under closes. Every page works on the one
// state holder of the screen; the first page owns it and closes it with
// itself.
//
// Return rules: the first page and the board page skip exactly one refresh
// after a page they opened themselves closes (that page refreshed the shared
// holder already); any other page closing above them, and any page closing
// above the subject and package pages, refreshes the holder quietly.
class PracticeTestsPageState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(PracticeTestsCubit *cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // The board page's board ("" for all sectional tests) and its names.
    Q_PROPERTY(QString boardId MEMBER m_boardId NOTIFY boardChanged)
    Q_PROPERTY(QString boardName MEMBER m_boardName NOTIFY boardChanged)
    Q_PROPERTY(QString boardLogo MEMBER m_boardLogo NOTIFY boardChanged)
    Q_PROPERTY(QString boardTitle READ boardTitle NOTIFY boardChanged)
    // The board page's last failed switch ("" when none).
    Q_PROPERTY(QString switchError READ switchError NOTIFY switchErrorChanged)
    // The subject page's chapter panel; while it is open, back closes it.
    Q_PROPERTY(bool panelOpen READ panelOpen WRITE setPanelOpen NOTIFY panelOpenChanged)
public:
    enum Kind { View, Subject, Board, Package };
    Q_ENUM(Kind)

    explicit PracticeTestsPageState(QObject *parent = nullptr);
    ~PracticeTestsPageState() override;

    PracticeTestsCubit *cubit() const { return m_cubit; }
    void setCubit(PracticeTestsCubit *cubit);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString boardTitle() const;
    QString switchError() const { return m_switchError; }
    bool openedPage() const { return m_openedPage; }
    bool panelOpen() const { return m_panelOpen; }
    void setPanelOpen(bool open);

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;
    void onPageClosed() override;

    // The first page: a subject card, a board card (-1 for "All sectional tests").
    Q_INVOKABLE void openSubject(const QString &subjectId);
    Q_INVOKABLE void openBoard(int index);
    // The board page: a package row.
    Q_INVOKABLE void openPackage(const QString &packageId);
    // The board page: switch the holder to this page's board.
    Q_INVOKABLE void switchBoard();
    // The subject page: a chapter ("" for all) picked in the tags or the panel.
    Q_INVOKABLE void pickChapter(const QString &chapterId);

signals:
    void cubitChanged();
    void kindChanged();
    void boardChanged();
    void switchErrorChanged();
    void panelOpenChanged();
    // A page above this one closed and this one is shown again.
    void uncovered();

private:
    QCoro::Task<> runSwitch();

    QPointer<PracticeTestsCubit> m_cubit;
    Kind m_kind = View;
    QString m_boardId;
    QString m_boardName;
    QString m_boardLogo;
    QString m_switchError;
    bool m_openedPage = false;
    bool m_panelOpen = false;
    bool m_complete = false;
};

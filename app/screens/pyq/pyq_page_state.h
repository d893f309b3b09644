#pragma once

#include "core/router/tab_on_screen.h"
#include "screens/pyq/pyq_cubit.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The life of a page of the previous-year papers: the catalogue page (which
// owns the state holder and closes it with itself) or a board page over it.
//
// Return rules: a board page refreshes the shared catalogue quietly when a
// page it opened (an exam's papers, a test) closes. The catalogue page then
// skips the one return from the board it opened, which refreshed already;
// any other page closing over it refreshes the catalogue quietly.
class PyqPageState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(PyqCubit *cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // The board page's board and its short name.
    Q_PROPERTY(QString boardId MEMBER m_boardId NOTIFY boardChanged)
    Q_PROPERTY(QString boardName MEMBER m_boardName NOTIFY boardChanged)
    Q_PROPERTY(QString boardTitle READ boardTitle NOTIFY boardChanged)
public:
    enum Kind { Catalogue, Board };
    Q_ENUM(Kind)

    explicit PyqPageState(QObject *parent = nullptr);
    ~PyqPageState() override;

    PyqCubit *cubit() const { return m_cubit; }
    void setCubit(PyqCubit *cubit);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString boardTitle() const { return m_boardName + QStringLiteral(" Papers"); }
    bool boardOpened() const { return m_boardOpened; }

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;
    void onPageClosed() override;

    // The catalogue page: a board card.
    Q_INVOKABLE void openBoard(const QString &boardId);
    // The board page: an exam row, opened as its list of papers.
    Q_INVOKABLE void openExam(const QString &examId);

signals:
    void cubitChanged();
    void kindChanged();
    void boardChanged();
    // A page above this one closed and this one is shown again.
    void uncovered();

private:
    // A page (or a dialog) opened over this one already.
    bool covered() const;

    QPointer<PyqCubit> m_cubit;
    Kind m_kind = Catalogue;
    QString m_boardId;
    QString m_boardName;
    bool m_boardOpened = false;
};

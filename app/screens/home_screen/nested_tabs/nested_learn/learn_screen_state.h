#pragma once

#include "view_model/library_pager.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class BooksViewModel;

// The learn screen's own state: which tag is selected (a visit starts on
// All), what the strip of tags shows, and the grid's geometry. Its lists
// live in the shared library view model, so a second visit shows them at
// once.
class LearnScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibraryItemsModel *ebooks READ ebooks CONSTANT)
    // [{key, id, name, icon, all, selected}]: All first, then the tags.
    Q_PROPERTY(QVariantList tagRows READ tagRows NOTIFY tagsChanged)
    Q_PROPERTY(bool showTags READ showTags NOTIFY tagsChanged)
    Q_PROPERTY(bool listed READ listed NOTIFY ebooksChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY ebooksChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY ebooksChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingMoreChanged)

public:
    explicit LearnScreenState(QObject *parent = nullptr);

    LibraryItemsModel *ebooks() const;
    QVariantList tagRows() const;
    bool showTags() const;
    bool listed() const;
    bool failed() const;
    QString failureText() const;
    bool loadingMore() const;

    // Selects a tag (empty: All); false when it was selected already.
    Q_INVOKABLE bool selectTag(const QString &tagId);
    Q_INVOKABLE void retry();
    // The list's end is `remaining` pixels below its window.
    Q_INVOKABLE void viewEndAt(qreal remaining);
    // Opens a free e-book's PDF in the reader.
    Q_INVOKABLE void openEbook(int index);

    Q_INVOKABLE static int columnsFor(qreal width);
    Q_INVOKABLE static qreal cellWidthFor(qreal width);
    // A 16:9 cover and a 92 px body.
    Q_INVOKABLE static qreal cellHeightFor(qreal width);
    // A Material icon name by the first fragment the lower-cased name holds.
    Q_INVOKABLE static QString tagIcon(const QString &name, bool all);

    static constexpr qreal nearEndPixels = 300;
    static constexpr qreal gap = 8;

signals:
    void tagsChanged();
    void ebooksChanged();
    void loadingMoreChanged();
    // A new tag: the list goes back to its top.
    void scrollToTop();

private:
    BooksViewModel &m_vm;
    std::optional<QString> m_selected;
};

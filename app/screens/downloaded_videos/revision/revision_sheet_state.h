#pragma once

#include "model/user/user_models.h"
#include "repository/downloads_repository.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class DownloadsCubit;

// The exams ticked first: the item's own tag when it has one still in the
// catalogue, else the student's first current exam found by id or by name.
QList<CategoryItem> revisionInitialSelection(const QList<MainCategoryItem> &mains, const std::optional<RevisionTag> &tag,
                                             const QList<CategoryItem> &currentExams);
// Catalogue entries with no exam under them cannot be picked.
QList<MainCategoryItem> revisionPickableMains(const QList<MainCategoryItem> &mains);
// The tag's exams for the picked categories, each under its main category.
QList<RevisionExam> revisionExamsFor(const QList<CategoryItem> &picked, const QList<MainCategoryItem> &mains);
QString revisionSaveLabel(int selected);

// The revision sheet of one download: the optional "tag it?" question, then
// the exam picker, and the tag saved through the downloads repository.
// `prepare()` decides whether a prompt is due (not for a tagged item);
// `pickExams()` loads the catalogue once and seeds the ticks.
class RevisionSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key MEMBER m_key NOTIFY changed)
    // "video", "pdf", "ebook"; empty for a PDF saved in the reader, told by
    // its key and named "PDF" when it has no title.
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    // The hub's state holder, when the sheet opens below it; its repository
    // is used instead of a new one.
    Q_PROPERTY(DownloadsCubit *cubit MEMBER m_cubit NOTIFY changed)
    Q_PROPERTY(bool asking READ asking NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    // "loading", "failed" or "loaded".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // [{id, name, image, rows: [{id, name}]}]; told apart from the ticks so
    // that a tick leaves the rows, their focus and the scroll where they are.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
public:
    explicit RevisionSheetState(QObject *parent = nullptr);
    ~RevisionSheetState() override;

    // Emits decided(true) when the question is due: the item has no tag.
    // Never fails: a failure is logged and decides against asking.
    Q_INVOKABLE void prepare();
    Q_INVOKABLE void pickExams();
    Q_INVOKABLE void toggle(const QString &categoryId);
    // Stores the tag; emits saved with the toast's text. Nothing without a
    // pick; a download deleted meanwhile gets no tag and emits dropped.
    Q_INVOKABLE void save();

    bool asking() const { return m_asking; }
    QString question() const;
    QString status() const { return m_status; }
    QVariantList groups() const;
    int selectedCount() const { return int(m_selection.size()); }
    QString saveLabel() const { return revisionSaveLabel(selectedCount()); }
    QStringList selectedIds() const;

signals:
    void changed();
    void groupsChanged();
    void decided(bool ask);
    void saved(const QString &toast);
    void dropped();

private:
    void settleItem();
    QCoro::Task<> decide();
    QCoro::Task<> load();
    QCoro::Task<DownloadsRepository *> repository();

    QString m_key;
    QString m_kind = QStringLiteral("video");
    QString m_title;
    QPointer<DownloadsCubit> m_cubit;
    bool m_asking = true;
    bool m_loadStarted = false;
    bool m_saved = false;
    QString m_status = QStringLiteral("loading");
    QList<MainCategoryItem> m_mains;
    QList<CategoryItem> m_selection;
    std::unique_ptr<DownloadsRepository> m_ownRepository;
};

#pragma once

#include "core/models/paged_list_model.h"
#include "repository/editorial_repository.h"
#include "view_model/editorial_body_layout.h"

#include <QDate>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Texts the editorial screens show, kept apart from the screens so that they
// are tested on their own.
namespace editorial_text {
// Lower case, with everything but letters (and the marks that belong to
// them, so a Devanagari word stays whole) taken out: "Economy's" gives
// "economys", "2024," gives "".
QString cleanWord(const QString &text);
// An ISO 8601 date and time as "5 Mar 2025" in local time; "" when absent or unreadable.
QString editorialDate(const std::optional<QString> &text);
// "op_ed" gives "OP ED".
QString editorialTagLabel(const std::optional<QString> &tag);
// Subject and date, whichever are there, joined by " · ".
QString metaLine(const std::optional<QString> &subject, const std::optional<QString> &time);
// The body as blocks, one below the other: each top-level paragraph as its
// plain text cut at every single space ({kind: "words", words: [{text, word, pos}]},
// `word` being the piece cleaned and `pos` its place among all the body's
// pieces), and
// every run of other content as markup for the renderer ({kind: "html", html}).
QVariantList bodyBlocks(const QString &html);
// The same, every piece as written and cleaned also appended, in reading
// order, to `texts` and `words` (either may be null).
QVariantList bodyBlocks(const QString &html, QStringList *texts, QStringList *words);
// Every piece of the body's blocks in reading order, as `bodyBlocks` gives them.
QVariantList bodyPieces(const QVariantList &blocks);
// Where the keyboard's word mark goes from `from` one word forward (`step` > 0)
// or back: the nearest piece that cleans to a word, so punctuation and numbers
// are passed over. At either end it stays; from nowhere (-1) it goes to the
// first word, or the last going back; -1 when `words` has no word at all.
int stepWord(const QStringList &words, int from, int step);
// Where the mark goes from `from` one line down (`step` > 0) or up, the pieces
// laid out in `boxes` (by place; an empty box for one not shown): the word of
// the nearest line beyond the mark's with a word on it, the one nearest the
// mark across. Past the first or last line it stays; from nowhere it goes as
// stepWord does.
int stepLine(const QStringList &words, const QList<QRectF> &boxes, int from, int step);
} // namespace editorial_text

// One list of editorial rows: the daily list of a chosen day, or the NCERT
// list. The rows come in one answer; asking for another day drops an answer
// still on its way for the day before.
class EditorialListModel : public PagedListModel<EditorialListData> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ncert READ ncert WRITE setNcert NOTIFY ncertChanged)
    Q_PROPERTY(QDate selectedDate READ selectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
public:
    // `row`: tagLabel, title, meta, likes, image, id.
    enum Roles { RowRole = Qt::UserRole + 1 };

    explicit EditorialListModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override { return {{RowRole, "row"}}; }
    bool ncert() const { return m_ncert; }
    void setNcert(bool ncert);
    QDate selectedDate() const { return m_selectedDate; }
    QDate firstDate() const { return m_firstDate; }

    // A day tapped in the strip: loads it unless it is the day shown and
    // that load did not fail.
    Q_INVOKABLE void selectDay(const QDate &day);
    // Opens the reader of the row; false for a row without an id.
    Q_INVOKABLE bool open(int index) const;
    static QVariantMap rowView(const EditorialListData &row);

signals:
    void ncertChanged();
    void selectedDateChanged();

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const EditorialListData &row) const override;
    QVariant dataOf(const EditorialListData &row, int role) const override;

private:
    EditorialRepository m_repository;
    bool m_ncert = false;
    QDate m_selectedDate;
    QDate m_firstDate;
};

// One editorial, its actions, and the meaning of a tapped word. The reader
// and each meaning sheet make their own; what they share is the meaning
// cache of the whole run.
class EditorialViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString state READ stateText NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool hasEditorial READ hasEditorial NOTIFY changed)
    // title, tagLabel, meta, cover, audio, id, likeLabel, isLiked, isSaved.
    Q_PROPERTY(QVariantMap editorial READ editorialView NOTIFY changed)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)
    Q_PROPERTY(QString selectedWord READ selectedWord NOTIFY selectedWordChanged)
    // The `pos` of the body's piece the keyboard is on; -1 before the body is entered.
    Q_PROPERTY(int wordCursor READ wordCursor NOTIFY wordCursorChanged)
    Q_PROPERTY(QString englishMeaning READ englishMeaning NOTIFY changed)
    Q_PROPERTY(QString hindiMeaning READ hindiMeaning NOTIFY changed)
    Q_PROPERTY(bool hasMeaning READ hasMeaning NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
public:
    enum class State { idle, loading, success, error };

    explicit EditorialViewModel(QObject *parent = nullptr);
    explicit EditorialViewModel(ApiManager &api, QObject *parent = nullptr);

    State state() const { return m_state; }
    QString stateText() const;
    QString errorMessage() const { return m_errorMessage; }
    bool hasEditorial() const { return m_editorial.has_value(); }
    const std::optional<EditorialData> &editorialData() const { return m_editorial; }
    QVariantMap editorialView() const;
    QVariantList blocks() const { return m_blocks; }
    QString selectedWord() const { return m_selectedWord; }
    int wordCursor() const { return m_wordCursor; }
    const std::optional<TranslateResponseModel> &meaning() const { return m_meaning; }
    QString englishMeaning() const { return m_meaning ? m_meaning->englishMeaning.value_or(QString()) : QString(); }
    QString hindiMeaning() const { return m_meaning ? m_meaning->hindiMeaning.value_or(QString()) : QString(); }
    bool hasMeaning() const { return m_meaning && m_meaning->hasMeaning(); }
    bool sending() const { return m_sending; }

    Q_INVOKABLE void getEditorialData(const QString &id);
    QCoro::Task<> load(QString id);
    // The action's answer, or the failure's text; never fails. The editorial
    // shown becomes the one the service answered with.
    QCoro::Task<QString> editorialAction(QString action, QString id, std::optional<QString> feedback = std::nullopt);
    // False while the same action's answer is awaited: the service flips its
    // mark on every request, so a second tap would undo the first.
    Q_INVOKABLE bool like();
    Q_INVOKABLE bool save();
    // False when there is nothing to send (the toast says so) or a sending
    // runs; `feedbackSent` follows the answer.
    Q_INVOKABLE bool sendFeedback(const QString &text);
    // The cleaned word, or "" when nothing is left to look up.
    Q_INVOKABLE QString selectWord(const QString &piece);
    // The keyboard's mark: entering the body puts it on the first word unless
    // it is on one already; a step moves it one word along, false when it
    // could not move.
    Q_INVOKABLE void enterWords();
    Q_INVOKABLE bool stepWord(int step);
    // A step by line, the view telling where it laid each piece out:
    // [{pos, x, y, width, height}].
    Q_INVOKABLE bool stepLine(const QVariantList &boxes, int step);
    // The same, the body's layout telling where each piece stands.
    Q_INVOKABLE bool stepLineIn(EditorialBodyLayout *layout, int step);
    // The marked piece as written, for `selectWord`; "" when none is marked.
    Q_INVOKABLE QString cursorPiece() const;
    Q_INVOKABLE void getMeaning(const QString &word);
    QCoro::Task<> lookUp(QString word);

    // Tests: forget the meanings of this run.
    static void dropMeaningCache();

signals:
    void changed();
    void selectedWordChanged();
    void wordCursorChanged();
    void sendingChanged();
    void feedbackSent();

private:
    bool act(const QString &action);
    void setState(State state);
    void setBody(const QString &html);
    void setWordCursor(int pos);

    EditorialRepository m_repository;
    State m_state = State::idle;
    QString m_errorMessage = QStringLiteral("Error");
    std::optional<EditorialData> m_editorial;
    QVariantList m_blocks;
    QString m_selectedWord;
    QStringList m_pieces;
    QStringList m_words;
    int m_wordCursor = -1;
    std::optional<TranslateResponseModel> m_meaning;
    bool m_sending = false;
    QSet<QString> m_acting;
};

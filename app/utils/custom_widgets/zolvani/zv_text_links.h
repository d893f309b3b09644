#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QTextDocument;

// One link of a rich text: its address, its words, and the characters
// [start, end) it covers in the text's document.
struct ZvTextLink {
    QString address;
    QString words;
    int start = 0;
    int end = 0;
    bool operator==(const ZvTextLink &) const = default;
};

// Whether the program opens `address` from a text: a web address with a
// host, a mail address or a phone number. Anything else (javascript:,
// file:, a bare word) is left as words, never a stop of the keyboard.
bool zvOpenableLink(const QString &address);
// The openable links of `document` in reading order; neighbouring pieces of
// one link (its words in bold and plain) count once. `ownMarks`: the links
// are the program's own marks (a document's name, a run's number) that the
// text's handler reads, and every one counts.
QList<ZvTextLink> zvTextLinks(const QTextDocument &document, bool ownMarks = false);
QList<ZvTextLink> zvTextLinks(const QString &html, bool ownMarks = false);
// The boxes of characters [start, end) of a laid-out document, one for each
// line they wrap over, in the document's coordinates.
QList<QRectF> zvTextRangePieces(QTextDocument &document, int start, int end);

// The keyboard's way through the links of a rich text (`target`: a Text or
// TextEdit drawing rich text, or an HtmlQuestionContentView whose links
// open): the
// item is one stop of Tab in the target's place, and Tab and Shift+Tab step
// through the links inside it before moving on. It sits over the link that
// has the keys (its widest piece when it wraps over lines: a ring inside
// it rings that link, where its words are; and the nearest
// Flickable scrolls it into sight), and Enter or Space emit the target's
// own linkActivated, as a tap on the link does. With no openable link it is
// no stop at all.
class ZvTextLinks : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(int count READ count NOTIFY linksChanged)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString currentAddress READ currentAddress NOTIFY currentChanged)
    Q_PROPERTY(QString currentWords READ currentWords NOTIFY currentChanged)
    // The keys came by keyboard: the ring shows.
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)
    // The text's links are the program's own marks, not addresses (see zvTextLinks).
    Q_PROPERTY(bool ownMarks READ ownMarks WRITE setOwnMarks NOTIFY ownMarksChanged)
public:
    explicit ZvTextLinks(QQuickItem *parent = nullptr);
    ~ZvTextLinks() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    int count() const { return int(m_links.size()); }
    int current() const { return m_current; }
    QString currentAddress() const;
    QString currentWords() const;
    bool visualFocus() const { return m_visualFocus; }
    bool ownMarks() const { return m_ownMarks; }
    void setOwnMarks(bool ownMarks);
    // The addresses of the stops, in order.
    Q_INVOKABLE QStringList addresses() const;

signals:
    void targetChanged();
    void linksChanged();
    void currentChanged();
    void visualFocusChanged();
    void ownMarksChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void updatePolish() override;
    void componentComplete() override;

private slots:
    void onTextChanged();
    void onLayoutChanged();
    void onScrolled();
    void onPicturesLoaded();

private:
    void setCurrent(int index);
    void setVisualFocus(bool shown);
    void readLinks();
    void layOut();
    void place();
    void bringIntoSight();
    void watchScrollers();
    void watchPictures(QTextDocument *document);

    // Where a link is laid out: the document, and the item drawing it.
    struct Place {
        QPointer<QQuickItem> item;
        QTextDocument *document = nullptr;
    };

    QPointer<QQuickItem> m_target;
    bool m_targetIsText = false;
    bool m_targetIsEdit = false;
    // The Text's words laid out as the Text lays them out: the Text keeps
    // its own layout to itself.
    std::unique_ptr<QTextDocument> m_document;
    QList<ZvTextLink> m_links;
    QList<Place> m_places;
    int m_current = 0;
    bool m_visualFocus = false;
    bool m_ownMarks = false;
    bool m_textDirty = true;
    bool m_layoutDirty = true;
    // The sideways scrollers inside the target (a wide table's): the ring
    // follows their moves, without scrolling them back to the link.
    QList<QMetaObject::Connection> m_scrollerWatch;
    bool m_following = false;
};

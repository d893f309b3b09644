#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class HtmlDocument;
class HtmlFlow;
#include "utils/html/html_render_settings.h"

// Shows one question, answer option, passage or solution from the
// service's HTML: text with its styles, superscripts and subscripts, tables
// as grids that fill the width and scroll sideways when wider, pictures
// (tap: imageActivated), formulas through the TeX engine, the dark theme,
// and a zoom for the exam-screen layout. Its height follows its content.
class HtmlQuestionContentView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)
    Q_PROPERTY(bool isLight READ isLight WRITE setIsLight NOTIFY isLightChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool inlineImages READ inlineImages WRITE setInlineImages NOTIFY inlineImagesChanged)
    // The content's links can be tapped (linkActivated); elsewhere a link is
    // text, and a tap on it goes to what holds the view (an option row).
    Q_PROPERTY(bool opensLinks READ opensLinks WRITE setOpensLinks NOTIFY opensLinksChanged)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginsChanged)
    Q_PROPERTY(qreal leftMargin READ leftMargin WRITE setLeftMargin NOTIFY marginsChanged)
    Q_PROPERTY(qreal topMargin READ topMargin WRITE setTopMargin NOTIFY marginsChanged)
    Q_PROPERTY(qreal rightMargin READ rightMargin WRITE setRightMargin NOTIFY marginsChanged)
    Q_PROPERTY(qreal bottomMargin READ bottomMargin WRITE setBottomMargin NOTIFY marginsChanged)
    // 0: the default weight.
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight NOTIFY fontWeightChanged)
    // The exam-screen zoom (1 elsewhere); only values above 1 enlarge.
    Q_PROPERTY(qreal contentScale READ contentScale WRITE setContentScale NOTIFY contentScaleChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(bool forceFontFamily READ forceFontFamily WRITE setForceFontFamily NOTIFY forceFontFamilyChanged)
    // The theme's body text colour; not set: black (light) or white (dark).
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    // The colour of the content's links, drawn semi-bold; not set: the
    // text's colour, underlined only.
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    // Some of the content is wider than the column and scrolls sideways. The
    // view is then on Tab's way and Left and Right scroll it: the view takes
    // the focus itself, never one of its scrollers, which a rebuild of the
    // content (a theme, zoom or language change) deletes.
    Q_PROPERTY(bool wideContent READ wideContent NOTIFY wideContentChanged)
    // The focus came by keyboard: its ring is shown.
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)

public:
    explicit HtmlQuestionContentView(QQuickItem *parent = nullptr);
    ~HtmlQuestionContentView() override;

    QString html() const { return m_html; }
    void setHtml(const QString &html);
    bool isLight() const { return m_isLight; }
    void setIsLight(bool isLight);
    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal size);
    bool inlineImages() const { return m_inlineImages; }
    void setInlineImages(bool inlineImages);
    bool opensLinks() const { return m_opensLinks; }
    void setOpensLinks(bool opensLinks);
    qreal margin() const { return m_leftMargin; }
    void setMargin(qreal margin);
    qreal leftMargin() const { return m_leftMargin; }
    void setLeftMargin(qreal value);
    qreal topMargin() const { return m_topMargin; }
    void setTopMargin(qreal value);
    qreal rightMargin() const { return m_rightMargin; }
    void setRightMargin(qreal value);
    qreal bottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(qreal value);
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);
    qreal contentScale() const { return m_contentScale; }
    void setContentScale(qreal scale);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    bool forceFontFamily() const { return m_forceFontFamily; }
    void setForceFontFamily(bool force);
    QColor textColor() const { return m_textColor; }
    QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);
    void setTextColor(const QColor &color);
    bool wideContent() const { return m_wideContent; }
    bool visualFocus() const { return m_visualFocus; }

    // Elements drawn by the caller instead of as HTML; rebuilds.
    void setInlineDrawing(HtmlInlineDrawingBuilder builder);

    // The built content (null before the first build), for tests.
    HtmlFlow *contentFlow() const { return m_flow; }
    // Builds now what a property change scheduled.
    void rebuildNow();

    // ---- derived values of a build -------------------------------------------
    // The family the content is drawn in: `fontFamily` when it is set and
    // either forced or the HTML has Devanagari; else none.
    static std::optional<QString> contentFontFamily(const QString &html, const QString &fontFamily, bool force);
    // Content with block pictures is zoomed inside a sideways scroller (it
    // still wraps to the column; the scroller takes what is wider).
    static bool imageOverflow(const QString &html, bool inlineImages);
    // What the view does to the HTML before rendering it.
    static QString preprocess(const QString &html, bool stripFamilies);

    // ---- clean-up of the service's HTML (feature screens apply these) --------
    static QString stripPercentageSize(const QString &html);
    static QString stripTextColor(const QString &html);
    static QString stripBackgroundStyle(const QString &html);
    static QString stripImageWidth(const QString &html);
    static QString stripLineHeight(const QString &html);
    static QString stripFontSize(const QString &html);
    static QString mapSymbolFont(const QString &html);
    // Letters inside elements set in the Symbol font (`font-family: Symbol`,
    // `<font face="Symbol">`) are that font's layout of Latin codes: mapped
    // to their symbols like the private-use range (TeX inside stays as it is).
    static QString mapSymbolFontFaces(const QString &html);
    static QString wrapBareTex(const QString &html);
    // Bare display math, \[…\] or $$…$$, wrapped in a math span like bare
    // inline math; a single $ is text (it is also the currency sign).
    static QString wrapBareDisplayTex(const QString &html);
    static QString stripFontFamily(const QString &html);
    static int fontFamilyParseCountForTesting();

    // ---- math -----------------------------------------------------------------
    static QString flattenNestedSvg(const QString &svg);
    static QString texBareRoots(const QString &tex);

signals:
    void htmlChanged();
    void isLightChanged();
    void fontSizeChanged();
    void inlineImagesChanged();
    void opensLinksChanged();
    void marginsChanged();
    void fontWeightChanged();
    void contentScaleChanged();
    void fontFamilyChanged();
    void forceFontFamilyChanged();
    void textColorChanged();
    void linkColorChanged();
    // A picture was tapped; the screens open it in the zoom dialog.
    void imageActivated(const QString &url);
    // A link was tapped, with its address as the content wrote it.
    void linkActivated(const QString &href);
    // The content was built again (tests and screens that measure it).
    void contentRebuilt();
    void wideContentChanged();
    void visualFocusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void updateWideContent();

private:
    void setVisualFocus(bool shown);
    void scheduleRebuild();
    void rebuild();
    void scheduleRelayout();
    void relayout();
    QQuickItem *createScroller(QQuickItem *parent);
    bool zoomed() const;

    QString m_html;
    bool m_isLight = true;
    qreal m_fontSize = 16;
    bool m_inlineImages = false;
    bool m_opensLinks = false;
    qreal m_leftMargin = 0;
    qreal m_topMargin = 0;
    qreal m_rightMargin = 0;
    qreal m_bottomMargin = 0;
    int m_fontWeight = 0;
    qreal m_contentScale = 1;
    QString m_fontFamily;
    bool m_forceFontFamily = false;
    QColor m_textColor;
    QColor m_linkColor;

    HtmlInlineDrawingBuilder m_inlineDrawing;
    std::shared_ptr<HtmlRenderSettings> m_settings;
    HtmlFlow *m_flow = nullptr;
    QQuickItem *m_zoomScroller = nullptr;
    // Every sideways scroller of the current build; a rebuild deletes them.
    QList<QPointer<QQuickItem>> m_scrollers;
    bool m_wideContent = false;
    bool m_visualFocus = false;
    bool m_imageOverflow = false;
    // The content has pictures, whose decoding follows the window.
    bool m_hasPictures = false;
    bool m_rebuildScheduled = false;
    bool m_relayoutScheduled = false;
    bool m_dirty = true;
};

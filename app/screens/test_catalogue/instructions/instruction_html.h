#pragma once

#include "utils/html/html_question_content_view.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

class HtmlNode;

// Readers of the inline CSS that instruction symbols are written in.
namespace instruction_css {
struct Border {
    double width = 0;
    QColor color;
    bool operator==(const Border &) const = default;
};
// The `style` attribute as property (lower case) to value; a later
// declaration of a property wins.
QHash<QString, QString> inlineCss(const HtmlNode &element);
QHash<QString, QString> parseStyle(const QString &style);
// "12", "12.5" or "12px"; nothing else.
std::optional<double> cssPx(const QString &value);
// white, black, transparent, #rgb, #rrggbb (always opaque); nothing else.
std::optional<QColor> cssColor(const QString &value);
// The first length and the first colour among the tokens; both are needed.
std::optional<Border> cssBorder(const QString &value);
} // namespace instruction_css

// A shape of the exam screen drawn natively in place of its HTML.
struct InstructionSymbol {
    enum class Kind { stack, button, box, triangle };
    Kind kind = Kind::box;
    QSizeF size;
    std::optional<QColor> fill;
    std::optional<instruction_css::Border> border;
    double radius = 0;
    bool circle = false;
    QString text;
    std::optional<QColor> textColor; // none: the surrounding text's colour
    double fontPx = 0;
    std::optional<QColor> dot;       // the centre circle of a radial gradient
    QColor triangleColor;
    QList<InstructionSymbol> children; // stack members, top to bottom
};

namespace instruction_symbols {
constexpr double shapeScale = 1.5;
constexpr double stackGap = 3;
constexpr double darkBackingPadding = 6;
// The symbol an element stands for, or none when it is ordinary HTML.
std::optional<InstructionSymbol> instructionSymbol(const HtmlNode &element);
// The HTML without its page colours (for the dark theme); symbols keep theirs.
QString withoutPageColours(const QString &html);
// The picture of a symbol in the line; `darkBacking` sets it on a white card.
HtmlInlineDrawing drawingOf(const InstructionSymbol &symbol, bool darkBacking, const QColor &inheritedText);
} // namespace instruction_symbols

// Instruction HTML with the exam screen's symbols drawn natively; in the
// dark theme the page colours of the HTML are dropped so the text stays
// readable, while the symbols keep theirs on a white card.
class InstructionHtml : public HtmlQuestionContentView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // Accepted for the callers that ask for it; every build here is quick.
    Q_PROPERTY(bool buildAsync READ buildAsync WRITE setBuildAsync NOTIFY buildAsyncChanged)
public:
    explicit InstructionHtml(QQuickItem *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    bool buildAsync() const { return m_buildAsync; }
    void setBuildAsync(bool value);

signals:
    void sourceChanged();
    void buildAsyncChanged();

private:
    void apply();

    QString m_source;
    bool m_buildAsync = false;
};

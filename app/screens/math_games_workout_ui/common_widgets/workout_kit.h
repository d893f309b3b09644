#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QSvgRenderer;

// The rules behind the workout screens' small elements, kept out of QML so
// they can be tested without a window.
namespace workout_kit {

// Whether a question or answer text may hold TeX at all; a cheap test run
// before the delimiter search.
bool containsLatex(const QString &text);

// A question text cut into plain runs and formulas. An empty list means the
// text has no delimited formula and is shown as one auto-sized plain text.
struct MathPiece {
    bool formula = false;
    QString text;
    bool operator==(const MathPiece &) const = default;
};
QList<MathPiece> mathPieces(const QString &text);
// The same with plain runs cut after each blank, so a line can wrap between
// words; joining the texts gives back the plain runs.
QList<MathPiece> mathWords(const QString &text);

// The size a formula's SVG asks for, read from its root tag only: "em"
// counts one font size, "ex" half of one. A side it does not give is absent.
struct FormulaSize {
    std::optional<double> width;
    std::optional<double> height;
};
FormulaSize formulaSize(const QString &svg, double fontSize);

// The difficulty meter: the selected level's place (an unknown level counts
// as the first) and the opacity of a filled bar below or at it.
int meterIndex(const QStringList &levels, const QString &selected);
double meterBarOpacity(int bar, int selected);

// The score hero: "%" appended unless already there; the non-blank facts
// joined by "  ·  " (empty when none).
QString heroAccuracy(const QString &accuracy);
QString heroFacts(const QStringList &facts);

} // namespace workout_kit

// The same rules for the workout screens' QML.
class WorkoutKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit WorkoutKit(QObject *parent = nullptr) : QObject(parent) {}

    // [{formula, text}] cut into words, empty for a plain text.
    Q_INVOKABLE QVariantList mathWords(const QString &text) const;
    Q_INVOKABLE int meterIndex(const QStringList &levels, const QString &selected) const
    {
        return workout_kit::meterIndex(levels, selected);
    }
    Q_INVOKABLE double meterBarOpacity(int bar, int selected) const
    {
        return workout_kit::meterBarOpacity(bar, selected);
    }
    Q_INVOKABLE QString heroAccuracy(const QString &accuracy) const { return workout_kit::heroAccuracy(accuracy); }
    Q_INVOKABLE QString heroFacts(const QStringList &facts) const { return workout_kit::heroFacts(facts); }
    // Seconds as "mm:ss"; none, empty or not a whole number gives "00:00".
    Q_INVOKABLE QString formatTime(const QVariant &seconds) const;
    // The address of a topic picture on the math-workout image host.
    Q_INVOKABLE QString imageUrl(const QString &path) const;
};

// One formula of a workout text drawn from the TeX engine's SVG in `color`.
// `rendered` stays false (the caller shows the formula's source as text)
// while the engine works, when it fails or when it is being reloaded.
class WorkoutFormula : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tex READ tex WRITE setTex NOTIFY texChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)
    // An answer of the engine is awaited.
    Q_PROPERTY(bool waiting READ waiting NOTIFY renderedChanged)
    // The size the SVG asks for (zero until rendered).
    Q_PROPERTY(double formulaWidth READ formulaWidth NOTIFY renderedChanged)
    Q_PROPERTY(double formulaHeight READ formulaHeight NOTIFY renderedChanged)

public:
    explicit WorkoutFormula(QQuickItem *parent = nullptr);
    ~WorkoutFormula() override;

    QString tex() const { return m_tex; }
    void setTex(const QString &tex);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool rendered() const { return m_renderer != nullptr; }
    bool waiting() const { return m_request != nullptr; }
    double formulaWidth() const { return m_size.width(); }
    double formulaHeight() const { return m_size.height(); }

    void paint(QPainter *painter) override;
    void componentComplete() override;

signals:
    void texChanged();
    void fontSizeChanged();
    void colorChanged();
    void renderedChanged();

private:
    void refresh();
    void show(const QString &svg);
    void clear();

    QString m_tex;
    double m_fontSize = 16;
    QColor m_color = Qt::black;
    QString m_svg;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QSizeF m_size;
    QObject *m_request = nullptr; // destroyed to cancel the engine request
    bool m_complete = false;
};

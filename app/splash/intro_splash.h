/*
 * Turns one elapsed time into the values an intro scene binds to, and declares the small items
 * that are painted rather than composed. IntroFx keeps a single IntroFrame, and its time-dependent
 * getters read from that frame, so values read between two changes belong to the same instant. The
 * painted items hold no reference to IntroFx: the scene passes sweep, glow and colour on to them
 * through their properties. Each item paints only from its own members and its size.
 */
#pragma once

#include "splash/splash_frame.h"

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The intro's texts and small elements at the elapsed time: lifts, landings,
// sweeps, glints, the founder credit, the motto and the loader, with every
// colour between its night and day form.
class IntroFx : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double elapsedMs READ elapsedMs WRITE setElapsedMs NOTIFY changed)
    Q_PROPERTY(double light READ light NOTIFY changed)
    Q_PROPERTY(double headlineOpacity READ headlineOpacity NOTIFY changed)
    Q_PROPERTY(double headlineY READ headlineY NOTIFY changed)
    Q_PROPERTY(double tickerOpacity READ tickerOpacity NOTIFY changed)
    Q_PROPERTY(double tickerY READ tickerY NOTIFY changed)
    Q_PROPERTY(QVariantList names READ names NOTIFY changed)
    Q_PROPERTY(QVariantList dots READ dots NOTIFY changed)
    Q_PROPERTY(double creditOpacity READ creditOpacity NOTIFY changed)
    Q_PROPERTY(double creditReveal READ creditReveal NOTIFY changed)
    Q_PROPERTY(double medallionOpacity READ medallionOpacity NOTIFY changed)
    Q_PROPERTY(double medallionScale READ medallionScale NOTIFY changed)
    Q_PROPERTY(double nameOpacity READ nameOpacity NOTIFY changed)
    Q_PROPERTY(double nameX READ nameX NOTIFY changed)
    Q_PROPERTY(double mottoOpacity READ mottoOpacity NOTIFY changed)
    Q_PROPERTY(double loaderFill READ loaderFill NOTIFY changed)
    Q_PROPERTY(QString headlineText READ headlineText NOTIFY changed)
    Q_PROPERTY(QString founderText READ founderText NOTIFY changed)
    Q_PROPERTY(QColor mottoColor READ mottoColor NOTIFY changed)
    Q_PROPERTY(QColor headlineColor READ headlineColor NOTIFY changed)
    Q_PROPERTY(QColor founderNameColor READ founderNameColor NOTIFY changed)
    Q_PROPERTY(QColor pillTop READ pillTop NOTIFY changed)
    Q_PROPERTY(QColor pillBottom READ pillBottom NOTIFY changed)
    Q_PROPERTY(QColor pillBorder READ pillBorder NOTIFY changed)
    Q_PROPERTY(QColor loaderTrack READ loaderTrack NOTIFY changed)
    Q_PROPERTY(QColor loaderLeft READ loaderLeft NOTIFY changed)
    Q_PROPERTY(QColor loaderRight READ loaderRight NOTIFY changed)
    Q_PROPERTY(QColor companyLineColor READ companyLineColor NOTIFY changed)
    Q_PROPERTY(QStringList tickerNames READ tickerNames CONSTANT)
    Q_PROPERTY(QString motto READ motto CONSTANT)
public:
    explicit IntroFx(QObject *parent = nullptr);

    // Plain text, not markup: headlineText() escapes both headline parts before it puts them
    // between tags.
    static inline const QString kHeadlineFirst = QStringLiteral("Crack Government Exams");
    static inline const QString kHeadlineSecond = QStringLiteral("with Confidence!");
    static inline const QString kFounderName = QStringLiteral("Ishaan Varma");
    static inline const QString kFounderRole = QStringLiteral("Founder");

    double elapsedMs() const { return m_elapsed; }
    // Time may run in either direction, as the frame is built from `ms` alone and not from the one
    // before.
    void setElapsedMs(double ms);
    // Refers to the member itself, which the next setElapsedMs() overwrites; take a copy to
    // compare two instants.
    const IntroFrame &frame() const { return m_frame; }

    double light() const { return m_frame.light; }
    double headlineOpacity() const { return m_frame.headlineOpacity; }
    double headlineY() const { return m_frame.headlineY; }
    double tickerOpacity() const { return m_frame.tickerOpacity; }
    double tickerY() const { return m_frame.tickerY; }
    // One map per word, in the frame's order. The maps hold no text, so a word is matched to its
    // entry by position alone.
    QVariantList names() const;
    QVariantList dots() const;
    double creditOpacity() const { return m_frame.creditOpacity; }
    double creditReveal() const { return m_frame.creditReveal; }
    double medallionOpacity() const { return m_frame.medallionOpacity; }
    double medallionScale() const { return m_frame.medallionScale; }
    double nameOpacity() const { return m_frame.nameOpacity; }
    double nameX() const { return m_frame.nameX; }
    double mottoOpacity() const { return m_frame.mottoOpacity; }
    double loaderFill() const { return m_frame.loaderFill; }
    // Rich text: the first line has a colour of its own.
    QString headlineText() const;
    // The name has no colour span and so takes the colour of the text item that shows it, which is
    // what founderNameColor is exposed for. The separator and the role bring their own colours.
    QString founderText() const;
    QColor headlineColor() const;
    // Not a property: it reaches the scene only inside headlineText(), as founderRoleColor() does
    // inside founderText().
    QColor headlineFirstColor() const;
    QColor founderNameColor() const;
    QColor founderRoleColor() const;
    QColor mottoColor() const;
    QColor pillTop() const;
    QColor pillBottom() const;
    QColor pillBorder() const;
    QColor loaderTrack() const;
    QColor loaderLeft() const;
    QColor loaderRight() const;
    QColor companyLineColor() const;
    // Constant, like the motto: bindings read it once, so text that came to depend on time would
    // need a notify signal.
    QStringList tickerNames() const;
    QString motto() const;

signals:
    // The one signal for everything that depends on time. A new property computed from the frame
    // has to name it as its notifier, or bindings to it stay at their first value.
    void changed();

private:
    QColor night(quint32 from, quint32 to) const;
    // Belongs together with m_frame: only the constructor and setElapsedMs() set the frame, and it
    // is the one for this time.
    double m_elapsed = 0;
    IntroFrame m_frame;
};

// A ticker name: white, or gold behind a passing bright band, with a soft
// halo while the band passes. The item is the word's box; the halo spills
// beyond it, so it paints into a larger child area.
class SplashWord : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(double sweepPos READ sweepPos WRITE setSweepPos NOTIFY effectChanged)
    Q_PROPERTY(double glow READ glow WRITE setGlow NOTIFY effectChanged)
    Q_PROPERTY(double textWidth READ textWidth NOTIFY textChanged)
    Q_PROPERTY(double textHeight READ textHeight NOTIFY textChanged)
    Q_PROPERTY(double pad READ pad CONSTANT)
public:
    explicit SplashWord(QQuickItem *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    double sweepPos() const { return m_sweepPos; }
    // At 0 or below the word stays plain white, with no gradient applied; at 1 the band has passed
    // and the word is gold.
    void setSweepPos(double v);
    double glow() const { return m_glow; }
    // At 0 or below render() returns the bare word and skips the brightening, the halo and its
    // blur.
    void setGlow(double v);
    // The width of the word alone, without `pad`; empty text gives 0.
    double textWidth() const;
    double textHeight() const;
    // Room on each side for the halo, in logical pixels. paint() draws from the item's origin, so
    // the word starts 24 pixels in from the left and the top, and an item must be textWidth + 48
    // wide to show it all.
    double pad() const { return 24; }
    static QFont font();
    // The word painted at device scale `ratio` into an image of its padded box.
    QImage render(double ratio) const;
    void paint(QPainter *painter) override;
signals:
    void textChanged();
    void effectChanged();

private:
    QString m_text;
    // Both change only the look and never the measured size, which is why they share effectChanged
    // and leave textChanged alone.
    double m_sweepPos = 0, m_glow = 0;
};

// The 3 × 3 dot between ticker names with its soft shadow of its own colour.
class SplashDot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit SplashDot(QQuickItem *parent = nullptr);
    QColor color() const { return m_color; }
    // The shadow takes its colour from the same value, so one call changes both.
    void setColor(const QColor &c);
    void paint(QPainter *painter) override;
signals:
    void colorChanged();

private:
    QColor m_color = Qt::white;
};

// The founder's round medallion: a night-blue field, the avatar clipped to
// the circle, a gold rim.
class SplashMedallion : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showAvatar READ showAvatar WRITE setShowAvatar NOTIFY showAvatarChanged)
public:
    explicit SplashMedallion(QQuickItem *parent = nullptr);
    bool showAvatar() const { return m_showAvatar; }
    // Switching it off leaves the field and the rim, and paint() then asks for no avatar image.
    void setShowAvatar(bool on);
    void paint(QPainter *painter) override;
signals:
    void showAvatarChanged();

private:
    bool m_showAvatar = true;
};

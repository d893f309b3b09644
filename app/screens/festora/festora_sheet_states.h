#pragma once

#include "model/festora/festora_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class FestoraHubScreenState;

// How the three answers of the invitation share the card's width: the
// largest of three sizes whose labels, measured at the text scale, fit one
// row (the slack shared 1.3 : 1 : 1), else the smallest over two lines.
// Text is drawn at whole pixel sizes, so a label is measured at the size
// it is drawn at: `pixelSize`, the size times the scale, cut to a whole one.
struct FestoraAnswerFit {
    double fontSize = 0;
    int pixelSize = 0;
    double sideSpace = 0;
    bool twoLines = false;
    double yesWidth = 0;
    double maybeWidth = 0;
    double noWidth = 0;

    // `measure` gives a label's width on one line at a pixel size, bold or
    // extra bold; the program measures Poppins with QFontMetricsF.
    using Measure = std::function<double(const QString &label, int pixelSize, bool extraBold)>;
    static FestoraAnswerFit forWidth(double available, double textScale, const Measure &measure);
    static FestoraAnswerFit forWidth(double available, double textScale);
    static double measurePoppins(const QString &label, int pixelSize, bool extraBold);
    static int drawnPixelSize(double fontSize, double textScale);
};

// What a pick of photos leaves: the files kept (only the first `free`
// looked at; a JPEG, PNG or WebP of at most 10 MiB, its size read only once
// its type passed) and the toasts that say what was left out, in order.
struct FestoraPhotoPick {
    static constexpr int maxPhotos = 10;
    static constexpr qint64 maxBytes = 10 * 1024 * 1024;

    QStringList kept;
    int skipped = 0;
    QStringList toasts;

    static FestoraPhotoPick judge(const QStringList &picked, int free, const std::function<qint64(const QString &)> &sizeOf);
};

// The selection sheet's form: exam, result year (this year to start),
// optional rank and post, sent through the hub's state holder. Locked while
// sending; a refusal keeps what was typed.
class FestoraSelectionForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FestoraHubScreenState *hub READ hub WRITE setHub NOTIFY hubChanged)
    Q_PROPERTY(QString exam MEMBER m_exam NOTIFY changed)
    Q_PROPERTY(QString year MEMBER m_year NOTIFY changed)
    Q_PROPERTY(QString rank MEMBER m_rank NOTIFY changed)
    Q_PROPERTY(QString post MEMBER m_post NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY hubChanged)
    Q_PROPERTY(QString yearHint READ yearHint NOTIFY hubChanged)
public:
    explicit FestoraSelectionForm(QObject *parent = nullptr);

    FestoraHubScreenState *hub() const { return m_hub; }
    void setHub(FestoraHubScreenState *hub);
    bool submitting() const { return m_submitting; }
    QString subtitle() const;
    QString yearHint() const;

    Q_INVOKABLE void submit();

signals:
    void hubChanged();
    void changed();
    void sent();

private:
    QCoro::Task<> send(QString exam, QString post, std::optional<QString> rank, QString year);

    QPointer<FestoraHubScreenState> m_hub;
    std::optional<qint64> m_ceremonyYear;
    QString m_exam, m_year, m_rank, m_post;
    bool m_submitting = false;
};

// The photos sheet's form: the ceremony (the first past one to start), up
// to ten chosen photos and the upload through the hub's state holder. A
// failed upload keeps the photos and the ceremony for another try.
class FestoraPhotosForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FestoraHubScreenState *hub READ hub WRITE setHub NOTIFY changed)
    Q_PROPERTY(QString ceremonyLabel READ ceremonyLabel NOTIFY changed)
    // [{value: index, label: "2025 · Jaipur"}] for the ceremony picker.
    Q_PROPERTY(QVariantList ceremonyOptions READ ceremonyOptions NOTIFY changed)
    Q_PROPERTY(int ceremonyIndex READ ceremonyIndex NOTIFY changed)
    Q_PROPERTY(bool canPickCeremony READ canPickCeremony NOTIFY changed)
    // file:// addresses of the chosen photos, in the order added.
    Q_PROPERTY(QStringList photos READ photos NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(QString countLabel READ countLabel NOTIFY changed)
    Q_PROPERTY(QString uploadLabel READ uploadLabel NOTIFY changed)
public:
    static constexpr int quality = 85;
    static constexpr int longestSide = 2560;

    explicit FestoraPhotosForm(QObject *parent = nullptr);

    FestoraHubScreenState *hub() const { return m_hub; }
    void setHub(FestoraHubScreenState *hub);
    QString ceremonyLabel() const;
    QVariantList ceremonyOptions() const;
    int ceremonyIndex() const { return m_ceremony; }
    bool canPickCeremony() const { return m_past.size() >= 2 && !m_uploading; }
    QStringList photos() const;
    const QStringList &files() const { return m_files; }
    bool canAdd() const { return m_files.size() < FestoraPhotoPick::maxPhotos && !m_uploading; }
    bool uploading() const { return m_uploading; }
    QString countLabel() const;
    QString uploadLabel() const;

    Q_INVOKABLE void chooseCeremony(int index);
    Q_INVOKABLE void addPhotos();
    Q_INVOKABLE void removePhoto(int index);
    Q_INVOKABLE void upload();

signals:
    void changed();
    void uploaded();

private:
    QCoro::Task<> pick();
    QCoro::Task<> send(QString eventId, QStringList files);

    QPointer<FestoraHubScreenState> m_hub;
    QList<FestoraEvent> m_past;
    int m_ceremony = 0;
    QStringList m_files;
    bool m_picking = false;
    bool m_uploading = false;
};

#pragma once

#include "response/onboarding/location_responses.h"
#include "utils/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state and city of a story: the lists offered and what is chosen.
// Each list starts with its placeholder ("Select State", "Select City", id
// -1), which is what stays chosen until the student picks a real one.
struct StoryLocations {
    QList<StateCityData> states;
    QList<CityData> cities;
    StateCityData state;
    CityData city;

    static StateCityData placeholderState();
    static CityData placeholderCity();
    // The placeholders alone, before the list came (and when it never does).
    static StoryLocations initial();

    // Where the student lives, as the profile keeps it: ids (-1 or none
    // when not set) and names.
    struct Saved {
        std::optional<qint64> stateId;
        QString stateName;
        std::optional<qint64> cityId;
        QString cityName;
    };
    // The service's states after the placeholder, with the saved state and
    // city chosen when they are found: by id, else by name (trimmed, in any
    // case). An empty list leaves the placeholders.
    static StoryLocations arrived(const QList<StateCityData> &serviceStates, const Saved &saved);

    // A state chosen from the list: its cities offered, the city cleared.
    void chooseState(int index);
    void chooseCity(int index);
};

// What the student typed, in the form's order.
struct StoryFields {
    QString name;
    QString exam;
    QString post;
    QString year;
    QString rank;
    QString experience;
};

namespace story_form {
// Every required field filled (the rank is optional) and a real state and
// city chosen.
bool complete(const StoryFields &fields, const StoryLocations &places);
// The story as the service reads it, in its order: the post under its three
// names, the place's ids under both spellings, the rank only when given.
OrderedJsonObject requestMap(const QString &userId, const StoryFields &fields, const StateCityData &state,
                             const CityData &city);
} // namespace story_form

// The form of a selected student's success story. Filled from the profile
// when it opens; the states arrive while it shows. Sending locks it; a
// refusal keeps everything for another try; `submitted` closes the dialog.
class CreateTestimonialForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString exam READ exam WRITE setExam NOTIFY fieldsChanged)
    Q_PROPERTY(QString post READ post WRITE setPost NOTIFY fieldsChanged)
    Q_PROPERTY(QString year READ year WRITE setYear NOTIFY fieldsChanged)
    Q_PROPERTY(QString rank READ rank WRITE setRank NOTIFY fieldsChanged)
    Q_PROPERTY(QString experience READ experience WRITE setExperience NOTIFY fieldsChanged)
    // A picked photo's file, or "": what the photo circle shows first.
    Q_PROPERTY(QString photo READ photo WRITE setPhoto NOTIFY photoChanged)
    Q_PROPERTY(QString photoUrl READ photoUrl NOTIFY photoChanged)
    // The profile picture's address, or "".
    Q_PROPERTY(QString profilePicture READ profilePicture CONSTANT)
    Q_PROPERTY(QString stateName READ stateName NOTIFY placesChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY placesChanged)
    Q_PROPERTY(bool stateChosen READ stateChosen NOTIFY placesChanged)
    Q_PROPERTY(bool cityChosen READ cityChosen NOTIFY placesChanged)
    // [{index, name}] for the pickers, the placeholder first.
    Q_PROPERTY(QVariantList stateOptions READ stateOptions NOTIFY placesChanged)
    Q_PROPERTY(QVariantList cityOptions READ cityOptions NOTIFY placesChanged)
    Q_PROPERTY(int stateIndex READ stateIndex NOTIFY placesChanged)
    Q_PROPERTY(int cityIndex READ cityIndex NOTIFY placesChanged)
    Q_PROPERTY(bool loadingPlaces READ loadingPlaces NOTIFY placesChanged)
    Q_PROPERTY(bool stateEnabled READ stateEnabled NOTIFY placesChanged)
    Q_PROPERTY(bool cityEnabled READ cityEnabled NOTIFY placesChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(int rankLimit READ rankLimit CONSTANT)
public:
    static constexpr int maxRankLength = 24;

    explicit CreateTestimonialForm(QObject *parent = nullptr);
    static int rankLimit() { return maxRankLength; }

    QString name() const { return m_fields.name; }
    QString exam() const { return m_fields.exam; }
    QString post() const { return m_fields.post; }
    QString year() const { return m_fields.year; }
    QString rank() const { return m_fields.rank; }
    QString experience() const { return m_fields.experience; }
    void setName(const QString &text) { setField(m_fields.name, text); }
    void setExam(const QString &text) { setField(m_fields.exam, text); }
    void setPost(const QString &text) { setField(m_fields.post, text); }
    void setYear(const QString &text) { setField(m_fields.year, text); }
    // Cut to 24 characters.
    void setRank(const QString &text) { setField(m_fields.rank, text.left(maxRankLength)); }
    void setExperience(const QString &text) { setField(m_fields.experience, text); }
    QString photo() const { return m_photo.value_or(QString()); }
    void setPhoto(const QString &file);
    QString photoUrl() const;
    QString profilePicture() const { return m_profilePicture; }

    const StoryLocations &places() const { return m_places; }
    QString stateName() const { return m_places.state.name; }
    QString cityName() const { return m_places.city.name; }
    bool stateChosen() const { return m_places.state.id != -1; }
    bool cityChosen() const { return m_places.city.id != -1; }
    QVariantList stateOptions() const;
    QVariantList cityOptions() const;
    int stateIndex() const;
    int cityIndex() const;
    bool loadingPlaces() const { return m_loadingPlaces; }
    bool stateEnabled() const { return !m_loadingPlaces; }
    bool cityEnabled() const { return !m_loadingPlaces && stateChosen(); }
    bool submitting() const { return m_submitting; }

    Q_INVOKABLE void chooseState(int index);
    Q_INVOKABLE void chooseCity(int index);
    Q_INVOKABLE void pickPhoto();
    Q_INVOKABLE void submit();

signals:
    void fieldsChanged();
    void photoChanged();
    void placesChanged();
    void submittingChanged();
    // The service took the story: the dialog closes with true.
    void submitted();

private:
    void setField(QString &field, const QString &text);
    QCoro::Task<> loadPlaces(StoryLocations::Saved saved);
    QCoro::Task<> runPickPhoto();
    QCoro::Task<> send(OrderedJsonObject story, std::optional<QString> photo);

    StoryFields m_fields;
    std::optional<QString> m_photo;
    QString m_profilePicture;
    StoryLocations m_places = StoryLocations::initial();
    bool m_loadingPlaces = true;
    bool m_picking = false;
    bool m_submitting = false;
};

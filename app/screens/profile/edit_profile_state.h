#pragma once

#include "model/user/user_models.h"
#include "response/onboarding/location_responses.h"
#include "response/test_catalogue/catalogue_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QAbstractListModel>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// The packages with zones, one row each: packageId, packageName and the
// name of the zone in effect ("" when the stored one is no longer offered).
class EditProfileZoneRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { PackageIdRole = Qt::UserRole + 1, PackageNameRole, ZoneNameRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    struct Row {
        QString packageId;
        QString packageName;
        QString zoneName;
    };
    // Rows whose name changed are told apart from a new list.
    void show(QList<Row> rows);

private:
    QList<Row> m_rows;
};

// The edit profile page. The stored profile is read afresh whenever a value
// is needed; the page keeps only what the student typed or picked, so loads
// that land late (the stored user, the service's copy, the state list) never
// overwrite typed text and a pick of the stored value again is told apart
// from no pick at all.
class EditProfileState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The two inputs; a keystroke tells only what follows the typed text.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY textsChanged)
    Q_PROPERTY(QString fatherName READ fatherName WRITE setFatherName NOTIFY textsChanged)
    // The e-mail with a zero-width space before its first "@", so a long
    // address can wrap there.
    Q_PROPERTY(QString emailLabel READ emailLabel NOTIFY changed)
    Q_PROPERTY(QString mobileLabel READ mobileLabel NOTIFY changed)
    Q_PROPERTY(QString photoUrl READ photoUrl NOTIFY changed)
    // A file URL of the photo picked here, "" when none is pending.
    Q_PROPERTY(QString pendingPhoto READ pendingPhotoUrl NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY formChanged)
    // The page may close without asking "Discard changes?".
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY formChanged)
    // Save acts: there are changes, and none is being or has been sent.
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString stateLabel READ stateLabel NOTIFY changed)
    Q_PROPERTY(QString cityLabel READ cityLabel NOTIFY changed)
    Q_PROPERTY(QString dobLabel READ dobLabel NOTIFY changed)
    // The date of birth as "yyyy-MM-dd" for the sheet, "" when none.
    Q_PROPERTY(QString dob READ dobText NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString gender READ gender NOTIFY changed)
    // Up to three groups of {category: {id, name, image}, count}, then the
    // number of exams outside them; the label when there are no exams.
    Q_PROPERTY(QVariantList examGroups READ examGroups NOTIFY changed)
    Q_PROPERTY(int examsBeyond READ examsBeyond NOTIFY changed)
    Q_PROPERTY(QString examsLabel READ examsLabel NOTIFY changed)
    // The packages that offer zones, in the service's order.
    Q_PROPERTY(QAbstractListModel *zones READ zones CONSTANT)
    // The account deletion page is part of this program's build.
public:
    explicit EditProfileState(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString fatherName() const { return m_fatherName; }
    void setFatherName(const QString &name);
    QString emailLabel() const;
    QString mobileLabel() const { return mobileLabelFor(m_mobile); }
    QString photoUrl() const { return m_photoUrl; }
    QString pendingPhotoUrl() const;
    std::optional<QString> pendingPhoto() const { return m_pendingPhoto; }
    bool saving() const { return m_saving; }
    bool hasChanges() const;
    bool canLeave() const { return m_left || m_saving || !hasChanges(); }
    bool canSave() const { return !m_left && !m_saving && hasChanges(); }
    QString stateLabel() const;
    QString cityLabel() const;
    QString dobLabel() const;
    QString dobText() const;
    QString category() const { return m_category; }
    QString gender() const { return m_gender; }
    QVariantList examGroups() const;
    int examsBeyond() const;
    QString examsLabel() const;
    QVariantList zoneRows() const;
    QAbstractListModel *zones() { return &m_zoneRows; }
    // Package id to the zone picked here, where it differs from the stored one.
    QMap<QString, QString> changedZones() const;

    // The pickers: {items, selected, title, subtitle, searchHint} for the
    // picker sheet over rows of {id, name}; an empty map, after a toast
    // saying why, when there is nothing to pick from yet.
    Q_INVOKABLE QVariantMap statePicker() const;
    Q_INVOKABLE QVariantMap cityPicker() const;
    Q_INVOKABLE QVariantMap categoryPicker() const;
    Q_INVOKABLE QVariantMap genderPicker() const;
    Q_INVOKABLE QVariantMap zonePicker(const QString &packageId) const;
    Q_INVOKABLE void pickState(qint64 id);
    Q_INVOKABLE void pickCity(qint64 id);
    // "yyyy-MM-dd"; anything else is ignored.
    Q_INVOKABLE void pickDob(const QString &date);
    Q_INVOKABLE void pickCategory(const QString &category);
    Q_INVOKABLE void pickGender(const QString &gender);
    Q_INVOKABLE void pickZone(const QString &packageId, const QString &zoneId);
    // The exam picker in its editing mode; refused while saving.
    Q_INVOKABLE void pickExams();
    // A photo from the gallery, at most 5 MB; refused while saving.
    Q_INVOKABLE void choosePhoto();
    Q_INVOKABLE void dropPendingPhoto();
    // The Save action: checks the form, then sends it once.
    Q_INVOKABLE void save();
    Q_INVOKABLE void openDeleteAccount();
    // The student chose to discard the changes: the page closes.
    Q_INVOKABLE void discard();

    // Tests and the screen's info rows.
    static QString mobileLabelFor(const QString &mobile);
    static constexpr qint64 maxPhotoBytes = 5 * 1024 * 1024;
    // Takes a picked file; false (after a toast) when it is too large.
    bool acceptPhoto(const QString &path);
    void setClock(Clock *clock);
    // The exams picked here, as the exam picker returned them.
    void setPickedExams(QList<CategoryItem> exams);

signals:
    void changed();
    void textsChanged();
    // Anything that may change hasChanges and canLeave.
    void formChanged();
    // Saved, or discarded: the page closes.
    void leave();

private:
    // Tells every listener: a load or a pick.
    void notify();
    void showZones();
    const UserDetailsData *storedUser() const;
    void loadUserData(bool force);
    void loadAdditionalDetails();
    QCoro::Task<> loadStates();
    QCoro::Task<> loadMainCategories();
    QCoro::Task<> loadMyZones();
    QCoro::Task<> refreshAtStart();
    QCoro::Task<> waitForStore();
    QCoro::Task<> runPickExams(QStringList preselected);
    QCoro::Task<> runChoosePhoto();
    QCoro::Task<> send();

    QString savedName() const;
    QString savedText(const std::optional<QString> UserDetailsData::*field) const;
    std::optional<QDate> savedDob() const;
    const StateCityData *savedState() const;
    const CityData *savedCity() const;
    const StateCityData *currentState() const;
    const CityData *currentCity() const;
    QList<CategoryItem> examsInEffect() const;
    std::optional<QString> zoneInEffect(const MyPackageZone &package) const;

    QString m_name;
    QString m_email;
    QString m_mobile;
    QString m_fatherName;
    QString m_photoUrl;
    std::optional<QString> m_pendingPhoto;
    bool m_saving = false;
    bool m_left = false;
    bool m_detailsLoaded = false;
    QList<MyPackageZone> m_zonePackages;
    EditProfileZoneRows m_zoneRows;
    QHash<QString, QString> m_zoneChoices;
    QList<StateCityData> m_states;
    std::optional<StateCityData> m_pickedState;
    std::optional<CityData> m_pickedCity;
    std::optional<QList<CategoryItem>> m_pickedExams;
    QHash<QString, MainCategoryItem> m_mainCategories;
    std::optional<QDate> m_dob;
    QString m_category;
    QString m_gender;
    Clock *m_clock;
};

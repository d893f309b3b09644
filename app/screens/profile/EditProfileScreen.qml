import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// Editing the profile: photo, names, birth date, category, gender, place,
// exams and zones; the mobile number and e-mail shown, locked.
Rectangle {
    id: screen
    objectName: "editProfileScreen"
    color: AppColors.surface
    focus: true

    EditProfileState {
        id: edit
        objectName: "editProfileState"
        onLeave: AppRouter.maybePop()
    }

    PopScope {
        canPop: edit.canLeave
        onPopRefused: screen.confirmLeave()
    }
    T.StackView.onActivated: forceActiveFocus()

    function takeFocus() {
        const focused = screen.Window.window ? screen.Window.window.activeFocusItem : null
        if (focused) focused.focus = false
    }
    function confirmLeave() {
        takeFocus()
        ZvSheets.confirm(screen, "Discard changes?", "Your edits to the profile haven't been saved.", "Discard",
                         "Keep editing", {destructive: true, confirmIsPrimary: true},
                         function(yes) { if (yes) edit.discard() })
    }
    // Opens the picker a state holder describes; an empty description was refused there.
    function openPicker(description, onPicked) {
        if (!description.items) return
        ZvSheets.showPicker(screen, function(item) { return item.name }, description.items, description.selected,
                            description.title, {subtitle: description.subtitle, searchHint: description.searchHint},
                            function(item) { if (item) onPicked(item.id) })
    }
    function openPhotoSheet() {
        if (edit.saving) return
        takeFocus()
        ZvSheets.show(screen, photoSheet, {}, {})
    }

    Component {
        id: photoSheet
        Column {
            objectName: "editPhotoSheet"
            width: parent ? parent.width : 360
            ZvSheetHeader { width: parent.width; title: "Profile photo"; subtitle: "JPG or PNG, up to 5 MB." }
            ZvSheetOption { objectName: "editPhotoGallery"; glyph: "photo_library"; label: "Choose from gallery"; isFirst: true; focus: true
                            onTap: edit.choosePhoto() }
            ZvSheetOption { objectName: "editPhotoRemove"; visible: edit.pendingPhoto !== ""; glyph: "delete_outline"; label: "Remove photo"
                            destructive: true; onTap: edit.dropPendingPhoto() }
            ZvSheetCancel { }
        }
    }

    component SectionLabel: Text {
        topPadding: 18; bottomPadding: 8; leftPadding: 4
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold; font.letterSpacing: 0.8
        font.capitalization: Font.AllUppercase
        color: AppColors.textSecondary
    }
    component EditCard: Rectangle {
        default property alias rows: rowsColumn.data
        width: parent ? parent.width : 360
        height: rowsColumn.height
        radius: 16
        color: AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
        clip: true
        Column { id: rowsColumn; width: parent.width }
    }
    component EditRow: T.AbstractButton {
        id: row
        property string title
        property string value
        property int lines: 1
        property bool locked: false
        property bool picker: false
        property bool opensPage: false
        property bool isLast: false
        property bool tinted: false
        property alias input: inputSlot.data
        property alias trailing: trailingSlot.data
        readonly property bool hasInput: inputSlot.children.length > 0
        width: parent ? parent.width : 360
        implicitHeight: Math.max(52, valueText.implicitHeight + 24)
        focusPolicy: hasInput ? Qt.NoFocus : Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: title + ", " + (value === "" ? "none" : value)
        TapKeys.onTapped: clicked()
        background: Rectangle {
            color: row.tinted ? AppColors.withOpacity(AppColors.accentBlue, 0.06)
                              : row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.05) : "transparent"
            Rectangle { visible: !row.isLast; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.borderLight }
        }
        contentItem: RowLayout {
            spacing: 8
            Item { implicitWidth: 6 }
            Text {
                // The title takes what the value leaves; a long one (a
                // package's name) is cut short so that the value can be read.
                Layout.maximumWidth: Math.round(Math.max(row.width * 0.35,
                    row.width - valueText.implicitWidth - trailingSlot.implicitWidth - 60 * AppTheme.textScale))
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
            Item {
                id: inputSlot
                visible: row.hasInput
                Layout.fillWidth: true
                // As tall as the input's text, which grows with the text scale.
                implicitHeight: Math.max(28, row.hasInput ? inputSlot.children[0].implicitHeight : 0)
            }
            Text {
                id: valueText
                objectName: "editRowValue"
                visible: !row.hasInput
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: row.value === "" ? "—" : row.value
                textFormat: Text.PlainText
                wrapMode: row.lines > 1 ? Text.Wrap : Text.NoWrap
                maximumLineCount: row.lines
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold
                color: row.value === "" ? AppColors.textTertiary : AppColors.textPrimary
            }
            Row { id: trailingSlot; spacing: 4 }
            Text {
                visible: row.locked || row.picker || row.opensPage
                text: row.locked ? "lock" : row.picker ? "expand_more" : "chevron_right"
                textFormat: Text.PlainText
                font.family: "Material Icons Round"; font.pixelSize: (row.locked ? 14 : 20) * AppTheme.textScale
                color: AppColors.textTertiary
            }
            Item { implicitWidth: 6 }
        }
        ZvFocusRing { cornerRadius: 4; anchors.margins: 1 }
    }
    component RowInput: C.TextField {
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignRight
        verticalAlignment: TextInput.AlignVCenter
        padding: 0
        color: AppColors.textPrimary
        placeholderTextColor: AppColors.textTertiary
        selectByMouse: true
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold
        background: null
        onAccepted: focus = false
    }

    // Header: back, title, the logo in the middle, Save.
    Rectangle {
        id: topBar
        width: parent.width
        height: 56
        color: AppColors.surface
        ZvBackButton {
            id: back
            objectName: "editProfileBack"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            onTap: AppRouter.maybePop()
        }
        Text {
            objectName: "editProfileTitle"
            anchors {
                left: back.right; leftMargin: 10; verticalCenter: parent.verticalCenter
                right: logo.visible ? logo.left : saveButton.left; rightMargin: 10
            }
            text: "Edit profile"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Image {
            id: logo
            objectName: "editProfileLogo"
            anchors.centerIn: parent
            visible: screen.width >= 420
            width: 32; height: 32
            sourceSize: Qt.size(64, 64)
            source: Utils.appLogo(AppColors.dark)
            fillMode: Image.PreserveAspectFit
        }
        ZvPrimaryButton {
            id: saveButton
            objectName: "editProfileSave"
            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            height: 38
            label: "Save"
            loading: edit.saving
            enabled: edit.canSave
            opacity: enabled || edit.saving ? 1 : 0.4
            onTap: edit.save()
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.borderLight }
    }

    // One list over the packages with zones; the fixed rows above them are
    // its header, the account's deletion its footer.
    ListView {
        id: body
        objectName: "editProfileBody"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
        readonly property real columnWidth: Math.min(width - 32, 640)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: edit.zones
        // The header grows as its loads land (the name, the exams' marks);
        // a view still at its top stays there instead of hiding the photo.
        property bool pinnedToTop: true
        onMovementStarted: pinnedToTop = false
        onOriginYChanged: if (pinnedToTop) contentY = originY
        // Scrolls only as far as it takes to show what the keyboard reached.
        ZvKeysInSight { flickable: body; margin: 8; onMoved: body.pinnedToTop = body.contentY <= body.originY }
        header: Item {
            width: body.width
            height: column.height + 16
            Column {
                id: column
                width: body.columnWidth
                x: (parent.width - width) / 2; y: 16
                spacing: 0

                // The avatar, the name as typed and the photo's actions.
                Row {
                    width: parent.width
                    spacing: 14
                    T.AbstractButton {
                        id: avatar
                        objectName: "editAvatar"
                        width: 64; height: 64
                        focusPolicy: Qt.TabFocus
                        Accessible.name: "Change photo"
                        TapKeys.onTapped: clicked()
                        onClicked: screen.openPhotoSheet()
                        Rectangle {
                            anchors.fill: parent
                            radius: 32
                            color: AppColors.dark ? "#1C2A44" : "#ECEBE8"
                            border.width: 2.5; border.color: "#FFD400"
                            Text {
                                anchors.centerIn: parent
                                visible: edit.pendingPhoto === "" && (edit.photoUrl === "" || picture.status === CachedNetworkImage.Error)
                                text: "person"; font.family: "Material Icons Round"; font.pixelSize: 32
                                textFormat: Text.PlainText
                                color: AppColors.textTertiary
                            }
                            Image {
                                objectName: "editPendingPhoto"
                                anchors.centerIn: parent
                                width: 58; height: 58
                                visible: edit.pendingPhoto !== ""
                                source: edit.pendingPhoto
                                sourceSize: Qt.size(104, 104)
                                fillMode: Image.PreserveAspectCrop
                                layer.enabled: visible
                            }
                            ExtendedNetworkImage {
                                id: picture
                                anchors.centerIn: parent
                                width: 58; height: 58
                                url: edit.pendingPhoto === "" ? edit.photoUrl : ""
                                fit: CachedNetworkImage.Cover
                                decodeWidth: 104; decodeHeight: 104
                                visible: url !== "" && status === CachedNetworkImage.Ready
                            }
                            ZvSpinner {
                                anchors.centerIn: parent
                                size: 26 * 64 / 104
                                visible: picture.url !== "" && picture.status === CachedNetworkImage.Loading
                            }
                        }
                        Rectangle {
                            anchors { right: parent.right; bottom: parent.bottom }
                            width: 22; height: 22; radius: 11
                            color: AppColors.textPrimary
                            Text { anchors.centerIn: parent; text: "photo_camera"; font.family: "Material Icons Round"; font.pixelSize: 13; color: AppColors.surface }
                        }
                        ZvFocusRing { cornerRadius: 32 }
                    }
                    Column {
                        width: parent.width - 64 - 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Text {
                            objectName: "editNameShown"
                            width: parent.width
                            text: edit.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Row {
                            spacing: 10
                            ZvOutlinedPill {
                                objectName: "editChangePhoto"
                                label: "Change photo"
                                glyph: "photo_camera"
                                onTap: screen.openPhotoSheet()
                            }
                            T.Button {
                                objectName: "editRevertPhoto"
                                visible: edit.pendingPhoto !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                focusPolicy: Qt.TabFocus
                                TapKeys.onTapped: clicked()
                                onClicked: edit.dropPendingPhoto()
                                contentItem: Text { text: "Revert"; font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold; color: "#C2272D" }
                                background: Item { }
                                ZvFocusRing { cornerRadius: 6 }
                            }
                        }
                    }
                }

                SectionLabel { text: "Your details" }
                EditCard {
                    EditRow {
                        id: nameRow
                        title: "Full name"
                        tinted: nameInput.activeFocus
                        onClicked: nameInput.forceActiveFocus()
                        input: RowInput {
                            id: nameInput
                            objectName: "editNameInput"
                            placeholderText: "Enter your full name"
                            text: edit.name
                            onTextEdited: edit.name = text
                        }
                    }
                    EditRow {
                        objectName: "editMobileRow"
                        title: "Mobile"; value: edit.mobileLabel; locked: true; lines: 2
                        onClicked: MyWidget.showInfoSnackBar(screen, "Phone number cannot be changed. Please contact support team.")
                    }
                    EditRow {
                        objectName: "editEmailRow"
                        title: "Email"; value: edit.emailLabel; locked: true; lines: 2
                        onClicked: MyWidget.showInfoSnackBar(screen, "Email address cannot be changed. Please contact support team.")
                    }
                    EditRow {
                        objectName: "editStateRow"
                        title: "State"; value: edit.stateLabel; picker: true
                        onClicked: screen.openPicker(edit.statePicker(), function(id) { edit.pickState(id) })
                    }
                    EditRow {
                        objectName: "editCityRow"
                        title: "City"; value: edit.cityLabel; picker: true; isLast: true
                        onClicked: screen.openPicker(edit.cityPicker(), function(id) { edit.pickCity(id) })
                    }
                }

                SectionLabel { text: "Additional details" }
                EditCard {
                    EditRow {
                        title: "Father's name"
                        tinted: fatherInput.activeFocus
                        onClicked: fatherInput.forceActiveFocus()
                        input: RowInput {
                            id: fatherInput
                            objectName: "editFatherInput"
                            placeholderText: "Enter father's name"
                            inputMethodHints: Qt.ImhNoPredictiveText
                            text: edit.fatherName
                            onTextEdited: edit.fatherName = text
                        }
                    }
                    EditRow {
                        objectName: "editDobRow"
                        title: "Date of birth"; value: edit.dobLabel; picker: true
                        onClicked: ProfileSheets.showDobSheet(screen, edit.dob, function(date) { if (date) edit.pickDob(date) })
                    }
                    EditRow {
                        objectName: "editCategoryRow"
                        title: "Category"; value: edit.category; picker: true
                        onClicked: screen.openPicker(edit.categoryPicker(), function(id) { edit.pickCategory(id) })
                    }
                    EditRow {
                        objectName: "editGenderRow"
                        title: "Gender"; value: edit.gender; picker: true; isLast: true
                        onClicked: screen.openPicker(edit.genderPicker(), function(id) { edit.pickGender(id) })
                    }
                }

                SectionLabel { text: "Security" }
                EditCard {
                    ProfileRow {
                        objectName: "editChangePassword"
                        glyph: "lock_outline"; title: "Change password"; isLast: true
                        onClicked: if (!edit.saving) ProfileSheets.showChangePasswordSheet(screen)
                    }
                }

                SectionLabel { text: "Exams" }
                EditCard {
                    EditRow {
                        objectName: "editExamsRow"
                        title: "Preparing for"; opensPage: true; isLast: true
                        value: edit.examGroups.length > 0 ? "" : edit.examsLabel
                        onClicked: edit.pickExams()
                        trailing: Row {
                            visible: edit.examGroups.length > 0
                            spacing: 6
                            Repeater {
                                // At most three groups, made by the state holder.
                                model: edit.examGroups
                                delegate: Row {
                                    required property var modelData
                                    spacing: 2
                                    Rectangle {
                                        width: 24; height: 24; radius: 12
                                        color: "white"
                                        border.width: 1; border.color: AppColors.borderLight
                                        ZvMainCategoryMark { anchors.centerIn: parent; size: 18; category: modelData.category }
                                    }
                                    Text { anchors.verticalCenter: parent.verticalCenter; text: "+" + modelData.count
                                    textFormat: Text.PlainText
                                           font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textSecondary }
                                }
                            }
                            Text {
                                objectName: "editExamsBeyond"
                                visible: edit.examsBeyond > 0
                                anchors.verticalCenter: parent.verticalCenter
                                text: "+" + edit.examsBeyond
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textSecondary
                            }
                        }
                    }
                }

                SectionLabel { text: "My zones"; visible: body.count > 0 }
            }
        }
        delegate: Item {
            id: zoneRow
            required property string packageId
            required property string packageName
            required property string zoneName
            required property int index
            readonly property bool first: index === 0
            readonly property bool last: index === body.count - 1
            width: body.width
            height: row.height
            // A slice of the card: its rounded top on the first row, its
            // rounded bottom on the last.
            Item {
                x: (parent.width - body.columnWidth) / 2
                width: body.columnWidth
                height: parent.height
                clip: true
                Rectangle {
                    anchors { fill: parent; topMargin: zoneRow.first ? 0 : -20; bottomMargin: zoneRow.last ? 0 : -20 }
                    radius: 16
                    color: AppColors.containerColor
                    border.width: 1; border.color: AppColors.borderLight
                }
                EditRow {
                    id: row
                    objectName: "editZone_" + zoneRow.packageId
                    width: parent.width
                    title: zoneRow.packageName
                    value: zoneRow.zoneName
                    lines: 2
                    picker: true
                    isLast: zoneRow.last
                    onClicked: screen.openPicker(edit.zonePicker(zoneRow.packageId),
                                                 function(id) { edit.pickZone(zoneRow.packageId, id) })
                    trailing: ZvTag {
                        visible: zoneRow.zoneName === ""
                        label: "Pick again"
                        accent: "#E8A500"
                    }
                }
            }
        }
        footer: Item {
            width: body.width
            height: 28 + 50 + 40
            ZvOutlinedButton {
                objectName: "editDeleteAccount"
                x: (parent.width - width) / 2; y: 28
                width: body.columnWidth
                height: 50
                label: "Delete my account"
                glyph: "delete_outline"
                foreground: "#C2272D"
                borderColor: AppColors.withOpacity("#C2272D", 0.45)
                onTap: edit.openDeleteAccount()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Window
import Zolvani

// The story of a selected student: name, exam, post, place, rank, year and
// a few lines, with a photo. `finished` says whether the story went in; a
// modal route of the router while it is up, like the sheets.
T.Popup {
    id: dialog
    objectName: "createTestimonialDialog"
    property string initialPhoto
    signal finished(bool submitted)
    readonly property color accent: AppColors.dark ? "#FFD400" : "#0066EB"
    property bool _submitted: false
    property var _modalKey: 0
    property var keysKept

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: 16
    y: 24
    width: (parent ? parent.width : 400) - 32
    height: Math.min((parent ? parent.height : 700) - 48, head.implicitHeight + form.implicitHeight + foot.implicitHeight + 32)
    padding: 0
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    background: Rectangle { objectName: "createTestimonialFrame"; radius: 20; color: AppColors.containerColor }

    CreateTestimonialForm {
        id: story
        objectName: "createTestimonialForm"
        photo: dialog.initialPhoto
        onSubmitted: { dialog._submitted = true; dialog.close() }
    }
    function send() {
        // The keyboard leaves the fields before they lock.
        content.forceActiveFocus()
        story.submit()
    }
    function pickState() {
        if (!story.stateEnabled) return
        ZvSheets.showPicker(dialog.contentItem, function(item) { return item.name }, story.stateOptions,
                            story.stateOptions[story.stateIndex], "State", {searchHint: "Search state"},
                            function(item) { if (item) story.chooseState(item.index) })
    }
    function pickCity() {
        if (!story.cityEnabled) return
        ZvSheets.showPicker(dialog.contentItem, function(item) { return item.name }, story.cityOptions,
                            story.cityOptions[story.cityIndex], "City", {searchHint: "Search city"},
                            function(item) { if (item) story.chooseCity(item.index) })
    }

    contentItem: FocusScope {
        id: content
        focus: true
        // The form follows the keyboard: what Tab reaches is scrolled into sight.
        ZvKeysInSight { flickable: scroller; margin: 12; enabled: dialog.opened }

        RowLayout {
            id: head
            x: 16; y: 14; width: parent.width - 32
            spacing: 12
            Text { text: "rate_review"; font.family: "Material Icons Round"; font.pixelSize: 26; color: dialog.accent }
            Column {
                Layout.fillWidth: true
                Text {
                    objectName: "createTestimonialTitle"
                    width: parent.width
                    text: "Create Testimonial"
                    font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                Text {
                    width: parent.width
                    text: "Share your success journey with everyone"
                    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
            }
            ZvHeaderButton {
                objectName: "createTestimonialClose"
                semanticLabel: "Close"
                onTap: dialog.close()
                Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textPrimary }
            }
        }

        Flickable {
            id: scroller
            objectName: "createTestimonialScroller"
            anchors { left: parent.left; right: parent.right; top: head.bottom; topMargin: 10; bottom: foot.top; bottomMargin: 6 }
            clip: true
            contentHeight: form.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: form
                x: 16; width: scroller.width - 32
                spacing: 6

                T.AbstractButton {
                    id: photoButton
                    objectName: "createTestimonialPhoto"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 76; implicitHeight: 76
                    focusPolicy: Qt.StrongFocus
                    enabled: !story.submitting
                    Accessible.role: Accessible.Button
                    Accessible.name: "Tap to upload photo"
                    TapKeys.onTapped: clicked()
                    onClicked: story.pickPhoto()
                    background: Rectangle { radius: 38; color: "transparent"; border.width: 2; border.color: dialog.accent }
                    contentItem: Item {
                        Image {
                            objectName: "createTestimonialPickedPhoto"
                            anchors.centerIn: parent
                            width: 72; height: 72
                            visible: story.photoUrl !== ""
                            source: story.photoUrl
                            sourceSize: Qt.size(144, 144)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                        CachedNetworkImage {
                            id: profilePicture
                            visible: false
                            url: story.photoUrl === "" ? story.profilePicture : ""
                            fit: CachedNetworkImage.Cover
                            decodeWidth: Math.ceil(72 * Screen.devicePixelRatio)
                        }
                        ZvRoundedPicture {
                            objectName: "createTestimonialProfilePhoto"
                            anchors.centerIn: parent
                            width: 72; height: 72
                            radius: 36
                            visible: profilePicture.url !== "" && profilePicture.status === CachedNetworkImage.Ready
                            source: profilePicture
                        }
                        ZvSpinner {
                            anchors.centerIn: parent
                            size: 20
                            visible: profilePicture.url !== "" && profilePicture.status === CachedNetworkImage.Loading
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: story.photoUrl === "" && (profilePicture.url === "" || profilePicture.status === CachedNetworkImage.Error)
                            text: "person"; font.family: "Material Icons Round"; font.pixelSize: 40
                            color: AppColors.textTertiary
                        }
                        Rectangle {
                            anchors { right: parent.right; bottom: parent.bottom }
                            width: 24; height: 24; radius: 12
                            color: dialog.accent
                            Text { anchors.centerIn: parent; text: "photo_camera"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.dark ? "black" : "white" }
                        }
                    }
                    ZvFocusRing { cornerRadius: 38 }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Tap to upload photo"
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                    color: AppColors.textSecondary
                }

                ZvFieldLabel { text: "Name"; color: dialog.accent; Layout.topMargin: 6 }
                StoryTextField {
                    id: nameField
                    objectName: "createTestimonialName"
                    Layout.fillWidth: true
                    accent: dialog.accent
                    placeholderText: "Enter your name"
                    enabled: !story.submitting
                    text: story.name
                    onTextChanged: if (text !== story.name) story.name = text
                    onNext: examField.forceActiveFocus()
                }
                ZvFieldLabel { text: "Exam cleared"; color: dialog.accent; Layout.topMargin: 6 }
                StoryTextField {
                    id: examField
                    objectName: "createTestimonialExam"
                    Layout.fillWidth: true
                    accent: dialog.accent
                    placeholderText: "E.g., Railway NTPC, SSC CGL"
                    enabled: !story.submitting
                    text: story.exam
                    onTextChanged: if (text !== story.exam) story.exam = text
                    onNext: postField.forceActiveFocus()
                }
                ZvFieldLabel { text: "Post selected for"; color: dialog.accent; Layout.topMargin: 6 }
                StoryTextField {
                    id: postField
                    objectName: "createTestimonialPost"
                    Layout.fillWidth: true
                    accent: dialog.accent
                    placeholderText: "E.g., Assistant Loco Pilot"
                    enabled: !story.submitting
                    text: story.post
                    onTextChanged: if (text !== story.post) story.post = text
                    onNext: stateField.forceActiveFocus()
                }
                ZvFieldLabel { text: "State"; color: dialog.accent; Layout.topMargin: 6 }
                ZvSelectField {
                    id: stateField
                    objectName: "createTestimonialState"
                    Layout.fillWidth: true
                    label: "State"
                    value: story.stateName
                    placeholder: !story.stateChosen
                    enabled: story.stateEnabled && !story.submitting
                    opacity: enabled ? 1 : 0.55
                    onTap: dialog.pickState()
                    ZvSpinner {
                        objectName: "createTestimonialPlacesLoading"
                        visible: story.loadingPlaces
                        size: 18
                        anchors { right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter }
                    }
                }
                ZvFieldLabel { text: "City"; color: dialog.accent; Layout.topMargin: 6 }
                ZvSelectField {
                    id: cityField
                    objectName: "createTestimonialCity"
                    Layout.fillWidth: true
                    label: "City"
                    value: story.cityName
                    placeholder: !story.cityChosen
                    enabled: story.cityEnabled && !story.submitting
                    opacity: enabled ? 1 : 0.55
                    onTap: dialog.pickCity()
                }
                ZvFieldLabel { text: "Rank (optional)"; color: dialog.accent; Layout.topMargin: 6 }
                StoryTextField {
                    id: rankField
                    objectName: "createTestimonialRank"
                    Layout.fillWidth: true
                    accent: dialog.accent
                    placeholderText: "E.g., AIR 12 or State Rank 3"
                    maximumLength: story.rankLimit
                    enabled: !story.submitting
                    text: story.rank
                    onTextChanged: if (text !== story.rank) story.rank = text
                    onNext: yearField.forceActiveFocus()
                }
                ZvFieldLabel { text: "Year of selection"; color: dialog.accent; Layout.topMargin: 6 }
                StoryTextField {
                    id: yearField
                    objectName: "createTestimonialYear"
                    Layout.fillWidth: true
                    accent: dialog.accent
                    placeholderText: "E.g., 2026"
                    inputMethodHints: Qt.ImhDigitsOnly
                    enabled: !story.submitting
                    text: story.year
                    onTextChanged: if (text !== story.year) story.year = text
                    onNext: experienceField.forceActiveFocus()
                }
                ZvFieldLabel { text: "Your Experience"; color: dialog.accent; Layout.topMargin: 6 }
                C.TextArea {
                    id: experienceField
                    objectName: "createTestimonialExperience"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    // Three lines to start with; it grows with what is written.
                    Layout.preferredHeight: Math.max(implicitHeight, 3 * font.pixelSize * 1.5 + topPadding + bottomPadding)
                    leftPadding: 14; rightPadding: 14; topPadding: 12; bottomPadding: 12
                    font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale
                    color: AppColors.textPrimary
                    placeholderText: "Write your review and study tips..."
                    placeholderTextColor: AppColors.textTertiary
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    enabled: !story.submitting
                    Accessible.name: "Your Experience"
                    // Tab leaves the text for the buttons, as in every other field.
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: cancelButton
                    text: story.experience
                    onTextChanged: if (text !== story.experience) story.experience = text
                    background: Rectangle {
                        radius: 12
                        color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
                        border.width: experienceField.activeFocus ? 2 : 1
                        border.color: experienceField.activeFocus ? dialog.accent : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
                    }
                }
            }
        }

        RowLayout {
            id: foot
            x: 16; width: parent.width - 32
            anchors.bottom: parent.bottom; anchors.bottomMargin: 14
            spacing: 10
            ZvOutlinedButton {
                id: cancelButton
                objectName: "createTestimonialCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Cancel"
                enabled: !story.submitting
                onTap: dialog.close()
            }
            ZvPrimaryButton {
                id: submitButton
                objectName: "createTestimonialSubmit"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                label: story.submitting ? "" : "Submit"
                glyph: story.submitting ? "" : "check"
                loading: story.submitting
                enabled: !story.submitting
                fillColor: dialog.accent
                foreground: AppColors.dark ? "black" : "white"
                onTap: dialog.send()
            }
        }
    }

    Component.onCompleted: {
        keysKept = ZvKit.keepKeys(dialog, keysKept)
        _modalKey = AppRouter.pushModal("createTestimonialDialog")
    }
    onOpened: nameField.forceActiveFocus(Qt.TabFocusReason)
    Connections {
        target: AppRouter
        // Popped from outside (the back action): closed without a story.
        function onModalClosed(key) { if (key === dialog._modalKey) { dialog._modalKey = 0; dialog.close() } }
    }
    onClosed: {
        if (_modalKey) AppRouter.popModal(_modalKey, null)
        ZvKit.giveKeysBack(dialog, keysKept)
        const submitted = _submitted
        destroy()
        finished(submitted)
    }
}

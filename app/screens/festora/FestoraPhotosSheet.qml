import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// Photos of a past ceremony, up to ten at a time, for its page once
// approved. Closes once the service took them; a failure keeps them.
ColumnLayout {
    id: sheet
    objectName: "festoraPhotosSheet"
    property FestoraHubScreenState hub
    spacing: 8
    implicitWidth: 360
    readonly property real tileSide: Math.max(0, (width - 24) / 4)

    FestoraPhotosForm {
        id: form
        objectName: "festoraPhotosForm"
        hub: sheet.hub
        onUploaded: {
            const s = ZvKit.sheetOf(sheet)
            if (s) s.done(true)
        }
    }

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Share Festora photos"
        subtitle: "They appear on the ceremony page once approved"
        showClose: true
    }
    ZvFieldLabel { text: "Ceremony" }
    ZvSelectField {
        objectName: "festoraPhotosCeremony"
        Layout.fillWidth: true
        label: "Ceremony"
        value: form.ceremonyLabel
        onTap: if (form.canPickCeremony)
                   ZvSheets.showOptions(sheet, "Ceremony", form.ceremonyOptions, form.ceremonyIndex,
                                        function(index) { if (index !== undefined) form.chooseCeremony(index) })
    }
    ZvFieldLabel {
        objectName: "festoraPhotosCount"
        Layout.topMargin: 6
        text: form.countLabel
    }
    Flow {
        objectName: "festoraPhotoTiles"
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            // The student's own few files, at most ten.
            model: form.photos
            Item {
                id: tile
                required property string modelData
                required property int index
                objectName: "festoraPhotoTile" + index
                width: sheet.tileSide; height: sheet.tileSide
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: tile.modelData
                        sourceSize.width: 300
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                }
                T.AbstractButton {
                    objectName: "festoraRemovePhoto"
                    visible: !form.uploading
                    anchors { top: parent.top; right: parent.right; margins: 4 }
                    width: 24; height: 24
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Remove photo"
                    TapKeys.onTapped: clicked()
                    onClicked: form.removePhoto(tile.index)
                    background: Rectangle { radius: 12; color: "#99000000" }
                    contentItem: Text {
                        text: "close"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Material Icons Round"; font.pixelSize: 16
                        color: "white"
                    }
                    ZvFocusRing { cornerRadius: 12 }
                }
            }
        }
        T.AbstractButton {
            id: addTile
            objectName: "festoraAddPhotos"
            visible: form.photos.length < 10
            enabled: form.canAdd
            width: sheet.tileSide; height: sheet.tileSide
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Add photos"
            TapKeys.onTapped: clicked()
            onClicked: form.addPhotos()
            background: Rectangle { radius: 12; color: AppColors.dark ? "#2A2A2E" : "#F4F3F0" }
            contentItem: Text {
                text: "add_photo_alternate"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                font.family: "Material Icons Round"; font.pixelSize: 26
                color: AppColors.textSecondary
            }
            ZvFocusRing { cornerRadius: 12 }
        }
    }
    Text {
        Layout.fillWidth: true
        text: "JPEG, PNG or WebP, under 10 MB each."
        wrapMode: Text.Wrap
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
    }
    ZvPrimaryButton {
        objectName: "festoraPhotosUpload"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: form.uploadLabel
        onTap: form.upload()
    }
}

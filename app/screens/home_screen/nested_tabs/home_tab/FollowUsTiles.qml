import QtQuick
import QtQuick.Templates as T
import Zolvani

// The follow-us tiles, one per platform that has somewhere to go, sharing the width.
Row {
    id: followRow
    // The tiles' state: the applied brand settings' follow-us platforms.
    required property var holder
    spacing: 8
    readonly property real share: (width - 8 * (followRow.holder.followTiles.length - 1)) / Math.max(1, followRow.holder.followTiles.length)
    Repeater {
        model: followRow.holder.followTiles
        delegate: T.AbstractButton {
            id: social
            required property var modelData
            objectName: "followTile_" + modelData.key
            width: followRow.share
            implicitHeight: 58
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.spoken
            TapKeys.onTapped: clicked()
            onClicked: followRow.holder.openFollow(modelData.key)
            background: Rectangle {
                radius: 18
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
            }
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: 38; height: 38; radius: 11
                    color: social.modelData.color
                    gradient: social.modelData.gradient.length > 0 ? instagramFill : null
                    Gradient {
                        id: instagramFill
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "#FEDA75" }
                        GradientStop { position: 0.35; color: "#FA7E1E" }
                        GradientStop { position: 0.7; color: "#D62976" }
                        GradientStop { position: 1.0; color: "#962FBF" }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: social.modelData.glyph
                        font.family: social.modelData.textGlyph ? "Poppins" : "Material Icons Round"
                        font.pixelSize: 16; font.bold: social.modelData.textGlyph
                        color: "white"
                    }
                }
            }
            ZvFocusRing { cornerRadius: 18 }
        }
    }
}

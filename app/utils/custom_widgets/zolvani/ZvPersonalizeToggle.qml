import QtQuick
import QtQuick.Templates as T
import Zolvani

T.AbstractButton {
    id: toggle
    property bool open: false
    signal tap()
    property color openFill: AppColors.sectionBand
    readonly property color tone: open ? AppColors.textPrimary : AppColors.textSecondary
    width: parent ? parent.width : 360
    implicitHeight: row.implicitHeight + 26
    Accessible.role: Accessible.Button
    Accessible.name: "Personalize"
    onClicked: tap()
    TapKeys.onTapped: clicked()
    ZvFocusRing { anchors.margins: 0; cornerRadius: 16 }
    background: Rectangle { color: toggle.open ? toggle.openFill : "transparent" }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 0
            Text { anchors.verticalCenter: parent.verticalCenter; text: "tune"; font.family: "Material Icons Round"; font.pixelSize: 18; color: toggle.tone }
            Item { width: 8; height: 1 }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Personalize"; font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.DemiBold; color: toggle.tone }
            Item { width: 6; height: 1 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 20; color: toggle.tone
                rotation: toggle.open ? 180 : 0
                Behavior on rotation { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 220 } }
            }
        }
    }
}

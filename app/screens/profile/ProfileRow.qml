import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One row of a profile card: icon square, title, value, trailing, chevron.
T.AbstractButton {
    id: row
    property string glyph
    property string title
    property string value
    property bool destructive: false
    property bool isLast: false
    property bool showChevron: true
    property bool locked: false
    default property alias trailing: trailingSlot.data
    width: parent ? parent.width : 360
    implicitHeight: 54
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: value === "" ? title : title + ", " + value
    TapKeys.onTapped: clicked()
    background: Rectangle {
        color: row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
        Rectangle {
            visible: !row.isLast
            anchors.bottom: parent.bottom
            width: parent.width; height: 1
            color: AppColors.borderLight
        }
    }
    contentItem: Item {
        RowLayout {
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            spacing: 0
            Rectangle {
                implicitWidth: 34; implicitHeight: 34; radius: 10
                color: row.destructive ? AppColors.tintRed : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
                Text {
                    anchors.centerIn: parent
                    text: row.glyph
                    textFormat: Text.PlainText
                    font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale
                    color: row.destructive ? "#C2272D" : AppColors.textPrimary
                }
            }
            Item { implicitWidth: 12 }
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.Bold
                color: row.destructive ? "#C2272D" : AppColors.textPrimary
            }
            Text {
                objectName: "profileRowValue"
                visible: row.value !== ""
                text: row.value
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textSecondary
                rightPadding: 6
            }
            Item { id: trailingSlot; implicitWidth: childrenRect.width; implicitHeight: childrenRect.height }
            Text {
                visible: row.locked
                text: "lock"
                textFormat: Text.PlainText
                font.family: "Material Icons Round"; font.pixelSize: 16 * AppTheme.textScale
                color: AppColors.textTertiary
                rightPadding: 6
            }
            Text {
                visible: row.showChevron
                text: "chevron_right"
                textFormat: Text.PlainText
                font.family: "Material Icons Round"; font.pixelSize: 20 * AppTheme.textScale
                color: AppColors.textTertiary
            }
        }
    }
    ZvFocusRing { cornerRadius: 12 }
}

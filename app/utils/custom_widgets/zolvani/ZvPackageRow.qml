import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The list row of a test package: emblem, title, subtitle, optional extra
// line and an action pill; the whole card reports the tap.
T.AbstractButton {
    id: row
    property string imageUrl
    property string title
    // [{text, color?, bold?}]
    property var subtitleSpans: []
    property Component extra: null
    property string actionLabel
    property bool highlight: false
    // A small pill beside the action ("Free"); none when empty.
    property string badge
    signal tap()

    implicitWidth: 360
    implicitHeight: content.implicitHeight + 24
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: tap()

    background: Rectangle {
        objectName: "zvPackageCard"
        radius: 16
        color: AppColors.containerColor
        border.width: 1
        border.color: row.highlight ? AppColors.withOpacity("#E8A500", AppColors.dark ? 0.45 : 0.35)
                                    : AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#16140F", 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
            visible: row.pressed
        }
    }

    contentItem: Item {
        RowLayout {
            id: content
            x: 12; y: 12
            width: row.width - 12 - 8
            spacing: 0
            ZvPackageEmblem { imageUrl: row.imageUrl; Layout.alignment: Qt.AlignVCenter }
            Item { implicitWidth: 12 }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                Text {
                    objectName: "zvPackageTitle"
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                    lineHeight: 1.25
                    maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Item { width: 1; height: 4; visible: row.subtitleSpans.length > 0 }
                Text {
                    objectName: "zvPackageSubtitle"
                    width: parent.width
                    visible: row.subtitleSpans.length > 0
                    text: ZvRowsKit.spansText(row.subtitleSpans)
                    textFormat: Text.StyledText
                    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                    lineHeight: 1.3
                    maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                    color: AppColors.textSecondary
                }
                Item { width: 1; height: 4; visible: row.extra !== null }
                Loader { width: parent.width; active: row.extra !== null; visible: active; sourceComponent: row.extra }
                Item { width: 1; height: 10 }
                Row {
                    spacing: 8
                    InkPill { label: row.actionLabel; onTap: row.clicked() }
                    Rectangle {
                        objectName: "zvPackageBadge"
                        visible: row.badge !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        width: badgeText.implicitWidth + 16
                        height: badgeText.implicitHeight + 6
                        radius: height / 2
                        color: AppColors.withOpacity("#1E7A47", AppColors.dark ? 0.22 : 0.12)
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: row.badge
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.dark ? "#4FD08A" : "#1E7A47"
                        }
                    }
                }
            }
            Item { implicitWidth: 4 }
            Text {
                Layout.alignment: Qt.AlignVCenter
                text: "chevron_right"
                font.family: "Material Icons Round"; font.pixelSize: 22
                color: AppColors.textTertiary
            }
        }
    }

    ZvFocusRing { cornerRadius: 16 }

    component InkPill: T.AbstractButton {
        id: pill
        property string label
        signal tap()
        objectName: "zvInkPill"
        implicitWidth: pillText.implicitWidth + 32
        implicitHeight: pillText.implicitHeight + 14
        focusPolicy: Qt.NoFocus // the row itself takes the focus and the key
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: tap()
        background: Rectangle {
            radius: height / 2
            color: AppColors.textPrimary
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: AppColors.withOpacity(AppColors.surface, 0.12)
                visible: pill.pressed
            }
        }
        contentItem: Text {
            id: pillText
            text: pill.label
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.surface
        }
    }
}

import QtQuick
import Zolvani

// How much of the disk the downloads use, beside other apps and the free space.
Column {
    id: line
    property var figures: ({})
    readonly property real app: figures.app || 0
    readonly property real other: figures.other || 0
    width: parent ? parent.width : 300
    topPadding: 28
    spacing: 8
    Item {
        width: parent.width
        height: usedText.implicitHeight
        Text {
            id: usedText
            objectName: "storageUsedText"
            textFormat: Text.StyledText
            text: "<b>" + (line.figures.usedText || "") + "</b> used by Zolvani"
            font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textSecondary
        }
        Text {
            objectName: "storageFreeText"
            anchors.right: parent.right
            text: line.figures.freeText || ""
            font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
    Item {
        id: bar
        objectName: "storageBar"
        visible: !!line.figures.showBar
        width: parent.width
        height: 4
        readonly property real gap: line.app > 0 && line.other > 0 ? 2 : 0
        readonly property real appWidth: line.app > 0 ? Math.min(width, Math.max(3, line.app * width)) : 0
        readonly property real otherWidth: Math.max(0, Math.min(line.other * width, width - appWidth - gap))
        Rectangle { anchors.fill: parent; radius: 2; color: AppColors.withOpacity("#7F7F8C", 0.18) }
        Rectangle { width: bar.otherWidth; height: 4; radius: 2; color: AppColors.withOpacity("#7F7F8C", 0.38) }
        Rectangle {
            objectName: "storageAppSegment"
            x: bar.otherWidth + bar.gap
            width: bar.appWidth; height: 4; radius: 2; color: "#E8A500"
        }
    }
    Flow {
        visible: bar.visible
        width: parent.width
        spacing: 14
        Repeater {
            model: [{ c: "#E8A500", t: "Zolvani" }, { c: AppColors.withOpacity("#7F7F8C", 0.38), t: "Other apps" },
                    { c: AppColors.withOpacity("#7F7F8C", 0.18), t: "Free" }]
            delegate: Row {
                required property var modelData
                spacing: 6
                Rectangle { width: 8; height: 8; radius: 4; color: modelData.c; anchors.verticalCenter: parent.verticalCenter }
                Text { text: modelData.t; textFormat: Text.PlainText; font.pixelSize: 11.5 * AppTheme.textScale; color: AppColors.textSecondary }
            }
        }
    }
}

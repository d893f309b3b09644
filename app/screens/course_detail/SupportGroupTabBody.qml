import QtQuick
import QtQuick.Layouts
import Zolvani

// The Groups tab: the course's doubt groups, joined through their messenger.
Column {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: tab
    objectName: "SupportGroupTabBody"
    property var pageState
    property real bottomClearance: 0
    // The scroll view that holds the tab.
    property Flickable listScroller: null
    width: parent ? parent.width : 0
    topPadding: 6
    bottomPadding: bottomClearance

    ZvWindowedRows {
        objectName: "groupRows"
        width: tab.width
        scroller: tab.listScroller
        rowHeight: 72
        model: tab.pageState.doubtGroups
        delegate: Item {
            required property var modelData
            required property int index
            objectName: "groupRow_" + index
            width: tab.width
            height: 72
            // Tab reaches each group, Enter or Space opens it.
            activeFocusOnTab: true
            readonly property bool visualFocus: activeFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.accessibleName
            TapKeys.space: true
            TapKeys.onTapped: tab.pageState.openGroup(modelData.link)
            ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
            readonly property color tone: modelData.colour.length > 0 ? modelData.colour : cd.ink2
            RowLayout {
                anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                spacing: 14
                Rectangle {
                    width: 44; height: 44; radius: 22
                    color: Qt.rgba(parent.parent.tone.r, parent.parent.tone.g, parent.parent.tone.b, modelData.tint)
                    Text {
                        anchors.centerIn: parent
                        text: modelData.glyph
                        font.family: "Material Icons Round"; font.pixelSize: 22
                        color: parent.parent.parent.tone
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "groupName"
                        Layout.fillWidth: true
                        text: modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 15; font.weight: Font.DemiBold
                        color: cd.ink
                    }
                    Text {
                        objectName: "groupSubtitle"
                        Layout.fillWidth: true
                        text: modelData.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                    }
                }
                Text { text: "open_in_new"; font.family: "Material Icons Round"; font.pixelSize: 20; color: cd.ink2 }
            }
            Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.pageState.openGroup(modelData.link) }
        }
    }
}

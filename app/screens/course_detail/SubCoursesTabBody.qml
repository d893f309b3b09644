import QtQuick
import QtQuick.Layouts
import Zolvani

// The Courses tab of a combined course: each course opens its own page.
Column {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: tab
    objectName: "SubCoursesTabBody"
    property var pageState
    property real bottomClearance: 0
    // The scroll view that holds the tab.
    property Flickable listScroller: null
    width: parent ? parent.width : 0
    topPadding: 6
    bottomPadding: bottomClearance

    ZvWindowedRows {
        id: rows
        objectName: "subCourseRows"
        width: tab.width
        scroller: tab.listScroller
        rowHeight: 78
        model: tab.pageState.subCourses
        delegate: Item {
            required property var modelData
            required property int index
            objectName: "subCourseRow_" + modelData.id
            width: tab.width
            height: 78
            // Tab reaches each course, Enter or Space opens it.
            activeFocusOnTab: true
            readonly property bool visualFocus: activeFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.title
            TapKeys.space: true
            TapKeys.onTapped: tab.pageState.openSubCourse(modelData.id, modelData.title)
            ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
            RowLayout {
                anchors { fill: parent; leftMargin: 16; rightMargin: 12 }
                spacing: 12
                Rectangle {
                    width: 96; height: 54; radius: 8; clip: true
                    color: cd.indigoSoft
                    Image {
                        anchors.centerIn: parent
                        visible: modelData.banner.length === 0
                        width: 30; height: 30
                        fillMode: Image.PreserveAspectFit
                        source: visible ? Utils.appLogo(AppColors.dark) : ""
                    }
                    ExtendedNetworkImage {
                        anchors.fill: parent
                        visible: modelData.banner.length > 0
                        url: modelData.banner
                        fit: CachedNetworkImage.Cover
                        decodeWidth: Math.max(1, Math.min(4096, Math.round(96 * Screen.devicePixelRatio)))
                        // While it loads the tinted box shows; a failure shows the logo.
                        loadingComponent: Item {}
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        objectName: "subCourseTitle"
                        Layout.fillWidth: true
                        text: modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 14; font.weight: Font.DemiBold
                        color: cd.ink
                    }
                    Text {
                        objectName: "subCourseValidity"
                        visible: modelData.validity.length > 0
                        Layout.fillWidth: true
                        text: modelData.validity
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                    }
                }
                Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.ink2 }
            }
            Rectangle { visible: index < rows.count - 1; anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.pageState.openSubCourse(modelData.id, modelData.title) }
        }
    }
}

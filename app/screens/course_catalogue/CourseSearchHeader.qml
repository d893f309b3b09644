import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The search field of a catalogue list with the thin progress strip below
// it. The strip keeps its height when idle, so the list never moves.
Item {
    id: header
    property string hint: "Search courses, teachers"
    property bool busy: false
    readonly property alias text: field.text
    signal edited(string text)
    // The clear button emptied the field.
    signal cleared()
    function setText(value) { field.text = value; field.cursorPosition = value.length }
    function clear() { field.clear() }
    implicitHeight: 62

    C.TextField {
        id: field
        objectName: "courseSearchField"
        x: 16; y: 10
        width: parent.width - 32
        height: 40
        placeholderText: header.hint
        color: AppColors.textPrimary
        placeholderTextColor: AppColors.textTertiary
        font.pixelSize: 14 * AppTheme.textScale
        leftPadding: 38
        rightPadding: 36
        background: Rectangle {
            radius: 12
            color: AppColors.dark ? AppColors.softBg : AppColors.surface
            border.color: AppColors.borderLight
            // Raised a little in the light theme.
            Rectangle {
                visible: !AppColors.dark
                z: -1
                anchors { fill: parent; topMargin: 1; bottomMargin: -1 }
                radius: parent.radius
                color: AppColors.withOpacity("#000000", 0.05)
            }
        }
        onTextEdited: header.edited(text)
        Text {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: "search"
            font.family: "Material Icons Round"
            font.pixelSize: 18
            color: AppColors.textTertiary
        }
        Text {
            objectName: "courseSearchClear"
            visible: field.text.length > 0
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            text: "close"
            font.family: "Material Icons Round"
            font.pixelSize: 18
            color: AppColors.textSecondary
            Accessible.role: Accessible.Button
            Accessible.name: "Clear search"
            TapHandler { onTapped: { field.clear(); header.cleared() } }
        }
    }
    Item {
        objectName: "courseSearchProgress"
        visible: header.busy
        x: 24; y: 56; width: parent.width - 48; height: 3
        clip: true
        Rectangle { anchors.fill: parent; radius: 2; color: AppColors.withOpacity(AppColors.tintAmber, 0.35) }
        Rectangle {
            id: runner
            width: parent.width * 0.35
            height: parent.height
            radius: 2
            color: AppColors.tintAmber
            NumberAnimation on x {
                running: header.busy && header.visible
                loops: Animation.Infinite
                from: -runner.width; to: runner.parent.width
                duration: 1100
                easing.type: Easing.InOutQuad
            }
        }
    }
}

import QtQuick
import Zolvani

// "Follow Zolvani": the home's follow-us tiles in a sheet.
Column {
    id: body
    property var sheet
    required property var holder
    width: parent ? parent.width : 360
    ZvSheetHeader {
        width: parent.width
        title: "Follow Zolvani"
        subtitle: "Free classes, current affairs and exam updates"
        showClose: true
    }
    Item { width: 1; height: 16 }
    FollowUsTiles { objectName: "followUsTiles"; width: parent.width; holder: body.holder }
    Item { width: 1; height: 8 }
}

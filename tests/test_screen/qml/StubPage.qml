import QtQuick

Rectangle {
    objectName: "stubPage"
    color: "#EEEEEE"
}

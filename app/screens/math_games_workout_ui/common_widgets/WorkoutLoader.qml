import QtQuick
import Zolvani

Item {
    objectName: "workoutLoader"
    anchors.fill: parent
    ZvSpinner { anchors.centerIn: parent; size: 28 }
}

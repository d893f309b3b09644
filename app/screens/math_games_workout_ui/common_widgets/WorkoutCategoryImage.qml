import QtQuick
import Zolvani

// A math topic's picture from the image host; the calculator when it fails.
Item {
    id: image
    objectName: "workoutCategoryImage"
    property string path
    property real size: 32
    width: size; height: size
    implicitWidth: size; implicitHeight: size
    ExtendedNetworkImage {
        anchors.fill: parent
        url: WorkoutKit.imageUrl(image.path)
        fit: CachedNetworkImage.Contain
        boxWidth: image.size; boxHeight: image.size
        loadingComponent: Component { Item { } }
        errorComponent: Component {
            Text {
                objectName: "workoutCategoryFallback"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "calculate"
                font.family: "Material Icons Outlined"; font.pixelSize: image.size * 0.6
                color: AppColors.textSecondary
            }
        }
    }
}

import QtQuick
import Zolvani

// The round package emblem: the package picture in a white ring on a warm
// disc, the product logo without a picture or when it fails.
Rectangle {
    id: emblem
    property string imageUrl
    width: 52; height: 52; radius: 26
    implicitWidth: 52; implicitHeight: 52
    color: AppColors.dark ? "#1C1C1F" : "#F3EEE4"

    Rectangle {
        x: 3; y: 3; width: 46; height: 46; radius: 23
        color: "white"
        Item {
            id: face
            x: 1; y: 1; width: 44; height: 44

            Component {
                id: logo
                Image {
                    objectName: "zvEmblemLogo"
                    anchors.fill: parent
                    anchors.margins: 3
                    source: Utils.appLogo(AppColors.dark)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }
            ExtendedNetworkImage {
                id: net
                anchors.fill: parent
                url: emblem.imageUrl
                boxWidth: 52; boxHeight: 52
                decodeWidth: 52; decodeHeight: 52
                // Also shown at once without an address.
                errorComponent: logo
                // Square and upright pictures are shown whole; banners stay
                // cropped to the circle.
                completedComponent: Component {
                    Item {
                        readonly property bool whole: ZvRowsKit.emblemShowsWhole(net.picture.pictureSize)
                        ZvShapedPicture {
                            objectName: "zvEmblemPicture"
                            anchors.fill: parent
                            anchors.margins: parent.whole ? 3 : 0
                            source: net.picture
                            contain: parent.whole
                            radius: width / 2
                        }
                    }
                }
            }
        }
    }
}

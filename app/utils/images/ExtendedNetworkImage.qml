import QtQuick
import QtQuick.Shapes
import Zolvani

// A network picture decoded at its drawn size, with a loading state (a ring
// and the percentage when the size is known) and a failure state (the logo,
// or the caller's own elements).
Item {
    id: root

    property alias url: picture.url
    property alias fit: picture.fit
    property alias boxWidth: picture.boxWidth
    property alias boxHeight: picture.boxHeight
    property alias decodeWidth: picture.decodeWidth
    property alias decodeHeight: picture.decodeHeight
    property alias fullSize: picture.fullSize
    readonly property alias status: picture.status
    readonly property alias progress: picture.progress
    // The loaded picture, for a completed element that draws it itself.
    readonly property alias picture: picture
    property Component loadingComponent: null
    property Component errorComponent: null
    // Shown instead of the picture once it is there, when given.
    property Component completedComponent: null

    CachedNetworkImage {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        visible: root.completedComponent === null
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            if (picture.status === CachedNetworkImage.Loading)
                return root.loadingComponent ? root.loadingComponent : defaultLoading
            if (picture.status === CachedNetworkImage.Error)
                return root.errorComponent ? root.errorComponent : defaultError
            if (picture.status === CachedNetworkImage.Ready)
                return root.completedComponent
            return null
        }
    }

    Component {
        id: defaultLoading
        Item {
            objectName: "loading"
            Item {
                id: ring
                objectName: "loadingRing"
                anchors.centerIn: parent
                width: 24
                height: 24
                readonly property bool indeterminate: picture.progress <= 0
                ZvWindowShape {
                    anchors.fill: parent
                    sourceComponent: Shape {
                        ShapePath {
                            strokeColor: "#9E9E9E"
                            strokeWidth: 2
                            fillColor: "transparent"
                            PathAngleArc { centerX: 12; centerY: 12; radiusX: 11; radiusY: 11; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: "#4E5CB9"
                            strokeWidth: 2
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc {
                                centerX: 12; centerY: 12; radiusX: 11; radiusY: 11
                                startAngle: -90
                                sweepAngle: ring.indeterminate ? 90 : 360 * Math.min(1, picture.progress)
                            }
                        }
                    }
                }
                // Turns only in sight: a picture still coming below the
                // fold, or on a covered page, keeps the window drawing.
                // With less motion asked for it stands still.
                RotationAnimator on rotation {
                    running: ring.indeterminate && ring.OnScreen.shown && !ThemeSettings.reduceMotion
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                }
            }
            Text {
                anchors.centerIn: parent
                visible: picture.progressText !== ""
                text: picture.progressText
                font.pixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                color: "#9E9E9E"
            }
        }
    }

    Component {
        id: defaultError
        Item {
            objectName: "error"
            // At most the box's size, as the logo would overflow a small avatar.
            Image {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                height: Math.min(implicitHeight, parent.height)
                fillMode: Image.PreserveAspectFit
                source: Utils.appLogo(AppColors.dark)
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A course the student already has: banner, title with validity, progress,
// and the certificate, main and options buttons. `tap` opens the course
// (card and main button); `share` and `feedback` are the options menu's
// choices; `certificate` is the certificate button.
Item {
    id: root
    // The course record: id, title, banner, isExpired, isLifetime, daysLeft,
    // progressPercentage, myRating, hasCertificate, canClaimCertificate.
    property var course: ({})
    property var margin: ({left: 0, top: 0, right: 0, bottom: 0})
    signal tap()
    signal share()
    signal feedback()
    signal certificate()

    readonly property var validity: ZvCourseCardsKit.validity(!!course.isExpired, !!course.isLifetime, course.daysLeft)
    readonly property bool hasValidity: validity.text !== undefined
    readonly property var progress: ZvCourseCardsKit.progress(course.progressPercentage)
    readonly property string certificateLabel: ZvCourseCardsKit.certificateLabel(!!course.hasCertificate, !!course.canClaimCertificate)
    readonly property color success: AppColors.dark ? "#4FD08A" : "#1E7A47"
    readonly property color alertRed: AppColors.dark ? "#FF8A8E" : "#D12F35"

    implicitWidth: 360
    implicitHeight: face.implicitHeight + (margin.top || 0) + (margin.bottom || 0)

    onCourseChanged: ZvCourseCardsKit.rememberBanner(course.id, course.banner)
    Component.onCompleted: ZvCourseCardsKit.rememberBanner(course.id, course.banner)

    function _openOptions() {
        ZvSheets.optionsMenu(moreButton, ZvCourseCardsKit.options(!!course.isExpired, course.myRating), function(value) {
            if (value === "feedback") root.feedback()
            else if (value === "share") root.share()
        })
    }

    T.AbstractButton {
        id: face
        objectName: "zvEnrolledCard"
        x: root.margin.left || 0
        y: root.margin.top || 0
        width: root.width - x - (root.margin.right || 0)
        implicitHeight: width * 9 / 16 + body.implicitHeight + 32
        height: implicitHeight
        focusPolicy: Qt.TabFocus
        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: root.course.title || ""
        onClicked: root.tap()

        background: Item {
            CourseGridCard.CardShadow { anchors.fill: parent; radius: 22 }
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? AppColors.borderLight : AppColors.withOpacity("#16140F", 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
                visible: face.pressed
            }
        }

        contentItem: Item {
            CourseGridCard.CourseBanner {
                x: 1; y: 1
                width: face.width - 2
                height: face.width * 9 / 16 - 1
                url: root.course.banner || ""
                radius: 21
            }
            Column {
                id: body
                x: 16
                y: face.width * 9 / 16 + 16
                width: face.width - 32
                spacing: 12

                RowLayout {
                    width: parent.width
                    spacing: 10
                    Text {
                        objectName: "zvEnrolledTitle"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: root.course.title || ""
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.ExtraBold
                        lineHeight: 1.25
                        maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Rectangle {
                        objectName: "zvValidityAlert"
                        visible: root.hasValidity && root.validity.alert
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: alertRow.implicitWidth + 20
                        implicitHeight: alertRow.implicitHeight + 8
                        radius: 12
                        color: AppColors.dark ? AppColors.tintRed : "#FDECEC"
                        Row {
                            id: alertRow
                            anchors.centerIn: parent
                            spacing: 6
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: root.alertRed }
                            Text {
                                text: root.hasValidity ? root.validity.text : ""
                                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.ExtraBold
                                color: root.alertRed
                            }
                        }
                    }
                    Text {
                        objectName: "zvValidityPlain"
                        visible: root.hasValidity && !root.validity.alert
                        Layout.alignment: Qt.AlignTop
                        text: root.hasValidity ? root.validity.text : ""
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Medium
                        color: AppColors.textSecondaryStrong
                    }
                }

                RowLayout {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        objectName: "zvEnrolledProgressTrack"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        implicitHeight: 8
                        radius: 4
                        color: AppColors.progressBg
                        Rectangle {
                            objectName: "zvEnrolledProgressFill"
                            width: parent.width * root.progress.fraction
                            height: parent.height
                            radius: 4
                            visible: root.progress.fraction > 0
                            color: root.progress.complete ? root.success : "#E8A500"
                        }
                    }
                    Text {
                        objectName: "zvEnrolledProgressText"
                        text: root.progress.text
                        font.family: "Poppins"; font.pixelSize: 15.5 * AppTheme.textScale; font.weight: Font.ExtraBold
                        font.italic: root.progress.complete
                        color: root.progress.complete ? root.success : AppColors.textPrimary
                    }
                }

                RowLayout {
                    width: parent.width
                    height: 48
                    spacing: 8
                    SoftButton {
                        objectName: "zvCertificateButton"
                        visible: root.certificateLabel !== ""
                        Layout.fillHeight: true
                        label: root.certificateLabel
                        onTap: root.certificate()
                    }
                    T.AbstractButton {
                        id: mainButton
                        objectName: "zvEnrolledMain"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        focusPolicy: Qt.TabFocus
                        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: root.progress.mainLabel
                        onClicked: root.tap()
                        background: Rectangle {
                            radius: 16
                            color: "#FFD400"
                            Rectangle { anchors.fill: parent; radius: 16; color: AppColors.withOpacity("#16140F", 0.08); visible: mainButton.pressed }
                        }
                        contentItem: Item {
                            Row {
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, mainButton.width - 16)
                                spacing: 4
                                Text {
                                    objectName: "zvEnrolledPlay"
                                    visible: root.progress.playIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "play_arrow"
                                    font.family: "Material Icons Round"; font.pixelSize: 20
                                    color: "#16140F"
                                }
                                Text {
                                    objectName: "zvEnrolledMainLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, mainButton.width - 16 - (root.progress.playIcon ? 24 : 0))
                                    text: root.progress.mainLabel
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 10
                                    font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.ExtraBold
                                    color: "#16140F"
                                }
                            }
                        }
                        ZvFocusRing { cornerRadius: 16 }
                    }
                    T.AbstractButton {
                        id: moreButton
                        objectName: "zvCourseOptions"
                        Layout.preferredWidth: 48
                        Layout.fillHeight: true
                        focusPolicy: Qt.TabFocus
                        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: "Course options"
                        onClicked: root._openOptions()
                        background: Rectangle {
                            radius: 16
                            color: AppColors.dark ? AppColors.withOpacity("#FFFFFF", 0.08) : "#F4F3F0"
                            Rectangle { anchors.fill: parent; radius: 16; color: AppColors.withOpacity(AppColors.textPrimary, 0.06); visible: moreButton.pressed }
                        }
                        contentItem: Text {
                            text: "more_vert"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: "Material Icons Round"; font.pixelSize: 22
                            color: AppColors.textPrimary
                        }
                        ZvFocusRing { cornerRadius: 16 }
                    }
                }
            }
        }

        ZvFocusRing { cornerRadius: 22 }
    }

    component SoftButton: T.AbstractButton {
        id: soft
        property string label
        signal tap()
        implicitWidth: softText.implicitWidth + 32
        focusPolicy: Qt.TabFocus
        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: tap()
        background: Rectangle {
            radius: 16
            color: AppColors.dark ? AppColors.withOpacity("#FFFFFF", 0.08) : "#F0F0F2"
            Rectangle { anchors.fill: parent; radius: 16; color: AppColors.withOpacity(AppColors.textPrimary, 0.06); visible: soft.pressed }
        }
        contentItem: Text {
            id: softText
            text: soft.label
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        ZvFocusRing { cornerRadius: 16 }
    }
}

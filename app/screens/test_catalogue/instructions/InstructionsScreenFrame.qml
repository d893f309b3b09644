import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// Both instructions screens: the general page, then the specific page with
// the test language, the declaration and "Start Test". The exam-screen
// layout shows its English texts and has no instruction language switch.
Rectangle {
    id: screen
    property bool examScreen: false

    property string testId
    property var batchId
    property var scopeId
    property var categoryId
    property var packageId
    property var courseId
    property string testType
    property var analysisDate
    property bool isTestGenerator: false
    property var onReturn

    readonly property alias instructions: instructionState
    color: screen.AppColors.surface

    GeneralInstructionsState {
        id: instructionState
        objectName: "instructionsState"
        examScreen: screen.examScreen
        testId: screen.testId
        batchId: screen.batchId
        scopeId: screen.scopeId
        categoryId: screen.categoryId
        packageId: screen.packageId
        courseId: screen.courseId
        testType: screen.testType
        analysisDate: screen.analysisDate
        isTestGenerator: screen.isTestGenerator
        onReturn: screen.onReturn
        Component.onCompleted: start()
    }

    // Back on the specific page returns to the general page.
    PopScope {
        canPop: instructionState.page === 0
        onPopRefused: instructionState.back()
    }

    Rectangle {
        id: bar
        objectName: "instructionsBar"
        width: parent.width
        height: 56
        color: screen.AppColors.testBar
        T.ToolButton {
            objectName: "instructionsBack"
            anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
            width: 44; height: 44
            Accessible.name: "Back"
            onClicked: AppRouter.maybePop()
            contentItem: Text {
                text: "arrow_back"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Item {}
        }
        T.ToolButton {
            id: languageSwitch
            objectName: "instructionLanguageSwitch"
            visible: !screen.examScreen
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            width: 44; height: 44
            Accessible.name: "Instruction language: " + instructionState.instructionLanguage
            onClicked: languageMenu.visible ? languageMenu.close() : languageMenu.open()
            contentItem: Text {
                text: "translate"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Item {}
            C.ToolTip.visible: hovered
            C.ToolTip.text: instructionState.instructionLanguage
            T.Popup {
                id: languageMenu
                objectName: "instructionLanguageMenu"
                implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                y: parent ? parent.height + 6 : 0
                x: parent ? parent.width - width : 0
                width: 160
                padding: 6
                closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
                background: Rectangle { radius: 10; color: screen.AppColors.containerColor; border.color: screen.AppColors.divider }
                contentItem: Column {
                    Repeater {
                        model: instructionState.languages
                        delegate: T.AbstractButton {
                            id: option
                            required property string modelData
                            objectName: "instructionLanguage_" + modelData
                            width: 148; height: 40
                            Accessible.name: modelData
                            onClicked: { languageMenu.close(); instructionState.setInstructionLanguage(modelData) }
                            contentItem: Row {
                                leftPadding: 10
                                spacing: 8
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 20
                                    text: instructionState.instructionLanguage === option.modelData ? "check" : ""
                                    font.family: "Material Icons Round"; font.pixelSize: 18
                                    color: screen.AppColors.textPrimary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: option.modelData
                                    font.pixelSize: 14
                                    color: screen.AppColors.textPrimary
                                }
                            }
                            background: Rectangle { radius: 6; color: option.hovered ? screen.AppColors.softBg : "transparent" }
                        }
                    }
                }
            }
        }
    }

    Text {
        id: heading
        objectName: "instructionsHeading"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 16 }
        text: instructionState.page === 0 ? "General Instructions:" : "Specific Instructions:"
        font.pixelSize: 18; font.bold: true
        color: screen.AppColors.textPrimary
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: heading.bottom; topMargin: 10; bottom: footer.top }

        ZvSpinner {
            anchors.centerIn: parent
            visible: instructionState.page === 0 && instructionState.loading
            size: 28
        }
        ZvLoadError {
            objectName: "instructionsLoadError"
            anchors.fill: parent
            visible: instructionState.page === 0 && instructionState.failed
            error: instructionState.errorText
            onRetry: instructionState.retry()
        }
        Flickable {
            id: scroller
            objectName: "instructionsScroller"
            anchors.fill: parent
            visible: instructionState.hasRecord
            contentHeight: text.height + 24
            clip: true
            C.ScrollBar.vertical: C.ScrollBar {}
            InstructionHtml {
                id: text
                objectName: instructionState.page === 0 ? "generalInstructionHtml" : "specificInstructionHtml"
                x: 16
                width: scroller.width - 32
                source: instructionState.page === 0 ? instructionState.generalHtml : instructionState.specificHtml
                buildAsync: instructionState.page === 0
                isLight: !screen.AppColors.dark
                textColor: screen.AppColors.textPrimary
                fontSize: 15
            }
        }
    }

    Rectangle {
        id: footer
        objectName: "instructionsFooter"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: footerColumn.implicitHeight + 24
        color: screen.AppColors.containerColor
        Rectangle { width: parent.width; height: 1; color: screen.AppColors.divider }
        // The zone just chosen is confirmed by a toast as this screen opens:
        // it stands above Next and Back, not over them.
        ToastClearance { anchors.fill: parent }

        Column {
            id: footerColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12; leftMargin: 16; rightMargin: 16 }
            spacing: 10

            Row {
                visible: instructionState.page === 1
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Select Test language"
                    font.pixelSize: 14; font.weight: Font.DemiBold
                    color: screen.AppColors.textPrimary
                }
                ZvDropdown {
                    objectName: "testLanguageDropdown"
                    value: instructionState.testLanguage
                    items: instructionState.languages
                    onChanged: item => instructionState.setTestLanguage(item)
                }
            }

            InstructionDeclaration {
                objectName: "declarationRow"
                visible: instructionState.page === 1
                width: parent.width
                ticked: instructionState.accepted
                text: instructionState.declarationText
                textSize: 12
                iconSize: 22
                showError: instructionState.showDeclarationError
                onTapped: instructionState.toggleAccepted()
            }

            Row {
                width: parent.width
                spacing: 12
                ZvOutlinedButton {
                    objectName: instructionState.page === 0 ? "goToTestList" : "instructionsPageBack"
                    width: (parent.width - 12) / 2
                    label: instructionState.page === 0 ? "Go to test list" : "Back"
                    onTap: instructionState.page === 0 ? AppRouter.pop() : instructionState.back()
                }
                ZvPrimaryButton {
                    objectName: instructionState.page === 0 ? "instructionsNext" : "startTestButton"
                    width: (parent.width - 12) / 2
                    label: instructionState.page === 0 ? "Next" : "Start Test"
                    onTap: instructionState.page === 0 ? instructionState.next() : instructionState.validation()
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The tests section of the home tab: the student's test-series packages;
// a package opens its list of tests.
Rectangle {
    id: screen
    objectName: "zvTestsScreen"
    color: "transparent"

    TestPackagesShelf {
        id: shelf
        Component.onCompleted: load()
    }

    ZvSpinner {
        anchors.centerIn: parent
        visible: shelf.loading && shelf.packages.length === 0
        size: 28
    }
    Text {
        anchors.centerIn: parent
        visible: !shelf.loading && shelf.packages.length === 0
        text: "No test series yet."
        font.pixelSize: 14
        color: AppColors.textSecondary
    }

    ListView {
        id: list
        objectName: "testPackagesList"
        anchors.fill: parent
        clip: true
        spacing: 10
        model: shelf.packages
        header: Text {
            width: list.width
            leftPadding: 16
            bottomPadding: 10
            text: "Your test series"
            font.pixelSize: 17; font.bold: true
            color: AppColors.textPrimary
        }
        C.ScrollBar.vertical: C.ScrollBar {}
        delegate: ZvPackageRow {
            required property var modelData
            required property int index
            objectName: "testPackage_" + modelData.packageId
            x: 16
            width: list.width - 32
            title: modelData.packageName
            actionLabel: "View tests"
            subtitleSpans: modelData.subtitle ? [{text: modelData.subtitle}] : []
            onTap: shelf.open(index)
        }
    }
}

import QtQuick

// Stands in for the screens other teams build (the shell, sign-up).
Rectangle {
    color: "#2E7D32"
    Text { anchors.centerIn: parent; text: "shell"; color: "white" }
}

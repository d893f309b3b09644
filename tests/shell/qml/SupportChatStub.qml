import QtQuick

Rectangle { objectName: "supportChatStub"; color: "white" }

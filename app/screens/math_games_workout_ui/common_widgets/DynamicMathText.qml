import QtQuick
import Zolvani

// A question or answer text that may hold TeX between $$…$$, \[…\] or \(…\):
// the formulas are typeset inline through the TeX engine and show their
// source as text until then (or when the engine cannot). A text without
// delimited formulas is plain text that shrinks to fit, down to 12 px.
Item {
    id: root
    objectName: "dynamicMathText"
    property string text
    property real fontSize: 16
    property int fontWeight: Font.Normal
    property color color: "transparent"
    property int textAlign: Text.AlignLeft
    readonly property color ink: color.a > 0 ? color : AppColors.textPrimary
    readonly property var words: WorkoutKit.mathWords(text)
    readonly property bool plain: words.length === 0

    implicitWidth: plain ? plainText.implicitWidth : flow.naturalWidth
    implicitHeight: plain ? plainText.implicitHeight : flow.implicitHeight

    Text {
        id: plainText
        objectName: "dynamicMathPlain"
        visible: root.plain
        width: root.width
        text: root.plain ? root.text : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: root.textAlign
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        font.family: "Poppins"; font.pixelSize: root.fontSize; font.weight: root.fontWeight
        color: root.ink
    }

    Flow {
        id: flow
        objectName: "dynamicMathFlow"
        visible: !root.plain
        property real naturalWidth: {
            let sum = 0
            for (let i = 0; i < repeater.count; ++i) {
                const item = repeater.itemAt(i)
                if (item) sum += item.implicitWidth
            }
            return Math.ceil(sum)
        }
        width: Math.min(root.width, naturalWidth)
        x: root.textAlign === Text.AlignHCenter ? (root.width - width) / 2
           : root.textAlign === Text.AlignRight ? root.width - width : 0
        Repeater {
            id: repeater
            model: root.plain ? [] : root.words
            Loader {
                required property var modelData
                sourceComponent: modelData.formula ? formulaPiece : wordPiece
                onLoaded: item.piece = modelData.text
            }
        }
    }

    Component {
        id: wordPiece
        Text {
            property string piece
            height: Math.max(implicitHeight, lineBox.height)
            verticalAlignment: Text.AlignVCenter
            text: piece
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: root.fontSize; font.weight: root.fontWeight
            color: root.ink
        }
    }
    Component {
        id: formulaPiece
        TexReady {
            id: gate
            objectName: "dynamicMathFormula"
            property string piece
            placeholder: Component {
                Loader { objectName: "dynamicMathSource"; sourceComponent: wordPiece; onLoaded: item.piece = Qt.binding(() => gate.piece) }
            }
            builder: Component {
                Item {
                    objectName: "dynamicMathRendered"
                    implicitWidth: formula.rendered ? Math.min(formula.formulaWidth, root.width) : fallback.implicitWidth
                    implicitHeight: formula.rendered ? Math.max(formula.formulaHeight * implicitWidth / Math.max(1, formula.formulaWidth), lineBox.height)
                                                     : fallback.implicitHeight
                    WorkoutFormula {
                        id: formula
                        objectName: "workoutFormula"
                        anchors.fill: parent
                        visible: rendered
                        tex: gate.piece
                        fontSize: root.fontSize
                        color: root.ink
                    }
                    Loader {
                        id: fallback
                        objectName: "dynamicMathSource"
                        visible: !formula.rendered
                        sourceComponent: wordPiece
                        onLoaded: item.piece = Qt.binding(() => gate.piece)
                    }
                }
            }
        }
    }
    TextMetrics { id: lineMetrics; font.family: "Poppins"; font.pixelSize: root.fontSize; text: "Xg" }
    Item { id: lineBox; visible: false; height: lineMetrics.height }
}

import QtQuick
import Zolvani

// One bar split by correct, wrong and skipped counts.
Item {
    id: bar
    property int correct: 0
    property int wrong: 0
    property int skipped: 0
    property bool showCounts: false
    readonly property int total: correct + wrong + skipped
    readonly property var parts: [{n: correct, c: AnalysisColors.correct, t: "white"},
                                  {n: wrong, c: AnalysisColors.wrong, t: "white"},
                                  {n: skipped, c: AnalysisColors.skipped, t: AppColors.dark ? "#F5F3EE" : "#3B4252"}]
                                 .filter(p => p.n > 0)
    width: parent ? parent.width : 300
    height: 18
    Accessible.role: Accessible.StaticText
    Accessible.name: correct + " correct, " + wrong + " incorrect, " + skipped + " skipped"
    Row {
        visible: bar.total >= 1
        spacing: 2
        Repeater {
            model: bar.parts
            Rectangle {
                width: Math.max(0, (bar.width - 2 * (bar.parts.length - 1)) * modelData.n / bar.total)
                height: 18; radius: 3
                color: modelData.c
                Text {
                    anchors.centerIn: parent
                    visible: bar.showCounts && parent.width > implicitWidth
                    text: modelData.n
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold
                    color: modelData.t
                }
            }
        }
    }
}

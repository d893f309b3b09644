import QtQuick
import Zolvani

// A large outlined rank number over glass (ranked posters and cards). The
// digits keep `size` whatever the text scale; ZvLeaderboardKit.rankNumeralWidth
// tells how wide a rank is at 76.
Item {
    id: numeral
    property int rank: 1
    property real size: 76
    // 0 to 1; undefined follows the stored glass preference.
    property var frost
    implicitWidth: painter.implicitWidth
    implicitHeight: painter.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: String(rank)

    ZvRankNumeralPainter {
        id: painter
        objectName: "zvRankNumeralPainter"
        width: implicitWidth
        height: implicitHeight
        rank: numeral.rank
        fontSize: numeral.size
        dark: AppColors.dark
        frost: typeof numeral.frost === "number" ? numeral.frost : -1
        storedFrost: GlassPreferences.frost
    }
}

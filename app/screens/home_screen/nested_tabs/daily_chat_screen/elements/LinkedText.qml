import QtQuick
import Zolvani

// A message's text with its links (found in C++) in the link colour; a link
// to a PDF opens the program's reader, any other goes to the desktop through
// the checked opener.
Text {
    id: linked
    property var runs: []
    property bool ownBubble: false
    wrapMode: Text.Wrap
    font.pixelSize: 15
    lineHeight: 1.4
    textFormat: Text.StyledText
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>")
    }
    text: {
        let html = ""
        for (const run of runs) {
            if (run.target === "") html += escaped(run.text)
            else html += "<a href=\"" + escaped(run.target) + "\"><b>" + escaped(run.text) + "</b></a>"
        }
        return html
    }
    linkColor: AppColors.chatLink(ownBubble)
    onLinkActivated: (link) => {
        for (const run of runs) {
            if (run.target === link && run.opensInReader) {
                AppRouter.pushNamed("PdfViewRoute", {"pdfUrl": link, "allowDownload": true})
                return
            }
        }
        BrandSettings.openURL(link)
    }
}

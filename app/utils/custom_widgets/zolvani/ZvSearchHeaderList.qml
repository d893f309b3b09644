import QtQuick

// A list whose header holds the page's search field or other controls the
// student types into. It has no current row: a list view makes a row current
// whenever rows arrive or its current row goes, and hands that row the focus
// of its scope, which took the keys from the field in the header as the
// answer to a letter came in. Up and Down, which a field passes on, leave the
// rows alone for the same reason; Tab reaches the rows' own controls.
ListView {
    currentIndex: -1
    keyNavigationEnabled: false
}

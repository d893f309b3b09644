import QtQuick

// The home's cover flow with each card drawn as plain items draw the
// home's card (BareCarousel says how).
BareCarousel {
    framed: true
}

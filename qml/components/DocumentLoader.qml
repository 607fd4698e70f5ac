import QtQuick

// A Loader for screens and pages named by document rather than declared as
// Components, so that a document's files are compiled when it is first
// shown, not all at start-up.
Loader {
    id: loader

    // An item made elsewhere from a document, shown in place of the loader's
    // own until another document is shown.
    property Item adopted: null
    property url adoptedDocument

    // Shows `item`, made from `document`, as if loaded here.
    function adopt(document: url, item: Item) {
        show("", {})
        adopted = item
        adoptedDocument = document
        item.parent = loader
        item.anchors.fill = loader
    }

    // Makes the item of `document` with `properties`, unless that document
    // already stands; an empty document shows nothing.
    function show(document: url, properties: var) {
        if (adopted) {
            if (String(adoptedDocument) === String(document))
                return
            adopted.destroy()
            adopted = null
        }
        if (String(source) === String(document))
            return
        if (String(document) === "")
            source = ""
        else
            setSource(document, properties)
    }
}

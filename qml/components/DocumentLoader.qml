import QtQuick

// A Loader for screens and pages named by document rather than declared as
// Components, so that a document's files are compiled when it is first
// shown, not all at start-up.
Loader {
    // Makes the item of `document` with `properties`, unless that document
    // already stands; an empty document shows nothing.
    function show(document: url, properties: var) {
        if (String(source) === String(document))
            return
        if (String(document) === "")
            source = ""
        else
            setSource(document, properties)
    }
}

#pragma once
// Properties our RTF reader sets on the text it builds and the writer reads
// back: a field keeps its instruction (and, for a merge field, its name) on
// the characters of its displayed result; a picture keeps the bytes it was
// read from so that writing it again does not re-encode it.

#include <QTextFormat>

namespace icra::documents {

enum TextProperty : int {
    FieldInstruction = QTextFormat::UserProperty + 100,  // QString: "MERGEFIELD dosyano"
    FieldName,                                           // QString: "dosyano" (merge fields only)
    FieldId,                                             // int: tells adjacent fields apart
    ImageData,                                           // QByteArray: the picture's own bytes
    ImageKind,                                           // QString: "png" or "jpeg"
    KeepWithNext,                                        // bool, on a block: on the page of the next block ("\keepn")
};

// A fresh id for a field placed in a document.
int nextFieldId();

}  // namespace icra::documents

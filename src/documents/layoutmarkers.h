#pragma once
// Layout markers: strings some generated texts carry that never reach the
// printed page. After a merge each document deletes the first occurrence of
// each marker it can contain.
//
// At ">@split_faiz<" and ">@combine_faiz<" the enforcement request applies
// one of two operations to the table holding the claim listing:
//  A (split, a listing of 11 lines or more): the table's first row becomes a
//    heading repeated on every page, so a listing that runs over a page
//    keeps its heading;
//  B (combine, a shorter listing): the table has no repeated heading and
//    stays as the template lays it out.
// Outside a table both leave the document as it is.

#include <QString>

class QTextDocument;

namespace icra::documents {

inline const QString SplitFaiz = QStringLiteral(">@split_faiz<");
inline const QString CombineFaiz = QStringLiteral(">@combine_faiz<");
inline const QString SplitMuvekkil = QStringLiteral(">@split_muvekkil<");
inline const QString CombineMuvekkil = QStringLiteral(">@combine_muvekkil<");
inline const QString Faiz2 = QStringLiteral(">@faiz2<");
inline const QString DovizTutari = QStringLiteral(">@döviztutari<");

// Deletes the first occurrence of `marker`, and one of the two blanks it
// stood between; returns its position, or -1.
int DeleteMarker(QTextDocument& doc, const QString& marker);

// The table operations at a position (no effect outside a table).
void TableOperationA(QTextDocument& doc, int position);
void TableOperationB(QTextDocument& doc, int position);

// The markers of the request documents: both claim markers with their
// operation (or without, when `tableOperations` is false, as the file card
// and the statement do), the creditor markers, and ">@faiz2<" /
// ">@döviztutari<" by the file's currency and filing total.
void ApplyLayoutMarkers(QTextDocument& doc, bool tableOperations, bool foreignCurrency, bool filingTotalAboveZero);

}  // namespace icra::documents

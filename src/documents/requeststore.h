#pragma once
// The stored request documents of a file: one "icratalep" row keyed by the
// file, holding the request, the order, the second order and the
// creditor-detail page as RTF. The row is created, and its documents
// generated, on first opening; "Hazırla" generates them again; "Kaydet"
// stores the editor's text into the page shown. A generation is one
// transaction: a missing template leaves nothing of it stored.

#include "documents/requestdocument.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace icra::shell {
class Session;
}

namespace icra::documents {

class RequestStore {
public:
    // The page numbers of the window: 48, 53, 99, or the type as a number
    // for the order.
    static constexpr int RequestNumber = 48;
    static constexpr int SecondOrderNumber = 53;
    static constexpr int DetailNumber = 99;

    RequestStore(shell::Session& session, qint64 icraSira, QDate today, calc::TFrmHesapla* hesap = nullptr);

    qint64 file() const { return file_; }
    const QString& type() const { return type_; }
    int orderNumber() const;  // "05301" gives 5301
    bool creditorDetailMode() const { return detailMode_; }

    // Reads the row; when there is none, appends it and generates the
    // request, the order and the second order. False with a message when
    // a template is missing (the row is then not kept either).
    bool open(QString* message);
    // Generates every page again ("Hazırla"). False with a message and
    // nothing stored when a template is missing.
    bool generate(QString* message);

    // The column a page is kept in.
    static QString columnFor(int page);
    // The stored RTF of a page (empty when none).
    QByteArray page(int page) const;
    // Stores `rtf` as the page; raises db::RowChangedElsewhere when the
    // row is gone.
    void save(int page, const QByteArray& rtf);

private:
    bool generatePages(bool withDetail, QString* message);
    void writeColumn(const QString& column, const QByteArray& rtf);
    void reload();

    shell::Session& session_;
    qint64 file_;
    QDate today_;
    calc::TFrmHesapla* hesap_;
    QString type_;
    bool detailMode_ = false;
    QByteArray pages_[4];
};

}  // namespace icra::documents

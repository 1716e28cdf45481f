#pragma once
// The power of attorney, over template row 510 of the library: one creditor
// of the file (the one chosen in the window's grid) and the office address.
// Field names are compared upper-cased (letters a to z only).

#include "documents/filedocument.h"

namespace icra::documents {

class PowerOfAttorneyDocument : public FileDocument {
public:
    static constexpr int Number = 510;
    // An empty name: the file's first creditor.
    PowerOfAttorneyDocument(const DocumentContext& ctx, QString creditorName = {});

    QString templateName() const override { return QStringLiteral("dilekçe 510"); }
    int petitionNumber() const override { return Number; }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;

private:
    QString creditor_;
    db::Row row_;
    QString officeAddress_;
};

// The names of the file's creditors, as the grid "Müvekkil Adı" lists them.
QStringList CreditorNames(db::Database& db, qint64 icraSira);

// "SULH": the powers granted, each "xxx, ", the last comma dropped (its
// blank stays).
QString GrantedPowers(bool ahzu, bool sulh, bool ibra, bool feragat);

}  // namespace icra::documents

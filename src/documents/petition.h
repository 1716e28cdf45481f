#pragma once
// A petition merged with a file: a template of the library `dilekceler`
// (or an RTF file of the office's own) and the petition fields. Field names
// are compared upper-cased (letters a to z only); a name the table does not
// know gives empty text.
//
// The creditor source keeps its position between merges of one petition
// window: "ALACAKLI_VEKIL_AD" reads the first creditor until "ALACAKLI_AD"
// has walked the creditors once, the last creditor from then on.

#include "documents/filedocument.h"
#include "documents/sharedblocks.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace icra::documents {

// What outlives one merge in the petition window.
struct PetitionSources {
    bool creditorsWalked = false;  // the creditor source stands on its last row
};

class PetitionDocument : public FileDocument {
public:
    // `ticked`: the debtors to print by name; nothing: every debtor of the file.
    PetitionDocument(const DocumentContext& ctx, PetitionSources* sources = nullptr,
                     std::optional<QStringList> ticked = std::nullopt);

    // The template: a library row, or an RTF file.
    void setLibraryNumber(qint64 number) { number_ = number; file_path_.clear(); }
    void setTemplateFile(const QString& path) { file_path_ = path; number_ = 0; }

    QString templateName() const override;
    std::optional<QByteArray> templateData(QString* message) override;
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;

    // Why "BORC_MIKTARI" or "TAKIP_TOPLAM" came out empty (the account
    // could not be computed); empty when they did not.
    const QString& problem() const { return problem_; }

private:
    struct Creditor {
        QString name;
        QString lawyer;
    };
    QString fileText(const char* column) const;
    bool computeAccount();

    PetitionSources own_;
    PetitionSources* sources_;
    std::optional<QStringList> ticked_;
    qint64 number_ = 0;
    QString file_path_;

    db::Row file_;
    bool hasFile_ = false;
    std::vector<Creditor> creditors_;
    QString officeAddress_;
    std::vector<DebtorAddress> debtors_;
    bool accountTried_ = false;
    bool accountDone_ = false;
    calc::Money balance_;
    calc::Money filingTotal_;
    QString problem_;
    bool ibanRead_ = false;
    OfficeIban iban_;
};

// "BORC_MIKTARI": the balance with two decimals and the currency word of the
// filing date ("YTL" from 2005 up to 2008, "TL" otherwise); a file in
// another currency gets its currency code.
QString DebtAmountText(calc::Money balance, const QDate& filingDate, const QString& currency);

}  // namespace icra::documents

/*
 * Keeps the generated request pages of one file in the four text columns of its icratalep row and
 * caches them in pages_. open reuses an existing row or creates and fills one; generate always
 * rebuilds the pages. generatePages merges the request, order, optional second order and optional
 * detail page in that order, sharing one set of filing figures. The detail page takes the texts of
 * the page produced just before it. Creation and generation run inside a transaction that is
 * committed only when every page merged.
 */
#include "documents/requeststore.h"

#include "calc/tfrmhesapla.h"
#include "documents/rtfwriter.h"
#include "schema/rowconflict.h"
#include "shell/session.h"

namespace icra::documents {

namespace {

// Index order matches slotOf: request, order, second order, detail.
const QString Columns[4] = {QStringLiteral("Talep_takip48"), QStringLiteral("Talep_takipxx"),
                            QStringLiteral("Talep_takip53"), QStringLiteral("Talep_takip99")};

int slotOf(int page)
{
    switch (page) {
    case RequestStore::RequestNumber: return 0;
    case RequestStore::SecondOrderNumber: return 2;
    case RequestStore::DetailNumber: return 3;
    // Any number other than the three fixed ones is taken as an order template number and goes to
    // the order column.
    default: return 1;
    }
}

}  // namespace

RequestStore::RequestStore(shell::Session& session, qint64 icraSira, QDate today, calc::TFrmHesapla* hesap)
    : session_(session), file_(icraSira), today_(today), hesap_(hesap)
{
    type_ = fileRow(session_.db(), file_).text(QStringLiteral("Icra_takiptip"));
    detailMode_ = CreditorDetailMode(session_.db(), file_, type_);
}

int RequestStore::orderNumber() const
{
    // The proceeding type read as a number, for example "05401" gives 5401, used as the order
    // page's number.
    return type_.toInt();
}

QString RequestStore::columnFor(int page)
{
    return Columns[slotOf(page)];
}

QByteArray RequestStore::page(int page) const
{
    return pages_[slotOf(page)];
}

void RequestStore::reload()
{
    const db::Row r = session_.db().first(QStringLiteral("SELECT * FROM icratalep WHERE Talep_sira = ?"), {file_});
    // Null columns become empty pages; the stored text is read back as Latin-1 bytes.
    for (int i = 0; i < 4; ++i)
        pages_[i] = r.isNull(Columns[i]) ? QByteArray() : r.value(Columns[i]).toString().toLatin1();
}

bool RequestStore::open(QString* message)
{
    db::Database& db = session_.db();
    const bool exists = db.scalar(QStringLiteral("SELECT count(*) FROM icratalep WHERE Talep_sira = ?"), {file_}).toInt() > 0;
    // An existing row is only reloaded; its stored pages are not regenerated.
    if (exists) {
        reload();
        return true;
    }
    db::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO icratalep (Talep_sira) VALUES (?)"), {file_});
    // The request of five or more creditors names its back page: it is made too.
    if (!generatePages(detailMode_, message))
        return false;  // rolled back with the new row
    tx.commit();
    reload();
    return true;
}

bool RequestStore::generate(QString* message)
{
    db::Database& db = session_.db();
    db::Transaction tx(db);
    // The row is created only when missing, so regenerating overwrites the columns of an existing
    // row.
    if (!db.scalar(QStringLiteral("SELECT count(*) FROM icratalep WHERE Talep_sira = ?"), {file_}).toInt())
        db.exec(QStringLiteral("INSERT INTO icratalep (Talep_sira) VALUES (?)"), {file_});
    if (!generatePages(detailMode_, message))
        return false;
    tx.commit();
    reload();
    return true;
}

bool RequestStore::generatePages(bool withDetail, QString* message)
{
    // Without shared figures the totals are computed once here and used by every page.
    std::unique_ptr<calc::TFrmHesapla> own;
    calc::TFrmHesapla* hesap = hesap_;
    if (!hesap) {
        own = std::make_unique<calc::TFrmHesapla>(session_);
        own->setCurrentFile(file_);
        own->ComputeFilingTotals();
        hesap = own.get();
    }
    const DocumentContext ctx{session_, file_, today_};
    RequestTexts last;
    auto produce = [&](RequestPage page, const RequestTexts* previous) -> bool {
        RequestDocument doc(ctx, page, hesap, previous);
        auto merged = produceDocument(doc, message);
        if (!merged)
            return false;
        // Maps the page to the number that columnFor turns into its column.
        const int number = page == RequestPage::Request      ? RequestNumber
                           : page == RequestPage::SecondOrder ? SecondOrderNumber
                           : page == RequestPage::Detail      ? DetailNumber
                                                              : orderNumber();
        // Each page is written as soon as it merges; a later failure returns before the caller's
        // commit.
        writeColumn(columnFor(number), writeRtf(*merged));
        last = doc.texts();
        return true;
    };
    if (!produce(RequestPage::Request, nullptr) || !produce(RequestPage::Order, nullptr))
        return false;
    if (HasSecondOrder(type_) && !produce(RequestPage::SecondOrder, nullptr))
        return false;
    if (withDetail) {
        // A copy, because produce assigns to last while the detail document still holds its
        // pointer.
        const RequestTexts previous = last;
        if (!produce(RequestPage::Detail, &previous))
            return false;
    }
    return true;
}

void RequestStore::save(int page, const QByteArray& rtf)
{
    writeColumn(columnFor(page), rtf);
    // The database is written first, then the cache, so a failing write leaves the cache
    // unchanged.
    pages_[slotOf(page)] = rtf;
}

void RequestStore::writeColumn(const QString& column, const QByteArray& rtf)
{
    // The column name comes from the fixed list above, never from outside.
    const int n = session_.db().exec(QStringLiteral("UPDATE icratalep SET ") + column + QStringLiteral(" = ? WHERE Talep_sira = ?"),
                                     {QString::fromLatin1(rtf), file_});
    // No updated row, for example when the icratalep row is gone, fails under the name "takip
    // talebi".
    db::requireRow(n, QStringLiteral("takip talebi"));
}

}  // namespace icra::documents

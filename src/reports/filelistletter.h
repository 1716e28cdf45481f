#pragma once
// "İcra Dosyaları Listesi": the chosen files (#tempfiltre) with their
// creditors, debtors, first notification and computed figures, merged
// into the list letter 505. The figures of a file are computed once per
// repetition by the calculation engine.

#include "calc/accounts.h"
#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace icra::reports {

enum class FileListOrder { FileNumber, OfficeNumber, OfficeName };

class FileList {
public:
    FileList(db::Database& db, QDate calculationDate) : db_(db), date_(calculationDate) {}

    static QString caption() { return QStringLiteral("İcra Dosyaları Listesi"); }
    // The items of "Sıralama kriteri : ", in the order of FileListOrder.
    static QStringList orderItems();

    void setOrder(FileListOrder order) { order_ = order; }
    // Told the number of files when they are read, then once per file listed.
    void setProgress(std::function<void(int done, int count)> progress) { progress_ = std::move(progress); }

    std::unique_ptr<QTextDocument> build();

    // "N Kayıt Bulundu" or "Kayıt Bulunmadı", after build().
    QString statusText() const;
    int count() const { return int(rows_.size()); }

    QString resolve(const QString& name);

private:
    void readRows();
    const calc::AccountFigures& figures();

    db::Database& db_;
    QDate date_;
    FileListOrder order_ = FileListOrder::FileNumber;
    std::function<void(int, int)> progress_;
    documents::TemplateMerge merge_;
    std::vector<db::Row> rows_;
    std::size_t at_ = 0;
    QHash<qint64, QStringList> creditors_, debtors_;
    QHash<qint64, QDate> firstNotice_;  // the first notification of a file
    std::optional<std::size_t> computedFor_;
    calc::AccountFigures figures_;
};

}  // namespace icra::reports

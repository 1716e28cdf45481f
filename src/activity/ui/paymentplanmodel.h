#pragma once
// The grid of a payment plan: "Vade", "Borç", "Alınan", "Tarih", "Kalan",
// "Açıklama" over the stored instalments. "Alınan" and "Açıklama" are typed
// into; an amount typed into "Alınan" sets the row's "Kalan" (borc − alınan)
// and its "Tarih" (today). Rows typed into are marked until they are written.
// "Alınan" of an instalment that has a received amount written is no longer
// typed into: that amount is a collection of the file, changed in
// "Tahsilatlar".

#include "activity/paymentplan.h"

#include <QAbstractTableModel>

#include <vector>

namespace icra::activity::ui {

class PaymentPlanModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Vade, Borc, Alinan, Tarih, Kalan, Aciklama, ColumnCount };

    explicit PaymentPlanModel(QObject* parent = nullptr);

    void setRows(std::vector<PlanRow> rows);
    const std::vector<PlanRow>& rows() const { return rows_; }
    bool isDirty(int row) const { return row >= 0 && row < int(dirty_.size()) && dirty_[row]; }
    // After a row was written: it is no longer marked and has a new version.
    void markWritten(int row, int version);
    // An amount above zero was typed into "Alınan" of an instalment that had
    // no received amount written: written, it becomes a collection.
    bool newlyReceived(int row) const;

    // Sums of "Borç", "Alınan" and "Kalan".
    calc::Money sum(Column column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void sumsChanged();

private:
    std::vector<PlanRow> rows_;
    std::vector<bool> dirty_;
    std::vector<bool> receivedWritten_;
};

}  // namespace icra::activity::ui

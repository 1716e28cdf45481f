#pragma once
// TFrmDavaTumIzlenceler, "İzlenceler (Yapılacak ve yapılan işler)": the open
// agenda items of every file with the days left until each falls due, to-do
// items first. A progress filter, and a due filter ("due within N days",
// "overdue"); double click opens the editor; "Kayıt sil" takes an item off
// the agenda; "Yazdır" previews the list; "Excele gönder" writes it as a
// workbook.

#include "activity/agenda.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class TFrmDavaTumIzlenceler : public QDialog {
    Q_OBJECT
public:
    TFrmDavaTumIzlenceler(shell::Session& session, qint64 currentFile, QWidget* parent = nullptr);

    void reload();
    void removeCurrent();
    void editRow(int row);
    // Writes the list to `path` as a workbook; false when it could not.
    bool exportTo(const QString& path);
    // Shows only overdue items (the main window's notice opens it so).
    void showOverdue();

    QComboBox* progressFilter() const { return progress_; }
    QComboBox* dueFilter() const { return due_; }
    QSpinBox* withinDays() const { return within_; }
    QTableView* view() const { return view_; }
    QStandardItemModel* model() const { return model_; }
    QLabel* emptyNote() const { return empty_; }
    const std::vector<OfficeAgendaRow>& rows() const { return rows_; }

private:
    void print();
    void exportAsked();

    shell::Session& session_;
    qint64 currentFile_;
    std::vector<OfficeAgendaRow> rows_;
    QComboBox* progress_ = nullptr;
    QComboBox* due_ = nullptr;
    QSpinBox* within_ = nullptr;
    QTableView* view_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLabel* empty_ = nullptr;
};

}  // namespace icra::activity::ui

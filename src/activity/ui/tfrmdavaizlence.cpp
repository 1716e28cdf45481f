/*
 * Edits one agenda item in a dialog: start date, period in days, group, progress, task, and what
 * was done. The constructor loads the item when sira is positive, otherwise starts from a default
 * item, and records the shown state as initial_. ok() writes only a changed item, offers a reload
 * when the row was changed elsewhere, and after a write may offer an objection follow-up item.
 * progressIcon() maps each progress state to a standard style icon.
 */
#include "activity/ui/tfrmdavaizlence.h"

#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace icra::activity::ui {

QIcon progressIcon(Progress p)
{
    QStyle* s = QApplication::style();
    switch (p) {
    case Progress::ToDo: return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case Progress::Partly: return s->standardIcon(QStyle::SP_BrowserReload);
    case Progress::Done: return s->standardIcon(QStyle::SP_DialogApplyButton);
    }
    // Reached only for a value outside the three cases, and gives an empty icon.
    return {};
}

TFrmDavaIzlence::TFrmDavaIzlence(shell::Session& session, qint64 sira, qint64 currentFile, QWidget* parent)
    : QDialog(parent), session_(session), currentFile_(currentFile)
{
    setWindowTitle(QStringLiteral("İzlence"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    start_ = new shell::DateField(this);
    days_ = new QSpinBox(this);
    // The period is limited to 0 to 99 days.
    days_->setRange(0, 99);
    kind_ = new QComboBox(this);
    // A leading empty entry with data 0 stands for an item with no group.
    kind_->addItem(QString(), 0);
    for (const AgendaKind& k : agendaKinds())
        kind_->addItem(k.text, k.value);
    progress_ = new QComboBox(this);
    // Each entry's data is the enum's int value, so setShown() finds it by value whatever the list
    // order.
    for (Progress p : {Progress::ToDo, Progress::Done, Progress::Partly})
        progress_->addItem(progressIcon(p), progressText(p), int(p));
    task_ = new QPlainTextEdit(this);
    done_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* e : {task_, done_})
        e->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Başlama tarihi"), start_);
    form->addRow(QStringLiteral("Süre (gün)"), days_);
    form->addRow(QStringLiteral("Grup adı"), kind_);
    form->addRow(QStringLiteral("Durumu"), progress_);
    form->addRow(QStringLiteral("Yapılacak işlem"), task_);
    form->addRow(QStringLiteral("Yapılanlar"), done_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmDavaIzlence::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    if (sira > 0) {
        try {
            if (auto item = loadAgendaItem(session.db(), sira))
                stored_ = *item;
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
        }
    }
    setShown(stored_);
    // initial_ is read back from the widgets, so it holds what the form actually shows after
    // defaults and clamping, which may differ from stored_.
    initial_ = shown();
}

AgendaItem TFrmDavaIzlence::shown() const
{
    // Starting from stored_ keeps the values that are not on the form, such as sira and file.
    AgendaItem i = stored_;
    i.start = start_->value();
    i.days = days_->value();
    i.kind = kind_->currentData().toInt();
    i.progress = Progress(progress_->currentData().toInt());
    i.task = task_->toPlainText();
    i.done = done_->toPlainText();
    return i;
}

void TFrmDavaIzlence::setShown(const AgendaItem& item)
{
    start_->setValue(item.start);
    days_->setValue(item.days);
    // findData() gives -1 for a value not in the list; qMax turns that into index 0, the empty
    // group or the first progress entry.
    kind_->setCurrentIndex(qMax(0, kind_->findData(item.kind)));
    progress_->setCurrentIndex(qMax(0, progress_->findData(int(item.progress))));
    task_->setPlainText(item.task);
    done_->setPlainText(item.done);
}

bool TFrmDavaIzlence::ok()
{
    // A date the field does not confirm keeps the dialog open.
    if (!start_->confirm())
        return false;
    AgendaItem item = shown();
    // An item as it was opened is not written again, nor a new one left untouched.
    if (item == (stored_.sira > 0 ? stored_ : initial_)) {
        accept();
        return true;
    }
    try {
        item = saveAgendaItem(session_.db(), item, currentFile_);
    } catch (const db::RowChangedElsewhere& e) {
        // The dialog stays open either way. After a reload the fields show the row as it is now.
        if (shell::offerReload(e))
            reloadItem();
        return false;
    } catch (const db::DbError&) {
        // On any other database error the fields go back to the stored item.
        shell::messages().warn(kItemRefused);
        setShown(stored_);
        return false;
    }
    saved_ = true;
    // stored_ still holds the item as it was opened. A follow-up is offered unless the item was
    // already a notification item with the same start date.
    if (stored_.kind != kKindNotification || stored_.start != item.start)
        offerFollowUp(item);
    accept();
    return true;
}

void TFrmDavaIzlence::reloadItem()
{
    try {
        const std::optional<AgendaItem> now = loadAgendaItem(session_.db(), stored_.sira);
        if (!now) {  // gone: there is nothing left to edit
            reject();
            return;
        }
        stored_ = *now;
        setShown(stored_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrmDavaIzlence::offerFollowUp(const AgendaItem& written)
{
    try {
        // The file's proceeding type, together with the written item, decides whether
        // objectionFollowUp() gives a follow-up.
        const QString type = session_.db()
                                 .scalar(QStringLiteral("SELECT Icra_takiptip FROM icra WHERE Icra_sira = ?"), {written.file})
                                 .toString();
        const auto follow = objectionFollowUp(written, type);
        if (!follow)
            return;
        // The question shows the follow-up's due date as dd.MM.yyyy, and the follow-up is saved
        // only on yes.
        if (shell::messages().ask(kAskFollowUp.arg(follow->due().toString(QStringLiteral("dd.MM.yyyy")))))
            saveAgendaItem(session_.db(), *follow, written.file);
    } catch (const db::DbError& e) {
        // An error here comes after the main item was written, and ok() still accepts.
        shell::messages().error(e.text());
    }
}

}  // namespace icra::activity::ui

/*
 * Builds the petition window. A side panel lists the library petitions for the chosen category and
 * search text, and lists the file's debtors as tick boxes. Choosing a row loads its RTF into
 * merge_ as the template. mergePetition then resolves the template's fields through a
 * PetitionDocument built for the ticked debtors and shows the result. reloadLibrary only sets the
 * template, so anything that should change the shown text calls mergePetition afterwards.
 */
#include "documents/ui/tfrmdilekce.h"

#include "documents/documentoutput.h"
#include "documents/envelope.h"
#include "documents/petitionlibrary.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace icra::documents {

namespace {
// Item data role that holds the library entry's number; useListTemplate reads it back to fetch
// that entry's template.
constexpr int kNumberRole = Qt::UserRole + 1;
}

// A number of 0 or less is stored as -1, and that is what DebtorNames and every merge context
// receive when no file is current.
TFrmDilekce::TFrmDilekce(shell::Session& session, qint64 icraSira, QWidget* parent)
    : DocumentWindow(QStringLiteral("Dilekçe"), parent), session_(session), file_(icraSira > 0 ? icraSira : -1)
{
    addEditingBar();
    QAction* save = new QAction(QStringLiteral("Kaydet"), pageBar());
    save->setObjectName(QStringLiteral("save"));
    pageBar()->insertAction(action(QStringLiteral("print")), save);
    connect(save, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Kaydet"), QString(),
                                                          QStringLiteral("Zengin Metin (*.rtf)"));
        if (path.isEmpty())
            return;
        QString message;
        // Saving writes the merged document now shown, not the template; if the write fails, the
        // error shown is the text writeRtfFile left in message.
        if (!writeRtfFile(*document(), path, &message))
            shell::messages().error(message, windowTitle());
    });

    // The right-hand panel beside the editor.
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("secimPaneli"));
    auto* side = new QVBoxLayout(panel_);
    side->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(panel_);
    auto* find = new QPushButton(QStringLiteral("Bul"), panel_);
    find->setAutoDefault(false);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(find);
    side->addLayout(searchRow);
    auto* listRow = new QHBoxLayout;
    tabs_ = new QTabBar(panel_);
    tabs_->setShape(QTabBar::RoundedWest);
    for (const PetitionCategory& c : PetitionCategories())
        tabs_->addTab(c.caption);
    listRow->addWidget(tabs_, 0, Qt::AlignTop);
    list_ = new QListWidget(panel_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listRow->addWidget(list_, 1);
    side->addLayout(listRow, 3);
    side->addWidget(new QLabel(QStringLiteral("Borçlular"), panel_));
    debtors_ = new QListWidget(panel_);
    side->addWidget(debtors_, 1);
    panel_->setMinimumWidth(320);

    setRightPanel(panel_);

    choose_ = new QPushButton(QStringLiteral("Seç"), this);
    own_ = new QPushButton(QStringLiteral("Benim Dilekçelerim"), this);
    for (QPushButton* b : {choose_, own_}) {
        b->setAutoDefault(false);
        buttonRow()->insertWidget(buttonRow()->count() - 1, b);
    }
    connect(choose_, &QPushButton::clicked, this, [this] { panel_->setVisible(!panel_->isVisible()); });
    connect(own_, &QPushButton::clicked, this, &TFrmDilekce::openOwnPetition);
    connect(find, &QPushButton::clicked, this, &TFrmDilekce::reloadLibrary);
    connect(search_, &QLineEdit::returnPressed, this, &TFrmDilekce::reloadLibrary);
    // Changing category reloads the list and its template but does not merge, so the shown text
    // keeps the previous merge until a row is clicked or a debtor is ticked.
    connect(tabs_, &QTabBar::currentChanged, this, [this] { reloadLibrary(); });
    connect(list_, &QListWidget::itemClicked, this, &TFrmDilekce::libraryClicked);
    connect(debtors_, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            mergePetition();
    });

    // Opening: the library list, the debtors all ticked, the first petition merged.
    reloadLibrary();
    // Raised while filling so that the itemChanged signal from each setCheckState does not merge
    // once per debtor; a single merge follows at the end.
    filling_ = true;
    for (const QString& name : DebtorNames(session_.db(), file_)) {
        auto* item = new QListWidgetItem(name, debtors_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    filling_ = false;
    mergePetition();
}

TFrmDilekce::~TFrmDilekce() = default;

QString TFrmDilekce::documentName() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item && !item->text().trimmed().isEmpty() ? item->text().trimmed() : windowTitle();
}

void TFrmDilekce::reloadLibrary()
{
    const auto& categories = PetitionCategories();
    // currentIndex is -1 when the bar has no tabs; max clamps it to 0 and categories[0] is read,
    // so at least one category must exist.
    const int tab = std::max(0, tabs_->currentIndex());
    list_->clear();
    try {
        for (const LibraryEntry& e : LibraryList(session_.db(), categories[size_t(tab)].tur, search_->text())) {
            auto* item = new QListWidgetItem(e.name, list_);
            item->setData(kNumberRole, e.number);
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text(), windowTitle());
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    useListTemplate();
}

void TFrmDilekce::useListTemplate()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        merge_.setTemplate(std::make_unique<QTextDocument>());
        return;
    }
    const qint64 number = item->data(kNumberRole).toLongLong();
    const auto rtf = LibraryTemplate(session_.db(), number);
    QString message;
    // Both cases give an empty template: no stored template for the number, or a failed RTF load.
    // An error is shown only when loadRtf left a message, so a missing template is silent.
    if (!rtf || !merge_.loadRtf(*rtf, item->text(), &message)) {
        merge_.setTemplate(std::make_unique<QTextDocument>());
        if (!message.isEmpty())
            shell::messages().error(message, windowTitle());
    } else if (!merge_.warning().isEmpty()) {
        shell::messages().warn(merge_.warning(), windowTitle());
    }
}

void TFrmDilekce::libraryClicked(QListWidgetItem* item)
{
    // The clicked item is made current first, because useListTemplate reads currentItem rather
    // than taking the item as an argument.
    list_->setCurrentItem(item);
    useListTemplate();
    mergePetition();
}

QStringList TFrmDilekce::tickedDebtors() const
{
    QStringList names;
    for (int i = 0; i < debtors_->count(); ++i)
        if (debtors_->item(i)->checkState() == Qt::Checked)
            names << debtors_->item(i)->text();
    return names;
}

void TFrmDilekce::mergePetition()
{
    // Each merge builds a fresh PetitionDocument dated today for the debtors ticked now. sources_
    // is handed over by pointer and kept by the window across merges.
    const DocumentContext ctx{session_, file_, QDate::currentDate(), {}};
    PetitionDocument doc(ctx, &sources_, tickedDebtors());
    try {
        doc.prepare(merge_.templateDocument());
        merge_.merge([&doc](const QString& name) { return doc.resolve(name); });
        setDocument(merge_.takeResult());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text(), windowTitle());
        // On a database error the document shown before stays, and lastProblem_ is left unchanged.
        return;
    }
    // The same problem text is warned about only once in a row; a repeat after each tick stays
    // silent until the text changes or clears. Example: problems "A", "A", "", "A" warn on the
    // first and the fourth merge.
    if (!doc.problem().isEmpty() && doc.problem() != lastProblem_)
        shell::messages().warn(doc.problem(), windowTitle());
    lastProblem_ = doc.problem();
}

void TFrmDilekce::openOwnPetition()
{
    // The template is cleared before the dialog opens, so cancelling the dialog merges an empty
    // template and the window goes blank.
    merge_.setTemplate(std::make_unique<QTextDocument>());
    const QString path = chooser_ ? chooser_()
                                  : QFileDialog::getOpenFileName(this, QStringLiteral("Benim Dilekçelerim"));
    if (!path.isEmpty()) {
        QString message;
        if (!merge_.loadFile(path, &message)) {
            shell::messages().error(message, windowTitle());
            merge_.setTemplate(std::make_unique<QTextDocument>());
            return;
        }
        if (!merge_.warning().isEmpty())
            shell::messages().warn(merge_.warning(), windowTitle());
    }
    mergePetition();
}

}  // namespace icra::documents

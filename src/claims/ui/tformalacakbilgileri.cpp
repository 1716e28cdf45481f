/*
 * Builds the read-only claim information dialog for one file. It reads the file header to find the
 * proceeding type, makes the claim frame of that type's information screen, and places buttons
 * under it. The interest detail opener is one function-local static shared by every instance and
 * set from outside. The button checks it once at construction to set its enabled state and again
 * on each click. Printing gathers the frame's visible grids and hands them, with the title and the
 * type name, to the grid printer.
 */
#include "claims/ui/tformalacakbilgileri.h"

#include "claims/ui/claimframe.h"
#include "claims/ui/claimframes.h"
#include "claims/ui/claimgrid.h"
#include "claims/ui/claimgridview.h"
#include "claims/ui/gridprint.h"
#include "shell/currentfile.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::claims::ui {

namespace {

TFormAlacakBilgileri::InterestDetailOpener& opener()
{
    // Function-local, so the static is built on first use.
    static TFormAlacakBilgileri::InterestDetailOpener o;
    return o;
}

const QString kTitle = QStringLiteral("Alacak Bilgileri");

}  // namespace

void TFormAlacakBilgileri::setInterestDetailOpener(InterestDetailOpener o) { opener() = std::move(o); }

TFormAlacakBilgileri::TFormAlacakBilgileri(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), icraSira_(icraSira)
{
    setWindowTitle(kTitle);
    resize(1120, 540);

    QString type;
    try {
        // A missing header, or a database error after its message, leaves the type empty, and the
        // screen is then chosen for an empty type.
        if (const auto header = shell::loadFileHeader(session.db(), icraSira)) {
            type = header->Icra_takiptip;
            typeName_ = shell::proceedingTypeName(type).trimmed();
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    const ClaimScreen screen = screenForType(type, ScreenUse::Information);
    frame_ = makeClaimFrame(screen, session, icraSira, this);
    // Without a frame, the error is shown but the dialog is still built, with only the buttons;
    // "Faiz Detay" and "Yazdır" are inactive.
    if (!frame_)
        shell::messages().error(kNoClaimScreen);

    faizDetay_ = new QPushButton(QStringLiteral("&Faiz Detay"), this);
    yazdir_ = new QPushButton(QStringLiteral("&Yazdır"), this);
    cikis_ = new QPushButton(QStringLiteral("Çı&kış"), this);
    // The enabled state is set once here; an opener handed over later does not turn the button on.
    faizDetay_->setEnabled(static_cast<bool>(opener()) && frame_);
    yazdir_->setEnabled(frame_ && !frame_->grids().empty());
    // With auto-default off, no button becomes the dialog's default, so Enter in a grid does not
    // press one.
    for (QPushButton* b : {faizDetay_, yazdir_, cikis_})
        b->setAutoDefault(false);

    connect(faizDetay_, &QPushButton::clicked, this, [this] {
        if (opener())
            opener()(this, icraSira_);
    });
    connect(yazdir_, &QPushButton::clicked, this, &TFormAlacakBilgileri::print);
    connect(cikis_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(faizDetay_);
    buttons->addWidget(yazdir_);
    buttons->addWidget(cikis_);

    auto* layout = new QVBoxLayout(this);
    if (frame_)
        layout->addWidget(frame_, 1);
    else
        layout->addStretch(1);
    layout->addLayout(buttons);

    if (frame_) {
        // Entry is switched off before the frame is entered.
        frame_->setEntryAllowed(false);
        frame_->enter();
        frame_->setFocus();
    }
}

std::vector<const QTableView*> TFormAlacakBilgileri::printedViews() const
{
    std::vector<const QTableView*> views;
    if (frame_)
        for (const ClaimGrid* g : frame_->grids())
            if (g->isVisibleTo(frame_))
                views.push_back(g->view());
    return views;
}

// printDocument and print build the same HTML from the same views, one as text and one as a
// preview.
QString TFormAlacakBilgileri::printDocument() const { return GridsHtml(kTitle, typeName_, printedViews()); }

void TFormAlacakBilgileri::print() { PreviewGrids(this, kTitle, typeName_, printedViews()); }

}  // namespace icra::claims::ui

/*
 * Edits the two request texts, one for lira and one for foreign-currency follow-ups. read_ holds
 * what was last loaded or saved; post() saves the current texts against it and, on success, makes
 * them the new read_. Tamam, reject and the window's cross all go through post(), so the dialog
 * closes only once the texts are saved.
 */
#include "documents/ui/tfrmprmtrtalep.h"

#include "documents/layoutmarkers.h"
#include "schema/rowconflict.h"
#include "shell/messages.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace icra::documents::ui {

Tfrmprmtrtalep::Tfrmprmtrtalep(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setWindowTitle(QStringLiteral("Takip Talebi ve Ödeme Emri Dökümleri İçin Kullanıcı Tanımları"));
    auto* layout = new QVBoxLayout(this);
    auto heading = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        layout->addWidget(l);
    };
    heading(QStringLiteral("Alacağın veya talep olunan teminatın cins ve Türk parasıyla tutarı, faizli alacaklarda faiz "
                           "miktarı ile işlemeye başladığı gün"));
    lira_ = memo(false);
    layout->addWidget(lira_);
    heading(QStringLiteral("Dövizli Takip"));
    foreign_ = memo(true);
    layout->addWidget(foreign_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (post())
            accept();
    });
    row->addWidget(ok_);
    layout->addLayout(row);
    resize(640, 520);

    try {
        read_ = LoadRequestUserTexts(db_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    lira_->setPlainText(read_.lira);
    foreign_->setPlainText(read_.foreign);
}

QPlainTextEdit* Tfrmprmtrtalep::memo(bool withCurrencyTotal)
{
    auto* m = new QPlainTextEdit(this);
    // At most 800 characters: what goes beyond is taken back at once.
    connect(m, &QPlainTextEdit::textChanged, m, [m] {
        const QString t = m->toPlainText();
        // Example: pasting text that brings the length to 805 cuts it to the first 800 characters
        // and puts the cursor at its old position or at 800, whichever is smaller. setPlainText
        // raises textChanged again, but the text is then within the limit, so the handler stops.
        if (t.size() > RequestUserTexts::MaxLength) {
            QTextCursor c = m->textCursor();
            const int at = c.position();
            m->setPlainText(t.left(RequestUserTexts::MaxLength));
            c = m->textCursor();
            c.setPosition(qMin(at, RequestUserTexts::MaxLength));
            m->setTextCursor(c);
        }
    });
    m->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both memos get the interest-rate entry; only the foreign one, created with withCurrencyTotal
    // true, also gets the currency-total entry. Each entry inserts its marker at the cursor.
    connect(m, &QWidget::customContextMenuRequested, m, [m, withCurrencyTotal](const QPoint& at) {
        QMenu menu(m);
        menu.addAction(QStringLiteral("İcrada İşleyen Faiz Oranı"), m, [m] { m->insertPlainText(Faiz2); });
        if (withCurrencyTotal)
            menu.addAction(QStringLiteral("Takip Toplamına Konu Döviz Toplamı"), m, [m] { m->insertPlainText(DovizTutari); });
        menu.exec(m->mapToGlobal(at));
    });
    m->installEventFilter(this);
    return m;
}

bool Tfrmprmtrtalep::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the first text puts the cursor at its end.
    if (watched == lira_ && event->type() == QEvent::FocusIn)
        lira_->moveCursor(QTextCursor::End);
    return QDialog::eventFilter(watched, event);
}

bool Tfrmprmtrtalep::post()
{
    const RequestUserTexts now{lira_->toPlainText(), foreign_->toPlainText()};
    try {
        // read_ goes in as the values last seen; a RowChangedElsewhere from the save means the
        // stored texts no longer match them.
        SaveRequestUserTexts(db_, read_, now);
        read_ = now;
        return true;
    } catch (const db::RowChangedElsewhere& e) {
        shell::messages().error(e.text());
        // If the user agrees to reload, the typed texts are replaced by the stored ones; either
        // way post() returns false and the dialog stays open.
        if (shell::messages().ask(db::reloadQuestion())) {
            read_ = LoadRequestUserTexts(db_);
            lira_->setPlainText(read_.lira);
            foreign_->setPlainText(read_.foreign);
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    return false;
}

void Tfrmprmtrtalep::reject()
{
    // Esc or reject closes the dialog only after a successful save; a failed save keeps it open.
    if (post())
        QDialog::reject();
}

void Tfrmprmtrtalep::closeEvent(QCloseEvent* e)
{
    if (!post()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace icra::documents::ui

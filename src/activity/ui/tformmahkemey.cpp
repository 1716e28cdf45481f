/*
 * Edits the judgment record of one file in a dialog. A radio group picks the kind, and setKind
 * relabels the grid from judgmentLabels, showing or hiding the place and docket fields. The
 * constructor loads the stored record and its version, then fills the form through setShown.
 * shown() reads the form back. ok() confirms the date, uses missingJudgmentField to focus the
 * first missing field, and otherwise writes with saveJudgment and closes. keyPressEvent makes
 * Enter move between fields.
 */
#include "activity/ui/tformmahkemey.h"

#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/columnlimit.h"
#include "shell/ui/datefield.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {

QLineEdit* digits(int most, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    // The pattern and maximum length together allow only up to most digits; digits(4) takes "1234"
    // but not "12a4" or five digits.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(most)), e));
    e->setMaxLength(most);
    return e;
}

}  // namespace

TFormMahkemey::TFormMahkemey(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), file_(icraSira)
{
    setWindowTitle(QStringLiteral("İlam Bilgileri"));
    auto* layout = new QVBoxLayout(this);
    auto* kindRow = new QHBoxLayout;
    kinds_ = new QButtonGroup(this);
    const QStringList names{QStringLiteral("Mahkeme"), QStringLiteral("Noter"), QStringLiteral("Hakem Kararı"),
                            QStringLiteral("Diğer")};
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QRadioButton(names[i], this);
        // The button id is the list index, and kind() and setKind cast between ids and
        // JudgmentKind, so the names' order must follow that enum.
        kinds_->addButton(b, i);
        kindRow->addWidget(b);
    }
    layout->addLayout(kindRow);

    auto* grid = new QGridLayout;
    issuerLabel_ = new QLabel(this);
    issuer_ = new QLineEdit(this);
    shell::limitToColumn(issuer_, QStringLiteral("icrailam"), QStringLiteral("Ilam_mahkemeadi"));
    placeLabel_ = new QLabel(this);
    place_ = new QLineEdit(this);
    shell::limitToColumn(place_, QStringLiteral("icrailam"), QStringLiteral("Ilam_mahkemeilce"));
    docketLabel_ = new QLabel(this);
    docketYear_ = new QSpinBox(this);
    // A year of 0 shows the blank special text and stands for no docket year.
    docketYear_->setRange(0, shell::latestYear());
    docketYear_->setSpecialValueText(QStringLiteral(" "));
    docketYear_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    docketNo_ = digits(6, this);
    decisionLabel_ = new QLabel(this);
    decisionYear_ = digits(4, this);
    decisionNo_ = digits(6, this);
    date_ = new shell::DateField(this);
    grid->addWidget(issuerLabel_, 0, 0);
    grid->addWidget(issuer_, 0, 1, 1, 3);
    grid->addWidget(placeLabel_, 1, 0);
    grid->addWidget(place_, 1, 1, 1, 3);
    grid->addWidget(docketLabel_, 2, 0);
    grid->addWidget(docketYear_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("/"), this), 2, 2);
    grid->addWidget(docketNo_, 2, 3);
    grid->addWidget(decisionLabel_, 3, 0);
    grid->addWidget(decisionYear_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("/"), this), 3, 2);
    grid->addWidget(decisionNo_, 3, 3);
    // The date label is taken once from the Mahkeme labels, and setKind never changes it.
    grid->addWidget(new QLabel(judgmentLabels(JudgmentKind::Mahkeme).date, this), 4, 0);
    grid->addWidget(date_, 4, 1);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormMahkemey::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // idClicked fires only on a user click; setKind checks the button itself when called from
    // code.
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) { setKind(JudgmentKind(id)); });

    JudgmentRecord r;
    try {
        if (auto stored = loadJudgment(session.db(), icraSira))
            r = *stored;
        version_ = recordVersion(session.db(), ClaimBasisTable::Judgment, icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    setShown(r);
}

void TFormMahkemey::setKind(JudgmentKind kind)
{
    kinds_->button(int(kind))->setChecked(true);
    const JudgmentLabels l = judgmentLabels(kind);
    issuerLabel_->setText(l.issuer);
    placeLabel_->setText(l.place);
    // Hidden fields keep their text, and shown() still reads it.
    place_->setVisible(l.placeShown);
    docketLabel_->setText(l.docket);
    docketYear_->setVisible(l.docketShown);
    docketNo_->setVisible(l.docketShown);
    decisionLabel_->setText(l.decision);
}

JudgmentKind TFormMahkemey::kind() const
{
    // When no button is checked, the kind defaults to Mahkeme.
    return kinds_->checkedId() < 0 ? JudgmentKind::Mahkeme : JudgmentKind(kinds_->checkedId());
}

JudgmentRecord TFormMahkemey::shown() const
{
    JudgmentRecord r;
    r.kind = kind();
    r.issuer = issuer_->text();
    r.place = place_->text();
    // A docket year of 0 becomes empty text; 2019 becomes "2019".
    r.docketYear = docketYear_->value() > 0 ? QString::number(docketYear_->value()) : QString();
    r.docketNumber = docketNo_->text();
    r.decisionYear = decisionYear_->text();
    r.decisionNumber = decisionNo_->text();
    r.date = date_->value();
    return r;
}

void TFormMahkemey::setShown(const JudgmentRecord& r)
{
    setKind(r.kind);
    issuer_->setText(r.issuer);
    place_->setText(r.place);
    // Empty or non-numeric text gives 0, which shows the blank special text.
    docketYear_->setValue(r.docketYear.toInt());
    docketNo_->setText(r.docketNumber);
    decisionYear_->setText(r.decisionYear);
    decisionNo_->setText(r.decisionNumber);
    date_->setValue(r.date);
}

bool TFormMahkemey::ok()
{
    if (!date_->confirm())
        return false;
    const JudgmentRecord r = shown();
    const JudgmentField missing = missingJudgmentField(r);
    if (missing != JudgmentField::None) {
        shell::messages().warn(kFillMarkedFields);
        // The focus goes to the field that missingJudgmentField names, and to the date for any
        // other field.
        QWidget* focus = missing == JudgmentField::Docket     ? static_cast<QWidget*>(docketNo_)
                         : missing == JudgmentField::Decision ? static_cast<QWidget*>(decisionNo_)
                         : missing == JudgmentField::Issuer   ? static_cast<QWidget*>(issuer_)
                                                              : static_cast<QWidget*>(date_);
        focus->setFocus();
        return false;
    }
    try {
        // The version as opened goes in and is replaced by the one saveJudgment returns.
        version_ = saveJudgment(session_.db(), file_, r, version_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    accept();
    return true;
}

// Enter moves to the next field.
void TFormMahkemey::keyPressEvent(QKeyEvent* event)
{
    // On a push button, Enter keeps its default action; elsewhere it moves the focus and does not
    // accept the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace icra::activity::ui

/*
 * Builds the theme dialog with one radio button per entry of themeChoices(), kept in choices_ in
 * the same order so that a button's index maps back to a theme name. Turning a button on applies
 * that theme at once. save() writes the checked name to the settings and to the session and then
 * accepts. Cancel only rejects the dialog, and nothing is written to the settings.
 */
#include "shell/ui/tfrmekrantema.h"

#include "shell/session.h"
#include "shell/ui/themes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace icra::shell {

TFrmEkranTema::TFrmEkranTema(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Ekran tema seçimi"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(380);

    auto* box = new QGroupBox(QStringLiteral("Tema"), this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(10);
    auto* group = new QButtonGroup(this);
    const auto& list = themeChoices();
    // With four rows per column, choice i goes to row i % 4 and column i / 4; for example the
    // tenth choice (i = 9) lands in row 1 of column 2.
    const int perColumn = 4;  // ten choices in three columns
    for (size_t i = 0; i < list.size(); ++i) {
        auto* b = new QRadioButton(list[i].caption, box);
        group->addButton(b, static_cast<int>(i));
        grid->addWidget(b, static_cast<int>(i) % perColumn, static_cast<int>(i) / perColumn);
        // The button matching the session's current theme starts checked. This happens before the
        // toggled connection below, so it does not apply the theme a second time.
        if (list[i].name == session_.themeName)
            b->setChecked(true);
        choices_.push_back(b);
        connect(b, &QRadioButton::toggled, this, [name = list[i].name](bool on) {
            if (on)
                applyTheme(name);
        });
    }

    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    cancel_ = new QPushButton(QStringLiteral("İptal"), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &TFrmEkranTema::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmEkranTema::chosenTheme() const
{
    // choices_ follows themeChoices() index for index, so the position of the checked button gives
    // its theme name.
    for (size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i]->isChecked())
            return themeChoices()[i].name;
    return {};
}

void TFrmEkranTema::save()
{
    const QString name = chosenTheme();
    // When no button is checked nothing is written, but the dialog is still accepted.
    if (!name.isEmpty()) {
        session_.settings.setValue(Settings::EkranTema, name);
        session_.themeName = name;
    }
    accept();
}

}  // namespace icra::shell

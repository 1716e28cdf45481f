/*
 * Builds the maker's name and contact text from Settings, for both the main window's caption and
 * the "Hakkında" dialog. makerName falls back to Settings::DefaultMakerName when the stored name
 * is blank after trimming. mainWindowCaption adds the program version and, only when one is
 * stored, the telephone. The dialog shows the name enlarged, then the product line, then whichever
 * of telephone, e-mail and web are set, as rich text with clickable links.
 */
#include "shell/ui/tfrmhakkinda.h"

#include "shell/settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

QString makerName(const Settings& settings)
{
    const QString n = settings.value(Settings::UreticiAdi).trimmed();
    return n.isEmpty() ? Settings::DefaultMakerName : n;
}

QString mainWindowCaption(const Settings& settings)
{
    // With a maker name "X" and telephone "123", the caption reads "X - İcra Takip V.2.1.62   Tel:
    // 123"; with no telephone it ends after the version.
    QString caption = makerName(settings) + QStringLiteral(" - İcra Takip ") + kProgramVersion;
    const QString phone = settings.value(Settings::UreticiTelefon).trimmed();
    if (!phone.isEmpty())
        caption += QStringLiteral("   Tel: ") + phone;
    return caption;
}

TFrmHakkinda::TFrmHakkinda(const Settings& settings, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hakkında"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(400);

    auto* title = new QLabel(makerName(settings), this);
    QFont tf = title->font();
    // The title's font is 1.6 times the label's default point size, in bold.
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);

    auto* product = new QLabel(QStringLiteral("İcra Takip Programı  ") + kProgramVersion, this);
    product->setAlignment(Qt::AlignCenter);

    QStringList contact;
    const QString phone = settings.value(Settings::UreticiTelefon).trimmed();
    const QString mail = settings.value(Settings::UreticiEposta).trimmed();
    const QString web = settings.value(Settings::UreticiWeb).trimmed();
    // Each value is HTML-escaped because the label renders rich text. The e-mail and web values
    // fill both the link target and the visible text through the repeated %1.
    if (!phone.isEmpty())
        contact << QStringLiteral("Telefon: ") + phone.toHtmlEscaped();
    if (!mail.isEmpty())
        contact << QStringLiteral("E-posta: <a href=\"mailto:%1\">%1</a>").arg(mail.toHtmlEscaped());
    if (!web.isEmpty())
        contact << QStringLiteral("Web: <a href=\"%1\">%1</a>").arg(web.toHtmlEscaped());
    // When none of the three values is set, a fixed note takes their place, so the details label
    // is not left empty.
    if (contact.isEmpty())
        contact << QStringLiteral("İletişim bilgileri ayarlarda tanımlanmamış.");
    auto* details = new QLabel(contact.join(QStringLiteral("<br>")), this);
    details->setAlignment(Qt::AlignCenter);
    details->setTextFormat(Qt::RichText);
    // A click on the mailto or web link is opened by the system's handler rather than only
    // emitting a signal.
    details->setOpenExternalLinks(true);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->addWidget(title);
    layout->addWidget(product);
    layout->addSpacing(12);
    layout->addWidget(details);
    layout->addSpacing(14);
    layout->addLayout(buttons);
}

}  // namespace icra::shell

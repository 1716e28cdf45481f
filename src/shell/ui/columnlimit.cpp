#include "shell/ui/columnlimit.h"

#include "schema/tabledef.h"

#include <QLineEdit>
#include <QToolTip>

namespace icra::shell {

QString fieldFullText(int maxChars)
{
    return QStringLiteral("Bu alana en fazla %1 karakter girilebilir.").arg(maxChars);
}

void limitLength(QLineEdit* edit, int maxChars)
{
    if (!edit || maxChars <= 0)
        return;
    edit->setMaxLength(maxChars);
    if (edit->property("icraLengthTold").toBool())
        return;
    edit->setProperty("icraLengthTold", true);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // Only a full field is told; other refused keys (a validator's) are not.
        if (edit->text().size() < edit->maxLength())
            return;
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), fieldFullText(edit->maxLength()), edit);
    });
}

void limitToColumn(QLineEdit* edit, const QString& table, const QString& column)
{
    limitLength(edit, schema::columnWidth(table, column));
}

}  // namespace icra::shell

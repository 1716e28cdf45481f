/*
 * Supplies the editors for grid cells and draws and toggles tick cells itself. createEditor picks
 * a drop-down or a line from the column kind and records the editor's cell in open_, which
 * destroyEditor clears; indexOf and editorOf look an editor and its cell up in that map.
 * eventFilter notes an Enter that closes an editor, and takeEnterPressed hands that flag out once.
 */
#include "claims/ui/claimgriddelegate.h"

#include "claims/ui/claimgridmodel.h"
#include "schema/database.h"
#include "shell/ui/columnlimit.h"
#include "schema/tabledef.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace icra::claims::ui {

namespace {

bool isChoice(CellKind k) { return k == CellKind::InterestType || k == CellKind::Creditor || k == CellKind::ClaimType; }
bool isTick(CellKind k) { return k == CellKind::Marker || k == CellKind::Flag; }

}  // namespace

ClaimGridDelegate::ClaimGridDelegate(ClaimGridModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model)
{
}

QWidget* ClaimGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const GridColumn& c = model_->gridColumn(index.column());
    QWidget* editor = nullptr;
    if (isChoice(c.kind)) {
        auto* box = new QComboBox(parent);
        box->setFrame(false);
        // This first entry carries an invalid value, so choosing it clears the code. setEditorData
        // also falls back to it.
        box->addItem(QString(), QVariant());
        std::vector<Choice> list;
        switch (c.kind) {
        case CellKind::InterestType: list = model_->sheet().interestTypes(); break;
        case CellKind::ClaimType: list = model_->sheet().claimTypes(); break;
        default: try { list = model_->sheet().creditors();
            } catch (const db::DbError&) {
                list.clear();  // the list stays empty; the grid goes on
            }
            break;
        }
        const QVariant current = index.data(Qt::EditRole);
        // A choice no longer offered still appears when the cell holds it. For example, with codes
        // 3 (offered) and 7 (not offered) and the cell holding 7, both appear; with the cell
        // holding 3, only 3 does.
        for (const Choice& ch : list)
            if (ch.offered || (current.isValid() && current.toInt() == ch.code))
                box->addItem(ch.name, ch.code);
        box->setMaxVisibleItems(20);
        editor = box;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
        switch (c.kind) {
        case CellKind::Amount:
        case CellKind::Rate:
            // The pattern limits only the characters. Whether the text forms an amount is judged
            // in the model by ReadAmountEntry.
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), line));
            break;
        case CellKind::Date:
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./ -]*")), line));
            // Ten characters fit the dd.MM.yyyy form the model displays.
            line->setMaxLength(10);
            break;
        default: {
            // The claim table's column width, as the schema declares it.
            const int width = schema::columnWidth(model_->form().tableName, c.column);
            // A column for which the schema gives no positive width falls back to the grid
            // column's own width.
            shell::limitLength(line, width > 0 ? width : c.width);
            break;
        }
        }
        editor = line;
    }
    Q_UNUSED(option);
    // A persistent index keeps naming the same cell when rows are inserted or removed above it
    // while the editor is open.
    open_.insert(editor, QPersistentModelIndex(index));
    return editor;
}

void ClaimGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    open_.remove(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void ClaimGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant code = index.data(Qt::EditRole);
        // An invalid code selects the empty first entry. So does a code missing from the list, for
        // which findData returns -1.
        const int at = code.isValid() ? box->findData(code.toInt()) : 0;
        box->setCurrentIndex(at < 0 ? 0 : at);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void ClaimGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant chosen = box->currentData();
        // Only a changed value reaches setData, so opening and closing an editor without typing
        // leaves the sheet alone.
        if (chosen != index.data(Qt::EditRole))
            model->setData(index, chosen, Qt::EditRole);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        if (line->text() != index.data(Qt::EditRole).toString())
            model->setData(index, line->text(), Qt::EditRole);
}

void ClaimGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!isTick(model_->gridColumn(index.column()).kind)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background is drawn with the indicator and text stripped, so the style puts no box at
    // the left edge; the box is drawn centred afterwards.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool checked = cell.checkState == Qt::Checked;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!index.data(Qt::CheckStateRole).isValid())
        return;  // the empty row
    QStyleOptionViewItem box = option;
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
    // A cell spanning 0..39 by 0..19 has its centre at (19, 9), so a 13×13 indicator (w/2 = 6) is
    // placed at (13, 3).
    box.rect = QRect(option.rect.center().x() - w / 2, option.rect.center().y() - h / 2, w, h);
    box.state = (option.state & ~(QStyle::State_HasFocus | QStyle::State_Selected))
                | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool ClaimGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (!isTick(model_->gridColumn(index.column()).kind))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // When the model does not make the tick checkable (entry off, or the cell not typed for that
    // row), the event is left unhandled.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        toggle = e->button() == Qt::LeftButton && option.rect.contains(e->position().toPoint());
        break;
    }
    // The double click is consumed, so the view does not act on it.
    case QEvent::MouseButtonDblClick: return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default: return false;
    }
    if (!toggle)
        return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The new state is the opposite of the stored one, so a cell reading Unchecked becomes
    // Checked.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QModelIndex ClaimGridDelegate::indexOf(QWidget* editor) const { return open_.value(editor); }

QWidget* ClaimGridDelegate::editorOf(const QModelIndex& index) const
{
    for (auto it = open_.cbegin(); it != open_.cend(); ++it)
        if (it.value() == index)
            return it.key();
    return nullptr;
}

QString ClaimGridDelegate::typedText(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return {};
}

void ClaimGridDelegate::setTypedText(QWidget* editor, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        // The cursor goes to the end with nothing selected, so further typing appends instead of
        // replacing the text.
        line->deselect();
        line->setCursorPosition(static_cast<int>(text.size()));
    }
}

bool ClaimGridDelegate::takeEnterPressed()
{
    const bool was = enterPressed_;
    enterPressed_ = false;
    return was;
}

bool ClaimGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* box = qobject_cast<QComboBox*>(object);
            // Enter while a drop-down's list is open only picks an entry, so it is not recorded as
            // closing the editor.
            if (!box || !box->view()->isVisible())
                enterPressed_ = true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace icra::claims::ui

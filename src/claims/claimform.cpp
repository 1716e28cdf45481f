/*
 * Defines the fixed layout of each claim form and maps proceeding types to entry screens. Small
 * builders make single columns, and one function per table assembles a ClaimFormDef from its shown
 * columns, its hidden columns and its flags. claimForm builds all ten forms once, on its first
 * call, and hands out references to them by ClaimTable. screenForType turns the typed proceeding
 * type into a screen, and screenTables gives the tables behind that screen. Lookups by column name
 * search only the shown columns.
 */
#include "claims/claimform.h"

#include <array>

namespace icra::claims {

namespace {

// Column builders, so that the forms below read like their column lists.
GridColumn amount(const char* column, const char* caption)
{
    // Typed entry and width 0 come from GridColumn's defaults.
    return {column, QString::fromUtf8(caption), CellKind::Amount};
}
GridColumn computed(const char* column, const char* caption)
{
    // Computed amounts are read-only in the grid; only the recomputation writes them.
    return {column, QString::fromUtf8(caption), CellKind::Amount, Entry::Computed};
}
GridColumn date(const char* column, const char* caption)
{
    return {column, QString::fromUtf8(caption), CellKind::Date};
}
GridColumn text(const char* column, const char* caption, int width)
{
    // Only text columns carry a width, counted in characters.
    return {column, QString::fromUtf8(caption), CellKind::Text, Entry::Typed, width};
}

GridColumn tutar() { return amount("Tip_alacak", "Tutar"); }
GridColumn faizTip(const char* caption = "Faiz Tip")
{
    return {"Tip_faiztip", QString::fromUtf8(caption), CellKind::InterestType};
}
// The rate is typed only while the interest type is 1. For other types the recomputation writes
// the rate of the last period.
GridColumn oran() { return {"Tip_oran", QStringLiteral("Oran"), CellKind::Rate, Entry::FixedRateOnly}; }
GridColumn islemisFaiz(const char* caption = "İşlemiş Faiz") { return computed("Tip_faiz", caption); }
GridColumn durum() { return {"Tip_durum", QString(), CellKind::Marker}; }
GridColumn kefil() { return {"Tip_kefil", QStringLiteral("Kefil"), CellKind::Flag}; }

// Columns every claim table has and no screen shows: the old-unit principal,
// and the marker on the forms without a tick.
GridColumn alacak2() { return amount("Tip_alacak2", ""); }
// Same column as durum(). Forms that show no tick list it among their hidden columns, so
// `Tip_durum` is still stored and copied.
GridColumn hiddenDurum() { return {"Tip_durum", QString(), CellKind::Marker}; }

ClaimFormDef tip04901()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04901;
    f.tableName = QStringLiteral("tip04901");
    f.columns = {tutar(),
                 date("Tip_tanzim", "Tanzim T."),
                 date("Tip_fbt", "Vade T."),
                 faizTip(),
                 oran(),
                 amount("Tip_protesto", "Protesto"),
                 islemisFaiz(),
                 durum(),
                 computed("Tip_komisyon", "Komisyon"),
                 kefil()};
    // The tick is shown here, so only the old-unit principal is hidden.
    f.hidden = {alacak2()};
    // The commission depends on the shown tick `Tip_durum` and fills the computed `Tip_komisyon`.
    f.commission = true;
    f.copyNextMonth = true;
    return f;
}

ClaimFormDef tip04902()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04902;
    f.tableName = QStringLiteral("tip04902");
    f.columns = {tutar(),       date("Tip_faturatarih", "Fatura T."), date("Tip_fbt", "Faiz B.T."), faizTip(), oran(),
                 islemisFaiz(), amount("Tip_ihtar", "İhtar")};
    f.hidden = {alacak2(), hiddenDurum()};
    return f;
}

ClaimFormDef tip04903()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04903;
    f.tableName = QStringLiteral("tip04903");
    f.columns = {tutar(),
                 amount("Tip_oncekifaiz", "Önceki Faiz"),
                 computed("Tip_oncekibsmv", "Önceki BSMV"),
                 date("Tip_fbt", "Sevk T."),
                 faizTip(),
                 oran(),
                 islemisFaiz(),
                 computed("Tip_bsmv", "BSMV"),
                 amount("Tip_ihtar", "İhtar Tutarı")};
    f.hidden = {alacak2(), hiddenDurum()};
    // With the BSMV charge, the recomputation writes `Tip_bsmv` and `Tip_oncekibsmv`, the two
    // computed columns of this form.
    f.charge = InterestCharge::Bsmv;
    return f;
}

ClaimFormDef tip04904()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04904;
    f.tableName = QStringLiteral("tip04904");
    f.columns = {tutar(),       date("Tip_fbt", "Faiz B.T."),        faizTip(), oran(),
                 islemisFaiz(), text("Tip_aciklama", "Açıklama", 40)};
    f.hidden = {alacak2(), hiddenDurum()};
    f.copyNextMonth = true;
    return f;
}

ClaimFormDef tip04905()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04905;
    f.tableName = QStringLiteral("tip04905");
    f.columns = {tutar(),       date("Tip_tarih", "Tarih"),          date("Tip_fbt", "Faiz B.T."), faizTip(), oran(),
                 islemisFaiz(), text("Tip_aciklama", "Açıklama", 80)};
    f.hidden = {alacak2(), hiddenDurum()};
    f.copyNextMonth = true;
    return f;
}

ClaimFormDef tip04907()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04907;
    f.tableName = QStringLiteral("tip04907");
    f.columns = {tutar(),
                 amount("Tip_oncekifaiz", "Önceki Ceza"),
                 computed("Tip_oncekifaizkdv", "Önceki Ceza KDV"),
                 date("Tip_fbt", "Sevk T."),
                 faizTip(),
                 oran(),
                 islemisFaiz("Ceza"),
                 computed("Tip_faizkdv", "Ceza KDV"),
                 amount("Tip_ctv", "ÇTV"),
                 amount("Tip_ctvceza", "Ceza ÇTV")};
    f.hidden = {alacak2(), hiddenDurum()};
    // With the VAT charge, the recomputation writes `Tip_faizkdv` and `Tip_oncekifaizkdv` at 18 %.
    f.charge = InterestCharge::Vat;
    return f;
}

ClaimFormDef tip04908()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip04908;
    f.tableName = QStringLiteral("tip04908");
    f.columns = {text("Tip_telno", "Telefon No", 40),
                 tutar(),
                 amount("Tip_gecikme", "Gecikme"),
                 date("Tip_fbt", "Faiz B.T."),
                 faizTip(),
                 oran(),
                 islemisFaiz()};
    f.hidden = {alacak2(), hiddenDurum()};
    return f;
}

ClaimFormDef tip05301()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip05301;
    f.tableName = QStringLiteral("tip05301");
    // No builder covers creditor and claim-type cells, so these two columns are written out in
    // full.
    f.columns = {{"Tip_alacakliadi", QStringLiteral("Alacaklı Adı"), CellKind::Creditor},
                 {"Tip_alacaktip", QStringLiteral("Alacak Tipi"), CellKind::ClaimType},
                 tutar(),
                 date("Tip_fbt", "Vade T."),
                 faizTip("Faiz Tipi"),
                 oran(),
                 islemisFaiz()};
    f.hidden = {alacak2(), hiddenDurum()};
    f.copyNextMonth = true;
    f.insertAtCursor = true;
    // On judgment forms, choosing a claim type also sets its default interest type.
    f.judgment = true;
    return f;
}

ClaimFormDef tip16301()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip16301;
    f.tableName = QStringLiteral("tip16301");
    f.columns = {tutar(),
                 date("Tip_tanzim", "Tanzim T."),
                 date("Tip_fbt", "Vade T."),
                 faizTip(),
                 oran(),
                 amount("Tip_protesto", "Protesto"),
                 islemisFaiz(),
                 durum(),
                 computed("Tip_komisyon", "Komisyon"),
                 kefil()};
    f.hidden = {alacak2()};
    f.commission = true;
    f.copyNextMonth = true;
    return f;
}

ClaimFormDef tip16302()
{
    ClaimFormDef f;
    f.table = ClaimTable::Tip16302;
    f.tableName = QStringLiteral("tip16302");
    f.columns = {tutar(),
                 text("Tip_serino", "Seri No", 20),
                 date("Tip_keside", "Keşide T."),
                 date("Tip_fbt", "İbraz T. (fbt)"),
                 faizTip(),
                 oran(),
                 computed("Tip_tazminat", "Tazminat"),
                 islemisFaiz(),
                 durum(),
                 computed("Tip_komisyon", "Komisyon")};
    f.hidden = {alacak2()};
    f.commission = true;
    // The compensation is recomputed from the principal whenever the principal changes.
    f.compensation = true;
    f.copyNextMonth = true;
    return f;
}

}  // namespace

std::vector<GridColumn> ClaimFormDef::stored() const
{
    std::vector<GridColumn> all = columns;
    all.insert(all.end(), hidden.begin(), hidden.end());
    return all;
}

const GridColumn* ClaimFormDef::find(const QString& column) const
{
    const int i = indexOf(column);
    // The pointer points into this form's own column vector. For forms from claimForm, which live
    // in a static array, it stays valid.
    return i < 0 ? nullptr : &columns[static_cast<std::size_t>(i)];
}

int ClaimFormDef::indexOf(const QString& column) const
{
    // A linear search in display order that stops at the first match. Hidden columns are not
    // searched, so `Tip_alacak2` gives -1.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].column == column)
            return static_cast<int>(i);
    return -1;
}

const ClaimFormDef& claimForm(ClaimTable table)
{
    // The numeric value of ClaimTable indexes this array, so its order has to follow the order of
    // the enumerators. As a function-local static, it is built once, on the first call.
    static const std::array<ClaimFormDef, 10> forms = {tip04901(), tip04902(), tip04903(), tip04904(), tip04905(),
                                                       tip04907(), tip04908(), tip05301(), tip16301(), tip16302()};
    return forms[static_cast<std::size_t>(table)];
}

ClaimScreen screenForType(const QString& proceedingType, ScreenUse use)
{
    bool ok = false;
    // Blanks around the number are ignored, so " 4901 " gets F04901; text that is not a whole
    // number, such as "49a", gets None.
    const int n = proceedingType.trimmed().toInt(&ok);
    if (!ok)
        return ClaimScreen::None;
    switch (n) {
    case 1: return ClaimScreen::Empty;
    case 5601:
    // 5601 and 5602 show the rent screen only in the read-only information window; in the file
    // editor they get the empty screen.
    case 5602: return use == ScreenUse::Information ? ClaimScreen::F04904 : ClaimScreen::Empty;
    case 4901: return ClaimScreen::F04901;
    case 4902: return ClaimScreen::F04902;
    case 4903: return ClaimScreen::F04903;
    case 4904:
    case 5101:
    case 5102: return ClaimScreen::F04904;
    case 4905:
    case 5001: return ClaimScreen::F04905;
    case 4907: return ClaimScreen::F04907;
    case 4908: return ClaimScreen::F04908;
    case 4999:
    case 5199:
    case 5301:
    case 5401:
    case 5501:
    case 15101:
    // All these proceeding types share the judgment form of `tip05301`.
    case 15201: return ClaimScreen::F05301;
    case 5201:
    case 15301:
    case 16301: return ClaimScreen::F16301;
    default: return ClaimScreen::None;
    }
}

std::vector<ClaimTable> screenTables(ClaimScreen screen)
{
    switch (screen) {
    case ClaimScreen::F04901: return {ClaimTable::Tip04901};
    case ClaimScreen::F04902: return {ClaimTable::Tip04902};
    case ClaimScreen::F04903: return {ClaimTable::Tip04903};
    case ClaimScreen::F04904: return {ClaimTable::Tip04904};
    case ClaimScreen::F04905: return {ClaimTable::Tip04905};
    case ClaimScreen::F04907: return {ClaimTable::Tip04907};
    case ClaimScreen::F04908: return {ClaimTable::Tip04908};
    case ClaimScreen::F05301: return {ClaimTable::Tip05301};
    // The only screen with two grids: `tip16301` above, `tip16302` below.
    case ClaimScreen::F16301: return {ClaimTable::Tip16301, ClaimTable::Tip16302};
    case ClaimScreen::Empty:
    case ClaimScreen::None: break;
    }
    // The empty screen and None both give an empty list.
    return {};
}

}  // namespace icra::claims

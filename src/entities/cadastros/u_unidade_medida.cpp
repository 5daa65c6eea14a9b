/*
 * Keeps the units of measure in a read-only grid and edits them through one dialog, which is
 * created with the list, reused by its new, alter and delete calls and freed with it. The dialog's
 * controls are bound to the list's DataSource1, so both work on the current row of Query1, and
 * UpdateSQL1 holds the statements that write it. A unit may point to a CTe unit: the dialog checks
 * that code when its field is left, and the before-post hook refuses a CTe unit already linked to
 * another unit. FormCreate must run before the click handlers, since they use the dialog without
 * testing it.
 */
#include "entities/cadastros/u_unidade_medida.h"
#include "entities/componentes.h"

#include "entities/kit/campo_codificado.h"
#include "entities/kit/ligacoes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Points to the dialog of the list whose FormCreate ran last. A list clears it only while it still
// holds that list's own dialog, so closing one list does not wipe the pointer set by another.
TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe = nullptr;

TF_Unidade_Medida_Detalhe::TF_Unidade_Medida_Detalhe(QWidget* owner, TDataSource* source) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Unidade_Medida_Detalhe"));
    SetCaption(QStringLiteral("Detalhe de Unidade de Medida"));
    auto* form = entities::FormularioDialogo();
    form->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    using entities::TTipoLigacao;
    DBEdit2 = static_cast<TDBEdit*>(
        entities::CriaControle(this, source, {"", "DBEdit2", "CODIGO_UNIDADE_MEDIDA", "", TTipoLigacao::Edit}));
    DBEdit3 = static_cast<TDBEdit*>(entities::CriaControle(this, source, {"", "DBEdit3", "DESCRICAO", "", TTipoLigacao::Edit}));
    cxDBRadioGroup1 = new TDBRadioGroup(this);
    cxDBRadioGroup1->setObjectName(QStringLiteral("cxDBRadioGroup1"));
    cxDBRadioGroup1->setTitle(QStringLiteral("Fator"));
    cxDBRadioGroup1->SetItems({QStringLiteral("Inteiro"), QStringLiteral("Decimal")});
    cxDBRadioGroup1->SetValues({QStringLiteral("I"), QStringLiteral("D")});
    cxDBRadioGroup1->SetDataSource(source);
    cxDBRadioGroup1->SetDataField(QStringLiteral("FATOR"));
    // Describes the edit, its description text and its search button in one place, for both calls
    // below. The button and the text are then looked up by the names given here; findChild returns
    // null for a name that does not match, so a rename has to be made in both places.
    const entities::TLigacao cte{
        "",        "DBUnidMedCte",          "UNIDADE_MEDIDA_CTE", "Unidade Medida CTe", TTipoLigacao::Edit,
        "DBText1", "DESCRICAO_UNIDADE_CTE", "b_unidadeCTE"};
    DBUnidMedCte = static_cast<TDBEdit*>(entities::CriaControle(this, source, cte));
    QWidget* linha = entities::LinhaDoControle(this, source, cte, DBUnidMedCte);
    b_unidadeCTE = linha->findChild<QToolButton*>(QStringLiteral("b_unidadeCTE"));
    DBTextUnidadeCte = linha->findChild<TDBText*>(QStringLiteral("DBText1"));
    form->addRow(QStringLiteral("Sigla"), DBEdit2);
    form->addRow(QStringLiteral("Descrição"), DBEdit3);
    form->addRow(cxDBRadioGroup1);
    form->addRow(QStringLiteral("Unidade Medida CTe"), linha);
    FormLayout->addLayout(form);
    FormLayout->addStretch(1);
    FirstTabField = DBEdit2;
    resize(460, 260);

    // The CTe unit: F3 and b_unidadeCTE search it; the exit of its own checks it.
    entities::LigaCampoCodificado(
        DBUnidMedCte, b_unidadeCTE, [this]() -> TDataSet* { return MainTable; },
        {.campoCodigo = QStringLiteral("UNIDADE_MEDIDA_CTE"),
         .campoDescricao = QStringLiteral("DESCRICAO_UNIDADE_CTE"),
         .pesquisa =
             [] {
                 // Searches the same view that DBUnidMedCteExit consults, so a code picked here is
                 // also known to that check.
                 return F_PesquisaGlobal5->Open(
                     QStringLiteral(
                         "SELECT /*PRG# 9111*/ U.CODIGO_UNIDADE_MEDIDA \"Código\",        U.DESCRICAO \"Descrição\"          "
                         "                 FROM TAVRO_FIS.V_CTE_UNIDADE_MEDIDA U                 ORDER BY U.DESCRICAO       "
                         "                           "),
                     1, 2, 3, pgWordSearch, QString());
             },
         .vazio = entities::TCodigoVazio::Propria,
         .saida = [this](TDataSet*) { DBUnidMedCteExit(DBUnidMedCte); }});
}

void TF_Unidade_Medida_Detalhe::FormShow(QObject* sender)
{
    TF_DetailGrid2::FormShow(sender);
    // The dialog is kept between calls, so without this the focus could remain on the field used
    // last time.
    DBEdit2->setFocus();
}

// Looks the typed CTe code up and leaves the row in one of two states: code and description both
// filled, or both null.
void TF_Unidade_Medida_Detalhe::DBUnidMedCteExit(QObject*)
{
    // In browse state no edit is under way, so leaving the field must not write to the row.
    if (!MainTable || MainTable->State() == dsBrowse)
        return;
    TField* codigo = MainTable->FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE"));
    TField* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_UNIDADE_CTE"));
    // A code of blanks counts as empty. Clear() stores null rather than an empty text, which
    // matters because Query1BeforePost skips its duplicate check for a null code.
    if (codigo->AsString().trimmed().isEmpty()) {
        codigo->Clear();
        descricao->Clear();
        return;
    }
    const QVariant d = BuscaCampo(QStringLiteral("TAVRO_FIS.V_CTE_UNIDADE_MEDIDA U"), QStringLiteral("U.DESCRICAO"),
                                  QStringLiteral("U.CODIGO_UNIDADE_MEDIDA"), QString(), codigo->AsString());
    if (!d.isNull()) {
        descricao->SetAsString(d.toString());
        return;
    }
    // Both fields are emptied before the message, so neither the unknown code nor the description
    // of an earlier one stays in the row.
    codigo->Clear();
    descricao->Clear();
    MessageDlg(QStringLiteral("ATENÇÃO! Unidade Medida não localizada, por favor verifique!"), MsgKind::Warning, kOK);
}

TF_Unidade_Medida::TF_Unidade_Medida(QWidget* owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Unidade_Medida"));
    SetCaption(QStringLiteral("Unidade de Medida"));
    Query1 = new TQuery(this);
    Query1->SetName(QStringLiteral("Query1"));
    Query1->SetDatabaseName(QStringLiteral("Data_Base"));
    // The left join keeps units that have no CTe unit. DESCRICAO_UNIDADE_CTE comes from the view
    // and is in none of the write statements; the dialog updates it in memory for display.
    Query1->SQL().SetText(
        QStringLiteral("SELECT U.*,\n       CT.DESCRICAO DESCRICAO_UNIDADE_CTE  \n"
                       "  FROM TAVRO_MAT.UNIDADE_MEDIDA U\n"
                       "  LEFT JOIN TAVRO_FIS.V_CTE_UNIDADE_MEDIDA CT\n"
                       "    ON U.UNIDADE_MEDIDA_CTE = CT.CODIGO_UNIDADE_MEDIDA\n"
                       "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY U.CODIGO_UNIDADE_MEDIDA"));
    Query1->SetCachedUpdates(true);
    UpdateSQL1 = new TUpdateSQL(this);
    // The key is typed by the user and can be altered, so the row is found by its old value.
    // Changing CX to CXA sets CODIGO_UNIDADE_MEDIDA to CXA where it is still CX.
    UpdateSQL1->ModifySQL().SetText(QStringLiteral(
        "update TAVRO_MAT.UNIDADE_MEDIDA\nset\n  CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,\n  DESCRICAO = :DESCRICAO,\n"
        "  FATOR = :FATOR,\n  UNIDADE_MEDIDA_CTE = :UNIDADE_MEDIDA_CTE\nwhere\n"
        "  CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA"));
    UpdateSQL1->InsertSQL().SetText(QStringLiteral(
        "insert into TAVRO_MAT.UNIDADE_MEDIDA\n  (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR, UNIDADE_MEDIDA_CTE)\nvalues\n"
        "  (:CODIGO_UNIDADE_MEDIDA, :DESCRICAO, :FATOR, :UNIDADE_MEDIDA_CTE)"));
    UpdateSQL1->DeleteSQL().SetText(
        QStringLiteral("delete from TAVRO_MAT.UNIDADE_MEDIDA\nwhere\n  CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA"));
    Query1->SetUpdateObject(UpdateSQL1);
    Query1->AfterInsert = [this](TDataSet* d) { Query1AfterInsert(d); };
    Query1->BeforePost = [this](TDataSet* d) { Query1BeforePost(d); };
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Query1);
    DBGrid1 = new framework::TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Sigla"), 80);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGrid1->LayoutChanged();
    DBGrid1->OnTitleClick = [this](QObject*, framework::TColumn* c) { OnCliqueTitulo(DBGrid1, c); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    FormLayout->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Print->setEnabled(true);
    on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
}

// Compares addresses without touching the dialog. It covers a list destroyed with Detalhe still
// set; after FormDestroy, Detalhe is null and there is nothing left to clear.
TF_Unidade_Medida::~TF_Unidade_Medida()
{
    if (F_Unidade_Medida_Detalhe == Detalhe)
        F_Unidade_Medida_Detalhe = nullptr;
}

void TF_Unidade_Medida::FormCreate(QObject* sender)
{
    TF_EntryGrid2::FormCreate(sender);
    MainTable = Query1;
    // The dialog binds its controls to DataSource1 while it is being built, so that source has to
    // exist by now; the constructor creates it.
    Detalhe = TForm::Create<TF_Unidade_Medida_Detalhe>(this, DataSource1);
    F_Unidade_Medida_Detalhe = Detalhe;
}

void TF_Unidade_Medida::FormDestroy(QObject* sender)
{
    TF_EntryGrid2::FormDestroy(sender);
    if (Detalhe) {
        Detalhe->Free();
        if (F_Unidade_Medida_Detalhe == Detalhe)
            F_Unidade_Medida_Detalhe = nullptr;
        // Makes a repeated call skip the block, so the dialog is not freed twice.
        Detalhe = nullptr;
    }
}

void TF_Unidade_Medida::B_NovoClick(QObject*)
{
    Detalhe->NovoRegistro(Query1);
}

void TF_Unidade_Medida::B_AlteraClick(QObject* sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    Detalhe->AlteraRegistro(Query1);
}

void TF_Unidade_Medida::B_ExcluiClick(QObject* sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    Detalhe->ExcluiRegistro(Query1);
}

void TF_Unidade_Medida::B_PrintClick(QObject* sender)
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

// Goes through the button instead of calling the handler: click() does nothing on a disabled Qt
// button, so a double click obeys the same enabling as Altera.
void TF_Unidade_Medida::DBGrid1DblClick(QObject*)
{
    B_Altera->click();
}

void TF_Unidade_Medida::Query1AfterInsert(TDataSet* d)
{
    // D is the stored value of "Decimal", so a new unit opens with that option marked.
    d->FieldByName(QStringLiteral("FATOR"))->SetAsString(QStringLiteral("D"));
}

// Puts the code in capitals, then enforces that a CTe unit belongs to one unit of measure.
// Returning lets the post go on; Abort() stops it.
void TF_Unidade_Medida::Query1BeforePost(TDataSet* d)
{
    TField* codigo = d->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // Must come before the search below, which excludes the current unit by its code. With KG
    // stored and kg typed, an unconverted comparison would find KG different from kg and report
    // the unit as a duplicate of itself.
    codigo->SetAsString(codigo->AsString().toUpper());
    TField* cte = d->FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE"));
    // The link is optional, and many units may go without one.
    if (cte->IsNull())
        return;
    // A separate query leaves Query1 on the row being posted.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral(" SELECT T.*                                             \n"
                       "   FROM TAVRO_MAT.UNIDADE_MEDIDA T                      \n"
                       "  WHERE UNIDADE_MEDIDA_CTE = :UNIDADE_MEDIDA_CTE        \n"
                       "    AND CODIGO_UNIDADE_MEDIDA <> :CODIGO_UNIDADE_MEDIDA "));
    q.ParamByName(QStringLiteral("UNIDADE_MEDIDA_CTE")).SetAsString(cte->AsString());
    q.ParamByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).SetAsString(codigo->AsString());
    q.Open();
    if (q.IsEmpty())
        return;
    // Names the first unit found with this CTe code, so the user knows which link is in the way.
    MessageDlg(QStringLiteral("Operação Não Permitida! A Unidade de Medida ") + u'"' +
                   q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString() + u'-' +
                   q.FieldByName(QStringLiteral("DESCRICAO"))->AsString() + u'"' +
                   QStringLiteral(" já está vinculada a esta Unidade de Medida CTe.") + u'\n' +
                   QStringLiteral("Somente é permitido vincular a Unidade de Medida de CTe a apenas uma Unidade de Medida!"),
               MsgKind::Warning, kOK);
    // Without this the post would continue after the warning and store the second link.
    Abort();
}

/*
 * Edits the current row of the customer screen's list of product lines, together with the list of
 * SIF restrictions that hangs on it. Both data sets belong to the open customer screen and are
 * reached through m_cliente, so that screen must exist before this one is created and must outlive
 * it. Showing the dialog reloads the restrictions for the current line; leaving a field turns the
 * line code into its description and key. Adding or deleting a restriction first saves a line
 * still being edited, then puts it back into edit so that the dialog can go on.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_linha.h"

#include "entities/cliente/cliente_aberto.h"
#include "entities/kit/lista.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Registered during static initialisation, so the screen can be created by name without the caller
// including its header.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_ClienteLinha"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_ClienteLinha>(owner);
});

}  // namespace

TF_Entidade2_ClienteLinha::TF_Entidade2_ClienteLinha(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    setObjectName(QStringLiteral("F_Entidade2_ClienteLinha"));
    SetCaption(QStringLiteral("Preferências por Linha de Produto"));
    // Taken before any control is built, because the data sources below come from this screen.
    // Without it the constructor throws and no half-bound dialog is left on view.
    m_cliente = entities::cliente::Tela();
    if (!m_cliente)
        throw Exception(QStringLiteral("A tela TF_Entidade2_ClienteLinha precisa da tela de cliente aberta."));
    // The edits bind straight to the customer screen's list, so what is typed here is at once in
    // that screen's current row.
    TDataSource* linha = entities::cliente::Fonte(m_cliente, entities::cliente::TLista::Linhas);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    auto* f = new QFormLayout;
    v->addLayout(f);
    dbCodigoLinha = new TDBEdit(corpo);
    dbCodigoLinha->setObjectName(QStringLiteral("dbCodigoLinha"));
    dbCodigoLinha->SetDataSource(linha);
    dbCodigoLinha->SetDataField(QStringLiteral("CODIGO_LINHA"));
    psqLinha = new QToolButton(corpo);
    psqLinha->setObjectName(QStringLiteral("psqLinha"));
    psqLinha->setText(QStringLiteral("..."));
    DBText1 = new TDBText(corpo);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->SetDataSource(linha);
    DBText1->SetDataField(QStringLiteral("DESCRICAO"));
    auto* h = new QHBoxLayout;
    h->addWidget(dbCodigoLinha);
    h->addWidget(psqLinha);
    h->addWidget(DBText1, 1);
    f->addRow(QStringLiteral("Linha"), h);
    dbLimiteProducao = new TDBEdit(corpo);
    dbLimiteProducao->setObjectName(QStringLiteral("dbLimiteProducao"));
    dbLimiteProducao->SetDataSource(linha);
    dbLimiteProducao->SetDataField(QStringLiteral("LIMITE_DATA_PRODUCAO"));
    f->addRow(QStringLiteral("Dias máximo produção aceito"), dbLimiteProducao);

    auto* grupo = new QGroupBox(QStringLiteral("Restrição SIF"), corpo);
    auto* g = new QHBoxLayout(grupo);
    cxGrid = new TDBGrid(grupo);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    // The grid shows the customer screen's restriction query, which holds whatever line it was
    // last opened for until FormShow reloads it.
    cxGrid->SetDataSource(entities::cliente::Fonte(m_cliente, entities::cliente::TLista::RestricoesSIF));
    TColumn* sif = cxGrid->AddColumn(QStringLiteral("codigo_sif"), QStringLiteral("SIF não Permitido (Lista Negra)"), 220);
    sif->DisplayFormat = QStringLiteral("0");
    cxGrid->ColumnsChanged();
    g->addWidget(cxGrid, 1);
    auto* botoes = new QVBoxLayout;
    b_addRestricao = new QToolButton(grupo);
    b_addRestricao->setObjectName(QStringLiteral("b_addRestricao"));
    b_addRestricao->setText(QStringLiteral("&Adiciona"));
    b_ExcluiRestricao = new QToolButton(grupo);
    b_ExcluiRestricao->setObjectName(QStringLiteral("b_ExcluiRestricao"));
    b_ExcluiRestricao->setText(QStringLiteral("&Exclui"));
    botoes->addWidget(b_addRestricao);
    botoes->addWidget(b_ExcluiRestricao);
    botoes->addStretch(1);
    g->addLayout(botoes);
    v->addWidget(grupo, 1);
    FormLayout->addWidget(corpo, 1);
    // The grid's pop-up menu: add and delete (the modify item hidden and disabled).
    Modifica1->setVisible(false);
    Modifica1->setEnabled(false);
    framework::AttachPopupMenu(cxGrid, PopupMenu2);
    // The menu items run the same handlers as the buttons, so the checks and the saving of the
    // pending line apply to both ways in.
    ui::on(Adiciona1, &QAction::triggered, this, [this](bool) { b_addRestricaoClick(Adiciona1); });
    ui::on(Exclui1, &QAction::triggered, this, [this](bool) { b_ExcluiRestricaoClick(Exclui1); });

    ui::on(psqLinha, &QToolButton::clicked, this, [this](bool) { psqLinhaClick(psqLinha); });
    ui::on(b_addRestricao, &QToolButton::clicked, this, [this](bool) { b_addRestricaoClick(b_addRestricao); });
    ui::on(b_ExcluiRestricao, &QToolButton::clicked, this, [this](bool) { b_ExcluiRestricaoClick(b_ExcluiRestricao); });
    // Both edits share the handlers: F3 in the production limit also opens the line search, and
    // leaving the limit checks the line code again.
    for (TDBEdit* e : {dbCodigoLinha, dbLimiteProducao}) {
        e->OnExit = [this](QObject* s) { dbCodigoLinhaExit(s); };
        e->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) { dbCodigoLinhaKeyDown(s, key, m); };
    }
}

// Runs the restriction query again for the line now current. It is closed before the parameter
// changes and opened after, so the grid does not go on showing the rows of the line shown before.
void TF_Entidade2_ClienteLinha::FormShow(QObject* sender)
{
    TDialogoLinha::FormShow(sender);
    TQuery* restricoes = entities::cliente::Query(m_cliente, entities::cliente::TLista::RestricoesSIF);
    restricoes->Close();
    restricoes->ParamByName(QStringLiteral("ID_LINHA_CLIENTE"))
        .SetAsFloat(entities::cliente::Query(m_cliente, entities::cliente::TLista::Linhas)
                        ->FieldByName(QStringLiteral("ID_LINHA_CLIENTE"))
                        ->AsFloat());
    restricoes->Open();
}

void TF_Entidade2_ClienteLinha::dbCodigoLinhaKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Goes through the button's click, so the key and the mouse follow one path and a disabled
    // search button also turns the key off.
    if (key == Qt::Key_F3 && psqLinha->isEnabled())
        psqLinha->click();
}

// Searches for a line and puts it into the row as if it had been typed. The list leaves out lines
// the customer already has, through the NOT EXISTS on LINHA_CLIENTE, which keeps the same line
// from being picked twice here.
void TF_Entidade2_ClienteLinha::psqLinhaClick(QObject*)
{
    TQuery* linha = entities::cliente::Query(m_cliente, entities::cliente::TLista::Linhas);
    dbCodigoLinha->setFocus();
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    entities::TLiberaTela libera{pesquisa};
    const QString sql = QStringLiteral(
        "SELECT CODIGO_LINHA \"Linha\" ,DESCRICAO \"Descrição\"   FROM TAVRO_VEN.LINHA L  where NOT EXISTS (SELECT 1 FROM "
        "TAVRO_VEN.LINHA_CLIENTE                     WHERE SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA                       AND "
        "CODIGO_CLIENTE              = :CODIGO_CLIENTE) order by codigo_linha");
    pesquisa->Query->SQL().SetText(sql);
    // The customer code as a whole number, 0 when it is not one.
    bool numero = false;
    // For example "150" gives 150, while an empty text or "15A" leaves numero false and sends 0.
    // The search still opens then, leaving out only lines recorded for a customer 0.
    const qint64 cliente =
        entities::cliente::LinhaCliente(m_cliente)->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString().toLongLong(&numero);
    pesquisa->Query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(numero ? double(cliente) : 0);
    const QVariant escolhido = pesquisa->Open(sql, 1, 2, 3, pgWordSearch, QString());
    // A null result means nothing was chosen; returning here leaves the row unchanged and does not
    // put it into edit.
    if (escolhido.isNull())
        return;
    // Only a row in browse needs Edit; one being inserted or edited keeps its state. This has to
    // come before the field is written and before the exit handler, which ignores a row that is
    // not being edited.
    if (linha->State() == dsBrowse)
        linha->Edit();
    linha->FieldByName(QStringLiteral("CODIGO_LINHA"))->SetAsString(escolhido.toString());
    // Called by hand because setting the field does not move the focus out of the edit; this fills
    // in the description and SEQUENCIAL_LINHA for the chosen code.
    dbCodigoLinhaExit(dbCodigoLinha);
}

// Turns the typed code into two fields of the row: DESCRICAO for display and SEQUENCIAL_LINHA, the
// key by which LINHA_CLIENTE refers to the line. Spaces around the code are ignored in the lookup.
void TF_Entidade2_ClienteLinha::dbCodigoLinhaExit(QObject*)
{
    TQuery* linha = entities::cliente::Query(m_cliente, entities::cliente::TLista::Linhas);
    if (!linha->Editing())
        return;
    const QString codigo = linha->FieldByName(QStringLiteral("CODIGO_LINHA"))->AsString().trimmed();
    TField* descricao = linha->FieldByName(QStringLiteral("DESCRICAO"));
    TField* sequencial = linha->FieldByName(QStringLiteral("SEQUENCIAL_LINHA"));
    // An empty code is not an error: description and key are cleared together, so the row does not
    // keep the key of a line that is no longer shown, and the user may leave the field.
    if (codigo.isEmpty()) {
        descricao->SetAsString(QString());
        sequencial->Clear();
        return;
    }
    const QString tabela = QStringLiteral("TAVRO_VEN.LINHA");
    descricao->SetValue(BuscaCampo(tabela, QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_LINHA"), QString(), codigo));
    const QVariant chave =
        BuscaCampo(tabela, QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("CODIGO_LINHA"), QString(), codigo);
    if (!chave.isNull())
        sequencial->SetValue(chave);
    // The empty description is the sign of an unknown code, so a registered line with no
    // description is refused as well.
    if (descricao->AsString().isEmpty()) {
        MessageBox(QStringLiteral("Linha não cadastrada!"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        // The focus goes back before Abort, since nothing after Abort runs.
        dbCodigoLinha->setFocus();
        Abort();
    }
}

// Called before the restrictions are changed, since they are read by the ID_LINHA_CLIENTE of the
// line. A line in browse has nothing pending and stays in browse.
void TF_Entidade2_ClienteLinha::GravaLinhaPendente()
{
    TQuery* linha = entities::cliente::Query(m_cliente, entities::cliente::TLista::Linhas);
    if (!linha->Editing())
        return;
    Grava();
    // Without this the row would stay out of edit after the save, and dbCodigoLinhaExit would
    // ignore further changes to the code. If Grava throws, neither this nor the caller's change to
    // the restrictions takes place.
    linha->Edit();
}

void TF_Entidade2_ClienteLinha::b_addRestricaoClick(QObject*)
{
    // A disabled button sends no click, so this test matters for the menu item, which calls the
    // handler directly. Disabling the button is enough to block both.
    if (!b_addRestricao->isEnabled())
        return;
    GravaLinhaPendente();
    // Opens a new row in the grid for the SIF code to be typed; the row is not saved here.
    entities::cliente::Query(m_cliente, entities::cliente::TLista::RestricoesSIF)->Insert();
    if (cxGrid->isVisible() && cxGrid->isEnabled())
        cxGrid->setFocus();
}

void TF_Entidade2_ClienteLinha::b_ExcluiRestricaoClick(QObject*)
{
    if (!b_ExcluiRestricao->isEnabled())
        return;
    TQuery* restricoes = entities::cliente::Query(m_cliente, entities::cliente::TLista::RestricoesSIF);
    // Tested before the pending line is saved, so a deletion with nothing to delete does not save
    // the line as a side effect. Active comes first because a closed query has no rows to ask
    // about.
    if (!restricoes->Active() || restricoes->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    GravaLinhaPendente();
    restricoes->Delete();
    // Handed over right after the deletion, unlike a new restriction, which still has to be typed.
    entities::GravaJa(restricoes);
}

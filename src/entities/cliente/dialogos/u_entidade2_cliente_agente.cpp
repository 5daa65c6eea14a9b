/*
 * Edits one link between a customer and an agent, on the current row of the customer screen's
 * Agentes list. The controls are bound to that list's data source, so what is typed goes into the
 * row itself. Leaving an edit checks the agent against the customer's sales region and the agent's
 * last block record, and the periodicity decides which visit-day controls show. Saving first drops
 * the visit days the periodicity does not use, then tries to reactivate a removed link, and takes
 * the inherited save only when there was none; m_reativou carries that outcome to FormClose.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_agente.h"

#include "entities/cliente/cliente_aberto.h"
#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global2.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Built during static initialisation; it pairs the class name with a function that creates the
// dialog for a given owner.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Agente"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Agente>(owner);
});

// These texts are what the row stores in its week-day description fields, and NumeroDiaSemana
// turns them into 1 to 7. A text it does not know gives 0, so the spelling here must stay in step
// with it.
const QStringList kDias = {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                           QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                           QStringLiteral("Sábado")};

// The agents of the customer's sales region (the region and the agent bound).
const char* const kAgentesRegiao =
    "SELECT rs.Codigo_representante \"%1\",        rs.Nome_Fantasia \"%2\"%3 "
    "FROM   TAVRO_FIN.REGIAO_REPRESENTANTE rp,        TAVRO_FIN.REGIAO_VENDA rv,        tavro_fin.representante rs "
    "WHERE  rv.SEQUENCIAL_REGIAO_VENDA = rp.SEQUENCIAL_REGIAO_VENDA        AND rp.codigo_representante = rs.codigo_representante "
    "       AND rp.SEQUENCIAL_REGIAO_REPRESENTANT > 0 %4       AND rv.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA";

TDBEdit* edita(QWidget* pai, const char* nome, TDataSource* ds, const char* coluna)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(ds);
    e->SetDataField(QString::fromLatin1(coluna));
    return e;
}

TDBComboBox* lista(QWidget* pai, const char* nome, TDataSource* ds, const char* coluna, const QStringList& itens)
{
    auto* c = new TDBComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataSource(ds);
    c->SetDataField(QString::fromLatin1(coluna));
    c->SetItems(itens);
    return c;
}

}  // namespace

TF_Entidade2_Cliente_Agente::TF_Entidade2_Cliente_Agente(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Agente"));
    SetCaption(QStringLiteral("Detalhes Agente"));
    TF_Entidade2_Cliente* c = cliente();
    // Without a customer screen there is no Agentes data source to bind the controls to, so the
    // dialog refuses to be built.
    if (!c)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Cliente_Agente precisa da tela de cliente aberta."));
    TDataSource* ds = entities::cliente::Fonte(c, entities::cliente::TLista::Agentes);
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    DBEdit1 = edita(corpo, "DBEdit1", ds, "CODIGO_REPRESENTANTE");
    b_agente = new QToolButton(corpo);
    b_agente->setObjectName(QStringLiteral("b_agente"));
    b_agente->setText(QStringLiteral("..."));
    DBText1 = new TDBText(corpo);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->SetDataSource(ds);
    DBText1->SetDataField(QStringLiteral("FANTASIA"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(DBEdit1);
    linha->addWidget(b_agente);
    linha->addWidget(DBText1, 1);
    f->addRow(QStringLiteral("Agente"), linha);
    DBEdit2 = edita(corpo, "DBEdit2", ds, "ROTA_VISITA");
    DBEdit3 = edita(corpo, "DBEdit3", ds, "SEQUENCIA_VISITA");
    DBEdit4 = edita(corpo, "DBEdit4", ds, "MEDIA_COMPRA");
    DBEdit5 = edita(corpo, "DBEdit5", ds, "LIMITE_PEDIDO");
    f->addRow(QStringLiteral("Rota"), DBEdit2);
    f->addRow(QStringLiteral("Sequencia Visita"), DBEdit3);
    f->addRow(QStringLiteral("Média Compra"), DBEdit4);
    f->addRow(QStringLiteral("Limite Pedido"), DBEdit5);
    AdrockDBRadioGroup1 = new TDBRadioGroup(corpo);
    AdrockDBRadioGroup1->setObjectName(QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->setTitle(QStringLiteral("Periodicidade"));
    // Captions and stored letters pair up by position: item 1 is "Bi-Semanal" and stores "B".
    // AdrockDBRadioGroup1Click tests the positions and ValidaVisita the letters, so a reordered or
    // added item has to be followed in both.
    AdrockDBRadioGroup1->SetItems({QStringLiteral("Semanal"), QStringLiteral("Bi-Semanal"), QStringLiteral("Quinzenal"),
                                   QStringLiteral("Mensal"), QStringLiteral("Diário")});
    AdrockDBRadioGroup1->SetValues(
        {QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("Q"), QStringLiteral("M"), QStringLiteral("D")});
    AdrockDBRadioGroup1->SetDataSource(ds);
    AdrockDBRadioGroup1->SetDataField(QStringLiteral("PERIODICIDADE_VISITA"));
    f->addRow(AdrockDBRadioGroup1);
    // The two week-day boxes edit description fields, not numbers; ValidaVisita derives DIA_VISITA
    // and DIA_VISITA2 from them. The day-of-month box edits its number directly.
    DBComboBox1 = lista(corpo, "DBComboBox1", ds, "DESC_DIA_VISITA", kDias);
    DBComboBoxDias2 = lista(corpo, "DBComboBoxDias2", ds, "DESC_DIA_VISITA2", kDias);
    QStringList diasMes;
    for (int d = 1; d <= 31; ++d)
        diasMes << QString::number(d);
    DBComboBoxDiaMes = lista(corpo, "DBComboBoxDiaMes", ds, "DIA_MES_VISITA", diasMes);
    Label7 = new QLabel(QStringLiteral("Dia Semana"), corpo);
    Label7->setObjectName(QStringLiteral("Label7"));
    LBL_DiaMes = new QLabel(QStringLiteral("Dia do Mês"), corpo);
    LBL_DiaMes->setObjectName(QStringLiteral("LBL_DiaMes"));
    auto* dias = new QHBoxLayout;
    dias->addWidget(DBComboBox1);
    dias->addWidget(DBComboBoxDias2);
    f->addRow(Label7, dias);
    f->addRow(LBL_DiaMes, DBComboBoxDiaMes);
    FormLayout->addWidget(corpo, 1);

    ui::on(b_agente, &QToolButton::clicked, this, [this](bool) { b_agenteClick(b_agente); });
    // The five edits share both handlers, and these ignore the sender. Leaving any of them repeats
    // the agent check, and F3 in any of them opens the agent search.
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5}) {
        e->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
        e->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers m) { DBEdit1KeyDown(s, key, m); };
    }
    AdrockDBRadioGroup1->OnClick = [this](QObject* s) { AdrockDBRadioGroup1Click(s); };
}

// Looked up again on each call, from the parent widget or else the customer screen that is open,
// so no pointer is kept here that could go stale.
TF_Entidade2_Cliente* TF_Entidade2_Cliente_Agente::cliente() const
{
    return entities::cliente::Tela(parentWidget());
}

void TF_Entidade2_Cliente_Agente::FormShow(QObject* sender)
{
    FirstTabField = DBEdit1;
    // The dialog is shown again for another link by B_NovoClick, so the result of an earlier
    // reactivation must not carry over.
    m_reativou = false;
    TDialogoLinha::FormShow(sender);
    // The agent of an existing link is fixed: in dsEdit the edit and its search are locked, while
    // a new link leaves both open. The state is read after the inherited FormShow has run.
    const bool alterando = MainTable && MainTable->State() == dsEdit;
    DBEdit1->setEnabled(!alterando);
    DBEdit1->setStyleSheet(alterando ? QStringLiteral("background-color: palette(button);") : QString());
    b_agente->setEnabled(!alterando);
    const bool ativa = F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("ATIVA"))->AsInteger() != 0;
    HabilitaControles(this, ativa);
    // For an inactive entity the controls are disabled as a whole, so the exit button is enabled
    // again to let the user leave.
    if (!ativa)
        B_Sair->setEnabled(true);
}

void TF_Entidade2_Cliente_Agente::FormActivate(QObject* sender)
{
    TDialogoLinha::FormActivate(sender);
    // Showing a row causes no click on the radio group, so its handler is called here to match the
    // visible day controls to the periodicity.
    AdrockDBRadioGroup1Click(AdrockDBRadioGroup1);
}

void TF_Entidade2_Cliente_Agente::DBEdit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 follows the button's lock: on an existing link FormShow has disabled b_agente and the key
    // does nothing.
    if (key == Qt::Key_F3 && b_agente->isEnabled())
        b_agente->click();
}

void TF_Entidade2_Cliente_Agente::b_agenteClick(QObject*)
{
    TField* regiao = entities::cliente::LinhaCliente(cliente())->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    // The search lists the agents of the customer's region, so without a region there is nothing
    // to bind and the search stops here.
    if (regiao->IsNull()) {
        MessageDlg(QStringLiteral("Informe a Região de Venda para o Cliente!"), MsgKind::Error, kOK);
        Abort();
    }
    DBEdit1->setFocus();
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal2>(this);
    entities::TLiberaTela libera{pesquisa};
    // The shared query takes two column titles, optional further columns and an optional further
    // condition. Here the document column is added and the condition left empty, which lists every
    // agent linked to the region.
    const QString sql = QString::fromLatin1(kAgentesRegiao)
                            .arg(QStringLiteral("Código"), QStringLiteral("Fantasia"),
                                 QStringLiteral(",        rs.CGC_CPF \"CPF/CNPJ\""), QString());
    // The text is set before the region is bound, because the parameter is looked up by its name
    // in that query.
    pesquisa->Query->SQL().SetText(sql);
    pesquisa->Query->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).SetAsFloat(regiao->AsFloat());
    const QVariant escolhido = pesquisa->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // A row in browse has to enter edit before the field is written; one already in edit or insert
    // is left in its state.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(escolhido);
    // Setting the field from code is not a leaving of the edit, so the check is called by hand to
    // fill FANTASIA and test the chosen agent.
    DBEdit1Exit(DBEdit1);
    DBEdit2->setFocus();
}

// Only the newest history record counts, the one with the highest ID_HISTORICO_BLOQUEIO: with
// record 10 of type "B" and record 15 of another type the agent is not blocked. An agent without
// history gives an empty result and is not blocked either.
bool TF_Entidade2_Cliente_Agente::AgenteBloqueado()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT TIPO FROM TAVRO_FIN.HIST_BLOQUEIO_REPRESENTANTE \n"
                       "WHERE ID_HISTORICO_BLOQUEIO = (SELECT MAX(ID_HISTORICO_BLOQUEIO) \n"
                       "                                 FROM TAVRO_FIN.HIST_BLOQUEIO_REPRESENTANTE \n"
                       "                                WHERE CODIGO_REPRESENTANTE = :codigo_representante) "));
    q.ParamByName(QStringLiteral("codigo_representante"))
        .SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsString() == QLatin1String("B");
}

void TF_Entidade2_Cliente_Agente::DBEdit1Exit(QObject*)
{
    if (!MainTable)
        return;
    TField* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    // An empty code sends the focus back without a message and leaves the row as it is.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        DBEdit1->setFocus();
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Here the shared query gets the agent as its further condition, so it returns a row only if
    // that agent belongs to the region. The title "Nome" is also the name by which the result is
    // read below, so the two must match.
    q.SQL().SetText(QString::fromLatin1(kAgentesRegiao)
                        .arg(QStringLiteral("Código Representante"), QStringLiteral("Nome"), QString(),
                             QStringLiteral("       AND rp.codigo_representante = :CODIGO_REPRESENTANTE")));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(codigo->AsFloat());
    q.ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
        .SetAsFloat(
            entities::cliente::LinhaCliente(cliente())->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsFloat());
    q.Open();
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    TField* fantasia = MainTable->FieldByName(QStringLiteral("FANTASIA"));
    // No row means the agent is outside the customer's region. The name is emptied so that it
    // cannot show another agent's, while the typed code stays for correction.
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("O agente não pertence a região desse cliente!"), MsgKind::Error, kOK);
        fantasia->Clear();
        DBEdit1->setFocus();
        return;
    }
    fantasia->SetValue(q.FieldByName(QStringLiteral("Nome"))->Value());
    if (AgenteBloqueado()) {
        MessageDlg(QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"), MsgKind::Error, kOK);
        DBEdit1->setFocus();
    }
}

void TF_Entidade2_Cliente_Agente::AdrockDBRadioGroup1Click(QObject*)
{
    const int item = AdrockDBRadioGroup1->ItemIndex();
    // Items 0 to 2 use a week day, item 1 a second one as well, and item 3 a day of the month.
    // Item 4 ("Diário") and no selection (-1) hide all the day controls.
    const bool semana = item >= 0 && item <= 2;
    DBComboBox1->setVisible(semana);
    Label7->setVisible(semana);
    DBComboBoxDias2->setVisible(item == 1);
    DBComboBoxDiaMes->setVisible(item == 3);
    LBL_DiaMes->setVisible(item == 3);
    // The visibility above applies to a row that is only being viewed too; from here on the row is
    // written, which needs a selected item and a row in edit or insert.
    if (item < 0 || !MainTable || !MainTable->Editing())
        return;
    // Written only when it changes: showing a link is not a change of it.
    TField* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_PERIODICIDADE"));
    if (descricao->AsString() != AdrockDBRadioGroup1->Items().value(item))
        descricao->SetAsString(AdrockDBRadioGroup1->Items().value(item));
}

// Writes the three visit-day columns straight to the table by the link's key, beside the list's
// own row. A null argument stores NULL, so each call replaces all three values.
void TF_Entidade2_Cliente_Agente::LimpaDadosVisita(const QVariant& D1, const QVariant& D2, const QVariant& DM)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral(" UPDATE TAVRO_FIN.CLIENTE_REPRESENTANTE \n SET DIA_VISITA = :DIA_VISITA, \n"
                       " DIA_VISITA2 = :DIA_VISITA2, \n DIA_MES_VISITA = :DIA_MES_VISITA \n"
                       " WHERE ID_CLIENTE_REPRESENTANTE = :ID_CLIENTE_REPRESENTANTE"));
    const std::pair<const char*, const QVariant*> valores[] = {
        {"DIA_VISITA", &D1}, {"DIA_VISITA2", &D2}, {"DIA_MES_VISITA", &DM}};
    for (const auto& [nome, valor] : valores) {
        TParam& p = q.ParamByName(QString::fromLatin1(nome));
        // The type is set even when there is no value, so that a parameter left unset still
        // reaches the database as a typed NULL.
        p.SetDataType(ftFloat);
        if (!valor->isNull())
            p.SetAsFloat(valor->toDouble());
    }
    q.ParamByName(QStringLiteral("ID_CLIENTE_REPRESENTANTE"))
        .SetAsFloat(MainTable->FieldByName(QStringLiteral("ID_CLIENTE_REPRESENTANTE"))->AsFloat());
    q.ExecSQL();
}

// Keeps only the visit days that fit the periodicity: S and Q keep the first week day, B both week
// days, M the day of the month, any other value none. Changing a link from B to M thus clears both
// week days with their texts and keeps DIA_MES_VISITA. The same values go to the row and, through
// LimpaDadosVisita, to the table.
void TF_Entidade2_Cliente_Agente::ValidaVisita()
{
    // The lambda below sets or clears fields, so the row must be in edit or insert first.
    if (!MainTable->Editing())
        MainTable->Edit();
    const QString periodicidade = MainTable->FieldByName(QStringLiteral("PERIODICIDADE_VISITA"))->AsString();
    const bool d1 =
        periodicidade == QLatin1String("S") || periodicidade == QLatin1String("Q") || periodicidade == QLatin1String("B");
    const bool d2 = periodicidade == QLatin1String("B");
    const bool dm = periodicidade == QLatin1String("M");
    auto mantem = [this](bool fica, const char* numero, const char* texto) -> QVariant {
        TField* n = MainTable->FieldByName(QString::fromLatin1(numero));
        if (fica) {
            // The number as the week-day text names it (the post maps it again).
            if (texto) {
                // "Quarta" gives 4, which replaces the number in the row. An empty or unknown text
                // gives 0, and the number already there is kept.
                const int dia =
                    entities::cliente::NumeroDiaSemana(MainTable->FieldByName(QString::fromLatin1(texto))->AsString());
                if (dia > 0)
                    n->SetAsFloat(dia);
            }
            return n->IsNull() ? QVariant() : QVariant(n->AsFloat());
        }
        // Number and text are cleared together, since a text left behind would be mapped to a
        // number again by the post.
        n->Clear();
        if (texto)
            MainTable->FieldByName(QString::fromLatin1(texto))->Clear();
        return {};
    };
    const QVariant v1 = mantem(d1, "DIA_VISITA", "DESC_DIA_VISITA");
    const QVariant v2 = mantem(d2, "DIA_VISITA2", "DESC_DIA_VISITA2");
    const QVariant vm = mantem(dm, "DIA_MES_VISITA", nullptr);
    LimpaDadosVisita(v1, v2, vm);
}

// Offers the row's customer and agent to the customer screen, which reactivates a removed link of
// the two if it can. The answer is also kept in m_reativou, because FormClose needs it after the
// caller has finished.
bool TF_Entidade2_Cliente_Agente::Reativa()
{
    TF_Entidade2_Cliente* c = cliente();
    m_reativou = entities::cliente::ReativaAgente(
        c, entities::cliente::LinhaCliente(c)->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(),
        MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
    return m_reativou;
}

void TF_Entidade2_Cliente_Agente::B_GravaClick(QObject* sender)
{
    ValidaVisita();
    // ValidaVisita has to come first, as the inherited save relies on the cleaned days. When a
    // removed link was reactivated, the dialog closes and the inherited save is not called.
    if (Reativa()) {
        Close();
        return;
    }
    TDialogoLinha::B_GravaClick(sender);
}

void TF_Entidade2_Cliente_Agente::B_NovoClick(QObject* sender)
{
    // Reactivation is tried only for a link being inserted; the state test comes first, so an
    // existing link never reaches Reativa here. On success a fresh row is started and FormShow
    // sets the dialog up again for it, in place of the inherited step.
    if (MainTable->State() == dsInsert && Reativa()) {
        MainTable->Insert();
        m_reativou = false;
        FormShow(sender);
        return;
    }
    TDialogoLinha::B_NovoClick(sender);
}

void TF_Entidade2_Cliente_Agente::FormClose(QObject* sender, TCloseAction& action)
{
    // After a reactivation the inherited closing step is skipped and action keeps the value the
    // caller gave it.
    if (!m_reativou)
        TDialogoLinha::FormClose(sender, action);
}

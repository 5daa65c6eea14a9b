// The page "Clientes": the customers assigned to the agent, active or excluded, with a selection
// mark held only in the list; the selection walk, exclude and reactivate of the marked
// assignments, and the add-customer dialog. An assignment is never deleted: excluding stamps the
// server time and the user, reactivating clears them (the update object's delete toggles them).

#include "entities/representante/u_entidade2_representante.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using namespace tavro;
using namespace tavro::ui;

namespace {

const char* const kDialogoAdiciona = "TF_Entidade2_Representante_Adiciona_Cliente";

// The grid's columns after the selection mark: field, title (the document's title is set at show)
// and width; ATUALIZADO is read by the drawing only.
struct TColunaCliente {
    const char* campo;
    const char* titulo;
    int largura;
};
const TColunaCliente kColunasClientes[] = {
    {"CODIGO_CLIENTE", "Código", 70},   {"CGC", "CNPJ", 130},      {"DESCRICAO_CIDADE", "Cidade", 130},
    {"NOME_FANTAZIA", "Fantasia", 160}, {"FONE", "Telefone", 100}, {"E_MAIL", "E-Mail", 160},
    {"ENDERECO", "Endereço", 160},      {"BAIRRO", "Bairro", 110}, {"CEP", "CEP", 80},
    {"ATUALIZADO", "Atualizado", 0},
};

// A filter's condition and its extra column.
struct TFiltro {
    const char* condicao;
    const char* extra;
};
// Indexed by the integer value of TFiltroCliente in SqlClientes, so the entries must stay in the
// enum's order: a swapped pair would list excluded customers under "Ativo". The extra text starts
// with its own comma because it is appended straight after C.CEP.
const TFiltro kFiltros[] = {
    {"CR.DATA_EXCLUSAO IS NULL", ""},
    {"CR.DATA_EXCLUSAO IS NOT NULL", ",\n       C.NUMERO"},
};

// The customer codes of the rows the grid shows (a row the view hides is left out), in view
// order; soMarcados: only the rows marked selected.
QList<double> CodigosNaVista(const TDBGrid* grade, bool soMarcados)
{
    // Grid rows count from 0, unlike the query rows in Marcados. The result is a snapshot of
    // codes, so callers can move and edit the query afterwards without losing their place in the
    // view. With rows 10, 20 (hidden) and 30, none marked, it is 10 and 30 for soMarcados false
    // and empty for true.
    QList<double> codigos;
    for (int linha = 0; linha < grade->RowCount(); ++linha)
        if (!grade->isRowHidden(linha) && (!soMarcados || grade->RowValue(linha, QStringLiteral("SELECAO")).toInt() == 1))
            codigos << grade->RowValue(linha, QStringLiteral("CODIGO_CLIENTE")).toDouble();
    return codigos;
}

// The customers marked selected in the list, in view or not, as its rows hold them (no statement,
// the list left where it stands).
QList<double> Marcados(const TQuery* q)
{
    QList<double> codigos;
    const int selecao = q->FieldByName(QStringLiteral("SELECAO"))->Index();
    const int codigo = q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Index();
    // Query rows count from 1 to RecordCount inclusive. Marks on rows the grid hides are collected
    // too, since GravaSelecionados has to put those back as well.
    for (int linha = 1; linha <= q->RecordCount(); ++linha)
        if (q->RowValue(linha, selecao).toInt() == 1)
            codigos << q->RowValue(linha, codigo).toDouble();
    return codigos;
}

// Writes what an action changed on the selected customers as one unit, the list's one apply: lost
// or refused at any row, none of it stays in the transaction. On a failure the changes are dropped
// and the rows marked before are marked again, the list as it was before the action, so that done
// again it writes each customer once; the failure goes on.
void GravaSelecionados(TQuery* q, const QList<double>& marcados)
{
    try {
        q->ApplyUpdates();
    } catch (...) {
        // Dropping the pending changes also drops the marks, which are themselves posted edits of
        // SELECAO; that is why the loop below sets them again.
        q->CancelUpdates();
        for (double codigo : marcados) {
            // A code that is no longer in the list is passed over, so the remaining ones still get
            // their marks.
            if (!q->Locate(QStringLiteral("CODIGO_CLIENTE"), codigo))
                continue;
            q->Edit();
            q->FieldByName(QStringLiteral("SELECAO"))->SetAsInteger(1);
            q->Post();
        }
        throw;
    }
    // Outside the try block: it is reached only after a successful apply, and an error raised here
    // does not trigger the cancelling and re-marking above.
    q->CommitUpdates();
}

}  // namespace

QString TF_Entidade2_Representante::SqlClientes(TFiltroCliente filtro)
{
    // SELECAO is a constant 0 in the statement, so each reopening starts with no marks. The
    // two-argument arg() fills %1 and %2 in one pass; for Excluido, %1 adds C.NUMERO to the
    // columns and %2 keeps the rows with an exclusion date. Through COALESCE, an assignment
    // without an agent code matches code 0.
    const TFiltro& f = kFiltros[int(filtro)];
    // The city is optional: a customer without one is still listed.
    return QStringLiteral(
               "SELECT /* PRG #4379 */ 0 SELECAO, CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,\n"
               "       CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, CR.ATUALIZADO,\n"
               "       CI.DESCRICAO DESCRICAO_CIDADE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.FONE, C.E_MAIL,\n"
               "       C.ENDERECO, C.BAIRRO, C.CEP%1\n"
               "  FROM TAVRO_FIN.CLIENTE_REPRESENTANTE CR\n"
               "  JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
               "  LEFT JOIN TAVRO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE\n"
               " WHERE COALESCE(CR.CODIGO_REPRESENTANTE, 0) = :CODIGO_REPRESENTANTE\n"
               "/*CONTINUACAO DA CLAUSULA WHERE*/\n"
               "   AND %2\n"
               "/* Clausula ORDER BY */\n"
               " ORDER BY DESCRICAO_CIDADE, C.RAZAO_SOCIAL")
        .arg(QString::fromLatin1(f.extra), QString::fromLatin1(f.condicao));
}

void TF_Entidade2_Representante::criaClientes()
{
    // In the third statement both CASE tests see DATA_EXCLUSAO as it was before the UPDATE, so
    // date and user flip together: a null date gets the time and the user, a filled one gets null
    // in both, as a CASE without ELSE yields null. This call must come first, since the next lines
    // take the query and the update object from Clientes.
    entities::CriaDadosLista(
        this, Clientes,
        {"Q_Cliente_Representante", SqlClientes(TFiltroCliente::Ativo), "CODIGO_REPRESENTANTE", "Upd_Cliente_Representante",
         QStringLiteral("INSERT /* PRG #4379 */ INTO TAVRO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,\n"
                        "       CODIGO_REPRESENTANTE)\n"
                        "VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE)"),
         QStringLiteral("UPDATE /* PRG #4379 */ TAVRO_FIN.CLIENTE_REPRESENTANTE\n"
                        "   SET DATA_EXCLUSAO = :DATA_EXCLUSAO, USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO\n"
                        " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"),
         // Removing a row toggles its exclusion.
         QStringLiteral(
             "UPDATE /* PRG #4379 */ TAVRO_FIN.CLIENTE_REPRESENTANTE\n"
             "   SET DATA_EXCLUSAO = CASE WHEN DATA_EXCLUSAO IS NULL THEN CAST(clock_timestamp() AS timestamp(0)) END,\n"
             "       USUARIO_EXCLUSAO = CASE WHEN DATA_EXCLUSAO IS NULL THEN upper(session_user) END\n"
             " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"),
         "DS_Cliente_Representante"});
    Q_Cliente_Representante = Clientes.Query;
    Upd_Cliente_Representante = Clientes.Atualizacao;
    Q_Cliente_Representante->AfterInsert = [this](TDataSet* d) { Q_Cliente_RepresentanteAfterInsert(d); };

    auto* v = new QVBoxLayout(tsClientes);
    auto* topo = new QHBoxLayout;
    // Each tuple carries the address of a member pointer, so the loop fills the members that the
    // connections further down use. The captions go through fromUtf8 because of accented letters
    // such as those in "Seleção".
    for (const auto& [botao, nome, texto] :
         {std::tuple{&b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos"},
          std::tuple{&b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos"},
          std::tuple{&btnInverterTodosImportar, "btnInverterTodosImportar", "Inverter Seleção"}}) {
        *botao = entities::NovoBotao(tsClientes, nome, QString::fromUtf8(texto));
        (*botao)->setToolButtonStyle(Qt::ToolButtonTextOnly);
        topo->addWidget(*botao);
    }
    auto* filtro = new QGroupBox(tsClientes);
    filtro->setObjectName(QStringLiteral("gbFiltroClientes"));
    auto* filtros = new QHBoxLayout(filtro);
    RadioButton1 = new QRadioButton(QStringLiteral("Ativo"), filtro);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Excluído"), filtro);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Matches the Ativo statement the query was created with. setChecked() does not emit
    // clicked(), so it opens no list by itself.
    RadioButton1->setChecked(true);
    filtros->addWidget(RadioButton1);
    filtros->addWidget(RadioButton2);
    topo->addWidget(filtro);
    topo->addStretch(1);
    // The legend of the red rows.
    auto* quadrado = new QLabel(tsClientes);
    quadrado->setObjectName(QStringLiteral("shpNaoAtualizado"));
    quadrado->setFixedSize(12, 12);
    quadrado->setStyleSheet(QStringLiteral("background-color: red;"));
    topo->addWidget(quadrado);
    topo->addWidget(new QLabel(QStringLiteral("Não Atualizado"), tsClientes));
    v->addLayout(topo);

    auto* linha = new QHBoxLayout;
    DBGrid3 = new TDBGrid(tsClientes);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSource(Clientes.Fonte);
    TColumn* selecao = DBGrid3->AddColumn(QStringLiteral("SELECAO"), QStringLiteral(" "), 24);
    selecao->Kind = TColumnKind::ckCheckBox;
    selecao->ImmediatePost = true;
    for (const auto& [campo, titulo, largura] : kColunasClientes) {
        TColumn* c = DBGrid3->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        c->ReadOnly = true;
        c->Visible = QLatin1String(campo) != QLatin1String("ATUALIZADO");
    }
    DBGrid3->ColumnsChanged();
    DBGrid3->OnCustomDrawCell = [this](TDBGrid* g, TCellDraw& cell) { DBGrid3CustomDrawCell(g, cell); };
    Clientes.Grade = DBGrid3;
    linha->addWidget(DBGrid3, 1);
    // Creates the three buttons and stores them through the given addresses. It has to come before
    // the menu below, whose tuples copy the values of Clientes.Adiciona and Clientes.Exclui.
    entities::ColunaBotoes(tsClientes, linha,
                           {{&Clientes.Adiciona, {"b_add_cliente", "Adiciona"}},
                            {&Clientes.Exclui, {"b_del_cliente", "Exclui"}},
                            {&b_Ativa, {"b_Ativa", "Ativa"}}},
                           true);
    // The page starts on the active filter, where there is nothing to reactivate; BotoesClientes
    // turns the button on for excluded rows.
    b_Ativa->setEnabled(false);
    v->addLayout(linha, 1);
    auto* menu = new QMenu(DBGrid3);
    menu->setObjectName(QStringLiteral("PopupMenuClientes"));
    for (const auto& [item, texto, botao] :
         {std::tuple{"Adiciona3", "&Adiciona", Clientes.Adiciona}, std::tuple{"Exclui3", "&Exclui", Clientes.Exclui}}) {
        // A named copy for the lambda: before C++20 a structured binding cannot be captured. The
        // menu item clicks the button, so both share one handler and one enabled state.
        QToolButton* b = botao;
        ui::on(framework::NovoMenuItem(menu, item, QString::fromLatin1(texto)), &QAction::triggered, this, [b](bool) {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(DBGrid3, menu);

    ui::on(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { b_SelecionarTodosClick(b_SelecionarTodos); });
    ui::on(b_DesmarcarTodos, &QToolButton::clicked, this, [this](bool) { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    ui::on(btnInverterTodosImportar, &QToolButton::clicked, this,
           [this](bool) { btnInverterTodosImportarClick(btnInverterTodosImportar); });
    ui::on(Clientes.Adiciona, &QToolButton::clicked, this, [this](bool) { b_add_clienteClick(Clientes.Adiciona); });
    ui::on(Clientes.Exclui, &QToolButton::clicked, this, [this](bool) { b_del_clienteClick(Clientes.Exclui); });
    ui::on(b_Ativa, &QToolButton::clicked, this, [this](bool) { b_AtivaClick(b_Ativa); });
    // Connected to clicked(), not toggled(), which would fire for both radio buttons at each
    // change and open the list twice.
    ui::on(RadioButton1, &QRadioButton::clicked, this, [this](bool) { RadioButton1Click(RadioButton1); });
    ui::on(RadioButton2, &QRadioButton::clicked, this, [this](bool) { RadioButton2Click(RadioButton2); });
}

TF_Entidade2_Representante::TFiltroCliente TF_Entidade2_Representante::FiltroCliente() const
{
    return RadioButton2->isChecked() ? TFiltroCliente::Excluido : TFiltroCliente::Ativo;
}

void TF_Entidade2_Representante::AbreClientes(TFiltroCliente filtro)
{
    // Reopening discards the marks and any posted but unapplied change, so whatever must be kept
    // has to be written before this call.
    Q_Cliente_Representante->Close();
    Q_Cliente_Representante->SQL().SetText(SqlClientes(filtro));
    entities::AbreLista(Q_Cliente_Representante, "CODIGO_REPRESENTANTE", CodigoRepresentante());
}

void TF_Entidade2_Representante::BotoesClientes()
{
    if (m_somenteLeitura || !entities::EntidadeAtiva())
        return;
    // The buttons follow the filter, and b_Ativa also needs rows: under Excluido with 3 rows only
    // b_Ativa is on, with 0 rows all three are off. Call this after AbreClientes, because it looks
    // at the freshly opened query.
    const bool ativo = FiltroCliente() == TFiltroCliente::Ativo;
    Clientes.Adiciona->setEnabled(ativo);
    Clientes.Exclui->setEnabled(ativo);
    b_Ativa->setEnabled(!ativo && Q_Cliente_Representante->Active() && !Q_Cliente_Representante->IsEmpty());
}

void TF_Entidade2_Representante::RadioButton1Click(QObject*)
{
    AbreClientes(TFiltroCliente::Ativo);
    BotoesClientes();
}

void TF_Entidade2_Representante::RadioButton2Click(QObject*)
{
    AbreClientes(TFiltroCliente::Excluido);
    BotoesClientes();
}

QList<double> TF_Entidade2_Representante::ClientesSelecionados() const
{
    return CodigosNaVista(DBGrid3, true);
}

void TF_Entidade2_Representante::SelecionaClientes(int modo)
{
    TQuery* q = Q_Cliente_Representante;
    if (!q->Active() || q->IsEmpty())
        return;
    // Only the rows in view are changed; hidden ones keep their marks. The codes are collected
    // before the first edit, so the walk depends neither on the cursor nor on how the grid reacts
    // to changed marks.
    const QList<double> codigos = CodigosNaVista(DBGrid3, false);
    q->First();
    q->DisableControls();
    try {
        for (double codigo : codigos) {
            if (!q->Locate(QStringLiteral("CODIGO_CLIENTE"), codigo))
                continue;
            TField* marca = q->FieldByName(QStringLiteral("SELECAO"));
            // modo 1 marks and 0 clears, both written as they are; 2 inverts the row just located,
            // so a mark of 1 becomes 0 and a 0 becomes 1.
            const int valor = modo == 2 ? (marca->AsInteger() == 0 ? 1 : 0) : modo;
            q->Edit();
            marca->SetAsInteger(valor);
            q->Post();
        }
    } catch (...) {
        // The controls must be enabled again on the failure path too, or the grid would stop
        // following the query.
        q->EnableControls();
        throw;
    }
    q->EnableControls();
}

void TF_Entidade2_Representante::b_SelecionarTodosClick(QObject*)
{
    SelecionaClientes(1);
}

void TF_Entidade2_Representante::b_DesmarcarTodosClick(QObject*)
{
    SelecionaClientes(0);
}

void TF_Entidade2_Representante::btnInverterTodosImportarClick(QObject*)
{
    SelecionaClientes(2);
}

void TF_Entidade2_Representante::b_add_clienteClick(QObject*)
{
    // The enabled state is tested here as well, because the handler can be called without a click
    // on the button; the permission check runs only when the button is enabled.
    if (!Clientes.Adiciona->isEnabled() || !F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente())
        return;
    if (!GravaAntesComCodigo())
        return;
    entities::AbreDialogo(QString::fromLatin1(kDialogoAdiciona), nullptr, {});
    // The dialog's outcome is not looked at: the list is reread under the current filter so that
    // new assignments appear, and marks set before are lost.
    AbreClientes(FiltroCliente());
}

void TF_Entidade2_Representante::b_del_clienteClick(QObject*)
{
    if (!Clientes.Exclui->isEnabled() || !F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente())
        return;
    if (MessageDlg(QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"), MsgKind::Confirmation, kYesNo) !=
        mrYes)
        return;
    TQuery* q = Q_Cliente_Representante;
    if (q->Active() && !q->IsEmpty()) {
        // Two lists taken before the first edit: all marks, for restoring after a failure, and the
        // marked rows in view, which are the ones excluded. With 5 marked and 2 of them hidden, 3
        // are excluded, and a failure brings back all 5 marks.
        const QList<double> marcados = Marcados(q);
        const QList<double> codigos = ClientesSelecionados();
        // One stamp for the action, read before any row changes.
        TQuery agora;
        agora.SetDatabaseName(QStringLiteral("Data_Base"));
        // clock_timestamp() advances even within a transaction, so reading it for each row could
        // give the rows different times. The cast keeps whole seconds.
        agora.SQL().SetText(
            QStringLiteral("SELECT /* PRG #4379 */ CAST(clock_timestamp() AS timestamp(0)), upper(session_user)"));
        agora.Open();
        q->First();
        for (double codigo : codigos) {
            if (!q->Locate(QStringLiteral("CODIGO_CLIENTE"), codigo))
                continue;
            // An edited row goes out through the update statement, which writes just the two
            // exclusion fields set here, not through the toggling delete.
            q->Edit();
            q->FieldByName(QStringLiteral("DATA_EXCLUSAO"))->SetAsDateTime(agora.Fields(0)->AsDateTime());
            q->FieldByName(QStringLiteral("USUARIO_EXCLUSAO"))->SetAsString(agora.Fields(1)->AsString());
            q->Post();
        }
        GravaSelecionados(q, marcados);
    }
    // The active assignments again.
    AbreClientes(TFiltroCliente::Ativo);
}

void TF_Entidade2_Representante::b_AtivaClick(QObject*)
{
    if (!b_Ativa->isEnabled() || !F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente())
        return;
    if (MessageDlg(QStringLiteral("Todos os clientes selecionados serão ativados novamente. Confirma?"), MsgKind::Confirmation,
                   kYesNo) != mrYes)
        return;
    TQuery* q = Q_Cliente_Representante;
    if (!q->Active() || q->IsEmpty())
        return;
    const QList<double> marcados = Marcados(q);
    // Read before the controls are disabled, because the selection comes from the grid's rows, not
    // from the query.
    const QList<double> codigos = ClientesSelecionados();
    q->DisableControls();
    try {
        for (double codigo : codigos) {
            if (!q->Locate(QStringLiteral("CODIGO_CLIENTE"), codigo))
                continue;
            // The deletion is sent as the toggling UPDATE when GravaSelecionados applies it; on an
            // excluded row it clears date and user. The row leaves the list at once, which is why
            // no reopening follows.
            q->Delete();
        }
        GravaSelecionados(q, marcados);
    } catch (...) {
        q->EnableControls();
        // After a failure the cancelled deletions are back in the list, so the button stays
        // available for a retry.
        b_Ativa->setEnabled(!q->IsEmpty());
        throw;
    }
    q->EnableControls();
    b_Ativa->setEnabled(!q->IsEmpty());
}

void TF_Entidade2_Representante::DBGrid3CustomDrawCell(TDBGrid*, TCellDraw& cell)
{
    // A flag of 1 gives red text, the colour the legend labels "Não Atualizado"; other values keep
    // the default colour.
    if (VarToStr(cell.Value(QStringLiteral("ATUALIZADO"))) == QLatin1String("1"))
        cell.TextColor = Qt::red;
}

void TF_Entidade2_Representante::Q_Cliente_RepresentanteAfterInsert(TDataSet*)
{
    TQuery* q = Q_Cliente_Representante;
    // Fills the key and the agent of a new row; CODIGO_CLIENTE is left to whoever inserts it. The
    // sequence value is drawn at once, so a cancelled insert leaves a gap in the numbers.
    q->FieldByName(QStringLiteral("ID_CLIENTE_REPRESENTANTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_representante")));
    q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(CodigoRepresentante());
}

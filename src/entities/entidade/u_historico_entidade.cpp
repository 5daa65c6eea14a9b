/*
 * Searches the change log TAVRO.PARAMETRO_LOG over a period of dates, for one table or for the
 * whole list, and shows the result in a read-only grid. The constructor builds the filter row, the
 * SQL and the grid; FormCreate then puts the server's current date in both date edits and binds
 * it. A search runs through b_executaClick, which checks the dates before it closes the query,
 * binds the new values by ligaParametros and opens it again. The list from Tabelas feeds both the
 * combo and the IN clause of the SQL, so the two stay in step.
 */
#include "entities/entidade/u_historico_entidade.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace tavro;

namespace {
// The same literal is written in the CASE of the SQL in the constructor; change both together, or
// the first combo entry finds no rows.
const QString kTodas = QStringLiteral("<<TODAS>>");
// The underscore in the last part is the blank shown for a digit not yet typed; dataDe depends on
// it.
const QString kMascaraData = QStringLiteral("!99/99/0000;1;_");

// The date typed in an edit; invalid when empty or not a date.
QDate dataDe(const ui::TEdit* edit)
{
    // Blanks become spaces before parsing. "05/03/2024" gives 5 March 2024, while "31/02/2024" and
    // a half-typed "05/03/20__" give an invalid date, because yyyy needs four digits.
    return QDate::fromString(edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed(),
                             QStringLiteral("dd/MM/yyyy"));
}
// Looks at the digits and not at the text, since the mask's slashes are there even when nothing
// was typed: "__/__/____" is empty, but "05/__/____" is not and is left for the validity check.
bool vazia(const ui::TEdit* edit)
{
    return SomenteNumeros(edit->displayText()).isEmpty();
}
}  // namespace

// The names go into the SQL between quotes without escaping, so an entry must not contain a quote,
// and it has to be spelled exactly as the log stores it in NOME_TABELA. The order here is the
// order of the combo.
QStringList TF_Historico_Entidade::Tabelas()
{
    return {QStringLiteral("TAVRO_PEC.PECUARISTA"),
            QStringLiteral("TAVRO_PEC.ASSESSOR_PECUARIO"),
            QStringLiteral("TAVRO_FIN.REPRESENTANTE"),
            QStringLiteral("TAVRO_COOP.COOPERADO"),
            QStringLiteral("TAVRO_VEN.TRANSPORTADORA"),
            QStringLiteral("TAVRO_VEN.ENTIDADE"),
            QStringLiteral("TAVRO_RH.FUNCIONARIO"),
            QStringLiteral("TAVRO_FIN.CLIENTE"),
            QStringLiteral("TAVRO_MAT.FORNECEDOR"),
            QStringLiteral("TAVRO_VEN.TRANSPORTADORA_SEGURO"),
            QStringLiteral("TAVRO_FIN.INSTRUCAO_CLIENTE"),
            QStringLiteral("TAVRO_FIN.ESPECIE_COBRANCA_CLIENTE"),
            QStringLiteral("TAVRO_VEN.LINHA_CLIENTE"),
            QStringLiteral("TAVRO_FIN.CLIENTE_ETIQUETA"),
            QStringLiteral("TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE"),
            QStringLiteral("TAVRO_FIN.CLIENTE_TABELA_PRECO"),
            QStringLiteral("TAVRO_VEN.CNAE_CLIENTE")};
}

TF_Historico_Entidade::TF_Historico_Entidade(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Historico_Entidade"));
    SetCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    resize(900, 480);
    // Takes the base's entry and filter buttons out of view, which leaves the search row as the
    // way to choose what is listed.
    for (QToolButton* b : {B_Novo, B_Altera, B_Exclui, B_Localiza, B_Filtro, B_Print})
        b->setVisible(false);
    // Covers the actions the popup menu holds at this moment; one added later would be visible.
    for (QAction* a : PopupMenu1->actions())
        a->setVisible(false);

    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    dtAlteracaoInicial = new ui::TEdit(painel);
    dtAlteracaoInicial->setObjectName(QStringLiteral("dtAlteracaoInicial"));
    dtAlteracaoFinal = new ui::TEdit(painel);
    dtAlteracaoFinal->setObjectName(QStringLiteral("dtAlteracaoFinal"));
    dtAlteracaoInicial->SetMask(kMascaraData);
    dtAlteracaoFinal->SetMask(kMascaraData);
    cboTabela = new QComboBox(painel);
    cboTabela->setObjectName(QStringLiteral("cboTabela"));
    cboTabela->addItem(kTodas);
    cboTabela->addItems(Tabelas());
    b_executa = new QToolButton(painel);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setText(QStringLiteral("Pesquisar"));
    b_executa->setToolTip(QStringLiteral("Pesquisar"));
    for (auto [texto, w] : {std::pair<const char*, QWidget*>{"Data Inicial", dtAlteracaoInicial},
                            {"Data Final", dtAlteracaoFinal},
                            {"Tabela", cboTabela}}) {
        auto* l = new QLabel(QString::fromUtf8(texto), painel);
        l->setBuddy(w);
        linha->addWidget(l);
        linha->addWidget(w);
    }
    linha->addWidget(b_executa);
    linha->addStretch();
    FormLayout->addWidget(painel);

    // The inner joins keep just the log rows whose key, compared as text, is the code of an
    // existing customer with an entity. The cast to date drops the time, so the final day counts
    // whole: a change at 14:30 on 01/03 is found by the period 01/03 to 01/03. With "<<TODAS>>"
    // the CASE compares NOME_TABELA with itself, which lets every table of the IN list through.
    MainTable->SQL().SetText(
        QStringLiteral("  SELECT  /*PRG# 8419*/ *\n"
                       "    FROM (SELECT LOG.DATA_ALTERACAO, LOG.USUARIO, LOG.NOME_TABELA, LOG.CHAVE_TABELA,\n"
                       "                 LOG.NOME_CAMPO, LOG.VALOR_ANTERIOR, LOG.VALOR_ATUAL, E.CODIGO_ENTIDADE\n"
                       "            FROM TAVRO.PARAMETRO_LOG LOG, TAVRO_VEN.ENTIDADE E, TAVRO_FIN.CLIENTE C\n"
                       "           WHERE LOG.NOME_TABELA IN ('") +
        Tabelas().join(QStringLiteral("', '")) +
        QStringLiteral(
            "')\n"
            "     AND   CAST(LOG.DATA_ALTERACAO AS pg_catalog.date) BETWEEN :DATA_ALTERACAO_INICIAL AND :DATA_ALTERACAO_FINAL\n"
            "     AND   NOME_TABELA = CASE WHEN CAST(:NOME_TABELA AS VARCHAR) = '<<TODAS>>' THEN NOME_TABELA ELSE CAST(:NOME_TABELA AS VARCHAR) END\n"
            "     AND   LOG.CHAVE_TABELA = CAST(C.CODIGO_CLIENTE AS VARCHAR)\n"
            "     AND   C.ID_ENTIDADE    = E.ID_ENTIDADE\n"
            "     ORDER BY DATA_ALTERACAO DESC) X"));
    cc = new ui::TDBGrid(this);
    cc->setObjectName(QStringLiteral("cc"));
    cc->AddColumn(QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data"), 120);
    cc->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90);
    cc->AddColumn(QStringLiteral("NOME_TABELA"), QStringLiteral("Tabela"), 170);
    cc->AddColumn(QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Código Entidade"), 90);
    cc->AddColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 120);
    cc->AddColumn(QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("Valor Anterior"), 130);
    cc->AddColumn(QStringLiteral("VALOR_ATUAL"), QStringLiteral("Valor Novo"), 130);
    cc->SetReadOnly(true);
    cc->SetDataSource(DS_MainTable);
    // Points the base's grid member at this grid, so that base code using it works on these
    // columns.
    cxGridTV = cc;
    FormLayout->addWidget(cc, 1);

    ui::on(b_executa, &QToolButton::clicked, this, [this](bool) { b_executaClick(b_executa); });
    // Leaving the final date starts a search too, with no click on the button.
    dtAlteracaoFinal->OnExit = [this](QObject* s) { dtAlteracaoFinalExit(s); };
}

// Binds the three parameters of the SQL set in the constructor. The combo's text goes in as it
// stands, "<<TODAS>>" included. Binding does not run the query; the caller has to open it
// afterwards.
void TF_Historico_Entidade::ligaParametros(const QDate& inicial, const QDate& final)
{
    MainTable->ParamByName(QStringLiteral("DATA_ALTERACAO_INICIAL")).SetAsDate(inicial);
    MainTable->ParamByName(QStringLiteral("DATA_ALTERACAO_FINAL")).SetAsDate(final);
    MainTable->ParamByName(QStringLiteral("NOME_TABELA")).SetAsString(cboTabela->currentText());
}

void TF_Historico_Entidade::FormCreate(QObject* sender)
{
    TF_EntryGrid5::FormCreate(sender);
    // The server's date is used, so a wrong clock on the workstation does not shift the default
    // period.
    const QDate hoje = GetDataServidor().date();
    dtAlteracaoInicial->ShowValue(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    dtAlteracaoFinal->ShowValue(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    cboTabela->setCurrentIndex(0);
    // Binds the same day at both ends, so the query has usable values even if it is opened before
    // the first search.
    ligaParametros(hoje, hoje);
}

void TF_Historico_Entidade::FormShow(QObject* sender)
{
    TF_EntryGrid5::FormShow(sender);
    // Starting on the initial date lets the user move on to the final one, whose exit runs the
    // search.
    dtAlteracaoInicial->setFocus();
}

// The checks come before the query is touched, so a refused period leaves the previous result in
// the grid. Equal dates are accepted and mean a single day.
void TF_Historico_Entidade::b_executaClick(QObject*)
{
    if (vazia(dtAlteracaoInicial) || vazia(dtAlteracaoFinal)) {
        ui::MessageDlg(QStringLiteral("Informe uma data inicial e final."), ui::MsgKind::Information, ui::kOK);
        // The user has already seen the message; EAbort stops the caller without a second one.
        throw EAbort();
    }
    const QDate inicial = dataDe(dtAlteracaoInicial);
    const QDate final = dataDe(dtAlteracaoFinal);
    // Reached when both edits have digits but one is no real date, such as 31/02/2024. It must
    // precede the comparison below, which means nothing for an invalid date.
    if (!inicial.isValid() || !final.isValid())
        throw Exception(QStringLiteral("Informe uma data válida."));
    if (final < inicial) {
        ui::MessageDlg(QStringLiteral("A data inicial não pode ser maior que a data final."), ui::MsgKind::Information, ui::kOK);
        throw EAbort();
    }
    // Closed first so that Open runs the SQL again with the new values instead of keeping the rows
    // already read.
    MainTable->Close();
    ligaParametros(inicial, final);
    MainTable->Open();
}

// Applies the same checks as the button, so leaving this edit while the initial date is empty
// shows the message and aborts.
void TF_Historico_Entidade::dtAlteracaoFinalExit(QObject* sender)
{
    b_executaClick(sender);
}

void TF_Historico_Entidade::Sair1Click(QObject* sender)
{
    TF_EntryGrid5::Sair1Click(sender);
    b_executaClick(sender);
}

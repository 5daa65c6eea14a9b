/*
 * Lists the pending pre-registrations of customers, searches them, and turns one into an entity or
 * cancels it. The constructor builds the toolbar, the search line, a query with cached updates and
 * the grid; FormShow fills the field list and keeps the unfiltered SQL. B_LocalizaClick rebuilds
 * and reopens the query from that text, and the two other actions end by calling it so that the
 * list shows the new state. Cancelling goes through a second form, which accepts a reason before
 * the row is changed.
 */
#include "entities/entidade/u_consulta_pre_cadastro_entidade.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/memo.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>

using namespace tavro;

namespace {

// The pre-registration's own columns (the update object writes them by the old key).
const char* const kColunas[] = {"ID_ENTIDADE",
                                "RAZAO_SOCIAL",
                                "FANTASIA",
                                "ENDERECO",
                                "ENDERECO_NUMERO",
                                "ENDERECO_COMPLEMENTO",
                                "ENDERECO_BAIRRO",
                                "CIDADE",
                                "CEP",
                                "UF",
                                "E_MAIL",
                                "CAIXA_POSTAL",
                                "FONE",
                                "FAX",
                                "CELULAR",
                                "CONTATO",
                                "TIPO_ENTIDADE",
                                "CPF_CNPJ",
                                "RG_INSCRICAO",
                                "INSCRICAO_MUNICIPAL",
                                "DATA_EFETIVACAO",
                                "DATA_CADASTRO",
                                "DATA_NASCIMENTO",
                                "DATA_CANCELAMENTO",
                                "SITUACAO",
                                "MOTIVO_CANCELAMENTO",
                                "SUGESTAO_LIMITE_CREDITO",
                                "SEQUENCIAL_REGIAO_VENDA",
                                "SEQUENCIAL_TABELA_PRECO",
                                "USUARIO_CRIACAO",
                                "OBSERVACAO",
                                "CODIGO_REPRESENTANTE",
                                "USUARIO_CRIACAO_EFETIVA",
                                "ID_PAIS"};

// Ties a dataset column to the title the user sees in the grid and in the search box.
struct Coluna {
    const char* campo;
    const char* titulo;
};
// The titles also serve as keys: B_LocalizaClick finds the column by the title chosen in cmbCampo,
// so two columns must not share one. Position counts too, as FormShow preselects index 1,
// "Entidade".
const Coluna kGrade[] = {{"ID_ENTIDADE_PRE_CADASTRO", "Pré Cadastro"},
                         {"ID_ENTIDADE", "Entidade"},
                         {"RAZAO_SOCIAL", "Razão Social"},
                         {"FANTASIA", "Nome Fantasia"},
                         {"CPF_CNPJ_FORMATADO", "CPF/CNPJ"},
                         {"RG_INSCRICAO", "Inscrição Estadual"},
                         {"DESCRICAO_REPRESENTANTE", "Agente"},
                         {"USUARIO_CRIACAO", "Usuário Pré Cad."},
                         {"USUARIO_CRIACAO_EFETIVA", "Usuário Criação"},
                         {"DATA_EFETIVACAO", "Data Efetivação"},
                         {"DATA_CANCELAMENTO", "Data Cancelamento"}};

// The inner query is wrapped as TMP so that a search can append its WHERE at the end and also
// reach computed columns such as CPF_CNPJ_FORMATADO. Just rows with SITUACAO 'P' appear. The
// EXISTS needs a FUNCIONARIO row for the database user: with PERMITE_EFETIVAR_PRE_CAD_ENTID = 1
// that user sees all pending rows, otherwise those the user created. The LEFT JOINs keep rows
// without a country, agent, price table or region.
QString sqlLista()
{
    // The same list feeds the UPDATE in the constructor, so every column written there is also
    // read here. The key stays out of it and is selected separately.
    QStringList colunas;
    for (const char* c : kColunas)
        colunas << QStringLiteral("EPC.") + QString::fromLatin1(c);
    return QStringLiteral(
               "SELECT * FROM (\n"
               "SELECT EPC.ID_ENTIDADE_PRE_CADASTRO, %1,\n"
               "       CASE EPC.TIPO_ENTIDADE WHEN 'J' THEN SUBSTR(TAVRO.FORMATA_CNPJ(EPC.CPF_CNPJ), 1, 20)\n"
               "                              WHEN 'F' THEN TAVRO.FORMATA_CPF(EPC.CPF_CNPJ)\n"
               "                              ELSE EPC.CPF_CNPJ END CPF_CNPJ_FORMATADO,\n"
               "       P.CODIGO_PAIS, P.DESCRICAO DESCRICAO_PAIS,\n"
               "       R.RAZAO_SOCIAL RAZAO_SOCIAL_AGENTE, R.NOME_FANTASIA NOME_FANTASIA_AGENTE,\n"
               "       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
               "       RV.DESCRICAO DESCRICAO_REGIAO_VENDA,\n"
               "       CASE WHEN EPC.CODIGO_REPRESENTANTE IS NULL AND R.NOME_FANTASIA IS NULL THEN NULL\n"
               "            ELSE CONCAT(EPC.CODIGO_REPRESENTANTE, '-', R.NOME_FANTASIA) END DESCRICAO_REPRESENTANTE\n"
               "  FROM TAVRO_VEN.ENTIDADE_PRE_CADASTRO EPC\n"
               "  LEFT JOIN TAVRO_FIS.PAIS P ON P.ID_PAIS = EPC.ID_PAIS\n"
               "  LEFT JOIN TAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = EPC.CODIGO_REPRESENTANTE\n"
               "  LEFT JOIN TAVRO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = EPC.SEQUENCIAL_TABELA_PRECO\n"
               "  LEFT JOIN TAVRO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = EPC.SEQUENCIAL_REGIAO_VENDA\n"
               " WHERE EPC.SITUACAO = 'P'\n"
               "   AND EXISTS (SELECT 1 FROM TAVRO_RH.FUNCIONARIO F\n"
               "                WHERE F.USERNAME = upper(session_user)\n"
               "                  AND (F.PERMITE_EFETIVAR_PRE_CAD_ENTID = 1\n"
               "                       OR EPC.USUARIO_CRIACAO = upper(session_user)))\n"
               ") TMP")
        .arg(colunas.join(QStringLiteral(", ")));
}

QToolButton* botao(QWidget* barra, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setAutoRaise(true);
    // The cast is unchecked: the bar's layout has to be a QBoxLayout.
    auto* layout = static_cast<QBoxLayout*>(barra->layout());
    // Counting from the end keeps the buttons in the order they are created. With just the two
    // closing items the first button goes to index 0; the count is then 3 and the next goes to
    // index 1.
    layout->insertWidget(layout->count() - 2, b);  // before the exit button and the stretch
    return b;
}

// The reason memo: the letters a to z become capitals as they are typed.
class TMemoMaiusculo : public ui::TMemo {
public:
    using ui::TMemo::TMemo;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString t = event->text();
        // Accented letters, digits and control keys fail this test and reach the editor unchanged.
        if (t.size() == 1 && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) {
            // Inserting replaces a selection, as ordinary typing does. The return after it keeps
            // the small letter from being typed as well.
            insertPlainText(t.toUpper());
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

}  // namespace

TF_ConsultaPreCadastroEntidade::TF_ConsultaPreCadastroEntidade(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ConsultaPreCadastroEntidade"));
    SetCaption(QStringLiteral("Consulta Pré Cadastro de Clientes"));
    resize(900, 500);
    B_Localiza = botao(ToolBar1, "B_Localiza", QStringLiteral("&Localiza"));
    B_Efetivar = botao(ToolBar1, "B_Efetivar", QStringLiteral("&Efetivar"));
    B_Cancelar = botao(ToolBar1, "B_Cancelar", QStringLiteral("&Cancelar"));

    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    cmbCampo = new QComboBox(painel);
    cmbCampo->setObjectName(QStringLiteral("cmbCampo"));
    cmbOperador = new QComboBox(painel);
    cmbOperador->setObjectName(QStringLiteral("cmbOperador"));
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        cmbOperador->addItem(QString::fromLatin1(o));
    edtConteudo = new ui::TEdit(painel);
    edtConteudo->setObjectName(QStringLiteral("edtConteudo"));
    // Builds label and control in pairs; the buddy makes the label's shortcut letter move the
    // focus to its control. The text box alone gets a stretch of 1 and takes up the spare width.
    for (auto [texto, w] :
         {std::pair<const char*, QWidget*>{"&Campo", cmbCampo}, {"&Operador", cmbOperador}, {"Co&nteúdo", edtConteudo}}) {
        auto* l = new QLabel(QString::fromUtf8(texto), painel);
        l->setBuddy(w);
        linha->addWidget(l);
        linha->addWidget(w, w == edtConteudo ? 1 : 0);
    }
    FormLayout->addWidget(painel);

    MainTable = new TQuery(this);
    MainTable->SetName(QStringLiteral("MainTable"));
    MainTable->SetDatabaseName(QStringLiteral("Data_Base"));
    // With cached updates a Post stays in memory until ApplyUpdates sends it through
    // UPD_MainTable. The list is a join inside a subquery, so the update object has to supply the
    // statement for the one table that is written.
    MainTable->SetCachedUpdates(true);
    MainTable->SQL().SetText(sqlLista());
    UPD_MainTable = new TUpdateSQL(this);
    QStringList sets;
    for (const char* c : kColunas)
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    // Writes all of kColunas, not just the changed fields, and finds the row by the old key.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral("UPDATE TAVRO_VEN.ENTIDADE_PRE_CADASTRO\n   SET ") +
                                       sets.join(QStringLiteral(",\n       ")) +
                                       QStringLiteral("\n WHERE ID_ENTIDADE_PRE_CADASTRO = :OLD_ID_ENTIDADE_PRE_CADASTRO"));
    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable = new TDataSource(this);
    DS_MainTable->SetDataSet(MainTable);
    cxGridPrincipalDBTableView = new ui::TDBGrid(this);
    cxGridPrincipalDBTableView->setObjectName(QStringLiteral("cxGridPrincipalDBTableView"));
    // Each column at least as wide as its title.
    for (const Coluna& c : kGrade) {
        const QString titulo = QString::fromUtf8(c.titulo);
        cxGridPrincipalDBTableView->AddColumn(
            QString::fromLatin1(c.campo), titulo,
            std::max(110, cxGridPrincipalDBTableView->fontMetrics().horizontalAdvance(titulo) + 16));
    }
    cxGridPrincipalDBTableView->AddColumn(QStringLiteral("SITUACAO"))->Visible = false;
    cxGridPrincipalDBTableView->ColumnsChanged();
    cxGridPrincipalDBTableView->SetReadOnly(true);
    cxGridPrincipalDBTableView->SetDataSource(DS_MainTable);
    FormLayout->addWidget(cxGridPrincipalDBTableView, 1);

    ui::on(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(B_Localiza); });
    ui::on(B_Efetivar, &QToolButton::clicked, this, [this](bool) { B_EfetivarClick(B_Efetivar); });
    ui::on(B_Cancelar, &QToolButton::clicked, this, [this](bool) { B_CancelarClick(B_Cancelar); });
}

void TF_ConsultaPreCadastroEntidade::FormCreate(QObject* sender)
{
    TF_Single_Form5::FormCreate(sender);
}

// Runs after the grid has its columns, since the field list is read from them.
void TF_ConsultaPreCadastroEntidade::FormShow(QObject* sender)
{
    TF_Single_Form5::FormShow(sender);
    // Emptied first, or showing the form again would list each title twice.
    cmbCampo->clear();
    for (int i = 0; i < cxGridPrincipalDBTableView->ColumnCount(); ++i)
        cmbCampo->addItem(cxGridPrincipalDBTableView->Columns(i)->Title);
    cmbCampo->setCurrentIndex(1);
    cmbOperador->setCurrentText(QStringLiteral("Contendo"));
    // B_LocalizaClick starts from this copy and not from MainTable's current text, so a second
    // search doesn't add its WHERE behind the ORDER BY of the first.
    sqlAntiga = MainTable->SQL().Text();
}

// Returns the operator with its parameter and hands the parameter's value back through valor. The
// text is put in capitals because the caller compares it with UPPER(...) of the column. "Contendo"
// with "silva" gives "LIKE :CONTEUDO" and "%SILVA%", "Iniciado" gives "SILVA%", "Finalizado" gives
// "%SILVA".
QString TF_ConsultaPreCadastroEntidade::MontaPredicado(const QString& operador, const QString& texto, QString& valor)
{
    const QString t = texto.toUpper();
    if (operador == QLatin1String("Contendo")) {
        valor = QLatin1Char('%') + t + QLatin1Char('%');
        return QStringLiteral("LIKE :CONTEUDO");
    }
    if (operador == QLatin1String("Iniciado")) {
        valor = t + QLatin1Char('%');
        return QStringLiteral("LIKE :CONTEUDO");
    }
    if (operador == QLatin1String("Finalizado")) {
        valor = QLatin1Char('%') + t;
        return QStringLiteral("LIKE :CONTEUDO");
    }
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // The operator becomes part of the SQL text, where a parameter can't stand, so a value outside
    // this list raises instead of being passed on.
    if (!comparacoes.contains(operador))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    valor = t;
    return operador + QStringLiteral(" :CONTEUDO");
}

// Reads the list again, filtered or whole. It serves the button and also the refresh after
// B_EfetivarClick and B_CancelarClick, which therefore keep whatever search is typed in.
void TF_ConsultaPreCadastroEntidade::B_LocalizaClick(QObject*)
{
    exetutandoLocalizar = true;
    // The destructor resets the flag on every way out, also when Open or MontaPredicado raises.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{exetutandoLocalizar};
    // Stays empty when no title matches, and the list is then read unfiltered.
    QString campo;
    for (int i = 0; i < cxGridPrincipalDBTableView->ColumnCount(); ++i)
        if (cxGridPrincipalDBTableView->Columns(i)->Title == cmbCampo->currentText())
            campo = cxGridPrincipalDBTableView->Columns(i)->FieldName;
    // Closed before its SQL is replaced and opened again at the end.
    MainTable->Close();
    TStrings sql;
    sql.SetText(sqlAntiga);
    QString valor;
    // Blanks alone count as no search text.
    const bool filtra = !edtConteudo->Text().trimmed().isEmpty() && !campo.isEmpty();
    // The column name comes from the grid's own definition, while the typed text travels as a
    // parameter. The cast lets numbers and dates be searched as text too.
    if (filtra)
        sql.Add(QStringLiteral(" WHERE UPPER(CAST(TMP.%1 AS VARCHAR)) ").arg(campo) +
                MontaPredicado(cmbOperador->currentText(), edtConteudo->Text(), valor));
    sql.Add(QStringLiteral(" ORDER BY TMP.ID_ENTIDADE_PRE_CADASTRO "));
    MainTable->SQL().Assign(sql);
    // The parameter exists only when the WHERE was added, so it is bound under the same condition.
    if (filtra)
        MainTable->ParamByName(QStringLiteral("CONTEUDO")).SetAsString(valor);
    MainTable->Open();
}

// Has the database turn the selected row into an entity, reads back the new key and opens that
// entity's detail screen.
void TF_ConsultaPreCadastroEntidade::B_EfetivarClick(QObject*)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // Taken before any other step, because reading the list again may move the current row.
    const double id = MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"))->AsFloat();
    try {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        // The COMMIT goes in the same call, so the entity is already stored when the detail screen
        // opens; a failure after this point doesn't undo it.
        q->SQL().SetText(
            QStringLiteral("SELECT pkg_entidade.efetivar_pre_cadastro_cliente(:ID_ENTIDADE_PRE_CADASTRO);\n"
                           "COMMIT;"));
        q->ParamByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).SetAsFloat(id);
        q->ExecSQL();
        // The function's result isn't fetched; the key is read from the pre-registration row,
        // where a null means that no entity was made.
        const QVariant entidade = BuscaCampo(QStringLiteral("TAVRO_VEN.ENTIDADE_PRE_CADASTRO"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"), QString(), id);
        if (entidade.isNull())
            throw Exception(QStringLiteral("O pré cadastro %1 não gerou a entidade.").arg(id));
        AbreDetalheEntidade(this, entidade.toInt(), false, QStringLiteral("A"));
    } catch (const EAbort&) {
        B_LocalizaClick(B_Localiza);
        throw;
    } catch (const std::exception& e) {
        if (ConexaoPerdida(e))
            throw;  // the list, read again, would meet the loss too
        ui::MessageDlg(QStringLiteral("Falha ao efetivar Pré Cadastro de Cliente.\n") + ui::exceptionText(e), ui::MsgKind::Error,
                       ui::kOK);
    }
    // Reached after success and after a reported failure; the abort branch has refreshed the list
    // itself, and a lost connection leaves before this line.
    B_LocalizaClick(B_Localiza);
}

void TF_ConsultaPreCadastroEntidade::B_CancelarClick(QObject*)
{
    // The enabled state is tested here as well, since the method can be called without a click on
    // the button.
    if (!B_Cancelar->isEnabled() || !MainTable->Active() || MainTable->IsEmpty())
        return;
    auto* dialogo = ui::TForm::Create<TF_PreCadastroEntidadeMotivoCancelamento>(this);
    // From here on every exit, the EAbort below included, frees the dialog and then reads the list
    // again. The search runs through ui::guard because an exception that leaves a destructor ends
    // the program.
    struct Fim {
        TF_ConsultaPreCadastroEntidade* tela;
        TF_PreCadastroEntidadeMotivoCancelamento* dialogo;
        ~Fim()
        {
            dialogo->Free();
            ui::guard(tela, [this] { tela->B_LocalizaClick(tela->B_Localiza); });
        }
    } fim{this, dialogo};
    // The query selects 'P' rows, so this test guards against a current row whose status has
    // changed in the dataset since it was read.
    if (MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("P")) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Somente poderá ser cancelado um Pré Cadastro que esteja com a "
                                      "situação Pendente. Por favor verifique."),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
    // The row is in edit state while the dialog is open, so both branches have to end it: Post
    // after a confirmed reason, Cancel otherwise.
    MainTable->Edit();
    if (dialogo->ShowModal() == ui::mrOk) {
        MainTable->FieldByName(QStringLiteral("MOTIVO_CANCELAMENTO"))->SetAsString(dialogo->mmMotivoCancelamento->toPlainText());
        // The date comes from the server, so a wrong clock on the workstation doesn't reach the
        // record.
        MainTable->FieldByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsDateTime(GetDataServidor());
        MainTable->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("C"));
        // The order matters: Post puts the row in the cache, ApplyUpdates sends the UPDATE, and
        // CommitUpdates clears the cache once that has succeeded. With SITUACAO now 'C', the row
        // is gone from the list at the next reading.
        MainTable->Post();
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
    } else {
        MainTable->Cancel();
    }
}

TF_PreCadastroEntidadeMotivoCancelamento::TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"));
    SetCaption(QStringLiteral("Motivo Cancelamento Pré Cadastro de Cliente"));
    resize(480, 240);
    B_Confirmar = botao(ToolBar1, "B_Confirmar", QStringLiteral("&Confirmar"));
    // The menu item and the toolbar button lead to the same handler, so both paths go through the
    // same checks.
    Confirmar1 = framework::NovoMenuItem(PopupMenu3, "Confirmar1", QStringLiteral("&Confirmar"));
    auto* rotulo = new QLabel(QStringLiteral("Motivo Cancelamento"), this);
    mmMotivoCancelamento = new TMemoMaiusculo(this);
    mmMotivoCancelamento->setObjectName(QStringLiteral("mmMotivoCancelamento"));
    rotulo->setBuddy(mmMotivoCancelamento);
    FormLayout->addWidget(rotulo);
    FormLayout->addWidget(mmMotivoCancelamento, 1);
    ui::on(B_Confirmar, &QToolButton::clicked, this, [this](bool) { B_ConfirmarClick(B_Confirmar); });
    ui::on(Confirmar1, &QAction::triggered, this, [this](bool) { B_ConfirmarClick(Confirmar1); });
}

void TF_PreCadastroEntidadeMotivoCancelamento::FormShow(QObject* sender)
{
    TF_Single_Form5::FormShow(sender);
    // Each showing starts without the reason left from an earlier one.
    mmMotivoCancelamento->clear();
}

// Lets the dialog close with mrOk only after a long enough reason and a confirmed question. A
// failed check aborts before SetModalResult, so the dialog stays open with the text still in it.
void TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick(QObject*)
{
    const QString motivo = mmMotivoCancelamento->toPlainText().trimmed();
    if (motivo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique."),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
    // Counted after trimming, so blanks at either end don't help: "erro" followed by ten spaces
    // counts as 4 and is refused, while exactly 10 characters pass.
    if (motivo.size() < 10) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. "
                                      "Por favor verifique."),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
    if (ui::MessageDlg(QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"), ui::MsgKind::Confirmation,
                       ui::kOKCancel) == ui::mrOk) {
        // B_CancelarClick waits for this value in ShowModal and then reads the memo, so the text
        // must still be there.
        SetModalResult(ui::mrOk);
    } else {
        // Answering no gives up the whole cancellation, not just the question: the reason is
        // dropped, the dialog ends with mrCancel and the caller cancels the edit.
        mmMotivoCancelamento->clear();
        SetModalResult(ui::mrCancel);
    }
}
